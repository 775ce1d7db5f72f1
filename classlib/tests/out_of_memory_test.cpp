// The class library running out of memory where it makes the temporary
// object of a handle: the handle is entered only with its object, so that
// the next look-up and the idle-time clean-up find nothing half made.
#include "afxwin.h"

#include <allocation_failure.h>

#include <gtest/gtest.h>

namespace {

// Looks the handle up with each allocation failing in turn, then without,
// and clears the temporary objects as the idle time does.
template <class LOOKUP, class HANDLE_OF, class CLEAR>
void ExpectWholeAfterRunningOutOfMemory(LOOKUP lookUp, HANDLE_OF handleOf, CLEAR clear)
{
    for (int n = 1; n < 20; ++n) {
        SCOPED_TRACE(testing::Message() << "allocation " << n);
        const alloc_test::Outcome outcome = alloc_test::RunFailingAt(n, [&] { lookUp(); });
        // The clean-up finds whole objects only, and the next look-up makes
        // one again.
        clear();
        ASSERT_NE(nullptr, handleOf(lookUp()));
        clear();
        if (!outcome.reached)
            return;
    }
    ADD_FAILURE() << "the look-up never got through";
}

} // namespace

TEST(OutOfMemory, ATemporaryWindowObjectIsMadeWholeOrNotAtAll)
{
    HWND hWnd = ::CreateWindowExA(0, "STATIC", "plain", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, hWnd);
    ExpectWholeAfterRunningOutOfMemory([&] { return CWnd::FromHandle(hWnd); },
                                       [](CWnd* pWnd) { return pWnd->m_hWnd; }, [] { CWnd::DeleteTempMap(); });
    ::DestroyWindow(hWnd);
}

TEST(OutOfMemory, ATemporaryMenuObjectIsMadeWholeOrNotAtAll)
{
    HMENU hMenu = ::CreateMenu();
    ASSERT_NE(nullptr, hMenu);
    ExpectWholeAfterRunningOutOfMemory([&] { return CMenu::FromHandle(hMenu); },
                                       [](CMenu* pMenu) { return pMenu->m_hMenu; }, [] { CMenu::DeleteTempMap(); });
    ::DestroyMenu(hMenu);
}
