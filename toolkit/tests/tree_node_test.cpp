// The tree's link nodes: linking, walking, counting, searching, moving and
// the flattened view of one depth.
#include "KRXTreeItemNode.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

// A node that records its destruction and matches a key equal to its name.
class NamedNode : public _Node {
public:
    // A null pLog means the destruction is not recorded; tests pass it for nodes whose end they
    // don't check.
    NamedNode(std::string name, std::vector<std::string>* pLog) : m_name(std::move(name)), m_pLog(pLog)
    {
        SetLabelCopy(m_name.c_str());
    }
    // This body runs before the base class destructor, so a node logs its name before the base
    // releases its children. That is why a parent comes ahead of its subtree in the expected logs.
    ~NamedNode() override
    {
        if (m_pLog != nullptr)
            m_pLog->push_back(m_name);
    }
    BOOL Match(const void* pKey, KRXTreeNode* pNode) override
    {
        // The key must be a plain C string. Comparing it with a std::string compares contents, not
        // addresses. The cast holds only in trees built wholly of NamedNode.
        return static_cast<const char*>(pKey) == static_cast<NamedNode*>(pNode)->m_name;
    }
    std::string m_name;
    // Not owned; the log must outlive the node.
    std::vector<std::string>* m_pLog;
};

// Gives a null pointer the name "null", so that a walk that ends can be compared like any other
// answer. Nodes must be NamedNode objects, since the cast is unchecked.
std::string Name(const KRXTreeNode* pNode)
{
    if (pNode == nullptr)
        return "null";
    return static_cast<const NamedNode*>(pNode)->m_name;
}

// root
//   a: a1 (a1x), a2
//   b
//   c: c1, c2
class TreeNodeTest : public testing::Test {
protected:
    // Parents come before their children because Add looks the parent up by name. The order of the
    // calls is also the order of the siblings, as each node is appended last. One test calls this
    // again to rebuild the tree for each case.
    void SetUp() override
    {
        root = new NamedNode("root", &destroyed);
        Add("root", "a");
        Add("a", "a1");
        Add("a1", "a1x");
        Add("a", "a2");
        Add("root", "b");
        Add("root", "c");
        Add("c", "c1");
        Add("c", "c2");
    }
    // Deleting the root releases what is still linked below it. A test that unlinks a node must
    // delete that node itself, and one that deletes the root must set it to null.
    void TearDown() override { delete root; }

    NamedNode* Add(const std::string& parent, const std::string& name)
    {
        NamedNode* pNode = new NamedNode(name, &destroyed);
        EXPECT_TRUE(N(parent)->AddChild(pNode, KRX_NODE_LAST));
        nodes[name] = pNode;
        return pNode;
    }
    // The root is kept outside the map, and "null" stands for no node. Any other unknown name
    // makes at() throw. The map is not updated when nodes are destroyed, so a name may lead to a
    // dangling pointer after a deletion.
    NamedNode* N(const std::string& name) { return name == "root" ? root : name == "null" ? nullptr : nodes.at(name); }
    // Links a new node (or the unlinked one of that name) under the root.
    void Place(const std::string& name, KRXTreeNode* pPosition)
    {
        // A missing parent marks a node as unlinked and free to be placed again. Otherwise a new
        // node is made, and it takes over the name in the map.
        NamedNode* pNode = nodes.count(name) != 0 && N(name)->GetParent() == nullptr ? N(name)
                                                                                    : new NamedNode(name, nullptr);
        nodes[name] = pNode;
        EXPECT_TRUE(root->AddChild(pNode, pPosition));
    }
    std::string Children(const std::string& parent)
    {
        std::string s;
        for (KRXTreeNode* p = N(parent)->GetFirstChild(); p != nullptr; p = p->GetNextSibling())
            s += (s.empty() ? "" : " ") + Name(p);
        return s;
    }
    // The children read from the last one backward.
    std::string Backward(const std::string& parent)
    {
        std::string s;
        // Each name is put in front, so an intact list reads the same here as in Children. A
        // difference shows that the next and previous links disagree.
        for (KRXTreeNode* p = N(parent)->GetLastChild(); p != nullptr; p = p->GetPrevSibling())
            s = Name(p) + (s.empty() ? "" : " ") + s;
        return s;
    }
    std::string PreOrder()
    {
        std::string s;
        // Starts below the root, so the root's own name is left out.
        for (KRXTreeNode* p = root->GetFirstChild(); p != nullptr; p = p->GetNextInTree())
            s += (s.empty() ? "" : " ") + Name(p);
        return s;
    }

