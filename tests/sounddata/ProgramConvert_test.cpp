/*
 * Checks the conversion of a program record between the editor's layout and the synthesizer's
 * shorter one, in both directions. Most tests are tables of masked bytes: bits are written over a
 * copy of a template record, the record goes through one or both conversions, and the result is
 * compared under the same kind of mask. Round-trip cases start from the editor side and feed the
 * record just sent back into the receiving conversion, so they also pin down what is lost on the
 * way. Other tests build synthesizer records directly, to reach byte values that sending does not
 * produce. The remaining ones read the lookup tables and templates, or push arbitrary bytes
 * through and leave the verdict to the range checkers.
 */
#include "ProgramConvert.h"

#include "CMidiExclusive.h"
#include "FxInstBox.h"
#include "ProgramConvertRanges.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

// Absolute offsets inside timbre t of each record.
int ET(int t, int offset) {
    // Timbres count from 1 here. The same field usually has different offsets in the two records,
    // which is why there are two helpers: the first knob assign is ET(t, 28) in the editor and
    // ST(t, 0) in the synthesizer.
    return CombTimbBase(t) + offset;
}
int ST(int t, int offset) {
    return Y7300TimbBase(t) + offset;
}

// One masked byte, used both to write input and to state an expectation. The value is not shifted
// down: the two top bits holding 2 are written as mask 0xC0, value 0x80.
struct Bits {
    int offset;
    uint8_t mask;
    int value; // the masked bits, in place
};

// One row of a round-trip table. The three lists are separate views of the same fields, so a byte
// that moves is listed at its own offset in each.
struct Case {
    const char* name;
    std::vector<Bits> editor;    // written over the editor template before sending
    std::vector<Bits> synth;     // expected in the record sent
    // A filled list replaces the editor bits as the expectation, it does not add to them. A case
    // that changes one byte on return must therefore repeat the others it still wants checked.
    std::vector<Bits> back = {}; // expected when received; empty: the editor bits as written
};

// Clears the masked bits before setting them, so neighbouring fields in the byte survive: mask
// 0x0F with value 3 turns 0xA5 into 0xA3.
void Put(uint8_t* bytes, const Bits& b) {
    bytes[b.offset] = uint8_t((bytes[b.offset] & ~b.mask) | (b.value & b.mask));
}

// Masks both sides, so bits outside the mask may hold anything and a row states just the field it
// is about.
void Expect(const uint8_t* bytes, const std::vector<Bits>& expected, const char* name,
            const char* side) {
    // EXPECT rather than ASSERT lets the loop go on after a mismatch, so one run reports every
    // differing byte of a case.
    for (const Bits& b : expected)
        EXPECT_EQ(bytes[b.offset] & b.mask, b.value & b.mask)
            << name << ": " << side << " byte " << b.offset;
}

// Returns what the converter wrote over a record that holds no template data.
Y7300_COMB_PARAM Send(const COMB_PARAM& editor) {
    Y7300_COMB_PARAM synth;
    // The fill makes the result repeatable and lets a byte the converter forgets stand out as
    // 0xA5; a zero fill would hide it wherever 0 is expected.
    std::memset(&synth, 0xA5, sizeof synth);
    cnv_paramall_y4460zov_2_y7300(&editor, &synth);
    return synth;
}

// The opposite direction, again over a non-zero fill, so template values found in the result must
// have been put there by the conversion itself.
COMB_PARAM Receive(const Y7300_COMB_PARAM& synth) {
    COMB_PARAM editor;
    std::memset(&editor, 0xA5, sizeof editor);
    cnv_paramall_y7300_2_y4460zov(&synth, &editor);
    return editor;
}

// Sets up an editor record, sends it, checks the bytes sent, receives them and checks again.
void RunRoundTrips(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        // A fresh copy for each case keeps cases independent of their order; fields a case doesn't
        // mention hold the template's values, and some expectations rely on that.
        COMB_PARAM editor = y4460zov_InitCombData;
        for (const Bits& b : c.editor)
            Put(CombBytes(&editor), b);
        const Y7300_COMB_PARAM synth = Send(editor);
        Expect(Y7300Bytes(&synth), c.synth, c.name, "sent");
        // Receives the record just sent, not a hand-made one, so the last check covers the loss of
        // both conversions together.
        const COMB_PARAM back = Receive(synth);
        Expect(CombBytes(&back), c.back.empty() ? c.editor : c.back, c.name, "received");
    }
}

constexpr uint8_t kAll = 0xFF;

// Both checks run at compile time, so a layout change that breaks them stops the build. The second
// one fixes the arpeggiator block as the last 12 bytes of the synthesizer record.
TEST(ProgramConvert, RecordLayoutMatchesTheDump) {
    static_assert(kY7300CombParamSize == CMidiExclusive::kProgramBytes);
    static_assert(kY7300ArpBase + 12 == kY7300CombParamSize);
}

