// The per-line tables of the model (colour runs, marker items) against a
// plain array of lines under random inserts, removals and updates.
#include <KRXEditItemDataLines.h>
#include <KRXEditLineColorCache.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <tuple>
#include <random>
#include <utility>
#include <vector>

namespace {

using State = KRXEditLineColorCache::State;

// A list the cache handed out: the one run whose group and length name its
// runs, the state they were coloured in, and the number of lines that hold
// it.
struct ListOf
{
    int group;
    int length;
    State state;
    size_t holders;
};

// A line's list (NULL for none), and whether its runs are to be coloured
// again before they are handed out.
struct Kept
{
    const KRXEditLineColor* list = nullptr;
    bool stale = false;
};

// The cache's lines and lists as a plain array and maps: a line keeps its
// list while it is put with the same runs, also in another state, which the
// list then takes when no other line holds it and no other list holds
// those runs in it; other runs take the list of the same runs in the same
// state, or a new one. Lists no line holds are gone.
class CacheReference
{
public:
    std::vector<Kept> lines = std::vector<Kept>(3000);
    std::map<const KRXEditLineColor*, ListOf> lists;

    // Checks the list the cache put for the line and follows it.
    void Put(int line, int group, int length, const State& state, const KRXEditLineColor* list)
    {
        const Kept old = lines[(size_t)line];
        if (old.list && lists[old.list].group == group && lists[old.list].length == length) {
            ASSERT_EQ(old.list, list) << "the line keeps its list while its runs stay";
            ListOf& kept = lists[old.list];
            if (kept.state != state && kept.holders == 1 && !m_byRuns.count(KeyOf(group, length, state))) {
                m_byRuns.erase(KeyOf(group, length, kept.state));
                kept.state = state;
                m_byRuns[KeyOf(group, length, state)] = list;
            }
            lines[(size_t)line].stale = false;
            return;
        }
        const auto shared = m_byRuns.find(KeyOf(group, length, state));
        if (shared != m_byRuns.end()) {
            ASSERT_EQ(shared->second, list) << "the same runs in the same state share their list";
        } else {
            ASSERT_EQ(0u, lists.count(list)) << "a new list";
            lists[list] = ListOf{group, length, state, 0};
            m_byRuns[KeyOf(group, length, state)] = list;
        }
        ++lists[list].holders;
        lines[(size_t)line] = Kept{list, false};
        Let(old.list);
    }
    // What the cache hands out for the line in the state.
    const KRXEditLineColor* Get(int line, const State& state)
    {
        const Kept& kept = lines[(size_t)line];
        return kept.list && !kept.stale && lists[kept.list].state == state ? kept.list : nullptr;
    }
    void Remove(int first, int last)
    {
        for (int line = first; line <= last; ++line)
            Let(lines[(size_t)line].list);
        lines.erase(lines.begin() + first, lines.begin() + last + 1);
    }

private:
    using Key = std::tuple<int, int, int, int, bool>;
    static Key KeyOf(int group, int length, const State& state)
    {
        return Key(group, length, state.group, state.endColumn, state.highlighted);
    }
    // One line fewer holds the list.
    void Let(const KRXEditLineColor* list)
    {
        if (!list || --lists[list].holders > 0)
            return;
        const ListOf& gone = lists[list];
        m_byRuns.erase(KeyOf(gone.group, gone.length, gone.state));
        lists.erase(list);
    }

    std::map<Key, const KRXEditLineColor*> m_byRuns;
};

} // namespace

