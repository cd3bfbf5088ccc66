/*
 * Checks the text and number tables by index, since an entry's position is the value it stands
 * for. The first test walks a list of text tables, looking at the form of every row and at chosen
 * texts. The next two compare tables with the effect catalogue and the effects' value texts, which
 * must say the same. The last looks at the shape of a number curve and at the ends of two text
 * tables.
 */
#include "ValueStrings.h"

#include "FxCatalog.h"
#include "FxValueText.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

struct TableCase {
    const char* name;
    // Points to rows of kValueTextSize characters, so table[i] is a whole row and can be searched
    // over its full width.
    const char (*table)[kValueTextSize];
    // The number of rows the loop reads, so it must not exceed the length of the table.
    int count;
    std::vector<std::pair<int, const char*>> texts; // (index, text) the editors rely on
};

// Every entry is terminated inside its 128 bytes, non-empty, and the texts the editors compare
// against sit at their values.
TEST(ValueStrings, TablesHoldTheirTextsAtTheirValues) {
    // A case with an empty text list gets only the checks of form. Texts at the first and last
    // index pin a table at both ends, as 0 and 5 do for the six priorities.
    const TableCase cases[] = {
        {"priority", g_pStringsPriority, 6, {{0, "Off"}, {5, "E"}}},
        {"voice mode", g_pStringsVoiceMode, 4, {{0, "Single"}, {1, "Layer"}, {3, "Multi"}}},
        {"arp assign", g_pStringsArpTimbreAssign, 3, {{2, "Timbre 1+2"}}},
        {"arp type", g_pStringsArpType, 6, {{0, "Up"}, {5, "Trigger"}}},
        {"osc1 wave", g_pStringsOsc1Wave, 8, {{0, "Saw"}, {6, "VABE"}, {7, "Audio In"}}},
        {"osc1 mod", g_pStringsOsc1Mod, 4, {{0, "Waveform"}, {3, "VPM"}}},
        {"vabe", g_pStringsVabeWave, 64, {}},
        {"pcm", g_pStringsPcmWave, 128, {}},
        {"osc2 wave", g_pStringsOsc2Wave, 4, {{1, "Square"}, {3, "Sine"}}},
        {"osc2 mod", g_pStringsOsc2Mod, 4, {{1, "Ring"}, {2, "Sync"}, {3, "Ring+Sync"}}},
        {"filter balance", g_pStringsFilter1Balance, 128, {}},
        {"filter2 type", g_pStringsFilter2Type, 4, {{3, "COMB"}}},
        {"key track", g_pStringsFilterKeyTrack, 64, {}},
        {"ws position", g_pStringsAmpDriveWsPosition, 2, {{0, "PreFilter1"}, {1, "PreAmp"}}},
        {"ws type", g_pStringsAmpWaveShapeType, 13, {{7, "SubOSC Saw"}, {12, "Level Boost"}}},
        {"lfo1 wave", g_pStringsLfo1Wave, 5, {{3, "S&H"}}},
        {"lfo2 wave", g_pStringsLfo2Wave, 5, {{1, "Square+"}, {2, "Sine"}}},
        {"sync note", g_pStringsLfoSyncNote, 17, {{0, "8/1"}, {9, "3/16"}, {16, "1/64"}}},
        {"lfo key sync", g_pStringsLfoKeySync, 3, {{2, "Voice"}}},
        {"lfo frequency", g_pStringLfoFrequency, 128, {}},
        {"patch source", g_pStringsVPatchSource, 12, {{8, "Keyboard Track"}, {9, "MIDI 1"}}},
        {"patch dest",
         g_pStringsVPatchDestination,
         15,
         {{6, "Filter 1 Balance"}, {14, "LFO 2 Frequency"}}},
        {"unison", g_pStringsUnisonMode, 4, {{0, "Off"}, {3, "4"}}},
        {"voice assign", g_pStringsVoiceAssign, 3, {{2, "Poly"}}},
        {"seq type", g_pStringsModSeqType, 5, {{4, "OneShot"}}},
        {"seq resolution", g_pStringsModSeqResolution, 16, {{0, "1/48"}, {5, "3/32"}, {15, "1/1"}}},
        {"seq key sync", g_pStringsModSeqKeySync, 3, {{1, "Timbre"}}},
        {"seq motion", g_pStringsModSeqMotion, 2, {{0, "Smooth"}, {1, "Step"}}},
        {"seq destination",
         g_pStringsModSeqDestination,
         42,
         {{0, "None"},
          {1, "Pitch"},
          {5, "Osc 2 Semitone"},
          {21, "Wave Shape Depth"},
          {41, "Patch 6 Intensity"}}},
        {"ifx type", g_pStringsIFxType, 31, {{0, "No Effect"}, {29, "Rotary Speaker [W]"}}},
        {"mfx type", g_pStringsMFxType, 31, {{0, "No Effect"}, {11, "Reverb"}}},
        {"eq low", g_pStringsIFxEqLowFrequency, 34, {{0, "20"}, {33, "1000"}}},
        {"eq high", g_pStringsIFxEqHighFrequency, 26, {{0, "1.00"}, {25, "20.0"}}},
        {"audio source", g_pStringsVocoderAudioSource, 2, {{0, "Audio Input 1"}, {1, "Timbre 2"}}},
        {"mod select", g_pStringsVocoderModSelect, 2, {{1, "Formant Motion"}}},
        {"fc mod source", g_pStringsVocoderModSource, 12, {{0, "EG 1"}, {11, "MIDI 3"}}},
        {"input source 1", g_pStringsVocoderInputSource1, 4, {{0, "Timbre 1"}, {3, "Timbre 4"}}},
        {"input source 2",
         g_pStringsVocoderInputSource2,
         4,
         {{1, "Int.Bus L+R"}, {3, "Int.Bus R"}}},
        {"play mode", g_pStringsVocoderModFormantPlayMode, 2, {{1, "Trigger Reset"}}},
        {"motion number", g_pStringsVocoderMotionNumber, 16, {{0, "1"}, {15, "16"}}},
        {"knob assign",
         g_pStringsKnobAssign,
         46,
         {{0, "Off"},
          {27, "LFO 1 Frequency"},
          {29, "Patch 1 Int"},
          {34, "Patch 6 Int"},
          {45, "ARP Swing"}}},
        {"vocoder knob assign",
         g_pStringsVocoderKnobAssign,
         11,
         {{6, "E.F.Sens"}, {10, "Formant Motion No."}}},
    };
    for (const TableCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < c.count; ++i) {
            // The search is limited to the row, so a missing terminator is reported here; strlen
            // would run on into the next row.
            EXPECT_NE(std::memchr(c.table[i], '\0', kValueTextSize), nullptr) << i;
            // Rows left out of an array initializer are filled with zeros and pass the terminator
            // check, but they fail here.
            EXPECT_NE(c.table[i][0], '\0') << i;
        }
        for (const auto& [index, text] : c.texts)
            EXPECT_STREQ(c.table[index], text) << index;
    }
}

