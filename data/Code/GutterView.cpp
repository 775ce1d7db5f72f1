// Gutter Usage: the gutter beside the text shows the marker margin and then
// the line numbers, four digits wide in dark blue, and the program's own
// command bookmarks every line that mentions TODO. F9 (breakpoint), Ctrl+F2
// (bookmark), F2 and Shift+F2 (next and previous bookmark) are the
// editor's own keys. The document and its view are Horvane's (see the
// Single Document Interface demo): this view only adds the gutter.
#include "SdiView.h"

#include <KRXEdit.h>
#include <KRXEditController.h>
#include <KRXEditItemData.h>
#include <editor_resource.h>

// The program's own command; its menu item lives in the program's resources.
#define ID_MARK_TODOS 32771

class CGutterView : public CSdiView
{
    DECLARE_DYNCREATE(CGutterView)
public:
    void OnInitialUpdate() override;

protected:
    afx_msg void OnMarkTodos();

    DECLARE_MESSAGE_MAP()
};

IMPLEMENT_DYNCREATE(CGutterView, CSdiView)

BEGIN_MESSAGE_MAP(CGutterView, CSdiView)
    ON_COMMAND(ID_MARK_TODOS, &CGutterView::OnMarkTodos)
END_MESSAGE_MAP()

void CGutterView::OnInitialUpdate()
{
    // The gutter's settings belong to the view's controller.
    KRXEditController* pController = GetController();
    pController->SetGutterLayout(KRXEDIT_GUTTER_MARKERS_NUMBERS);
    pController->SetLineNumberDigits(4);
    pController->SetLineNumberColor(RGB(0, 0, 128));
    CSdiView::OnInitialUpdate();
}

void CGutterView::OnMarkTodos()
{
    // The marker bits belong to the text model; every view of it repaints
    // its gutter.
    KRXEdit* pEdit = GetEdit();
    for (int nLine = 0; nLine < pEdit->GetLineCount(); ++nLine) {
        CString copy;
        const char* pText = nullptr;
        const int nLength = pEdit->GetLineText(nLine, &copy, &pText);
        if (CString(pText, nLength).Find("TODO") >= 0)
            pEdit->SetLineBit(nLine, KRXEDIT_BIT_BOOKMARK, TRUE);
    }
}
