/*
 * Hands out consecutive seeds until the budget is spent, or a single seed read from the
 * environment.
 */
#include "seeded_rounds.h"

#include <cstdlib>

namespace krx::test {

SeededRounds::SeededRounds(const char* variable, DWORD budget) : m_budget(budget), m_started(GetTickCount())
{
    const char* const only = std::getenv(variable);
    m_only = only != nullptr;
    m_first = only ? (unsigned)std::strtoul(only, nullptr, 10) : 1;
}

bool SeededRounds::Next(unsigned* pSeed)
{
    if (m_rounds > 0 && (m_only || !TimeLeft()))
        return false;
    *pSeed = m_first + (unsigned)m_rounds++;
    return true;
}

bool SeededRounds::TimeLeft() const
{
    // Unsigned subtraction keeps the elapsed time right when the tick count wraps.
    return GetTickCount() - m_started < m_budget;
}

} // namespace krx::test