// Reads the synthesizer template directly, without converting. Later tests start from this
// template, so a changed byte here can also shift their results.
TEST(ProgramConvert, SynthesizerTemplateBytes) {
    const uint8_t* t = Y7300Bytes(&y7300_InitCombData_tbl);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(t), 8), "INITProg");
    // The two timbres start alike.
    EXPECT_EQ(std::memcmp(t + Y7300TimbBase(1), t + Y7300TimbBase(2), kY7300TimbParamSize), 0);

    // A few bytes of every block, each read as what it means.
    const std::vector<Bits> spots = {
        {8, kAll, 0x00},
        {9, kAll, 0x04},
        {12, kAll, 0x0A},
        {13, kAll, 0x10},
        {14, kAll, 0x3C},
        {15, kAll, 0x80},
        {ST(1, 0), kAll, 0x09},
        {ST(1, 3), kAll, 0x2B},
        {ST(1, 7), kAll, 0x80},
        {ST(1, 8), kAll, 0xFF},
        {ST(1, 24), kAll, 0x7F},
        {ST(1, 42), kAll, 0x01},
        {ST(1, 66), kAll, 0x02},
        {ST(1, 74), kAll, 0x03},
        {ST(1, 91), kAll, 0x40},
        {ST(1, 92), kAll, 0x80},
        {ST(1, 95), kAll, 0x02},
        {ST(1, 116), kAll, 0x80},
        {ST(1, 140), kAll, 0x18},
        {ST(1, 143), kAll, 0x40},
        {ST(1, 144), kAll, 0x0F},
        {ST(1, 145), kAll, 0x93},
        {ST(1, 146), kAll, 0x01},
        {ST(1, 147), kAll, 0x80},
        {ST(1, 163), kAll, 0x40},
        {ST(2, 163), kAll, 0x40},
        {kY7300VcdBase, kAll, 0x30},
        {kY7300VcdBase + 8, kAll, 1},
        {kY7300VcdBase + 40, kAll, 0x43},
        {kY7300VcdBase + 45, kAll, 0x1E},
        {kY7300VcdBase + 46, kAll, 0xFF},
        {kY7300MFxBase, kAll, 0x80},
        {kY7300MFxBase + 1, kAll, 0x00},
        {kY7300MFxBase + 21, kAll, 0x40},
        {kY7300ArpBase, kAll, 120},
        {kY7300ArpBase + 1, kAll, 0},
        {kY7300ArpBase + 2, kAll, 0},
        {kY7300ArpBase + 3, kAll, 0xFF},
        {kY7300ArpBase + 4, kAll, 0x20},
        {kY7300ArpBase + 5, kAll, 0x07},
        {kY7300ArpBase + 6, kAll, 80},
        {kY7300ArpBase + 7, kAll, 64},
        {kY7300ArpBase + 8, kAll, 0xFF},
        {kY7300ArpBase + 9, kAll, 0xFF},
        {kY7300ArpBase + 10, kAll, 0},
        {kY7300ArpBase + 11, kAll, 0},
    };
    // Covers the template as a table of single bytes; the run of equal bytes after the vocoder
    // settings is left to the loop below.
    Expect(t, spots, "template", "synthesizer template");
    // The formant hold levels are all FF.
    for (int i = kY7300VcdBase + 46; i < kY7300MFxBase; ++i)
        EXPECT_EQ(t[i], 0xFF) << i;
}

// Guards the lookup tables themselves, so that a wrong entry shows up here and not just as an odd
// byte in a round trip.
TEST(ProgramConvert, TablesAgainstTheirDefinitions) {
    // Sync on keeps the first ratio of each group of the synthesizer's tempo divisions.
    const std::vector<std::pair<int, int>> syncOn = {
        {0, 0},   {7, 0},    {8, 8},     {23, 16},   {31, 24},   {32, 32},   {40, 32},
        {41, 41}, {49, 41},  {50, 50},   {67, 59},   {76, 68},   {85, 77},   {94, 86},
        {95, 95}, {103, 95}, {104, 104}, {111, 104}, {112, 112}, {119, 112}, {127, 120}};
    // An input anywhere in a group must give the group's first position: 45 lies in 41 to 49 and
    // gives 41, while 127 gives 120. The pairs are mostly the two ends of groups.
    for (auto [in, out] : syncOn)
        EXPECT_EQ(cnv_DlyRatio_SyncON_128tbl[in], out) << in;
    // Without sync the table is the identity except around the middle, where 62 to 65 fall back to
    // 61.
    for (int v = 0; v < 128; ++v)
        EXPECT_EQ(cnv_DlyRatio_SyncOFF_128tbl[v], v >= 62 && v <= 65 ? 61 : v) << v;

    // The time-ratio positions agree with the effect catalogue's parameter counts.
    for (int type = 0; type < kFxTypeCount; ++type) {
        const tagFxRatioPosition pos = fx_ratio_chktbl[type];
        // Position 0 marks an effect type without a time ratio, so a real ratio can never be the
        // first parameter.
        if (pos.m_ucRatio == 0)
            continue;
        EXPECT_LT(pos.m_ucRatio, get_FxInstBoxtbl(type).m_byParamCount) << type;
        // The sync switch sits directly before the ratio it governs.
        EXPECT_EQ(pos.m_ucSync + 1, pos.m_ucRatio) << type;
    }
    // The loop above skips types without a ratio, so an entry lost to zero would pass unseen
    // there; the fixed count catches it.
    int typesWithRatio = 0;
    for (const tagFxRatioPosition& pos : fx_ratio_chktbl)
        typesWithRatio += pos.m_ucRatio != 0;
    EXPECT_EQ(typesWithRatio, 9);

    // Every editor formant shift and every patch source the synthesizer knows comes back.
    for (int v = 0; v < int(cnb_frmntsft.size()); ++v)
        EXPECT_EQ(FormantShiftFromY7300(FormantShiftToY7300(v)), v) << v;
    // This one starts from the synthesizer side because the editor knows more sources. Editor
    // sources 9 and 14 both go out as 0, so a loop over editor values could not come back
    // unchanged.
    for (int v = 0; v < int(cnb_fcmodseq_y7460.size()); ++v)
        EXPECT_EQ(PatchSourceToY7300(PatchSourceFromY7300(v)), v) << v;
}

