/* Resources of the button and colour-well tests. */
#pragma once

#define IDD_BUTTONS 200
#define IDC_DRAWN 1001
#define IDC_EDIT 1002
#define IDC_MENU 1003
#define IDC_WELL 1004
#define IDC_AFTER 1005
#define IDC_MISSING 1099

#define ID_MENU_FIRST 40001
#define ID_MENU_SECOND 40002
