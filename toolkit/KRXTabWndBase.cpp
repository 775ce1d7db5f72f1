/*
 * Runs a window whose pages are shown one at a time and keeps it in step with a tab strip that it
 * owns. The strip holds the list of tabs and their pages, so lookups by index or page go through
 * it. A click on the strip comes back as a message and ends in the same ActivateTab that callers
 * use, which swaps the pages, moves the focus and asks for a new layout. Create must succeed
 * before tabs can be added. From WM_DESTROY on the strip pointer is null again, and the methods
 * then do nothing or report failure.
 */
#include "KRXTabWndBase.h"

namespace {

constexpr UINT kTabCtrlID = 0xEA30;
// Automatic page identifiers count up from here by the number of tabs.
constexpr UINT kFirstPageID = 0xEB00;

} // namespace

IMPLEMENT_DYNAMIC(KRXTabWndBase, CWnd)

BEGIN_MESSAGE_MAP(KRXTabWndBase, CWnd)
    ON_WM_DESTROY()
    ON_WM_CHILDACTIVATE()
    ON_MESSAGE(TABN_ACTIVATE, &KRXTabWndBase::OnTabActivated)
    ON_MESSAGE(TABN_ACTIVECLICK, &KRXTabWndBase::OnActiveTabClicked)
END_MESSAGE_MAP()

KRXTabWndBase::KRXTabWndBase() : m_pTabCtrl(nullptr), m_pActivePage(nullptr), m_pNotifyWnd(nullptr)
{
}

// After WM_DESTROY the pointer is already null; the delete matters for an object whose window
// never received that message.
KRXTabWndBase::~KRXTabWndBase()
{
    delete m_pTabCtrl;
}

BOOL KRXTabWndBase::Create(LPCTSTR, LPCTSTR, DWORD dwStyle, const RECT&, CWnd* pParentWnd, UINT nID,
                           CCreateContext*)
{
    return Create(pParentWnd, dwStyle, nID);
}

BOOL KRXTabWndBase::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    m_pNotifyWnd = pParentWnd;
    // These two bits would give the window standard scroll bars of its own, in its non-client
    // area.
    dwStyle &= ~(WS_HSCROLL | WS_VSCROLL);
    // A window that exists already is kept, and just the strip is made for it.
    if (m_hWnd == nullptr &&
        !CWnd::CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS), nullptr, dwStyle, CRect(0, 0, 0, 0), pParentWnd, nID))
        return FALSE;
    if (!CreateTabCtrl(dwStyle, kTabCtrlID)) {
        // DestroyWindow also runs OnDestroy, which deletes a strip that a failing override may
        // have left in m_pTabCtrl.
        DestroyWindow();
        return FALSE;
    }
    return TRUE;
}

BOOL KRXTabWndBase::CreateScrollBar(DWORD dwStyle, UINT nID)
{
    // The bar is a child of this window, so the window must exist first. It stays hidden unless
    // dwStyle carries WS_VISIBLE. For a child window the menu argument carries the identifier.
    return ::CreateWindowExA(0, "SCROLLBAR", nullptr, dwStyle | WS_CHILD, 0, 0, 1, 1, m_hWnd, (HMENU)(UINT_PTR)nID,
                             AfxGetInstanceHandle(), nullptr) != nullptr;
}

BOOL KRXTabWndBase::CreateTabCtrl(DWORD, UINT)
{
    // Create takes this as a failure, so a class that does not override the method cannot be
    // created.
    return FALSE;
}

UINT KRXTabWndBase::GetNewPageID(UINT nID) const
{
    // The count is taken before the new tab is inserted: with three tabs the next page gets
    // 0xEB03.
    return nID == (UINT)-1 ? kFirstPageID + (UINT)GetTabCount() : nID;
}

