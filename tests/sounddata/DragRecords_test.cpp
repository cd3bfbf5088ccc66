/*
 * Packs sample programs, a global record and formant motions into flat byte items, checks fields
 * at literal byte offsets, then unpacks the items again. SampleProgram supplies recognisable
 * content and IntAt reads 32-bit words back out of an item. The refusal tests patch a good item,
 * or change its length, and expect the unpack call to return false. Literal offsets pin the layout
 * itself, so a moved field fails here even if packing and unpacking still agree with each other.
 */
#include "DragRecords.h"

#include "CFormantRec.h"
#include "CGlobal.h"
#include "CProgram.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

int32_t IntAt(const std::vector<uint8_t>& b, size_t offset) {
    int32_t v = 0;
    std::memcpy(&v, b.data() + offset, 4); // the item is in the machine's order
    return v;
}

// The seed changes the parameter bytes and the controller values but not the names, priority,
// window or ratio fields. Parameter bytes step by 7 modulo 256, so the pattern repeats after 256
// bytes and a block copied a few bytes off does not match.
tagProgramData SampleProgram(int seed) {
    tagProgramData d{};
    auto* p = reinterpret_cast<uint8_t*>(&d.m_sParam);
    for (size_t i = 0; i < sizeof d.m_sParam; ++i)
        p[i] = uint8_t(i * 7 + seed);
    std::strcpy(d.m_szListName, "Pad 01");
    std::strcpy(d.m_szProgrammer, "Someone");
    std::strcpy(d.m_szComment, "warm");
    d.m_iPriority = 3;
    for (int i = 0; i < kProgramWindowInfoCount; ++i)
        d.m_asWindowInfo[i] = {i % 2, 10 * i, -i};
    for (int t = 0; t < 4; ++t)
        for (int c = 0; c < kOscCtrlSlotCount; ++c)
            d.m_aiOscCtrlValue[t][c] = t * 100 + c + seed;
    for (int e = 0; e < kFxTimeRatioCount; ++e)
        d.m_aiDelayTimeRatio[e][0] = e, d.m_aiDelayTimeRatio[e][1] = -e;
    return d;
}

TEST(DragRecords, ProgramItemHasTheFieldsAtTheirOffsets) {
    const tagProgramData d = SampleProgram(1);
    const std::vector<uint8_t> item = PackProgramItem(42, d);
    ASSERT_EQ(item.size(), kProgramItemSize);
    EXPECT_EQ(IntAt(item, 0), 42);
    EXPECT_EQ(std::memcmp(item.data() + 4, &d.m_sParam, 1820), 0);
    EXPECT_STREQ(reinterpret_cast<const char*>(item.data() + 1824), "Pad 01");
    EXPECT_STREQ(reinterpret_cast<const char*>(item.data() + 1837), "Someone");
    EXPECT_STREQ(reinterpret_cast<const char*>(item.data() + 1862), "warm");
    EXPECT_EQ(item[1927], 0);
    EXPECT_EQ(IntAt(item, 1928), 3);
    // Window entry 5 is {1, 50, -5} and takes 12 bytes, so its second word lies at 1932 + 60 + 4
    // and holds 50.
    EXPECT_EQ(IntAt(item, 1932 + 12 * 5 + 4), 50);
    // With 17 slots to a row, t = 1 and c = 2 is word 19. SampleProgram(1) stored 1 * 100 + 2 + 1
    // = 103 there.
    EXPECT_EQ(IntAt(item, 2208 + 4 * (17 + 2)), 100 + 2 + 1);
    EXPECT_EQ(IntAt(item, 2480 + 8 * 4 + 4), -4);
    for (size_t i = 2552; i < 2560; ++i)
        EXPECT_EQ(item[i], 0);

    int index = -1;
    tagProgramData back{};
    ASSERT_TRUE(UnpackProgramItem(item.data(), item.size(), &index, &back));
    EXPECT_EQ(index, 42);
    // Packing the unpacked copy again compares the whole item at once, so a field lost on the way
    // back shows up without being listed here.
    EXPECT_EQ(PackProgramItem(42, back), item);
}

