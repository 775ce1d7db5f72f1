// Rich-edit documents and views.
#pragma once

#include "afxwin.h"
#include "afx_richedit.h"
