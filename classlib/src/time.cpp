/*
 * Turns a Windows file time into whole seconds since 1970-01-01; a zero file time gives 0.
 */
#include "afx_time.h"

CTime::CTime(const FILETIME& fileTime) noexcept : m_time(0)
{
    ULONGLONG ticks = ((ULONGLONG)fileTime.dwHighDateTime << 32) | fileTime.dwLowDateTime;
    if (ticks == 0)
        return;
    // File times count 100 ns steps since 1601-01-01.
    const ULONGLONG epochDifference = 116444736000000000ULL;
    m_time = (__time64_t)(((LONGLONG)ticks - (LONGLONG)epochDifference) / 10000000LL);
}
