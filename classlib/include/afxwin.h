// The class library with drawing and windows. Each part has a header of its
// own; this one only gathers them.
#pragma once

#include "afx.h"
#include "afx_gdi.h"
#include "afx_dc.h"