// The page is made as a visible child with an empty rectangle; it gets its size from a later
// layout. CreateObject gives null for a class that does not support dynamic creation.
CWnd* KRXTabWndBase::CreatePage(CRuntimeClass* pClass, CCreateContext* pContext, UINT nID)
{
    if (pClass == nullptr)
        return nullptr;
    CObject* pObject = pClass->CreateObject();
    if (pObject == nullptr)
        return nullptr;
    // The object must be a window before the cast below; another kind is deleted here because
    // nobody else holds it.
    if (!pObject->IsKindOf(RUNTIME_CLASS(CWnd))) {
        delete pObject;
        return nullptr;
    }
    CWnd* pPage = static_cast<CWnd*>(pObject);
    if (!pPage->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, nID, pContext))
        return nullptr;
    return pPage;
}

KRXTab* KRXTabWndBase::InsertTab(CRuntimeClass* pClass, int nIndex, LPCTSTR lpszLabel, CCreateContext* pContext,
                                 UINT nID)
{
    // The index is checked before the page is made, so a bad index leaves no page window without a
    // tab. An index equal to the count is valid and appends.
    if (m_pTabCtrl == nullptr || nIndex < 0 || nIndex > GetTabCount())
        return nullptr;
    CWnd* pPage = CreatePage(pClass, pContext, GetNewPageID(nID));
    return InsertTab(pPage, nIndex, lpszLabel);
}

KRXTab* KRXTabWndBase::InsertTab(CWnd* pPage, int nIndex, LPCTSTR lpszLabel)
{
    if (m_pTabCtrl == nullptr)
        return nullptr;
    KRXTab* pTab = m_pTabCtrl->InsertTab(nIndex, lpszLabel, pPage, nullptr, 0);
    // SetScrollStyle is virtual: a derived class that keeps an entry per tab gets one for the new
    // tab here, starting with no bars.
    if (pTab != nullptr)
        SetScrollStyle(nIndex, 0);
    return pTab;
}

KRXTab* KRXTabWndBase::AddTab(CRuntimeClass* pClass, LPCTSTR lpszLabel, CCreateContext* pContext, UINT nID)
{
    if (m_pTabCtrl == nullptr)
        return nullptr;
    CWnd* pPage = CreatePage(pClass, pContext, GetNewPageID(nID));
    return AddTab(pPage, lpszLabel);
}

KRXTab* KRXTabWndBase::AddTab(CWnd* pPage, LPCTSTR lpszLabel)
{
    if (m_pTabCtrl == nullptr)
        return nullptr;
    KRXTab* pTab = m_pTabCtrl->AddTab(lpszLabel, pPage, nullptr, 0);
    // The strip has already counted the new tab, so its index is the count less one.
    if (pTab != nullptr)
        SetScrollStyle(GetTabCount() - 1, 0);
    return pTab;
}

void KRXTabWndBase::SetTabIcon(int nIndex, LPCTSTR lpszResource, int cx, int cy)
{
    if (m_pTabCtrl != nullptr)
        m_pTabCtrl->SetTabIcon(nIndex, lpszResource, cx, cy);
}

void KRXTabWndBase::SetTabIcon(int nIndex, UINT nResourceID, int cx, int cy)
{
    if (m_pTabCtrl != nullptr)
        m_pTabCtrl->SetTabIcon(nIndex, nResourceID, cx, cy);
}

void KRXTabWndBase::SetTabIcon(int nIndex, HICON hIcon)
{
    if (m_pTabCtrl != nullptr)
        m_pTabCtrl->SetTabIcon(nIndex, hIcon);
}

void KRXTabWndBase::SetScrollStyle(int, DWORD)
{
}

// GetTabPage fails without a strip, so m_pTabCtrl can be used below without another test.
BOOL KRXTabWndBase::RemoveTab(int nIndex)
{
    CWnd* pPage = nullptr;
    if (!GetTabPage(nIndex, pPage))
        return FALSE;
    // The pointer is cleared before the tab goes, so a later ActivateTab does not try to hide a
    // page that is no longer held here.
    if (pPage == m_pActivePage)
        m_pActivePage = nullptr;
    m_pTabCtrl->DeleteTab(nIndex);
    return TRUE;
}

BOOL KRXTabWndBase::RemoveTab(CWnd* pPage)
{
    int nIndex = 0;
    return FindTab(pPage, nIndex) && RemoveTab(nIndex);
}