    std::vector<std::string> destroyed;
    NamedNode* root = nullptr;
    std::map<std::string, NamedNode*> nodes;
};

TEST_F(TreeNodeTest, WalksAnswerTheExpectedNodes)
{
    struct Case {
        const char* node;
        KRXTreeNode* (KRXTreeNode::*walk)() const;
        const char* expected;
    };
    // Note the nodes without children: GetDeepestFirstDescendant answers null for b, but
    // GetLastDescendant answers b itself. GetPrevInTree goes to the last descendant of the
    // previous sibling (from b to a2), or to the parent when there is no previous sibling (from a
    // to root).
    const Case cases[] = {
        {"a", &KRXTreeNode::GetParent, "root"},
        {"root", &KRXTreeNode::GetParent, "null"},
        {"a2", &KRXTreeNode::GetNextSibling, "null"},
        {"b", &KRXTreeNode::GetPrevSibling, "a"},
        {"c2", &KRXTreeNode::GetFirstSibling, "c1"},
        {"a", &KRXTreeNode::GetFirstSibling, "a"},
        {"root", &KRXTreeNode::GetLastChild, "c"},
        {"b", &KRXTreeNode::GetLastChild, "null"},
        {"root", &KRXTreeNode::GetDeepestFirstDescendant, "a1x"},
        {"b", &KRXTreeNode::GetDeepestFirstDescendant, "null"},
        {"root", &KRXTreeNode::GetLastDescendant, "c2"},
        {"a", &KRXTreeNode::GetLastDescendant, "a2"},
        {"b", &KRXTreeNode::GetLastDescendant, "b"},
        {"a1x", &KRXTreeNode::GetNextInTree, "a2"},
        {"a2", &KRXTreeNode::GetNextInTree, "b"},
        {"c2", &KRXTreeNode::GetNextInTree, "null"},
        {"b", &KRXTreeNode::GetPrevInTree, "a2"},
        {"a2", &KRXTreeNode::GetPrevInTree, "a1x"},
        {"c1", &KRXTreeNode::GetPrevInTree, "c"},
        {"a", &KRXTreeNode::GetPrevInTree, "root"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, Name((N(c.node)->*c.walk)())) << c.node;
}

TEST_F(TreeNodeTest, PreOrderBothWays)
{
    EXPECT_EQ("a a1 a1x a2 b c c1 c2", PreOrder());
    std::string s;
    // Unlike PreOrder, the backward walk reaches the root, because the step back from the first
    // child is its parent.
    for (KRXTreeNode* p = N("c2"); p != nullptr; p = p->GetPrevInTree())
        s += Name(p) + " ";
    EXPECT_EQ("c2 c1 c b a2 a1x a1 a root ", s);
}

TEST_F(TreeNodeTest, CountsAndDepths)
{
    struct Case {
        const char* node;
        int children;
        int following;
        WORD depth;
    };
    // CountFollowing is not limited to the node's subtree: a1 gives 6 for a1x, a2, b, c, c1 and
    // c2. A node without children gives 0 even when others come after it, as b does with c, c1 and
    // c2 behind it.
    const Case cases[] = {
        {"root", 3, 8, 0}, {"a", 2, 7, 1}, {"a1", 1, 6, 2}, {"a1x", 0, 0, 3},
        {"b", 0, 0, 1},    {"c", 2, 2, 1}, {"c2", 0, 0, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.children, N(c.node)->GetChildCount()) << c.node;
        EXPECT_EQ(c.following, N(c.node)->CountFollowing()) << c.node;
        EXPECT_EQ(c.depth, N(c.node)->GetDepth()) << c.node;
    }
}

TEST_F(TreeNodeTest, NthSiblingCountsFromTheFirst)
{
    // The index starts at 0 and is counted from the first sibling, whichever sibling is asked.
    // With three siblings, index 3 is past the end and gives null.
    EXPECT_EQ("a", Name(N("c")->GetNthSibling(0)));
    EXPECT_EQ("c", Name(N("a")->GetNthSibling(2)));
    EXPECT_EQ("null", Name(N("b")->GetNthSibling(3)));
}

TEST_F(TreeNodeTest, AncestryAndSiblingTests)
{
    struct Case {
        const char* node;
        const char* other;
        BOOL hasAncestor;
        BOOL isAncestorOf;
        BOOL isSibling;
    };
    // A node counts as its own sibling but not as its own ancestor, and a null argument gives
    // FALSE in all three tests. Both a1x and c2 show that ancestry reaches beyond the direct
    // parent.
    const Case cases[] = {
        {"a1x", "a", TRUE, FALSE, FALSE}, {"a", "a1x", FALSE, TRUE, FALSE}, {"a", "a", FALSE, FALSE, TRUE},
        {"a", "c", FALSE, FALSE, TRUE},   {"c1", "a", FALSE, FALSE, FALSE}, {"a", "null", FALSE, FALSE, FALSE},
        {"c2", "root", TRUE, FALSE, FALSE},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.hasAncestor, N(c.node)->HasAncestor(N(c.other))) << c.node << " " << c.other;
        EXPECT_EQ(c.isAncestorOf, N(c.node)->IsAncestorOf(N(c.other))) << c.node << " " << c.other;
        EXPECT_EQ(c.isSibling, N(c.node)->IsSibling(N(c.other))) << c.node << " " << c.other;
    }
}

