// Views that are common controls.
#pragma once

#include "afxwin.h"
#include "afx_treeview.h"
