/*
 * Keeps one tree item's TVITEMA record and its label, which is null, a heap copy the node owns, or
 * the callback value; both label setters go through FreeLabel, which deletes only an owned copy.
 */
#include "KRXTreeItemNode.h"

#include <cstring>

_Node::_Node() : m_item{}, m_bMarker(FALSE), m_nHeadWidth(0), m_dwFlags(0), m_nRowHeight(0)
{
    m_item.iImage = KRX_TREE_NO_IMAGE;
    m_item.iSelectedImage = KRX_TREE_NO_IMAGE;
}

_Node::~_Node() { FreeLabel(); }

BOOL _Node::IsExpanded() { return (m_item.state & TVIS_EXPANDED) != 0; }

void _Node::SetExpanded(bool bExpanded)
{
    if (bExpanded)
        m_item.state |= TVIS_EXPANDED;
    else
        m_item.state &= ~static_cast<UINT>(TVIS_EXPANDED);
}

LRESULT _Node::QueryHook(WPARAM, LPARAM) { return 0; }

void _Node::SetLabelCopy(LPCSTR pszText)
{
    size_t nLength = pszText != nullptr ? std::strlen(pszText) : 0;
    char* pszCopy = new char[nLength + 1];
    if (nLength > 0)
        std::memcpy(pszCopy, pszText, nLength);
    pszCopy[nLength] = '\0';
    // The old label goes only after the copy is made, so pszText may point into the label being
    // replaced.
    FreeLabel();
    m_item.pszText = pszCopy;
}

void _Node::SetLabelCallback()
{
    FreeLabel();
    m_item.pszText = LPSTR_TEXTCALLBACK;
}

void _Node::FreeLabel()
{
    if (m_item.pszText != nullptr && m_item.pszText != LPSTR_TEXTCALLBACK)
        delete[] m_item.pszText;
    m_item.pszText = nullptr;
}