TEST_F(TreeNodeTest, AddChildPositions)
{
    struct Case {
        const char* position; // "first", "last", "last2" or the child to insert after
        BOOL result;
        const char* children;
    };
    // A position that is not a child of c, such as a1, is refused: the list stays "c1 c2" and the
    // new node gets no parent. KRX_NODE_LAST2 gives the same order as KRX_NODE_LAST.
    const Case cases[] = {
        {"first", TRUE, "n c1 c2"}, {"last", TRUE, "c1 c2 n"},  {"last2", TRUE, "c1 c2 n"},
        {"c1", TRUE, "c1 n c2"},    {"c2", TRUE, "c1 c2 n"},    {"a1", FALSE, "c1 c2"},
    };
    for (const Case& c : cases) {
        std::string pos = c.position;
        KRXTreeNode* pPosition = pos == "first" ? KRX_NODE_FIRST
                                 : pos == "last" ? KRX_NODE_LAST
                                 : pos == "last2" ? KRX_NODE_LAST2
                                                  : N(pos);
        NamedNode* pNew = new NamedNode("n", nullptr);
        EXPECT_EQ(c.result, N("c")->AddChild(pNew, pPosition)) << pos;
        EXPECT_EQ(c.children, Children("c")) << pos;
        if (c.result) {
            EXPECT_EQ(N("c"), pNew->GetParent());
            EXPECT_EQ(c.children, Backward("c")) << pos;
            // The cases share one tree, so the new node has to leave the list before it is
            // deleted, or the next case would start with a link to a released node.
            pNew->Unlink();
        } else {
            EXPECT_EQ(nullptr, pNew->GetParent());
        }
        // A refused node was not taken over by c, so the test deletes it in both outcomes.
        delete pNew;
        EXPECT_EQ("c1 c2", Children("c"));
        EXPECT_EQ("null", Name(N("c1")->GetPrevSibling()));
        EXPECT_EQ("c1", Name(N("c2")->GetPrevSibling()));
    }
}

