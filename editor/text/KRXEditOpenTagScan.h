// Lines on which no multi-line tag can stay open. Colouring a line records a
// comment span only where a multi-line tag opens at its begin text and its
// end text does not follow on the same line; so a line on which every begin
// text of every multi-line tag is followed, on that line, by the end text of
// its tag cannot record one, whatever the colouring makes of its other
// characters. Telling such lines apart is a scan of their bytes, much
// cheaper than colouring them.
#pragma once

#include <string>
#include <vector>

struct KRXEditTagTexts
{
    std::string begin; // not empty
    std::string end;   // empty: the tag ends with its line
};

// The offset of the start of the first line among the n bytes at p (whole
// lines, each ended by chTerminator except perhaps the last) on which an
// occurrence of a begin text is not followed by its tag's end text before
// the line's terminator; -1 when there is no such line. Bytes are compared
// exactly, one byte per character.
int KRXEditFindLineLeavingTagOpen(const char* p, int n, char chTerminator,
                                  const std::vector<KRXEditTagTexts>& tags);
