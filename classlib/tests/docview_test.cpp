// Documents, views, frames and the single-document template: creation,
// command routing, accelerators, saving and closing, recent files, status
// text and idle updates.
#include "afxwin.h"
#include "classlib_testkit.h"
#include "window_test_rc.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Handlers append their name here, so a test can see who received a command. It is shared by all
// the classes below and has to be cleared before a command is sent.
std::vector<std::string> g_handled;

// A document whose whole content is one string. The template creates it through its runtime class,
// which is why it is declared DYNCREATE.
class CTestDoc : public CDocument {
    DECLARE_DYNCREATE(CTestDoc)
public:
    CString m_text;
    bool failSerialize = false;

    // Storing and loading must stay symmetrical, because ReadSavedText and WriteSavedText use the
    // same format: a single CString. With failSerialize set, it throws before the archive is
    // touched, which imitates a save that breaks after it has begun.
    void Serialize(CArchive& ar) override
    {
        if (failSerialize)
            AfxThrowArchiveException(CArchiveException::genericException);
        if (ar.IsStoring())
            ar << m_text;
        else
            ar >> m_text;
    }
    // A single-document template reuses its document object, so New relies on this to remove the
    // old text.
    void DeleteContents() override { m_text.Empty(); }

protected:
    afx_msg void OnTestCommand(UINT) { g_handled.push_back("document"); }
    DECLARE_MESSAGE_MAP()
};

// The command ranges of the test classes all begin at ID_TEST_VIEW and end at the class's own
// command. A command is therefore claimed by its own class and by those asked later, and the first
// one asked wins. This relies on the identifiers ascending in routing order.
IMPLEMENT_DYNCREATE(CTestDoc, CDocument)
BEGIN_MESSAGE_MAP(CTestDoc, CDocument)
    ON_COMMAND_RANGE(ID_TEST_VIEW, ID_TEST_DOC, &CTestDoc::OnTestCommand)
END_MESSAGE_MAP()

class CTestView : public CView {
    DECLARE_DYNCREATE(CTestView)
public:
    // Keeps what AfxGetMainWnd returned during the initial update, since asking later could not
    // show whether the frame was already the main window at that moment.
    CWnd* mainWndAtInitialUpdate = nullptr;
    int initialUpdates = 0;

    // CView leaves OnDraw pure virtual, so a body is needed even though nothing is painted.
    void OnDraw(CDC*) override {}
    void OnInitialUpdate() override
    {
        ++initialUpdates;
        mainWndAtInitialUpdate = AfxGetMainWnd();
        CView::OnInitialUpdate();
    }

protected:
    afx_msg void OnTestCommand(UINT) { g_handled.push_back("view"); }
    DECLARE_MESSAGE_MAP()
};

IMPLEMENT_DYNCREATE(CTestView, CView)
BEGIN_MESSAGE_MAP(CTestView, CView)
    ON_COMMAND_RANGE(ID_TEST_VIEW, ID_TEST_VIEW, &CTestView::OnTestCommand)
END_MESSAGE_MAP()

class CTestFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CTestFrame)
public:
    // Static because the template creates the frame, and a test can set them without holding the
    // object. SetUp resets both, or one test's values would reach the next.
    static bool s_acceleratorEnabled;
    static int s_acceleratorRuns;

protected:
    afx_msg void OnTestCommand(UINT) { g_handled.push_back("frame"); }
    afx_msg void OnAccelerator() { ++s_acceleratorRuns; }
    // Decides whether the accelerator's command may run: the framework asks this handler before it
    // dispatches the key's command.
    afx_msg void OnUpdateAccelerator(CCmdUI* pCmdUI) { pCmdUI->Enable(s_acceleratorEnabled); }
    DECLARE_MESSAGE_MAP()
};

bool CTestFrame::s_acceleratorEnabled = true;
int CTestFrame::s_acceleratorRuns = 0;

