/*
 * Ties Win32 menu handles to CMenu objects through two maps kept per thread. Attach enters an
 * owner in the permanent map and Detach takes it out; creating and loading a menu both end in
 * Attach. FromHandle looks for an owner first and otherwise gives an object from the temporary
 * map, which DeleteTempMap empties. The item methods hand the stored handle to the Win32 function
 * of the same purpose.
 */
#include "afxwin.h"
#include "wndstate.h"

IMPLEMENT_DYNCREATE(CMenu, CObject)

CMenu::~CMenu()
{
    DestroyMenu();
}

namespace {
HMENU SafeHmenu(const CMenu* pMenu)
{
    return pMenu != nullptr ? pMenu->m_hMenu : nullptr;
}
} // namespace

HMENU CMenu::GetSafeHmenu() const
{
    return SafeHmenu(this);
}

CMenu* CMenu::FromHandlePermanent(HMENU hMenu)
{
    if (hMenu == nullptr)
        return nullptr;
    auto& permanent = AfxGetWindowThreadState().permanentMenus;
    auto it = permanent.find(hMenu);
    return it == permanent.end() ? nullptr : it->second;
}

// A handle without an owner yields a temporary object, good only until this thread's DeleteTempMap
// runs, so callers must not keep the pointer.
CMenu* CMenu::FromHandle(HMENU hMenu)
{
    if (hMenu == nullptr)
        return nullptr;
    if (CMenu* pMenu = FromHandlePermanent(hMenu))
        return pMenu;
    return AfxTemporaryObject(AfxGetWindowThreadState().temporaryMenus, hMenu, &CMenu::m_hMenu);
}

void CMenu::DeleteTempMap()
{
    std::unordered_map<HMENU, CMenu*> temporary;
    // The thread's map is already empty when the first object is deleted, so a destructor cannot
    // reach the map being walked.
    temporary.swap(AfxGetWindowThreadState().temporaryMenus);
    for (auto& entry : temporary) {
        // Without this, the destructor's DestroyMenu would no longer find the object in the
        // thread's temporary map and would destroy the menu.
        entry.second->m_hMenu = nullptr;  // owned elsewhere
        delete entry.second;
    }
}

BOOL CMenu::Attach(HMENU hNewMenu)
{
    // A null handle fails here, which is how a failed Win32 create or load reaches the caller as
    // FALSE. An object that already holds a menu must be detached or destroyed first.
    if (hNewMenu == nullptr || m_hMenu != nullptr)
        return FALSE;
    // Indexing adds a null entry for an unknown handle, so null means unclaimed, and the reference
    // lets the same slot be filled below.
    CMenu*& pEntry = AfxGetWindowThreadState().permanentMenus[hNewMenu];
    if (pEntry != nullptr && pEntry != this)
        return FALSE;
    pEntry = this;
    m_hMenu = hNewMenu;
    return TRUE;
}

HMENU CMenu::Detach()
{
    HMENU hMenu = m_hMenu;
    if (hMenu != nullptr) {
        auto& permanent = AfxGetWindowThreadState().permanentMenus;
        auto it = permanent.find(hMenu);
        // A temporary object can share its handle with a permanent owner attached later; the
        // comparison keeps it from removing that owner's entry.
        if (it != permanent.end() && it->second == this)
            permanent.erase(it);
    }
    m_hMenu = nullptr;
    return hMenu;
}

BOOL CMenu::CreateMenu()
{
    return Attach(::CreateMenu());
}

BOOL CMenu::CreatePopupMenu()
{
    return Attach(::CreatePopupMenu());
}

BOOL CMenu::LoadMenu(LPCTSTR lpszResourceName)
{
    HINSTANCE hInst = AfxFindResourceHandle(lpszResourceName, RT_MENU);
    return Attach(::LoadMenuA(hInst, lpszResourceName));
}

BOOL CMenu::LoadMenu(UINT nIDResource)
{
    // The number travels in the low word of a pointer, a form that both the resource search and
    // LoadMenuA accept in place of a name.
    return LoadMenu(MAKEINTRESOURCEA(nIDResource));
}

