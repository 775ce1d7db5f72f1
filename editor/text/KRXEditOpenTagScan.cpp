#include "KRXEditOpenTagScan.h"

#include "KRXEditByteScan.h"

#include <algorithm>
#include <cstring>

namespace {

// The first occurrence of text among the n bytes at p, -1 when none.
int FindText(const char* p, int n, const std::string& text)
{
    const int length = (int)text.size();
    if (length == 1)
        return KRXEditFindFirstByte(p, n, text[0]);
    for (int at = 0; at + length <= n; ++at) {
        const int skipped = KRXEditFindBytePair(p + at, n - length + 2 - at, text[0], text[1]);
        if (skipped < 0)
            return -1;
        at += skipped;
        if (std::memcmp(p + at + 2, text.data() + 2, (size_t)length - 2) == 0)
            return at;
    }
    return -1;
}

// The first occurrence of the tag's begin text that starts before nLimit
// and is not followed by its end text on its line; nLimit when none.
int FirstLeftOpen(const char* p, int n, int nLimit, char chTerminator, const KRXEditTagTexts& tag)
{
    if (tag.end.empty())
        return nLimit;
    const int beginLength = (int)tag.begin.size();
    // An end text found after one occurrence also closes the later ones on
    // its line that end before it starts.
    int closedUpTo = 0;
    for (int at = 0; at < nLimit;) {
        const int found = FindText(p + at, std::min(n, nLimit + beginLength - 1) - at, tag.begin);
        if (found < 0)
            return nLimit;
        const int begin = at + found;
        const int afterBegin = begin + beginLength;
        if (afterBegin > closedUpTo) {
            const int toLineEnd = KRXEditFindFirstByte(p + begin, n - begin, chTerminator);
            const int lineEnd = toLineEnd < 0 ? n : begin + toLineEnd;
            const int end = afterBegin <= lineEnd ? FindText(p + afterBegin, lineEnd - afterBegin, tag.end) : -1;
            if (end < 0)
                return begin;
            closedUpTo = afterBegin + end;
        }
        at = begin + 1;
    }
    return nLimit;
}

} // namespace

int KRXEditFindLineLeavingTagOpen(const char* p, int n, char chTerminator,
                                  const std::vector<KRXEditTagTexts>& tags)
{
    int first = n;
    for (const KRXEditTagTexts& tag : tags)
        first = FirstLeftOpen(p, n, first, chTerminator, tag);
    if (first >= n)
        return -1;
    while (first > 0 && p[first - 1] != chTerminator)
        --first;
    return first;
}
