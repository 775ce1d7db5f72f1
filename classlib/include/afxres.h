/* Resource identifiers of the class library. Included by resource scripts
   and by C++ sources; definitions only. */
#pragma once

#ifdef RC_INVOKED
#include <winresrc.h>
#endif

#include "afxres_core.h"
#include "afxres_win.h"
