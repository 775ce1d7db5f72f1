/*
 * Builds the demo tree once and turns selections into document calls. The walking commands only
 * pick a node and select it through MoveTo, so they take the same path as a mouse click: the
 * control's notification reaches OnSelChanged, which records m_hCurrent and hands the node's
 * record to the document. The command updates then compare m_hCurrent with the two ends of the
 * tree.
 */
#include "MainView.h"

#include "DemoDoc.h"
#include "DemoPages.h"
#include "MainFrm.h"
#include "OrderDialog.h"
#include "exhibra_resource.h"

IMPLEMENT_DYNCREATE(CMainView, CTreeView)

BEGIN_MESSAGE_MAP(CMainView, CTreeView)
    ON_NOTIFY_REFLECT(TVN_SELCHANGED, &CMainView::OnSelChanged)
    ON_COMMAND(ID_MOVE_NEXTNODE, &CMainView::NextNode)
    ON_UPDATE_COMMAND_UI(ID_MOVE_NEXTNODE, &CMainView::OnUpdateNextNode)
    ON_COMMAND(ID_MOVE_PREVNODE, &CMainView::PrevNode)
    ON_UPDATE_COMMAND_UI(ID_MOVE_PREVNODE, &CMainView::OnUpdatePrevNode)
END_MESSAGE_MAP()

CMainView::CMainView() : m_hCurrent(nullptr), m_hLast(nullptr), m_hFirst(nullptr), m_bFirstLeaf(TRUE) {}

CDemoDoc* CMainView::GetDocument() const
{
    // The cast is unchecked, so this view can only be paired with a CDemoDoc.
    return static_cast<CDemoDoc*>(m_pDocument);
}

BOOL CMainView::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!CTreeView::PreCreateWindow(cs))
        return FALSE;
    // TVS_SHOWSELALWAYS keeps the selected demo marked while another pane has the focus.
    cs.style |= TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_DISABLEDRAGDROP | TVS_SHOWSELALWAYS;
    return TRUE;
}

void CMainView::OnDraw(CDC*) {}

HTREEITEM CMainView::AddDemoItem(HTREEITEM hParent, LPCTSTR lpszLabel, CRuntimeClass* pPageClass,
                                 LPCTSTR lpszCodeFile, LPCTSTR lpszPageName, int nImage, int nSelectedImage)
{
    // The item comes first because its handle is the key under which the record is entered.
    HTREEITEM hItem = GetTreeCtrl().InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE, lpszLabel, nImage,
                                               nSelectedImage, 0, 0, 0, hParent, TVI_LAST);
    CString codePath = CString("Code\\") + lpszCodeFile;
    CString pagePath = CString("rtf\\") + lpszPageName + ".rtf";
    GetDocument()->AddDemo(hItem, new DemoData(codePath, pagePath, pPageClass, hItem, lpszLabel));
    return hItem;
}

HTREEITEM CMainView::AddFolderItem(HTREEITEM hParent, LPCTSTR lpszLabel)
{
    BOOL bTopLevel = hParent == TVI_ROOT;
    return GetTreeCtrl().InsertItem(lpszLabel, bTopLevel ? 0 : 2, bTopLevel ? 1 : 3, hParent, TVI_LAST);
}

void CMainView::OnInitialUpdate()
{
    CTreeView::OnInitialUpdate();
    CTreeCtrl& tree = GetTreeCtrl();
    // The tree control only borrows the image list, so the list is a member and lives as long as
    // the view.
    m_imageList.Create(IDB_TREE_IMAGES, 16, 1, ::GetSysColor(COLOR_WINDOW));
    tree.SetImageList(&m_imageList, TVSIL_NORMAL);

    // The start page shows at once, before the rest of the tree exists.
    HTREEITEM hEdit =
        AddDemoItem(TVI_ROOT, "Lumivex Edit", RUNTIME_CLASS(CLaunchDlg), "newfeatures.cpp", "LumivexEdit", 0, 1);
    // This sends TVN_SELCHANGED before it returns, so the node's record must already be in the
    // document.
    tree.Select(hEdit, TVGN_CARET);

    HTREEITEM hGallery = AddFolderItem(hEdit, "Demo Gallery");
    AddDemoItem(hGallery, "Dialog", RUNTIME_CLASS(CSampleDLGDlg), "PenboxDlg.cpp", "SampleDLG", 8, 9);
    AddDemoItem(hGallery, "Single Document Interface", RUNTIME_CLASS(CSampleSDIDlg), "SDI.cpp", "SampleSDI", 8, 9);
    AddDemoItem(hGallery, "Multiple Document Interface", RUNTIME_CLASS(CSampleMDIDlg), "MDI.cpp", "SampleMDI", 8,
                9);
    AddDemoItem(hGallery, "Gutter Usage", RUNTIME_CLASS(CGutterDlg), "GutterView.cpp", "SampleGutter", 8, 9);
    AddDemoItem(hGallery, "Clyster", RUNTIME_CLASS(CSampleClysDlg), "MainFrm.cpp", "SampleCLYS", 8, 9);
    HTREEITEM hIntegration = AddFolderItem(hEdit, "Visual Studio Integration");
    AddDemoItem(hIntegration, "User's Guide", RUNTIME_CLASS(CUgudDlg), "blank.cpp", "ugud", 8, 9);
    AddDemoItem(hIntegration, "Class Reference", RUNTIME_CLASS(CCrefDlg), "blank.cpp", "cref", 8, 9);
    HTREEITEM hOrder = AddDemoItem(TVI_ROOT, "Order", RUNTIME_CLASS(COrderDialog), "blank.cpp", "Order", 0, 1);

    // Expanding waits until the children are in, since a node without children has nothing to
    // open.
    tree.Expand(hEdit, TVE_EXPAND);
    tree.Expand(hGallery, TVE_EXPAND);
    tree.Expand(hIntegration, TVE_EXPAND);
    m_hLast = hOrder;
    m_hFirst = hEdit;
    m_hCurrent = hEdit;
}

