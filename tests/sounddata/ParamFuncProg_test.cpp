/*
 * Checks set_func_prog and get_func_prog, which reach a field of a COMB_PARAM record through a row
 * and an index, against the exact bytes they leave behind. The fixture copies a template record
 * and makes it the current target, and the calls then work on that target without being passed a
 * record. Most checks come from a table whose cases run setup writes, one write under test, and
 * then comparisons of the return value, the value read back and the bytes. The remaining tests
 * plant bytes directly, work without a target or from a second thread, and sweep the address range
 * over random contents.
 */
#include "ParamFuncProg.h"

#include "FxCatalog.h"
#include "FxManager.h"

#include <climits>
#include <cstring>
#include <gtest/gtest.h>
#include <random>
#include <thread>
#include <vector>

namespace {

// Record offsets of the blocks the cases touch.
constexpr int T1 = 48;  // timbre 1
// Timbres are 228 bytes apart, so an offset relative to T1 means the same field relative to T2.
constexpr int T2 = 276; // timbre 2
// Bit 7 of the first byte is the on switch: turning the vocoder on with timbre 2 as source takes
// it from 0x31 to 0xB1.
constexpr int VCD = 960;
// Type in byte 0, knob assignment in byte 1, parameters from byte 2, so index 8 of row 97 lands in
// byte 10.
constexpr int MFX = 1038;
// Starts with the tempo, low byte first: 3000 is 0x0BB8 and is stored as B8, 0B. Byte 3 is the
// joined last step.
constexpr int ARPC = 1060;
// Bytes 4 and 5 hold the key range, which follows the split key, and the gate times of the steps
// start at byte 6.
constexpr int ARP = 1064;

// The arguments of one set_func_prog call.
struct Write {
    int row, index, value;
};
// The offset counts from the start of the record, and the value is the whole unsigned byte, so a
// signed -100 is listed as 0x9C.
struct Byte {
    int offset, value;
};

constexpr int kAny = INT_MIN; // the return value or the read is not checked

// Starting from the template record, the setup writes run, then (row, index) := value. The
// listed bytes must then hold the listed values; with `only`, no other byte may have changed
// since the setup.
struct Case {
    // Shown by SCOPED_TRACE, which is how a failure inside the loop is traced to its case.
    const char* what;
    // Brings the record into a state that changes how the tested write is clipped. With {21, 24,
    // 1} a mod type is on, so wave 7 is limited to 3; without it the same write stores 7.
    std::vector<Write> setup;
    // The value is often just outside the field's range to show the clipping: a bend range of -13
    // becomes -12 and is stored with 64 added, as 52.
    int row, index, value;
    // What set_func_prog returns, usually the clipped value but for some fields the stored form. A
    // selection kept as one bit returns the bit: value 2 gives 4.
    int returned;
    // What get_func_prog then gives, decoded. Control 2 under VPM is limited to 1..32 and stored
    // as 4 x (value - 1), so 5 returns 16 and reads back as 5.
    int read;
    // Bytes are compared whole, so neighbouring bit fields are covered too: arpeggiator assign 3
    // fills bits 2 and 3 and must give 0x8F, while -1 clips to 0 and gives 0x83. Composed rows
    // list several bytes, since one write spreads: split key 40 ends timbre 1 at 39 and starts
    // timbre 2 at 40.
    std::vector<Byte> bytes;
    // Off for the effect type changes, which also write the new type's default parameters; there
    // only the listed bytes are checked.
    bool only = true;
};

// clang-format off
const Case kCases[] = {
    // Plain byte and bit fields, one per clip type of the maps.
    {"type 0 byte 32 bits 0-1", {}, 21, 18, 5, 2, 2, {{T1 + 32, 0xBE}}},
    {"type 1 arpeggiator assign", {}, 16, 1, 3, 3, 3, {{T1 + 0, 0x8F}}},
    {"type 1 below range", {}, 16, 1, -1, 0, 0, {{T1 + 0, 0x83}}},
    {"type 2 unison voices", {}, 19, 1, 9, 4, 4, {{T1 + 8, 0x74}}},
    {"type 3 arpeggiator type", {}, 113, 0, 7, 5, 5, {{ARP + 0, 0x25}}},
    {"type 6 scale", {}, 0, 23, 10, 9, 9, {{19, 0x09}}},
    {"type 8 scale key", {}, 0, 24, 12, 11, 11, {{19, 0xB0}}},
    {"type 9 category", {}, 0, 16, 16, 15, 15, {{16, 0x0F}}},
    {"type 11 byte 24 low", {}, 0, 40, 40, 31, 31, {{24, 0x1F}}},
    {"type 2 byte 24 high", {}, 0, 41, 7, 4, 4, {{24, 0x80}}},
    {"type 13 joined last step", {}, 112, 4, 64, 63, 63, {{ARPC + 3, 0x3F}}},
    {"type 16 unison detune", {}, 19, 2, 100, 99, 99, {{T1 + 9, 99}}},
    {"type 18 above range", {}, 0, 42, 128, 127, 127, {{25, 127}}},
    {"type 18 below range", {}, 0, 42, -1, 0, 0, {{25, 0}}},
    {"type 20 bend range", {}, 20, 0, -13, -12, -12, {{T1 + 11, 52}}},
    {"type 22 OSC2 semitone", {}, 21, 34, 25, 24, 24, {{T1 + 44, 88}}},
    {"type 23 byte 27", {}, 0, 44, -49, -48, -48, {{27, 16}}},
    {"type 24 detune", {}, 21, 21, 51, 50, 50, {{T1 + 36, 114}}},
    {"type 25 vibrato", {}, 21, 22, -64, -63, -63, {{T1 + 37, 1}}},
    {"type 27 MIDI channel", {}, 17, 0, 17, 16, 16, {{T1 + 4, 16}}},
    {"type 30 arpeggiator step value", {}, 113, 80, 0, 1, 1, {{ARP + 38, 1}}},
    {"type 31 byte 35", {}, 0, 51, 200, 128, 128, {{35, 128}}},
    {"type 35 swing, signed", {}, 113, 5, -101, -100, -100, {{ARP + 3, 0x9C}}},
    {"type 37 timbre on", {}, 16, 0, 0, 0, 0, {{T1 + 0, 0x03}}},
    {"type 38 name", {}, 0, 0, 31, 32, 32, {{0, 32}}},
    {"type 42 VABE wave", {}, 21, 27, 300, 255, 255, {{T1 + 41, 255}}},
    {"type 43 PCM wave", {}, 21, 28, 256, 255, 255, {{T1 + 42, 255}}},
    {"type 44 filter 2 type", {}, 21, 64, 3, 3, 3, {{T1 + 49, 0x7C}}},
    {"type 45 LFO1 frequency", {}, 21, 146, 130, 127, 127, {{T1 + 94, 127}}},
    {"type 46 LFO1 byte 95", {}, 21, 149, 20, 18, 18, {{T1 + 95, 0x12}}},
    {"type 47 LFO1 sync note", {}, 21, 150, 17, 16, 16, {{T1 + 96, 0x10}}},
    {"type 48 octave", {}, 0, 17, 3, 2, 2, {{18, 0xC1}}},
    {"type 48 octave low", {}, 0, 17, -3, -2, -2, {{18, 0x41}}},
    {"type 49 mod-sequence step", {}, 29, 0, -64, -63, -63, {{T1 + 176, 1}}},
    {"type 49 lane 2, 18 bytes on", {}, 30, 0, 63, 63, 63, {{T1 + 194, 127}}},
    {"type 50 one bit", {}, 0, 18, 2, 4, 2, {{18, 0x84}}},
    {"type 50 read through another index", {{0, 18, 2}}, 0, 21, 2, 4, 2, {}},
    {"type 50 maximum is no bit below it", {}, 0, 19, 7, 8, 3, {{18, 0x88}}},
    {"type 51 one bit of six", {}, 0, 37, 9, 32, 5, {{23, 0x20}}},
    {"type 52 audio source", {}, 80, 1, 3, 3, 3, {{VCD + 0, 0x33}}},
    {"type 53 FC modulation source", {}, 83, 0, 15, 14, 14, {{VCD + 40, 0x0E}}},
    {"type 54 below range is no type change", {}, 25, 1, -5, 0, 0, {}},
    {"type 56 knob assign", {}, 25, 2, 25, 19, 19, {{T1 + 122, 0x13}}},
    {"type 57 tempo below range", {}, 112, 0, 100, 200, 200, {{ARPC, 200}, {ARPC + 1, 0}}},
    {"type 57 tempo above range", {}, 112, 0, 4000, 3000, 3000, {{ARPC, 0xB8}, {ARPC + 1, 0x0B}}},
    {"type 58 lane destination", {}, 29, 16, 50, 41, 41, {{T1 + 174, 41}}},
    {"type 59 wave shape type", {}, 21, 81, 11, 10, 10, {{T1 + 63, 0x0A}}},
    {"type 60 formant hold", {}, 84, 0, 40000, 32727, 32727, {{VCD + 46, 0xD7}, {VCD + 47, 0x7F}}},
    {"type 61 patch source", {}, 22, 0, 15, 14, 14, {{T1 + 102, 14}}},
    {"type 62 patch destination", {}, 22, 1, 15, 14, 14, {{T1 + 103, 14}}},
    {"type 64 EQ gain", {}, 25, 97, 31, 30, 30, {{T1 + 169, 94}}},
    {"type 65 EQ low frequency", {}, 25, 96, 34, 33, 33, {{T1 + 168, 33}}},
    {"type 66 EQ high frequency", {}, 25, 98, 26, 25, 25, {{T1 + 170, 25}}},
    {"type 67 arpeggiator resolution", {}, 113, 1, 9, 8, 8, {{ARP + 0, 0x80}}},
    {"type 71 gate time", {}, 113, 48, 101, 100, 100, {{ARP + 6, 0xE4}}},
    {"type 72 key range", {}, 18, 0, 128, 127, 127, {{T1 + 6, 127}}},
    {"step sequence 2 row", {}, 124, 8, 200, 127, 127, {{1462 + 6, 127}}},
    {"step sequence tone", {}, 125, 255, -1, 0, 0, {{1462 + 72 + 255, 0}}},
    {"joined last step redirect", {{112, 3, 1}}, 120, 3, 40, 40, 40, {{ARPC + 3, 40}}},

    // Oscillator 1 interplay.
    {"wave limited by a mod type", {{21, 24, 1}}, 21, 23, 7, 3, 3, {{T1 + 38, 0x93}}},
    {"wave free without mod type", {}, 21, 23, 7, 7, 7, {{T1 + 38, 0x87}}},
    {"mod type forced off above wave 3", {{21, 23, 7}}, 21, 24, 2, 0, 0, {}},
    {"control 1 signed with wave 8", {{21, 23, 8}}, 21, 25, -63, -63, -63, {{T1 + 39, 1}}},
    {"control 1 signed top", {{21, 23, 8}}, 21, 25, 100, 63, 63, {{T1 + 39, 127}}},
    {"control 1 plain with wave 0", {}, 21, 25, -5, 0, 0, {{T1 + 39, 0}}},
    {"control 1 plain top", {}, 21, 25, 200, 127, 127, {{T1 + 39, 127}}},
    {"control 2 signed with wave 4", {{21, 23, 4}}, 21, 26, -10, -10, -10, {{T1 + 40, 54}}},
    {"control 2 under VPM", {{21, 24, 3}}, 21, 26, 5, 16, 5, {{T1 + 40, 16}}},
    {"control 2 under VPM, low", {{21, 24, 3}}, 21, 26, 0, 0, 1, {{T1 + 40, 0}}},
    {"control 2 under VPM, high", {{21, 24, 3}}, 21, 26, 99, 124, 32, {{T1 + 40, 124}}},

    // Effect parameters: clip types from the effect type.
    {"insert type change writes defaults and knobs", {}, 25, 1, 9, 9, 9,
     {{T1 + 120, 0x09}, {T1 + 122, 3}, {T1 + 123, 0}, {T1 + 124, 100}, {T1 + 127, 72},
      {T1 + 136, 50}, {T1 + 137, 1}}, false},
    // The knob follow-up takes the value as passed: type 30's knob, on a type 28.
    {"insert 2 cannot hold a wide type", {}, 25, 49, 30, 28, 28,
     {{T1 + 144, 28}, {T1 + 146, 1}, {T1 + 147, 0}, {T1 + 148, 100}}, false},
    {"insert 2 type change", {}, 25, 49, 28, 28, 28,
     {{T1 + 144, 28}, {T1 + 146, 3}, {T1 + 147, 0}, {T1 + 148, 100}, {T1 + 149, 30}}, false},
    {"master knob follows the catalogue", {}, 96, 1, 9, 9, 9,
     {{MFX + 0, 9}, {MFX + 1, 3}, {MFX + 2, 100}, {MFX + 14, 50}}, false},
    {"biased effect parameter", {{25, 1, 26}}, 25, 17, -30, -24, -24, {{T1 + 125, 40}}},
    {"parameter 1..127", {{25, 1, 21}}, 25, 18, 0, 1, 1, {{T1 + 126, 1}}},
    {"control source to 12", {{25, 1, 4}}, 25, 31, 20, 12, 12, {{T1 + 139, 12}}},
    {"parameter beyond the type's count", {{25, 1, 6}}, 25, 26, 50, 0, 0, {{T1 + 134, 0}}},
    {"insert 2 parameter", {{25, 49, 26}}, 25, 65, 30, 24, 24, {{T1 + 149, 88}}},
    {"reverb time in a room", {{25, 1, 11}, {25, 17, 2}}, 25, 18, 29, 127, 29, {{T1 + 126, 127}}},
    {"reverb time 10 in a room", {{25, 1, 11}, {25, 17, 2}}, 25, 18, 10, 42, 10, {{T1 + 126, 42}}},
    {"reverb time in a hall", {{25, 1, 11}}, 25, 18, 150, 127, 99, {{T1 + 126, 127}}},
    {"reverb time 50 in a hall", {{25, 1, 11}}, 25, 18, 50, 64, 50, {{T1 + 126, 64}}},
    {"master reverb in a bright room", {{96, 1, 11}, {97, 1, 5}}, 97, 2, 29, 127, 29, {{MFX + 4, 127}}},
    {"master type 2 is no room", {{96, 1, 11}, {97, 1, 2}}, 97, 2, 29, 37, 29, {{MFX + 4, 37}}},
    {"master knob moves with LFO BPM sync", {{96, 1, 4}, {96, 2, 9}}, 97, 8, 1, 1, 1,
     {{MFX + 1, 10}, {MFX + 10, 1}}},
    {"master knob moves back", {{96, 1, 4}, {96, 2, 9}, {97, 8, 1}}, 97, 8, 0, 0, 0,
     {{MFX + 1, 9}, {MFX + 10, 0}}},
    {"master knob on another target stays", {{96, 1, 4}, {96, 2, 2}}, 97, 8, 1, 1, 1,
     {{MFX + 10, 1}}},
    {"insert knob follows its switch", {{25, 1, 24}}, 25, 18, 1, 1, 1,
     {{T1 + 122, 4}, {T1 + 126, 1}}},

    // Composed rows.
    {"voice mode split", {}, 128, 0, 2, 2, 2,
     {{17, 0x80}, {T1 + 6, 0}, {T1 + 7, 59}, {T2 + 0, 0x93}, {T2 + 6, 60}, {T2 + 7, 127},
      {ARP + 4, 0}, {ARP + 5, 59}}},
    {"voice mode single", {{128, 0, 2}}, 128, 0, 0, 0, 0,
     {{17, 0x00}, {T1 + 7, 127}, {T2 + 0, 0x13}, {T2 + 6, 0}, {ARP + 5, 127}}},
    {"voice mode layer", {}, 128, 0, 1, 1, 1, {{17, 0x40}, {T2 + 0, 0x93}}},
    {"split key while split", {{128, 0, 2}}, 128, 1, 40, 40, 40,
     {{20, 40}, {T1 + 7, 39}, {T2 + 6, 40}, {ARP + 5, 39}}},
    {"split key, arpeggiator on timbre 2", {{128, 0, 2}, {128, 3, 1}}, 128, 1, 40, 40, 40,
     {{20, 40}, {T1 + 7, 39}, {T2 + 6, 40}, {ARP + 4, 40}, {ARP + 5, 127}}},
    {"split key while single", {}, 128, 1, 40, 40, 40, {{20, 40}}},
    {"timbre 2 channel", {}, 128, 2, 40, 40, 8, {{T2 + 4, 8}}},
    {"arpeggiator timbre assign", {{128, 0, 2}}, 128, 3, 1, 1, 1,
     {{17, 0x90}, {T2 + 0, 0x97}}},
    {"arpeggiator on both timbres", {}, 128, 3, 2, 2, 2, {{17, 0x20}, {T1 + 0, 0x87}, {T2 + 0, 0x17}}},
    {"gate of steps 1..8", {}, 128, 4, 120, 120, 100,
     {{ARP + 6, 0xE4}, {ARP + 7, 0xE4}, {ARP + 8, 0xE4}, {ARP + 9, 0xE4}, {ARP + 10, 0xE4},
      {ARP + 11, 0xE4}, {ARP + 12, 0xE4}, {ARP + 13, 0xE4}}},
    {"octave switch", {}, 128, 5, 2, 2, 2, {{21, 7}}},
    {"vocoder on with timbre 2 source", {{80, 1, 1}}, 128, 6, 1, 1, 1,
     {{VCD + 0, 0xB1}, {T2 + 2, 127}}},
    {"vocoder off", {{80, 1, 1}, {128, 6, 1}}, 128, 6, 0, 0, 0, {{VCD + 0, 0x31}, {T2 + 2, 1}}},
    {"vocoder on with audio input", {}, 128, 6, 1, 1, 1, {{VCD + 0, 0xB0}, {T2 + 2, 1}}},
    {"vocoder knob assign 4", {}, 128, 10, 5, 5, 5, {{15, 5}}},
    {"vocoder audio source on", {{80, 0, 1}}, 128, 11, 3, 3, 1, {{VCD + 0, 0xB1}, {T2 + 2, 127}}},
    {"vocoder audio source off", {{80, 0, 1}, {128, 11, 1}}, 128, 11, 0, 0, 0,
     {{VCD + 0, 0xB0}, {T2 + 2, 1}}},
    {"audio source with vocoder off", {}, 128, 11, 1, 1, 1, {{VCD + 0, 0x31}}},
    {"timbre knob assign", {}, 129, 2, 44, 44, 44, {{T1 + 30, 44}}},
    {"timbre 2 knob assign", {}, 130, 0, 7, 7, 7, {{T2 + 28, 7}}},
    {"voice assign mono 1", {}, 129, 4, 0, 0, 0, {{T1 + 32, 0x3C}}},
    {"voice assign mono 2", {}, 129, 4, 1, 1, 1, {{T1 + 32, 0x7C}}},
    {"voice assign poly", {{129, 4, 0}}, 129, 4, 2, 2, 2, {{T1 + 32, 0xFC}}},
    {"unison of 4", {}, 129, 5, 3, 3, 3, {{T1 + 8, 0xF2}}},
    {"unison off", {{129, 5, 3}}, 129, 5, 0, 0, 0, {{T1 + 8, 0x72}}},
    {"unison out of range changes nothing", {}, 129, 5, 5, 5, 0, {}},
    {"wave shape", {}, 129, 6, 5, 5, 5, {{T1 + 62, 0x12}, {T1 + 63, 0x03}}},
    {"drive", {{129, 6, 5}}, 129, 6, 1, 1, 1, {{T1 + 62, 0x11}, {T1 + 63, 0x00}}},
    {"mod sequence one shot", {}, 129, 7, 4, 4, 4, {{T1 + 172, 0x0F}, {T1 + 173, 0x13}}},
    {"mod sequence direction", {{129, 7, 4}}, 129, 7, 2, 2, 2, {{T1 + 172, 0x2F}, {T1 + 173, 0x93}}},
    {"LFO1 random", {}, 129, 8, 4, 4, 4, {{T1 + 92, 0x03}, {T1 + 93, 127}}},
    {"LFO2 of timbre 2", {{130, 9, 4}}, 130, 9, 1, 1, 1, {{T2 + 97, 0x01}, {T2 + 98, 64}}},

    // Addresses without a field.
    {"hole of row 0", {}, 0, 12, 5, kParamNone, kParamNone, {}},
    {"hole of the arpeggiator", {}, 113, 7, 5, kParamNone, kParamNone, {}},
    {"hole of an effect row", {}, 25, 40, 5, kParamNone, kParamNone, {}},
    {"row without map", {}, 1, 0, 5, kParamNone, kParamNone, {}},
    {"vocoder row 81", {}, 81, 0, 5, kParamNone, kParamNone, {}},
    {"master row 98", {}, 98, 0, 5, kParamNone, kParamNone, {}},
    {"row 126", {}, 126, 0, 5, kParamNone, kParamNone, {}},
    {"lane index 18", {}, 29, 18, 5, kParamNone, kParamNone, {}},
    {"index at the count", {}, 0, 64, 5, kParamNone, kParamNone, {}},
    {"negative index", {}, 0, -1, 5, kParamNone, kParamNone, {}},
    {"negative row", {}, -1, 0, 5, kParamNone, kParamNone, {}},
    {"composed index 12", {}, 128, 12, 1, kParamNone, kParamNone, {}},
    {"composed index 10 of a timbre", {}, 129, 10, 1, kParamNone, kParamNone, {}},
    {"row 131", {}, 131, 0, 1, kParamNone, kParamNone, {}},
};
// clang-format on

class ParamFuncProgTest : public ::testing::Test {
protected:
    // The effect manager keeps state of its own apart from the record, so it is initialised along
    // with it.
    void SetUp() override {
        Init_fxmngparam();
        // A copy, so the tests never write to the template itself.
        m_record = y4460zov_InitCombData;
        // Both access functions work on this pointer, so it has to be set before the first call.
        SetTargetParam(&m_record);
    }
    // Without this the target would keep pointing at a fixture that is about to be destroyed.
    void TearDown() override { SetTargetParam(nullptr); }
    COMB_PARAM m_record;
};

// Runs the whole table inside one fixture, which is why the starting state is rebuilt for each
// case.
TEST_F(ParamFuncProgTest, Cases) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        // SetUp runs once per test and not once per case; without this and the copy below, one
        // case would start from the bytes left by the previous one. The target stays valid because
        // the record keeps its address.
        Init_fxmngparam();
        m_record = y4460zov_InitCombData;
        // Results of the setup writes are not checked; a setup that went wrong shows up in the
        // comparisons below.
        for (const Write& w : c.setup) {
            set_func_prog(w.row, w.index, w.value);
        }
        // Taken after the setup, so its changes do not count as side effects of the write under
        // test.
        const COMB_PARAM before = m_record;