TEST_F(TreeNodeTest, FirstChildIgnoresThePosition)
{
    NamedNode* pNew = new NamedNode("n", nullptr);
    // The node is given leftover links on purpose. As the first child of b it must end up with
    // neither, or walking b's children would run on into those of c.
    pNew->SetNextSibling(N("c1"));
    pNew->SetPrevSibling(N("c2"));
    // c1 is no child of b. A parent that already has children refuses such a position, but for the
    // first child it is not looked at. The node then belongs to b and goes with the tree.
    EXPECT_TRUE(N("b")->AddChild(pNew, N("c1")));
    EXPECT_EQ("n", Children("b"));
    EXPECT_EQ(nullptr, pNew->GetNextSibling());
    EXPECT_EQ(nullptr, pNew->GetPrevSibling());
}

TEST_F(TreeNodeTest, UnlinkJoinsTheSiblingsAndKeepsItsOwnLinks)
{
    KRXTreeNode* pA = N("a");
    pA->Unlink();
    EXPECT_EQ("b c", Children("root"));
    EXPECT_EQ(nullptr, N("b")->GetPrevSibling());
    EXPECT_EQ(nullptr, pA->GetParent());
    // The unlinked node still points at its old next sibling. A null parent, not a null next link,
    // is therefore the sign that a node is out of the tree.
    EXPECT_EQ(N("b"), pA->GetNextSibling());
    delete pA;
    // Each node logs as its destruction begins, before its subtree goes.
    EXPECT_EQ((std::vector<std::string>{"a", "a1x", "a1", "a2"}), destroyed);

    N("c1")->Unlink(); // the deleted a's subtree went with it; c1 is still c's
    EXPECT_EQ("c2", Children("c"));
    // c1 is no longer below the root, so TearDown would not release it.
    delete N("c1");
}

TEST_F(TreeNodeTest, DestructionGoesDeepestFirst)
{
    // Removes c1 and c2 but leaves c itself in the tree, which is why "c" still turns up at the
    // end of the log below.
    N("c")->DeleteChildren();
    EXPECT_EQ((std::vector<std::string>{"c1", "c2"}), destroyed);
    delete root;
    // TearDown deletes the root again; with null that does nothing.
    root = nullptr;
    // Each node logs as its destruction begins, before its subtree goes.
    EXPECT_EQ((std::vector<std::string>{"c1", "c2", "root", "a1x", "a1", "a2", "a", "b", "c"}), destroyed);
}

TEST_F(TreeNodeTest, FindNodeWalksUpAlongSiblingsOnly)
{
    struct Case {
        const char* start;
        const char* key;
        const char* found;
    };
    // From the root the search begins at a1x, the deepest first descendant, and climbs, taking in
    // siblings such as a2 and c at each level. It does not go down into those siblings, so c1 is
    // missed. Keys are passed as const char* because Match casts them back to that type.
    const Case cases[] = {
        {"root", "a1x", "a1x"}, // the deepest first descendant
        {"root", "a2", "a2"},   // a sibling on the way up
        {"root", "c", "c"},
        {"root", "c1", "null"}, // below a sibling: not searched
        {"a", "a", "null"},     // the starting node itself is not tested
        {"b", "b", "null"},     // no children
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.found, Name(N(c.start)->FindNode(c.key))) << c.start << " " << c.key;
}

TEST_F(TreeNodeTest, MoveUpExchangesWithThePreviousSibling)
{
    struct Case {
        const char* node;
        const char* children;
    };
    // The moves build on each other, starting from "a b c". The second entry moves b when it is
    // already first and leaves the order as it was; the two moves of c carry it from last to
    // first.
    const Case cases[] = {{"b", "b a c"}, {"b", "b a c"}, {"c", "b c a"}, {"c", "c b a"}, {"a", "c a b"}};
    for (const Case& c : cases) {
        N(c.node)->MoveUp();
        EXPECT_EQ(c.children, Children("root")) << c.node;
        EXPECT_EQ(c.children, Backward("root")) << c.node;
    }
}