void CMainView::OnSelChanged(NMHDR* pNMHDR, LRESULT* pResult)
{
    HTREEITEM hItem = reinterpret_cast<NMTREEVIEWA*>(pNMHDR)->itemNew.hItem;
    m_hCurrent = hItem;
    // A folder has no record, so selecting one leaves the other panes as they are.
    if (DemoData* pDemo = GetDocument()->LookupDemo(hItem))
        GetDocument()->ShowDemo(this, (LPARAM)TVN_SELCHANGED, pDemo);
    // Once per run, the first leaf selected while the window is shown.
    if (IsWindowVisible() && GetTreeCtrl().GetChildItem(hItem) == nullptr && m_bFirstLeaf) {
        // The start page is selected in OnInitialUpdate before it has children, so it would count
        // as a leaf; the visibility test keeps it from using up the flag while the window is
        // hidden.
        if (CMainFrame* pFrame = dynamic_cast<CMainFrame*>(GetParentFrame()))
            pFrame->ShowTabWindow(FALSE);
        m_bFirstLeaf = FALSE;
    }
    *pResult = 0;
}

void CMainView::MoveTo(HTREEITEM hItem)
{
    // Selecting can bring up a page that takes the focus, so the tree claims the focus afterwards.
    GetTreeCtrl().Select(hItem, TVGN_CARET);
    SetFocus();
}

void CMainView::NextNode()
{
    CTreeCtrl& tree = GetTreeCtrl();
    HTREEITEM hCur = tree.GetSelectedItem();
    HTREEITEM hNext = nullptr;
    // A node with children leads to its first child: from "Lumivex Edit" to "Demo Gallery", and
    // from there to "Dialog".
    if (tree.GetChildItem(hCur) != nullptr) {
        tree.Expand(hCur, TVE_EXPAND);
        hNext = tree.GetChildItem(hCur);
    } else if ((hNext = tree.GetNextSiblingItem(hCur)) == nullptr) {
        // The end of a branch: close it and go on after it.
        HTREEITEM hParent = tree.GetParentItem(hCur);
        if (hParent != nullptr) {
            tree.Expand(hParent, TVE_TOGGLE);
            // The climb stops after two levels. From "Clyster" the parent's sibling is "Visual
            // Studio Integration"; from "Class Reference" the parent has none, so the
            // grandparent's sibling "Order" is next. With nothing left, the walk wraps to the
            // root.
            hNext = tree.GetNextSiblingItem(hParent);
            if (hNext == nullptr && tree.GetParentItem(hParent) != nullptr)
                hNext = tree.GetNextSiblingItem(tree.GetParentItem(hParent));
        }
        if (hNext == nullptr)
            hNext = tree.GetRootItem();
    } else if (tree.GetChildItem(hNext) != nullptr) {
        // A folder met as the next sibling is opened and passed over in favour of its first child.
        tree.Expand(hNext, TVE_EXPAND);
        hNext = tree.GetChildItem(hNext);
    }
    MoveTo(hNext);
}

void CMainView::PrevNode()
{
    CTreeCtrl& tree = GetTreeCtrl();
    HTREEITEM hCur = tree.GetSelectedItem();
    // The root has neither a previous sibling nor a parent, so going on would select a null item.
    if (hCur == tree.GetRootItem()) {
        m_hCurrent = hCur;
        return;
    }
    HTREEITEM hPrev = tree.GetPrevSiblingItem(hCur);
    if (hPrev == nullptr) {
        // A first child goes back to its folder and closes it: from "Dialog" to "Demo Gallery".
        hPrev = tree.GetParentItem(hCur);
        tree.Expand(hPrev, TVE_COLLAPSE);
    } else if (tree.GetChildItem(hPrev) != nullptr) {
        tree.Expand(hPrev, TVE_EXPAND);
        hPrev = tree.GetChildItem(hPrev);
    }
    MoveTo(hPrev);
}

void CMainView::OnUpdateNextNode(CCmdUI* pCmdUI)
{
    // All three handles are null until the tree is built, so both commands start out disabled.
    pCmdUI->Enable(m_hCurrent != m_hLast);
}

void CMainView::OnUpdatePrevNode(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_hCurrent != m_hFirst);
}
