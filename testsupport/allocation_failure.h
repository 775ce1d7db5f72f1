// Running out of memory at a chosen allocation, for the tests of what an
// operation leaves behind when it does. The program that links
// allocation_failure.cpp allocates everything through its global operator
// new: the standard containers through the form that raises std::bad_alloc,
// the class library's arrays and lists through the form that answers NULL,
// upon which the class library raises its memory exception.
#pragma once

#include <afxwin.h>

#include <functional>

namespace alloc_test {

// The n-th allocation from now on fails, once; 0: none fails. With nAgain,
// the nAgain-th allocation after that one fails as well: memory runs out
// again while an operation takes back what it did.
void FailAllocation(int n, int nAgain = 0);
// Whether the allocation set to fail was reached, and the one after it.
bool AllocationFailed();
bool AllocationFailedAgain();

// How an operation ended with one allocation set to fail.
struct Outcome
{
    // It ran out of memory: the memory exception of the class library or
    // std::bad_alloc reached the caller.
    bool threw = false;
    // The allocation set to fail was reached: the operation needs it (when
    // it did not throw, it got over the failure).
    bool reached = false;
    // The second allocation set to fail was reached too.
    bool reachedAgain = false;
};

// Runs the operation with its n-th allocation failing (and the nAgain-th
// after it).
Outcome RunFailingAt(int n, const std::function<void()>& operation, int nAgain = 0);

// Runs attempt(n, outcome) for n = 1, 2, ... after a run of operation with
// its n-th allocation failing, until a run no longer reaches it; at most
// nMost runs (a test fails beyond). prepare comes before each run. Returns
// the number of runs.
int ForEachFailingAllocation(int nMost, const std::function<void()>& prepare,
                             const std::function<void()>& operation,
                             const std::function<void(int, const Outcome&)>& attempt);

// Answers every message box with OK while it lives, counting the class
// library's out-of-memory reports and the other boxes, and keeping the text
// of the first other one. It allocates nothing while the boxes come: they
// come while memory runs out.
class MessageBoxes
{
public:
    MessageBoxes();
    ~MessageBoxes();
    MessageBoxes(const MessageBoxes&) = delete;
    MessageBoxes& operator=(const MessageBoxes&) = delete;

    int reports = 0;
    int others = 0;
    char firstOther[256] = {};

private:
    char m_report[256] = {};
    AfxMessageBoxHook m_previous;
};

} // namespace alloc_test
