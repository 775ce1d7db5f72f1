#pragma once

#include <afx.h>

#include <exception>

namespace skarven::foundation {

// Runs a step whose failure must not take the place of one already on its
// way: taking back what an interrupted operation did, or giving back what it
// held. The step's own exception is dropped (the class library's exception
// object freed). Returns whether the step ran to its end.
template <class STEP>
bool RunDroppingFailure(STEP step) noexcept
{
    try {
        step();
        return true;
    } catch (CException* e) {
        e->Delete();
    } catch (...) {
    }
    return false;
}

// Forgets a failure kept to be raised later.
inline void DropFailure(std::exception_ptr* pFailure) noexcept
{
    if (*pFailure)
        RunDroppingFailure([pFailure] { std::rethrow_exception(*pFailure); });
    *pFailure = nullptr;
}

// Inside a handler: keeps the exception being handled to be raised later,
// unless a failure is kept already, which goes first; this one is dropped.
inline void KeepFirstFailure(std::exception_ptr* pKept) noexcept
{
    std::exception_ptr failure = std::current_exception();
    if (*pKept)
        DropFailure(&failure);
    else
        *pKept = failure;
}

} // namespace skarven::foundation
