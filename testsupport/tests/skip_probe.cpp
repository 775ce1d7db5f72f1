// Cases for the check of how ctest reports a test executable: one passes,
// one skips itself at run time, one fails. The check picks them with
// --gtest_filter; no entry of its own runs this program.
#include <gtest/gtest.h>

TEST(SkipProbe, Passes)
{
    SUCCEED();
}

TEST(SkipProbe, Skips)
{
    GTEST_SKIP() << "as a case whose window is not the active one does";
}

TEST(SkipProbe, Fails)
{
    FAIL() << "as a broken case does";
}
