// The comment spans the model keeps, with the move of the spans below an
// edit put off, against a plain array of spans under random insertions,
// replacements, removals, moves and updates: every span, its tag, whether
// it was closed and every search by position must agree after each step.
#include <KRXEditSpanList.h>

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

struct Kept
{
    KRXEditMLComment span;
    KRXEditSpanTag tag;
    bool closed;
};

// A span over a line or a few, with one of a few tags, that begins after
// the line nAfter and ends before the line nBefore (which leave room for
// it).
Kept SpanBetween(std::mt19937& rng, int nAfter, int nBefore)
{
    const int first = nAfter + 1 + (int)(rng() % (unsigned)(nBefore - nAfter - 1));
    const int last = first + (int)(rng() % (unsigned)(nBefore - first));
    Kept kept;
    kept.span = KRXEditMLComment(first, (int)(rng() % 9), last, 10 + (int)(rng() % 9), -1);
    kept.tag.group = (WORD)(rng() % 3);
    kept.tag.endText = (WORD)(rng() % 2);
    kept.closed = rng() % 4 != 0;
    return kept;
}

void ExpectSame(const std::vector<Kept>& reference, const KRXEditSpanList& list, std::mt19937& rng)
{
    ASSERT_EQ((INT_PTR)reference.size(), list.GetSize());
    for (size_t i = 0; i < reference.size(); ++i) {
        const KRXEditMLComment span = list.Get((INT_PTR)i);
        ASSERT_TRUE(span.start == reference[i].span.start && span.end == reference[i].span.end) << "span " << i;
        ASSERT_TRUE(list.GetEnd((INT_PTR)i) == reference[i].span.end) << "span " << i;
        ASSERT_TRUE(list.GetTag((INT_PTR)i) == reference[i].tag) << "span " << i;
        ASSERT_EQ(reference[i].closed, list.IsClosed((INT_PTR)i)) << "span " << i;
    }
    const int lastLine = reference.empty() ? 10 : reference.back().span.end.line + 10;
    for (int probe = 0; probe < 20; ++probe) {
        const KRXEditLineCol pos((int)(rng() % (unsigned)lastLine), (int)(rng() % 20));
        size_t first = 0;
        while (first < reference.size() && reference[first].span.end < pos)
            ++first;
        ASSERT_EQ((INT_PTR)first, list.FindFirstEndingAtOrAfter(pos)) << "at " << pos.line << ", " << pos.column;
    }
}

} // namespace

TEST(SpanList, FollowsAPlainArrayOfSpans)
{
    // Spans a few lines long with wide gaps between, so that new spans fit
    // in and moves keep the order; moves at the same place add up, moves
    // elsewhere fold the pending one in first.
    for (unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        std::mt19937 rng(seed);
        KRXEditSpanList list;
        std::vector<Kept> reference;
        // The line before a span (-1 for the first) and after it (far below
        // the last).
        auto lineBefore = [&](size_t i) { return i == 0 ? -1 : reference[i - 1].span.end.line; };
        auto lineAfter = [&](size_t i) { return i < reference.size() ? reference[i].span.start.line : lineBefore(i) + 200; };
        size_t lastMove = 0;
        for (int step = 0; step < 3000; ++step) {
            SCOPED_TRACE(testing::Message() << "step " << step);
            size_t at = rng() % (reference.size() + 1);
            switch (rng() % 6) {
            case 0:
            case 1:
                if (lineAfter(at) - lineBefore(at) >= 2) {
                    const Kept kept = SpanBetween(rng, lineBefore(at), lineAfter(at));
                    list.Insert((INT_PTR)at, kept.span, kept.tag, kept.closed);
                    reference.insert(reference.begin() + (long)at, kept);
                }
                break;
            case 2: {
                // Up to two spans in place of up to two.
                const size_t last = std::min(reference.size(), at + rng() % 3);
                const int after = lineBefore(at);
                const int before = lineAfter(last);
                std::vector<Kept> put;
                for (int n = (int)(rng() % 3), from = after; n > 0 && before - from >= 2; --n) {
                    put.push_back(SpanBetween(rng, from, std::min(before, from + 40)));
                    from = put.back().span.end.line;
                }
                // All of them closed but the last, which may run off.
                std::vector<KRXEditMLComment> spans;
                std::vector<KRXEditSpanTag> tags;
                for (Kept& kept : put) {
                    spans.push_back(kept.span);
                    tags.push_back(kept.tag);
                    kept.closed = &kept == &put.back() ? kept.closed : true;
                }
                list.Replace((INT_PTR)at, (INT_PTR)last - 1, spans, tags, put.empty() || put.back().closed);
                reference.erase(reference.begin() + (long)at, reference.begin() + (long)last);
                reference.insert(reference.begin() + (long)at, put.begin(), put.end());
                break;
            }
            case 3:
                if (rng() % 8 == 0) {
                    list.RemoveFrom((INT_PTR)at);
                    reference.erase(reference.begin() + (long)at, reference.end());
                }
                break;
            case 4: {
                // Lines put in or taken out above the span at the index,
                // often at the place of the last move.
                if (rng() % 2 && lastMove <= reference.size())
                    at = lastMove;
                lastMove = at;
                const int room = lineAfter(at) - lineBefore(at) - 1;
                const int lines = (int)(rng() % 12) - std::min(room, 6);
                list.MoveLines((INT_PTR)at, lines);
                for (size_t i = at; i < reference.size(); ++i) {
                    reference[i].span.start.line += lines;
                    reference[i].span.end.line += lines;
                }
                break;
            }
            default:
                if (at < reference.size()) {
                    const Kept kept = SpanBetween(rng, lineBefore(at), lineAfter(at + 1));
                    list.Set((INT_PTR)at, kept.span);
                    reference[at].span = kept.span;
                }
            }
            ASSERT_NO_FATAL_FAILURE(ExpectSame(reference, list, rng));
        }
        list.RemoveAll();
        EXPECT_EQ(0, list.GetSize());
    }
}