// Appending after each change to a child list lands after the child that
// is now last, however that child came to be last.
TEST_F(TreeNodeTest, AppendingFollowsEveryChangeOfTheLastChild)
{
    struct Case {
        const char* change;
        std::function<void()> apply;
        const char* children; // of root after the change and an appended "n"
    };
    // The appended "n" brings out a wrong idea of the last child: if the list still took c for its
    // end after c was unlinked, "n" would be joined to c and be missing from the root's children.
    const Case cases[] = {
        {"unlink the last", [&] { N("c")->Unlink(); }, "a b n"},
        {"unlink all", [&] { N("a")->Unlink(); N("b")->Unlink(); N("c")->Unlink(); }, "n"},
        {"unlink a middle one", [&] { N("b")->Unlink(); }, "a c n"},
        {"move the last up", [&] { N("c")->MoveUp(); }, "a c b n"},
        {"move the second up", [&] { N("b")->MoveUp(); }, "b a c n"},
        {"insert after the last", [&] { Place("x", N("c")); }, "a b c x n"},
        {"insert after a middle one", [&] { Place("x", N("b")); }, "a b x c n"},
        {"insert first", [&] { Place("x", KRX_NODE_FIRST); }, "x a b c n"},
        {"unlink, then append it", [&] { N("c")->Unlink(); Place("c", KRX_NODE_LAST); }, "a b c n"},
    };
    for (const Case& c : cases) {
        // Each case needs an untouched tree. The old one is deleted before the log is cleared,
        // because the deletion writes to the log, and the map is emptied because its pointers are
        // then dangling. The tree of the last case is left to the framework's own TearDown.
        TearDown();
        destroyed.clear();
        nodes.clear();
        SetUp();
        // Remembers the original children before the change, so that those it unlinks can still be
        // found and released.
        std::vector<KRXTreeNode*> taken;
        for (const char* name : {"a", "b", "c"})
            taken.push_back(N(name));
        c.apply();
        NamedNode* pNew = new NamedNode("n", nullptr);
        EXPECT_TRUE(root->AddChild(pNew, KRX_NODE_LAST)) << c.change;
        EXPECT_EQ(c.children, Children("root")) << c.change;
        EXPECT_EQ(c.children, Backward("root")) << c.change;
        for (KRXTreeNode* pNode : taken) {
            // Without a parent the node was left out of the tree and nobody else deletes it. In
            // the last case c has been appended again, so it has a parent and must be left to the
            // tree.
            if (pNode->GetParent() == nullptr)
                delete pNode;
        }
    }
}

TEST_F(TreeNodeTest, FlattenedLevelOneJoinsTheGrandchildren)
{
    // Set through a node deep in the tree, yet the root reports the level afterwards: it holds for
    // the tree as a whole, not for one node.
    ASSERT_TRUE(N("a1x")->SetFlattenedLevel(1));
    EXPECT_EQ(1, root->GetFlattenedLevel());
    EXPECT_EQ("a1", Name(root->GetFirstChild()));
    // b has no children: the joined list passes over it.
    EXPECT_EQ("a1 a2 c1 c2", Children("root"));
    // The previous link crosses from the children of c to those of a, although the two nodes have
    // different parents in the unflattened tree.
    EXPECT_EQ("a2", Name(N("c1")->GetPrevSibling()));
    EXPECT_EQ("root", Name(N("c2")->GetParent()));
    EXPECT_EQ(1, N("c2")->GetDepth());
    // Depths follow the flattened view, with one level taken out: a1x goes from 3 to 2 and c2 from
    // 2 to 1. GetRawDepth still gives c2's real depth, 2.
    EXPECT_EQ(2, N("a1x")->GetDepth());
    EXPECT_EQ(2, N("c2")->GetRawDepth());
    EXPECT_EQ("a1 a1x a2 c1 c2", PreOrder());
    EXPECT_EQ("root", Name(N("a1x")->GetRootNode()));
}

