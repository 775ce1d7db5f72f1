#include "KRXEditByteScan.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

#if defined(__SSE2__)
// Bit i set when byte i of the sixteen at p is ch.
inline unsigned MatchMask(const char* p, __m128i needle)
{
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    return (unsigned)_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, needle));
}
#endif

} // namespace

size_t KRXEditStringLength(const char* p)
{
    const char* q = p;
#if defined(__SSE2__)
    // Byte by byte up to a sixteen-byte boundary: from there on every load
    // lies within an aligned block that holds a byte of the string, so it
    // never reaches a page the string does not touch.
    for (; (reinterpret_cast<uintptr_t>(q) & 15) != 0; ++q)
        if (*q == '\0')
            return (size_t)(q - p);
    const __m128i zero = _mm_setzero_si128();
    for (;; q += 16) {
        const __m128i bytes = _mm_load_si128(reinterpret_cast<const __m128i*>(q));
        const unsigned mask = (unsigned)_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, zero));
        if (mask != 0)
            return (size_t)(q - p) + (size_t)__builtin_ctz(mask);
    }
#else
    while (*q != '\0')
        ++q;
    return (size_t)(q - p);
#endif
}

int KRXEditFindFirstByte(const char* p, int n, char ch)
{
    int i = 0;
#if defined(__SSE2__)
    const __m128i needle = _mm_set1_epi8(ch);
    for (; i + 16 <= n; i += 16) {
        const unsigned mask = MatchMask(p + i, needle);
        if (mask != 0)
            return i + __builtin_ctz(mask);
    }
#endif
    for (; i < n; ++i)
        if (p[i] == ch)
            return i;
    return -1;
}

#if defined(__SSE2__)
namespace {

// How the bytes a scan looks for are told apart: one byte; either of two;
// either of two that differ in bit 0x20 alone (the two cases of an ASCII
// letter), which one comparison tells once that bit is set in every byte.
enum class Pair { One, Two, Folded };

template <bool HIGH>
inline bool IsWanted(char c, char a, char b)
{
    return c == a || c == b || (HIGH && (unsigned char)c >= 0x80);
}

// What the scan compares the bytes with: the wanted byte and the other
// one, or the folded byte and the bit that folds.
template <Pair PAIR>
inline __m128i FirstOf(char a)
{
    return _mm_set1_epi8(PAIR == Pair::Folded ? (char)(a | 0x20) : a);
}

template <Pair PAIR>
inline __m128i SecondOf(char b)
{
    return _mm_set1_epi8(PAIR == Pair::Folded ? (char)0x20 : b);
}

// The bytes of the sixteen that FindFirstByteOf looks for, as a mask.
template <Pair PAIR, bool HIGH>
inline __m128i Wanted(__m128i bytes, __m128i first, __m128i second)
{
    __m128i wanted;
    if (PAIR == Pair::Folded)
        wanted = _mm_cmpeq_epi8(_mm_or_si128(bytes, second), first);
    else
        wanted = _mm_cmpeq_epi8(bytes, first);
    if (PAIR == Pair::Two)
        wanted = _mm_or_si128(wanted, _mm_cmpeq_epi8(bytes, second));
    // The top bit of each byte marks the bytes from 0x80 up.
    if (HIGH)
        wanted = _mm_or_si128(wanted, bytes);
    return wanted;
}

// Bit i set when byte i of the sixteen at q (aligned) is wanted.
template <Pair PAIR, bool HIGH>
inline unsigned WantedOf16(const char* q, __m128i first, __m128i second)
{
    return (unsigned)_mm_movemask_epi8(
        Wanted<PAIR, HIGH>(_mm_load_si128(reinterpret_cast<const __m128i*>(q)), first, second));
}

// The same for the sixty-four bytes at q, tested at once first.
template <Pair PAIR, bool HIGH>
inline unsigned long long WantedOf64(const char* q, __m128i first, __m128i second)
{
    const __m128i* v = reinterpret_cast<const __m128i*>(q);
    const __m128i w0 = Wanted<PAIR, HIGH>(_mm_load_si128(v), first, second);
    const __m128i w1 = Wanted<PAIR, HIGH>(_mm_load_si128(v + 1), first, second);
    const __m128i w2 = Wanted<PAIR, HIGH>(_mm_load_si128(v + 2), first, second);
    const __m128i w3 = Wanted<PAIR, HIGH>(_mm_load_si128(v + 3), first, second);
    if (_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(w0, w1), _mm_or_si128(w2, w3))) == 0)
        return 0;
    return (unsigned long long)(unsigned)_mm_movemask_epi8(w0) |
           (unsigned long long)(unsigned)_mm_movemask_epi8(w1) << 16 |
           (unsigned long long)(unsigned)_mm_movemask_epi8(w2) << 32 |
           (unsigned long long)(unsigned)_mm_movemask_epi8(w3) << 48;
}

