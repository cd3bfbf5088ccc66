/*
 * Checks the parameter map against an independent, hand-written list of the record's fields. Each
 * list line expands into one or more parameter addresses (row and index), and the entry found for
 * each must agree on clip type, record offset, shift and mask. A count per row then shows that the
 * maps hold no further entries. The list covers timbre 1 and step sequence 1; the other timbres
 * and the second sequence follow through checks of their block distance and of the maps they
 * share. The last tests cover addresses that must give null, lane spacing and a sample of clip
 * types that the field list does not reach.
 */
#include "ParamMap.h"

#include <gtest/gtest.h>
#include <map>
#include <string>

namespace {

// Record offsets of the blocks the field list below counts from (timbre 1; the other timbres
// and step sequence 2 are checked by their distance).
constexpr int T(int x) {
    // Timbre blocks are 228 bytes long, so the four of them fill bytes 48 to 959 and the block at
    // V starts right after, at 960.
    return 48 + x;
}
constexpr int V(int x) {
    return 960 + x;
}
constexpr int MF(int x) {
    // The last run at V is 16 words from V(46), which ends at V(78) = 960 + 78 = 1038, the start
    // of this block.
    return 1038 + x;
}
constexpr int AC(int x) {
    return 1060 + x;
}
constexpr int AR(int x) {
    return 1064 + x;
}
constexpr int SS(int x) {
    // Two runs of 32 bytes from AR(6) end at AR(70) = 1064 + 70 = 1134, so this block follows
    // without a gap.
    return 1134 + x;
}
constexpr int Lane(int n, int x) {
    // Lanes count from 1 and are 18 bytes long: Lane(2, 0) is T(192) = 240, and Lane(3, 0) is 258.
    return T(174 + 18 * (n - 1) + x);
}

// Only min is compared with this marker, to skip the range check; the clip type, offset and bits
// of such a field are still checked.
constexpr int kByType = 9999; // effect parameters: range and bias come from the effect type

// Every addressed field of the record as the layout describes it. bits: "all" whole byte,
// "u16" little-endian word, "n" or "a-b" bits of one byte, "k" bit k of the run's k-th field.
struct Field {
    int row;
    // Index of the first parameter in the run; the k-th one is at index + k * indexStep.
    int index;
    int offset; // record offset
    const char* bits;
    // Position in ClipMapTable, which must also equal the clip type stored in the map entry.
    int clip;
    int min;
    int max;
    // Added to a value to get the stored one: -63 to 63 with bias 64 is stored as 1 to 127.
    int bias;
    // The defaults describe a single field, or a run of neighbouring bytes once count is given.
    int count = 1;
    int indexStep = 1;
    // Zero keeps the whole run in one byte. Row 0, index 18 uses this so that indexes 18 to 21 all
    // name the low four bits of byte 18. In row 22 the steps 4 and 3 put indexes 0, 4, 8 at
    // T(102), T(105), T(108).
    int offsetStep = 1;
};

// clang-format off
const Field kFields[] = {
    // program common
    {0, 0, 0, "all", 38, 32, 127, 0, 12},
    {0, 16, 16, "all", 9, 0, 15, 0},
    {0, 17, 18, "5-7", 48, -2, 2, 4},
    {0, 18, 18, "0-3", 50, 0, 3, 0, 4, 1, 0},
    {0, 22, 18, "4", 37, 0, 1, 0},
    {0, 23, 19, "0-3", 6, 0, 9, 0},
    {0, 24, 19, "4-7", 8, 0, 11, 0},
    {0, 31, 22, "all", 1, 0, 3, 0},
    {0, 32, 23, "0-5", 51, 0, 5, 0, 6, 1, 0},
    {0, 40, 24, "0-4", 11, 0, 31, 0},
    {0, 41, 24, "5-7", 2, 0, 4, 0},
    {0, 42, 25, "all", 18, 0, 127, 0, 2},
    {0, 44, 27, "all", 23, -48, 48, 64},
    {0, 48, 32, "0-2", 2, 0, 4, 0},
    {0, 49, 33, "all", 18, 0, 127, 0},
    {0, 50, 34, "all", 18, 0, 127, 0},
    {0, 51, 35, "all", 31, 0, 128, 0},
    {0, 56, 40, "all", 31, 0, 128, 0, 8},
    // timbre common
    {16, 0, T(0), "7", 37, 0, 1, 0},
    {16, 1, T(0), "2-3", 1, 0, 3, 0},
    {16, 2, T(0), "4-5", 37, 0, 1, 0},
    {16, 4, T(2), "all", 18, 0, 127, 0},
    {17, 0, T(4), "all", 27, 0, 16, 0},
    {17, 8, T(5), "k", 37, 0, 1, 0, 8, 1, 0},
    {18, 0, T(6), "all", 72, 0, 127, 0},
    {18, 1, T(7), "all", 72, 0, 127, 0},
    {19, 0, T(8), "7", 37, 0, 1, 0},
    {19, 1, T(8), "0-3", 2, 0, 4, 0},
    {19, 2, T(9), "all", 16, 0, 99, 0},
    {19, 3, T(10), "all", 18, 0, 127, 0},
    {20, 0, T(11), "all", 20, -12, 12, 64},
    {20, 1, T(12), "all", 18, 0, 127, 0},
    {20, 2, T(13), "0-3", 2, 0, 4, 0},
    // synth part
    {21, 0, T(16), "all", 38, 32, 127, 0, 12},
    {21, 16, T(32), "7", 37, 0, 1, 0},
    {21, 17, T(32), "6", 37, 0, 1, 0},
    {21, 18, T(32), "0-1", 0, 0, 2, 0},
    {21, 19, T(34), "all", 18, 0, 127, 0},
    {21, 20, T(35), "all", 23, -48, 48, 64},
    {21, 21, T(36), "all", 24, -50, 50, 64},
    {21, 22, T(37), "all", 25, -63, 63, 64},
    {21, 23, T(38), "0-3", 39, 0, 8, 0},
    {21, 24, T(38), "4-5", 40, 0, 3, 0},
    {21, 29, T(38), "6", 37, 0, 1, 0},
    {21, 25, T(39), "all", 41, 0, 127, 0},
    {21, 26, T(40), "all", 41, 0, 127, 0},
    {21, 27, T(41), "all", 42, 0, 255, 0},
    {21, 28, T(42), "all", 43, 0, 255, 0},
    {21, 32, T(43), "0-1", 1, 0, 3, 0},
    {21, 33, T(43), "4-5", 1, 0, 3, 0},
    {21, 34, T(44), "all", 22, -24, 24, 64},
    {21, 35, T(45), "all", 25, -63, 63, 64},
    {21, 40, T(46), "all", 18, 0, 127, 0, 3},
    {21, 48, T(49), "0-1", 1, 0, 3, 0},
    {21, 64, T(49), "4-5", 44, 0, 3, 0},
    {21, 55, T(49), "7", 37, 0, 1, 0},
    {21, 49, T(50), "all", 18, 0, 127, 0, 3},
    {21, 52, T(53), "all", 25, -63, 63, 64, 3},
    {21, 66, T(56), "all", 18, 0, 127, 0, 2},
    {21, 68, T(58), "all", 25, -63, 63, 64, 3},
    {21, 80, T(61), "all", 18, 0, 127, 0},
    {21, 83, T(62), "0-1", 0, 0, 2, 0},
    {21, 82, T(62), "4-6", 37, 0, 1, 0},
    {21, 81, T(63), "0-3", 59, 0, 10, 0},
    {21, 84, T(64), "all", 18, 0, 127, 0},
    {21, 85, T(65), "all", 18, 0, 127, 0},
    {21, 86, T(66), "all", 25, -63, 63, 64},
    {21, 87, T(67), "all", 18, 0, 127, 0},
    {21, 96, T(68), "all", 18, 0, 127, 0, 4},
    {21, 100, T(72), "0-2", 2, 0, 4, 0},
    {21, 101, T(73), "all", 25, -63, 63, 64, 3},
    {21, 112, T(76), "all", 18, 0, 127, 0, 4},
    {21, 116, T(80), "0-2", 2, 0, 4, 0},
    {21, 117, T(81), "all", 25, -63, 63, 64, 3},
    {21, 128, T(84), "all", 18, 0, 127, 0, 4},
    {21, 132, T(88), "0-2", 2, 0, 4, 0},
    {21, 133, T(89), "all", 25, -63, 63, 64, 3},
    {21, 144, T(92), "0-3", 2, 0, 4, 0},
    {21, 145, T(93), "all", 25, -63, 63, 64},
    {21, 146, T(94), "all", 45, 0, 127, 0},
    {21, 147, T(95), "7", 37, 0, 1, 0},
    {21, 148, T(95), "5-6", 0, 0, 2, 0},
    {21, 149, T(95), "0-4", 46, 0, 18, 0},
    {21, 150, T(96), "0-4", 47, 0, 16, 0},
    {21, 160, T(97), "0-3", 2, 0, 4, 0},
    {21, 161, T(98), "all", 25, -63, 63, 64},
    {21, 162, T(99), "all", 45, 0, 127, 0},
    {21, 163, T(100), "7", 37, 0, 1, 0},
    {21, 164, T(100), "5-6", 0, 0, 2, 0},
    {21, 165, T(100), "0-4", 46, 0, 18, 0},
    {21, 166, T(101), "0-4", 47, 0, 16, 0},
    {22, 0, T(102), "all", 61, 0, 14, 0, 6, 4, 3},
    {22, 1, T(103), "all", 62, 0, 14, 0, 6, 4, 3},
    {22, 2, T(104), "all", 25, -63, 63, 64, 6, 4, 3},
    // insert effects and EQ
    {25, 0, T(120), "7", 37, 0, 1, 0},
    {25, 1, T(120), "0-6", 54, 0, 30, 0},
    {25, 2, T(122), "0-4", 56, 0, 19, 0},
    {25, 3, T(123), "0-4", 56, 0, 19, 0},
    {25, 16, T(124), "all", 63, kByType, kByType, kByType, 20},
    {25, 48, T(144), "7", 37, 0, 1, 0},
    {25, 49, T(144), "0-6", 55, 0, 28, 0},
    {25, 50, T(146), "0-4", 56, 0, 19, 0},
    {25, 51, T(147), "0-4", 56, 0, 19, 0},
    {25, 64, T(148), "all", 63, kByType, kByType, kByType, 20},
    {25, 96, T(168), "all", 65, 0, 33, 0},
    {25, 97, T(169), "all", 64, -30, 30, 64},
    {25, 98, T(170), "all", 66, 0, 25, 0},
    {25, 99, T(171), "all", 64, -30, 30, 64},
    // mod sequence
    {28, 0, T(172), "7", 37, 0, 1, 0},
    {28, 1, T(172), "0-3", 9, 0, 15, 0},
    {28, 2, T(172), "4-5", 1, 0, 3, 0},
    {28, 3, T(173), "7", 37, 0, 1, 0},
    {28, 4, T(173), "4-5", 0, 0, 2, 0},
    {28, 5, T(173), "0-3", 9, 0, 15, 0},
    {29, 16, Lane(1, 0), "all", 58, 0, 41, 0},
    {29, 17, Lane(1, 1), "7", 37, 0, 1, 0},
    {29, 0, Lane(1, 2), "all", 49, -63, 63, 64, 16},
    {30, 16, Lane(2, 0), "all", 58, 0, 41, 0},
    {30, 17, Lane(2, 1), "7", 37, 0, 1, 0},
    {30, 0, Lane(2, 2), "all", 49, -63, 63, 64, 16},
    {31, 16, Lane(3, 0), "all", 58, 0, 41, 0},
    {31, 17, Lane(3, 1), "7", 37, 0, 1, 0},
    {31, 0, Lane(3, 2), "all", 49, -63, 63, 64, 16},
    // vocoder
    {80, 0, V(0), "7", 37, 0, 1, 0},
    {80, 5, V(0), "6", 37, 0, 1, 0},
    {80, 4, V(0), "5", 37, 0, 1, 0},
    {80, 3, V(0), "4", 37, 0, 1, 0},
    {80, 2, V(0), "2-3", 1, 0, 3, 0},
    {80, 1, V(0), "0-1", 52, 0, 3, 0},
    {80, 6, V(1), "all", 18, 0, 127, 0, 7},
    {82, 0, V(8), "all", 18, 0, 127, 0, 16, 2, 2},
    {82, 1, V(9), "all", 18, 0, 127, 0, 16, 2, 2},
    {83, 0, V(40), "0-3", 53, 0, 14, 0},
    {83, 1, V(40), "4-6", 2, 0, 4, 0},
    {83, 16, V(41), "all", 25, -63, 63, 64},
    {83, 17, V(42), "all", 18, 0, 127, 0},
    {83, 18, V(43), "all", 25, -63, 63, 64},
    {83, 19, V(44), "all", 18, 0, 127, 0},
    {83, 20, V(45), "0-3", 50, 0, 3, 0, 4, 1, 0},
    {83, 24, V(45), "4-7", 9, 0, 15, 0},
    {84, 0, V(46), "u16", 60, 0, 32727, 0, 16, 1, 2},
    // master effect
    {96, 0, MF(0), "7", 37, 0, 1, 0},
    {96, 1, MF(0), "0-6", 54, 0, 30, 0},
    {96, 2, MF(1), "0-4", 56, 0, 19, 0},
    {97, 0, MF(2), "all", 63, kByType, kByType, kByType, 20},
    // arpeggiator common and arpeggiator
    {112, 0, AC(0), "u16", 57, 200, 3000, 0},
    {112, 1, AC(2), "7", 37, 0, 1, 0},
    {112, 2, AC(2), "6", 37, 0, 1, 0},
    {112, 3, AC(2), "4", 37, 0, 1, 0},
    {112, 4, AC(3), "all", 13, 0, 63, 0},
    {113, 0, AR(0), "0-2", 3, 0, 5, 0},
    {113, 1, AR(0), "4-7", 67, 0, 8, 0},
    {113, 6, AR(1), "7", 37, 0, 1, 0},
    {113, 2, AR(1), "5-6", 1, 0, 3, 0},
    {113, 3, AR(1), "0-4", 11, 0, 31, 0},
    {113, 4, AR(2), "all", 35, -100, 100, 0},
    {113, 5, AR(3), "all", 35, -100, 100, 0},
    {113, 8, AR(4), "all", 72, 0, 127, 0},
    {113, 9, AR(5), "all", 72, 0, 127, 0},
    {113, 16, AR(6), "7", 37, 0, 1, 0, 32},
    {113, 48, AR(6), "0-6", 71, 0, 100, 0, 32},
    {113, 80, AR(38), "all", 30, 1, 128, 0, 32},
    // step sequence 1
    {120, 0, SS(0), "0-1", 0, 0, 2, 0},
    {120, 1, SS(0), "4-7", 67, 0, 8, 0},
    {120, 6, SS(1), "7", 37, 0, 1, 0},
    {120, 3, SS(1), "0-4", 11, 0, 31, 0},
    {120, 4, SS(2), "all", 35, -100, 100, 0, 2},
    {120, 2, SS(4), "7", 37, 0, 1, 0},
    {120, 10, SS(4), "0-6", 18, 0, 127, 0},
    {120, 8, SS(6), "all", 72, 0, 127, 0, 2},
    {120, 96, SS(8), "7", 37, 0, 1, 0, 32},
    {120, 32, SS(8), "0-6", 71, 0, 100, 0, 32},
    {120, 64, SS(40), "all", 30, 1, 128, 0, 32},
    {121, 0, SS(72), "all", 31, 0, 128, 0, 256},
};
// clang-format on

// (row, index count, record offset of the block the map counts from) for the rows of timbre 1
// and the others; every row not listed has no parameters.
struct RowCase {
    int row;
    // One past the highest index, holes included, and so not the number of parameters: row 17 has
    // 16 indexes but only 9 fields (0 and 8 to 15).
    int count;
    // Map offsets are relative to this. Rows may share a block, as 16 to 20 do, and then their
    // offsets count from the same byte.
    int base;
};
// Rows 16 to 31 stand for all four timbres here; RowCountsAndBlockBases derives the other three
// sets from them.
const RowCase kRows[] = {
    {0, 64, 0},        {16, 5, T(0)},     {17, 16, T(0)},    {18, 2, T(0)},     {19, 4, T(0)},
    {20, 3, T(0)},     {21, 167, T(16)},  {22, 23, T(16)},   {25, 100, T(120)}, {28, 6, T(172)},
    {29, 18, T(174)},  {30, 18, T(192)},  {31, 18, T(210)},  {80, 13, V(0)},    {82, 32, V(0)},
    {83, 25, V(0)},    {84, 16, V(0)},    {96, 3, MF(0)},    {97, 20, MF(0)},   {112, 5, AC(0)},
    {113, 112, AR(0)}, {120, 128, SS(0)}, {121, 256, SS(0)},
};

struct Bits {
    // When true, lo and hi carry no meaning and the entry must have no bit field.
    bool whole;
    int lo;
    int hi;
};

// Turns the text of a Field into bit limits, both inclusive: "5-7" gives 5 and 7, "4" gives 4 and
// 4. The run position k matters only for "k", where the third field of the run (k = 2) is bit 2.
Bits ParseBits(const std::string& bits, int k) {
    // A word counts as whole too, so its entry is checked at the offset of its low byte.
    if (bits == "all" || bits == "u16")
        return {true, 0, 0};
    if (bits == "k")
        return {false, k, k};
    // The text must be a number or two numbers with a dash by this point; std::stoi throws on
    // anything else, which fails the test.
    const auto dash = bits.find('-');
    if (dash == std::string::npos)
        return {false, std::stoi(bits), std::stoi(bits)};
    return {false, std::stoi(bits.substr(0, dash)), std::stoi(bits.substr(dash + 1))};
}

} // namespace