        const int returned = set_func_prog(c.row, c.index, c.value);
        if (c.returned != kAny) {
            EXPECT_EQ(returned, c.returned);
        }
        if (c.read != kAny) {
            // Reads through the same address, which checks the decoding separately from the stored
            // bytes.
            EXPECT_EQ(get_func_prog(c.row, c.index), c.read);
        }
        const std::uint8_t* now = CombBytes(&m_record);
        const std::uint8_t* was = CombBytes(&before);
        // Starts all false; listed bytes are marked so the scan below skips them.
        std::vector<bool> listed(kCombParamSize);
        for (const Byte& b : c.bytes) {
            EXPECT_EQ(now[b.offset], b.value) << "byte " << b.offset;
            listed[b.offset] = true;
        }
        // With only false the condition fails at once and no byte is scanned.
        for (int i = 0; c.only && i < kCombParamSize; ++i) {
            if (!listed[i]) {
                EXPECT_EQ(now[i], was[i]) << "byte " << i << " changed";
            }
        }
    }
}

// A type stored through the engine ends with the catalogue's first knob assignment in every
// slot, whatever the effect manager wrote there.
TEST_F(ParamFuncProgTest, KnobAssignAfterEveryTypeChange) {
    // Covers types 0 to 30.
    for (int type = 0; type < 31; ++type) {
        SCOPED_TRACE(type);
        const tagFxType* fx = GetFxTypePtr(type, false);
        ASSERT_NE(fx, nullptr);
        // Catalogue entries without a positive assignment are stored as 0.
        const int knob = fx->m_iKnobAssign1 > 0 ? fx->m_iKnobAssign1 : 0;
        // Insert rows of successive timbres are 16 apart: 25 is timbre 1, so 41 is timbre 2 and 73
        // is timbre 4. Index 1 is the type of the first insert and 49 that of the second.
        set_func_prog(41, 1, type);
        // An insert keeps its knob assignment in byte 2, but the master effect keeps it in byte 1.
        EXPECT_EQ(m_record.m_asTimb[1].m_asFx[0].m_aucData[2], knob);
        // The second insert clips its type at 28, so for 29 and 30 it would not hold the type
        // whose knob is expected here.
        if (type <= 28) {
            set_func_prog(73, 49, type);
            EXPECT_EQ(m_record.m_asTimb[3].m_asFx[1].m_aucData[2], knob);
        }
        set_func_prog(96, 1, type);
        EXPECT_EQ(m_record.m_sMFx.m_aucData[1], knob);
    }
}

