#include "allocation_failure.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

namespace {

// Counts down to the allocation that fails; 0 when none is set to.
int g_nCountdown = 0;
bool g_bFailed = false;

bool FailsNow()
{
    if (g_nCountdown <= 0 || --g_nCountdown > 0)
        return false;
    g_bFailed = true;
    return true;
}

void* Allocate(std::size_t n)
{
    return std::malloc(n ? n : 1);
}

} // namespace

void* operator new(std::size_t n)
{
    void* p = FailsNow() ? nullptr : Allocate(n);
    if (!p)
        throw std::bad_alloc();
    return p;
}

void* operator new[](std::size_t n)
{
    return operator new(n);
}

void* operator new(std::size_t n, const std::nothrow_t&) noexcept
{
    return FailsNow() ? nullptr : Allocate(n);
}

void* operator new[](std::size_t n, const std::nothrow_t&) noexcept
{
    return operator new(n, std::nothrow);
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete[](void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}

void operator delete(void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}

void operator delete[](void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}

namespace alloc_test {

void FailAllocation(int n)
{
    g_nCountdown = n;
    g_bFailed = false;
}

bool AllocationFailed()
{
    return g_bFailed;
}

Outcome RunFailingAt(int n, const std::function<void()>& operation)
{
    Outcome outcome;
    FailAllocation(n);
    try {
        operation();
    } catch (CMemoryException* e) {
        e->Delete();
        outcome.threw = true;
    } catch (const std::bad_alloc&) {
        outcome.threw = true;
    }
    outcome.reached = AllocationFailed();
    FailAllocation(0);
    return outcome;
}

int ForEachFailingAllocation(int nMost, const std::function<void()>& prepare, const std::function<void()>& operation,
                             const std::function<void(int, const Outcome&)>& attempt)
{
    for (int n = 1; n <= nMost; ++n) {
        prepare();
        const Outcome outcome = RunFailingAt(n, operation);
        EXPECT_TRUE(outcome.reached || !outcome.threw) << "allocation " << n;
        attempt(n, outcome);
        if (!outcome.reached || ::testing::Test::HasFatalFailure())
            return n;
    }
    ADD_FAILURE() << "still failing after " << nMost << " allocations";
    return nMost;
}

} // namespace alloc_test
