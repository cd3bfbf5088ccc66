/*
 * Packs parts of a COMB_PARAM into byte items, unpacks them and puts them into another record,
 * comparing bytes at each stage. An item begins with a 20-byte head of program number, timbre and
 * name, and the part follows. Packing chooses the source timbre and putting chooses the
 * destination, so a part can change timbre on the way. Refused calls are checked for leaving their
 * output untouched.
 */
#include "ProgramPartRecords.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

int32_t IntAt(const std::vector<uint8_t>& b, size_t offset) {
    int32_t v = 0;
    std::memcpy(&v, b.data() + offset, 4);
    return v;
}

// Two seeds such as 3 and 90 differ at every offset, and still do when a part moves by one timbre:
// 228 * 13 is 148 modulo 256, so the source byte is i * 13 + 151 where the target held i * 13 +
// 90. A byte that was not copied therefore shows.
COMB_PARAM Sample(int seed) {
    COMB_PARAM record{};
    uint8_t* p = CombBytes(&record);
    for (size_t i = 0; i < sizeof record; ++i)
        p[i] = uint8_t(i * 13 + seed);
    return record;
}

// t counts from 0, while CombTimbBase is given a number counted from 1.
const uint8_t* Timbre(const COMB_PARAM& record, int t) {
    return CombBytes(&record) + CombTimbBase(t + 1);
}

struct PartCase {
    int kind;
    // The head plus the part, 20 + 56 = 76 for kPartModSeq. For the master effect 20 + 22 is 42,
    // and two spare bytes make it 44.
    size_t size;
    size_t recordOffset; // of timbre 1's part (the master effect's own)
    size_t partSize;
};
constexpr PartCase kParts[] = {
    {kPartTimbre, 248, 48 + 228, 228},
    {kPartModSeq, 76, 48 + 228 + 172, 56},
    {kPartInsertFx, 72, 48 + 228 + 120, 52},
    {kPartMasterFx, 44, 1038, 22},
};

TEST(ProgramPartRecords, ItemsHoldTheHeadAndThePartAtTheirOffsets) {
    const COMB_PARAM record = Sample(3);
    for (const PartCase& c : kParts) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(ProgramPartItemSize(c.kind), c.size);
        const std::vector<uint8_t> item =
            PackProgramPartItem(c.kind, 77, 1, "ABCDEFGHIJKLMN", record);
        ASSERT_EQ(item.size(), c.size);
        EXPECT_EQ(IntAt(item, 0), 77);
        // The master effect lies outside the timbres, so its item holds 0 although 1 was passed.
        EXPECT_EQ(IntAt(item, 4), c.kind == kPartMasterFx ? 0 : 1);
        EXPECT_EQ(std::memcmp(item.data() + 8, "ABCDEFGHIJKL", 12), 0); // at most 12, no NUL
        EXPECT_EQ(std::memcmp(item.data() + 20, CombBytes(&record) + c.recordOffset, c.partSize),
                  0);

        tagProgramPartItem back{};
        ASSERT_TRUE(UnpackProgramPartItem(c.kind, item.data(), item.size(), &back));
        EXPECT_EQ(back.m_iProgram, 77);
        EXPECT_STREQ(back.m_szName, "ABCDEFGHIJKL");
        COMB_PARAM target = Sample(90);
        const COMB_PARAM before = target;
        ASSERT_TRUE(PutProgramPart(back, target, 0));
        // Taken from timbre 1 and put into timbre 0, a part lands 228 bytes lower: kPartModSeq
        // goes from 448 to 220. The master effect stays at 1038.
        const size_t at = c.kind == kPartMasterFx ? c.recordOffset : c.recordOffset - 228;
        for (size_t i = 0; i < sizeof target; ++i) {
            const bool inside = i >= at && i < at + c.partSize;
            ASSERT_EQ(CombBytes(&target)[i],
                      inside ? CombBytes(&record)[i - at + c.recordOffset] : CombBytes(&before)[i])
                << i;
        }
    }
    // Short names are padded with NULs; the master effect's spare bytes stay 0.
    const std::vector<uint8_t> mfx = PackProgramPartItem(kPartMasterFx, 0, 0, "Pad", record);
    EXPECT_EQ(std::memcmp(mfx.data() + 8, "Pad\0\0\0\0\0\0\0\0\0", 12), 0);
    EXPECT_EQ(mfx[42], 0);
    EXPECT_EQ(mfx[43], 0);
    // Both calls pass the start of the first effect; the second argument picks the effect, and bit
    // 7 is not part of the type.
    EXPECT_EQ(InsertFxPartType(Timbre(record, 1) + kTimbFx1Base, 0),
              Timbre(record, 1)[kTimbFx1Base] & 0x7F);
    EXPECT_EQ(InsertFxPartType(Timbre(record, 1) + kTimbFx1Base, 1),
              Timbre(record, 1)[kTimbFx2Base] & 0x7F);
}

