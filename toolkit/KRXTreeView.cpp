/*
 * Binds the tree view's destroy, left-button, timer and character messages to handlers it
 * inherits.
 */
#include "KRXTreeView.h"

IMPLEMENT_DYNCREATE(KRXTreeView, KRXListView)

BEGIN_MESSAGE_MAP(KRXTreeView, KRXListView)
    ON_WM_DESTROY()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_LBUTTONDOWN()
    ON_WM_TIMER()
    ON_WM_CHAR()
END_MESSAGE_MAP()

KRXTreeView::KRXTreeView() = default;

KRXTreeView::~KRXTreeView() = default;
