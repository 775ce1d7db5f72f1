/*
 * Links nodes into a tree through stored pointers and walks it through virtual getters. AddChild,
 * LinkNextSibling, Unlink and MoveUp work on the stored pointers, while the searches and counts
 * ask the getters and so see the tree as it is shown. KRXTreeNodeX overrides four getters: when
 * the root holds a level L above 0, depth L drops out of view. Its own helpers climb the stored
 * links, because the getters depend on them.
 */
#include "KRXTreeNode.h"

KRXTreeNode::KRXTreeNode()
    : m_pParent(nullptr), m_pNext(nullptr), m_pPrev(nullptr), m_pFirstChild(nullptr), m_pLastChild(nullptr)
{
}

KRXTreeNode::~KRXTreeNode()
{
    // Deepest first, on the stored links: the flattening getters of the
    // nodes below must not matter while the tree is taken apart.
    while (m_pFirstChild != nullptr) {
        KRXTreeNode* pNode = m_pFirstChild;
        // Going down to a leaf first means the node deleted has no children left, so destructors
        // do not nest however deep the tree is.
        while (pNode->m_pFirstChild != nullptr)
            pNode = pNode->m_pFirstChild;
        pNode->Unlink();
        delete pNode;
    }
}

KRXTreeNode* KRXTreeNode::GetParent() const { return m_pParent; }
KRXTreeNode* KRXTreeNode::GetNextSibling() const { return m_pNext; }
KRXTreeNode* KRXTreeNode::GetPrevSibling() const { return m_pPrev; }
KRXTreeNode* KRXTreeNode::GetFirstChild() const { return m_pFirstChild; }
void KRXTreeNode::SetParent(KRXTreeNode* pNode) { m_pParent = pNode; }
void KRXTreeNode::SetNextSibling(KRXTreeNode* pNode) { m_pNext = pNode; }
void KRXTreeNode::SetPrevSibling(KRXTreeNode* pNode) { m_pPrev = pNode; }
void KRXTreeNode::SetFirstChild(KRXTreeNode* pNode) { m_pFirstChild = pNode; }
BOOL KRXTreeNode::Match(const void*, KRXTreeNode*) { return FALSE; }
BOOL KRXTreeNode::IsExpanded() { return FALSE; }
void KRXTreeNode::SetExpanded(bool) {}

void KRXTreeNode::LinkNextSibling(KRXTreeNode* pNode)
{
    pNode->m_pParent = m_pParent;
    pNode->m_pPrev = this;
    pNode->m_pNext = m_pNext;
    if (m_pNext != nullptr)
        m_pNext->m_pPrev = pNode;
    m_pNext = pNode;
    // If this node was the last child, pNode must take over: otherwise the next AddChild at
    // KRX_NODE_LAST would overwrite m_pNext here and drop pNode from the list.
    if (m_pParent->m_pLastChild == this)
        m_pParent->m_pLastChild = pNode;
}

BOOL KRXTreeNode::AddChild(KRXTreeNode* pNode, KRXTreeNode* pPosition)
{
    if (pNode == nullptr)
        return FALSE;
    if (m_pFirstChild == nullptr) {
        pNode->m_pParent = this;
        pNode->m_pPrev = nullptr;
        pNode->m_pNext = nullptr;
        m_pFirstChild = pNode;
        m_pLastChild = pNode;
        return TRUE;
    }
    if (pPosition == KRX_NODE_LAST2)
        pPosition = KRX_NODE_LAST;
    if (pPosition == KRX_NODE_LAST) {
        KRXTreeNode* pLast = m_pLastChild;
        pLast->m_pNext = pNode;
        m_pLastChild = pNode;
        pNode->m_pPrev = pLast;
        pNode->m_pNext = nullptr;
    } else if (pPosition == KRX_NODE_FIRST) {
        pNode->m_pPrev = nullptr;
        pNode->m_pNext = m_pFirstChild;
        m_pFirstChild->m_pPrev = pNode;
        m_pFirstChild = pNode;
    } else {
        // The position is only compared, never dereferenced, and no link changes before it is
        // found, so a failed search leaves the list and pNode as they were.
        KRXTreeNode* pAfter = m_pFirstChild;
        while (pAfter != nullptr && pAfter != pPosition)
            pAfter = pAfter->m_pNext;
        if (pAfter == nullptr)
            return FALSE;
        pNode->m_pPrev = pAfter;
        pNode->m_pNext = pAfter->m_pNext;
        if (pAfter->m_pNext != nullptr)
            pAfter->m_pNext->m_pPrev = pNode;
        pAfter->m_pNext = pNode;
        if (m_pLastChild == pAfter)
            m_pLastChild = pNode;
    }
    pNode->m_pParent = this;
    return TRUE;
}

