#pragma once

// Resource identifiers of the foundation: 23000 to 23100.

// Caption of the colour wells' button that opens the colour dialog.
#define IDS_KRX_OTHER_BUTTON 23100
