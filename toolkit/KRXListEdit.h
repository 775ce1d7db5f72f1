#pragma once

#include "KRXListClient.h"

// The in-place label editor of a list: Enter commits (unless labels wrap,
// when it breaks the line), Esc cancels, both through the list.
class KRXListEdit : public CEdit {
    DECLARE_DYNAMIC(KRXListEdit)

public:
    explicit KRXListEdit(KRXListClient* pOwner);

    afx_msg UINT OnGetDlgCode();
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);

protected:
    KRXListClient* m_pOwner;

    DECLARE_MESSAGE_MAP()
};