IMPLEMENT_DYNCREATE(CTestFrame, CFrameWnd)
BEGIN_MESSAGE_MAP(CTestFrame, CFrameWnd)
    ON_COMMAND_RANGE(ID_TEST_VIEW, ID_TEST_FRAME, &CTestFrame::OnTestCommand)
    ON_COMMAND(ID_TEST_ACCEL, &CTestFrame::OnAccelerator)
    ON_UPDATE_COMMAND_UI(ID_TEST_ACCEL, &CTestFrame::OnUpdateAccelerator)
END_MESSAGE_MAP()

class CTestTemplate : public CSingleDocTemplate {
public:
    // One resource identifier serves the frame's menu, accelerators and title text, while the
    // three runtime classes let the template create the objects itself.
    CTestTemplate()
        : CSingleDocTemplate(IDR_DOCFRAME, RUNTIME_CLASS(CTestDoc), RUNTIME_CLASS(CTestFrame),
                             RUNTIME_CLASS(CTestView))
    {
    }

protected:
    afx_msg void OnTestCommand(UINT) { g_handled.push_back("template"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTestTemplate, CSingleDocTemplate)
    ON_COMMAND_RANGE(ID_TEST_VIEW, ID_TEST_TEMPLATE, &CTestTemplate::OnTestCommand)
END_MESSAGE_MAP()

class CTestApp : public CWinApp {
public:
    // The name given here is the caption expected on message boxes.
    CTestApp() : CWinApp("DocView Tests") {}

    // Stands for the file dialog: the name a user would choose, or Cancel.
    CString promptAnswer;
    int prompts = 0;
    // An empty promptAnswer acts as Cancel and leaves fileName alone. The call is counted first,
    // so a cancelled prompt still shows in prompts.
    BOOL DoPromptFileName(CString& fileName, UINT, DWORD, BOOL, CDocTemplate*) override
    {
        ++prompts;
        if (promptAnswer.IsEmpty())
            return FALSE;
        fileName = promptAnswer;
        return TRUE;
    }

protected:
    afx_msg void OnTestCommand(UINT) { g_handled.push_back("application"); }
    DECLARE_MESSAGE_MAP()
};

// The base class does not map ID_FILE_NEW by itself, so the command reaches OnFileNew only through
// this entry.
BEGIN_MESSAGE_MAP(CTestApp, CWinApp)
    ON_COMMAND(ID_FILE_NEW, &CWinApp::OnFileNew)
    ON_COMMAND_RANGE(ID_TEST_VIEW, ID_TEST_APP, &CTestApp::OnTestCommand)
END_MESSAGE_MAP()

// The main window's destruction ends the thread's loop; the tests go on.
void DiscardQuit()
{
    MSG msg;
    // Takes only WM_QUIT and repeats until none is left. A quit message that stayed in the queue
    // would disturb the message pumping of the next test on this thread.
    while (::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
}

// Returns "<missing>" when the file cannot be opened, so a comparison fails with a readable value
// instead of an exception. The archive is declared after the file and is thus destroyed first,
// while the file is still open.
CString ReadSavedText(LPCTSTR lpszPath)
{
    CFile file;
    if (!file.Open(lpszPath, CFile::modeRead))
        return "<missing>";
    CArchive ar(&file, CArchive::load);
    CString text;
    ar >> text;
    return text;
}

// Creates or truncates the file, and the CFile constructor throws if it cannot. The order of the
// declarations matters: the archive's destructor flushes its buffer into the file, which must
// still be open then.
void WriteSavedText(LPCTSTR lpszPath, LPCTSTR lpszText)
{
    CFile file(lpszPath, CFile::modeCreate | CFile::modeWrite);
    CArchive ar(&file, CArchive::store);
    CString text(lpszText);
    ar << text;
}

// Gives each test its own application with one untitled document in a visible frame. Tests work on
// the real windows and answer message boxes through scripts, so nothing waits for a user.
class DocViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_handled.clear();
        CTestFrame::s_acceleratorEnabled = true;
        CTestFrame::s_acceleratorRuns = 0;
        // The framework needs the instance handle and the show command before a window is made, so
        // this precedes OnFileNew. SW_SHOWNOACTIVATE shows the frame without taking the focus.
        AfxWinInit(::GetModuleHandleA(nullptr), nullptr, const_cast<LPSTR>(""), SW_SHOWNOACTIVATE);
        // Allocated with new because the application takes ownership of its templates and deletes
        // them.
        app.AddDocTemplate(new CTestTemplate);
        app.OnFileNew();
        ASSERT_NE(app.m_pMainWnd, nullptr);
    }

    void TearDown() override
    {
        // Closing the last document can destroy the main frame as well, and the closing test has
        // already destroyed it, so the pointer is checked again before DestroyWindow. The quit
        // message is discarded last because destroying the main window posts it.
        app.CloseAllDocuments(FALSE);
        if (app.m_pMainWnd != nullptr)
            app.m_pMainWnd->DestroyWindow();
        krx::test::PumpPending();
        DiscardQuit();
    }

    // Looked up on each call because the main window can go away during a test. The casts are
    // unchecked, and View and Doc must not be called once the frame is gone.
    CTestFrame* Frame() { return static_cast<CTestFrame*>(app.m_pMainWnd); }
    CTestView* View() { return static_cast<CTestView*>(Frame()->GetActiveView()); }
    CTestDoc* Doc() { return static_cast<CTestDoc*>(Frame()->GetActiveDocument()); }
    CString FrameTitle()
    {
        CString title;
        Frame()->GetWindowText(title);
        return title;
    }

    CTestApp app;
};

TEST_F(DocViewTest, TheTemplateMakesFrameDocumentAndViewAndTheFrameIsMainBeforeTheInitialUpdate)
{
    ASSERT_TRUE(Frame()->IsKindOf(RUNTIME_CLASS(CTestFrame)));
    ASSERT_NE(View(), nullptr);
    EXPECT_TRUE(View()->IsKindOf(RUNTIME_CLASS(CTestView)));
    EXPECT_EQ(View()->GetDlgCtrlID(), AFX_IDW_PANE_FIRST);
    EXPECT_EQ(View()->GetParentFrame(), Frame());
    ASSERT_NE(Doc(), nullptr);
    EXPECT_EQ(View()->GetDocument(), Doc());
    // Reading one view moves the position to null, which proves that the document has exactly one
    // view.
    POSITION pos = Doc()->GetFirstViewPosition();
    EXPECT_EQ(Doc()->GetNextView(pos), View());
    EXPECT_EQ(pos, nullptr);

    EXPECT_EQ(View()->initialUpdates, 1);
    EXPECT_EQ(View()->mainWndAtInitialUpdate, Frame());
    EXPECT_EQ(FrameTitle(), "Untitled - Test Title");
    EXPECT_TRUE(Frame()->IsWindowVisible());

    // The view fills the frame's client area.
    CRect client;
    Frame()->GetClientRect(&client);
    CRect view;
    View()->GetWindowRect(&view);
    // GetWindowRect answers in screen coordinates, so they are converted before comparing with the
    // client rectangle.
    Frame()->ScreenToClient(&view);
    EXPECT_EQ(view, client);
}

TEST_F(DocViewTest, CommandsGoToViewDocumentTemplateFrameAndApplicationInThisOrder)
{
    struct Case {
        UINT id;
        const char* handler;
    };
    for (Case c : {Case{ID_TEST_VIEW, "view"}, Case{ID_TEST_DOC, "document"}, Case{ID_TEST_TEMPLATE, "template"},
                   Case{ID_TEST_FRAME, "frame"}, Case{ID_TEST_APP, "application"}}) {
        g_handled.clear();
        // SendMessage returns after the command has been routed, so the log is complete on the
        // next line. Comparing the whole vector also shows that routing stopped at the first
        // handler.
        Frame()->SendMessage(WM_COMMAND, c.id);
        EXPECT_EQ(g_handled, (std::vector<std::string>{c.handler})) << c.id;
    }
    g_handled.clear();
    Frame()->SendMessage(WM_COMMAND, ID_TEST_NOBODY);
    EXPECT_TRUE(g_handled.empty());
}

TEST_F(DocViewTest, AnAcceleratorRunsItsCommandOnlyWhileTheCommandIsEnabled)
{
    // Posted rather than sent, because accelerators are translated while the message loop
    // retrieves messages. It goes to the view, where keys arrive in real use, though the frame
    // handles the command.
    View()->PostMessage(WM_KEYDOWN, VK_F8, 1);
    EXPECT_TRUE(krx::test::PumpUntil([] { return CTestFrame::s_acceleratorRuns == 1; }, 2000));

    CTestFrame::s_acceleratorEnabled = false;
    View()->PostMessage(WM_KEYDOWN, VK_F8, 1);
    View()->PostMessage(WM_NULL);
    // A dropped command gives no event to wait for, so the queue is emptied and the counter must
    // still be 1 from the first key press.
    krx::test::PumpPending();
    EXPECT_EQ(CTestFrame::s_acceleratorRuns, 1) << "the disabled command was dropped";
}

TEST_F(DocViewTest, NewOnAModifiedDocumentAsksAndCancelKeepsIt)
{
    CTestDoc* pDoc = Doc();
    pDoc->m_text = "work";
    pDoc->SetModifiedFlag();
    {
        // Supplies the answers for the message boxes raised in this block and records what they
        // displayed.
        krx::test::MessageBoxScript boxes({IDCANCEL});
        app.OnFileNew();
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].text, "Save changes to Untitled?");
        EXPECT_EQ(boxes.Shown()[0].caption, "DocView Tests");
        // The mask strips the icon and default-button bits, leaving only the set of buttons to
        // compare.
        EXPECT_EQ(boxes.Shown()[0].type & MB_TYPEMASK, (UINT)MB_YESNOCANCEL);
    }
    EXPECT_EQ(Doc(), pDoc);
    EXPECT_EQ(pDoc->m_text, "work");
    EXPECT_TRUE(pDoc->IsModified());

    {
        krx::test::MessageBoxScript boxes({IDNO});
        app.OnFileNew();
    }
    EXPECT_EQ(Doc(), pDoc) << "a single-document template reuses its document";
    EXPECT_EQ(pDoc->m_text, "");
    EXPECT_FALSE(pDoc->IsModified());
    // The first update came from SetUp and the second from the New answered with No. The cancelled
    // New added none, and the view object was kept.
    EXPECT_EQ(View()->initialUpdates, 2);
}

