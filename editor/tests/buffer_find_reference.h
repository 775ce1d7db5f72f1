// A plain reference for the buffer's search without regular expressions:
// every character start in turn, compared with the search text one whole
// character at a time, without case through the run time's comparison of
// that one character; searches of a buffer checked against it; and the
// locale of the run time's character types, which decides what that
// comparison folds, set for a while.
#pragma once

#include "KRXEditBlockBuffer.h"

#include <random>
#include <string>
#include <vector>

namespace buffer_find_test {

bool IsLead(char c);
// The size of the character at text[at]: a lead byte takes the next byte
// along when that can be a second byte (from 0x40 up).
size_t CharSize(const std::string& text, size_t at);
std::vector<int> CharStarts(const std::string& text);

// The match a search from nFrom to nStop finds, or -1. Down: the character
// starts from the first one at or after nFrom up to nStop. Up: a match ends
// at or before nFrom's character start, so the first candidate is the last
// character start at least the pattern's length before it; from there down
// to nStop. starts are the text's character starts.
int ReferenceFind(const std::string& text, const std::vector<int>& starts, int nFrom, int nStop,
                  const std::string& pattern, bool bDown, bool bMatchCase, bool bWholeWord);

// Searches the buffer, which holds the text, for the pattern without case
// nSearches times, each from a random place, down or up, whole words or
// not, to the far end of the text or to a stop before it, and checks each
// against the reference.
void CheckCaseBlindSearches(KRXEditBlockBuffer& buffer, const std::string& text, const std::string& pattern,
                            int nSearches, std::mt19937& rng);

// The locale of the run time's character types for the life of an object.
class CharacterTypeLocale
{
public:
    explicit CharacterTypeLocale(const char* pszLocale);
    ~CharacterTypeLocale();
    bool IsSet() const { return m_bSet; }

private:
    std::string m_before;
    bool m_bSet;
};

} // namespace buffer_find_test
