// OLE data transfer: the clipboard and drag and drop.
#pragma once

#include "afxwin.h"
#include "afx_ole.h"