// Keys come from raw record bytes, so the lookups must accept values outside their tables instead
// of indexing with them.
TEST(ProgramConvert, ClampedLookups) {
    struct Lookup {
        const char* name;
        int (*fn)(int);
        int key;
        int expected;
    };
    // The fallback differs by direction. An unknown source becomes 0 on the way out, but on the
    // way in it takes the last entry: 200 gives 12, the same as 11 does. Formant shifts take the
    // nearest end of their table, so 0 gives 4 and 15 gives 2.
    const Lookup cases[] = {
        {"patch source to synth, above", PatchSourceToY7300, 255, 0},
        {"patch source to synth, below", PatchSourceToY7300, -1, 0},
        {"patch source from synth, above", PatchSourceFromY7300, 200, 12},
        {"patch source from synth, last", PatchSourceFromY7300, 11, 12},
        {"formant shift to synth, above", FormantShiftToY7300, 15, 2},
        {"formant shift from synth, below", FormantShiftFromY7300, 0, 4},
        {"formant shift from synth, above", FormantShiftFromY7300, 15, 2},
        {"master knob of a type beyond the catalogue", MasterFxDefaultKnobAssign, 127, 0},
        {"master knob of the last type", MasterFxDefaultKnobAssign, 30, 1},
    };
    for (const Lookup& c : cases)
        EXPECT_EQ(c.fn(c.key), c.expected) << c.name;
    // A type outside the catalogue gets the same zero position as a type without a ratio, so
    // callers need no extra test.
    EXPECT_EQ(FxRatioPosition(100).m_ucRatio, 0);
    // The ratio is clamped to 0..127 first and looked up afterwards: 200 becomes 127, which gives
    // 120 with sync on and stays 127 with sync off.
    EXPECT_EQ(CorrectedTimeRatio(200, true), 120);
    EXPECT_EQ(CorrectedTimeRatio(200, false), 127);
    EXPECT_EQ(CorrectedTimeRatio(-5, true), 0);
}

// Category and octave share synthesizer byte 15, the category in the low four bits and the octave
// in the high four. That is why category 0x1F is cut to 0x0F, while octave 7 goes out as 0x70 and
// returns whole. The voice mode also decides whether timbre 2 sounds: on receiving, its first byte
// is the template's 0x13, and split mode adds 0x80 to make 0x93.
TEST(ProgramConvert, ProgramCommonRoundTrips) {
    RunRoundTrips({
        {"category keeps its low bits", {{16, kAll, 0x1F}}, {{15, 0x0F, 0x0F}}, {{16, kAll, 0x0F}}},
        {"octave switch", {{21, kAll, 0x07}}, {{15, 0xF0, 0x70}}, {{21, kAll, 7}}},
        {"split voice mode plays timbre 2",
         {{17, kAll, 0x9A}},
         {{8, kAll, 0x9A}},
         {{17, kAll, 0x9A}, {ET(2, 0), kAll, 0x93}}},
        {"single voice mode leaves timbre 2 off",
         {{17, kAll, 0x20}},
         {{8, kAll, 0x20}},
         {{17, kAll, 0x20}, {ET(2, 0), kAll, 0x13}}},
        {"vocoder knob assigns", {{12, kAll, 1}, {15, kAll, 9}}, {{9, kAll, 1}, {12, kAll, 9}}},
        {"split key", {{20, kAll, 61}}, {{14, kAll, 61}}},
        {"timbre 2 MIDI channel", {{ET(2, 4), kAll, 5}}, {{13, kAll, 5}}},
    });
}

// Tested from each side's own template and not as a round trip, since four of the editor's twelve
// characters cannot return.
TEST(ProgramConvert, NameIsEightCharacters) {
    // The editor template's "INIT Program" goes out as its first eight characters.
    const Y7300_COMB_PARAM synth = Send(y4460zov_InitCombData);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(Y7300Bytes(&synth)), 8), "INIT Pro");
    // Received, the four characters the synthesizer has no room for are blanks.
    const COMB_PARAM back = Receive(y7300_InitCombData_tbl);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(CombBytes(&back)), 12), "INITProg    ");
}

