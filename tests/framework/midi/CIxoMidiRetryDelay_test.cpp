/*
 * Checks the delays Next hands out: each is double the one before, held at the ceiling, until
 * Reset goes back to the first.
 */
#include "CIxoMidiRetryDelay.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

TEST(MidiRetryDelay, DoublesUpToItsCeilingAndStartsAgainAfterAReset) {
    CIxoMidiRetryDelay delay;
    std::vector<int> seen;
    for (int i = 0; i < 7; ++i)
        seen.push_back(delay.Next());
    EXPECT_EQ(seen, (std::vector<int>{100, 200, 400, 800, 1600, 1600, 1600}));
    delay.Reset();
    EXPECT_EQ(delay.Next(), 100);

    // A ceiling below the first delay, or none at all, holds at the first; huge ones never
    // overflow.
    const struct {
        int first, ceiling;
        std::vector<int> delays;
    } cases[] = {
        {5, 12, {5, 10, 12, 12}},
        {50, 10, {50, 50, 50}},
        {0, 0, {1, 1}},
        {1 << 30, 0x7FFFFFFF, {1 << 30, 0x7FFFFFFF, 0x7FFFFFFF}},
    };
    // One object serves all the cases, so SetLimits must also restart the sequence. With 5 and 12,
    // the doubled 20 is held at 12.
    for (const auto& c : cases) {
        delay.SetLimits(c.first, c.ceiling);
        std::vector<int> got;
        for (size_t i = 0; i < c.delays.size(); ++i)
            got.push_back(delay.Next());
        EXPECT_EQ(got, c.delays) << c.first << " " << c.ceiling;
    }
}

} // namespace