TEST(DragRecords, DamagedProgramItemsAreRefusedAndLeaveTheTargetAlone) {
    const std::vector<uint8_t> good = PackProgramItem(5, SampleProgram(2));
    struct Case {
        const char* name;
        size_t size;
        size_t offset; // first patched byte
        size_t count;  // bytes set to value
        uint8_t value;
    };
    // The one-byte patches rely on the low byte being stored first: 128 in byte 0 turns index 5
    // into 128, while 0x80 in byte 3 sets the sign bit. The text cases fill a field to its last
    // byte, leaving no terminator. The two size cases patch nothing, as their count is 0.
    const Case cases[] = {
        {"short", kProgramItemSize - 1, 0, 0, 0},
        {"long", kProgramItemSize + 1, 0, 0, 0},
        {"index 128", kProgramItemSize, 0, 1, 128},
        {"negative index", kProgramItemSize, 3, 1, 0x80},
        {"list name unterminated", kProgramItemSize, 1824, 13, 'x'},
        {"programmer unterminated", kProgramItemSize, 1837, 25, 'x'},
        {"comment unterminated", kProgramItemSize, 1862, 65, 'x'},
        {"priority 6", kProgramItemSize, 1928, 1, 6},
        {"negative priority", kProgramItemSize, 1931, 1, 0xFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> bytes = good;
        bytes.resize(c.size, 0);
        std::memset(bytes.data() + c.offset, c.value, c.count);
        tagProgramData target = SampleProgram(9);
        const tagProgramData before = target;
        // The index starts at -7, a value no item here carries, so a refused call that still wrote
        // it would be noticed.
        int index = -7;
        EXPECT_FALSE(UnpackProgramItem(bytes.data(), bytes.size(), &index, &target));
        EXPECT_EQ(index, -7);
        EXPECT_EQ(std::memcmp(&target, &before, sizeof target), 0);
    }
}

TEST(DragRecords, CopyingProgramDataKeepsTheTargetsBackup) {
    CProgram target;
    target.Clear();
    const tagProgramData backup = target.m_sBackup;
    CopyProgramData(target, SampleProgram(3));
    EXPECT_STREQ(target.m_sData.m_szListName, "Pad 01");
    EXPECT_EQ(std::memcmp(&target.m_sBackup, &backup, sizeof backup), 0);
}

TEST(DragRecords, ProgramBankRoundTripsAndRefusesWrongWords) {
    auto programs = std::make_unique<CProgram[]>(128);
    for (int i = 0; i < 128; ++i)
        programs[i].m_sData = SampleProgram(i);
    const std::vector<uint8_t> item = PackProgramBankItem(7, programs.get());
    ASSERT_EQ(item.size(), kProgramBankItemSize);
    tagBankItemHeader h{};
    ASSERT_TRUE(ReadBankItemHeader(item.data(), item.size(), &h));
    EXPECT_EQ(h.m_iPage, 0);
    // A 68-byte header and 128 records of 2556 bytes make 327236. A record is the single program
    // item without its leading 4-byte index, so field offsets inside it are 4 lower: the list name
    // is at 1820 instead of 1824. The bank size is the total less the first 24 bytes.
    EXPECT_EQ(h.m_iTotalSize, 327236);
    EXPECT_EQ(h.m_iContent, 1);
    EXPECT_EQ(h.m_iBankSize, 327212);
    EXPECT_EQ(h.m_iWindowNumber, 7);
    EXPECT_EQ(IntAt(item, 24), -1);
    EXPECT_EQ(IntAt(item, 28), 1);
    EXPECT_EQ(item[32], 0);
    EXPECT_STREQ(reinterpret_cast<const char*>(item.data() + 68 + 2556 * 127 + 1820), "Pad 01");

    auto back = std::make_unique<tagProgramData[]>(128);
    ASSERT_TRUE(UnpackProgramBankItem(item.data(), item.size(), back.get()));
    EXPECT_EQ(std::memcmp(&back[127].m_sParam, &programs[127].m_sData.m_sParam, 1820), 0);

    const struct {
        const char* name;
        size_t offset;
        int32_t value;
    } words[] = {{"page", 0, 1},       {"total", 4, 327235},
                 {"content", 8, 2},    {"bank size", 12, 0},
                 {"bank type", 28, 3}, {"priority of program 9", 68 + 2556 * 9 + 1924, 9}};
    for (const auto& w : words) {
        SCOPED_TRACE(w.name);
        std::vector<uint8_t> bad = item;
        std::memcpy(bad.data() + w.offset, &w.value, 4);
        auto untouched = std::make_unique<tagProgramData[]>(128);
        EXPECT_FALSE(UnpackProgramBankItem(bad.data(), bad.size(), untouched.get()));
        // The array starts zeroed and a sample program has priority 3, so 0 means nothing was
        // copied. In the "priority of program 9" case program 0 is valid, which shows the bank is
        // checked through before the first record is written.
        EXPECT_EQ(untouched[0].m_iPriority, 0);
    }
    EXPECT_FALSE(UnpackProgramBankItem(item.data(), item.size() - 1, back.get()));
}

TEST(DragRecords, GlobalBankCarriesTheRecordAndSixteenMotions) {
    CGlobal global;
    for (int i = 0; i < kGlobalDataSize; ++i)
        global.m_sData.m_aucData[i] = uint8_t(i + 1);
    auto motions = std::make_unique<CFormantRec[]>(16);
    for (int m = 0; m < 16; ++m) {
        // Motion m gets m * 40 frames and one marked level at byte m. Motion 5 thus has count 200
        // and value 205 at level 5, so swapped motions would be caught.
        motions[m].SetDataSize(m * 40);
        motions[m].GetData()[m] = uint8_t(200 + m);
    }
    const std::vector<uint8_t> item = PackGlobalBankItem(3, global, motions.get());
    ASSERT_EQ(item.size(), kGlobalBankItemSize);
    EXPECT_EQ(IntAt(item, 0), 1);
    EXPECT_EQ(IntAt(item, 8), 2);
    EXPECT_EQ(IntAt(item, 12), 0);
    EXPECT_EQ(IntAt(item, 28), 3);
    EXPECT_EQ(item[68], 1);
    // The motions follow at 327236, the length of a program bank item, 12008 bytes apart: two
    // words, then 12000 level bytes. The frame count is the second word.
    EXPECT_EQ(IntAt(item, 327236 + 12008 * 5), 0);
    EXPECT_EQ(IntAt(item, 327236 + 12008 * 5 + 4), 200);
    EXPECT_EQ(item[327236 + 12008 * 5 + 8 + 5], 205);

    uint8_t record[kGlobalDataSize] = {};
    auto levels = std::make_unique<tagFormantLevels[]>(16);
    ASSERT_TRUE(UnpackGlobalBankItem(item.data(), item.size(), record, levels.get()));
    EXPECT_EQ(record[79], 80);
    EXPECT_EQ(levels[15].m_iDataSize, 600);
    EXPECT_EQ(levels[15].m_aucLevel[15], 215);

    std::vector<uint8_t> programBank(kProgramBankItemSize, 0);
    EXPECT_FALSE(
        UnpackGlobalBankItem(programBank.data(), programBank.size(), record, levels.get()));
    std::vector<uint8_t> wrongType = item;
    // Only the low byte of the type word changes, from 3 to 1, the type a program bank carries.
    wrongType[28] = 1;
    EXPECT_FALSE(UnpackGlobalBankItem(wrongType.data(), wrongType.size(), record, levels.get()));
}

TEST(DragRecords, FormantRecordChecksSlotAndFrameCount) {
    CFormantRec motion;
    motion.SetDataSize(375);
    // 16 * 749 + 15 is 11999, the last level byte, far past the 375 frames in use. The item
    // carries the full level block whatever the frame count says.
    motion.GetData()[16 * 749 + 15] = 9; // beyond the count, still carried
    const std::vector<uint8_t> item = PackFormantRecItem(4, motion);
    ASSERT_EQ(item.size(), kFormantRecItemSize);
    int slot = -1;
    auto levels = std::make_unique<tagFormantLevels>();
    ASSERT_TRUE(UnpackFormantRecItem(item.data(), item.size(), &slot, levels.get()));
    EXPECT_EQ(slot, 4);
    EXPECT_EQ(levels->m_iDataSize, 375);
    EXPECT_EQ(levels->m_aucLevel[16 * 749 + 15], 9);

    const struct {
        const char* name;
        size_t offset;
        int32_t value;
    } bad[] = {
        {"slot 16", 0, 16}, {"slot -1", 0, -1}, {"frames 751", 4, 751}, {"frames -1", 4, -1}};
    for (const auto& b : bad) {
        SCOPED_TRACE(b.name);
        std::vector<uint8_t> bytes = item;
        std::memcpy(bytes.data() + b.offset, &b.value, 4);
        EXPECT_FALSE(UnpackFormantRecItem(bytes.data(), bytes.size(), &slot, levels.get()));
    }
    EXPECT_FALSE(UnpackFormantRecItem(item.data(), item.size() - 1, &slot, levels.get()));
}

} // namespace