TEST_F(DocViewTest, YesSavesUnderTheChosenNameAndRenamesTheDocument)
{
    ::DeleteFileA("saved.tst");
    app.promptAnswer = "saved.tst";
    Doc()->m_text = "to keep";
    Doc()->SetModifiedFlag();
    {
        krx::test::MessageBoxScript boxes({IDYES});
        // Yes on a document without a path leads to the name prompt, then to the save, and only
        // then to the new document. The text is empty afterwards, so finding it again below proves
        // that it was loaded from disk.
        app.OnFileNew();
    }
    EXPECT_EQ(app.prompts, 1);
    EXPECT_EQ(ReadSavedText("saved.tst"), "to keep");

    // The file opens again into the one document.
    ASSERT_NE(app.OpenDocumentFile("saved.tst"), nullptr);
    EXPECT_EQ(Doc()->m_text, "to keep");
    EXPECT_FALSE(Doc()->IsModified());
    EXPECT_EQ(Doc()->GetTitle(), "saved.tst");
    EXPECT_EQ(FrameTitle(), "saved.tst - Test Title");
    char full[MAX_PATH];
    ::GetFullPathNameA("saved.tst", MAX_PATH, full, nullptr);
    // The file was opened by a relative name, but the document keeps the full path.
    EXPECT_EQ(Doc()->GetPathName(), full);
}

