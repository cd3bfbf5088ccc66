/*
 * Checks the plans for dragging slots within a list, as an insert or as an exchange. A plan gives,
 * for each slot, the old slot whose content goes there, and an empty plan means that nothing is
 * moved. Tables hold exact plans for chosen drags, and the last test goes through every non-empty
 * selection and every target of a six-slot list.
 */
#include "SlotMoves.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

namespace {

std::vector<int> Identity(int count) {
    std::vector<int> v(count);
    std::iota(v.begin(), v.end(), 0);
    return v;
}

// Continues the prefix with slots that keep their content: six given entries and a count of 16 add
// 6 to 15.
std::vector<int> WithPrefix(std::vector<int> prefix, int count) {
    for (int i = int(prefix.size()); i < count; ++i)
        prefix.push_back(i);
    return prefix;
}

// A lost or doubled content leaves a gap or a repeat after sorting. An empty plan passes as well,
// so emptiness has to be checked apart.
bool IsPermutation(const std::vector<int>& from) {
    std::vector<int> sorted = from;
    std::sort(sorted.begin(), sorted.end());
    return sorted == Identity(int(from.size()));
}

struct Case {
    const char* name;
    int count;
    std::vector<int> sources;
    int target;
    std::vector<int> expected; // empty: refused
};

TEST(SlotMoves, InsertPlacesTheRunAndKeepsTheRestInOrder) {
    // In these rows a run wholly below the target ends on it, and other runs start on it. By that,
    // {1, 2, 127} at 126 would need slots 126 to 128 and is refused.
    const Case cases[] = {
        {"two around the target", 13, {2, 10}, 5, {0, 1, 3, 4, 5, 2, 10, 6, 7, 8, 9, 11, 12}},
        {"two behind the target", 13, {10, 11}, 5, {0, 1, 2, 3, 4, 10, 11, 5, 6, 7, 8, 9, 12}},
        {"one downwards", 16, {2}, 5, WithPrefix({0, 1, 3, 4, 5, 2}, 16)},
        {"one upwards", 16, {8}, 5, WithPrefix({0, 1, 2, 3, 4, 8, 5, 6, 7}, 16)},
        {"all before the last",
         128,
         {0, 1},
         127,
         [] {
             // The 126 other contents close up by two slots, and the run takes slots 126 and 127.
             std::vector<int> v;
             for (int i = 2; i < 128; ++i)
                 v.push_back(i);
             v.push_back(0);
             v.push_back(1);
             return v;
         }()},
        {"target among the dragged", 6, {2, 3}, 3, {0, 1, 4, 2, 3, 5}},
        {"onto itself", 16, {15}, 15, Identity(16)},
        {"tail overflow", 128, {1, 2, 127}, 126, {}},
        {"tail overflow of motions", 16, {14, 15}, 15, {}},
        {"unsorted sources", 16, {5, 3}, 1, {}},
        {"duplicate sources", 16, {3, 3}, 1, {}},
        {"source out of range", 16, {16}, 1, {}},
        {"target out of range", 16, {1}, 16, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<int> got = PlanSlotInsert(c.count, c.sources, c.target);
        EXPECT_EQ(got, c.expected);
        if (!got.empty()) {
            EXPECT_TRUE(IsPermutation(got));
        }
    }
}

TEST(SlotMoves, ExchangeKeepsEveryContentOnce) {
    // Source k trades places with slot target + k. Where the two ranges overlap, as {2, 3} onto 3,
    // the sources take slots 3 and 4 and the displaced 4 fills slot 2.
    const Case cases[] = {
        {"plain swap", 16, {3}, 9, WithPrefix({0, 1, 2, 9, 4, 5, 6, 7, 8, 3}, 16)},
        {"overlapping programs", 6, {2, 3}, 3, {0, 1, 4, 2, 3, 5}},
        {"overlapping motions", 16, {3, 4}, 4, WithPrefix({0, 1, 2, 5, 3, 4}, 16)},
        {"onto itself", 16, {7}, 7, Identity(16)},
        {"past the end drops the rest",
         128,
         {0, 1},
         127,
         [] {
             std::vector<int> v = Identity(128);
             // Source 1 would have to go to slot 128, so only 0 and 127 trade places.
             std::swap(v[0], v[127]);
             return v;
         }()},
        {"disjoint pairs", 10, {1, 2}, 6, {0, 6, 7, 3, 4, 5, 1, 2, 8, 9}},
        {"empty sources", 10, {}, 6, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<int> got = PlanSlotExchange(c.count, c.sources, c.target);
        EXPECT_EQ(got, c.expected);
        if (!got.empty()) {
            EXPECT_TRUE(IsPermutation(got));
        }
    }
}

TEST(SlotMoves, EveryInsertAndExchangeOfASmallListIsAPermutation) {
    const int count = 6;
    // Mask 0 is left out because an empty selection has no plan.
    for (int mask = 1; mask < (1 << count); ++mask) {
        std::vector<int> sources;
        for (int i = 0; i < count; ++i)
            if (mask & (1 << i))
                sources.push_back(i);
        for (int t = 0; t < count; ++t) {
            const std::vector<int> ins = PlanSlotInsert(count, sources, t);
            if (!ins.empty()) {
                EXPECT_TRUE(IsPermutation(ins));
                const int start = SlotInsertRunStart(sources, t);
                for (size_t k = 0; k < sources.size(); ++k)
                    EXPECT_EQ(ins[start + k], sources[k]);
            }
            const std::vector<int> ex = PlanSlotExchange(count, sources, t);
            // This must come first, since an empty plan would count as a permutation.
            ASSERT_FALSE(ex.empty());
            EXPECT_TRUE(IsPermutation(ex));
        }
    }
}

} // namespace
