// Running out of memory at a chosen allocation, for the tests of what an
// operation leaves behind when it does. The program that links
// allocation_failure.cpp allocates everything through its global operator
// new: the standard containers through the form that raises std::bad_alloc,
// the class library's arrays and lists through the form that answers NULL,
// upon which the class library raises its memory exception.
#pragma once

#include <afx.h>

#include <functional>

namespace alloc_test {

// The n-th allocation from now on fails, once; 0: none fails.
void FailAllocation(int n);
// Whether the allocation set to fail was reached.
bool AllocationFailed();

// How an operation ended with one allocation set to fail.
struct Outcome
{
    // It ran out of memory: the memory exception of the class library or
    // std::bad_alloc reached the caller.
    bool threw = false;
    // The allocation set to fail was reached: the operation needs it (when
    // it did not throw, it got over the failure).
    bool reached = false;
};

// Runs the operation with its n-th allocation failing.
Outcome RunFailingAt(int n, const std::function<void()>& operation);

// Runs attempt(n, outcome) for n = 1, 2, ... after a run of operation with
// its n-th allocation failing, until a run no longer reaches it; at most
// nMost runs (a test fails beyond). prepare comes before each run. Returns
// the number of runs.
int ForEachFailingAllocation(int nMost, const std::function<void()>& prepare,
                             const std::function<void()>& operation,
                             const std::function<void(int, const Outcome&)>& attempt);

} // namespace alloc_test