TEST(LineTables, ColourCacheKeepsEveryLineAndMovesRunsWithTheirLines)
{
    // Thousands of lines, so that insertions split the chunks of lines and
    // removals empty them; few kinds of runs for most lines, so that lines
    // share lists, and thousands of kinds for the others, so that the lists
    // come and go in numbers; lines put again with the runs they had, in
    // the state they had or in another.
    std::mt19937 rng(3);
    KRXEditLineColorCache cache;
    CacheReference reference;
    auto randomState = [&] {
        State state;
        state.group = (int)(rng() % 3) - 1;
        state.endColumn = state.group >= 0 ? (int)(rng() % 2) - 1 : -1;
        state.highlighted = rng() % 5 == 0;
        return state;
    };
    auto check = [&](int line) {
        const Kept& kept = reference.lines[(size_t)line];
        std::vector<State> states = {State(), randomState()};
        if (kept.list) {
            State other = reference.lists[kept.list].state;
            states.push_back(other);
            other.highlighted = !other.highlighted;
            states.push_back(other);
        }
        for (const State& state : states)
            ASSERT_EQ(reference.Get(line, state), cache.Get(line, state)) << "line " << line;
        // The list is unchanged while a line holds it.
        if (kept.list) {
            const ListOf& list = reference.lists[kept.list];
            ASSERT_EQ(1, kept.list->GetSize());
            ASSERT_EQ(list.group, kept.list->GetAt(0).GetGroup()) << "line " << line;
            ASSERT_EQ(list.length, kept.list->GetAt(0).GetLength()) << "line " << line;
        }
    };
    auto checkAll = [&] {
        for (int line = 0; line < (int)reference.lines.size(); ++line)
            check(line);
        EXPECT_EQ(reference.lists.size(), cache.GetListCount());
    };
    for (int step = 0; step < 6000; ++step) {
        SCOPED_TRACE(testing::Message() << "step " << step);
        const int lines = (int)reference.lines.size();
        const int line = (int)(rng() % (unsigned)lines);
        // Mostly a few lines, now and then thousands.
        const int span = rng() % 50 == 0 ? 1 + (int)(rng() % 2500) : 1 + (int)(rng() % 6);
        const int last = std::min(lines - 1, line + span - 1);
        switch (rng() % 7) {
        case 0:
        case 1: {
            const int group = 1 + (int)(rng() % 6);
            const int length = rng() % 4 == 0 ? 2 + (int)(rng() % 3000) : 1;
            const State state = randomState();
            const KRXEditLineColor* list = cache.Put(line, KRXEditLineColor((WORD)group, (WORD)length), state);
            reference.Put(line, group, length, state, list);
            break;
        }
        case 2: {
            // The line coloured again with the runs it has.
            const Kept& kept = reference.lines[(size_t)line];
            if (!kept.list)
                break;
            const ListOf runs = reference.lists[kept.list];
            const State state = rng() % 2 ? runs.state : randomState();
            const KRXEditLineColor* list =
                cache.Put(line, KRXEditLineColor((WORD)runs.group, (WORD)runs.length), state);
            reference.Put(line, runs.group, runs.length, state, list);
            break;
        }
        case 3:
            cache.Drop(line, last);
            for (int l = line; l <= last; ++l)
                reference.lines[(size_t)l].stale = reference.lines[(size_t)l].list != nullptr;
            break;
        case 4:
            cache.InsertLines(line, span);
            reference.lines.insert(reference.lines.begin() + line + 1, (size_t)span, Kept());
            break;
        case 5:
            if (lines - (last - line) > 100) {
                cache.RemoveLines(line + 1, last);
                reference.Remove(line + 1, last);
            }
            break;
        default:
            check(line);
        }
        if (HasFatalFailure())
            return;
        if (step % 1000 == 999) {
            checkAll();
            if (HasFatalFailure())
                return;
        }
    }
    checkAll();
    EXPECT_EQ(nullptr, cache.Get((int)reference.lines.size() + 5, State()));
    cache.Clear();
    EXPECT_EQ(nullptr, cache.Get(0, State()));
    EXPECT_EQ(0u, cache.GetListCount());
}

TEST(LineTables, ColourCacheFindsEachOfThousandsOfListsAsOthersComeAndGo)
{
    // 5,000 kinds of runs, each on four lines; then every other kind goes
    // with its lines, and each kind is put on a new line: one left must be
    // found as the list it was, the others made anew.
    const int kKinds = 5000;
    KRXEditLineColorCache cache;
    auto runsOf = [](int kind) { return KRXEditLineColor(1, (WORD)(kind + 1)); };
    std::vector<const KRXEditLineColor*> lists;
    for (int line = 0; line < 4 * kKinds; ++line)
        lists.push_back(cache.Put(line, runsOf(line % kKinds), State()));
    EXPECT_EQ((size_t)kKinds, cache.GetListCount());
    for (int line = kKinds; line < 4 * kKinds; ++line)
        ASSERT_EQ(lists[(size_t)(line % kKinds)], lists[(size_t)line]) << "line " << line;
    for (int line = 4 * kKinds - 1; line >= 0; --line)
        if (line % 2 == 1)
            cache.RemoveLines(line, line);
    EXPECT_EQ((size_t)kKinds / 2, cache.GetListCount());
    for (int kind = 0; kind < kKinds; ++kind) {
        const KRXEditLineColor* list = cache.Put(2 * kKinds + kind, runsOf(kind), State());
        ASSERT_NE(nullptr, list);
        EXPECT_EQ(kind + 1, list->GetAt(0).GetLength());
        if (kind % 2 == 0) {
            ASSERT_EQ(lists[(size_t)kind], list) << "kind " << kind << " kept its list";
        }
    }
    EXPECT_EQ((size_t)kKinds, cache.GetListCount());
}