void KRXTabWndBase::RenameTab(int nIndex, LPCTSTR lpszLabel)
{
    if (m_pTabCtrl != nullptr)
        m_pTabCtrl->RenameTab(nIndex, lpszLabel);
}

void KRXTabWndBase::RenameTab(CWnd* pPage, LPCTSTR lpszLabel)
{
    int nIndex = 0;
    if (FindTab(pPage, nIndex))
        RenameTab(nIndex, lpszLabel);
}

BOOL KRXTabWndBase::ActivateTab(int nIndex)
{
    CWnd* pPage = nullptr;
    return GetTabPage(nIndex, pPage) && ActivateTab(pPage, nIndex);
}

BOOL KRXTabWndBase::ActivateTab(CWnd* pPage)
{
    int nIndex = 0;
    return FindTab(pPage, nIndex) && ActivateTab(pPage, nIndex);
}

// Every other way to activate a tab ends here. A tab without a page is allowed: the previous page
// is hidden and nothing takes its place.
BOOL KRXTabWndBase::ActivateTab(CWnd* pPage, int nIndex)
{
    if (!TabExists(pPage))
        return FALSE;
    CWnd* pPrevious = m_pActivePage;
    // The new page is stored before the strip is told, because the strip's notification re-enters
    // this method and must already find it as the active page.
    m_pActivePage = pPage;
    // The strip's notification comes back here and runs this again for the
    // same page, which then finds nothing left to change.
    int nActive = 0;
    if (!m_pTabCtrl->GetActiveTab(nActive) || nActive != nIndex)
        m_pTabCtrl->ActivateTab(nIndex);
    // Hiding comes before showing: when the same page is activated again, it is hidden and then
    // shown, and so ends up visible.
    if (pPrevious != nullptr)
        pPrevious->ShowWindow(SW_HIDE);
    if (pPage != nullptr) {
        pPage->ShowWindow(SW_SHOW);
        FocusPage(pPage, TRUE);
    }
    RecalcLayout();
    Invalidate(TRUE);
    return TRUE;
}

// A view is handed to its frame, which keeps track of the active view, and the method ends there.
// Other pages get the focus directly, after this window has had it.
void KRXTabWndBase::FocusPage(CWnd* pPage, BOOL bRaiseFrame)
{
    if (pPage->IsKindOf(RUNTIME_CLASS(CView))) {
        if (CFrameWnd* pFrame = pPage->GetParentFrame())
            pFrame->SetActiveView(static_cast<CView*>(pPage), TRUE);
        if (bRaiseFrame) {
            if (CFrameWnd* pTopFrame = pPage->GetTopLevelFrame())
                pTopFrame->SetWindowPos(&wndTop, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE);
        }
        return;
    }
    SetFocus();
    pPage->SetFocus();
    pPage->SetActiveWindow();
}

void KRXTabWndBase::ClearSelection()
{
    if (m_pTabCtrl != nullptr)
        m_pTabCtrl->ClearSelection();
}

void KRXTabWndBase::ScrollToTab(int nIndex)
{
    if (m_pTabCtrl != nullptr)
        m_pTabCtrl->ScrollToTab(nIndex);
}

void KRXTabWndBase::ScrollToTab(CWnd* pPage)
{
    int nIndex = 0;
    if (FindTab(pPage, nIndex))
        ScrollToTab(nIndex);
}

// Does nothing unless the strip has an active tab and a page is on show. The frame is not raised,
// unlike on a change of page.
void KRXTabWndBase::FocusActivePane()
{
    int nIndex = 0;
    if (m_pTabCtrl == nullptr || !m_pTabCtrl->GetActiveTab(nIndex) || m_pActivePage == nullptr)
        return;
    FocusPage(m_pActivePage, FALSE);
}

CWnd* KRXTabWndBase::SetNotifyWnd(CWnd* pWnd)
{
    m_pNotifyWnd = pWnd != nullptr ? pWnd : GetParent();
    return m_pNotifyWnd;
}

