// Markers and line numbers in the editor's gutter.
#include "GutterView.h"

void CGutterView::OnToggleBookmark()
{
    int nLine = GetController()->GetCaretLine();
    GetEdit()->ToggleMarker(nLine, KRX_MARKER_BOOKMARK);
}

int CGutterView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (KRXEditView::OnCreate(lpCreateStruct) == -1)
        return -1;
    GetController()->ShowLineNumbers(TRUE);
    return 0;
}
