#pragma once
// Resource identifiers of the toolkit.

// The header divider cursor of the list controls.
#define IDC_KRXLIST_DIVIDER 20692

// The shortcut bar's context menu and its commands.
#define IDR_KRXSHORTCUT_MENU 20620
#define ID_KRXSHORTCUT_LARGEICON 43054
#define ID_KRXSHORTCUT_SMALLICON 43055
