/*
 * Edits a label in place and turns Enter and Esc into a commit or a cancel, which the owning list
 * carries out through EndLabelEdit; other keys keep their normal edit behaviour.
 */
#include "KRXListEdit.h"

IMPLEMENT_DYNAMIC(KRXListEdit, CEdit)

BEGIN_MESSAGE_MAP(KRXListEdit, CEdit)
    ON_WM_GETDLGCODE()
    ON_WM_KEYDOWN()
END_MESSAGE_MAP()

KRXListEdit::KRXListEdit(KRXListClient* pOwner)
    : m_pOwner(pOwner)
{
}

UINT KRXListEdit::OnGetDlgCode()
{
    // A dialog would otherwise take Enter, Esc and Tab for itself.
    return DLGC_WANTALLKEYS;
}

void KRXListEdit::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar == VK_RETURN && !m_pOwner->LabelsWrap()) {
        m_pOwner->EndLabelEdit(TRUE);
        return;
    }
    if (nChar == VK_ESCAPE) {
        m_pOwner->EndLabelEdit(FALSE);
        return;
    }
    CEdit::OnKeyDown(nChar, nRepCnt, nFlags);
}
