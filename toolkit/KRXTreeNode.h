#pragma once
// The linked nodes that hold the tree body's items, apart from the rows that
// show them. A node owns its children: destroying a node destroys its
// subtree.

#include <afxwin.h>

// Positions for KRXTreeNode::AddChild besides a child to insert after.
#define KRX_NODE_FIRST (reinterpret_cast<KRXTreeNode*>(0))
#define KRX_NODE_LAST (reinterpret_cast<KRXTreeNode*>(1))
#define KRX_NODE_LAST2 (reinterpret_cast<KRXTreeNode*>(2))

class KRXTreeNode {
public:
    KRXTreeNode();
    virtual ~KRXTreeNode();

    KRXTreeNode(const KRXTreeNode&) = delete;
    KRXTreeNode& operator=(const KRXTreeNode&) = delete;

    // The links as the tree shows them; a flattening node may answer other
    // nodes than the stored ones.
    virtual KRXTreeNode* GetParent() const;
    virtual KRXTreeNode* GetNextSibling() const;
    virtual KRXTreeNode* GetPrevSibling() const;
    virtual KRXTreeNode* GetFirstChild() const;
    virtual void SetParent(KRXTreeNode* pNode);
    virtual void SetNextSibling(KRXTreeNode* pNode);
    virtual void SetPrevSibling(KRXTreeNode* pNode);
    virtual void SetFirstChild(KRXTreeNode* pNode);
    // The predicate of FindNode.
    virtual BOOL Match(const void* pKey, KRXTreeNode* pNode);
    virtual BOOL IsExpanded();
    virtual void SetExpanded(bool bExpanded);

    // Links pNode under this node: KRX_NODE_FIRST, KRX_NODE_LAST (or
    // KRX_NODE_LAST2), or after the given child. FALSE when that child is
    // not one of this node's; pNode is then left unlinked.
    BOOL AddChild(KRXTreeNode* pNode, KRXTreeNode* pPosition);
    // Links pNode right after this node, under this node's parent, which it
    // must have: no sibling list is searched.
    void LinkNextSibling(KRXTreeNode* pNode);
    // Takes the node out of its parent's child list. Its own sibling links
    // keep their values.
    void Unlink();
    void DeleteChildren();

    // After the stored child links were set one by one (as a sort does):
    // the stored last child becomes pNode.
    void SetLastChild(KRXTreeNode* pNode) { m_pLastChild = pNode; }

    KRXTreeNode* GetNthSibling(int n) const;
    KRXTreeNode* GetFirstSibling() const;
    KRXTreeNode* GetLastChild() const;
    KRXTreeNode* GetDeepestFirstDescendant() const;
    // The node itself when it has no children.
    KRXTreeNode* GetLastDescendant() const;
    // Pre-order successor and predecessor over the whole tree.
    KRXTreeNode* GetNextInTree() const;
    KRXTreeNode* GetPrevInTree() const;
    int GetChildCount() const;
    // Nodes from the first child to the end of the tree in pre-order.
    int CountFollowing() const;
    WORD GetDepth() const;
    BOOL HasAncestor(const KRXTreeNode* pNode) const;
    BOOL IsAncestorOf(const KRXTreeNode* pNode) const;
    BOOL IsSibling(const KRXTreeNode* pNode) const;
    // A walk up from the deepest first descendant along sibling lists; it
    // does not descend into the siblings it meets.
    KRXTreeNode* FindNode(const void* pKey);
    // Exchanges the node with its previous sibling.
    void MoveUp();

protected:
    KRXTreeNode* m_pParent;
    KRXTreeNode* m_pNext;
    KRXTreeNode* m_pPrev;
    KRXTreeNode* m_pFirstChild;
    // The end of the stored child list, so that appending a child does not
    // walk its siblings.
    KRXTreeNode* m_pLastChild;
};

// A node that can make one depth of the tree transparent: with the root's
// flattened level L above 0, the children of each depth-L node appear as
// children of its parent, joined into one sibling list.
class KRXTreeNodeX : public KRXTreeNode {
public:
    KRXTreeNodeX();
    ~KRXTreeNodeX() override;

    KRXTreeNode* GetParent() const override;
    KRXTreeNode* GetNextSibling() const override;
    KRXTreeNode* GetPrevSibling() const override;
    KRXTreeNode* GetFirstChild() const override;

    // Stored parent links to the top.
    KRXTreeNode* GetRootNode() const;
    WORD GetRawDepth() const;
    // The root's level counts for the whole tree.
    WORD GetFlattenedLevel() const;
    BOOL SetFlattenedLevel(WORD nLevel);

protected:
    WORD m_nFlattenedLevel;
};
