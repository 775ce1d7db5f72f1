// The class library with drawing and windows. Each part has a header of its
// own; this one only gathers them.
#pragma once

#include "afx.h"
#include "afxcoll.h"
#include "afx_gdi.h"
#include "afx_dc.h"
#include "afxres.h"
#include "afxpriv.h"
#include "afx_cmdtarget.h"
#include "afx_msgmap.h"
#include "afx_wnd.h"
#include "afx_windc.h"
#include "afx_menu.h"
#include "afx_ctrls.h"
#include "afx_dlg.h"
#include "afx_commondlg.h"
#include "afx_frame.h"
#include "afx_view.h"
#include "afx_ctrlview.h"
#include "afx_print.h"
#include "afx_doc.h"
#include "afx_app.h"
