/*
 * Keeps the ordered array of tabs with its active index and tells the parent window about
 * activation, clicks and cleared selections. Layout, scrolling and repainting are empty virtual
 * methods here, called at the points where a derived strip has to react. m_nActiveTab means an
 * active tab only while m_bHasActive is set; the index outlives the flag and is reused as a
 * starting point. The array exists from Create until WM_DESTROY, and outside that time the tab
 * count is 0, so index checks fail cleanly.
 */
#include "KRXTabControlBase.h"

#include "KRX3DTabControl.h"

IMPLEMENT_DYNAMIC(KRXTab, CObject)

KRXTab::KRXTab()
    : m_nWidth(0), m_nHeight(0), m_bSelected(FALSE), m_pPage(nullptr), m_pData1(nullptr), m_dwData2(0)
{
}

IMPLEMENT_DYNAMIC(KRXTabControlBase, CWnd)

BEGIN_MESSAGE_MAP(KRXTabControlBase, CWnd)
    ON_WM_DESTROY()
    ON_WM_SETCURSOR()
END_MESSAGE_MAP()

KRXTabControlBase::KRXTabControlBase() : m_pTabs(nullptr), m_nActiveTab(0), m_bHasActive(FALSE), m_hCursor(nullptr)
{
}

KRXTabControlBase::~KRXTabControlBase()
{
    DeleteAllTabs();
}

BOOL KRXTabControlBase::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // The class style is needed for the window to get double-click messages. Messages sent during
    // creation arrive before the array exists and see no tabs.
    if (!CWnd::CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS), nullptr, dwStyle | WS_CHILD, rect, pParentWnd, nID))
        return FALSE;
    if (m_pTabs == nullptr)
        m_pTabs = new CObArray;
    m_hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
    Initialize(dwStyle);
    return TRUE;
}

void KRXTabControlBase::Initialize(DWORD)
{
}

KRXTab* KRXTabControlBase::CreateNewTab()
{
    return new KRXTab;
}

void KRXTabControlBase::RecalcLayout()
{
}

void KRXTabControlBase::OnActivateTab(int)
{
}

void KRXTabControlBase::DeleteGdiObjects()
{
}

KRXTab* KRXTabControlBase::InsertTab(int nIndex, LPCTSTR lpszLabel, CWnd* pPage, void* pData1, DWORD dwData2)
{
    // An index equal to the count appends. Neither the active index nor the layout is updated
    // here; that is left to the override or the caller.
    if (m_pTabs == nullptr || nIndex < 0 || nIndex > GetTabCount())
        return nullptr;
    KRXTab* pTab = CreateNewTab();
    pTab->m_strLabel = lpszLabel;
    pTab->m_pPage = pPage;
    pTab->m_pData1 = pData1;
    pTab->m_dwData2 = dwData2;
    pTab->m_bSelected = FALSE;
    m_pTabs->InsertAt(nIndex, pTab);
    return pTab;
}

KRXTab* KRXTabControlBase::AddTab(LPCTSTR lpszLabel, CWnd* pPage, void* pData1, DWORD dwData2)
{
    // Calls this class's own InsertTab, not an override: a tab added at the end cannot shift the
    // active index, and layout and repaint follow below.
    KRXTab* pTab = KRXTabControlBase::InsertTab(GetTabCount(), lpszLabel, pPage, pData1, dwData2);
    if (pTab == nullptr)
        return nullptr;
    RecalcLayout();
    InvalidateTab(GetTabCount() - 1);
    return pTab;
}

void KRXTabControlBase::SetTabIcon(int, LPCTSTR, int, int)
{
}

void KRXTabControlBase::SetTabIcon(int, UINT, int, int)
{
}

void KRXTabControlBase::SetTabIcon(int, HICON)
{
}

