/*
 * Loads the button caption from the test executable's own string resources and compares it.
 */
#include "FoundationResource.h"

#include <gtest/gtest.h>
#include <windows.h>

TEST(FoundationResources, OtherButtonCaptionIsLinkedIn)
{
    char text[32] = {};
    ASSERT_GT(LoadStringA(GetModuleHandleA(nullptr), IDS_KRX_OTHER_BUTTON, text, sizeof text), 0);
    EXPECT_STREQ("&Other...", text);
}
