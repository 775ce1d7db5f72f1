// Resource identifiers of the demo browser.
#pragma once

#define IDR_MAINFRAME 128
#define IDD_ABOUTBOX 100
#define IDB_TREE_IMAGES 133

// Demo pages: templates, controls and pictures.
#define IDD_PICTURE_PAGE 1027
#define IDD_SAMPLE_PAGE 300
#define IDD_ORDER_PAGE 271
// The start page, the documentation pages and the sample pages share this one identifier, so the
// same GetDlgItem call finds the picture on whichever of them is shown.
#define IDC_PICTURE 1156
#define IDC_RUN_DEMO 1148
#define IDC_EMAIL 1149
#define IDC_ORDER_TEXT 1150
#define IDC_ORDER_SECOND 1151

#define IDB_LAUNCH 279
#define IDB_USERS_GUIDE 304
#define IDB_CLASS_REFERENCE 306
#define IDB_SAMPLE_DIALOG 137
#define IDB_SAMPLE_SDI 301
#define IDB_SAMPLE_CLYSTER 302
#define IDB_SAMPLE_MDI 303
#define IDB_SAMPLE_GUTTER 308

// Commands.
#define ID_HELP_WEBSITE 32889
#define ID_ORDER_CENTER 32890
#define ID_MOVE_NEXTNODE 32899
#define ID_MOVE_PREVNODE 32900