TEST(ValueStrings, EffectTypeNamesAreTheCatalogues) {
    for (int i = 0; i < kValueTextFxTypeCount; ++i) {
        // false asks for the insert effect and true for the master effect. Comparing every index
        // also catches two names that changed places in the middle.
        EXPECT_STREQ(g_pStringsIFxType[i], GetFxTypePtr(i, false)->m_szName) << i;
        EXPECT_STREQ(g_pStringsMFxType[i], GetFxTypePtr(i, true)->m_szName) << i;
    }
}

// The synthesizer's LFOs and equaliser share their steps with the effects' value texts; a table
// that drifts from them would show one frequency in two ways.
TEST(ValueStrings, FrequenciesFollowTheEffectsSeries) {
    char text[64];
    for (int i = 0; i < kValueTextLfoFrequencyCount; ++i) {
        // The test stops if the call fails, because text could then be unset or still hold the
        // step before.
        ASSERT_TRUE(FxLfoFrequencyValue(i, text, sizeof text, nullptr));
        // The table holds the bare number and the effects' text includes the unit, so Hz is added
        // before comparing.
        EXPECT_EQ(std::string(g_pStringLfoFrequency[i]) + "Hz", text) << i;
    }
    // The effects' lists, as an equaliser parameter of the insert catalogue shows them.
    tagFxParameter low{};
    // The table index is the only field set. Index 17 selects the list compared with the low
    // frequencies, and 23 the one compared with the high ones.
    low.m_iTableIndex = 17;
    tagFxParameter high{};
    high.m_iTableIndex = 23;
    // Ends one step early, because the last low frequency is written differently in the two places
    // and is checked by itself below.
    for (int i = 0; i + 1 < kValueTextEqLowFrequencyCount; ++i) {
        ASSERT_TRUE(FxStringTableValue(i, text, sizeof text, &low));
        EXPECT_EQ(std::string(g_pStringsIFxEqLowFrequency[i]) + "Hz", text) << i;
    }
    ASSERT_TRUE(FxStringTableValue(33, text, sizeof text, &low));
    EXPECT_STREQ(text, "1.00KHz"); // the same step, written "1000" on the insert equaliser
    for (int i = 0; i < kValueTextEqHighFrequencyCount; ++i) {
        ASSERT_TRUE(FxStringTableValue(i, text, sizeof text, &high));
        // The high frequencies are given in KHz, so entry 0, "1.00", must match "1.00KHz".
        EXPECT_EQ(std::string(g_pStringsIFxEqHighFrequency[i]) + "KHz", text) << i;
    }
}

// Stand-in curves: they must at least move one way, with the centre and ends where the
// knobs' specials put them.
TEST(ValueStrings, CurvesRiseFromTheirCentre) {
    EXPECT_EQ(g_aiValueTableVibratoInt[63], 0);
    // The comparison is strict, so a flat stretch fails as well as a fall. Each entry is compared
    // with the one before it, from 0 up to 126.
    for (int i = 1; i <= 126; ++i)
        EXPECT_LT(g_aiValueTableVibratoInt[i - 1], g_aiValueTableVibratoInt[i]) << i;
    // d is the distance from the centre: 1 pairs entry 62 with 64, and 63 pairs entry 0 with 126.
    // Each pair must have equal size and opposite sign.
    for (int d = 1; d <= 63; ++d)
        EXPECT_EQ(g_aiValueTableVibratoInt[63 - d], -g_aiValueTableVibratoInt[63 + d]) << d;
    // Only the ends of these two tables are pinned: 0 and 63 here, 0 and 127 for the filter
    // balance.
    EXPECT_STREQ(g_pStringsFilterKeyTrack[0], "0%");
    EXPECT_STREQ(g_pStringsFilterKeyTrack[63], "200%");
    EXPECT_STREQ(g_pStringsFilter1Balance[0], "LPF24");
    EXPECT_STREQ(g_pStringsFilter1Balance[127], "BPF");
}

} // namespace
