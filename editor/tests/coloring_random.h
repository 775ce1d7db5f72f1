// Random edits for the colouring tests, shared by the tests under every
// code page: edits at random places, and two views of one text whose
// colours must equal those of a fresh model after every step.
#pragma once

#include <KRXEdit.h>

#include <random>
#include <vector>

namespace textmodel_test {

// One edit at random on the first nLines lines: one time in nDeleteOneIn a
// deletion that reaches up to nReach lines further, else from one to
// nMostPieces pieces put in.
void EditAtRandom(KRXEdit& edited, std::mt19937& rng, const std::vector<const char*>& pieces, int nLines,
                  unsigned nDeleteOneIn, unsigned nReach, unsigned nMostPieces);

// Ends of a text, with no line break after them: a comment and a string
// over lines closed where the text ends, and left open.
extern const std::vector<const char*> kTextEnds;

// One edit at the very end of the text: pieces put in, plain text typed,
// one of kTextEnds put in or the last line break taken out.
void EditAtTheEnd(KRXEdit& edited, std::mt19937& rng, const std::vector<const char*>& pieces);

// Two views of one text: edits near the top in the first view, many of them
// plain typing and tag bytes typed one at a time, and some at the end of the
// text, with undo and redo, while the second view shows the lines at the
// end, far below; after every step both views are painted and must show
// what a fresh model colours from the top down, and every tenth step every
// line must. The text starts as pieces at random and one of kTextEnds.
void CheckTwoViews(KRXEdit& edited, const char* language, const std::vector<const char*>& pieces, unsigned seed);

} // namespace textmodel_test