// Several fields change their coding between the records. Unison goes out as one more than its low
// bits, leaving 0 for off: 0x82 becomes 3, and 0x84 is limited to 3 and so returns as 0x82. Drive
// and wave shape merge into one synthesizer byte, with 0 for off, 1 for drive and the shape plus 2
// otherwise: shape 5 becomes 7, and 15 is held at 10 and becomes 12.
TEST(ProgramConvert, TimbreRoundTrips) {
    // Both timbres run the same table, which shows that the converter applies one set of offsets
    // relative to each timbre's base.
    for (int t = 1; t <= 2; ++t) {
        // The case names are the same for both timbres; the trace adds the timbre number to a
        // failure message.
        SCOPED_TRACE(t);
        // Some values return in a normal form. The editor marks a random LFO as wave 3 plus a
        // second byte; 0, 1 and 127 there all go out as wave 4 and return as 127, while 0x50 goes
        // out as 3 and returns as 0x40. Bits the synthesizer doesn't carry return from the
        // template: voice assign 0x80 comes back as 0xBC. An insert effect has its 0x80 bit set on
        // receiving, so type 5 returns as 0x85 even if it was sent without it.
        RunRoundTrips({
            {"knob assigns",
             {{ET(t, 28), kAll, 3}, {ET(t, 31), kAll, 45}},
             {{ST(t, 0), kAll, 3}, {ST(t, 3), kAll, 45}}},
            {"unison on with 4 voices", {{ET(t, 8), kAll, 0x82}}, {{ST(t, 4), 0x0F, 3}}},
            {"unison voices beyond what goes out",
             {{ET(t, 8), kAll, 0x84}},
             {{ST(t, 4), 0x0F, 3}},
             {{ET(t, 8), kAll, 0x82}}},
            {"unison off", {{ET(t, 8), kAll, 0x72}}, {{ST(t, 4), 0x0F, 0}}, {{ET(t, 8), kAll, 0}}},
            {"unison detune, spread, bend, portamento",
             {{ET(t, 9), kAll, 99},
              {ET(t, 10), kAll, 1},
              {ET(t, 11), kAll, 70},
              {ET(t, 12), kAll, 2}},
             {{ST(t, 5), kAll, 99},
              {ST(t, 6), kAll, 1},
              {ST(t, 13), kAll, 70},
              {ST(t, 14), kAll, 2}}},
            {"poly",
             {{ET(t, 32), 0xC0, 0x80}},
             {{ST(t, 7), 0xC0, 0x80}},
             {{ET(t, 32), kAll, 0xBC}}},
            {"mono 2",
             {{ET(t, 32), 0xC0, 0x40}},
             {{ST(t, 7), 0xC0, 0x40}},
             {{ET(t, 32), kAll, 0x7C}}},
            {"mono 1",
             {{ET(t, 32), 0xC0, 0x00}},
             {{ST(t, 7), 0xC0, 0x00}},
             {{ET(t, 32), kAll, 0x3C}}},
            {"poly wins over the second bit",
             {{ET(t, 32), 0xC0, 0xC0}},
             {{ST(t, 7), 0xC0, 0x80}},
             {{ET(t, 32), 0xC0, 0x80}}},
            {"analog tuning .. vibrato",
             {{ET(t, 34), kAll, 11}, {ET(t, 37), kAll, 127}},
             {{ST(t, 9), kAll, 11}, {ST(t, 12), kAll, 127}}},
            {"OSC1 wave 7 goes out as 5",
             {{ET(t, 38), 0x0F, 7}},
             {{ST(t, 16), 0x0F, 5}},
             {{ET(t, 38), 0x0F, 5}}},
            {"OSC1 wave 8 goes out as 7", {{ET(t, 38), 0x3F, 0x28}}, {{ST(t, 16), kAll, 0x27}}},
            {"OSC1 wave 3", {{ET(t, 38), 0x0F, 3}}, {{ST(t, 16), 0x0F, 3}}},
            {"OSC1 controls", {{ET(t, 41), kAll, 200}}, {{ST(t, 19), kAll, 200}}},
            {"OSC2 wave and modulation, other bits kept",
             {{ET(t, 43), kAll, 0xFF}},
             {{ST(t, 21), kAll, 0x33}}},
            {"OSC2 tune and mixer",
             {{ET(t, 44), kAll, 40}, {ET(t, 48), kAll, 9}},
             {{ST(t, 22), kAll, 40}, {ST(t, 26), kAll, 9}}},
            {"filter routing and type",
             {{ET(t, 49), kAll, 0x00}},
             {{ST(t, 28), 0x33, 0x00}},
             {{ET(t, 49), kAll, 0x4C}}},
            {"filters and amp level",
             {{ET(t, 50), kAll, 1}, {ET(t, 61), kAll, 2}},
             {{ST(t, 29), kAll, 1}, {ST(t, 40), kAll, 2}}},
            {"drive off",
             {{ET(t, 62), 0x33, 0x10}},
             {{ST(t, 41), 0x30, 0x10}, {ST(t, 42), kAll, 0}}},
            {"drive", {{ET(t, 62), 0x03, 1}}, {{ST(t, 42), kAll, 1}}},
            {"wave shape 5",
             {{ET(t, 62), 0x03, 2}, {ET(t, 63), 0x0F, 5}},
             {{ST(t, 42), kAll, 7}},
             {{ET(t, 62), 0x03, 2}, {ET(t, 63), kAll, 5}}},
            {"wave shape beyond the last stays in its bits",
             {{ET(t, 62), 0x03, 2}, {ET(t, 63), 0x0F, 15}},
             {{ST(t, 42), kAll, 12}},
             {{ET(t, 63), kAll, 10}}},
            {"depth .. punch",
             {{ET(t, 64), kAll, 3}, {ET(t, 67), kAll, 4}},
             {{ST(t, 43), kAll, 3}, {ST(t, 46), kAll, 4}}},
            {"envelopes",
             {{ET(t, 68), kAll, 1},
              {ET(t, 71), kAll, 2},
              {ET(t, 73), kAll, 3},
              {ET(t, 76), kAll, 4},
              {ET(t, 79), kAll, 5},
              {ET(t, 81), kAll, 6},
              {ET(t, 84), kAll, 7},
              {ET(t, 87), kAll, 8},
              {ET(t, 89), kAll, 9}},
             {{ST(t, 48), kAll, 1},
              {ST(t, 51), kAll, 2},
              {ST(t, 52), kAll, 3},
              {ST(t, 54), kAll, 4},
              {ST(t, 57), kAll, 5},
              {ST(t, 58), kAll, 6},
              {ST(t, 60), kAll, 7},
              {ST(t, 63), kAll, 8},
              {ST(t, 64), kAll, 9}}},
            {"LFO1 random", {{ET(t, 92), 0x0F, 3}, {ET(t, 93), kAll, 127}}, {{ST(t, 66), kAll, 4}}},
            {"LFO1 random marked by 1",
             {{ET(t, 92), 0x0F, 3}, {ET(t, 93), kAll, 1}},
             {{ST(t, 66), kAll, 4}},
             {{ET(t, 93), kAll, 127}}},
            {"LFO1 sample and hold",
             {{ET(t, 92), 0x0F, 3}, {ET(t, 93), kAll, 0x50}},
             {{ST(t, 66), kAll, 3}},
             {{ET(t, 92), 0x0F, 3}, {ET(t, 93), kAll, 0x40}}},
            {"LFO1 frequency and syncs",
             {{ET(t, 94), kAll, 77}, {ET(t, 95), kAll, 0xFF}, {ET(t, 96), kAll, 0xFF}},
             {{ST(t, 67), kAll, 77}, {ST(t, 68), kAll, 0xE0}, {ST(t, 69), kAll, 0x1F}},
             {{ET(t, 94), kAll, 77}, {ET(t, 95), kAll, 0xE0}, {ET(t, 96), kAll, 0x1F}}},
            {"LFO2 random",
             {{ET(t, 97), 0x0F, 3}, {ET(t, 98), kAll, 0}},
             {{ST(t, 70), kAll, 4}},
             {{ET(t, 97), 0x0F, 3}, {ET(t, 98), kAll, 127}}},
            {"LFO2 wave, frequency and syncs",
             {{ET(t, 97), 0x0F, 2},
              {ET(t, 99), kAll, 5},
              {ET(t, 100), 0xE0, 0xA0},
              {ET(t, 101), 0x1F, 16}},
             {{ST(t, 70), 0x0F, 2},
              {ST(t, 71), kAll, 5},
              {ST(t, 72), 0xE0, 0xA0},
              {ST(t, 73), 0x1F, 16}}},
            {"patch source 9 has no counterpart",
             {{ET(t, 102), kAll, 9}},
             {{ST(t, 74), kAll, 0}},
             {{ET(t, 102), kAll, 0}}},
            {"patch source 10",
             {{ET(t, 117), kAll, 10}, {ET(t, 118), kAll, 7}, {ET(t, 119), kAll, 100}},
             {{ST(t, 89), kAll, 9}, {ST(t, 90), kAll, 7}, {ST(t, 91), kAll, 100}}},
            {"patch source 14 has no counterpart",
             {{ET(t, 105), kAll, 14}},
             {{ST(t, 77), kAll, 0}},
             {{ET(t, 105), kAll, 0}}},
            {"insert effects come back on",
             {{ET(t, 120), kAll, 0x05},
              {ET(t, 123), kAll, 0x13},
              {ET(t, 144), kAll, 0x02},
              {ET(t, 171), kAll, 0x55}},
             {{ST(t, 92), kAll, 0x05},
              {ST(t, 95), kAll, 0x13},
              {ST(t, 116), kAll, 0x02},
              {ST(t, 143), kAll, 0x55}},
             {{ET(t, 120), kAll, 0x85},
              {ET(t, 123), kAll, 0x13},
              {ET(t, 144), kAll, 0x82},
              {ET(t, 171), kAll, 0x55}}},
            {"mod sequence looping",
             {{ET(t, 172), kAll, 0xE5}, {ET(t, 173), kAll, 0x9A}},
             {{ST(t, 144), kAll, 0xA5}, {ST(t, 145), kAll, 0x9A}},
             {{ET(t, 172), kAll, 0xA5}, {ET(t, 173), kAll, 0x9A}}},
            {"mod sequence one shot",
             {{ET(t, 172), kAll, 0xA3}, {ET(t, 173), kAll, 0x25}},
             {{ST(t, 144), kAll, 0xC3}, {ST(t, 145), kAll, 0xA5}},
             {{ET(t, 172), kAll, 0x83}, {ET(t, 173), kAll, 0x25}}},
            {"mod sequence lane 1",
             {{ET(t, 174), kAll, 41}, {ET(t, 191), kAll, 1}},
             {{ST(t, 146), kAll, 41}, {ST(t, 163), kAll, 1}}},
        });
    }
}