namespace {

// The entries of a table, in order.
std::vector<KRXEditItemDataLines::Entry> EntriesOf(const KRXEditItemDataLines& items)
{
    std::vector<KRXEditItemDataLines::Entry> entries;
    items.ForEach(0, INT_MAX, [&](const KRXEditItemDataLines::Entry& entry) {
        entries.push_back(entry);
        return true;
    });
    return entries;
}

// The lines each entry holds, as (first, count) pairs.
std::vector<std::pair<int, int>> EntryLines(const std::vector<KRXEditItemDataLines::Entry>& entries)
{
    std::vector<std::pair<int, int>> lines;
    for (const KRXEditItemDataLines::Entry& entry : entries)
        lines.emplace_back(entry.line, entry.count);
    return lines;
}

// Items and changed marks on lines 0 to nLines - 1, the same in both tables:
// a line gets an item when a pick out of oneIn is 0, the mark when it is 1.
void FillBoth(std::mt19937& rng, std::vector<KRXEditItemData>& items, int nLines, unsigned oneIn,
              KRXEditItemDataLines& a, KRXEditItemDataLines& b)
{
    for (int line = 0; line < nLines; ++line) {
        const unsigned pick = rng() % oneIn;
        KRXEditItemData* item = &items[rng() % items.size()];
        for (KRXEditItemDataLines* table : {&a, &b}) {
            if (pick == 0)
                table->Add(line, item);
            else if (pick == 1)
                table->MarkChanged(line, line);
        }
    }
}

} // namespace

// Chunks of a few entries, so that edits cross chunk edges, empty chunks
// and split them; and the ordinary size.
class ItemLines : public ::testing::TestWithParam<int>
{
};

