/*
 * Builds two constant tables of effect types at compile time, one for insert effects and one for
 * the master effect, and answers lookups in them. Kinds describe value ranges, parameter lists
 * join names to kinds, and kTypes ties each list to a type number. BuildCatalogue expands the
 * lists into full descriptors and then, for the master table, applies its differences. The checks
 * throw during constant evaluation, so a list that disagrees with its row stops the build. The
 * lookups check their indexes and hand out pointers into the tables; value texts come from the
 * routine named in the descriptor.
 */
#include "FxCatalog.h"

#include <array>
#include <cstddef>
#include <iterator>
#include <utility>

namespace {

// A kind of value: how many, which range and bias, and which routine makes its text. The
// builder tells kinds apart by `list`, not by the routine: function addresses do not compare in
// every constant evaluation (sanitizer builds refuse it).
struct Kind {
    // Must equal max - min + 1; MakeParam refuses a kind where it does not.
    int count;
    int min;
    int max;
    // Added to a value to get the stored byte: with bias 64 the range -63..63 is stored as 1..127,
    // and with bias 40 a threshold of -40 is stored as 0.
    int bias;
    FxValueTextProc text;
    // What this number selects depends on the routine in text. It is a row of the value-text table
    // only when list is true, so table numbers of different routines must not be compared.
    int table;
    bool list = false;
};

constexpr Kind kDryWet{101, 0, 100, 0, FxWetDryValue, 0};
constexpr Kind k0To127{128, 0, 127, 0, FxDirectValue, 1};
constexpr Kind k1To127{127, 1, 127, 0, FxDirectValue, 2};
constexpr Kind kPm63{127, -63, 63, 64, FxDirectValue, 5};
// Same range and bias as kPm63 with another table number, so stored bytes are the same and only
// the choice of text format differs.
constexpr Kind kPm63NoPlus{127, -63, 63, 64, FxDirectValue, 1};
constexpr Kind kPm24{49, -24, 24, 64, FxDirectValue, 3};
constexpr Kind kPm48{97, -48, 48, 64, FxDirectValue, 4};
constexpr Kind kCents{101, -50, 50, 64, FxFineValue, 6};
constexpr Kind kPercent{101, 0, 100, 0, FxPercentValue, 8};
constexpr Kind kEqHz{59, 0, 58, 0, FxEqValue, 5};
constexpr Kind kQ{96, 0, 95, 0, FxFloatValue, 0};
constexpr Kind kPm18dB{73, -36, 36, 64, FxdBValue, 3};
constexpr Kind kPm15dB{61, -30, 30, 64, FxdBValue, 2};
constexpr Kind kThreshold{41, -40, 0, 40, FxdBValue, 5};
// The range is not symmetric: -41..24 makes 66 values, stored as 23..88.
constexpr Kind kGain{66, -41, 24, 64, FxGainAdjustValue, 0};
constexpr Kind kLfoHz{128, 0, 127, 0, FxLfoFrequencyValue, 0};
constexpr Kind kSpread{37, -18, 18, 64, FxLfoSpreadValue, 0};
constexpr Kind kRatio{128, 0, 127, 0, FxDelayTimeRatioValue, 0};
constexpr Kind kLimiter{70, 0, 69, 0, FxLimiterRatioValue, 0};
constexpr Kind kKHz{95, 0, 94, 0, FxKHzValue, 1};
constexpr Kind kRotor{77, 0, 76, 0, FxRotorRatioValue, 0};
constexpr Kind kBalance{101, 0, 100, 0, FxRotorBalanceValue, 0};
constexpr Kind kVoice{127, -63, 63, 64, FxVoiceControlValue, 0};

/// The texts of row r of the value-text table, optionally only min..max of them.
constexpr Kind List(int row, int min = 0, int max = -1) {
    // A negative max asks for the whole row, whose last value is its count less one. A given max
    // ends the list there: List(44, 0, 77) offers 78 values. The bias is 0, so value and stored
    // byte are equal.
    if (max < 0)
        max = kFxStringRowValueCount[row] - 1;
    return {max - min + 1, min, max, 0, FxStringTableValue, row, true};
}

// Flags of a parameter: P popup, K knob-assignable; Master and Insert restrict the slot mask.
constexpr int P = 1;
// The flags are separate bits and can be joined, as in P | K | Master. LfoGroup below takes the
// next free bit, so a new flag must start at 32.
constexpr int K = 2;
constexpr int Master = 4;
constexpr int Insert = 8;

// One entry of a parameter list. Its place in the list, counted with LFO groups expanded, becomes
// the parameter number. Inserting or moving an entry therefore shifts the numbers used by TypeRow,
// by ApplyMasterDifferences and by the bytes of effect records.
struct Param {
    const char* name;
    Kind kind;
    int flags = 0;
};

// One effect type before expansion. The ratio, sync and knob fields are parameter numbers counted
// after expansion, or -1 for none, so they have to be revised together with the list.
struct TypeRow {
    const char* insertName;
    const char* masterName; // null: the same as insertName
    int paramCount;         // checked against the list
    int ratio;
    int sync;
    int knob1;
    int knob2;
    int masterKnob;
    bool wide;
    const Param* params;
    // Number of entries in params, where an LFO group counts once; paramCount counts it as seven.
    // The flanger has 10 entries here for 16 parameters.
    int listed;
};

constexpr Param kDry{"Dry/Wet", kDryWet};
// Stands for the seven LFO parameters that many modulation types share (kLfoSyncGroup).
constexpr int LfoGroup = 16;
// BuildCatalogue replaces this entry before MakeParam can see it. Its empty kind would fail the
// count check there, because a range of 0..0 needs a count of 1.
constexpr Param kLfo{"", {}, LfoGroup};

// clang-format off
constexpr Param kLfoSyncGroup[] = {
    {"LFO BPM Sync", List(0), P}, {"LFO Frequency", kLfoHz, K}, {"LFO Sync Note", List(8), P | K},
    {"LFO Waveform", List(7), P}, {"LFO Shape", kPm63}, {"LFO KeySync", List(9), P},
    {"LFO Init Phase", List(10), P},
};
constexpr Param kCompressor[] = {
    kDry, {"Envelope Select", List(3), P | Master}, {"Sensitivity", k1To127, K},
    {"Attack", List(59), K}, {"Output Level", k0To127},
};
constexpr Param kLimiterParams[] = {
    kDry, {"Envelope Select", List(3), P | Master}, {"Ratio", kLimiter, K},
    {"Threshold", kThreshold, K}, {"Attack", List(59), K}, {"Gain Adjust", kGain},
};
constexpr Param kGate[] = {
    kDry, {"Envelope Select", List(3), P | Master}, {"Threshold", k0To127, K},
    {"Attack", List(59), K}, {"Release", List(60), K}, {"Gain Adjust", kGain},
};
constexpr Param kFilter[] = {
    kDry, {"Filter Type", List(4), P}, {"Cutoff", k0To127, K}, {"Resonance", k0To127, K},
    {"Trim", k0To127}, {"Mod Source", List(6), P}, {"Mod Intensity", kPm63, K},
    {"Mod Response", k0To127, K}, kLfo, {"Control Source", List(2), P},
};
constexpr Param kWah[] = {
    kDry, {"Wah Type", List(12), P}, {"Frequency", kPm63, K}, {"Resonance", kPm63, K},
    {"Mod Source", List(5), P}, {"Mod Intensity", kPm63, K}, {"Mod Response", k0To127, K},
    {"Env.Sens", k0To127}, {"Env.Shape", kPm63}, kLfo,
    {"Control Source", List(2), P},
};
// One list serves both catalogues. Numbers 10 to 15, the controls of bands 3 and 4, carry the
// Master flag: the insert records hold them too, but their mask leaves them to the master panel.
constexpr Param kEq[] = {
    kDry, {"Trim", k0To127}, {"B1 Type", List(13), P}, {"B2 Type", List(14), P},
    {"B1 Frequency", kEqHz}, {"B1 Q", kQ}, {"B1 Gain", kPm18dB, K},
    {"B2 Frequency", kEqHz}, {"B2 Q", kQ}, {"B2 Gain", kPm18dB, K},
    {"B3 Frequency", kEqHz, Master}, {"B3 Q", kQ, Master}, {"B3 Gain", kPm18dB, K | Master},
    {"B4 Frequency", kEqHz, Master}, {"B4 Q", kQ, Master}, {"B4 Gain", kPm18dB, K | Master},
};
constexpr Param kDistortion[] = {
    kDry, {"Gain", k0To127, K}, {"Pre EQ Frequency", kEqHz}, {"Pre EQ Q", kQ},
    {"Pre EQ Gain", kPm18dB, K}, {"B1 Frequency", kEqHz}, {"B1 Q", kQ}, {"B1 Gain", kPm18dB, K},
    {"B2 Frequency", kEqHz}, {"B2 Q", kQ}, {"B2 Gain", kPm18dB, K}, {"B3 Frequency", kEqHz},
    {"B3 Q", kQ}, {"B3 Gain", kPm18dB, K}, {"Output Level", k0To127},
};
constexpr Param kCabinet[] = {
    kDry, {"Cabinet Type", List(24), P}, {"Air", k0To127, K}, {"Trim", k0To127},
};
constexpr Param kTube[] = {
    kDry, {"Tube 1 Low Cut", k0To127}, {"Tube 1 High Cut", k0To127}, {"Tube 1 Gain", kGain, K},
    {"Tube 1 Bias", kPercent}, {"Tube 1 Satulation", kPercent}, {"Phase", List(25), P},
    {"Tube 2 Low Cut", k0To127}, {"Tube 2 High Cut", k0To127}, {"Tube 2 Gain", kGain, K},
    {"Tube 2 Bias", kPercent}, {"Tube 2 Satulation", kPercent}, {"Output Level", k0To127},
};
// The LFO parameters are written out because kLfo would not fit: LFO Shape is of kind kPm63NoPlus
// here and kPm63 in the shared group.
constexpr Param kDecimator[] = {
    kDry, {"PreLPF", List(0), P}, {"HighDamp", kPercent}, {"Fs", kKHz, K}, {"Bit", List(26), K},
    {"Output Level", k0To127}, {"Fs Mod Intensity", kPm63, K}, {"LFO BPM Sync", List(0), P},
    {"LFO Frequency", kLfoHz, K}, {"LFO Sync Note", List(8), P | K},
    {"LFO Waveform", List(7), P}, {"LFO Shape", kPm63NoPlus}, {"LFO KeySync", List(9), P},
    {"LFO Init Phase", List(10), P},
};
// In the insert table, numbers 4 to 10 are masked for the master panel. ApplyMasterDifferences
// later sets 9 and 10 to both panels in the master table and moves Type from row 27 to row 28.
constexpr Param kReverb[] = {
    kDry, {"Type", List(27), P}, {"Reverb Time", List(29), K}, {"High Damp", kPercent},
    {"Pre Delay", List(44), Master}, {"Pre Delay Thru", k0To127, Master},
    {"Pre EQ Trim", k0To127, Master}, {"Low EQ Gain", kPm15dB, Master},
    {"High EQ Gain", kPm15dB, Master}, {"ER Level", k0To127, Master},
    {"Reverb Level", k0To127, Master},
};
// The insert catalogue stops at value 87 of row 45 and value 77 of row 44, while the master one
// runs to the end of both rows. High Damp and Low Damp are for the insert panel only, the two EQ
// gains for the master panel only.
constexpr Param kEarly[] = {
    kDry, {"Type", List(30), P}, {"ER Time", List(45, 0, 87), K},
    {"Pre Delay", List(44, 0, 77)}, {"Pre EQ Trim", k0To127}, {"Low EQ Gain", kPm15dB, Master},
    {"High EQ Gain", kPm15dB, Master}, {"High Damp", kPercent, Insert},
    {"Low Damp", kPercent, Insert},
};
// Each delay time appears twice under the same name: 3 to 5 take their texts from row 56, and 6 to
// 8 are popups on row 32. Parameters must be told apart by number, since a search by name would
// stop at the first. The other delay lists repeat names in the same way.
constexpr Param kLcrDelay[] = {
    kDry, {"Delay Time BPM Sync", List(0), P}, {"Time Ratio", kRatio, K},
    {"L Delay Time", List(56)}, {"C Delay Time", List(56)}, {"R Delay Time", List(56)},
    {"L Delay Time", List(32), P}, {"C Delay Time", List(32), P}, {"R Delay Time", List(32), P},
    {"L Delay Level", k0To127, K}, {"C Delay Level", k0To127, K}, {"R Delay Level", k0To127, K},
    {"C Feedback", k0To127, K}, {"High Damp", kPercent}, {"Low Damp", kPercent},
    {"Trim", k0To127}, {"Spread", k0To127},
};
constexpr Param kStDelay[] = {
    kDry, {"Type", List(31), P}, {"Delay Time BPM Sync", List(0), P}, {"Time Ratio", kRatio, K},
    {"L Delay Time", List(52)}, {"R Delay Time", List(52)}, {"L Delay Time", List(32), P},
    {"R Delay Time", List(32), P}, {"Feedback", k0To127, K}, {"High Damp", kPercent},
    {"Low Damp", kPercent}, {"Trim", k0To127}, {"Spread", k0To127},
};
constexpr Param kAutoPanDelay[] = {
    kDry, {"Delay Time BPM Sync", List(0), P}, {"Time Ratio", kRatio, K},
    {"L Delay Time", List(56)}, {"R Delay Time", List(56)}, {"L Delay Time", List(32), P},
    {"R Delay Time", List(32), P}, {"FeedBack", k0To127, K}, {"Mod Depth", k0To127, K},
    kLfo, {"High Damp", kPercent}, {"Low Damp", kPercent}, {"Trim", k0To127},
};
constexpr Param kStAutoPanDelay[] = {
    kDry, {"Delay Time BPM Sync", List(0), P}, {"Time Ratio", kRatio, K},
    {"L Delay Time", List(52)}, {"R Delay Time", List(52)}, {"L Delay Time", List(32), P},
    {"R Delay Time", List(32), P}, {"Feedback", k0To127, K}, {"Mod Depth", k0To127, K},
    kLfo, {"LFO Spread", kSpread}, {"High Damp", kPercent}, {"Low Damp", kPercent},
    {"Trim", k0To127},
};
constexpr Param kModDelay[] = {
    kDry, {"Delay Time BPM Sync", List(0), P}, {"Time Ratio", kRatio, K},
    {"L Delay Time", List(55)}, {"R Delay Time", List(55)}, {"L Delay Time", List(32), P},
    {"R Delay Time", List(32), P}, {"FeedBack", k0To127, K}, {"Mod Depth", k0To127, K},
    {"LFO Frequency", kLfoHz, K}, {"LFO Spread", kSpread},
};
constexpr Param kStModDelay[] = {
    kDry, {"Delay Time BPM Sync", List(0), P}, {"Time Ratio", kRatio, K},
    {"L Delay Time", List(51)}, {"R Delay Time", List(51)}, {"L Delay Time", List(32), P},
    {"R Delay Time", List(32), P}, {"FeedBack", k0To127, K}, {"Mod Depth", k0To127, K},
    {"LFO Frequency", kLfoHz, K}, {"LFO Spread", kSpread},
};
constexpr Param kTapeEcho[] = {
    kDry, {"Delay Time BPM Sync", List(0), P}, {"Time Ratio", kRatio, K},
    {"Tap1 Delay Time", List(55)}, {"Tap2 Delay Time", List(55)},
    {"Tap1 Delay Time", List(32), P}, {"Tap2 Delay Time", List(32), P},
    {"Tap1 Level", k0To127, K}, {"Tap2 Level", k0To127, K}, {"FeedBack", k0To127, K},
    {"High Damp", kPercent}, {"Low Damp", kPercent}, {"Trim", k0To127},
    {"Saturation", k0To127, K}, {"Wow Flutter Frequency", kLfoHz},
    {"Wow Flutter Depth", k0To127}, {"Pre Tone", k0To127}, {"Spread", k0To127},
};
constexpr Param kChorus[] = {
    kDry, {"Mod Depth", k0To127, K}, {"LFO Frequency", kLfoHz, K}, {"LFO Spread", kSpread},
    {"PreDelay L", List(49)}, {"PreDelay R", List(49)}, {"Trim", k0To127},
    {"Low EQ Gain", kPm15dB}, {"High EQ Gain", kPm15dB},
};
constexpr Param kEnsemble[] = {kDry, {"Mod Depth", k0To127, K}, {"Speed", k1To127, K}};
constexpr Param kFlanger[] = {
    kDry, {"Type", List(33), P}, {"Delay", List(48), K}, {"Cutoff", k0To127, K},
    {"Mod Depth", k0To127, K}, {"Feedback", k0To127, K}, {"Phase", List(34), P},
    kLfo, {"LFO Spread", kSpread}, {"High Damp", kPercent},
};
constexpr Param kPhaser[] = {
    kDry, {"Type", List(35), P}, {"Manual", k0To127, K}, {"Mod Depth", k0To127, K},
    {"Resonance", k0To127, K}, {"Phase", List(34), P}, kLfo,
    {"LFO Spread", kSpread}, {"High Damp", kPercent},
};
constexpr Param kTremolo[] = {
    kDry, {"Mod Depth", k0To127, K}, kLfo, {"LFO Spread", kSpread},
};
constexpr Param kRingMod[] = {
    kDry, {"OSC Mode", List(36), P}, {"Fixed Frequency", List(16), K},
    {"Note Offset", kPm48, K}, {"Note Fine", kCents}, {"OSC Waveform", List(37), P},
    {"LFO Intensity", kPm63, K}, kLfo, {"Pre LPF", k0To127},
};
// Delay Time, number 5, keeps row 52 in both catalogues, because ApplyMasterDifferences has no
// case for this type.
constexpr Param kPitchShifter[] = {
    kDry, {"Pitch Shift", kPm24, K}, {"Fine", kCents},
    {"Delay Time BPM Sync", List(0), P | Master}, {"Time Ratio", kRatio, K | Master},
    {"Delay Time", List(52), Master}, {"Delay Time", List(32), P | Master},
    {"FB Position", List(39), P | Master}, {"Feedback", k0To127, K | Master},
    {"Mode", List(38), P}, {"High Damp", kPercent}, {"Trim", k0To127},
};
// This LFO has no waveform or shape, so it names five of the shared seven parameters itself. That
// puts LFO Frequency at number 6, the knob assign in this type's row.
constexpr Param kGrainShifter[] = {
    kDry, {"Duration BPM Sync", List(0), P}, {"Time Ratio", kRatio, K},
    {"Duration", List(52)}, {"Duration", List(32), P}, {"LFO BPM Sync", List(0), P},
    {"LFO Frequency", kLfoHz, K}, {"LFO Sync Note", List(8), P | K},
    {"LFO KeySync", List(9), P}, {"LFO Init Phase", List(10), P},
    {"LFO Spread", kSpread, Master},
};
constexpr Param kVibrato[] = {
    kDry, {"Mod Depth", k0To127, K}, kLfo, {"LFO Spread", kSpread},
};
constexpr Param kRotary[] = {
    kDry, {"Mode Switch", List(41), P | K}, {"Mode Sw. Ctrl.Source", List(2), P},
    {"Mode Sw. Ctrl.Mode", List(1), P}, {"Speaker Ctrl. Type", List(42), P},
    {"Speed Switch", List(40), P | K}, {"Sw.Ctrl.Source", List(2), P},
    {"Sw.Ctrl.Mode", List(1), P}, {"Speed", k1To127, K}, {"Speed Ctrl.Source", List(2), P},
    {"Speed Ctrl.Int", kPm63}, {"Horn/Rotor Balance", kBalance},
    {"Horn Acceleration", k0To127}, {"Horn Ratio", kRotor}, {"Rotor Acceleration", k0To127},
    {"Rotor Ratio", kRotor}, {"Mic Distance", k0To127, K}, {"Spread", k0To127},
    {"Trim", k0To127},
};
// The LFO group fills numbers 12 to 18 and Control Source is 19, so this list uses all 20 slots.
// One more entry would stop the build.
constexpr Param kTalking[] = {
    kDry, {"Voice Control", kVoice, K}, {"Voice Top", List(43), P | K},
    {"Voice Center", List(43), P | K}, {"Voice Bottom", List(43), P | K},
    {"Resonance", k0To127, K}, {"Drive", k0To127, K}, {"Mod Source", List(5), P},
    {"Mod Intensity", kPm63, K}, {"Mod Response", k0To127}, {"Env.Sens", k0To127},
    {"Env.Shape", kPm63}, kLfo, {"Control Source", List(2), P},
};
// clang-format on

template <std::size_t N> constexpr std::pair<const Param*, int> Params(const Param (&p)[N]) {
    // The length is deduced from the array type, so it follows the list without a count to
    // maintain.
    return {p, int(N)};
}

// Leaving out params gives an empty list, as for No Effect, and count must then be 0. The position
// of a row in kTypes is its type number, which the cases of ApplyMasterDifferences rely on, so
// rows cannot be reordered freely.
constexpr TypeRow Row(const char* name, const char* masterName, int count, int ratio, int sync,
                      int knob1, int knob2, int masterKnob,
                      std::pair<const Param*, int> params = {nullptr, 0}, bool wide = false) {
    return {name,  masterName, count, ratio,        sync,         knob1,
            knob2, masterKnob, wide,  params.first, params.second};
}

// clang-format off
constexpr TypeRow kTypes[] = {
    Row("No Effect", nullptr, 0, -1, -1, -1, -1, -1),
    Row("St.Compressor", nullptr, 5, -1, -1, 2, 3, 2, Params(kCompressor)),
    Row("St.Limiter", nullptr, 6, -1, -1, 3, 3, 3, Params(kLimiterParams)),
    Row("St.Gate", nullptr, 6, -1, -1, 2, 2, 2, Params(kGate)),
    Row("St.Filter", nullptr, 16, -1, -1, 2, 3, 2, Params(kFilter)),
    Row("St.Wah", nullptr, 17, -1, -1, 2, 0, 2, Params(kWah)),
    Row("St.2Band EQ", "St.4Band EQ", 16, -1, -1, 9, 9, 9, Params(kEq)),
    Row("Distortion", nullptr, 15, -1, -1, 1, 1, 1, Params(kDistortion)),
    Row("Cabinet Simulator", nullptr, 4, -1, -1, 2, 0, 2, Params(kCabinet)),
    Row("Tube PreAmp Simulator", "St.Tube PreAmp Simulator", 13, -1, -1, 3, 0, 3, Params(kTube)),
    Row("St.Decimator", nullptr, 14, -1, -1, 3, 0, 3, Params(kDecimator)),
    Row("Reverb", nullptr, 11, -1, -1, 2, 0, 2, Params(kReverb)),
    Row("Early Reflections", nullptr, 9, -1, -1, 2, 0, 2, Params(kEarly)),
    Row("L/C/R Delay", nullptr, 17, 2, 1, 2, 0, 2, Params(kLcrDelay)),
    Row("St.Delay", nullptr, 13, 3, 2, 3, 0, 3, Params(kStDelay)),
    Row("Auto Panning Delay", nullptr, 19, 2, 1, 2, 0, 2, Params(kAutoPanDelay)),
    Row("St.Auto Panning Delay", nullptr, 20, 2, 1, 2, 0, 2, Params(kStAutoPanDelay)),
    Row("Modulation Delay", nullptr, 11, 2, 1, 2, 0, 2, Params(kModDelay)),
    Row("St.Modulation Delay", nullptr, 11, 2, 1, 2, 0, 2, Params(kStModDelay)),
    Row("Tape Echo", nullptr, 18, 2, 1, 2, 0, 2, Params(kTapeEcho)),
    Row("St.Chorus", nullptr, 9, -1, -1, 2, 0, 2, Params(kChorus)),
    Row("Ensemble", nullptr, 3, -1, -1, 1, 0, 1, Params(kEnsemble)),
    Row("St.Flanger/CombFilter", nullptr, 16, -1, -1, 8, 0, 8, Params(kFlanger)),
    Row("St.Phaser", nullptr, 15, -1, -1, 7, 0, 7, Params(kPhaser)),
    Row("St.Tremolo", nullptr, 10, -1, -1, 3, 0, 3, Params(kTremolo)),
    Row("St.Ring Modulator", nullptr, 15, -1, -1, 2, 0, 2, Params(kRingMod)),
    Row("Pitch Shifter", "St.Pitch Shifter", 12, 4, 3, 1, 0, 1, Params(kPitchShifter)),
    Row("Grain Shifter", "St.Grain Shifter", 11, 2, 1, 6, 0, 6, Params(kGrainShifter)),
    Row("St.Vibrato", nullptr, 10, -1, -1, 3, 0, 3, Params(kVibrato)),
    Row("Rotary Speaker [W]", "Rotary Speaker", 19, -1, -1, 5, 0, 5, Params(kRotary), true),
    Row("Talking Modulator [W]", "Talking Modulator", 20, -1, -1, 1, 0, 1, Params(kTalking), true),
};
// clang-format on
static_assert(std::size(kTypes) == kFxCatalogTypeCount);

// Copies a name into a fixed array and fills the rest with zeros, so that nothing of a longer
// earlier name remains when one is replaced. One byte is kept for the terminator: m_szName[35]
// takes at most 34 characters, and a longer name stops the build.
template <std::size_t N> constexpr void CopyName(char (&dst)[N], const char* src) {
    std::size_t i = 0;
    for (; src[i] != '\0'; ++i) {
        if (i + 1 >= N)
            throw "name too long";
        dst[i] = src[i];
    }
    for (; i < N; ++i)
        dst[i] = '\0';
}

// A plain loop, because std::strcmp cannot be used in a constant expression. Texts of different
// length already differ at the terminator of the shorter one, so neither is read past its end.
constexpr bool SameText(const char* a, const char* b) {
    for (; *a == *b; ++a, ++b)
        if (*a == '\0')
            return true;
    return false;
}

constexpr tagFxParameter MakeParam(const Param& p) {
    tagFxParameter d{};
    // Slots that never pass through here stay zero from BuildCatalogue, which is how
    // GetFxParameterPtr knows that they are unused.
    d.m_ucUsed = 1;
    CopyName(d.m_szName, p.name);
    d.m_iValueCount = p.kind.count;
    d.m_iMin = p.kind.min;
    d.m_iMax = p.kind.max;
    d.m_iBias = p.kind.bias;
    d.m_pValueText = p.kind.text;
    d.m_iTableIndex = p.kind.table;
    d.m_ucPopup = (p.flags & P) ? 1 : 0;
    d.m_ucKnobAssignable = (p.flags & K) ? 1 : 0;
    // Master wins if both slot flags are set; with neither, both kinds of panel show the
    // parameter.
    d.m_iSlotMask = (p.flags & Master)   ? kFxSlotMaster
                    : (p.flags & Insert) ? kFxSlotInsert
                                         : kFxSlotBoth;
    // For example, -40..0 needs a count of 41. A wrong number typed into a Kind is caught here.
    if (d.m_iValueCount != d.m_iMax - d.m_iMin + 1)
        throw "value count and range disagree";
    return d;
}

// Points a descriptor at another row or range of the text table. Name, bias, text routine, flags
// and slot mask stay as they are, so it suits only a descriptor made from List, which already has
// the table routine and bias 0.
constexpr void UseList(tagFxParameter& d, int row, int min = 0, int max = -1) {
    const Kind k = List(row, min, max);
    d.m_iValueCount = k.count;
    d.m_iMin = k.min;
    d.m_iMax = k.max;
    d.m_iTableIndex = k.table;
}

// The master catalogue differs from the insert one in a few descriptors.
constexpr void ApplyMasterDifferences(int type, tagFxType& t,
                                      const bool (&isList)[kFxCatalogParamCount]) {
    tagFxParameter* p = t.m_asParam;
    int freeDelayRow = -1;
    int masterRow = -1;
    switch (type) {
    case 6:
        // Number 3 is B2 Type in the insert table; with four bands it sets the type of the last
        // band instead.
        CopyName(p[3].m_szName, "B4 Type");
        break;
    case 11:
        UseList(p[1], 28);
        p[9].m_iSlotMask = kFxSlotBoth;
        p[10].m_iSlotMask = kFxSlotBoth;
        break;
    case 12:
        UseList(p[2], 45);
        UseList(p[3], 44);
        break;
    case 13:
    case 15:
        // The delay types only record which row to exchange, and the loop at the end finds the
        // parameters. Type 13 has three that use row 56 and type 15 has two, so no numbers need to
        // be listed here.
        freeDelayRow = 56, masterRow = 58;
        break;
    case 14:
    case 16:
        freeDelayRow = 52, masterRow = 54;
        break;
    case 17:
    case 19:
        freeDelayRow = 55, masterRow = 57;
        break;
    case 18:
        freeDelayRow = 51, masterRow = 53;
        break;
    case 30:
        // Control Source offers only values 0 to 12 of row 2 here, which makes 13 choices.
        UseList(p[19], 2, 0, 12);
        break;
    default:
        break;
    }
    if (freeDelayRow < 0)
        return;
    // Only descriptors made from List are compared, since the table number of the others is not a
    // text row. For type 13 this moves parameters 3 to 5 from row 56 to row 58 and leaves 6 to 8
    // on row 32.
    for (int k = 0; k < kFxCatalogParamCount; ++k)
        if (isList[k] && p[k].m_iTableIndex == freeDelayRow)
            UseList(p[k], masterRow);
}

using Catalogue = std::array<tagFxType, kFxCatalogTypeCount>;

// Each type takes the same steps: name, expansion of its list, checks, then the numbers of its
// special parameters. The master differences come last because they edit finished descriptors by
// number.
constexpr Catalogue BuildCatalogue(bool master) {
    Catalogue c{};
    for (int type = 0; type < kFxCatalogTypeCount; ++type) {
        const TypeRow& s = kTypes[type];
        tagFxType& t = c[type];
        // The second name is used only where a row has one: type 6 is "St.2Band EQ" as an insert
        // effect and "St.4Band EQ" as the master effect.
        CopyName(t.m_szName, master && s.masterName ? s.masterName : s.insertName);
        t.m_iType = type;
        int count = 0;
        // Runs parallel to m_asParam. MakeParam does not carry the list flag into the descriptor,
        // and ApplyMasterDifferences needs it afterwards.
        bool isList[kFxCatalogParamCount] = {};
        for (int i = 0; i < s.listed; ++i) {
            const bool group = (s.params[i].flags & LfoGroup) != 0;
            // An LFO entry adds seven parameters in place of one. In the phaser the group starts
            // at number 6, so LFO Frequency becomes 7, the knob assign in that type's row.
            const int n = group ? int(std::size(kLfoSyncGroup)) : 1;
            for (int j = 0; j < n; ++j) {
                // Tested before the write, so a list of exactly 20 parameters passes and the next
                // one is refused.
                if (count == kFxCatalogParamCount)
                    throw "too many parameters";
                const Param& param = group ? kLfoSyncGroup[j] : s.params[i];
                isList[count] = param.kind.list;
                t.m_asParam[count++] = MakeParam(param);
            }
        }
        // Catches an entry added to or lost from a list while its row still states the old count;
        // such a slip would shift the numbers of the parameters after it.
        if (count != s.paramCount)
            throw "parameter count";
        // Number 0 must be the dry/wet control because a knob assign of 0 is read as none. Type 0
        // has no parameters, so it is left out of the test.
        if (type != 0 && !SameText(t.m_asParam[0].m_szName, "Dry/Wet"))
            throw "parameter 0 is Dry/Wet";
        t.m_iHasTimeRatio = s.ratio >= 0 ? 1 : 0;
        t.m_iTimeRatioParam = s.ratio;
        t.m_iTempoSyncParam = s.sync;
        // Catches a ratio number left behind when a list is edited. For St.Delay the number is 3,
        // as its Type parameter pushes Time Ratio one place down.
        if (s.ratio >= 0 && !SameText(t.m_asParam[s.ratio].m_szName, "Time Ratio"))
            throw "time-ratio parameter";
        t.m_iKnobAssign1 = s.knob1;
        t.m_iKnobAssign2 = s.knob2;
        t.m_iMasterKnobAssign = s.masterKnob;
        t.m_iWide = s.wide ? 1 : 0;
        if (master)
            ApplyMasterDifferences(type, t, isList);
    }
    return c;
}

// Both tables are complete before the program starts, so lookups work even from static
// initializers, and the pointers they return stay valid for the whole run.
constexpr Catalogue s_amFxType = BuildCatalogue(false);
constexpr Catalogue s_amMFxType = BuildCatalogue(true);

} // namespace

