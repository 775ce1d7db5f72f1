/*
 * Works out a search's answer from a plain string, slowly, and holds the block buffer's Find to
 * it. ReferenceFind walks the ascending list CharStarts builds, down or up, and takes the first
 * place that passes SameCharacters and, if asked, WholeWord. CheckCaseBlindSearches turns random
 * offsets into lines and columns for the buffer and compares the two outcomes as offsets. Case
 * folding follows the run time's process-wide locale, so a CharacterTypeLocale must be in place
 * before the searches it is meant to affect.
 */
#include "buffer_find_reference.h"

#include <gtest/gtest.h>
#include <mbctype.h>
#include <mbstring.h>

#include <algorithm>
#include <clocale>
#include <cstring>

namespace buffer_find_test {

bool IsLead(char c)
{
    // Ask at a character start: a second byte can have a lead byte's value, and the byte alone
    // decides here.
    return _ismbblead((unsigned char)c) != 0;
}

size_t CharSize(const std::string& text, size_t at)
{
    // A lead byte at the end of the text or before a line feed (0x0A) counts as one byte, so it
    // never swallows a line break.
    return IsLead(text[at]) && at + 1 < text.size() && (unsigned char)text[at + 1] >= 0x40 ? 2 : 1;
}

std::vector<int> CharStarts(const std::string& text)
{
    std::vector<int> starts;
    for (size_t at = 0; at < text.size(); at += CharSize(text, at))
        starts.push_back((int)at);
    return starts;
}

namespace {

// The text at s holds the pattern's characters, each compared whole: the
// same bytes, or, without case, the same to the run time's comparison of
// that one character; a lead byte alone matches only itself alone.
bool SameCharacters(const std::string& text, int s, const std::string& pattern, bool bMatchCase)
{
    size_t t = (size_t)s;
    for (size_t p = 0; p < pattern.size();) {
        const size_t size = CharSize(pattern, p);
        if (t >= text.size() || CharSize(text, t) != size)
            return false;
        const bool same =
            bMatchCase || (size == 1 && (IsLead(pattern[p]) || IsLead(text[t])))
                ? text.compare(t, size, pattern, p, size) == 0
                : _mbsnbicmp((const unsigned char*)text.data() + t, (const unsigned char*)pattern.data() + p,
                             size) == 0;
        if (!same)
            return false;
        t += size;
        p += size;
    }
    return true;
}

// Delimiters or the line's visible end on both sides of the n bytes at s.
bool WholeWord(const std::string& text, int s, int n)
{
    static const char kDelimiters[] = "\t \\\"'`~-=!@#$%^&*()_+[]{}|;:.,<>/?";
    // Looking back from s - 1 keeps a line feed at s itself in its own line. With none before,
    // npos + 1 wraps to 0, the first line's start.
    const size_t lineStart = s == 0 ? 0 : text.rfind('\n', (size_t)s - 1) + 1;
    const size_t lf = text.find('\n', (size_t)s);
    const size_t rawEnd = lf == std::string::npos ? text.size() : lf + 1;
    size_t visibleEnd = lf == std::string::npos ? text.size() : lf;
    if (visibleEnd > lineStart && text[visibleEnd - 1] == '\r')
        --visibleEnd;
    const int column = s - (int)lineStart;
    auto delimiterAt = [&](size_t at) {
        // strchr also finds the set's terminating zero, so a zero byte in the text has to be ruled
        // out first.
        return at < rawEnd && text[at] != '\0' && std::strchr(kDelimiters, text[at]) != NULL;
    };
    const bool left = column == 0 || delimiterAt((size_t)s - 1);
    // In "ab foo\r\nx" the match at 3 ends the line: column 3 equals 6 visible bytes less 3. A
    // match running past the visible end fails both tests.
    const bool right = column == (int)(visibleEnd - lineStart) - n || delimiterAt((size_t)(s + n));
    return left && right;
}

} // namespace

int ReferenceFind(const std::string& text, const std::vector<int>& starts, int nFrom, int nStop,
                  const std::string& pattern, bool bDown, bool bMatchCase, bool bWholeWord)
{
    const int n = (int)pattern.size();
    // The character start at or after nFrom, or the end.
    auto start = std::lower_bound(starts.begin(), starts.end(), nFrom);
    const int from = start == starts.end() ? (int)text.size() : *start;
    auto matches = [&](int s) {
        return s + n <= (int)text.size() && SameCharacters(text, s, pattern, bMatchCase) &&
               (!bWholeWord || WholeWord(text, s, n));
    };
    if (bDown) {
        for (auto it = start; it != starts.end() && *it <= nStop; ++it)
            if (matches(*it))
                return *it;
        return -1;
    }
    // "abcabc" searched up for "bc" from 5 begins at 5 - 2 = 3 and finds 1, not the match at 4. A
    // negative limit leaves no candidates.
    for (auto it = std::upper_bound(starts.begin(), starts.end(), from - n); it != starts.begin();) {
        --it;
        if (*it < nStop)
            break;
        if (matches(*it))
            return *it;
    }
    return -1;
}

void CheckCaseBlindSearches(KRXEditBlockBuffer& buffer, const std::string& text, const std::string& pattern,
                            int nSearches, std::mt19937& rng)
{
    auto pick = [&](int n) { return (int)(rng() % (unsigned)n); };
    const std::vector<int> starts = CharStarts(text);
    for (int search = 0; search < nSearches; ++search) {
        const bool bDown = pick(2) == 0;
        const bool bWholeWord = pick(4) == 0;
        const int from = pick((int)text.size() + 1);
        // A nearer stop lies between from and the far end, both included, so pick is given at
        // least 1 and never divides by zero.
        const int stop = pick(2) ? (bDown ? (int)text.size() : 0)
                                 : (bDown ? from + pick((int)text.size() - from + 1) : pick(from + 1));
        // A stop at the start would send the search round the text.
        if (stop == from)
            continue;
        int line = 0, column = 0, stopLine = 0, stopColumn = 0;
        ASSERT_TRUE(buffer.OffsetToPosition(from, &line, &column));
        ASSERT_TRUE(buffer.OffsetToPosition(stop, &stopLine, &stopColumn));
        SCOPED_TRACE(testing::Message() << "from " << from << " to " << stop << (bDown ? " down" : " up")
                                        << ", whole word " << bWholeWord);
        const int expected = ReferenceFind(text, starts, from, stop, pattern, bDown, false, bWholeWord);
        int foundLine = -1, foundColumn = -1;
        const int n = buffer.Find(line, column, &foundLine, &foundColumn, pattern.c_str(), bDown, FALSE, FALSE,
                                  bWholeWord, FALSE, stopLine, stopColumn);
        if (expected < 0) {
            EXPECT_EQ(0, n);
            continue;
        }
        ASSERT_EQ((int)pattern.size(), n);
        EXPECT_EQ(expected, buffer.PositionToOffset(foundLine, foundColumn));
    }
}

// setlocale may reuse the string it returns, so the name is copied before the body changes the
// locale.
CharacterTypeLocale::CharacterTypeLocale(const char* pszLocale) : m_before(std::setlocale(LC_CTYPE, NULL))
{
    m_bSet = std::setlocale(LC_CTYPE, pszLocale) != NULL;
}

CharacterTypeLocale::~CharacterTypeLocale()
{
    // Objects whose lives overlap must end in reverse order for the first locale to come back.
    std::setlocale(LC_CTYPE, m_before.c_str());
}

} // namespace buffer_find_test