BOOL CMenu::DestroyMenu()
{
    if (m_hMenu == nullptr)
        return FALSE;
    // A temporary object only stands for a menu owned elsewhere.
    auto& temporary = AfxGetWindowThreadState().temporaryMenus;
    // This lookup must come before Detach, which clears the handle used as the key.
    auto it = temporary.find(m_hMenu);
    bool bTemporary = it != temporary.end() && it->second == this;
    HMENU hMenu = Detach();
    return bTemporary ? FALSE : ::DestroyMenu(hMenu);
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem)
{
    return ::AppendMenuA(m_hMenu, nFlags, nIDNewItem, lpszNewItem);
}

BOOL CMenu::InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem)
{
    return ::InsertMenuA(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem);
}

BOOL CMenu::ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem)
{
    return ::ModifyMenuA(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem);
}

BOOL CMenu::RemoveMenu(UINT nPosition, UINT nFlags)
{
    return ::RemoveMenu(m_hMenu, nPosition, nFlags);
}

BOOL CMenu::DeleteMenu(UINT nPosition, UINT nFlags)
{
    return ::DeleteMenu(m_hMenu, nPosition, nFlags);
}

UINT CMenu::CheckMenuItem(UINT nIDCheckItem, UINT nCheck)
{
    return (UINT)::CheckMenuItem(m_hMenu, nIDCheckItem, nCheck);
}

UINT CMenu::EnableMenuItem(UINT nIDEnableItem, UINT nEnable)
{
    return (UINT)::EnableMenuItem(m_hMenu, nIDEnableItem, nEnable);
}

BOOL CMenu::CheckMenuRadioItem(UINT nIDFirst, UINT nIDLast, UINT nIDItem, UINT nFlags)
{
    return ::CheckMenuRadioItem(m_hMenu, nIDFirst, nIDLast, nIDItem, nFlags);
}

BOOL CMenu::SetDefaultItem(UINT uItem, BOOL fByPos)
{
    return ::SetMenuDefaultItem(m_hMenu, uItem, fByPos);
}

UINT CMenu::GetMenuItemCount() const
{
    // A failed call gives -1, which the cast turns into 0xFFFFFFFF, so test for it before using
    // the count as a loop limit.
    return (UINT)::GetMenuItemCount(m_hMenu);
}

UINT CMenu::GetMenuItemID(int nPos) const
{
    return ::GetMenuItemID(m_hMenu, nPos);
}

UINT CMenu::GetMenuState(UINT nID, UINT nFlags) const
{
    return ::GetMenuState(m_hMenu, nID, nFlags);
}

int CMenu::GetMenuString(UINT nIDItem, LPTSTR lpString, int nMaxCount, UINT nFlags) const
{
    return ::GetMenuStringA(m_hMenu, nIDItem, lpString, nMaxCount, nFlags);
}

int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const
{
    // With no buffer the call only reports the length. Failure and an empty text both end with an
    // empty string and 0.
    int nLength = ::GetMenuStringA(m_hMenu, nIDItem, nullptr, 0, nFlags);
    if (nLength <= 0) {
        rString.Empty();
        return 0;
    }
    // The count includes the terminator: for "Open" the length is 4 and 5 is passed.
    int nCopied = ::GetMenuStringA(m_hMenu, nIDItem, rString.GetBufferSetLength(nLength), nLength + 1, nFlags);
    rString.ReleaseBuffer(nCopied);
    return rString.GetLength();
}

CMenu* CMenu::GetSubMenu(int nPos) const
{
    // An item without a submenu gives a null handle, and so a null result.
    return FromHandle(::GetSubMenu(m_hMenu, nPos));
}

BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect)
{
    return ::TrackPopupMenu(m_hMenu, nFlags, x, y, 0, AfxGetHwnd(pWnd), lpRect);
}

void CMenu::DrawItem(LPDRAWITEMSTRUCT)
{
}

void CMenu::MeasureItem(LPMEASUREITEMSTRUCT)
{
}
