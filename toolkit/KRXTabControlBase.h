#pragma once

#include <afxwin.h>
#include <afxcoll.h>

// Notifications of a tab strip, sent to its parent window.
// wParam the active index, lParam a TabActivateInfo*: a tab became active,
// or a tab joined the selection.
#define TABN_ACTIVATE (WM_USER + 1000)
// wParam the index of the double-clicked tab, lParam 0.
#define TABN_DBLCLK (WM_USER + 1001)
// wParam 0, lParam 0: every selection mark was cleared.
#define TABN_SELCLEAR (WM_USER + 1002)
// wParam the active index, lParam 0: the active tab was clicked again.
#define TABN_ACTIVECLICK (WM_USER + 1003)

// Sent with TABN_ACTIVATE; lives on the sender's stack for the duration of
// the SendMessage only.
struct TabActivateInfo {
    // The strip's control identifier; a parent that passes the record on
    // writes its own identifier here.
    int nCtrlID;
    int nNewTab;
    // The active index before the call, -1 when no tab was active.
    int nPrevTab;
    CWnd* pNewPage;
    // Null when no tab was active.
    CWnd* pPrevPage;
};
static_assert(sizeof(void*) != 4 || sizeof(TabActivateInfo) == 20, "five 32-bit fields");

// One tab of a strip. Strips make their records through CreateNewTab, so a
// strip may use a derived record.
class KRXTab : public CObject {
    DECLARE_DYNAMIC(KRXTab)

public:
    KRXTab();

    CString m_strLabel;
    // Laid out by the strip.
    int m_nWidth;
    int m_nHeight;
    // The active tab and every tab of the multiple selection.
    BOOL m_bSelected;
    // The window the tab stands for; not owned, may be null.
    CWnd* m_pPage;
    // Stored for the caller and handed back by GetTabInfo.
    void* m_pData1;
    DWORD m_dwData2;
};

// The core every tab strip shares: the records, the active tab, the
// multiple selection and the notifications to the parent. It draws nothing;
// the strips lay out, paint, scroll and take the mouse.
class KRXTabControlBase : public CWnd {
    DECLARE_DYNAMIC(KRXTabControlBase)

public:
    KRXTabControlBase();
    ~KRXTabControlBase() override;

    using CWnd::Create;
    // Creates the window (style | WS_CHILD), the tab list and the cursor,
    // then Initialize(style).
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    // The strip's set-up from its creation style.
    virtual void Initialize(DWORD dwStyle);
    virtual KRXTab* CreateNewTab();
    virtual void RecalcLayout();
    // Called inside ActivateTab once the new tab carries its mark.
    virtual void OnActivateTab(int nIndex);
    virtual void DeleteGdiObjects();
    // Inserts without laying out or repainting; null for an index beyond the
    // end.
    virtual KRXTab* InsertTab(int nIndex, LPCTSTR lpszLabel, CWnd* pPage, void* pData1, DWORD dwData2);
    virtual KRXTab* AddTab(LPCTSTR lpszLabel, CWnd* pPage, void* pData1, DWORD dwData2);
    virtual void SetTabIcon(int nIndex, LPCTSTR lpszResource, int cx, int cy);
    virtual void SetTabIcon(int nIndex, UINT nResourceID, int cx, int cy);
    virtual void SetTabIcon(int nIndex, HICON hIcon);
    // A deleted active tab passes the activation to a neighbour.
    virtual void DeleteTab(int nIndex);
    virtual void RenameTab(int nIndex, LPCTSTR lpszLabel);
    // Nothing when the tab is active already; else TABN_ACTIVATE.
    virtual void ActivateTab(int nIndex);
    // TABN_ACTIVECLICK; the parent's answer.
    virtual LRESULT NotifyActiveTabClick();
    // Adds the tab to the selection and tells the parent with TABN_ACTIVATE,
    // whose wParam stays the active index; the parent's answer.
    virtual LRESULT SelectTab(int nIndex);
    // Clears every mark, leaves no tab active, sends TABN_SELCLEAR; the
    // parent's answer.
    virtual LRESULT ClearSelection();
    // Scrolls the strip so the tab is in view.
    virtual void ScrollToTab(int nIndex);
    // Invalidates the tab's area.
    virtual void InvalidateTab(int nIndex);

    // 0 while the window does not exist.
    int GetTabCount() const;
    // Writes the active index (also when none is active, its last value) and
    // answers whether a tab is active.
    BOOL GetActiveTab(int& nIndex) const;
    // The last tab whose page is pPage; nIndex is untouched when none is.
    BOOL FindTab(const CWnd* pPage, int& nIndex) const;
    // FALSE, outputs untouched, for an index naming no tab. The label of a
    // three-dimensional tab is its whole label, however it is shown.
    BOOL GetTabInfo(int nIndex, LPCTSTR& lpszLabel, BOOL& bSelected, CWnd*& pPage, void*& pData1,
                    DWORD& dwData2) const;
    BOOL TabExists(int nIndex) const;
    BOOL TabExists(const CWnd* pPage) const;
    // Null for an index naming no tab.
    KRXTab* GetTab(int nIndex) const;

protected:
    LRESULT NotifyParent(UINT message, WPARAM wParam, LPARAM lParam);
    void DeleteAllTabs();

    // Owned with every record; exists from Create to WM_DESTROY.
    CObArray* m_pTabs;
    // Keeps its last value while no tab is active.
    int m_nActiveTab;
    BOOL m_bHasActive;
    HCURSOR m_hCursor;

    afx_msg void OnDestroy();
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);

    DECLARE_MESSAGE_MAP()
};
