// Views that are controls: a tree view and a rich-edit view side by side in
// a splitter, image lists, streaming Rich Text into the rich-edit view.
#include "afxwin.h"
#include "afxcmn.h"
#include "afxcview.h"
#include "afxext.h"
#include "afxrich.h"
#include "classlib_testkit.h"
#include "window_test_rc.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

// Item texts in the order their selection notices arrived. It is global because the framework
// creates the tree view from its runtime class, and it outlives a fixture, so SetUp empties it.
std::vector<std::string> g_selections;

class CRichItem : public CRichEditCntrItem {
    DECLARE_SERIAL(CRichItem)
public:
    explicit CRichItem(REOBJECT* preo = nullptr, CRichEditDoc* pContainer = nullptr)
        : CRichEditCntrItem(preo, pContainer)
    {
    }
};

IMPLEMENT_SERIAL(CRichItem, CRichEditCntrItem, 0)

class CRichDoc : public CRichEditDoc {
    DECLARE_DYNCREATE(CRichDoc)
public:
    // The override is const while the item's constructor takes a mutable document, hence the cast.
    CRichEditCntrItem* CreateClientItem(REOBJECT* preo) const override
    {
        return new CRichItem(preo, const_cast<CRichDoc*>(this));
    }
};

IMPLEMENT_DYNCREATE(CRichDoc, CRichEditDoc)

class CTextView : public CRichEditView {
    DECLARE_DYNCREATE(CTextView)
};

IMPLEMENT_DYNCREATE(CTextView, CRichEditView)

class CDemoTree : public CTreeView {
    DECLARE_DYNCREATE(CDemoTree)
public:
    // The base goes first because it fills in the tree control's window class. The styles are then
    // added with OR, which keeps those already chosen; a failure from the base ends the creation.
    BOOL PreCreateWindow(CREATESTRUCT& cs) override
    {
        if (!CTreeView::PreCreateWindow(cs))
            return FALSE;
        cs.style |= TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS;
        return TRUE;
    }

protected:
    // The control sends this notice to its parent, here the splitter, and the reflecting map entry
    // brings it back to the view. The notice guarantees the item's handle but not its text, so the
    // text is fetched from the control.
    afx_msg void OnSelChanged(NMHDR* pNMHDR, LRESULT* pResult)
    {
        auto* pInfo = reinterpret_cast<NMTREEVIEWA*>(pNMHDR);
        g_selections.push_back((LPCSTR)GetTreeCtrl().GetItemText(pInfo->itemNew.hItem));
        *pResult = 0;
    }
    DECLARE_MESSAGE_MAP()
};

IMPLEMENT_DYNCREATE(CDemoTree, CTreeView)
BEGIN_MESSAGE_MAP(CDemoTree, CTreeView)
    ON_NOTIFY_REFLECT(TVN_SELCHANGED, &CDemoTree::OnSelChanged)
END_MESSAGE_MAP()

class CPanesFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CPanesFrame)
public:
    CSplitterWnd m_wndSplitter;

protected:
    // A static splitter needs a view in both panes before it is shown, and the && chain stops at
    // the first failure, which fails the frame's creation. Passing pContext on ties both views to
    // the same document. The tree gets 150 pixels; the last column takes the remaining width, so
    // its 0 does no harm.
    BOOL OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext) override
    {
        return m_wndSplitter.CreateStatic(this, 1, 2) &&
               m_wndSplitter.CreateView(0, 0, RUNTIME_CLASS(CDemoTree), CSize(150, 0), pContext) &&
               m_wndSplitter.CreateView(0, 1, RUNTIME_CLASS(CTextView), CSize(0, 0), pContext);
    }
};

IMPLEMENT_DYNCREATE(CPanesFrame, CFrameWnd)

class CViewsApp : public CWinApp {
public:
    CViewsApp() : CWinApp("View Tests") {}
};

// The rich-edit control calls this repeatedly until *pcb comes back as 0, which is what Read gives
// at the end of the file. Returning 0 means no error; another value would stop the stream and land
// in dwError.
DWORD CALLBACK ReadFromFile(DWORD_PTR dwCookie, LPBYTE pbBuff, LONG cb, LONG* pcb)
{
    *pcb = (LONG) reinterpret_cast<CFile*>(dwCookie)->Read(pbBuff, (UINT)cb);
    return 0;
}

class ControlViewsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_selections.clear();
        // This must precede the template and the first document, which rely on the initialised
        // library. The show command displays the frame without taking the focus.
        AfxWinInit(GetModuleHandleA(nullptr), nullptr, const_cast<LPSTR>(""), SW_SHOWNOACTIVATE);
        // The template has to name a view class, but CPanesFrame builds its panes itself in
        // OnCreateClient and names both classes there.
        app.AddDocTemplate(new CSingleDocTemplate(IDR_DOCFRAME, RUNTIME_CLASS(CRichDoc), RUNTIME_CLASS(CPanesFrame),
                                                  RUNTIME_CLASS(CDemoTree)));
        // With one template registered there is nothing to choose from, so this creates the
        // document, frame and views without a prompt and sets m_pMainWnd.
        app.OnFileNew();
        pFrame = static_cast<CPanesFrame*>(app.m_pMainWnd);
        // A fatal failure here makes the test framework skip the test body, so no test runs with
        // null panes.
        ASSERT_NE(pFrame, nullptr);
        pTree = static_cast<CDemoTree*>(pFrame->m_wndSplitter.GetPane(0, 0));
        pText = static_cast<CTextView*>(pFrame->m_wndSplitter.GetPane(0, 1));
    }
    void TearDown() override
    {
        // Closing the main window can post WM_QUIT. The queue belongs to the thread and not to the
        // fixture, so a leftover quit would end the message loop of a later test; the loop below
        // removes it.
        app.CloseAllDocuments(FALSE);
        krx::test::PumpPending();
        MSG msg;
        while (PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
    }

    // As a member it is constructed before SetUp, so AfxWinInit finds an application object.
    CViewsApp app;
    CPanesFrame* pFrame = nullptr;
    CDemoTree* pTree = nullptr;
    CTextView* pText = nullptr;
};

TEST_F(ControlViewsTest, TheViewsAreTheirControls)
{
    char className[64] = {};
    GetClassNameA(pTree->m_hWnd, className, sizeof className);
    EXPECT_STREQ(className, "SysTreeView32");
    GetClassNameA(pText->m_hWnd, className, sizeof className);
    EXPECT_STREQ(className, "RichEdit20A");
    EXPECT_TRUE(pTree->GetStyle() & TVS_HASBUTTONS);
    EXPECT_TRUE(pText->GetStyle() & ES_MULTILINE);
    // The context passed through OnCreateClient attached the view to the document that OnFileNew
    // made.
    EXPECT_EQ(pText->GetDocument(), pFrame->GetActiveDocument());
    EXPECT_EQ(static_cast<CRichDoc*>(pText->GetDocument())->GetView(), pText);
}

TEST_F(ControlViewsTest, ATreeSelectionReachesTheTreeViewThroughTheSplitter)
{
    CTreeCtrl& tree = pTree->GetTreeCtrl();
    CImageList images;
    // The bitmap is cut into images 16 pixels wide, and grey becomes the transparent colour. The
    // items below use indexes 0 to 3, the first of a pair for the normal state and the second for
    // the selected one.
    ASSERT_TRUE(images.Create(IDR_TESTBAR, 16, 1, RGB(192, 192, 192)));
    // The return value is the previous list, and a fresh tree has none.
    EXPECT_EQ(tree.SetImageList(&images, TVSIL_NORMAL), nullptr);
    HTREEITEM hTop = tree.InsertItem("Lumivex Edit", 0, 1);
    HTREEITEM hFolder = tree.InsertItem("Demo Gallery", 2, 3, hTop);
    HTREEITEM hLeaf = tree.InsertItem("Dialog", 2, 3, hFolder);
    tree.SetItemData(hLeaf, 42);
    EXPECT_EQ(tree.GetCount(), 3u);
    EXPECT_TRUE(tree.ItemHasChildren(hTop));
    EXPECT_FALSE(tree.ItemHasChildren(hLeaf));
    EXPECT_EQ(tree.GetChildItem(hTop), hFolder);
    EXPECT_EQ(tree.GetParentItem(hLeaf), hFolder);
    EXPECT_EQ(tree.GetRootItem(), hTop);
    EXPECT_EQ(tree.GetItemData(hLeaf), 42u);
    int nImage = -1;
    int nSelected = -1;
    EXPECT_TRUE(tree.GetItemImage(hFolder, nImage, nSelected));
    EXPECT_EQ(nSelected, 3);
    EXPECT_EQ(tree.GetImageList(TVSIL_NORMAL)->GetSafeHandle(), images.GetSafeHandle());

    tree.Expand(hTop, TVE_EXPAND);
    tree.Expand(hFolder, TVE_EXPAND);
    EXPECT_TRUE(tree.GetItemState(hFolder, TVIS_EXPANDED) & TVIS_EXPANDED);
    // The control sends its notice before Select returns, so OnSelChanged has already run and no
    // pumping is needed. The single entry expected below also shows that inserting and expanding
    // selected nothing.
    ASSERT_TRUE(tree.Select(hLeaf, TVGN_CARET));
    EXPECT_EQ(tree.GetSelectedItem(), hLeaf);
    EXPECT_EQ(g_selections, std::vector<std::string>{"Dialog"});
    EXPECT_STREQ(tree.GetItemText(hFolder), "Demo Gallery");
    // The tree does not own its normal image list, and images is destroyed at the end of this
    // test, before TearDown destroys the tree.
    tree.SetImageList(nullptr, TVSIL_NORMAL);
}