TEST(ProgramPartRecords, ASynthPartCarriesOnlyTheSynthSettings) {
    const COMB_PARAM record = Sample(5);
    const std::vector<uint8_t> item = PackProgramPartItem(kPartSynth, 4, 0, "Lead", record);
    ASSERT_EQ(item.size(), 248u);
    const uint8_t* from = Timbre(record, 0);
    for (size_t i = 0; i < 228; ++i) {
        // Only offsets 8 to 13 and 16 to 119 travel, 110 of the 228 bytes; the others are packed
        // as 0.
        const bool synth = (i >= 8 && i < 14) || (i >= 16 && i < 120);
        ASSERT_EQ(item[20 + i], synth ? from[i] : 0) << i;
    }
    tagProgramPartItem part{};
    ASSERT_TRUE(UnpackProgramPartItem(kPartSynth, item.data(), item.size(), &part));
    COMB_PARAM target = Sample(40);
    const COMB_PARAM before = target;
    ASSERT_TRUE(PutProgramPart(part, target, 1));
    const uint8_t* to = Timbre(target, 1);
    const uint8_t* was = Timbre(before, 1);
    for (size_t i = 0; i < 228; ++i) {
        // The zeros packed for the other offsets must not reach the target, which keeps its own
        // bytes there.
        const bool synth = (i >= 8 && i < 14) || (i >= 16 && i < 120);
        ASSERT_EQ(to[i], synth ? from[i] : was[i]) << i;
    }
    EXPECT_EQ(std::memcmp(Timbre(target, 0), Timbre(before, 0), 228), 0);
}

TEST(ProgramPartRecords, OnlyWholeSoundItemsAreTaken) {
    const COMB_PARAM record = Sample(1);
    std::vector<uint8_t> item = PackProgramPartItem(kPartInsertFx, 5, 1, "X", record);
    tagProgramPartItem out{};
    // A marker that every refused unpack must leave in place.
    out.m_iProgram = -7;
    // Sizes of the other kinds, one byte short or over, and a damaged head.
    EXPECT_FALSE(UnpackProgramPartItem(kPartModSeq, item.data(), item.size(), &out));
    EXPECT_FALSE(UnpackProgramPartItem(kPartInsertFx, item.data(), item.size() - 1, &out));
    item.push_back(0);
    EXPECT_FALSE(UnpackProgramPartItem(kPartInsertFx, item.data(), item.size(), &out));
    item.pop_back();
    EXPECT_FALSE(UnpackProgramPartItem(9, item.data(), item.size(), &out));
    EXPECT_FALSE(UnpackProgramPartItem(kPartInsertFx, nullptr, item.size(), &out));
    // Programs run from 0 to 127 and timbres from 0 to 1, so these values lie just outside. The
    // first pair is spelled out because its type fixes that of the braced ones.
    for (auto [offset, value] : {std::pair{0, 128}, {0, -1}, {4, 2}, {4, -1}}) {
        std::vector<uint8_t> bad = item;
        std::memcpy(bad.data() + offset, &value, 4);
        EXPECT_FALSE(UnpackProgramPartItem(kPartInsertFx, bad.data(), bad.size(), &out));
    }
    EXPECT_EQ(out.m_iProgram, -7);
    // The undamaged item still unpacks, so the refusals came from the changes, and out now holds a
    // part for the placing below.
    EXPECT_TRUE(UnpackProgramPartItem(kPartInsertFx, item.data(), item.size(), &out));

    // Packing or placing outside the two timbres gives nothing.
    EXPECT_TRUE(PackProgramPartItem(kPartTimbre, 0, 2, "X", record).empty());
    EXPECT_TRUE(PackProgramPartItem(0, 0, 0, "X", record).empty());
    COMB_PARAM target = record;
    EXPECT_FALSE(PutProgramPart(out, target, 2));
    EXPECT_FALSE(PutProgramPart(out, target, -1));
    EXPECT_EQ(std::memcmp(&target, &record, sizeof record), 0);
}

} // namespace