// Bridges the neighbours, then moves the parent's ends inwards: for children A, B, C, removing A
// makes B the first child; removing an only child sets both ends to null. The parent link is
// cleared last because both checks read it.
void KRXTreeNode::Unlink()
{
    if (m_pPrev != nullptr)
        m_pPrev->m_pNext = m_pNext;
    if (m_pNext != nullptr)
        m_pNext->m_pPrev = m_pPrev;
    if (m_pParent != nullptr && m_pParent->m_pFirstChild == this)
        m_pParent->m_pFirstChild = m_pNext;
    if (m_pParent != nullptr && m_pParent->m_pLastChild == this)
        m_pParent->m_pLastChild = m_pPrev;
    m_pParent = nullptr;
}

void KRXTreeNode::DeleteChildren()
{
    for (KRXTreeNode* pChild = GetFirstChild(); pChild != nullptr; pChild = GetFirstChild()) {
        pChild->Unlink();
        delete pChild;
    }
}

KRXTreeNode* KRXTreeNode::GetNthSibling(int n) const
{
    // Counts from the head of the list, not from this node: among A, B, C, calling it on C with 1
    // gives B, and with 3 gives null.
    KRXTreeNode* pNode = GetFirstSibling();
    for (int i = 0; i < n && pNode != nullptr; ++i)
        pNode = pNode->GetNextSibling();
    return pNode;
}

KRXTreeNode* KRXTreeNode::GetFirstSibling() const
{
    const KRXTreeNode* pNode = this;
    while (pNode->GetPrevSibling() != nullptr)
        pNode = pNode->GetPrevSibling();
    return const_cast<KRXTreeNode*>(pNode);
}

KRXTreeNode* KRXTreeNode::GetLastChild() const
{
    // Walks the getters instead of reading m_pLastChild, which knows nothing of flattening: with
    // level 1 and a root holding A(a1, a2) and B(b1), the last child shown is b1 while
    // m_pLastChild is B.
    KRXTreeNode* pNode = GetFirstChild();
    if (pNode == nullptr)
        return nullptr;
    while (pNode->GetNextSibling() != nullptr)
        pNode = pNode->GetNextSibling();
    return pNode;
}

KRXTreeNode* KRXTreeNode::GetDeepestFirstDescendant() const
{
    KRXTreeNode* pNode = GetFirstChild();
    if (pNode == nullptr)
        return nullptr;
    while (pNode->GetFirstChild() != nullptr)
        pNode = pNode->GetFirstChild();
    return pNode;
}

KRXTreeNode* KRXTreeNode::GetLastDescendant() const
{
    const KRXTreeNode* pNode = this;
    while (KRXTreeNode* pLast = pNode->GetLastChild())
        pNode = pLast;
    return const_cast<KRXTreeNode*>(pNode);
}

KRXTreeNode* KRXTreeNode::GetNextInTree() const
{
    if (KRXTreeNode* pChild = GetFirstChild())
        return pChild;
    for (const KRXTreeNode* pNode = this; pNode != nullptr; pNode = pNode->GetParent()) {
        if (KRXTreeNode* pNext = pNode->GetNextSibling())
            return pNext;
    }
    return nullptr;
}

KRXTreeNode* KRXTreeNode::GetPrevInTree() const
{
    KRXTreeNode* pPrev = GetPrevSibling();
    if (pPrev == nullptr)
        return GetParent();
    return pPrev->GetLastDescendant();
}