TEST_F(ControlViewsTest, RichTextStreamsIntoTheRichEditView)
{
    {
        // The inner block closes the stream, so the whole text is on disk before CFile opens it.
        std::ofstream rtf("page.rtf", std::ios::binary);
        // One space after a control word is its delimiter and not text, so two follow \b0 to leave
        // one in the result: "Plain and bold text.", 20 characters.
        rtf << "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Plain and \\b bold\\b0  text.\\par}";
    }
    CFile file;
    ASSERT_TRUE(file.Open("page.rtf", CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary));
    // The file's address travels as the cookie that ReadFromFile casts back, so file must stay
    // open until StreamIn returns.
    EDITSTREAM stream = {(DWORD_PTR)&file, 0, &ReadFromFile};
    CRichEditCtrl& edit = pText->GetRichEditCtrl();
    EXPECT_GT(edit.StreamIn(SF_RTF, stream), 0);
    file.Close();
    EXPECT_EQ(stream.dwError, 0u);

    CString text;
    pText->GetWindowText(text);
    EXPECT_EQ(std::string(text).substr(0, 20), "Plain and bold text.");
    // Positions count from 0 and the end is exclusive: "Plain and " fills 0 to 9, so "bold" is 10
    // to 14.
    edit.SetSel(10, 14);
    EXPECT_STREQ(edit.GetSelText(), "bold");
    CHARFORMATA format = {};
    format.dwMask = CFM_BOLD;
    edit.GetSelectionCharFormat(format);
    EXPECT_TRUE(format.dwEffects & CFE_BOLD);
    // Position 14 is the space, so 15 to 19 is "text", which follows the end of the bold run.
    edit.SetSel(15, 19);
    CHARFORMATA plain = {};
    plain.dwMask = CFM_BOLD;
    edit.GetSelectionCharFormat(plain);
    // The control keeps a mask bit when the attribute is uniform over the selection. Without this
    // check, a cleared bold effect could also mean a mixed selection.
    EXPECT_TRUE(plain.dwMask & CFM_BOLD);
    EXPECT_FALSE(plain.dwEffects & CFE_BOLD);

    // A new document empties the view.
    app.OnFileNew();
    // A single-document template reuses the open frame and its views, so pText is still valid
    // here.
    EXPECT_EQ(pText->GetRichEditCtrl().GetTextLength(), 0);
}

TEST_F(ControlViewsTest, TheRichEditViewWrapsItsLinesAtTheWindowsWidth)
{
    CRichEditCtrl& edit = pText->GetRichEditCtrl();
    CString text;
    for (int i = 0; i < 40; ++i)
        text += "word ";
    edit.SetWindowText(text);
    // The text is 40 times 5, or 200 characters with no line breaks, so extra lines come from
    // wrapping alone.
    pText->MoveWindow(0, 0, 400, 300);
    const int nWide = edit.GetLineCount();
    pText->MoveWindow(0, 0, 150, 300);
    const int nNarrow = edit.GetLineCount();
    EXPECT_GT(nWide, 1);
    EXPECT_GT(nNarrow, nWide);

    pText->m_nWordWrap = CRichEditView::WrapNone;
    // Setting m_nWordWrap changes the member; WrapChanged is what applies it to the control.
    pText->WrapChanged();
    EXPECT_EQ(edit.GetLineCount(), 1);
    pText->m_nWordWrap = CRichEditView::WrapToWindow;
    pText->WrapChanged();
    EXPECT_EQ(edit.GetLineCount(), nNarrow);
}