// A search of the whole text for a byte it does not hold reads every byte:
// from the first sixteen-byte boundary on, the loads are aligned (none
// straddles two cache lines, wherever the block's bytes begin) and
// sixty-four bytes are tested per step, with one comparison for one byte
// or a letter's two cases, two for other pairs.
template <Pair PAIR, bool HIGH>
int FindFirstOf(const char* p, int n, char a, char b)
{
    int i = 0;
    for (; i < n && (reinterpret_cast<uintptr_t>(p + i) & 15) != 0; ++i)
        if (IsWanted<HIGH>(p[i], a, b))
            return i;
    const __m128i first = FirstOf<PAIR>(a);
    const __m128i second = SecondOf<PAIR>(b);
    for (; i + 64 <= n; i += 64)
        if (const unsigned long long mask = WantedOf64<PAIR, HIGH>(p + i, first, second))
            return i + __builtin_ctzll(mask);
    for (; i + 16 <= n; i += 16)
        if (const unsigned mask = WantedOf16<PAIR, HIGH>(p + i, first, second))
            return i + __builtin_ctz(mask);
    for (; i < n; ++i)
        if (IsWanted<HIGH>(p[i], a, b))
            return i;
    return -1;
}

// scan(Pair, high) with the kind of pair a and b make and bHigh as
// compile-time constants, so that each scan compares no more than it needs.
template <class SCAN>
int ScanFor(char a, char b, bool bHigh, SCAN scan)
{
    using One = std::integral_constant<Pair, Pair::One>;
    using Two = std::integral_constant<Pair, Pair::Two>;
    using Folded = std::integral_constant<Pair, Pair::Folded>;
    if (a == b)
        return bHigh ? scan(One(), std::true_type()) : scan(One(), std::false_type());
    if ((a ^ b) == 0x20)
        return bHigh ? scan(Folded(), std::true_type()) : scan(Folded(), std::false_type());
    return bHigh ? scan(Two(), std::true_type()) : scan(Two(), std::false_type());
}

} // namespace
#endif

int KRXEditFindFirstByteOf(const char* p, int n, char a, char b, bool bHigh)
{
#if defined(__SSE2__)
    return ScanFor(a, b, bHigh, [&](auto pair, auto high) {
        return FindFirstOf<decltype(pair)::value, decltype(high)::value>(p, n, a, b);
    });
#else
    for (int i = 0; i < n; ++i)
        if (p[i] == a || p[i] == b || (bHigh && (unsigned char)p[i] >= 0x80))
            return i;
    return -1;
#endif
}

#if defined(__SSE2__)
namespace {

// The same from the end down: aligned from the last sixteen-byte boundary
// before the end, sixty-four bytes a step.
template <Pair PAIR, bool HIGH>
int FindLastOf(const char* p, int n, char a, char b)
{
    int i = n;
    while (i > 0 && (reinterpret_cast<uintptr_t>(p + i) & 15) != 0)
        if (IsWanted<HIGH>(p[--i], a, b))
            return i;
    const __m128i first = FirstOf<PAIR>(a);
    const __m128i second = SecondOf<PAIR>(b);
    for (; i >= 64; i -= 64)
        if (const unsigned long long mask = WantedOf64<PAIR, HIGH>(p + i - 64, first, second))
            return i - 64 + 63 - __builtin_clzll(mask);
    for (; i >= 16; i -= 16)
        if (const unsigned mask = WantedOf16<PAIR, HIGH>(p + i - 16, first, second))
            return i - 16 + 31 - __builtin_clz(mask);
    while (i-- > 0)
        if (IsWanted<HIGH>(p[i], a, b))
            return i;
    return -1;
}

} // namespace
#endif

