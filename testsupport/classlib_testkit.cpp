/*
 * Drives window code from a test without a user. The pump functions take messages one at a time
 * and do idle work once the queue is empty; the preview helpers click real buttons and pump after
 * each click, so that the frame catches up. The two script classes install a hook in their
 * constructor, hand out answers in order through m_next, and put the former hook back in their
 * destructor. Scripts of one kind must therefore end in the reverse order of their creation.
 */
#include "classlib_testkit.h"

#include <gtest/gtest.h>

namespace krx::test {

namespace {

// Takes at most one message; false means that the queue was empty. WM_QUIT also returns true, so
// callers must look at quit as well.
bool DispatchOne(bool& quit)
{
    MSG msg;
    if (!::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        return false;
    if (msg.message == WM_QUIT) {
        quit = true;
        return true;
    }
    *AfxGetCurrentMessage() = msg;
    // A message that pretranslation has consumed, such as an accelerator key, must not be
    // dispatched a second time.
    if (!AfxPreTranslateMessage(&msg)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
    return true;
}

void RunIdle()
{
    CWinThread* pThread = AfxGetThread();
    LONG lCount = 0;
    // OnIdle gets 0, 1, 2 and so on, until it answers that it has no more to do.
    while (pThread != nullptr && pThread->OnIdle(lCount++)) {
    }
    // Without a thread object no OnIdle runs, so the temporary wrapper maps are emptied here.
    if (pThread == nullptr) {
        CWnd::DeleteTempMap();
        CMenu::DeleteTempMap();
    }
}

} // namespace

bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs)
{
    const DWORD start = ::GetTickCount();
    bool quit = false;
    for (;;) {
        if (done())
            return true;
        // Tested after done(), so a condition that came true just before WM_QUIT still counts as
        // success.
        if (quit)
            return false;
        if (DispatchOne(quit))
            continue;
        RunIdle();
        if (done())
            return true;
        // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10
        // gives 32 ms.
        DWORD elapsed = ::GetTickCount() - start;
        // Returning here also keeps timeoutMs - elapsed, the wait below, from wrapping to a huge
        // value.
        if (elapsed >= timeoutMs)
            return false;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, timeoutMs - elapsed, QS_ALLINPUT);
    }
}

void PumpPending()
{
    bool quit = false;
    while (!quit && DispatchOne(quit)) {
    }
    RunIdle();
}

BOOL IsCommandEnabled(CCmdTarget* pTarget, UINT nID)
{
    // Stands in for the menu item. It starts enabled because a handler may leave Enable uncalled;
    // m_bEnableChanged tells DoUpdate that the state was chosen, so that it does not apply its own
    // default for unhandled commands.
    struct Probe : CCmdUI {
        BOOL enabled = TRUE;
        void Enable(BOOL bOn) override
        {
            enabled = bOn;
            m_bEnableChanged = TRUE;
        }
    } probe;
    probe.m_nID = nID;
    probe.DoUpdate(pTarget, TRUE);
    return probe.enabled;
}

std::string ClipboardText()
{
    std::string text;
    if (!::OpenClipboard(nullptr))
        return "<not opened>";
    // The handle stays the clipboard's property, so it is unlocked but not freed. Without CF_TEXT
    // data the text stays empty.
    if (HANDLE data = ::GetClipboardData(CF_TEXT)) {
        text = static_cast<const char*>(::GlobalLock(data));
        ::GlobalUnlock(data);
    }
    ::CloseClipboard();
    return text;
}

int CautiousAnswer(UINT nType)
{
    // The mask drops icon and default-button bits: MB_YESNO | MB_ICONQUESTION is treated as
    // MB_YESNO and gives IDNO. The default covers the types with a Cancel button.
    switch (nType & MB_TYPEMASK) {
    case MB_OK:
        return IDOK;
    case MB_YESNO:
        return IDNO;
    case MB_ABORTRETRYIGNORE:
        return IDABORT;
    default:
        return IDCANCEL;
    }
}

MessageBoxScript::MessageBoxScript(std::vector<int> answers) : m_answers(std::move(answers))
{
    // The hook captures this, so the script must stay at its address while installed. A box is
    // recorded before it is answered, so one beyond the script appears in Shown() too.
    m_previous = AfxSetMessageBoxHook([this](LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType) {
        m_shown.push_back(Box{lpszText, lpszCaption, nType});
        if (m_next < m_answers.size())
            return m_answers[m_next++];
        ADD_FAILURE() << "Message box beyond the script: \"" << lpszText << "\"";
        return CautiousAnswer(nType);
    });
}

MessageBoxScript::~MessageBoxScript()
{
    // The hook goes first, because it refers to members that are about to be destroyed.
    AfxSetMessageBoxHook(std::move(m_previous));
    EXPECT_EQ(m_next, m_answers.size()) << "Scripted message-box answers were not used";
}

CommonDialogScript::CommonDialogScript(std::vector<Answer> answers) : m_answers(std::move(answers))
{
    m_previous = AfxSetCommonDialogHook([this](CCommonDialog* pDialog) -> INT_PTR {
        m_shown.push_back(pDialog->GetRuntimeClass()->m_lpszClassName);
        // m_next advances before the answer runs, so a dialog opened from within an answer takes
        // the next one.
        if (m_next < m_answers.size())
            return m_answers[m_next++](pDialog);
        ADD_FAILURE() << "Common dialog beyond the script: " << m_shown.back();
        return IDCANCEL;
    });
}

CommonDialogScript::~CommonDialogScript()
{
    AfxSetCommonDialogHook(std::move(m_previous));
    EXPECT_EQ(m_next, m_answers.size()) << "Scripted common-dialog answers were not used";
}

CommonDialogScript::Answer CancelDialog()
{
    return [](CCommonDialog*) -> INT_PTR { return IDCANCEL; };
}

CommonDialogScript::Answer ChooseFile(const std::string& path)
{
    return [path](CCommonDialog* pDialog) -> INT_PTR {
        // The check guards the cast below: a dialog of another class fails the test and is
        // cancelled.
        if (!pDialog->IsKindOf(RUNTIME_CLASS(CFileDialog))) {
            ADD_FAILURE() << "Expected a file dialog, got " << pDialog->GetRuntimeClass()->m_lpszClassName;
            return IDCANCEL;
        }
        auto* pFileDialog = static_cast<CFileDialog*>(pDialog);
        // Copies at most nMaxFile - 1 characters and a terminator, so a longer path is cut.
        lstrcpynA(pFileDialog->m_ofn.lpstrFile, path.c_str(), (int)pFileDialog->m_ofn.nMaxFile);
        return IDOK;
    };
}

CommonDialogScript::Answer AcceptPrintDialog(WORD fromPage, WORD toPage)
{
    return [fromPage, toPage](CCommonDialog* pDialog) -> INT_PTR {
        if (!pDialog->IsKindOf(RUNTIME_CLASS(CPrintDialog))) {
            ADD_FAILURE() << "Expected a print dialog, got " << pDialog->GetRuntimeClass()->m_lpszClassName;
            return IDCANCEL;
        }
        auto* pPrintDialog = static_cast<CPrintDialog*>(pDialog);
        PRINTDLGA& pd = pPrintDialog->m_pd;
        // The dialog replaces the printer blocks it was given, as the system's does.
        CPrintDialog defaults(TRUE);
        if (!defaults.GetDefaults())
            return IDCANCEL;
        // The old blocks are freed before their handles are overwritten; the new ones then belong
        // to pd.
        if (pd.hDevNames != nullptr)
            ::GlobalFree(pd.hDevNames);
        if (pd.hDevMode != nullptr)
            ::GlobalFree(pd.hDevMode);
        pd.hDevNames = defaults.m_pd.hDevNames;
        pd.hDevMode = defaults.m_pd.hDevMode;
        // AcceptPrintDialog(2, 3) selects pages 2 to 3; a fromPage of 0 leaves the range as the
        // program prepared it.
        if (fromPage > 0) {
            pd.Flags = (pd.Flags & ~PD_ALLPAGES) | PD_PAGENUMS;
            pd.nFromPage = fromPage;
            pd.nToPage = toPage;
        }
        // Done after the printer blocks are in place, since the device context is created from
        // them.
        if (pd.Flags & PD_RETURNDC)
            pPrintDialog->CreatePrinterDC();
        return IDOK;
    };
}

CommonDialogScript::Answer RecordPrintDialogFlags(DWORD* pFlags, CommonDialogScript::Answer answer)
{
    // The flags are read before the answer runs, because an answer may change them, as
    // AcceptPrintDialog does. pFlags must outlive the script; other dialogs leave its target
    // untouched.
    return [pFlags, answer](CCommonDialog* pDialog) -> INT_PTR {
        if (pDialog->IsKindOf(RUNTIME_CLASS(CPrintDialog)))
            *pFlags = static_cast<CPrintDialog*>(pDialog)->m_pd.Flags;
        return answer(pDialog);
    };
}

namespace {

// A button of the frame's print-preview bar; null without the bar.
HWND PreviewButton(CFrameWnd* pFrame, UINT nID)
{
    HWND hBar = ::GetDlgItem(pFrame->m_hWnd, AFX_IDW_PREVIEW_BAR);
    return hBar != nullptr ? ::GetDlgItem(hBar, (int)nID) : nullptr;
}

} // namespace

int PageThroughPreview(CFrameWnd* pFrame, int limit)
{
    // The bar's buttons are brought up to date while the program is idle.
    PumpPending();
    const HWND hNext = PreviewButton(pFrame, AFX_ID_PREVIEW_NEXT);
    int presses = 0;
    while (hNext != nullptr && ::IsWindowEnabled(hNext) && presses < limit) {
        ::SendMessageA(hNext, BM_CLICK, 0, 0);
        PumpPending();
        ++presses;
    }
    return presses;
}

void ClosePreview(CFrameWnd* pFrame)
{
    const HWND hClose = PreviewButton(pFrame, AFX_ID_PREVIEW_CLOSE);
    // A failed assertion returns from this function, so no click goes to a null window.
    ASSERT_NE(nullptr, hClose) << "no print-preview bar";
    ::SendMessageA(hClose, BM_CLICK, 0, 0);
    PumpPending();
}

void PrintAndPreviewWithoutAPrinter(CFrameWnd* pFrame)
{
    {
        // The inner block ends this script, and checks that its answer was used, before the next
        // one installs its hook.
        CommonDialogScript dialogs({CancelDialog()});
        pFrame->SendMessage(WM_COMMAND, ID_FILE_PRINT);
        PumpPending();
        EXPECT_EQ(std::vector<std::string>{"CPrintDialog"}, dialogs.Shown());
    }
    CommonDialogScript dialogs({CancelDialog()});
    MessageBoxScript boxes({IDOK});
    pFrame->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
    PumpPending();
    EXPECT_EQ(std::vector<std::string>{"CPrintDialog"}, dialogs.Shown());
    EXPECT_EQ(1u, boxes.Shown().size());
}

::testing::AssertionResult HoldsCursors(std::initializer_list<CursorResource> cursors)
{
    for (const CursorResource& expected : cursors) {
        HCURSOR cursor = ::LoadCursorA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(expected.id));
        ICONINFO info = {};
        // GetIconInfo hands over copies of the bitmaps, which the caller must delete. That happens
        // before the comparison, so a mismatch does not leak them; a monochrome cursor has no
        // colour bitmap.
        if (cursor == nullptr || !::GetIconInfo(cursor, &info))
            return ::testing::AssertionFailure() << "no cursor " << expected.id;
        ::DeleteObject(info.hbmMask);
        if (info.hbmColor != nullptr)
            ::DeleteObject(info.hbmColor);
        if (info.fIcon || static_cast<LONG>(info.xHotspot) != expected.hotSpot.x ||
            static_cast<LONG>(info.yHotspot) != expected.hotSpot.y)
            return ::testing::AssertionFailure() << "cursor " << expected.id << " has its hot spot at ("
                                                 << info.xHotspot << ", " << info.yHotspot << ")";
    }
    return ::testing::AssertionSuccess();
}

} // namespace krx::test