// Bytes are planted directly because set_func_prog would clip them; reading has to cope with
// values that a write cannot produce.
TEST_F(ParamFuncProgTest, ReadsOfStoredBytes) {
    // 0 would decode to -64, below the range, and is read as the lowest step, -63.
    CombBytes(&m_record)[T1 + 176] = 0; // mod-sequence step
    EXPECT_EQ(get_func_prog(29, 0), -63);
    CombBytes(&m_record)[T1 + 176] = 127;
    EXPECT_EQ(get_func_prog(29, 0), 63);
    // Writing a category stops at 15, yet a larger stored one is returned unchanged.
    EXPECT_EQ(get_func_prog(0, 16), 31); // the template's category byte 1F
    CombBytes(&m_record)[ARPC] = 0;
    CombBytes(&m_record)[ARPC + 1] = 0;
    // Writes clip the tempo to 200..3000, but reads apply no lower limit.
    EXPECT_EQ(get_func_prog(112, 0), 0); // the tempo reads as stored
    EXPECT_EQ(get_curprog_tempoinfo(), 0);
    // The low four bits select one of four positions, bit 1 being position 0 and bit 8 position 3.
    // With none set, the read gives 3.
    CombBytes(&m_record)[18] = 0x80; // no selection bit
    EXPECT_EQ(get_func_prog(0, 20), 3);
    // The octave switch is stored with 5 added: a write of 2 stores 7, so a byte of 0 reads as -5.
    CombBytes(&m_record)[21] = 0;
    EXPECT_EQ(get_func_prog(kRowCombComposed, 5), -5);
}