// The vocoder blocks don't line up byte for byte: editor bytes 41 to 44 land one place later, at
// 42 to 45, because byte 45 moves to 41. In byte 40 both halves are looked up, so shift 0 with
// source 10 goes out as 0x49.
TEST(ProgramConvert, VocoderMasterEffectAndArpeggiatorRoundTrips) {
    const int v = kCombVcdBase;
    const int sv = kY7300VcdBase;
    const int a = kCombArpCommonBase;
    const int sa = kY7300ArpBase;
    const int arp = kCombArpBase;
    // Swing is halved around 64 with the fraction dropped: -99 gives -49 and goes out as 15, which
    // returns as -98. Tempo is sent without its last decimal digit, low byte first, so 1205 goes
    // out as 120 and returns as 1200. One gate time serves steps 1 to 8, and their on bits are
    // packed from bit 0 up: step 2 off with the other seven on gives 0xFD. Step 9 is not carried
    // and returns as the template's 0xB2.
    RunRoundTrips({
        {"vocoder switches; audio source comes back as 3",
         {{v, kAll, 0xF1}},
         {{sv, kAll, 0xF1}},
         {{v, kAll, 0xF3}}},
        {"audio source 0", {{v, 0x03, 0}}, {{sv, 0x03, 0}}},
        {"vocoder levels and bands",
         {{v + 1, kAll, 9}, {v + 7, kAll, 8}, {v + 8, kAll, 7}, {v + 39, kAll, 6}},
         {{sv + 1, kAll, 9}, {sv + 7, kAll, 8}, {sv + 8, kAll, 7}, {sv + 39, kAll, 6}}},
        {"FC modulation source 10, formant shift 0",
         {{v + 40, kAll, 0x0A}},
         {{sv + 40, kAll, 0x49}}},
        {"formant shift 3", {{v + 40, 0xF0, 0x30}}, {{sv + 40, 0xF0, 0x30}}},
        {"FC offset .. E.F. sense and motion number",
         {{v + 41, kAll, 1}, {v + 44, kAll, 4}, {v + 45, kAll, 0xA5}},
         {{sv + 42, kAll, 1}, {sv + 45, kAll, 4}, {sv + 41, kAll, 0xA5}},
         {{v + 41, kAll, 1}, {v + 44, kAll, 4}, {v + 45, kAll, 0xA1}}},
        {"formant hold levels",
         {{v + 46, kAll, 0x12}, {v + 77, kAll, 0x34}},
         {{sv + 46, kAll, 0x12}, {sv + 77, kAll, 0x34}}},
        {"master effect type 6 without knob goes out with its default",
         {{kCombMFxBase, kAll, 0x06}, {kCombMFxBase + 1, kAll, 0x00}},
         {{kY7300MFxBase, kAll, 0x06}, {kY7300MFxBase + 1, kAll, 9}},
         {{kCombMFxBase, kAll, 0x86}, {kCombMFxBase + 1, kAll, 9}}},
        {"master effect keeps a chosen knob",
         {{kCombMFxBase, kAll, 0x86}, {kCombMFxBase + 1, kAll, 3}, {kCombMFxBase + 21, kAll, 0x11}},
         {{kY7300MFxBase + 1, kAll, 3}, {kY7300MFxBase + 21, kAll, 0x11}},
         {{kCombMFxBase + 1, kAll, 3}, {kCombMFxBase + 21, kAll, 0x11}}},
        {"tempo 1205",
         {{a, kAll, 1205 & 0xFF}, {a + 1, kAll, 1205 >> 8}},
         {{sa, kAll, 120}, {sa + 1, kAll, 0}},
         {{a, kAll, 1200 & 0xFF}, {a + 1, kAll, 1200 >> 8}}},
        {"tempo 3000",
         {{a, kAll, 3000 & 0xFF}, {a + 1, kAll, 3000 >> 8}},
         {{sa, kAll, 300 & 0xFF}, {sa + 1, kAll, 300 >> 8}}},
        {"arpeggiator switches, type and range",
         {{a + 2, kAll, 0xC0}, {a + 3, kAll, 5}, {arp, kAll, 0x34}, {arp + 1, kAll, 0xE7}},
         {{sa + 2, kAll, 0xC0}, {sa + 3, kAll, 5}, {sa + 4, kAll, 0x34}, {sa + 5, kAll, 0xE7}}},
        {"swing -99",
         {{arp + 3, kAll, uint8_t(-99)}},
         {{sa + 7, kAll, 15}},
         {{arp + 3, kAll, uint8_t(-98)}}},
        {"swing 100", {{arp + 3, kAll, 100}}, {{sa + 7, kAll, 114}}},
        {"steps 1..8 share step 1's gate; the rest is the template's",
         {{arp + 6, kAll, 0x80 | 50},
          {arp + 7, kAll, 20},
          {arp + 13, kAll, 0x80 | 99},
          {arp + 14, kAll, 5},
          {arp + 2, kAll, 7},
          {arp + 4, kAll, 1}},
         {{sa + 6, kAll, 50}, {sa + 8, kAll, 0xFD}},
         {{arp + 6, kAll, 0x80 | 50},
          {arp + 7, kAll, 50},
          {arp + 13, kAll, 0x80 | 50},
          {arp + 14, kAll, 0xB2},
          {arp + 2, kAll, 0},
          {arp + 4, kAll, 0},
          {arp + 5, kAll, 0x7F}}},
        {"gate time clipped",
         {{arp + 6, 0x7F, 127}},
         {{sa + 6, kAll, 100}},
         {{arp + 9, 0x7F, 100}}},
    });
}