TEST_F(TreeNodeTest, FlattenedLevelTwo)
{
    // Gives c a descendant at depth 3 as well, so that two separate lists of that depth can be
    // compared below.
    Add("c2", "c2x");
    root->SetFlattenedLevel(2);
    EXPECT_EQ("a1x", Name(N("a")->GetFirstChild()));
    EXPECT_EQ("a", Name(N("a1x")->GetParent()));
    // The level taken out here is the one of a1, a2, c1 and c2. Grandchildren are joined within
    // one parent only: a1x and c2x have the same depth but stay apart below a and c.
    EXPECT_EQ("null", Name(N("a1x")->GetNextSibling()));
    EXPECT_EQ("c2x", Name(N("c")->GetFirstChild()));
    EXPECT_EQ("a b c", Children("root"));
    EXPECT_EQ("a1x", Children("a"));
    EXPECT_EQ("c2x", Children("c"));
    // Level 0 brings the skipped nodes back, so flattening changes the view and not the links
    // underneath.
    root->SetFlattenedLevel(0);
    EXPECT_EQ("a1 a2", Children("a"));
}

TEST(TreeNodeDepth, WrapsAt65536)
{
    // Depth is kept in a 16-bit WORD. The node at index i has i ancestors, so index 65535 holds
    // the largest value, 65536 wraps to 0 and 65537 gives 1.
    std::vector<KRXTreeNode*> chain(65538);
    chain[0] = new KRXTreeNode;
    for (size_t i = 1; i < chain.size(); ++i) {
        chain[i] = new KRXTreeNode;
        chain[i - 1]->AddChild(chain[i], KRX_NODE_LAST);
    }
    EXPECT_EQ(65535, chain[65535]->GetDepth());
    EXPECT_EQ(0, chain[65536]->GetDepth());
    EXPECT_EQ(1, chain[65537]->GetDepth());
    // Taken apart from the deep end, so that each deleted node has no children left and no parent
    // pointing at it. The loop stops above 0 because the index is unsigned and a test for i >= 0
    // would never fail.
    for (size_t i = chain.size() - 1; i > 0; --i) {
        chain[i]->Unlink();
        delete chain[i];
    }
    delete chain[0];
}

TEST(ItemNode, StartsWithoutImagesAndKeepsExpansionInItsState)
{
    _Node node;
    EXPECT_EQ(KRX_TREE_NO_IMAGE, node.m_item.iImage);
    EXPECT_EQ(KRX_TREE_NO_IMAGE, node.m_item.iSelectedImage);
    EXPECT_EQ(nullptr, node.m_item.pszText);
    EXPECT_EQ(0u, node.m_item.state);
    EXPECT_EQ(0u, node.m_item.mask);
    EXPECT_EQ(0u, node.m_dwFlags);
    EXPECT_EQ(0, node.m_nRowHeight);
    EXPECT_EQ(0, node.QueryHook(1, 2));
    // A second state bit is set first to show that SetExpanded changes TVIS_EXPANDED alone and
    // leaves the others as they are.
    node.m_item.state = TVIS_BOLD;
    node.SetExpanded(true);
    EXPECT_TRUE(node.IsExpanded());
    EXPECT_EQ(UINT(TVIS_BOLD | TVIS_EXPANDED), node.m_item.state);
    node.SetExpanded(false);
    EXPECT_FALSE(node.IsExpanded());
    EXPECT_EQ(UINT(TVIS_BOLD), node.m_item.state);
}

TEST(ItemNode, LabelIsACopyAndTheCallbackMarkerIsNeverReleased)
{
    // A writable array rather than a literal, so that changing it after the call shows whether the
    // label is a copy.
    char text[] = "label";
    _Node* pNode = new _Node;
    pNode->SetLabelCopy(text);
    text[0] = 'X';
    EXPECT_STREQ("label", pNode->m_item.pszText);
    // The marker LPSTR_TEXTCALLBACK is a special pointer value and not the address of a text, so
    // it must never be released as one.
    pNode->SetLabelCallback();
    EXPECT_TRUE(pNode->HasCallbackLabel());
    delete pNode; // releasing the marker would crash here
    _Node* pChild = new _Node;
    // Sets the marker directly, without SetLabelCallback, so the destructor has to recognise the
    // pointer value itself. The child is deleted by its parent when that local object goes out of
    // scope, which is why the child must be on the heap.
    pChild->m_item.pszText = LPSTR_TEXTCALLBACK;
    _Node parent;
    parent.AddChild(pChild, KRX_NODE_LAST);
}

} // namespace
