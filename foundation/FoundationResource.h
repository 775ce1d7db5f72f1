#pragma once

// Resource identifiers of the foundation: 23000 to 23100.

// Caption of the colour wells' button that opens the colour dialog.
#define IDS_KRX_OTHER_BUTTON 23100

// The menu button's arrows: down (7 x 4) and right (4 x 7), 16 colours.
#define IDB_KRX_DOWN_ARROW 23000
#define IDB_KRX_RIGHT_ARROW 23001