TEST_P(ItemLines, ItemsAndChangedStretchesMoveWithTheirLines)
{
    std::mt19937 rng(4);
    KRXEditItemDataLines items;
    items.SetMaxChunkEntries(GetParam());
    // Per line: its item, kChangedOnly for the changed mark alone, or NULL.
    KRXEditItemData changedOnly;
    KRXEditItemData* const kChangedOnly = &changedOnly;
    std::vector<KRXEditItemData*> reference(120, nullptr);
    std::vector<KRXEditItemData*> owned;
    auto held = [&](int line) {
        return items.IsChangedOnly(line) ? kChangedOnly : items.Get(line);
    };
    for (int step = 0; step < 5000; ++step) {
        SCOPED_TRACE(testing::Message() << "step " << step);
        const int lines = (int)reference.size();
        const int line = (int)(rng() % (unsigned)lines);
        const int last = std::min(lines - 1, line + (int)(rng() % (rng() % 8 == 0 ? 40 : 6)));
        switch (rng() % 6) {
        case 0:
            if (!reference[line]) {
                owned.push_back(new KRXEditItemData);
                items.Add(line, owned.back());
                reference[line] = owned.back();
            }
            break;
        case 1:
            ASSERT_EQ(reference[line] == kChangedOnly ? nullptr : reference[line], items.Take(line));
            reference[line] = nullptr;
            break;
        case 2: {
            const int count = 1 + (int)(rng() % 3);
            items.InsertLines(line, count);
            reference.insert(reference.begin() + line, (size_t)count, nullptr);
            break;
        }
        case 3: {
            if (lines - (last - line + 1) < 60)
                break;
            std::vector<KRXEditItemDataLines::Entry> removed;
            items.RemoveLines(line, last, &removed);
            std::vector<KRXEditItemData*> gone;
            for (const auto& entry : removed)
                for (int l = entry.line; l < entry.line + entry.count; ++l)
                    gone.push_back(entry.item ? entry.item : kChangedOnly);
            std::vector<KRXEditItemData*> expected;
            for (int l = line; l <= last; ++l)
                if (reference[l])
                    expected.push_back(reference[l]);
            ASSERT_EQ(expected, gone);
            reference.erase(reference.begin() + line, reference.begin() + last + 1);
            break;
        }
        case 4:
            if (line == last) {
                const KRXEditItemDataLines::MarkRoom room = items.ReserveMarkChanged(line);
                ASSERT_EQ(reference[line] == kChangedOnly, room == KRXEditItemDataLines::Marked);
                if (reference[line] && reference[line] != kChangedOnly) {
                    ASSERT_EQ(KRXEditItemDataLines::Ready, room);
                }
            }
            items.MarkChanged(line, last);
            for (int l = line; l <= last; ++l)
                if (!reference[l])
                    reference[l] = kChangedOnly;
            break;
        default:
            ASSERT_EQ(reference[line], held(line));
        }
        // Entries in order, stretches that meet joined, and the walks
        // start at the first entry that holds or follows a line (forward)
        // and the last that holds or precedes it (backward).
        const std::vector<KRXEditItemDataLines::Entry> entries = EntriesOf(items);
        for (size_t i = 1; i < entries.size(); ++i) {
            const auto& a = entries[i - 1];
            const auto& b = entries[i];
            ASSERT_LT(a.line + a.count - 1, b.line);
            ASSERT_FALSE(!a.item && !b.item && a.line + a.count == b.line);
        }
        ASSERT_EQ(entries.empty() ? -1 : entries.back().line + entries.back().count - 1,
                  items.GetLastLine());
        int forward = -1, backward = -1;
        items.ForEach(line, INT_MAX, [&](const KRXEditItemDataLines::Entry& entry) {
            forward = entry.line;
            return false;
        });
        items.ForEachBackward(0, line, [&](const KRXEditItemDataLines::Entry& entry) {
            backward = entry.line;
            return false;
        });
        int expectedForward = -1, expectedBackward = -1;
        for (const auto& entry : entries) {
            if (expectedForward < 0 && entry.line + entry.count > line)
                expectedForward = entry.line;
            if (entry.line <= line)
                expectedBackward = entry.line;
        }
        ASSERT_EQ(expectedForward, forward);
        ASSERT_EQ(expectedBackward, backward);
    }
    int entries = 0;
    for (int line = 0; line < (int)reference.size(); ++line) {
        ASSERT_EQ(reference[line], held(line)) << "line " << line;
        entries += reference[line] != nullptr && reference[line] != kChangedOnly;
    }
    for (const auto& entry : EntriesOf(items))
        entries -= entry.item != nullptr;
    EXPECT_EQ(0, entries);
    // Keeping some entries keeps exactly those.
    items.KeepOnly([](const KRXEditItemDataLines::Entry& entry) { return entry.item == nullptr; });
    for (int line = 0; line < (int)reference.size(); ++line)
        ASSERT_EQ(reference[line] == kChangedOnly ? kChangedOnly : nullptr, held(line)) << "line " << line;
    for (KRXEditItemData* item : owned)
        delete item;
}

// The entries of some lines copied aside, edited there and put back in
// place of the lines they came from (as an edit of the text moves them when
// it must not change them half-way) end as the same edits made in place
// leave them, with the later lines moved, both on chunks of a few entries.
TEST_P(ItemLines, LinesEditedAsideAndPutBackAgreeWithThemEditedInPlace)
{
    std::mt19937 rng(5);
    KRXEditItemDataLines inPlace, aside;
    inPlace.SetMaxChunkEntries(GetParam());
    aside.SetMaxChunkEntries(GetParam());
    std::vector<KRXEditItemData> items(40);
    int lines = 200;
    FillBoth(rng, items, lines, 4, inPlace, aside);
    for (int step = 0; step < 600; ++step) {
        SCOPED_TRACE(testing::Message() << "step " << step);
        const int first = (int)(rng() % (unsigned)lines);
        const int last = std::min(lines - 1, first + (int)(rng() % 12));
        KRXEditItemDataLines region;
        aside.CopyLines(first, last, &region);
        int delta = 0;
        for (int edit = (int)(rng() % 4); edit >= 0; --edit) {
            // Anywhere among the lines, as they stand after the edits before.
            const int end = last + delta;
            const int line = first + (int)(rng() % (unsigned)(end - first + 2));
            switch (rng() % 3) {
            case 0: {
                const int count = 1 + (int)(rng() % 3);
                inPlace.InsertLines(line, count);
                region.InsertLines(line, count);
                delta += count;
                break;
            }
            case 1: {
                const int to = std::min(end, line + (int)(rng() % 3));
                if (line > end || lines + delta - (to - line + 1) < 20)
                    break;
                std::vector<KRXEditItemDataLines::Entry> removedInPlace, removedAside;
                inPlace.RemoveLines(line, to, &removedInPlace);
                region.RemoveLines(line, to, &removedAside);
                ASSERT_EQ(EntryLines(removedInPlace), EntryLines(removedAside));
                delta -= to - line + 1;
                break;
            }
            default: {
                const int to = std::min(end, line + (int)(rng() % 4));
                inPlace.MarkChanged(line, to);
                region.MarkChanged(line, to);
            }
            }
        }
        KRXEditItemDataLines::Rewrite rewrite;
        aside.PrepareRewrite(first, last, delta, region, &rewrite);
        aside.ApplyRewrite(rewrite);
        lines += delta;
        const std::vector<KRXEditItemDataLines::Entry> expected = EntriesOf(inPlace);
        const std::vector<KRXEditItemDataLines::Entry> found = EntriesOf(aside);
        ASSERT_EQ(EntryLines(expected), EntryLines(found));
        for (size_t i = 0; i < expected.size(); ++i)
            ASSERT_EQ(expected[i].item, found[i].item) << "entry " << i;
        ASSERT_EQ(inPlace.GetLastLine(), aside.GetLastLine());
    }
}

