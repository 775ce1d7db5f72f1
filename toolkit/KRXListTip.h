#pragma once

#include "KRXListClient.h"

// The identifier of the tip's timer, which hides it once the cursor has left
// the list.
#define KRX_TIP_TIMER 61441

// A small popup over a clipped label or cell of a list that shows its whole
// text. It reaches the list only through the list's client interface;
// mouse messages that land on it are handed to the list.
class KRXListTip : public CWnd {
    DECLARE_DYNAMIC(KRXListTip)

public:
    explicit KRXListTip(KRXListClient* pOwner);
    ~KRXListTip() override;

    virtual void Hide();
    // Shows the whole text of the cell under the mouse when the cell clips
    // it; TRUE while the tip shows that cell.
    virtual BOOL ShowForItem(UINT nHitFlags, int nItem, int nColumn, int x, int y);

    BOOL PreTranslateMessage(MSG* pMsg) override;

    // Repaints a visible tip at once.
    void Refresh();
    void SetText(LPCTSTR lpszText);

    int GetItem() const { return m_nItem; }
    int GetColumn() const { return m_nColumn; }
    const CString& GetText() const { return m_strText; }

    afx_msg void OnPaint();
    afx_msg void OnDestroy();
    afx_msg void OnTimer(UINT_PTR nIDEvent);

protected:
    BOOL CreateTipWindow();

    int m_nItem;
    // The sub-item index of the shown cell.
    int m_nColumn;
    KRXListClient* m_pOwner;
    CString m_strText;
    // The cell in the owner's client coordinates, right edge 5 pixels in.
    CRect m_rcItem;

    DECLARE_MESSAGE_MAP()
};