TEST_F(DocViewTest, SaveCommandWithoutAFileAsksForANameAndCancelSavesNothing)
{
    Doc()->m_text = "draft";
    Doc()->SetModifiedFlag();
    // promptAnswer is still empty, so this prompt counts as cancelled: the document stays
    // modified.
    Frame()->SendMessage(WM_COMMAND, ID_FILE_SAVE);
    EXPECT_EQ(app.prompts, 1);
    EXPECT_TRUE(Doc()->IsModified());

    ::DeleteFileA("draft.tst");
    app.promptAnswer = "draft.tst";
    Frame()->SendMessage(WM_COMMAND, ID_FILE_SAVE);
    EXPECT_EQ(ReadSavedText("draft.tst"), "draft");
    EXPECT_FALSE(Doc()->IsModified());
}

TEST_F(DocViewTest, AFailedSaveAsKeepsTheFileThatWasThere)
{
    WriteSavedText("existing.tst", "old contents");
    app.promptAnswer = "existing.tst";
    Doc()->m_text = "new contents";
    Doc()->failSerialize = true;
    {
        krx::test::MessageBoxScript boxes({IDOK});
        // A null path makes DoSave ask for a name. Serialize then throws, and the scripted OK
        // dismisses the report. Neither the file on disk nor the document's path may change.
        EXPECT_FALSE(Doc()->DoSave(nullptr));
    }
    EXPECT_EQ(ReadSavedText("existing.tst"), "old contents");
    EXPECT_EQ(Doc()->GetPathName(), "");
}

