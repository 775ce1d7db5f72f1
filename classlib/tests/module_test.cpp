/*
 * Checks which module supplies resources: the handle set by AfxSetResourceHandle comes first and
 * the program itself second. The setting is global, so the test has to restore it for those that
 * follow.
 */
#include "afx.h"
#include "classlib_test_rc.h"

#include <gtest/gtest.h>

namespace {

TEST(ModuleStateTest, InstanceIsTheProgramAndResourcesFollowTheResourceHandle)
{
    HINSTANCE exe = GetModuleHandleA(NULL);
    EXPECT_EQ(AfxGetInstanceHandle(), exe);
    EXPECT_EQ(AfxGetResourceHandle(), exe);

    HMODULE other = LoadLibraryA("comdlg32.dll");
    ASSERT_NE(other, nullptr);
    AfxSetResourceHandle(other);
    EXPECT_EQ(AfxGetResourceHandle(), other);
    // The program's strings are still found: the program is searched second.
    CString s;
    EXPECT_TRUE(s.LoadString(IDS_TEST_GREETING));
    // String resources are stored in blocks of 16, numbered from 1, so the block of an identifier
    // is id / 16 + 1.
    EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCEA(IDS_TEST_GREETING / 16 + 1), RT_STRING), exe);
    // A block that neither module has gives the current resource handle.
    EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCEA(4000), RT_STRING), other);
    // NULL returns to the program's own handle. This comes before FreeLibrary, so the setting does
    // not point at an unloaded module.
    AfxSetResourceHandle(NULL);
    EXPECT_EQ(AfxGetResourceHandle(), exe);
    FreeLibrary(other);
}

} // namespace