// Parameters take their range from the effect type, so a type outside the catalogue must still
// lead to a defined result: writes store 0 and reads give 0.
TEST_F(ParamFuncProgTest, TypeStoredOutOfRangeActsAsNoEffect) {
    // A record from elsewhere may hold any 7-bit type.
    CombBytes(&m_record)[T1 + 120] = 0x7F;
    // The same type in the master effect, reached through row 97 below.
    CombBytes(&m_record)[MFX] = 0x7F;
    EXPECT_EQ(set_func_prog(25, 20, 50), 0);
    // Checks the stored byte as well as the return value; index 20 of row 25 maps to byte 128 of
    // the timbre.
    EXPECT_EQ(CombBytes(&m_record)[T1 + 128], 0);
    EXPECT_EQ(get_func_prog(25, 20), 0);
    EXPECT_EQ(set_func_prog(97, 3, 50), 0);
    EXPECT_EQ(get_func_prog(97, 3), 0);
}

// Setting up the converter must not redirect the target that the fixture chose.
TEST_F(ParamFuncProgTest, SpareProgramLeavesTheTarget) {
    InitializeParameterConverter();
    EXPECT_EQ(GetTargetParam(), &m_record);
    UninitializeParameterConverter();
    // Called a second time to cover a repeated shutdown.
    UninitializeParameterConverter();
}