// The correction applies on receiving and needs three things from the record: the effect type, to
// find the ratio, the sync switch, to choose the table, and the ratio byte itself.
TEST(ProgramConvert, ReceivedTimeRatiosAreCorrected) {
    struct RatioCase {
        const char* name;
        int fxBase;      // editor offset of the effect
        int synthBase;   // synthesizer offset of the same effect
        // Insert effects have a 4-byte head and the master effect a 2-byte one. Type 13 in the
        // first insert effect thus has its ratio at 120 + 4 + 2 = 126 within the editor timbre.
        int paramOffset; // parameters after the effect's head
        int type, ratioAt, syncAt, sync, ratio, expected;
    };
    const int t1 = CombTimbBase(1);
    const int s1 = Y7300TimbBase(1);
    const int t2 = CombTimbBase(2);
    const int s2 = Y7300TimbBase(2);
    // Every place an effect can sit is not repeated for each type; the rows vary the slot, the
    // timbre and the sync state. Types 12 and 99 show that a byte is corrected just where the type
    // really has a ratio: 45 stays 45 there, although sync is on.
    const RatioCase cases[] = {
        {"type 13 synced", t1 + 120, s1 + 92, 4, 13, 2, 1, 1, 45, 41},
        {"type 13 free", t1 + 120, s1 + 92, 4, 13, 2, 1, 0, 63, 61},
        {"type 14 in effect 2", t1 + 144, s1 + 116, 4, 14, 3, 2, 1, 127, 120},
        {"type 26 in timbre 2", t2 + 120, s2 + 92, 4, 26, 4, 3, 0, 65, 61},
        {"master type 27", kCombMFxBase, kY7300MFxBase, 2, 27, 2, 1, 1, 10, 8},
        {"a type without ratio keeps the byte", t1 + 120, s1 + 92, 4, 12, 2, 1, 1, 45, 45},
        {"a type beyond the catalogue keeps the byte", kCombMFxBase, kY7300MFxBase, 2, 99, 2, 1, 1,
         45, 45},
        {"a ratio byte beyond the table", t1 + 120, s1 + 92, 4, 13, 2, 1, 0, 200, 127},
    };
    for (const RatioCase& c : cases) {
        Y7300_COMB_PARAM synth = y7300_InitCombData_tbl;
        uint8_t* s = Y7300Bytes(&synth);
        // Written without the 0x80 bit, which the receiving conversion adds; the first check below
        // expects it for type 99 as well.
        s[c.synthBase] = uint8_t(c.type);
        s[c.synthBase + c.paramOffset + c.syncAt] = uint8_t(c.sync);
        s[c.synthBase + c.paramOffset + c.ratioAt] = uint8_t(c.ratio);
        const COMB_PARAM editor = Receive(synth);
        const uint8_t* e = CombBytes(&editor);
        EXPECT_EQ(e[c.fxBase], 0x80 | c.type) << c.name;
        EXPECT_EQ(e[c.fxBase + c.paramOffset + c.ratioAt], c.expected) << c.name;
        // The sync switch selects the table but must itself pass through unchanged.
        EXPECT_EQ(e[c.fxBase + c.paramOffset + c.syncAt], c.sync) << c.name;
    }
}

