// Extensions of the windows layer: splitter windows, control bars (tool and
// status bars) and printing.
#pragma once

#include "afxwin.h"
#include "afx_splitter.h"
#include "afx_bars.h"
