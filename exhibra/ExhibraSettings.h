// The maker's addresses and contact details, for the program and its
// resources alike. Web pages are opened only at these fixed addresses;
// nothing typed or read at run time becomes part of them.
#pragma once

// Hosts of the maker's web site and of its documentation.
#define EXHIBRA_WEB_HOST "https://www.quorvant.example"
#define EXHIBRA_DOCS_HOST "https://docs.quorvant.example"

#define EXHIBRA_PRODUCT_PAGE EXHIBRA_WEB_HOST "/products/skarven"
#define EXHIBRA_SUPPORT_REQUEST_PAGE EXHIBRA_WEB_HOST "/support/request-support"
#define EXHIBRA_CLASS_REFERENCE_PAGE EXHIBRA_DOCS_HOST "/skarven/docs/edit/class-index.html"
#define EXHIBRA_USERS_GUIDE_PAGE EXHIBRA_DOCS_HOST "/skarven/docs/user-guide/index.html#introduction"

// Where the order page mails to, and how else the maker can be reached.
#define EXHIBRA_SALES_ADDRESS "sales@quorvant.example"
#define EXHIBRA_TELEPHONE "+1 555 0142"
#define EXHIBRA_FAX "+1 555 0143"
