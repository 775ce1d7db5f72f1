// A test program that, when KRX_CRASH_PROBE asks it to, ends in a static
// initialiser, before the test main prints its first line, as a fault there,
// in the test main or in the registry sandbox would: "access" reads through
// a null pointer, "abort" aborts, "exit" exits with status 0. Asked for
// nothing, it runs its one case.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace {

int EndIfAsked()
{
    const char* how = std::getenv("KRX_CRASH_PROBE");
    if (how == nullptr)
        return 0;
    if (std::strcmp(how, "access") == 0) {
        volatile int* nowhere = nullptr;
        return *nowhere;
    }
    if (std::strcmp(how, "abort") == 0)
        std::abort();
    if (std::strcmp(how, "exit") == 0)
        std::exit(0);
    return 0;
}

const int endedBeforeMain = EndIfAsked();

} // namespace

TEST(EarlyCrashProbe, RunsWhenNotAskedToEnd)
{
    EXPECT_EQ(endedBeforeMain, 0);
}
