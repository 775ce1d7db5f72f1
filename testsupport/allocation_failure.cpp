/*
 * Replaces the global operator new and delete with versions over malloc and free that can be told
 * to fail. The forms of new go through one countdown, which FailAllocation sets and RunFailingAt
 * clears again after running an operation; ForEachFailingAllocation moves the failure one
 * allocation further each time. The counters are plain globals without locking, so allocations on
 * another thread would be counted too.
 */
#include "allocation_failure.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

namespace {

// Counts down to the allocation that fails; 0 when none is set to. Then
// the count down to the second one, and the failures made.
int g_nCountdown = 0;
int g_nAgain = 0;
int g_nFailures = 0;

bool FailsNow()
{
    // With a countdown of 3, two calls lower it to 2 and 1 and pass; the third reaches 0 and
    // fails.
    if (g_nCountdown <= 0 || --g_nCountdown > 0)
        return false;
    ++g_nFailures;
    // Loads the second countdown, which starts with the next allocation; 0 switches failing off.
    g_nCountdown = g_nAgain;
    g_nAgain = 0;
    return true;
}

void* Allocate(std::size_t n)
{
    // malloc(0) may return null, which would pass for a failure.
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
    // Forwards without counting, so an array allocation counts once.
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

void FailAllocation(int n, int nAgain)
{
    g_nCountdown = n;
    g_nAgain = nAgain;
    g_nFailures = 0;
}

bool AllocationFailed()
{
    return g_nFailures >= 1;
}

bool AllocationFailedAgain()
{
    return g_nFailures >= 2;
}

Outcome RunFailingAt(int n, const std::function<void()>& operation, int nAgain)
{
    Outcome outcome;
    FailAllocation(n, nAgain);
    try {
        operation();
    } catch (CMemoryException* e) {
        // The class library throws its exceptions by pointer, and whoever catches one must delete
        // it.
        e->Delete();
        outcome.threw = true;
    } catch (const std::bad_alloc&) {
        outcome.threw = true;
    }
    // Both answers are read before FailAllocation(0) resets the failure count.
    outcome.reached = AllocationFailed();
    outcome.reachedAgain = AllocationFailedAgain();
    FailAllocation(0);
    return outcome;
}

int ForEachFailingAllocation(int nMost, const std::function<void()>& prepare, const std::function<void()>& operation,
                             const std::function<void(int, const Outcome&)>& attempt)
{
    for (int n = 1; n <= nMost; ++n) {
        prepare();
        const Outcome outcome = RunFailingAt(n, operation);
        // An operation may throw only if the chosen allocation was reached.
        EXPECT_TRUE(outcome.reached || !outcome.threw) << "allocation " << n;
        attempt(n, outcome);
        if (!outcome.reached || ::testing::Test::HasFatalFailure())
            return n;
    }
    ADD_FAILURE() << "still failing after " << nMost << " allocations";
    return nMost;
}

MessageBoxes::MessageBoxes()
{
    ::LoadStringA(AfxGetResourceHandle(), AFX_IDS_MEMORY_EXCEPTION, m_report, sizeof m_report);
    // The hook keeps a pointer to this object, which is why the class cannot be copied.
    m_previous = AfxSetMessageBoxHook([this](LPCTSTR lpszText, LPCTSTR, UINT) {
        if (std::strcmp(m_report, lpszText) == 0) {
            ++reports;
        } else {
            if (others++ == 0)
                ::lstrcpynA(firstOther, lpszText, sizeof firstOther);
        }
        return IDOK;
    });
}

MessageBoxes::~MessageBoxes()
{
    AfxSetMessageBoxHook(std::move(m_previous));
}

} // namespace alloc_test