// These bytes are set on the synthesizer side because sending clamps them away. Receiving has its
// own limits, which can be wider: voice value 15 becomes 0x84, although sending 0x84 gives no more
// than 3. Tempo 0 is raised to 200 and 65535 lowered to 3000, both in tenths. Swing 0 would be (0
// - 64) * 2 = -128 and is held at -100; 255 is held at 100 in the same way.
TEST(ProgramConvert, OutOfRangeSynthesizerBytesBehaveAsTheNearestValue) {
    const int t = 1;
    const int sa = kY7300ArpBase;
    const int arp = kCombArpBase;
    struct Received {
        const char* name;
        std::vector<Bits> synth;
        std::vector<Bits> editor;
    };
    const Received cases[] = {
        {"patch source beyond the table", {{ST(t, 74), kAll, 200}}, {{ET(t, 102), kAll, 12}}},
        {"formant shift below the table",
         {{kY7300VcdBase + 40, kAll, 0x00}},
         {{kCombVcdBase + 40, kAll, 0x40}}},
        {"formant shift above the table",
         {{kY7300VcdBase + 40, kAll, 0xFF}},
         {{kCombVcdBase + 40, kAll, 0x2C}}},
        {"unison voices", {{ST(t, 4), 0x0F, 15}}, {{ET(t, 8), kAll, 0x84}}},
        {"OSC1 wave", {{ST(t, 16), 0x0F, 12}}, {{ET(t, 38), 0x0F, 8}}},
        {"wave shape type",
         {{ST(t, 42), kAll, 0xFF}},
         {{ET(t, 62), 0x03, 2}, {ET(t, 63), kAll, 10}}},
        {"LFO wave beyond random",
         {{ST(t, 66), kAll, 0x09}},
         {{ET(t, 92), 0x0F, 3}, {ET(t, 93), kAll, 127}}},
        {"tempo 0",
         {{sa, kAll, 0}, {sa + 1, kAll, 0}},
         {{kCombArpCommonBase, kAll, 200}, {kCombArpCommonBase + 1, kAll, 0}}},
        {"tempo 65535",
         {{sa, kAll, 0xFF}, {sa + 1, kAll, 0xFF}},
         {{kCombArpCommonBase, kAll, 3000 & 0xFF}, {kCombArpCommonBase + 1, kAll, 3000 >> 8}}},
        {"swing 0", {{sa + 7, kAll, 0}}, {{arp + 3, kAll, uint8_t(-100)}}},
        {"swing 255", {{sa + 7, kAll, 255}}, {{arp + 3, kAll, 100}}},
        {"gate time",
         {{sa + 6, kAll, 0xFF}, {sa + 8, kAll, 0}},
         {{arp + 6, kAll, 100}, {arp + 13, kAll, 100}}},
    };
    for (const Received& c : cases) {
        Y7300_COMB_PARAM synth = y7300_InitCombData_tbl;
        for (const Bits& b : c.synth)
            Put(Y7300Bytes(&synth), b);
        const COMB_PARAM editor = Receive(synth);
        Expect(CombBytes(&editor), c.editor, c.name, "received");
        // The list checks just the named bits; the checker returns an empty text when it finds
        // nothing out of range in the record, so a side effect on another field is caught too.
        EXPECT_EQ(program_convert_check::CheckReceivedRecord(editor), "") << c.name;
    }
}