int KRXTreeNode::GetChildCount() const
{
    int n = 0;
    for (KRXTreeNode* pNode = GetFirstChild(); pNode != nullptr; pNode = pNode->GetNextSibling())
        ++n;
    return n;
}

int KRXTreeNode::CountFollowing() const
{
    int n = 0;
    // GetNextInTree does not stop at the end of this subtree: a node with child a1 and one
    // childless next sibling below the root gives 2 if nothing else follows. A childless node
    // gives 0.
    for (KRXTreeNode* pNode = GetFirstChild(); pNode != nullptr; pNode = pNode->GetNextInTree())
        ++n;
    return n;
}

WORD KRXTreeNode::GetDepth() const
{
    WORD n = 0;
    for (KRXTreeNode* pNode = GetParent(); pNode != nullptr; pNode = pNode->GetParent())
        ++n;
    return n;
}

BOOL KRXTreeNode::HasAncestor(const KRXTreeNode* pNode) const
{
    for (KRXTreeNode* pUp = GetParent(); pUp != nullptr; pUp = pUp->GetParent()) {
        if (pUp == pNode)
            return TRUE;
    }
    return FALSE;
}

BOOL KRXTreeNode::IsAncestorOf(const KRXTreeNode* pNode) const
{
    return pNode != nullptr && pNode->HasAncestor(this);
}

BOOL KRXTreeNode::IsSibling(const KRXTreeNode* pNode) const
{
    for (KRXTreeNode* p = GetFirstSibling(); p != nullptr; p = p->GetNextSibling()) {
        if (p == pNode)
            return TRUE;
    }
    return FALSE;
}

KRXTreeNode* KRXTreeNode::FindNode(const void* pKey)
{
    // With children A(a1, a2) and B(b1) the order is a1, a2, A, B, and b1 is never tested. Match
    // is called on this node, not on the candidate, so the class of the starting node decides what
    // matches.
    KRXTreeNode* pNode = GetDeepestFirstDescendant();
    while (pNode != nullptr) {
        if (Match(pKey, pNode))
            return pNode;
        if (KRXTreeNode* pNext = pNode->GetNextSibling())
            pNode = pNext;
        else if (pNode->GetParent() != this)
            pNode = pNode->GetParent();
        else
            pNode = nullptr;
    }
    return nullptr;
}

void KRXTreeNode::MoveUp()
{
    KRXTreeNode* pPrev = m_pPrev;
    if (pPrev == nullptr)
        return;
    // Both outer neighbours are read before any link is overwritten: X, A, B, C becomes X, B, A, C
    // when B moves up. A first child stays where it is.
    KRXTreeNode* pNext = m_pNext;
    KRXTreeNode* pPrevPrev = pPrev->m_pPrev;
    if (pPrevPrev != nullptr)
        pPrevPrev->m_pNext = this;
    m_pPrev = pPrevPrev;
    m_pNext = pPrev;
    pPrev->m_pPrev = this;
    pPrev->m_pNext = pNext;
    if (pNext != nullptr)
        pNext->m_pPrev = pPrev;
    if (m_pParent != nullptr && m_pParent->m_pFirstChild == pPrev)
        m_pParent->m_pFirstChild = this;
    if (m_pParent != nullptr && m_pParent->m_pLastChild == this)
        m_pParent->m_pLastChild = pPrev;
}

// ---- KRXTreeNodeX ------------------------------------------------------------

KRXTreeNodeX::KRXTreeNodeX() : m_nFlattenedLevel(0) {}

KRXTreeNodeX::~KRXTreeNodeX() { m_nFlattenedLevel = 0; }

KRXTreeNode* KRXTreeNodeX::GetRootNode() const
{
    const KRXTreeNode* pNode = this;
    // The qualified call reads the stored link. The overridden GetParent asks GetFlattenedLevel,
    // which calls this method, so a plain virtual call here would recurse without end.
    while (KRXTreeNode* pUp = pNode->KRXTreeNode::GetParent())
        pNode = pUp;
    return const_cast<KRXTreeNode*>(pNode);
}

