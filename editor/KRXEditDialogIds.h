// Resource identifiers of the editor's dialogs and of their controls.
#pragma once

#define IDD_KRXEDIT_FONT_COLOR 22700
#define IDD_KRXEDIT_FIND 22701
#define IDD_KRXEDIT_REPLACE 22702
#define IDD_KRXEDIT_FONT 22703

// The find and replace dialogs. The radio group holds Up and Down in the
// Find dialog, Selection and Whole file in the Replace dialog.
#define IDC_KRXFIND_FIND_TEXT 1000
#define IDC_KRXFIND_REPLACE_TEXT 1001
#define IDC_KRXFIND_MATCH_CASE 1002
#define IDC_KRXFIND_REGEXP 1003
#define IDC_KRXFIND_RADIO_FIRST 1004
#define IDC_KRXFIND_RADIO_SECOND 1005
#define IDC_KRXFIND_FIND_BUTTON 1006
#define IDC_KRXFIND_REPLACE_BUTTON 1007
#define IDC_KRXFIND_MARK_ALL 1008
#define IDC_KRXFIND_REPLACE 1024
#define IDC_KRXFIND_REPLACE_ALL 1025
#define IDC_KRXFIND_WHOLE_WORD 1040
