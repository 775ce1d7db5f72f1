#pragma once
// Resource identifiers of the toolkit.

// The header divider cursor of the list controls.
#define IDC_KRXLIST_DIVIDER 20692
