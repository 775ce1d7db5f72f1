#include "classlib_testkit.h"
#include "registry_sandbox.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // Never let a failing test open a system error box that nobody answers.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    testing::InitGoogleTest(&argc, argv);
    krx::test::RegistrySandbox sandbox;
    // Nobody is there to click: a message box a test did not script fails
    // that test and is answered without changing anything.
    AfxSetMessageBoxHook([](LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType) {
        ADD_FAILURE() << "Unexpected message box \"" << lpszCaption << "\": " << lpszText;
        return krx::test::CautiousAnswer(nType);
    });
    AfxSetCommonDialogHook([](CCommonDialog* pDialog) -> INT_PTR {
        ADD_FAILURE() << "Unexpected common dialog " << pDialog->GetRuntimeClass()->m_lpszClassName;
        return IDCANCEL;
    });
    const int result = RUN_ALL_TESTS();
    // A case that skipped itself at run time (its window was not the active
    // one on a loaded machine, say) did not test anything: ctest is told, so
    // that it reports the executable as skipped rather than passed. Failures
    // still fail it.
    if (result == 0 && testing::UnitTest::GetInstance()->skipped_test_count() > 0)
        return KRX_TEST_SKIP_EXIT_CODE;
    return result;
}
