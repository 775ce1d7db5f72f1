// Scope guards for the caret of an editor view. What an operation holds back
// or takes away while it edits (caret updates, the visible caret, the caret
// itself) is given back when its scope ends, however it ends: an exception
// that the message loop catches, such as running out of memory on a huge
// paste, must not leave the view dropping every repaint or without a caret.
#pragma once

#include "KRXEditController.h"

#include <DropFailure.h>

#include <exception>

// Gives back what a guard took when its scope ends. Leaving by an exception,
// a failure while giving back is dropped so that the first exception goes
// on; otherwise it reaches the caller as the call's own would.
class KRXEditCaretGuard
{
public:
    KRXEditCaretGuard(const KRXEditCaretGuard&) = delete;
    KRXEditCaretGuard& operator=(const KRXEditCaretGuard&) = delete;

protected:
    KRXEditCaretGuard() : m_nUncaught(std::uncaught_exceptions()) {}

    template <class GIVE_BACK>
    void End(GIVE_BACK giveBack)
    {
        if (std::uncaught_exceptions() == m_nUncaught)
            giveBack();
        else
            skarven::foundation::RunDroppingFailure(giveBack);
    }

private:
    const int m_nUncaught;
};

// Caret updates stay off for the scope; the caret is placed and scrolled
// into view, and the views repainted, once when it ends.
class KRXEditCaretUpdatesSuspended : private KRXEditCaretGuard
{
public:
    explicit KRXEditCaretUpdatesSuspended(KRXEditController* pController) : m_pController(pController)
    {
        m_pController->SuspendCaretUpdates(FALSE);
    }
    ~KRXEditCaretUpdatesSuspended() noexcept(false)
    {
        End([this] { m_pController->SuspendCaretUpdates(TRUE); });
    }

private:
    KRXEditController* m_pController;
};

// The system caret is hidden for the scope (when bHide is set) and shown
// again at its end.
class KRXEditCaretHidden : private KRXEditCaretGuard
{
public:
    explicit KRXEditCaretHidden(HWND hWnd, BOOL bHide = TRUE) : m_hWnd(bHide ? hWnd : NULL)
    {
        if (m_hWnd)
            ::HideCaret(m_hWnd);
    }
    ~KRXEditCaretHidden() noexcept(false)
    {
        End([this] {
            if (m_hWnd)
                ::ShowCaret(m_hWnd);
        });
    }

private:
    HWND m_hWnd;
};

// Gives the caret back in the way given when the scope ends: a drag or a
// drop that an exception ends leaves the window with a caret all the same.
template <class GIVE_BACK>
class KRXEditCaretGivenBack : private KRXEditCaretGuard
{
public:
    explicit KRXEditCaretGivenBack(GIVE_BACK giveBack) : m_giveBack(giveBack) {}
    ~KRXEditCaretGivenBack() noexcept(false) { End(m_giveBack); }

private:
    GIVE_BACK m_giveBack;
};

// The caret is destroyed for the scope and a solid one made at its end.
class KRXEditCaretRemoved : private KRXEditCaretGuard
{
public:
    explicit KRXEditCaretRemoved(KRXEditController* pController) : m_pController(pController)
    {
        m_pController->DestroyCaret();
    }
    ~KRXEditCaretRemoved() noexcept(false)
    {
        End([this] { m_pController->CreateCaret(TRUE); });
    }

private:
    KRXEditController* m_pController;
};