TEST_F(ControlViewsTest, TheRichEditViewsEditCommandsFollowItsTextAndSelection)
{
    // The frame routes commands to its active view, so the text view has to be active for its edit
    // handlers to answer.
    pFrame->SetActiveView(pText);
    CRichEditCtrl& edit = pText->GetRichEditCtrl();
    auto enabled = [this](UINT nID) { return krx::test::IsCommandEnabled(pFrame, nID) != FALSE; };
    EXPECT_FALSE(enabled(ID_EDIT_SELECT_ALL)) << "nothing to select";
    EXPECT_FALSE(enabled(ID_EDIT_UNDO));

    edit.SetWindowText("Plain and bold");
    EXPECT_TRUE(enabled(ID_EDIT_SELECT_ALL));
    for (UINT nID : {ID_EDIT_COPY, ID_EDIT_CUT, ID_EDIT_CLEAR})
        EXPECT_FALSE(enabled(nID)) << nID << " needs a selection";

    pFrame->SendMessage(WM_COMMAND, ID_EDIT_SELECT_ALL);
    long nStart = -1;
    long nEnd = -1;
    edit.GetSel(nStart, nEnd);
    EXPECT_EQ(nStart, 0);
    // The text has 14 characters, but a rich-edit selection of everything may also take in the
    // final paragraph mark, so the end can be larger.
    EXPECT_GE(nEnd, 14);
    for (UINT nID : {ID_EDIT_COPY, ID_EDIT_CUT, ID_EDIT_CLEAR})
        EXPECT_TRUE(enabled(nID)) << nID;

    pFrame->SendMessage(WM_COMMAND, ID_EDIT_CLEAR);
    EXPECT_EQ(edit.GetTextLength(), 0);
    ASSERT_TRUE(enabled(ID_EDIT_UNDO));
    pFrame->SendMessage(WM_COMMAND, ID_EDIT_UNDO);
    CString text;
    pText->GetWindowText(text);
    EXPECT_STREQ(text.Left(14), "Plain and bold");

    // Read only: the text can be copied, not changed.
    edit.SetReadOnly(TRUE);
    // A selection is made again so that a disabled Cut or Clear comes from the read-only state and
    // not from an empty selection.
    edit.SetSel(0, 5);
    EXPECT_TRUE(enabled(ID_EDIT_COPY));
    for (UINT nID : {ID_EDIT_CUT, ID_EDIT_CLEAR, ID_EDIT_PASTE})
        EXPECT_FALSE(enabled(nID)) << nID << " would change a read-only text";
}

TEST(ImageListTest, ABitmapIsCutIntoMaskedImagesThatSurviveAnArchive)
{
    CImageList images;
    ASSERT_TRUE(images.Create(IDR_TESTBAR, 16, 1, RGB(192, 192, 192)));
    EXPECT_EQ(images.GetImageCount(), 4);
    EXPECT_EQ(CImageList::FromHandle(images.m_hImageList), &images);

    // Draws one image on a white 16 by 15 bitmap and returns the colour at a point, so white there
    // means the image was transparent.
    auto drawn = [](CImageList& list, int nImage, int x, int y) {
        CClientDC screen(nullptr);
        CDC dc;
        dc.CreateCompatibleDC(&screen);
        CBitmap bitmap;
        // It is made compatible with the screen and not with dc, because a new memory context
        // holds a monochrome bitmap and would give one without colours.
        bitmap.CreateCompatibleBitmap(&screen, 16, 15);
        CBitmap* pOld = dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, 16, 15, RGB(255, 255, 255));
        list.Draw(&dc, nImage, CPoint(0, 0), ILD_TRANSPARENT);
        COLORREF color = dc.GetPixel(x, y);
        // The old bitmap goes back before the locals are destroyed, since a bitmap cannot be
        // deleted while it is selected into a context.
        dc.SelectObject(pOld);
        return color;
    };
    EXPECT_EQ(drawn(images, 0, 5, 5), RGB(255, 0, 0));
    EXPECT_EQ(drawn(images, 2, 5, 5), RGB(0, 0, 255));
    EXPECT_EQ(drawn(images, 0, 1, 1), RGB(255, 255, 255)) << "the mask colour lets the background through";

    CMemFile memory;
    {
        // The inner block destroys the archive, which flushes its buffer into memory before the
        // file is rewound for reading.
        CArchive store(&memory, CArchive::store);
        ASSERT_TRUE(images.Write(&store));
    }
    memory.SeekToBegin();
    CImageList copy;
    {
        CArchive load(&memory, CArchive::load);
        ASSERT_TRUE(copy.Read(&load));
    }
    EXPECT_EQ(copy.GetImageCount(), 4);
    EXPECT_EQ(drawn(copy, 1, 5, 5), RGB(0, 255, 0));
    EXPECT_EQ(drawn(copy, 1, 1, 1), RGB(255, 255, 255));

    // Image 3 (black) over image 0 (red), one pixel down and right.
    CImageList merged;
    // The offset puts pixel (2, 2) of image 3 at (3, 3), where it is transparent and the red shows
    // through. Its pixel (4, 4) lands on (5, 5) and covers the red with black.
    ASSERT_TRUE(merged.Create(images, 0, images, 3, 1, 1));
    EXPECT_EQ(drawn(merged, 0, 3, 3), RGB(255, 0, 0));
    EXPECT_EQ(drawn(merged, 0, 5, 5), RGB(0, 0, 0));

    // A list that is not a list's stream is refused, and the list kept.
    CMemFile junk;
    // The 17 bytes are the text without its terminating null.
    junk.Write("not an image list", 17);
    junk.SeekToBegin();
    CArchive load(&junk, CArchive::load);
    EXPECT_FALSE(copy.Read(&load));
    EXPECT_EQ(copy.GetImageCount(), 4);
}

} // namespace
