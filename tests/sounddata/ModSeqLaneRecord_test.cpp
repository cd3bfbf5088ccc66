// The dragged mod sequence: what it carries, and which items are refused.
#include "ModSeqLaneRecord.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The lane number 10 x timbre + sequence opens each block, for example 12 for timbre 1 and
// sequence 2, so a mix-up between lanes cannot go unseen. Step bytes stay between 56 and 74,
// inside the accepted range of 1 to 127.
COMB_PARAM MakeRecord() {
    COMB_PARAM record{};
    // The name is longer than the 12 bytes an item keeps, and no terminator is copied.
    std::memcpy(record.m_aucCommon, "Bright Lead 2 long", 18);
    for (int t = 0; t < 4; ++t)
        for (int s = 0; s < 3; ++s) {
            uint8_t* block = record.m_asTimb[t].m_aucMSeqLane[s];
            block[0] = uint8_t(10 * t + s);
            block[1] = 0x80;
            for (int n = 0; n < 16; ++n)
                block[2 + n] = uint8_t(64 + n - 8 + t);
        }
    return record;
}

// Packing is checked byte by byte first and only then by unpacking, since a round trip alone would
// not notice a layout that is wrong in the same way on both sides.
TEST(ModSeqLaneRecord, CarriesTheSequenceAsStoredAndRoundTrips) {
    const COMB_PARAM record = MakeRecord();
    const tagModSeqLaneItem item = MakeModSeqLaneItem(77, 1, 2, record);
    const std::vector<uint8_t> bytes = PackModSeqLaneItem(item);
    ASSERT_EQ(bytes.size(), kModSeqLaneItemSize);
    // The three words are compared as the host stores them.
    const int32_t words[3] = {77, 1, 2};
    EXPECT_EQ(std::memcmp(bytes.data(), words, 12), 0);
    EXPECT_EQ(std::memcmp(bytes.data() + 12, "Bright Lead ", 12), 0);
    // The block at record offset 222 + 228 x timbre + 18 x sequence.
    const auto* raw = reinterpret_cast<const uint8_t*>(&record);
    // 222 + 228 + 36 is 486, the block of timbre 1 and sequence 2.
    EXPECT_EQ(std::memcmp(bytes.data() + 24, raw + 222 + 228 + 36, 18), 0);
    tagModSeqLaneItem back{};
    ASSERT_TRUE(UnpackModSeqLaneItem(bytes.data(), bytes.size(), &back));
    EXPECT_EQ(back.m_iProgram, 77);
    EXPECT_EQ(back.m_iTimbre, 1);
    EXPECT_EQ(back.m_iSequence, 2);
    EXPECT_EQ(std::memcmp(back.m_aucBlock, item.m_aucBlock, 18), 0);
    // One past the last sequence, then one past the last timbre: both have no block.
    EXPECT_EQ(ModSeqLaneBlock(const_cast<COMB_PARAM*>(&record), 0, 3), nullptr);
    EXPECT_EQ(ModSeqLaneBlock(const_cast<COMB_PARAM*>(&record), 4, 0), nullptr);
}

// Byte 24 is the block's first byte, the destination, and 26 to 41 are its sixteen steps, so the
// two step cases hit the first and the last.
TEST(ModSeqLaneRecord, RefusesWhatIsNotASoundSequence) {
    const std::vector<uint8_t> good = PackModSeqLaneItem(MakeModSeqLaneItem(5, 0, 0, MakeRecord()));
    struct Case {
        const char* what;
        size_t offset;
        int32_t word; // written as a word at offset (< 12) or as a byte
        size_t size;
    } cases[] = {
        {"short", 0, 5, kModSeqLaneItemSize - 1},
        {"long", 0, 5, kModSeqLaneItemSize + 1},
        {"program -1", 0, -1, kModSeqLaneItemSize},
        {"program 128", 0, 128, kModSeqLaneItemSize},
        {"timbre 2", 4, 2, kModSeqLaneItemSize},
        {"sequence 3", 8, 3, kModSeqLaneItemSize},
        {"destination 42", 24, 42, kModSeqLaneItemSize},
        {"step byte 0", 26, 0, kModSeqLaneItemSize},
        {"step byte 128", 41, 128, kModSeqLaneItemSize},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> bytes = good;
        // The spare byte keeps the buffer larger than the size handed over, also for the long
        // case.
        bytes.resize(c.size + 1, 0);
        if (c.offset < 12)
            std::memcpy(bytes.data() + c.offset, &c.word, 4);
        else
            bytes[c.offset] = uint8_t(c.word);
        tagModSeqLaneItem out{};
        // Set beforehand to prove that nothing is stored on refusal.
        out.m_iProgram = 99;
        EXPECT_FALSE(UnpackModSeqLaneItem(bytes.data(), c.size, &out));
        EXPECT_EQ(out.m_iProgram, 99);
    }
    tagModSeqLaneItem out{};
    // Confirms that the base item is valid, so each refusal is due to its one change.
    EXPECT_TRUE(UnpackModSeqLaneItem(good.data(), good.size(), &out));
    EXPECT_FALSE(UnpackModSeqLaneItem(nullptr, good.size(), &out));
}

} // namespace