void KRXTabControlBase::DeleteTab(int nIndex)
{
    if (!TabExists(nIndex))
        return;
    delete GetTab(nIndex);
    m_pTabs->RemoveAt(nIndex);

    const int nCount = GetTabCount();
    // Keeps a tab active while any are left. With three tabs, deleting active tab 1 activates the
    // one that moves into its place, and deleting active tab 2 activates tab 1. Deleting a tab
    // after the active one changes nothing here.
    if (m_bHasActive) {
        if (nCount == 0) {
            m_bHasActive = FALSE;
        } else if (m_nActiveTab >= nCount) {
            m_bHasActive = FALSE;
            ActivateTab(nCount - 1);
        } else if (nIndex == m_nActiveTab) {
            // ActivateTab would otherwise return at once, since the index is the same although the
            // tab is another.
            m_bHasActive = FALSE;
            ActivateTab(nIndex);
        } else if (nIndex < m_nActiveTab) {
            // The same tab under its new index: the notification names the
            // old index as the previous one.
            ActivateTab(m_nActiveTab - 1);
        }
    }
    for (int i = nIndex; i < GetTabCount(); ++i)
        InvalidateTab(i);
    RecalcLayout();
}

void KRXTabControlBase::RenameTab(int nIndex, LPCTSTR lpszLabel)
{
    if (!TabExists(nIndex))
        return;
    // Invalidated once at the old places and again after the layout, because a new label width
    // moves all the tabs behind it.
    for (int i = nIndex; i < GetTabCount(); ++i)
        InvalidateTab(i);
    GetTab(nIndex)->m_strLabel = lpszLabel;
    RecalcLayout();
    for (int i = nIndex; i < GetTabCount(); ++i)
        InvalidateTab(i);
}

void KRXTabControlBase::ActivateTab(int nIndex)
{
    if (!TabExists(nIndex))
        return;
    // Activating the active tab again sends no notification; callers that need one clear
    // m_bHasActive first.
    if (m_bHasActive && m_nActiveTab == nIndex)
        return;
    // The record describes the state before the change.
    TabActivateInfo info = {GetDlgCtrlID(), nIndex, m_bHasActive ? m_nActiveTab : -1, GetTab(nIndex)->m_pPage,
                            nullptr};
    if (m_bHasActive) {
        if (KRXTab* pOld = GetTab(m_nActiveTab)) {
            info.pPrevPage = pOld->m_pPage;
            pOld->m_bSelected = FALSE;
        }
        InvalidateTab(m_nActiveTab);
    }
    m_nActiveTab = nIndex;
    m_bHasActive = TRUE;
    GetTab(nIndex)->m_bSelected = TRUE;
    OnActivateTab(nIndex);
    InvalidateTab(nIndex);
    ScrollToTab(nIndex);
    // Sent last, so the parent's handler finds the new state in place. The record is on the stack
    // and can be used only during the call.
    NotifyParent(TABN_ACTIVATE, (WPARAM)nIndex, (LPARAM)&info);
}

LRESULT KRXTabControlBase::NotifyActiveTabClick()
{
    return NotifyParent(TABN_ACTIVECLICK, (WPARAM)m_nActiveTab, 0);
}

// Adds the tab to the selection without moving the active index or deselecting others, yet reports
// it to the parent with the activation message.
LRESULT KRXTabControlBase::SelectTab(int nIndex)
{
    if (!TabExists(nIndex))
        return 0;
    KRXTab* pOld = m_bHasActive ? GetTab(m_nActiveTab) : nullptr;
    TabActivateInfo info = {GetDlgCtrlID(), nIndex, m_bHasActive ? m_nActiveTab : -1, GetTab(nIndex)->m_pPage,
                            pOld != nullptr ? pOld->m_pPage : nullptr};
    GetTab(nIndex)->m_bSelected = TRUE;
    InvalidateTab(nIndex);
    return NotifyParent(TABN_ACTIVATE, (WPARAM)m_nActiveTab, (LPARAM)&info);
}

