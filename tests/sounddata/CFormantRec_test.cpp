/*
 * Tries the edits of a recording laid out as frames of band levels: normalize, truncate, change of
 * duration, and undo. GetDataSize() says how many frames count, but the buffer is longer and can
 * keep levels beyond that count. Normalizing and changing the duration take an undo copy, which
 * ExecuteEditUndo() swaps with the current state.
 */
#include "CFormantRec.h"

#include <gtest/gtest.h>

namespace {

// Reaches into the buffer without looking at the count, so tests can place levels beyond it.
uint8_t& Level(CFormantRec& m, int frame, int band) {
    return m.GetData()[frame * CFormantRec::kBands + band];
}

} // namespace

TEST(CFormantRec, NormalizeTruncatesTheDoubleProduct) {
    // Levels are multiplied by 255 / maximum and the fraction is dropped. With a maximum of 128,
    // 64 becomes 127.5 and so 127; with 25, the maximum itself lands just under 255 and becomes
    // 254.
    struct Case {
        int maximum;
        int other;
        int maximumAfter;
        int otherAfter;
    };
    // 255 / 25 * 25 falls just short of 255 in double arithmetic.
    const Case cases[] = {
        {128, 64, 255, 127}, {25, 10, 254, 102}, {100, 1, 254, 2}, {255, 7, 255, 7}};
    for (const Case& c : cases) {
        CFormantRec m;
        m.SetDataSize(2);
        Level(m, 0, 3) = uint8_t(c.maximum);
        Level(m, 1, 15) = uint8_t(c.other);
        Level(m, 2, 0) = 9; // beyond the count: untouched
        ASSERT_TRUE(m.ExecuteNormalize());
        EXPECT_EQ(Level(m, 0, 3), c.maximumAfter) << c.maximum;
        EXPECT_EQ(Level(m, 1, 15), c.otherAfter) << c.maximum;
        EXPECT_EQ(Level(m, 2, 0), 9);
    }
}

TEST(CFormantRec, NormalizeOfSilenceOnlyTakesTheUndoCopy) {
    // With no frames there is no maximum to scale by. The call still succeeds and leaves every
    // level alone.
    CFormantRec m;
    Level(m, 0, 0) = 50; // beyond the count of 0
    EXPECT_TRUE(m.ExecuteNormalize());
    EXPECT_TRUE(m.IsUndoValid());
    EXPECT_EQ(Level(m, 0, 0), 50);
    EXPECT_TRUE(m.ExecuteEditUndo());
    EXPECT_EQ(Level(m, 0, 0), 50);
    EXPECT_EQ(m.GetDataSize(), 0);
}

TEST(CFormantRec, TruncateMovesTheMotionAndClearsTheTail) {
    CFormantRec m;
    m.SetDataSize(100);
    for (int f = 0; f < 3; ++f)
        Level(m, f, 5) = 40;
    Level(m, 3, 7) = 41;
    Level(m, 99, 0) = 77;
    Level(m, 400, 0) = 1; // old tail beyond the count
    // Frames 0 to 2 reach 40, which is not above the threshold, so they go. Frame 3 with 41
    // becomes frame 0, frame 99 becomes 96, and 97 frames remain.
    ASSERT_TRUE(m.ExecuteTrancate(40));
    EXPECT_EQ(m.GetDataSize(), 97);
    EXPECT_EQ(Level(m, 0, 7), 41);
    EXPECT_EQ(Level(m, 96, 0), 77);
    for (int f = 97; f < CFormantRec::kMaxFrames; ++f)
        for (int b = 0; b < CFormantRec::kBands; ++b)
            ASSERT_EQ(Level(m, f, b), 0) << f;

    // The highest level left is 77, so everything goes. 254 is still accepted as a threshold, 255
    // is not.
    EXPECT_TRUE(m.ExecuteTrancate(254));
    EXPECT_EQ(m.GetDataSize(), 0) << "nothing above the threshold";
    EXPECT_EQ(Level(m, 0, 7), 0);
    EXPECT_FALSE(m.ExecuteTrancate(255));
    EXPECT_FALSE(m.ExecuteTrancate(-1));
}

TEST(CFormantRec, DurationUndoAndAssign) {
    CFormantRec m;
    m.SetDataSize(100);
    Level(m, 150, 2) = 33;
    EXPECT_FALSE(m.ExecuteDurationEdit(751));
    EXPECT_FALSE(m.IsUndoValid()) << "a refused edit takes no undo copy";
    ASSERT_TRUE(m.ExecuteDurationEdit(200));
    EXPECT_EQ(m.GetDataSize(), 200);
    EXPECT_EQ(Level(m, 150, 2), 33) << "the kept levels show again";
    EXPECT_TRUE(m.ExecuteEditUndo());
    EXPECT_EQ(m.GetDataSize(), 100);
    EXPECT_TRUE(m.ExecuteEditUndo()) << "a second undo redoes";
    EXPECT_EQ(m.GetDataSize(), 200);

    EXPECT_FALSE(m.SetDataSize(751));
    EXPECT_FALSE(m.SetDataSize(-1));
    CFormantRec other;
    other.SetDataSize(12);
    Level(other, 700, 1) = 5;
    m.Assign(other);
    EXPECT_EQ(m.GetDataSize(), 12);
    EXPECT_EQ(Level(m, 700, 1), 5) << "levels beyond the count are copied too";
    EXPECT_FALSE(m.ExecuteEditUndo()) << "Assign drops the undo copy";
    // Takes a fresh undo copy, so the refused undo below shows that Clear() drops it too.
    m.ExecuteNormalize();
    m.Clear();
    EXPECT_FALSE(m.ExecuteEditUndo());
    EXPECT_EQ(Level(m, 700, 1), 0);
}
