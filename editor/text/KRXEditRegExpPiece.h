// A piece of the text as a regular-expression search hands it to the engine
// (KRXEditBlockBuffer::GetRegExpPiece): at most KRXEditRegExp::MaxPieceBytes
// from where the search goes on, cut after its last line break, or inside a
// line longer than that.
#pragma once

struct KRXEditRegExpPiece
{
    // Where the search goes on: a character start.
    int start = 0;
    // Where its bytes begin: the start, or, when the start lies inside a
    // line, the character before it, which the engine is given for "^" and
    // word boundaries.
    int context = 0;
    // Where it ends.
    int end = 0;
};
