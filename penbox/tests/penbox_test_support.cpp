/*
 * Drives a modal dialog from within its own message loop. A timer without a window runs a stored
 * function once the loop dispatches it; RunPenbox queues the test's body this way before
 * InitInstance blocks in the dialog, then ends the dialog if the body left it open. The stored
 * functions are shared through one map keyed by timer id.
 */
#include "penbox_test_support.h"

#include <classlib_testkit.h>

#include <map>

namespace penbox_test {

namespace {

std::map<UINT_PTR, std::function<void()>>& Pending()
{
    static std::map<UINT_PTR, std::function<void()>> pending;
    return pending;
}

// A timer repeats, so it is killed first. The function is moved out and erased before it runs,
// because it may call Later itself or enter another message loop.
void CALLBACK OnLater(HWND, UINT, UINT_PTR id, DWORD)
{
    ::KillTimer(nullptr, id);
    auto it = Pending().find(id);
    if (it == Pending().end())
        return;
    std::function<void()> fn = std::move(it->second);
    Pending().erase(it);
    fn();
}

} // namespace

void Later(std::function<void()> fn)
{
    const UINT_PTR id = ::SetTimer(nullptr, 0, 10, &OnLater);
    // Storing after SetTimer is early enough: the callback comes only when this thread dispatches
    // messages.
    Pending()[id] = std::move(fn);
}

bool RunPenbox(CPenboxApp& app, const std::function<void(CPenboxDlg&)>& body)
{
    bool closedByItself = false;
    bool ran = false;
    Later([&] {
        ran = true;
        CPenboxDlg* dialog = static_cast<CPenboxDlg*>(app.m_pMainWnd);
        body(*dialog);
        closedByItself = !dialog->ContinueModal();
        if (!closedByItself)
            dialog->EndDialog(IDABORT);
    });
    EXPECT_FALSE(app.InitInstance()) << "the program ends with its dialog";
    EXPECT_TRUE(ran);
    // The main window's end asked the thread to quit, as the program does.
    MSG msg;
    // A WM_QUIT left in the queue would end the next test's dialog at once.
    while (::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
    return closedByItself;
}

void PressKey(HWND hWnd, UINT vk)
{
    ::PostMessageA(hWnd, WM_KEYDOWN, vk, 1);
    krx::test::PumpPending();
    ::PostMessageA(hWnd, WM_KEYUP, vk, 0xC0000001);
    krx::test::PumpPending();
}

void Click(CWnd& dialog, int nID)
{
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), (LPARAM)::GetDlgItem(dialog.m_hWnd, nID));
}

std::string WindowText(HWND hWnd)
{
    char text[512] = "";
    ::GetWindowTextA(hWnd, text, sizeof text);
    return text;
}

HWND FindThreadWindow(const char* pszCaption)
{
    struct Search
    {
        const char* caption;
        HWND found;
    } search = {pszCaption, nullptr};
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND hWnd, LPARAM lParam) -> BOOL {
            Search* s = reinterpret_cast<Search*>(lParam);
            if (WindowText(hWnd) != s->caption)
                return TRUE;
            s->found = hWnd;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

} // namespace penbox_test
