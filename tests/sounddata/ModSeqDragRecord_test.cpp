// The dragged mod sequence: what it carries, and which items are refused.
#include "ModSeqDragRecord.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Each of the twelve blocks starts with its own number, 10 x timbre + sequence, so copying the
// wrong one is noticed. The largest is 32 and the steps run from 56 to 74, all within what
// unpacking accepts.
COMB_PARAM MakeRecord() {
    COMB_PARAM record{};
    // Copies 18 characters without a terminator, more than the 12 the item carries, so the cut is
    // exercised.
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

// A packed item is three 32-bit words, 12 name bytes and, from byte 24, the 18-byte block.
TEST(ModSeqDragRecord, CarriesTheSequenceAsStoredAndRoundTrips) {
    const COMB_PARAM record = MakeRecord();
    const tagModSeqItem item = MakeModSeqItem(77, 1, 2, record);
    const std::vector<uint8_t> bytes = PackModSeqItem(item);
    ASSERT_EQ(bytes.size(), kModSeqItemSize);
    // Comparing with an array of integers fixes the words to the byte order of the host.
    const int32_t words[3] = {77, 1, 2};
    EXPECT_EQ(std::memcmp(bytes.data(), words, 12), 0);
    EXPECT_EQ(std::memcmp(bytes.data() + 12, "Bright Lead ", 12), 0);
    // The block at record offset 222 + 228 x timbre + 18 x sequence.
    const auto* raw = reinterpret_cast<const uint8_t*>(&record);
    // For timbre 1 and sequence 2 this is record offset 486.
    EXPECT_EQ(std::memcmp(bytes.data() + 24, raw + 222 + 228 + 36, 18), 0);
    tagModSeqItem back{};
    ASSERT_TRUE(UnpackModSeqItem(bytes.data(), bytes.size(), &back));
    EXPECT_EQ(back.m_iProgram, 77);
    EXPECT_EQ(back.m_iTimbre, 1);
    EXPECT_EQ(back.m_iSequence, 2);
    EXPECT_EQ(std::memcmp(back.m_aucBlock, item.m_aucBlock, 18), 0);
    // Sequence 3 and timbre 4 are the first indexes past the end and must give null.
    EXPECT_EQ(ModSeqBlock(const_cast<COMB_PARAM*>(&record), 0, 3), nullptr);
    EXPECT_EQ(ModSeqBlock(const_cast<COMB_PARAM*>(&record), 4, 0), nullptr);
}

// Each case spoils one thing in an item that otherwise unpacks. Timbre 2 is refused although the
// record has four timbres.
TEST(ModSeqDragRecord, RefusesWhatIsNotASoundSequence) {
    const std::vector<uint8_t> good = PackModSeqItem(MakeModSeqItem(5, 0, 0, MakeRecord()));
    struct Case {
        const char* what;
        size_t offset;
        int32_t word; // written as a word at offset (< 12) or as a byte
        size_t size;
    } cases[] = {
        {"short", 0, 5, kModSeqItemSize - 1},        {"long", 0, 5, kModSeqItemSize + 1},
        {"program -1", 0, -1, kModSeqItemSize},      {"program 128", 0, 128, kModSeqItemSize},
        {"timbre 2", 4, 2, kModSeqItemSize},         {"sequence 3", 8, 3, kModSeqItemSize},
        {"destination 42", 24, 42, kModSeqItemSize}, {"step byte 0", 26, 0, kModSeqItemSize},
        {"step byte 128", 41, 128, kModSeqItemSize},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> bytes = good;
        // The buffer is one byte longer than the size passed, so a refusal has to come from that
        // size.
        bytes.resize(c.size + 1, 0);
        if (c.offset < 12)
            std::memcpy(bytes.data() + c.offset, &c.word, 4);
        else
            bytes[c.offset] = uint8_t(c.word);
        tagModSeqItem out{};
        // The marker 99 shows that a refusal leaves the output as it was.
        out.m_iProgram = 99;
        EXPECT_FALSE(UnpackModSeqItem(bytes.data(), c.size, &out));
        EXPECT_EQ(out.m_iProgram, 99);
    }
    tagModSeqItem out{};
    // The unspoiled item must still unpack, or the refusals above would prove nothing.
    EXPECT_TRUE(UnpackModSeqItem(good.data(), good.size(), &out));
    EXPECT_FALSE(UnpackModSeqItem(nullptr, good.size(), &out));
}

} // namespace
