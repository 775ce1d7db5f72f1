/*
 * Prints the control's model by giving it to an invisible frame, running the print command of that
 * frame's view and destroying the frame again. The model has to be set before Create, because the
 * view finds it through its parent frame. ReleaseDocument comes before DestroyWindow on the normal
 * path and on the exception path alike.
 */
#include "KRXEditCtrlPrinter.h"

#include "KRXEditCtrl.h"
#include "KRXHiddenFrameWnd.h"
#include "KRXHiddenPrintView.h"

KRXEditCtrlPrinter::KRXEditCtrlPrinter(KRXEditCtrl* pCtrl) : m_pCtrl(pCtrl) {}

KRXEditCtrlPrinter::~KRXEditCtrlPrinter() = default;

BOOL KRXEditCtrlPrinter::Print(BOOL bDirect)
{
    auto* pFrame = new KRXHiddenFrameWnd;
    pFrame->m_pEdit = m_pCtrl->GetEdit();
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(KRXHiddenPrintView);
    // Never shown. A frame that cannot be made (or cannot make its view)
    // deletes itself.
    if (!pFrame->Create(nullptr, "KRXHiddenPrint", WS_OVERLAPPEDWINDOW, CRect(0, 0, 0, 0), m_pCtrl, nullptr, 0,
                        &context))
        return FALSE;
    auto* pView = dynamic_cast<KRXHiddenPrintView*>(pFrame->GetActiveView());
    if (pView) {
        pView->m_bDirect = bDirect;
        try {
            pView->RunPrintCommand();
        } catch (CException*) {
            pView->ReleaseDocument();
            pFrame->DestroyWindow();
            // The same exception object travels on, so it is not deleted here.
            throw;
        }
        pView->ReleaseDocument();
    }
    return pFrame->DestroyWindow();
}
