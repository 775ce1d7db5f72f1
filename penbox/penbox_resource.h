// Resource identifiers of the dialog sample.
#pragma once

#define IDM_ABOUTBOX 0x0010
#define IDD_ABOUTBOX 100
#define IDS_ABOUTBOX 101
#define IDD_PENBOX_DIALOG 102
#define IDR_MAINFRAME 128

#define IDC_OPEN 1001
#define IDC_SAVE 1002
#define IDC_SAVEAS 1003
#define IDC_NEW 1004
#define IDC_EDIT 1005
#define IDC_PRINT 1006
