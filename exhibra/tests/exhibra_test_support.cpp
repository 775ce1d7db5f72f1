/*
 * Starts the demo browser inside the test process and drives it with mouse messages to its tree
 * and its tab strip. SetUp writes the pages and sources and installs the recording shell before
 * the application starts, so start-up already meets both. The window accessors lead from the
 * application's main window through the splitter to its panes, and the click helpers pump the
 * queue before returning, so a test can check the outcome at once. TearDown puts the previous
 * shell back, closes what is still open and removes the quit message, which would otherwise end a
 * later test's loop.
 */
#include "exhibra_test_support.h"

#include "KRXTabControl.h"
#include "classlib_testkit.h"

#include <cstdio>
#include <direct.h>

namespace exhibratest {

namespace {

std::string Text(LPCSTR psz)
{
    // A std::string must not be built from a null pointer, and the marker keeps null apart from an
    // empty string.
    return psz != nullptr ? psz : "(null)";
}

// The main window's destruction ends the thread's loop; the tests go on.
void DiscardQuit()
{
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
}

// Searches depth first: an item, then its children, then its next sibling. Where two items share a
// label, the first in tree order is found.
HTREEITEM FindItem(CTreeCtrl& tree, HTREEITEM hFirst, const char* label)
{
    for (HTREEITEM hItem = hFirst; hItem != nullptr; hItem = tree.GetNextSiblingItem(hItem)) {
        if (tree.GetItemText(hItem) == label)
            return hItem;
        if (HTREEITEM hFound = FindItem(tree, tree.GetChildItem(hItem), label))
            return hFound;
    }
    return nullptr;
}

} // namespace

void WriteFile(const char* path, const std::string& content)
{
    std::string folder(path);
    size_t slash = folder.find_last_of('\\');
    // Only the last folder of the path is made, so its parent must exist. The result is ignored
    // because the folder is usually there already.
    if (slash != std::string::npos)
        _mkdir(folder.substr(0, slash).c_str());
    // Binary mode keeps line ends as given, so the file holds exactly the bytes of content.
    FILE* file = std::fopen(path, "wb");
    ASSERT_NE(file, nullptr) << path;
    std::fwrite(content.data(), 1, content.size(), file);
    std::fclose(file);
}

std::string RtfPage(const char* word)
{
    return std::string("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 ") + word + "\\par}";
}

void Pump()
{
    krx::test::PumpPending();
}

void ExhibraTest::SetUp()
{
    WriteFile("rtf\\blank.rtf", RtfPage("BlankPage"));
    WriteFile("rtf\\LumivexEdit.rtf", RtfPage("StartPage"));
    WriteFile("rtf\\SampleDLG.rtf", RtfPage("DialogPage"));
    ::DeleteFileA("rtf\\SampleSDI.rtf");
    // Every demo's source: the code pane's model reports a missing one.
    WriteFile("Code\\newfeatures.cpp", "// start\nint OnCreate();");
    WriteFile("Code\\PenboxDlg.cpp", "// dialog\nBOOL OnInitDialog();");
    for (const char* path : {"Code\\SDI.cpp", "Code\\MDI.cpp", "Code\\GutterView.cpp", "Code\\MainFrm.cpp",
                             "Code\\blank.cpp"})
        WriteFile(path, "// sample");
    // The hook captures this fixture, so it must be taken out before the fixture goes. It reads
    // shellAnswer at each call, which lets a test change the answer halfway through.
    m_previousShell = ExhibraSetShellHook([this](HWND, LPCSTR lpVerb, LPCSTR lpFile, LPCSTR lpParameters,
                                                 LPCSTR lpDirectory, int nShowCmd) {
        shellCalls.push_back({Text(lpVerb), Text(lpFile), Text(lpParameters), Text(lpDirectory), nShowCmd});
        return reinterpret_cast<HINSTANCE>(shellAnswer);
    });
    // MFC needs its instance handle and show command before InitInstance creates windows.
    AfxWinInit(::GetModuleHandleA(nullptr), nullptr, const_cast<LPSTR>(""), SW_SHOWNOACTIVATE);
    ASSERT_TRUE(app.InitInstance());
    // Reached only when InitInstance succeeded. Otherwise the assertion leaves SetUp, and
    // TearDown, which still runs, returns early.
    m_bStarted = TRUE;
    ASSERT_NE(Frame(), nullptr);
    Pump();
}

void ExhibraTest::TearDown()
{
    // Done before the early return, so the hook is removed even when the program did not start.
    ExhibraSetShellHook(m_previousShell);
    // Idle work waits for a started program: before that the application
    // asks for idle time without end.
    if (!m_bStarted)
        return;
    if (app.m_pMainWnd != nullptr) {
        app.CloseAllDocuments(FALSE);
        // Closing the documents may already have destroyed the frame, hence the second look at the
        // pointer.
        if (app.m_pMainWnd != nullptr)
            app.m_pMainWnd->DestroyWindow();
    }
    Pump();
    // Comes after Pump, so that a quit message posted while the queue is being handled is caught
    // too.
    DiscardQuit();
}

CMainFrame* ExhibraTest::Frame() const
{
    return dynamic_cast<CMainFrame*>(app.m_pMainWnd);
}

CMainView* ExhibraTest::Tree() const
{
    // The tree is the splitter's upper left pane, the description the one below it.
    return dynamic_cast<CMainView*>(Frame()->GetSplitter().GetPane(0, 0));
}

CDemoDoc* ExhibraTest::Doc() const
{
    return Tree()->GetDocument();
}

JTabWnd* ExhibraTest::Tabs() const
{
    return Frame()->GetTabWnd();
}

CRTFView* ExhibraTest::Description() const
{
    return dynamic_cast<CRTFView*>(Frame()->GetSplitter().GetPane(1, 0));
}

HTREEITEM ExhibraTest::Item(const char* label) const
{
    CTreeCtrl& tree = Tree()->GetTreeCtrl();
    HTREEITEM hItem = FindItem(tree, tree.GetRootItem(), label);
    // A function that returns a value cannot use ASSERT, so the failure is recorded and null is
    // returned.
    EXPECT_NE(hItem, nullptr) << label;
    return hItem;
}

CString ExhibraTest::SelectedLabel() const
{
    CTreeCtrl& tree = Tree()->GetTreeCtrl();
    HTREEITEM hItem = tree.GetSelectedItem();
    return hItem != nullptr ? tree.GetItemText(hItem) : CString("(none)");
}

BOOL ExhibraTest::IsExpanded(const char* label) const
{
    return (Tree()->GetTreeCtrl().GetItemState(Item(label), TVIS_EXPANDED) & TVIS_EXPANDED) != 0;
}

void ExhibraTest::ClickItem(const char* label)
{
    CTreeCtrl& tree = Tree()->GetTreeCtrl();
    HTREEITEM hItem = Item(label);
    // GetItemRect fails for an item inside a closed folder. This call opens the parents and
    // scrolls, so a click can change which folders are expanded.
    tree.EnsureVisible(hItem);
    CRect rect;
    ASSERT_TRUE(tree.GetItemRect(hItem, &rect, TRUE)) << label;
    LPARAM lParam = MAKELPARAM(rect.left + 2, rect.CenterPoint().y);
    // The release is queued first: the tree waits for it after the press.
    tree.PostMessage(WM_LBUTTONUP, 0, lParam);
    tree.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, lParam);
    Pump();
}