// Walks the field list, expands every run and compares each address with its map entry, then
// counts the entries of each row to catch extra ones.
TEST(ParamMap, EveryFieldOfTheRecordMatchesItsMapEntry) {
    // Filled while the runs are expanded and read by the count check at the end, so the field loop
    // has to come first.
    std::map<int, int> fieldsPerRow;
    for (const Field& f : kFields) {
        const CLIP_MAP& clip = ClipMapTable[f.clip];
        // The clip type must give the field's range and bias.
        if (f.clip == 49) { // step values: type 25's range, which makes the stored 1..127
            // This type's limits are in stored form, so the bias is added before comparing: -63 +
            // 64 = 1 and 63 + 64 = 127. Its own bias is not compared.
            EXPECT_EQ(clip.m_iMin, f.min + f.bias) << f.row << "," << f.index;
            EXPECT_EQ(clip.m_iMax, f.max + f.bias) << f.row << "," << f.index;
        } else if (f.min != kByType) {
            EXPECT_EQ(clip.m_iMin, f.min) << f.row << "," << f.index;
            EXPECT_EQ(clip.m_iMax, f.max) << f.row << "," << f.index;
            EXPECT_EQ(clip.m_iBias, f.bias) << f.row << "," << f.index;
        }
        for (int k = 0; k < f.count; ++k) {
            const int index = f.index + k * f.indexStep;
            const int offset = f.offset + k * f.offsetStep;
            const std::string where = std::to_string(f.row) + "," + std::to_string(index);
            const PCDT_INFO* e = GetParamEntry(f.row, index);
            // ASSERT leaves the test on a missing entry, so the pointer is not read below when it
            // is null.
            ASSERT_NE(e, nullptr) << where;
            ++fieldsPerRow[f.row];
            EXPECT_EQ(int(e->m_uiClipType), f.clip) << where;
            // The map holds block-relative offsets, so the base is added first. Row 22, index 0 is
            // at T(102) = 150; its block starts at T(16) = 64, so the map must hold 86.
            EXPECT_EQ(GetParamBlockBase(f.row) + e->m_usOffset, offset) << where;
            const Bits bits = ParseBits(f.bits, k);
            if (bits.whole) {
                EXPECT_EQ(e->m_ucBitField, 0) << where;
            } else {
                EXPECT_NE(e->m_ucBitField, 0) << where;
                EXPECT_EQ(e->m_ucShift, bits.lo) << where;
                // The mask is in place, not shifted down to bit 0. For "5-7" the width is 3, so
                // ((1 << 3) - 1) << 5 = 0xE0, with a shift of 5.
                EXPECT_EQ(e->m_ucMask, ((1 << (bits.hi - bits.lo + 1)) - 1) << bits.lo) << where;
            }
        }
    }

    // Nothing in the maps beyond the fields above (so no unnamed bit is ever written).
    for (const RowCase& r : kRows) {
        // Holes return null and are not counted, so the sum is the number of real parameters. A
        // field listed twice above would raise the expected count and fail here as well.
        int entries = 0;
        for (int i = 0; i < comb_maxparamnum_tbl[r.row]; ++i)
            entries += GetParamEntry(r.row, i) != nullptr;
        EXPECT_EQ(entries, fieldsPerRow[r.row]) << r.row;
    }
}

