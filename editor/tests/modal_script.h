// Runs a piece of a test inside the modal loop of the dialog that a call
// under test is about to run: a thread timer fires once the loop pumps.
#pragma once

#include <windows.h>

#include <functional>
#include <utility>

namespace dialog_test {

class ModalScript
{
public:
    explicit ModalScript(std::function<void()> body) : m_body(std::move(body))
    {
        Current() = this;
        m_timer = ::SetTimer(nullptr, 0, 10, &ModalScript::OnTimer);
    }
    ~ModalScript()
    {
        ::KillTimer(nullptr, m_timer);
        Current() = nullptr;
    }
    ModalScript(const ModalScript&) = delete;
    ModalScript& operator=(const ModalScript&) = delete;

    bool ran = false;

private:
    static ModalScript*& Current()
    {
        static ModalScript* current = nullptr;
        return current;
    }
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD)
    {
        ModalScript* script = Current();
        if (script == nullptr || script->ran)
            return;
        script->ran = true;
        script->m_body();
    }

    std::function<void()> m_body;
    UINT_PTR m_timer;
};

// The enabled top-level window of this thread with the caption, or null.
inline HWND FindDialog(const char* pszCaption)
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
            char caption[128] = "";
            ::GetWindowTextA(hWnd, caption, sizeof caption);
            if (lstrcmpA(caption, s->caption) == 0 && ::IsWindowEnabled(hWnd)) {
                s->found = hWnd;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// What a button sends its dialog when it is pressed.
inline void ClickIn(HWND hDialog, int nID)
{
    ::SendMessageA(hDialog, WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), (LPARAM)::GetDlgItem(hDialog, nID));
}

} // namespace dialog_test
