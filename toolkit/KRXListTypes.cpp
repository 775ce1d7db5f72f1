/*
 * Implements the ownership rules of the list's records: a cell's text is a heap copy, the callback
 * marker or null, and an item deletes its sub-items together with its text. It also sets the
 * starting values of the paint context and loads the divider cursor.
 */
#include "KRXListTypes.h"

#include "ToolkitResource.h"

#include <cstring>

KRXListColumn::KRXListColumn()
    : mask(0), format(0), width(0), textMax(0), subItem(0), image(-1)
{
}

LPSTR KRXListCopyText(LPCSTR text)
{
    if (text == nullptr)
        return nullptr;
    // The marker is not a readable address, so it is passed through before strlen could touch it.
    if (KRXListIsCallbackText(text))
        return LPSTR_TEXTCALLBACK;
    const size_t length = std::strlen(text);
    LPSTR copy = new char[length + 1];
    std::memcpy(copy, text, length + 1);
    return copy;
}

void KRXListFreeText(LPSTR text)
{
    // The marker was never allocated and must not reach delete.
    if (text != nullptr && !KRXListIsCallbackText(text))
        delete[] text;
}

KRXListSubItem::KRXListSubItem()
    : m_pszText(LPSTR_TEXTCALLBACK), m_dwReserved(0), m_rcLabel{0, 0, 0, 0}
{
}

KRXListSubItem::~KRXListSubItem()
{
    KRXListFreeText(m_pszText);
}

KRXListItem::KRXListItem()
    : m_pszText(nullptr), m_nState(0), m_nImage(0), m_lParam(0), m_nRowHeight(-1), m_dwExtendedState(0),
      m_bDirty(TRUE), m_rcLabel{0, 0, 0, 0}, m_rcIcon{0, 0, 0, 0}, m_rcStateIcon{0, 0, 0, 0}
{
}

KRXListItem::~KRXListItem()
{
    KRXListFreeText(m_pszText);
    // The array holds bare pointers, and emptying it would not delete the sub-items.
    for (INT_PTR i = 0; i < m_subItems.GetSize(); ++i)
        delete m_subItems[i];
    m_subItems.RemoveAll();
}

KRXListPaintContext::KRXListPaintContext(CDC* pDC)
    : m_item{}, m_dwExtra1(0), m_dwAppearance(0), m_dwExtra2(0), m_pDC(pDC), m_nColumn(0), m_nView(0),
      m_dwPaintFlags(0), m_pFont(nullptr), m_pItem(nullptr), m_pSubItem(nullptr), m_pColumn(nullptr),
      m_crText(0), m_crTextBk(0), m_crBk(0), m_crRowBk(0)
{
}

KRXListPaintContext::~KRXListPaintContext() = default;

HCURSOR KRXListDividerCursor()
{
    const LPCSTR lpszCursor = MAKEINTRESOURCEA(IDC_KRXLIST_DIVIDER);
    return ::LoadCursorA(AfxFindResourceHandle(lpszCursor, RT_GROUP_CURSOR), lpszCursor);
}
