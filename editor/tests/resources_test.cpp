// The editor's resources are linked into programs through editor_rc.
#include "editor_resource.h"

#include <afx.h>

#include <gtest/gtest.h>

TEST(EditorResources, MessageStringsLoad)
{
    CString text;
    ASSERT_TRUE(text.LoadString(EDITMSG_INVALIDATE_LINES));
    EXPECT_STREQ(text, "Invalidate Lines %d to %d");
    ASSERT_TRUE(text.LoadString(EDITMSG_FONT_UPDATE));
    EXPECT_STREQ(text, "Font Update Message");
}
