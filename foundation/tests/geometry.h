/*
 * Turns a RECT, POINT or SIZE, or its loose coordinates, into an array of LONG, so that a test can
 * compare all members at once and print both sides.
 */
#pragma once

#include <windows.h>

#include <array>

// Comparable, printable forms of the platform's geometry structs.
inline std::array<LONG, 4> R(const RECT& r)
{
    return {r.left, r.top, r.right, r.bottom};
}
inline std::array<LONG, 4> R(LONG left, LONG top, LONG right, LONG bottom)
{
    return {left, top, right, bottom};
}
inline std::array<LONG, 2> P(const POINT& p)
{
    return {p.x, p.y};
}
inline std::array<LONG, 2> P(LONG x, LONG y)
{
    return {x, y};
}
inline std::array<LONG, 2> S(const SIZE& s)
{
    return {s.cx, s.cy};
}
inline std::array<LONG, 2> S(LONG cx, LONG cy)
{
    return {cx, cy};
}
