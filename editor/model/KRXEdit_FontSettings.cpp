/*
 * Runs the modal font size dialog on the first of the model's fonts and, once confirmed, applies
 * the result to the language configuration and tells that configuration's observers.
 */
#include "KRXEdit.h"

#include "KRXEditFontInfo.h"
#include "KRXEditFontSizeDlg.h"
#include "KRXEditMsg.h"
#include "editor_resource.h"

BOOL KRXEdit::FontSettingsDialog()
{
    KRXEditFontInfo* pInfo = GetFontInfo();
    if (pInfo == NULL || pInfo->m_fonts.GetSize() == 0 || m_pLangConfig == NULL)
        AfxThrowInvalidArgException();
    LOGFONT font;
    pInfo->m_fonts[0]->GetLogFont(&font);
    font.lfCharSet = static_cast<BYTE>(GetFontCharSet());

    KRXEditFontSizeDlg dialog;
    dialog.SetConfig(m_pLangConfig, &font);
    // Cancelling returns before anything is applied or announced.
    if (dialog.DoModal() != IDOK)
        return FALSE;
    dialog.Apply(m_pLangConfig);
    KRXEditMsg message(EDITMSG_FONT_UPDATE);
    m_pLangConfig->UpdateAllObservers(NULL, &message);
    return TRUE;
}