TEST_F(DocViewTest, SaveAsOverAReadOnlyFileIsRefusedAndReportedAndLeavesNoTemporaryFile)
{
    ::SetFileAttributesA("readonly.tst", FILE_ATTRIBUTE_NORMAL);
    // The attribute is cleared beforehand because a read-only file left by an interrupted run
    // would make this creation throw.
    WriteSavedText("readonly.tst", "old contents");
    ASSERT_TRUE(::SetFileAttributesA("readonly.tst", FILE_ATTRIBUTE_READONLY));
    app.promptAnswer = "readonly.tst";
    Doc()->m_text = "new contents";
    Doc()->SetModifiedFlag();
    {
        krx::test::MessageBoxScript boxes({IDOK});
        EXPECT_FALSE(Doc()->DoSave(nullptr));
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_NE(boxes.Shown()[0].text.find("readonly.tst"), std::string::npos) << boxes.Shown()[0].text;
    }
    ::SetFileAttributesA("readonly.tst", FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(ReadSavedText("readonly.tst"), "old contents");
    EXPECT_EQ(Doc()->GetPathName(), "");
    EXPECT_TRUE(Doc()->IsModified());
    WIN32_FIND_DATAA found;
    // The pattern has no directory, so it searches the current one, where readonly.tst was
    // written.
    HANDLE temporary = ::FindFirstFileA("KRX*.tmp", &found);
    // The file name is streamed only if the expectation fails, which is just when the search has
    // filled in the structure.
    EXPECT_EQ(temporary, INVALID_HANDLE_VALUE) << found.cFileName;
    if (temporary != INVALID_HANDLE_VALUE)
        ::FindClose(temporary);
}

TEST_F(DocViewTest, AFileThatCannotBeOpenedIsReportedAndTheDocumentStays)
{
    Doc()->m_text = "keep";
    {
        krx::test::MessageBoxScript boxes({IDOK});
        // Opening must fail before the current contents are discarded, since the text and title
        // are expected unchanged below.
        EXPECT_EQ(app.OpenDocumentFile("no such file.tst"), nullptr);
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_NE(boxes.Shown()[0].text.find("no such file.tst"), std::string::npos) << boxes.Shown()[0].text;
    }
    EXPECT_EQ(Doc()->m_text, "keep");
    EXPECT_EQ(FrameTitle(), "Untitled - Test Title");
}

TEST_F(DocViewTest, ClosingTheMainFrameAsksForTheModifiedDocument)
{
    Doc()->SetModifiedFlag();
    {
        krx::test::MessageBoxScript boxes({IDCANCEL});
        Frame()->SendMessage(WM_CLOSE);
    }
    ASSERT_NE(app.m_pMainWnd, nullptr);
    EXPECT_TRUE(::IsWindow(app.m_pMainWnd->m_hWnd));

    // The handle is copied because m_pMainWnd becomes null when the frame is destroyed, and it is
    // needed afterwards to show that the window is gone.
    HWND hFrame = app.m_pMainWnd->m_hWnd;
    {
        krx::test::MessageBoxScript boxes({IDNO});
        app.m_pMainWnd->SendMessage(WM_CLOSE);
    }
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    EXPECT_FALSE(::IsWindow(hFrame));
    MSG msg;
    // PM_NOREMOVE only looks at the message. TearDown removes it.
    EXPECT_TRUE(::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE)) << "the loop is told to end";
}