int KRXEditFindLastByteOf(const char* p, int n, char a, char b, bool bHigh)
{
#if defined(__SSE2__)
    return ScanFor(a, b, bHigh, [&](auto pair, auto high) {
        return FindLastOf<decltype(pair)::value, decltype(high)::value>(p, n, a, b);
    });
#else
    for (int i = n; i-- > 0;)
        if (p[i] == a || p[i] == b || (bHigh && (unsigned char)p[i] >= 0x80))
            return i;
    return -1;
#endif
}

int KRXEditFindBytePair(const char* p, int n, char a, char b)
{
    int i = 0;
#if defined(__SSE2__)
    // The two bytes compared at sixteen places at once: a byte that is
    // common alone (the slash of a line comment) stops the scan only where
    // its partner follows.
    const __m128i first = _mm_set1_epi8(a);
    const __m128i second = _mm_set1_epi8(b);
    for (; i + 17 <= n; i += 16) {
        const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i + 1));
        const unsigned mask = (unsigned)_mm_movemask_epi8(
            _mm_and_si128(_mm_cmpeq_epi8(here, first), _mm_cmpeq_epi8(next, second)));
        if (mask != 0)
            return i + __builtin_ctz(mask);
    }
#endif
    for (; i + 1 < n; ++i)
        if (p[i] == a && p[i + 1] == b)
            return i;
    return -1;
}

void KRXEditFindByte(const char* p, int n, char ch, int nBase, std::vector<int>* pAfter)
{
    int i = 0;
#if defined(__SSE2__)
    const __m128i needle = _mm_set1_epi8(ch);
    for (; i + 16 <= n; i += 16) {
        for (unsigned mask = MatchMask(p + i, needle); mask != 0; mask &= mask - 1)
            pAfter->push_back(nBase + i + __builtin_ctz(mask) + 1);
    }
#endif
    for (; i < n; ++i)
        if (p[i] == ch)
            pAfter->push_back(nBase + i + 1);
}

int KRXEditCountByte(const char* p, int n, char ch, int* pLastAfter)
{
    int count = 0;
    int i = 0;
#if defined(__SSE2__)
    // Each of the sixteen byte lanes counts the matches in its column, up to
    // 255 rounds at a time, and then the lanes are summed: no bit count per
    // sixteen bytes, which is a library call where the processor is not
    // known to count bits.
    const __m128i needle = _mm_set1_epi8(ch);
    const __m128i zero = _mm_setzero_si128();
    while (i + 16 <= n) {
        const int rounds = std::min((n - i) / 16, 255);
        __m128i lanes = zero;
        for (int r = 0; r < rounds; ++r, i += 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
            lanes = _mm_sub_epi8(lanes, _mm_cmpeq_epi8(bytes, needle));
        }
        const __m128i sums = _mm_sad_epu8(lanes, zero);
        count += _mm_cvtsi128_si32(sums) + _mm_cvtsi128_si32(_mm_unpackhi_epi64(sums, sums));
    }
#endif
    for (; i < n; ++i)
        count += p[i] == ch;
    if (pLastAfter)
        *pLastAfter = count > 0 ? KRXEditFindLastByteOf(p, n, ch, ch, false) + 1 : 0;
    return count;
}

bool KRXEditNulsToSpaces(char* p, int n)
{
    bool replaced = false;
    char* const end = p + n;
    for (char* q = p; (q = static_cast<char*>(std::memchr(q, '\0', (size_t)(end - q)))) != NULL; ++q) {
        *q = ' ';
        replaced = true;
    }
    return replaced;
}