CString ExhibraTest::DescriptionText() const
{
    CString text;
    Description()->GetWindowText(text);
    // The paragraph mark at the end of a page reads back as a line break, which would spoil
    // comparisons.
    text.TrimRight();
    return text;
}

CString ExhibraTest::ActiveTabLabel() const
{
    int nIndex = -1;
    if (!Tabs()->GetActiveTab(nIndex))
        return "";
    LPCTSTR lpszLabel = nullptr;
    BOOL bSelected = FALSE;
    CWnd* pPage = nullptr;
    void* pData1 = nullptr;
    DWORD dwData2 = 0;
    Tabs()->GetTabInfo(nIndex, lpszLabel, bSelected, pPage, pData1, dwData2);
    return lpszLabel;
}

CWnd* ExhibraTest::ActivePage() const
{
    CWnd* pPage = nullptr;
    Tabs()->GetActiveTab(pPage);
    return pPage;
}

std::vector<std::string> ExhibraTest::TabLabels() const
{
    std::vector<std::string> labels;
    for (int i = 0; i < Tabs()->GetTabCount(); ++i) {
        LPCTSTR lpszLabel = nullptr;
        BOOL bSelected = FALSE;
        CWnd* pPage = nullptr;
        void* pData1 = nullptr;
        DWORD dwData2 = 0;
        Tabs()->GetTabInfo(i, lpszLabel, bSelected, pPage, pData1, dwData2);
        labels.push_back(lpszLabel);
    }
    return labels;
}

void ExhibraTest::ClickTab(int nIndex)
{
    auto* pStrip = dynamic_cast<KRXTabControl*>(Tabs()->GetTabCtrl());
    ASSERT_NE(pStrip, nullptr);
    CRect client;
    pStrip->GetClientRect(&client);
    // Tries the strip pixel by pixel from the top left and clicks the first point that hits tab
    // nIndex and no other.
    for (int y = client.top; y < client.bottom; ++y) {
        for (int x = client.left; x < client.right; ++x) {
            POINT point = {x, y};
            // Neighbouring tabs overlap: the click goes where only this tab is.
            bool onlyThisTab = pStrip->TabHitTest(nIndex, &point);
            for (int other = 0; onlyThisTab && other < pStrip->GetTabCount(); ++other)
                onlyThisTab = other == nIndex || !pStrip->TabHitTest(other, &point);
            if (onlyThisTab) {
                pStrip->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
                pStrip->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x, y));
                Pump();
                return;
            }
        }
    }
    // Reached when no pixel belongs to this tab alone, for instance when the index is past the
    // last tab.
    FAIL() << "tab " << nIndex << " is not on the strip";
}

} // namespace exhibratest
