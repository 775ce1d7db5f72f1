// The class library without windows: objects and run-time classes, debug
// checks, strings, exceptions, files, archives, geometry and module state.
// afxwin.h adds drawing and windows, afxtempl.h and afxcoll.h the
// collections, afxdisp.h the dispatch driver.
#pragma once

#include "afx_config.h"
#include "afx_diag.h"
#include "afx_object.h"
#include "afx_string.h"
#include "afx_except.h"
#include "afx_time.h"
#include "afx_file.h"
#include "afx_filefind.h"
#include "afx_archive.h"
#include "afx_geometry.h"
#include "afx_module.h"