LRESULT KRXTabControlBase::ClearSelection()
{
    for (int i = 0; i < GetTabCount(); ++i) {
        KRXTab* pTab = GetTab(i);
        if (pTab->m_bSelected)
            InvalidateTab(i);
        pTab->m_bSelected = FALSE;
    }
    // The index stays behind, so a later Shift click can still start its range there.
    m_bHasActive = FALSE;
    return NotifyParent(TABN_SELCLEAR, 0, 0);
}

void KRXTabControlBase::ScrollToTab(int)
{
}

void KRXTabControlBase::InvalidateTab(int)
{
}

int KRXTabControlBase::GetTabCount() const
{
    return m_pTabs == nullptr ? 0 : (int)m_pTabs->GetSize();
}

BOOL KRXTabControlBase::GetActiveTab(int& nIndex) const
{
    // Written even when the result is FALSE; it is then the last active index.
    nIndex = m_nActiveTab;
    return m_bHasActive;
}

BOOL KRXTabControlBase::FindTab(const CWnd* pPage, int& nIndex) const
{
    // Searches from the end, so of several tabs with the same page the last is found. nIndex is
    // untouched when there is none.
    for (int i = GetTabCount() - 1; i >= 0; --i) {
        if (GetTab(i)->m_pPage == pPage) {
            nIndex = i;
            return TRUE;
        }
    }
    return FALSE;
}

BOOL KRXTabControlBase::GetTabInfo(int nIndex, LPCTSTR& lpszLabel, BOOL& bSelected, CWnd*& pPage, void*& pData1,
                                   DWORD& dwData2) const
{
    KRXTab* pTab = GetTab(nIndex);
    if (pTab == nullptr)
        return FALSE;
    KRX3DTab* p3DTab = pTab->IsKindOf(RUNTIME_CLASS(KRX3DTab)) ? static_cast<KRX3DTab*>(pTab) : nullptr;
    // The pointer leads into the tab's own string, so it must not be used after the tab is renamed
    // or deleted.
    lpszLabel = p3DTab != nullptr ? (LPCTSTR)p3DTab->m_strFullLabel : (LPCTSTR)pTab->m_strLabel;
    bSelected = pTab->m_bSelected;
    pPage = pTab->m_pPage;
    pData1 = pTab->m_pData1;
    dwData2 = pTab->m_dwData2;
    return TRUE;
}

BOOL KRXTabControlBase::TabExists(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetTabCount();
}

BOOL KRXTabControlBase::TabExists(const CWnd* pPage) const
{
    int nIndex = 0;
    return FindTab(pPage, nIndex);
}

KRXTab* KRXTabControlBase::GetTab(int nIndex) const
{
    return TabExists(nIndex) ? static_cast<KRXTab*>(m_pTabs->GetAt(nIndex)) : nullptr;
}

LRESULT KRXTabControlBase::NotifyParent(UINT message, WPARAM wParam, LPARAM lParam)
{
    const HWND hParent = ::GetParent(m_hWnd);
    // SendMessage returns only after the parent has handled the message, which is why its result
    // can be passed back.
    return hParent != nullptr ? ::SendMessageA(hParent, message, wParam, lParam) : 0;
}

void KRXTabControlBase::DeleteAllTabs()
{
    if (m_pTabs == nullptr)
        return;
    for (INT_PTR i = 0; i < m_pTabs->GetSize(); ++i)
        delete m_pTabs->GetAt(i);
    delete m_pTabs;
    // Both WM_DESTROY and the destructor come here; the null makes the second call do nothing and
    // lets Create build a new array.
    m_pTabs = nullptr;
}

void KRXTabControlBase::OnDestroy()
{
    DeleteAllTabs();
    CWnd::OnDestroy();
}

BOOL KRXTabControlBase::OnSetCursor(CWnd*, UINT, UINT)
{
    ::SetCursor(m_hCursor);
    // TRUE ends the handling; the window class has no cursor of its own to fall back on.
    return TRUE;
}
