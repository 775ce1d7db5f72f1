// The per-line tables of the model (colour runs, marker items) against a
// plain array of lines under random inserts, removals and updates.
#include <KRXEditItemDataLines.h>
#include <KRXEditLineColorCache.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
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

} // namespace

TEST(LineTables, ColourCacheMovesRunsWithTheirLines)
{
    std::mt19937 rng(3);
    KRXEditLineColorCache cache;
    std::vector<int> reference(50, -1);
    for (int step = 0; step < 5000; ++step) {
        SCOPED_TRACE(testing::Message() << "step " << step);
        const int lines = (int)reference.size();
        const int line = (int)(rng() % (unsigned)lines);
        const int last = std::min(lines - 1, line + (int)(rng() % 6));
        const WORD group = (WORD)(1 + rng() % 100);
        switch (rng() % 6) {
        case 0:
            cache.Renew(line)->Add(KRXEditTextColor(group, 0));
            reference[line] = group;
            break;
        case 1:
            cache.SetSpan(line, last, group);
            for (int l = line; l <= last; ++l)
                reference[l] = group;
            break;
        case 2:
            cache.Drop(line, last);
            for (int l = line; l <= last; ++l)
                reference[l] = -1;
            break;
        case 3: {
            const int count = 1 + (int)(rng() % 3);
            cache.InsertLines(line, count);
            reference.insert(reference.begin() + line + 1, (size_t)count, -1);
            break;
        }
        case 4:
            if (last > line && lines > 10) {
                cache.RemoveLines(line + 1, last);
                reference.erase(reference.begin() + line + 1, reference.begin() + last + 1);
            }
            break;
        default:
            ASSERT_EQ(reference[line], GroupOf(cache, line));
        }
    }
    for (int line = 0; line < (int)reference.size(); ++line)
        ASSERT_EQ(reference[line], GroupOf(cache, line)) << "line " << line;
    EXPECT_EQ(nullptr, cache.Get((int)reference.size() + 5));
    cache.Clear();
    EXPECT_EQ(nullptr, cache.Get(0));
}

TEST(LineTables, ItemsMoveWithTheirLines)
{
    std::mt19937 rng(4);
    KRXEditItemDataLines items;
    std::vector<KRXEditItemData*> reference(40, nullptr);
    std::vector<KRXEditItemData*> owned;
    // The entries in order, as the model walks them.
    auto entriesInOrder = [&]() {
        std::vector<std::pair<int, KRXEditItemData*>> entries;
        for (int i = 0; i < items.GetCount(); ++i)
            entries.emplace_back(items.GetLineAt(i), items.GetItemAt(i));
        return entries;
    };
    for (int step = 0; step < 5000; ++step) {
        SCOPED_TRACE(testing::Message() << "step " << step);
        const int lines = (int)reference.size();
        const int line = (int)(rng() % (unsigned)lines);
        switch (rng() % 6) {
        case 0:
            if (!reference[line]) {
                owned.push_back(new KRXEditItemData);
                items.Add(line, owned.back());
                reference[line] = owned.back();
            }
            break;
        case 5: {
            // A run of lines one after another, as an edit marks them.
            const int last = std::min(lines - 1, line + (int)(rng() % 12));
            for (int l = line; l <= last; ++l) {
                if (reference[l])
                    continue;
                owned.push_back(new KRXEditItemData);
                items.Add(l, owned.back());
                reference[l] = owned.back();
            }
            std::vector<std::pair<int, KRXEditItemData*>> expected;
            for (int l = 0; l < (int)reference.size(); ++l)
                if (reference[l])
                    expected.emplace_back(l, reference[l]);
            ASSERT_EQ(expected, entriesInOrder());
            for (int l = 0; l <= (int)reference.size(); ++l) {
                const auto at = std::lower_bound(expected.begin(), expected.end(), l,
                                                 [](const std::pair<int, KRXEditItemData*>& e, int n) {
                                                     return e.first < n;
                                                 });
                ASSERT_EQ((int)(at - expected.begin()), items.FindFirstAtOrAfter(l)) << "line " << l;
            }
            break;
        }
        case 1:
            ASSERT_EQ(reference[line], items.Take(line));
            reference[line] = nullptr;
            break;
        case 2: {
            const int count = 1 + (int)(rng() % 3);
            items.InsertLines(line, count);
            reference.insert(reference.begin() + line, (size_t)count, nullptr);
            break;
        }
        case 3: {
            const int last = std::min(lines - 1, line + (int)(rng() % 4));
            if (lines - (last - line + 1) < 10)
                break;
            std::vector<std::pair<int, KRXEditItemData*>> removed;
            items.RemoveLines(line, last, &removed);
            std::vector<std::pair<int, KRXEditItemData*>> expected;
            for (int l = line; l <= last; ++l)
                if (reference[l])
                    expected.emplace_back(l, reference[l]);
            ASSERT_EQ(expected, removed);
            reference.erase(reference.begin() + line, reference.begin() + last + 1);
            break;
        }
        default:
            ASSERT_EQ(reference[line], items.Get(line));
        }
    }
    int count = 0;
    for (int line = 0; line < (int)reference.size(); ++line) {
        ASSERT_EQ(reference[line], items.Get(line)) << "line " << line;
        count += reference[line] != nullptr;
    }
    EXPECT_EQ(count, items.GetCount());
    for (KRXEditItemData* item : owned)
        delete item;
}

TEST(LineTables, ItemsComeAndGoInAnyOrder)
{
    // More items than one block holds, given back in a shuffled order and
    // taken again: every live item keeps its own value at its own address.
    struct Derived : KRXEditItemData
    {
        DWORD extra[5] = {1, 2, 3, 4, 5};
    };
    std::mt19937 rng(6);
    std::vector<KRXEditItemData*> live;
    KRXEditItemData* derived = new Derived;
    for (int round = 0; round < 3; ++round) {
        while (live.size() < 20000) {
            live.push_back(new KRXEditItemData);
            live.back()->m_dwValue = (DWORD)rng();
            live.back()->m_bits.SetBit(18, TRUE);
        }
        std::shuffle(live.begin(), live.end(), rng);
        std::map<KRXEditItemData*, DWORD> values;
        for (KRXEditItemData* item : live)
            ASSERT_TRUE(values.emplace(item, item->m_dwValue).second) << "one address, two items";
        for (size_t i = 0; i < 15000; ++i) {
            ASSERT_EQ(values[live.back()], live.back()->m_dwValue);
            ASSERT_TRUE(live.back()->m_bits.GetBit(18));
            delete live.back();
            live.pop_back();
        }
    }
    EXPECT_EQ(5u, static_cast<Derived*>(derived)->extra[4]);
    delete derived;
    for (KRXEditItemData* item : live)
        delete item;
}