// Many runs of lines marked changed at once, prepared and then applied,
// leave the entries as marking each run in place does, and hand on the
// items on their lines; runs few and far apart among many entries, runs
// next to stretches and items, and runs on every line, on an empty table
// and past its last entry.
TEST_P(ItemLines, RunsMarkedThroughARewriteAgreeWithThemMarkedOneByOne)
{
    std::mt19937 rng(6);
    std::vector<KRXEditItemData> items(40);
    for (int round = 0; round < 400; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        KRXEditItemDataLines inPlace, rewritten;
        inPlace.SetMaxChunkEntries(GetParam());
        rewritten.SetMaxChunkEntries(GetParam());
        const int lines = 1 + (int)(rng() % 300);
        const unsigned density = rng() % 4;
        if (density > 0)
            FillBoth(rng, items, lines, density * 2, inPlace, rewritten);
        std::vector<KRXEditSpliceMap::LineRun> runs;
        const int gap = 1 + (int)(rng() % (rng() % 2 ? 4 : 80));
        for (int line = (int)(rng() % 3); line < lines + 20; line += 1 + (int)(rng() % (unsigned)gap)) {
            const int last = line + (int)(rng() % (rng() % 3 ? 1 : 5));
            runs.push_back(KRXEditSpliceMap::LineRun{line, last});
            line = last + 1;
        }
        std::vector<KRXEditItemData*> expectedItems;
        for (const KRXEditSpliceMap::LineRun& run : runs) {
            inPlace.ForEach(run.first, run.last, [&](const KRXEditItemDataLines::Entry& entry) {
                if (entry.item)
                    expectedItems.push_back(entry.item);
                return true;
            });
            inPlace.MarkChanged(run.first, run.last);
        }
        std::vector<KRXEditItemData*> found;
        KRXEditItemDataLines::Rewrite rewrite;
        rewritten.PrepareMarkChanged(runs, &found, &rewrite);
        rewritten.ApplyRewrite(rewrite);
        EXPECT_EQ(expectedItems, found);
        const std::vector<KRXEditItemDataLines::Entry> expected = EntriesOf(inPlace);
        const std::vector<KRXEditItemDataLines::Entry> entries = EntriesOf(rewritten);
        ASSERT_EQ(EntryLines(expected), EntryLines(entries));
        for (size_t i = 0; i < expected.size(); ++i)
            ASSERT_EQ(expected[i].item, entries[i].item) << "entry " << i;
        ASSERT_EQ(inPlace.GetLastLine(), rewritten.GetLastLine());
        // The chunks it wrote find their lines as the others do.
        for (int line = 0; line < lines + 30; ++line) {
            ASSERT_EQ(inPlace.IsChangedOnly(line), rewritten.IsChangedOnly(line)) << "line " << line;
            ASSERT_EQ(inPlace.Get(line), rewritten.Get(line)) << "line " << line;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(ChunkSizes, ItemLines, ::testing::Values(2, 3, 512));