TEST_F(DocViewTest, TheRecentFilesReplaceThePlaceholderInTheMenu)
{
    // Must come before LoadStdProfileSettings, which reads the recent files from the place chosen
    // here.
    app.SetRegistryKey("Classlib Tests");
    app.LoadStdProfileSettings(4);
    CMenu* pFile = Frame()->GetMenu()->GetSubMenu(0);
    // Windows sends this message just before a menu opens, and the frame updates the items in
    // response.
    Frame()->SendMessage(WM_INITMENUPOPUP, (WPARAM)pFile->m_hMenu, 0);
    // Zero-based position in the menu where the list begins. With an empty list, the placeholder
    // stays there, grayed.
    int placeholder = 3;
    EXPECT_EQ(pFile->GetMenuItemID(placeholder), (UINT)ID_FILE_MRU_FILE1);
    EXPECT_TRUE(pFile->GetMenuState(placeholder, MF_BYPOSITION) & MF_GRAYED);

    WriteSavedText("first.tst", "1");
    WriteSavedText("second.tst", "2");
    ASSERT_NE(app.OpenDocumentFile("first.tst"), nullptr);
    ASSERT_NE(app.OpenDocumentFile("second.tst"), nullptr);
    UINT countBefore = pFile->GetMenuItemCount();
    Frame()->SendMessage(WM_INITMENUPOPUP, (WPARAM)pFile->m_hMenu, 0);
    // Two files take the place of one placeholder, so the menu grows by one item.
    EXPECT_EQ(pFile->GetMenuItemCount(), countBefore + 1);
    CString item;
    pFile->GetMenuString(placeholder, item, MF_BYPOSITION);
    // The newest file comes first, and the ampersand makes its number the access key.
    EXPECT_EQ(item, "&1 second.tst");
    pFile->GetMenuString(placeholder + 1, item, MF_BYPOSITION);
    EXPECT_EQ(item, "&2 first.tst");
    EXPECT_FALSE(pFile->GetMenuState(placeholder + 1, MF_BYPOSITION) & MF_GRAYED);
    // Items after the list were updated as well: nobody handles this one.
    EXPECT_TRUE(pFile->GetMenuState(ID_TEST_NOBODY, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_FALSE(pFile->GetMenuState(ID_TEST_VIEW, MF_BYCOMMAND) & MF_GRAYED);

    // Choosing an entry opens it.
    Frame()->SendMessage(WM_COMMAND, ID_FILE_MRU_FILE2);
    EXPECT_EQ(Doc()->GetTitle(), "first.tst");
}

TEST_F(DocViewTest, ARecentFileThatIsGoneLeavesTheListOneNotOpenedByChoiceStays)
{
    app.SetRegistryKey("Classlib Tests");
    app.LoadStdProfileSettings(4);
    WriteSavedText("kept.tst", "k");
    WriteSavedText("gone.tst", "g");
    // Opened first, so it ends up second in the list: kept.tst at index 0 and gone.tst at index 1,
    // which is what ID_FILE_MRU_FILE2 chooses.
    ASSERT_NE(app.OpenDocumentFile("gone.tst"), nullptr);
    ASSERT_NE(app.OpenDocumentFile("kept.tst"), nullptr);
    // Leaves the document without a path, so neither listed file is the open one.
    app.OnFileNew();
    ::DeleteFileA("gone.tst");

    {
        krx::test::MessageBoxScript boxes({IDOK});
        Frame()->SendMessage(WM_COMMAND, ID_FILE_MRU_FILE2);
    }
    CRecentFileList& list = *app.m_pRecentFileList;
    EXPECT_NE(list[0].Find("kept.tst"), -1);
    EXPECT_TRUE(list[1].IsEmpty()) << (LPCTSTR)list[1];

    Doc()->SetModifiedFlag();
    WriteSavedText("other.tst", "o");
    // Adding other.tst at the front moves kept.tst to index 1, so the same command now chooses a
    // file that exists. The modified document raises the save question, and Cancel must not be
    // taken for a failed open.
    app.AddToRecentFileList("other.tst");
    {
        krx::test::MessageBoxScript boxes({IDCANCEL});
        Frame()->SendMessage(WM_COMMAND, ID_FILE_MRU_FILE2);
    }
    EXPECT_NE(list[1].Find("kept.tst"), -1) << "cancelling the save question does not drop the file";
}

TEST_F(DocViewTest, StatusTextShowsPromptsAndReadyInTheMessageBar)
{
    CStatic bar;
    // The frame finds its message bar by this child identifier, so a plain static control can
    // serve as one.
    ASSERT_TRUE(bar.Create("", WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 20), Frame(), AFX_IDW_STATUS_BAR));
    EXPECT_EQ(Frame()->GetMessageBar(), &bar);
    Frame()->SetMessageText(ID_TEST_VIEW);
    CString text;
    bar.GetWindowText(text);
    EXPECT_EQ(text, "Run the view's command");

    // Flags of 0xFFFF with a null menu handle are the way Windows reports that a menu has closed,
    // which brings back the idle prompt.
    Frame()->SendMessage(WM_MENUSELECT, MAKEWPARAM(0xFFFF, 0xFFFF), 0);
    bar.GetWindowText(text);
    EXPECT_EQ(text, "Ready");

    Frame()->SetMessageText("Literal text");
    bar.GetWindowText(text);
    EXPECT_EQ(text, "Literal text");
    bar.DestroyWindow();
}

// Counts the idle updates a control bar would use to update its items.
class CIdleCountingWnd : public CWnd {
public:
    int updates = 0;

protected:
    // The main window's idle pass sends this message to its child windows, so the counter tells
    // how many passes reached the bar.
    afx_msg LRESULT OnIdleUpdate(WPARAM, LPARAM)
    {
        ++updates;
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CIdleCountingWnd, CWnd)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, &CIdleCountingWnd::OnIdleUpdate)
END_MESSAGE_MAP()

TEST_F(DocViewTest, IdleTimeUpdatesTheMainWindowsBars)
{
    CIdleCountingWnd bar;
    ASSERT_TRUE(bar.Create(nullptr, nullptr, WS_VISIBLE, CRect(0, 0, 10, 10), Frame(), AFX_IDW_TOOLBAR));
    EXPECT_TRUE(app.OnIdle(0)) << "more idle work follows the updates";
    EXPECT_EQ(bar.updates, 1);
    // Only the step with count 0 updates the bars. FALSE reports that no idle work remains, and
    // the counter stays at 1.
    EXPECT_FALSE(app.OnIdle(1));
    EXPECT_EQ(bar.updates, 1);
    bar.DestroyWindow();
}

TEST_F(DocViewTest, TheTitleFollowsTheDocument)
{
    Doc()->SetTitle("Report");
    EXPECT_EQ(FrameTitle(), "Report - Test Title");
}

TEST_F(DocViewTest, ClickingAViewMakesItTheActiveView)
{
    Frame()->SetActiveView(nullptr);
    EXPECT_EQ(Frame()->GetActiveView(), nullptr);
    // View() asks the frame for its active view, which is null now, so the window is found by its
    // pane identifier instead.
    CTestView* pView = static_cast<CTestView*>(Frame()->GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE));
    // Windows sends this message to a window clicked while inactive. The parameters carry the
    // top-level window, then the hit area and the mouse message.
    pView->SendMessage(WM_MOUSEACTIVATE, (WPARAM)Frame()->m_hWnd, MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
    EXPECT_EQ(Frame()->GetActiveView(), pView);
}

} // namespace
