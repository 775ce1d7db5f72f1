// CTime: a point in time, in seconds since 1970-01-01 00:00 UTC.
#pragma once

#include "afx_config.h"

class CTime
{
public:
    CTime() noexcept : m_time(0) {}
    CTime(__time64_t time) noexcept : m_time(time) {}
    // From a file time (UTC); 0 for a zero file time.
    explicit CTime(const FILETIME& fileTime) noexcept;

    __time64_t GetTime() const noexcept { return m_time; }

    bool operator==(CTime t) const noexcept { return m_time == t.m_time; }
    bool operator!=(CTime t) const noexcept { return m_time != t.m_time; }
    bool operator<(CTime t) const noexcept { return m_time < t.m_time; }
    bool operator>(CTime t) const noexcept { return m_time > t.m_time; }
    bool operator<=(CTime t) const noexcept { return m_time <= t.m_time; }
    bool operator>=(CTime t) const noexcept { return m_time >= t.m_time; }

private:
    __time64_t m_time;
};
