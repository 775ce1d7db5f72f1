// The per-line tables of the model (colour runs, marker items) against a
// plain array of lines under random inserts, removals and updates.
#include <KRXEditItemDataLines.h>
#include <KRXEditLineColorCache.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <random>
#include <utility>
#include <vector>

namespace {

using State = KRXEditLineColorCache::State;

// A line's runs in the reference: one run whose group names them (-1 for
// none), computed in a state of a few; and the list the cache handed out
// for them.
struct Kept
{
    int group = -1;
    int length = 0;
    State state;
    const KRXEditLineColor* list = nullptr;
};

} // namespace

TEST(LineTables, ColourCacheKeepsEveryLineAndMovesRunsWithTheirLines)
{
    // Thousands of lines, so that insertions split the chunks of lines and
    // removals empty them; few kinds of runs for most lines, so that lines
    // share lists, and thousands of kinds for the others, so that the lists
    // come and go in numbers.
    std::mt19937 rng(3);
    KRXEditLineColorCache cache;
    std::vector<Kept> reference(3000);
    auto randomState = [&] {
        State state;
        state.group = (int)(rng() % 3) - 1;
        state.endColumn = state.group >= 0 ? (int)(rng() % 2) - 1 : -1;
        state.highlighted = rng() % 5 == 0;
        return state;
    };
    auto check = [&](int line) {
        const Kept& kept = reference[(size_t)line];
        State other = kept.state;
        other.highlighted = !other.highlighted;
        ASSERT_EQ(nullptr, cache.Get(line, other)) << "line " << line << " in another state";
        const KRXEditLineColor* list = cache.Get(line, kept.state);
        if (kept.group < 0) {
            ASSERT_EQ(nullptr, list) << "line " << line;
            return;
        }
        // The list handed out for the line is handed out again, unchanged.
        ASSERT_EQ(kept.list, list) << "line " << line;
        ASSERT_EQ(1, list->GetSize());
        ASSERT_EQ(kept.group, list->GetAt(0).GetGroup()) << "line " << line;
        ASSERT_EQ(kept.length, list->GetAt(0).GetLength()) << "line " << line;
    };
    auto checkAll = [&] {
        // Lines of the same runs in the same state share their list.
        std::vector<const KRXEditLineColor*> lists;
        for (int line = 0; line < (int)reference.size(); ++line) {
            check(line);
            if (reference[(size_t)line].list)
                lists.push_back(reference[(size_t)line].list);
        }
        std::sort(lists.begin(), lists.end());
        lists.erase(std::unique(lists.begin(), lists.end()), lists.end());
        EXPECT_EQ(lists.size(), cache.GetListCount());
    };
    for (int step = 0; step < 6000; ++step) {
        SCOPED_TRACE(testing::Message() << "step " << step);
        const int lines = (int)reference.size();
        const int line = (int)(rng() % (unsigned)lines);
        // Mostly a few lines, now and then thousands.
        const int span = rng() % 50 == 0 ? 1 + (int)(rng() % 2500) : 1 + (int)(rng() % 6);
        const int last = std::min(lines - 1, line + span - 1);
        switch (rng() % 6) {
        case 0:
        case 1: {
            Kept& kept = reference[(size_t)line];
            const int group = 1 + (int)(rng() % 6);
            const int length = rng() % 4 == 0 ? 2 + (int)(rng() % 3000) : 1;
            const State state = randomState();
            const KRXEditLineColor* list = cache.Put(line, KRXEditLineColor((WORD)group, (WORD)length), state);
            if (kept.group == group && kept.length == length && kept.state == state) {
                ASSERT_EQ(kept.list, list) << "the same runs keep their list";
            }
            kept = Kept{group, length, state, list};
            // The same runs in the same state anywhere share the list.
            for (const Kept& other : reference) {
                if (other.group == group && other.length == length && other.state == state) {
                    ASSERT_EQ(list, other.list);
                }
            }
            break;
        }
        case 2:
            cache.Drop(line, last);
            for (int l = line; l <= last; ++l)
                reference[(size_t)l] = Kept();
            break;
        case 3:
            cache.InsertLines(line, span);
            reference.insert(reference.begin() + line + 1, (size_t)span, Kept());
            break;
        case 4:
            if (lines - (last - line) > 100) {
                cache.RemoveLines(line + 1, last);
                reference.erase(reference.begin() + line + 1, reference.begin() + last + 1);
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
    EXPECT_EQ(nullptr, cache.Get((int)reference.size() + 5, State()));
    cache.Clear();
    EXPECT_EQ(nullptr, cache.Get(0, reference[0].state));
    EXPECT_EQ(0u, cache.GetListCount());
}

TEST(LineTables, ColourCacheFindsEachOfThousandsOfListsAsOthersComeAndGo)
{
    // 5,000 kinds of runs, each on four lines; then every other kind goes
    // from every line, and each kind left is put on a new line: it must be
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
    for (int line = 0; line < 4 * kKinds; ++line)
        if (line % 2 == 1)
            cache.Drop(line, line);
    EXPECT_EQ((size_t)kKinds / 2, cache.GetListCount());
    for (int kind = 0; kind < kKinds; ++kind) {
        const KRXEditLineColor* list = cache.Put(4 * kKinds + kind, runsOf(kind), State());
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
    for (int line = 0; line < lines; ++line) {
        const unsigned pick = rng() % 4;
        KRXEditItemData* item = &items[rng() % items.size()];
        for (KRXEditItemDataLines* table : {&inPlace, &aside}) {
            if (pick == 0)
                table->Add(line, item);
            else if (pick == 1)
                table->MarkChanged(line, line);
        }
    }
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

INSTANTIATE_TEST_SUITE_P(ChunkSizes, ItemLines, ::testing::Values(2, 3, 512));
