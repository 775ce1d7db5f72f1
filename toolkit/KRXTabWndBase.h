#pragma once

#include "KRXTabControlBase.h"

// A child window that holds several page windows and shows one at a time,
// chosen by a tab strip. It owns the strip, creates pages from their
// run-time class records, hides and shows pages and gives the page that
// comes up the focus, or makes it its frame's active view.
class KRXTabWndBase : public CWnd {
    DECLARE_DYNAMIC(KRXTabWndBase)

public:
    KRXTabWndBase();
    ~KRXTabWndBase() override;

    // The class library's form, for splitters and frames: Create(parent,
    // style, id); the class, window name, rectangle and context are ignored.
    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                UINT nID, CCreateContext* pContext = nullptr) override;
    // Creates the window unless it exists, then the strip; the parent becomes
    // the notify window. FALSE, with no window left, when either fails.
    virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID);
    // A hidden scroll-bar child at (0, 0), 1 by 1.
    virtual BOOL CreateScrollBar(DWORD dwStyle, UINT nID);
    // Makes the strip; the base makes none.
    virtual BOOL CreateTabCtrl(DWORD dwStyle, UINT nID);
    // Creates a page from its class record (id -1: 0xEB00 plus the number of
    // tabs) and inserts a tab for it; the tab stays without a page when the
    // page cannot be created. Null for an index beyond the end.
    virtual KRXTab* InsertTab(CRuntimeClass* pClass, int nIndex, LPCTSTR lpszLabel, CCreateContext* pContext = nullptr,
                              UINT nID = (UINT)-1);
    virtual KRXTab* InsertTab(CWnd* pPage, int nIndex, LPCTSTR lpszLabel);
    virtual KRXTab* AddTab(CRuntimeClass* pClass, LPCTSTR lpszLabel, CCreateContext* pContext = nullptr,
                           UINT nID = (UINT)-1);
    virtual KRXTab* AddTab(CWnd* pPage, LPCTSTR lpszLabel);
    virtual void SetTabIcon(int nIndex, LPCTSTR lpszResource, int cx, int cy);
    virtual void SetTabIcon(int nIndex, UINT nResourceID, int cx, int cy);
    virtual void SetTabIcon(int nIndex, HICON hIcon);
    // WS_HSCROLL and WS_VSCROLL ask for the shared bars; the base has none.
    virtual void SetScrollStyle(int nIndex, DWORD dwStyle);
    // The page window stays; it belongs to the caller.
    virtual BOOL RemoveTab(int nIndex);
    virtual BOOL RemoveTab(CWnd* pPage);
    virtual void RenameTab(int nIndex, LPCTSTR lpszLabel);
    virtual void RenameTab(CWnd* pPage, LPCTSTR lpszLabel);
    virtual BOOL ActivateTab(int nIndex);
    virtual BOOL ActivateTab(CWnd* pPage);
    // Shows the page and hides the previous one; the notify window hears of
    // it through the strip. FALSE when no tab shows the page.
    virtual BOOL ActivateTab(CWnd* pPage, int nIndex);
    virtual void ClearSelection();
    virtual void ScrollToTab(int nIndex);
    virtual void ScrollToTab(CWnd* pPage);
    // Gives the active page the focus, or makes it its frame's active view.
    virtual void FocusActivePane();
    // Null stands for the parent; returns the window stored.
    virtual CWnd* SetNotifyWnd(CWnd* pWnd);
    virtual CWnd* GetNotifyWnd();
    // The area of the pages.
    virtual void GetInsideRect(RECT* pRect);
    virtual void RecalcLayout();

    KRXTabControlBase* GetTabCtrl() const { return m_pTabCtrl; }
    int GetTabCount() const;
    // pPage is left untouched when no tab is active.
    void GetActiveTab(CWnd*& pPage) const;
    BOOL GetActiveTab(int& nIndex) const;
    BOOL FindTab(const CWnd* pPage, int& nIndex) const;
    BOOL GetTabInfo(int nIndex, LPCTSTR& lpszLabel, BOOL& bSelected, CWnd*& pPage, void*& pData1,
                    DWORD& dwData2) const;
    BOOL TabExists(int nIndex) const;
    BOOL TabExists(const CWnd* pPage) const;

protected:
    // The page of tab nIndex; FALSE when there is no such tab.
    BOOL GetTabPage(int nIndex, CWnd*& pPage) const;
    // A new page window of the class, or null.
    CWnd* CreatePage(CRuntimeClass* pClass, CCreateContext* pContext, UINT nID);
    UINT GetNewPageID(UINT nID) const;
    // The focus for a plain page, the frame's active view for a view page;
    // bRaiseFrame also brings the view's top-level frame to the top.
    void FocusPage(CWnd* pPage, BOOL bRaiseFrame);

    // Owned; exists from Create to WM_DESTROY.
    KRXTabControlBase* m_pTabCtrl;
    CWnd* m_pActivePage;
    CWnd* m_pNotifyWnd;

    afx_msg void OnDestroy();
    afx_msg void OnChildActivate();
    afx_msg LRESULT OnTabActivated(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnActiveTabClicked(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()
};

// The nearest ancestor of pWnd, from its parent on, that is a tab window;
// null for a null or windowless pWnd or when there is none.
KRXTabWndBase* KRXGetParentTabWnd(CWnd* pWnd);