// Builds the expected count and base for every row that has parameters, then goes through all
// rows, so that a row missing from the expectation must be empty.
TEST(ParamMap, RowCountsAndBlockBases) {
    std::map<int, RowCase> expected;
    for (const RowCase& r : kRows) {
        for (int t = 0; t < 4; ++t) {
            // Rows 16 to 31 repeat for each timbre, 16 rows and 228 bytes apart; other rows are
            // taken once. Row 21 with base 64 yields rows 37, 53 and 69 with bases 292, 520 and
            // 748.
            const bool timbre = r.row >= 16 && r.row < 32;
            if (!timbre && t > 0)
                break;
            expected[r.row + 16 * t] = {r.row + 16 * t, r.count, r.base + (timbre ? 228 * t : 0)};
        }
    }
    // Step sequence 1 takes 72 bytes plus 256 step bytes, so the second one starts 328 bytes
    // later, at 1462.
    expected[124] = {124, 128, SS(328)};
    expected[125] = {125, 256, SS(328)};

    for (int row = 0; row < kParamRowCount; ++row) {
        const auto it = expected.find(row);
        if (it == expected.end()) {
            EXPECT_EQ(comb_maxparamnum_tbl[row], 0) << row;
            EXPECT_EQ(GetParamEntry(row, 0), nullptr) << row;
            EXPECT_EQ(GetParamBlockBase(row), -1) << row;
            // Two kinds of empty row are told apart: below 126 a row without parameters gets the
            // shared placeholder map, from 126 on there is no map at all. GetParamEntry must
            // return null for both.
            EXPECT_EQ(get_pcdtinfo(row), row >= 126 ? nullptr : ParamMapNone) << row;
            continue;
        }
        EXPECT_EQ(comb_maxparamnum_tbl[row], it->second.count) << row;
        EXPECT_EQ(GetParamBlockBase(row), it->second.base) << row;
        // The count is the first index past the row, so this catches a bound that is off by one.
        EXPECT_EQ(GetParamEntry(row, it->second.count), nullptr) << row;
    }
    // The placeholder's first entry carries the empty clip type, which marks it as no parameter
    // for code that reads the map directly.
    EXPECT_EQ(ParamMapNone[0].m_uiClipType, kClipEmpty);

    // Timbres, lanes and step sequences share one map per kind of row.
    for (int k = 0; k < 16; ++k)
        for (int t = 2; t <= 4; ++t)
            EXPECT_EQ(get_pcdtinfo(16 * t + k), get_pcdtinfo(16 + k)) << t << " " << k;
    // Sharing works because entry offsets are relative: lanes 1 and 3 use the same entries with
    // bases 222 and 258.
    EXPECT_EQ(get_pcdtinfo(29), get_pcdtinfo(31));
    EXPECT_EQ(get_pcdtinfo(124), get_pcdtinfo(120));
    EXPECT_EQ(get_pcdtinfo(125), get_pcdtinfo(121));
}

