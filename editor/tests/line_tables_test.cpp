// The per-line tables of the model (colour runs, marker items) against a
// plain array of lines under random inserts, removals and updates.
#include <KRXEditItemDataLines.h>
#include <KRXEditLineColorCache.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <random>
#include <vector>

namespace {

// The group of the list a line holds, -1 for none: each list here holds one
// run whose group names it.
int GroupOf(KRXEditLineColorCache& cache, int line)
{
    KRXEditLineColor* pRuns = cache.Get(line);
    return pRuns && pRuns->GetSize() > 0 ? pRuns->GetAt(0).GetGroup() : -1;
}

// A line's runs in the reference: the group, and when it was last used.
struct Cached
{
    int group = -1;
    unsigned long long use = 0;
};

} // namespace

TEST(LineTables, ColourCacheMovesRunsWithTheirLinesAndKeepsTheLatest)
{
    std::mt19937 rng(3);
    const int capacity = 8;
    KRXEditLineColorCache cache(capacity);
    std::vector<Cached> reference(50);
    unsigned long long clock = 0;
    auto check = [&](int line) {
        const int group = GroupOf(cache, line);
        ASSERT_EQ(reference[line].group, group) << "line " << line;
        if (group >= 0)
            reference[line].use = ++clock;
    };
    for (int step = 0; step < 5000; ++step) {
        SCOPED_TRACE(testing::Message() << "step " << step);
        const int lines = (int)reference.size();
        const int line = (int)(rng() % (unsigned)lines);
        const int last = std::min(lines - 1, line + (int)(rng() % 6));
        const WORD group = (WORD)(1 + rng() % 100);
        switch (rng() % 6) {
        case 0:
            cache.Renew(line)->Add(KRXEditTextColor(group, 0));
            reference[line] = Cached{group, ++clock};
            break;
        case 1: {
            // The most recently used lines stay, as many as the capacity.
            cache.Trim();
            std::vector<unsigned long long> uses;
            for (const Cached& c : reference)
                if (c.group >= 0)
                    uses.push_back(c.use);
            if ((int)uses.size() > 2 * capacity) {
                std::sort(uses.begin(), uses.end());
                const unsigned long long oldestKept = uses[uses.size() - capacity];
                for (Cached& c : reference)
                    if (c.group >= 0 && c.use < oldestKept)
                        c = Cached();
            }
            break;
        }
        case 2:
            cache.Drop(line, last);
            for (int l = line; l <= last; ++l)
                reference[l] = Cached();
            break;
        case 3: {
            const int count = 1 + (int)(rng() % 3);
            cache.InsertLines(line, count);
            reference.insert(reference.begin() + line + 1, (size_t)count, Cached());
            break;
        }
        case 4:
            if (last > line && lines > 10) {
                cache.RemoveLines(line + 1, last);
                reference.erase(reference.begin() + line + 1, reference.begin() + last + 1);
            }
            break;
        default:
            check(line);
        }
        if (HasFatalFailure())
            return;
    }
    for (int line = 0; line < (int)reference.size(); ++line)
        check(line);
    EXPECT_EQ(nullptr, cache.Get((int)reference.size() + 5));
    cache.Clear();
    EXPECT_EQ(nullptr, cache.Get(0));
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

INSTANTIATE_TEST_SUITE_P(ChunkSizes, ItemLines, ::testing::Values(2, 3, 512));