const tagFxType* GetFxTypePtr(int type, bool master) {
    if (type < 0 || type >= kFxCatalogTypeCount)
        return nullptr;
    return master ? &s_amMFxType[type] : &s_amFxType[type];
}

const tagFxParameter* GetFxParameterPtr(int type, int index, bool master) {
    const tagFxType* t = GetFxTypePtr(type, master);
    if (t == nullptr || index < 0 || index >= kFxCatalogParamCount)
        return nullptr;
    const tagFxParameter* p = &t->m_asParam[index];
    // An index inside the array can still lie past the type's own list. Ensemble has three
    // parameters, so index 3 gives null, and No Effect gives null for every index.
    return p->m_ucUsed ? p : nullptr;
}

// The descriptor is looked up and the range tested before the text routine runs, so a bad type or
// index or an unused slot leaves the caller's buffer untouched.
bool GetFxParameterValueString(int type, int index, int value, char* text, int size, bool master) {
    const tagFxParameter* p = GetFxParameterPtr(type, index, master);
    if (p == nullptr || p->m_pValueText == nullptr)
        return false;
    // The string table checks the value against its own row, which may be shorter than the
    // descriptor's range.
    if (p->m_pValueText != FxStringTableValue && (value < p->m_iMin || value > p->m_iMax))
        return false;
    // One routine serves several kinds, so the descriptor goes along to supply its table number.
    // The routine's own result becomes the answer.
    return p->m_pValueText(value, text, size, p);
}