// Addresses outside the maps must give null instead of reading past a table. Row and index are
// signed, so negative values are tried as well.
TEST(ParamMap, InvalidAddresses) {
    struct Case {
        int row;
        int index;
    };
    static const Case cases[] = {
        {1, 0},   {81, 0},  {98, 0},  // rows without parameters
        {0, 12},  {113, 7}, {21, 30}, // holes
        {0, 64},  {0, -1},  {-1, 0},  // outside the row
        {126, 0}, {128, 0}, {130, 9}, // no map
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetParamEntry(c.row, c.index), nullptr) << c.row << "," << c.index;
    // The map lookup has to check the row by itself, on both sides of its range, as callers can
    // use it without GetParamEntry.
    EXPECT_EQ(get_pcdtinfo(-1), nullptr);
    EXPECT_EQ(get_pcdtinfo(128), nullptr);
}

// Pins two layout properties: several indexes may name the same bits, and the three lanes have the
// same layout at a fixed distance.
TEST(ParamMap, SameBitsAndLanesEighteenBytesApart) {
    const PCDT_INFO* i18 = GetParamEntry(0, 18);
    const PCDT_INFO* i21 = GetParamEntry(0, 21);
    ASSERT_NE(i18, nullptr);
    ASSERT_NE(i21, nullptr);
    // Indexes 18 and 21 are the ends of a run with no offset step, so writing one of them changes
    // what the other reads.
    EXPECT_EQ(i18->m_usOffset, i21->m_usOffset);
    EXPECT_EQ(i18->m_ucMask, i21->m_ucMask);

    // Lane rows fill indexes 0 to 17 without a hole, which this loop relies on as it reads the
    // entries without a null check. Index 0 is at 224, 242 and 260 in the three lanes.
    for (int index = 0; index < 18; ++index) {
        EXPECT_EQ(GetParamBlockBase(30) + GetParamEntry(30, index)->m_usOffset,
                  GetParamBlockBase(29) + GetParamEntry(29, index)->m_usOffset + 18);
        EXPECT_EQ(GetParamBlockBase(31) + GetParamEntry(31, index)->m_usOffset,
                  GetParamBlockBase(30) + GetParamEntry(30, index)->m_usOffset + 18);
    }
}

// Fields whose range depends on the effect type skip the range check in the field list, and that
// list uses no clip type above 72. A sample of the higher types is therefore checked directly.
TEST(ParamMap, ClipTypesOfEffectParameters) {
    struct Case {
        int type;
        int min;
        int max;
        // With the bias added, type 80 covers stored values 23 to 88 (-41 + 64 and 24 + 64), and
        // type 79 covers 0 to 40.
        int bias;
    };
    static const Case cases[] = {
        {73, 0, 0, 0},      {74, 0, 100, 0},    {79, -40, 0, 40}, {80, -41, 24, 64},
        {88, -36, 36, 64},  {95, 33, 58, 0},    {110, 0, 119, 0}, {121, 0, 113, 0},
        {131, -50, 50, 64}, {140, -63, 63, 64}, {147, 0, 127, 0}, {149, 0, 1, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ClipMapTable[c.type].m_iMin, c.min) << c.type;
        EXPECT_EQ(ClipMapTable[c.type].m_iMax, c.max) << c.type;
        EXPECT_EQ(ClipMapTable[c.type].m_iBias, c.bias) << c.type;
    }
}