// Without a target both calls answer kParamNone, and this holds for a composed row as well, which
// goes on to write several fields.
TEST_F(ParamFuncProgTest, NoTargetReadsAndWritesNothing) {
    SetTargetParam(nullptr);
    EXPECT_EQ(get_func_prog(0, 0), kParamNone);
    EXPECT_EQ(set_func_prog(kRowCombComposed, 0, 2), kParamNone);
}

// Each thread has its own target, so one thread can fill a record without redirecting the writes
// of another.
TEST_F(ParamFuncProgTest, TargetIsPerThread) {
    COMB_PARAM other = y4460zov_InitCombData;
    std::thread receiver([&] {
        // A new thread starts without a target even though the main thread has one.
        EXPECT_EQ(GetTargetParam(), nullptr);
        SetTargetParam(&other);
        set_func_prog(0, 42, 5);
    });
    // The thread writes into a local of this function, so it has to finish before that record is
    // read or goes out of scope.
    receiver.join();
    EXPECT_EQ(GetTargetParam(), &m_record);
    EXPECT_EQ(CombBytes(&other)[25], 5);
    // Row 0 index 42 is byte 25, which received 5 in the other record and must still hold the
    // template's value here.
    EXPECT_EQ(get_func_prog(0, 42), y4460zov_InitCombData.m_aucCommon[25]);
}

