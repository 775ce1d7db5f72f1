// The common controls and image lists.
#pragma once

#include "afxwin.h"
#include "afx_cmnctrls.h"