WORD KRXTreeNodeX::GetRawDepth() const
{
    WORD n = 0;
    for (KRXTreeNode* pUp = m_pParent; pUp != nullptr; pUp = pUp->KRXTreeNode::GetParent())
        ++n;
    return n;
}

WORD KRXTreeNodeX::GetFlattenedLevel() const
{
    // Climbs to the root on each call; a root that is not a KRXTreeNodeX means no flattening.
    const KRXTreeNodeX* pRoot = dynamic_cast<const KRXTreeNodeX*>(GetRootNode());
    return pRoot != nullptr ? pRoot->m_nFlattenedLevel : 0;
}

BOOL KRXTreeNodeX::SetFlattenedLevel(WORD nLevel)
{
    KRXTreeNodeX* pRoot = dynamic_cast<KRXTreeNodeX*>(GetRootNode());
    if (pRoot == nullptr)
        return FALSE;
    pRoot->m_nFlattenedLevel = nLevel;
    return TRUE;
}

KRXTreeNode* KRXTreeNodeX::GetParent() const
{
    WORD nLevel = GetFlattenedLevel();
    // Only nodes just below the transparent depth skip their parent: with level 1, a node at raw
    // depth 2 answers the root, and one at raw depth 1 keeps its stored parent.
    if (nLevel > 0 && m_pParent != nullptr && GetRawDepth() == nLevel + 1)
        return m_pParent->KRXTreeNode::GetParent();
    return m_pParent;
}

KRXTreeNode* KRXTreeNodeX::GetNextSibling() const
{
    WORD nLevel = GetFlattenedLevel();
    // A stored next sibling always wins. Only the last child of a transparent node looks further:
    // with level 1, A(a1, a2), an empty B and C(c1), the node after a2 is c1.
    if (nLevel == 0 || m_pNext != nullptr || GetRawDepth() != nLevel + 1)
        return m_pNext;
    // The walk passes over transparent nodes without children, so that the
    // joined list does not end at the first of them.
    for (KRXTreeNode* pUncle = m_pParent != nullptr ? m_pParent->KRXTreeNode::GetNextSibling() : nullptr;
         pUncle != nullptr; pUncle = pUncle->KRXTreeNode::GetNextSibling()) {
        if (KRXTreeNode* pChild = pUncle->KRXTreeNode::GetFirstChild())
            return pChild;
    }
    return nullptr;
}

KRXTreeNode* KRXTreeNodeX::GetPrevSibling() const
{
    WORD nLevel = GetFlattenedLevel();
    if (nLevel == 0 || m_pPrev != nullptr || GetRawDepth() != nLevel + 1)
        return m_pPrev;
    for (KRXTreeNode* pUncle = m_pParent != nullptr ? m_pParent->KRXTreeNode::GetPrevSibling() : nullptr;
         pUncle != nullptr; pUncle = pUncle->KRXTreeNode::GetPrevSibling()) {
        KRXTreeNode* pNode = pUncle->KRXTreeNode::GetFirstChild();
        if (pNode == nullptr)
            continue;
        // The nearest earlier uncle with children supplies its last child, so this stays the exact
        // reverse of GetNextSibling.
        while (pNode->KRXTreeNode::GetNextSibling() != nullptr)
            pNode = pNode->KRXTreeNode::GetNextSibling();
        return pNode;
    }
    return nullptr;
}

KRXTreeNode* KRXTreeNodeX::GetFirstChild() const
{
    WORD nLevel = GetFlattenedLevel();
    // Applies to the node just above the transparent depth: with level 1 that is the root, since 0
    // + 1 equals 1. If none of its children has children, it answers null although m_pFirstChild
    // is set.
    if (nLevel == 0 || GetRawDepth() + 1 != nLevel)
        return m_pFirstChild;
    for (KRXTreeNode* pChild = m_pFirstChild; pChild != nullptr; pChild = pChild->KRXTreeNode::GetNextSibling()) {
        if (KRXTreeNode* pGrandChild = pChild->KRXTreeNode::GetFirstChild())
            return pGrandChild;
    }
    return nullptr;
}
