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

// Two views of one text: edits near the top in the first view, many of them
// plain typing and tag bytes typed one at a time, with undo and redo, while
// the second view shows lines far below; after every step both views are
// painted and must show what a fresh model colours from the top down, and
// every tenth step every line must. The text starts as pieces at random.
void CheckTwoViews(KRXEdit& edited, const char* language, const std::vector<const char*>& pieces, unsigned seed);

} // namespace textmodel_test
