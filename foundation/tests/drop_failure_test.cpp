// Failures kept to be raised later: the first one kept goes on, a later one
// is dropped, and a class library exception dropped is freed.
#include <DropFailure.h>

#include <gtest/gtest.h>

#include <stdexcept>

using skarven::foundation::DropFailure;
using skarven::foundation::KeepFirstFailure;

namespace {

int g_nLiveExceptions = 0;

class CountedException : public CException
{
public:
    CountedException() { ++g_nLiveExceptions; }
    ~CountedException() override { --g_nLiveExceptions; }
};

// Throws the exception and keeps it from within the handler.
template <class RAISE>
void FailAndKeep(std::exception_ptr* pKept, RAISE raise)
{
    try {
        raise();
    } catch (...) {
        KeepFirstFailure(pKept);
    }
}

} // namespace

TEST(KeepFirstFailure, KeepsTheFirstAndFreesTheOnesAfterIt)
{
    std::exception_ptr kept;
    FailAndKeep(&kept, [] { throw std::runtime_error("first"); });
    FailAndKeep(&kept, [] { throw new CountedException; });
    FailAndKeep(&kept, [] { throw std::logic_error("third"); });
    EXPECT_EQ(0, g_nLiveExceptions) << "a later class library exception is freed";
    try {
        std::rethrow_exception(kept);
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ("first", e.what());
    } catch (...) {
        ADD_FAILURE() << "the first failure is not the one kept";
    }
}

TEST(KeepFirstFailure, AClassLibraryExceptionKeptFirstIsFreedWhenDropped)
{
    std::exception_ptr kept;
    FailAndKeep(&kept, [] { throw new CountedException; });
    FailAndKeep(&kept, [] { throw std::runtime_error("second"); });
    EXPECT_EQ(1, g_nLiveExceptions);
    DropFailure(&kept);
    EXPECT_EQ(0, g_nLiveExceptions);
    EXPECT_FALSE(kept);
}