// Every address, with extreme values, on a record of random bytes: nothing outside the record
// is touched (the sanitizer build watches), reads stay within what a field can hold, and an
// address that reads kParamNone stores nothing.
TEST_F(ParamFuncProgTest, EveryAddressOnAnyRecord) {
    // A fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 random(7);
    // Four rounds, each with new random bytes and slightly different extreme values.
    for (int round = 0; round < 4; ++round) {
        std::uint8_t* bytes = CombBytes(&m_record);
        for (int i = 0; i < kCombParamSize; ++i) {
            bytes[i] = static_cast<std::uint8_t>(random());
        }
        // Rows and indexes run from -1 to beyond the last mapped ones, so addresses without a
        // field are included on both sides.
        for (int row = -1; row <= 131; ++row) {
            for (int index = -1; index <= 260; ++index) {
                // Taken for each address, because the record is not restored within a round:
                // earlier writes, including changed effect types, remain for the addresses that
                // follow.
                const COMB_PARAM before = m_record;
                // The read comes before both writes and so sees whatever the random fill or
                // earlier writes left there.
                const int read = get_func_prog(row, index);
                // A value near INT_MIN would overflow if a field's offset were applied before
                // clipping; the write near INT_MAX below covers the other end.
                const int written = set_func_prog(row, index, INT_MIN + 1000 * round);
                // (the two 16-bit fields can hold 0xFFFF itself)
                if (read == kParamNone && row != 84 && row != 112) {
                    EXPECT_EQ(written, kParamNone) << row << "," << index;
                    EXPECT_EQ(std::memcmp(&before, &m_record, sizeof m_record), 0)
                        << row << "," << index;
                }
                set_func_prog(row, index, INT_MAX - round);
                // Tests the value read before the writes: the range spans from a signed byte's
                // minimum to the maximum of an unsigned 16-bit field.
                EXPECT_TRUE(read == kParamNone || (read >= -128 && read <= 65535))
                    << row << "," << index << " read " << read;
            }
        }
    }
}

} // namespace