// The timbre steps take an index that counts from zero, so 2 is already past the second timbre
// here, unlike in ET and ST. Such an index must leave the destination untouched.
TEST(ProgramConvert, TimbreStepsIgnoreOtherTimbres) {
    Y7300_COMB_PARAM synth = y7300_InitCombData_tbl;
    COMB_PARAM editor = y4460zov_InitCombData;
    cnv_timbprm_y4460zov_2_y7300(2, &editor, &synth);
    cnv_timbprm_y4460zov_2_y7300(-1, &editor, &synth);
    // Compares whole records, since a wrong index would write at some other timbre's offsets and
    // not at one known place.
    EXPECT_EQ(std::memcmp(&synth, &y7300_InitCombData_tbl, sizeof synth), 0);
    cnv_timbprm_y7300_2_y4460zov(2, &synth, &editor);
    EXPECT_EQ(std::memcmp(&editor, &y4460zov_InitCombData, sizeof editor), 0);
}

// Arbitrary records in both directions: nothing outside the records is read (the sanitizer
// build watches), the decoded fields stay in range and what is not carried keeps the template.
TEST(ProgramConvert, ArbitraryRecords) {
    // The fixed seed repeats the same records on every run with the same standard library, so the
    // round number in a failure message is enough to find the record again.
    std::mt19937 random(20261218);
    std::uniform_int_distribution<int> byte(0, 255);
    // Uniform records take the first six rounds. They put every field at an extreme or an
    // alternating pattern at once, which random bytes would hardly ever do.
    std::vector<uint8_t> fills = {0x00, 0xFF, 0x7F, 0x80, 0x55, 0xAA};
    for (int round = 0; round < 3000; ++round) {
        Y7300_COMB_PARAM synth;
        COMB_PARAM editor;
        uint8_t* s = Y7300Bytes(&synth);
        uint8_t* e = CombBytes(&editor);
        if (round < int(fills.size())) {
            std::memset(s, fills[round], sizeof synth);
            std::memset(e, fills[round], sizeof editor);
        } else {
            for (int i = 0; i < kY7300CombParamSize; ++i)
                s[i] = uint8_t(byte(random));
            for (int i = 0; i < kCombParamSize; ++i)
                e[i] = uint8_t(byte(random));
        }
        // The two records are unrelated: one is received and the other sent. ASSERT ends the test
        // at the first bad round instead of repeating the failure thousands of times.
        const COMB_PARAM received = Receive(synth);
        ASSERT_EQ(program_convert_check::CheckReceivedRecord(received), "") << "round " << round;
        ASSERT_EQ(program_convert_check::CheckSentRecord(Send(editor)), "") << "round " << round;
        // A record that came from arbitrary synthesizer bytes must also be fit to send again,
        // which ties the limits of the two directions together.
        ASSERT_EQ(program_convert_check::CheckSentRecord(Send(received)), "") << "round " << round;
    }
}

} // namespace