CWnd* KRXTabWndBase::GetNotifyWnd()
{
    return m_pNotifyWnd;
}

void KRXTabWndBase::GetInsideRect(RECT* pRect)
{
    GetClientRect(pRect);
}

void KRXTabWndBase::RecalcLayout()
{
}

int KRXTabWndBase::GetTabCount() const
{
    return m_pTabCtrl != nullptr ? m_pTabCtrl->GetTabCount() : 0;
}

void KRXTabWndBase::GetActiveTab(CWnd*& pPage) const
{
    int nIndex = 0;
    if (m_pTabCtrl != nullptr && m_pTabCtrl->GetActiveTab(nIndex) && m_pTabCtrl->TabExists(nIndex))
        pPage = m_pTabCtrl->GetTab(nIndex)->m_pPage;
}

BOOL KRXTabWndBase::GetActiveTab(int& nIndex) const
{
    return m_pTabCtrl != nullptr && m_pTabCtrl->GetActiveTab(nIndex);
}

BOOL KRXTabWndBase::FindTab(const CWnd* pPage, int& nIndex) const
{
    return m_pTabCtrl != nullptr && m_pTabCtrl->FindTab(pPage, nIndex);
}

BOOL KRXTabWndBase::GetTabInfo(int nIndex, LPCTSTR& lpszLabel, BOOL& bSelected, CWnd*& pPage, void*& pData1,
                               DWORD& dwData2) const
{
    return m_pTabCtrl != nullptr && m_pTabCtrl->GetTabInfo(nIndex, lpszLabel, bSelected, pPage, pData1, dwData2);
}

BOOL KRXTabWndBase::TabExists(int nIndex) const
{
    return m_pTabCtrl != nullptr && m_pTabCtrl->TabExists(nIndex);
}

BOOL KRXTabWndBase::TabExists(const CWnd* pPage) const
{
    return m_pTabCtrl != nullptr && m_pTabCtrl->TabExists(pPage);
}

// Success means that the tab exists; pPage may still be null for a tab whose page could not be
// created.
BOOL KRXTabWndBase::GetTabPage(int nIndex, CWnd*& pPage) const
{
    if (!TabExists(nIndex))
        return FALSE;
    pPage = m_pTabCtrl->GetTab(nIndex)->m_pPage;
    return TRUE;
}

void KRXTabWndBase::OnDestroy()
{
    // The strip goes first, while this window still exists. The null pointer then makes the other
    // methods act as if there were no tabs.
    if (m_pTabCtrl != nullptr) {
        m_pTabCtrl->DestroyWindow();
        delete m_pTabCtrl;
        m_pTabCtrl = nullptr;
    }
    CWnd::OnDestroy();
}

void KRXTabWndBase::OnChildActivate()
{
    FocusActivePane();
}

// wParam is the tab's index; an index that no longer names a tab is ignored.
LRESULT KRXTabWndBase::OnTabActivated(WPARAM wParam, LPARAM)
{
    CWnd* pPage = nullptr;
    if (GetTabPage((int)wParam, pPage))
        ActivateTab(pPage, (int)wParam);
    return 0;
}

LRESULT KRXTabWndBase::OnActiveTabClicked(WPARAM, LPARAM)
{
    FocusActivePane();
    return 0;
}

KRXTabWndBase* KRXGetParentTabWnd(CWnd* pWnd)
{
    if (pWnd == nullptr || pWnd->m_hWnd == nullptr)
        return nullptr;
    // GetParent gives the owner for a popup window, so the search also passes from a popup to the
    // window that owns it.
    for (HWND hWnd = ::GetParent(pWnd->m_hWnd); hWnd != nullptr; hWnd = ::GetParent(hWnd)) {
        // This finds just windows that already have a lasting class library object, and creates no
        // temporary ones.
        CWnd* pAncestor = CWnd::FromHandlePermanent(hWnd);
        if (pAncestor != nullptr && pAncestor->IsKindOf(RUNTIME_CLASS(KRXTabWndBase)))
            return static_cast<KRXTabWndBase*>(pAncestor);
    }
    return nullptr;
}
