/*
 * Holds the display texts for parameter values, plus one numeric table for vibrato depth. In the
 * text tables the parameter value is the row index, so the order of the entries is part of their
 * meaning and a new text cannot be slipped into the middle without renaming every value after it.
 * Most tables are compile-time constants, and the assertions at the end reject any that have a
 * blank row. The two effect-type tables are different: they are copied from the effect catalogue
 * during static initialisation and published through references.
 */
#include "ValueStrings.h"

#include "FxCatalog.h"

#include <cstddef>
#include <cstring>

namespace {

// A short table leaves empty entries behind it; every value has a text.
template <std::size_t N> constexpr bool AllFilled(const char (&table)[N][kValueTextSize]) {
    // N is deduced from the array, so every declared row is tested by its first character. This
    // also catches a forgotten comma: two adjacent literals merge into one text, the list becomes
    // one short, and the last row stays blank. A text too long for its row, counting the
    // terminator, is already refused by the compiler. Wrong order or a repeated text is not
    // noticed.
    for (std::size_t i = 0; i < N; ++i)
        if (table[i][0] == '\0')
            return false;
    return true;
}

} // namespace

// Value 0 is Off, so the letters start at 1 and E is 5.
constexpr char g_pStringsPriority[kValueTextPriorityCount][kValueTextSize] = {
    "Off", "A", "B", "C", "D", "E",
};
constexpr char g_pStringsVoiceMode[kValueTextVoiceModeCount][kValueTextSize] = {
    "Single",
    "Layer",
    "Split",
    "Multi",
};
// The combined choice comes last: 0 and 1 select one timbre, 2 selects both.
constexpr char g_pStringsArpTimbreAssign[kValueTextArpTimbreAssignCount][kValueTextSize] = {
    "Timbre 1",
    "Timbre 2",
    "Timbre 1+2",
};
// Alt1 and Alt2 have the same values, 2 and 3, as in the mod sequence types, but the entries
// around them differ, so the two tables cannot stand in for each other.
constexpr char g_pStringsArpType[kValueTextArpTypeCount][kValueTextSize] = {
    "Up", "Down", "Alt1", "Alt2", "Random", "Trigger",
};

// Runs from the shortest note to the longest. The mod sequence has its own, finer list, where the
// same text has another value: 1/16 is 2 here and 3 there.
constexpr char g_pStringsArpResolution[kValueTextArpResolutionCount][kValueTextSize] = {
    "1/32", "1/24", "1/16", "1/12", "1/8", "1/6", "1/4", "1/2", "1/1",
};

// The first four values line up with the second oscillator's waves, except that value 1 reads
// Pulse here and Square there. Values 4 to 7 exist for this oscillator only.
constexpr char g_pStringsOsc1Wave[kValueTextOsc1WaveCount][kValueTextSize] = {
    "Saw", "Pulse", "Triangle", "Sine", "Formant", "Noise", "VABE", "Audio In",
};
constexpr char g_pStringsOsc1Mod[kValueTextOsc1ModCount][kValueTextSize] = {
    "Waveform",
    "Cross",
    "Unison",
    "VPM",
};
// The synthesizer's own wave names are not ours to copy; these name each wave by its
// character, in the order of the bank.
constexpr char g_pStringsVabeWave[kValueTextVabeWaveCount][kValueTextSize] = {
    "Sync Saw",  "Hollow Saw", "Reed",         "Nasal",         "Brass 1",   "Brass 2",
    "Strings 1", "Strings 2",  "Choir 1",      "Choir 2",       "Voice Ah",  "Voice Oo",
    "E.Piano 1", "E.Piano 2",  "Clavi",        "Harpsichord",   "Organ 1",   "Organ 2",
    "Organ 3",   "Perc Organ", "Pipe Organ",   "Flute",         "Clarinet",  "Oboe",
    "Bell 1",    "Bell 2",     "Chime",        "Glass",         "Marimba",   "Vibes",
    "Kalimba",   "Steel Drum", "Bass 1",       "Bass 2",        "Pick Bass", "Fretless",
    "Guitar",    "Harmonics",  "Pluck",        "Harp",          "Digital 1", "Digital 2",
    "Digital 3", "Digital 4",  "Digital 5",    "Digital 6",     "Formant A", "Formant E",
    "Formant I", "Formant O",  "Formant U",    "Metal 1",       "Metal 2",   "Noise Saw",
    "Pulse 10%", "Pulse 25%",  "Square Oct",   "Saw Oct",       "Tri Oct",   "Sine Oct",
    "Saw 5th",   "Square 5th", "Odd Harmonic", "Even Harmonic",
};
// As above: drum names by instrument, kicks first as on a drum machine's map.
constexpr char g_pStringsPcmWave[kValueTextPcmWaveCount][kValueTextSize] = {
    "Kick 1",        "Kick 2",         "Kick 3",       "Kick 4",       "Kick 5",
    "Kick 6",        "Kick 7",         "Kick 8",       "Kick 9",       "Kick 10",
    "Kick 11",       "Kick 12",        "Kick 13",      "Kick 14",      "Kick 15",
    "Kick 16",       "Snare 1",        "Snare 2",      "Snare 3",      "Snare 4",
    "Snare 5",       "Snare 6",        "Snare 7",      "Snare 8",      "Snare 9",
    "Snare 10",      "Snare 11",       "Snare 12",     "Snare 13",     "Snare 14",
    "Snare 15",      "Snare 16",       "Rim 1",        "Rim 2",        "Clap 1",
    "Clap 2",        "Clap 3",         "Clap 4",       "Closed HH 1",  "Closed HH 2",
    "Closed HH 3",   "Closed HH 4",    "Closed HH 5",  "Closed HH 6",  "Open HH 1",
    "Open HH 2",     "Open HH 3",      "Open HH 4",    "Pedal HH",     "Crash 1",
    "Crash 2",       "Crash 3",        "Ride 1",       "Ride 2",       "Ride Bell",
    "China",         "Splash",         "Tom Hi 1",     "Tom Hi 2",     "Tom Mid 1",
    "Tom Mid 2",     "Tom Lo 1",       "Tom Lo 2",     "Synth Tom 1",  "Synth Tom 2",
    "Conga Hi",      "Conga Lo",       "Conga Mute",   "Bongo Hi",     "Bongo Lo",
    "Timbale Hi",    "Timbale Lo",     "Cowbell 1",    "Cowbell 2",    "Claves",
    "Woodblock",     "Agogo Hi",       "Agogo Lo",     "Cabasa",       "Maracas",
    "Shaker 1",      "Shaker 2",       "Tambourine 1", "Tambourine 2", "Guiro",
    "Triangle",      "Triangle Mute",  "Castanet",     "Vibraslap",    "Whistle",
    "Finger Snap",   "Stick",          "Brush Swirl",  "Brush Tap",    "Zap 1",
    "Zap 2",         "Blip",           "Click",        "Noise Hit",    "Reverse Kick",
    "Reverse Snare", "Reverse Cymbal", "Scratch 1",    "Scratch 2",    "Laser",
    "Glitch 1",      "Glitch 2",       "Vinyl Noise",  "Orch Hit",     "Brass Hit",
    "Choir Hit",     "Metal Hit",      "Industry 1",   "Industry 2",   "Tabla",
    "Taiko",         "Djembe",         "Udu",          "Gong",         "Anvil",
    "Hand Clap",     "Snap Verb",      "Beep",         "Sub Drop",     "Thunder",
    "Heartbeat",     "Bottle",         "Metronome",
};
constexpr char g_pStringsOsc2Wave[kValueTextOsc2WaveCount][kValueTextSize] = {
    "Saw",
    "Square",
    "Triangle",
    "Sine",
};
// The values behave like two flags: 1 is ring, 2 is sync, and 3 is both together.
constexpr char g_pStringsOsc2Mod[kValueTextOsc2ModCount][kValueTextSize] = {
    "Off",
    "Ring",
    "Sync",
    "Ring+Sync",
};
// The balance fades filter 1 through its four types: the pure types at 0, 42, 85 and 127, and
// between two of them the share of the next one.
constexpr char g_pStringsFilter1Balance[kValueTextFilter1BalanceCount][kValueTextSize] = {
    "LPF24",       "L24>L12 2%",  "L24>L12 5%",  "L24>L12 7%",  "L24>L12 10%", "L24>L12 12%",
    "L24>L12 14%", "L24>L12 17%", "L24>L12 19%", "L24>L12 21%", "L24>L12 24%", "L24>L12 26%",
    "L24>L12 29%", "L24>L12 31%", "L24>L12 33%", "L24>L12 36%", "L24>L12 38%", "L24>L12 40%",
    "L24>L12 43%", "L24>L12 45%", "L24>L12 48%", "L24>L12 50%", "L24>L12 52%", "L24>L12 55%",
    "L24>L12 57%", "L24>L12 60%", "L24>L12 62%", "L24>L12 64%", "L24>L12 67%", "L24>L12 69%",
    "L24>L12 71%", "L24>L12 74%", "L24>L12 76%", "L24>L12 79%", "L24>L12 81%", "L24>L12 83%",
    "L24>L12 86%", "L24>L12 88%", "L24>L12 90%", "L24>L12 93%", "L24>L12 95%", "L24>L12 98%",
    "LPF12",       "L12>HPF 2%",  "L12>HPF 5%",  "L12>HPF 7%",  "L12>HPF 9%",  "L12>HPF 12%",
    "L12>HPF 14%", "L12>HPF 16%", "L12>HPF 19%", "L12>HPF 21%", "L12>HPF 23%", "L12>HPF 26%",
    "L12>HPF 28%", "L12>HPF 30%", "L12>HPF 33%", "L12>HPF 35%", "L12>HPF 37%", "L12>HPF 40%",
    "L12>HPF 42%", "L12>HPF 44%", "L12>HPF 47%", "L12>HPF 49%", "L12>HPF 51%", "L12>HPF 53%",
    "L12>HPF 56%", "L12>HPF 58%", "L12>HPF 60%", "L12>HPF 63%", "L12>HPF 65%", "L12>HPF 67%",
    "L12>HPF 70%", "L12>HPF 72%", "L12>HPF 74%", "L12>HPF 77%", "L12>HPF 79%", "L12>HPF 81%",
    "L12>HPF 84%", "L12>HPF 86%", "L12>HPF 88%", "L12>HPF 91%", "L12>HPF 93%", "L12>HPF 95%",
    "L12>HPF 98%", "HPF",         "HPF>BPF 2%",  "HPF>BPF 5%",  "HPF>BPF 7%",  "HPF>BPF 10%",
    "HPF>BPF 12%", "HPF>BPF 14%", "HPF>BPF 17%", "HPF>BPF 19%", "HPF>BPF 21%", "HPF>BPF 24%",
    "HPF>BPF 26%", "HPF>BPF 29%", "HPF>BPF 31%", "HPF>BPF 33%", "HPF>BPF 36%", "HPF>BPF 38%",
    "HPF>BPF 40%", "HPF>BPF 43%", "HPF>BPF 45%", "HPF>BPF 48%", "HPF>BPF 50%", "HPF>BPF 52%",
    "HPF>BPF 55%", "HPF>BPF 57%", "HPF>BPF 60%", "HPF>BPF 62%", "HPF>BPF 64%", "HPF>BPF 67%",
    "HPF>BPF 69%", "HPF>BPF 71%", "HPF>BPF 74%", "HPF>BPF 76%", "HPF>BPF 79%", "HPF>BPF 81%",
    "HPF>BPF 83%", "HPF>BPF 86%", "HPF>BPF 88%", "HPF>BPF 90%", "HPF>BPF 93%", "HPF>BPF 95%",
    "HPF>BPF 98%", "BPF",
};
// This order has a single low-pass entry, so it does not match the order of types that the filter
// 1 balance passes through.
constexpr char g_pStringsFilter2Type[kValueTextFilter2TypeCount][kValueTextSize] = {
    "LPF",
    "HPF",
    "BPF",
    "COMB",
};
// Key tracking as a share of the keyboard's pitch: the full offset of 63 tracks at 200 %.
constexpr char g_pStringsFilterKeyTrack[kValueTextFilterKeyTrackCount][kValueTextSize] = {
    "0%",   "3%",   "6%",   "10%",  "13%",  "16%",  "19%",  "22%",  "25%",  "29%",  "32%",
    "35%",  "38%",  "41%",  "44%",  "48%",  "51%",  "54%",  "57%",  "60%",  "63%",  "67%",
    "70%",  "73%",  "76%",  "79%",  "83%",  "86%",  "89%",  "92%",  "95%",  "98%",  "102%",
    "105%", "108%", "111%", "114%", "117%", "121%", "124%", "127%", "130%", "133%", "137%",
    "140%", "143%", "146%", "149%", "152%", "156%", "159%", "162%", "165%", "168%", "171%",
    "175%", "178%", "181%", "184%", "187%", "190%", "194%", "197%", "200%",
};
constexpr char g_pStringsAmpDriveWsPosition[kValueTextAmpDriveWsPositionCount][kValueTextSize] = {
    "PreFilter1",
    "PreAmp",
};
// The four SubOSC entries sit at 7 to 10 in the same wave order as the second oscillator's table,
// so subtracting 7 gives the matching wave there: 9 - 7 = 2, Triangle.
constexpr char g_pStringsAmpWaveShapeType[kValueTextAmpWaveShapeTypeCount][kValueTextSize] = {
    "Off",        "Drive",      "Decimator",  "Hard Clip",  "OctSaw", "MultiTri",    "MultiSin",
    "SubOSC Saw", "SubOSC Squ", "SubOSC Tri", "SubOSC Sin", "Pickup", "Level Boost",
};
// The two LFOs have lists of equal length that differ at values 1 and 2. Using one list for the
// other LFO would show plausible but wrong names, and no size check would reveal it.
constexpr char g_pStringsLfo1Wave[kValueTextLfo1WaveCount][kValueTextSize] = {
    "Saw", "Square", "Triangle", "S&H", "Random",
};
constexpr char g_pStringsLfo2Wave[kValueTextLfo2WaveCount][kValueTextSize] = {
    "Saw", "Square+", "Sine", "S&H", "Random",
};
// Runs from the longest note to the shortest, against the direction of the arpeggiator and mod
// sequence lists. A higher value thus means a faster LFO, as in the frequency table. 1/1 is value
// 3, 1/4 is 8 and 1/64 is 16.
constexpr char g_pStringsLfoSyncNote[kValueTextLfoSyncNoteCount][kValueTextSize] = {
    "8/1",  "4/1", "2/1", "1/1",  "3/4",  "1/2",  "3/8",  "1/3",  "1/4",
    "3/16", "1/6", "1/8", "1/12", "1/16", "1/24", "1/32", "1/64",
};
constexpr char g_pStringsLfoKeySync[kValueTextLfoKeySyncCount][kValueTextSize] = {
    "Off",
    "Timbre",
    "Voice",
};
// The same curve as the effects' LFOs, 0.01 Hz to 100 Hz.
constexpr char g_pStringLfoFrequency[kValueTextLfoFrequencyCount][kValueTextSize] = {
    "0.01",  "0.02",  "0.03",  "0.04",  "0.05",  "0.06",  "0.07",  "0.08",  "0.09",  "0.10",
    "0.11",  "0.12",  "0.13",  "0.14",  "0.15",  "0.16",  "0.17",  "0.18",  "0.19",  "0.20",
    "0.21",  "0.22",  "0.23",  "0.24",  "0.25",  "0.29",  "0.33",  "0.42",  "0.50",  "0.58",
    "0.67",  "0.75",  "0.83",  "0.92",  "1.00",  "1.13",  "1.25",  "1.38",  "1.50",  "1.63",
    "1.75",  "1.88",  "2.00",  "2.13",  "2.25",  "2.38",  "2.50",  "2.63",  "2.75",  "2.88",
    "3.00",  "3.13",  "3.25",  "3.38",  "3.50",  "3.63",  "3.75",  "3.88",  "4.00",  "4.13",
    "4.25",  "4.38",  "4.50",  "4.63",  "4.75",  "4.88",  "5.00",  "5.25",  "5.50",  "5.75",
    "6.00",  "6.25",  "6.50",  "6.75",  "7.00",  "7.25",  "7.50",  "7.75",  "8.00",  "8.25",
    "8.50",  "8.75",  "9.00",  "9.25",  "9.50",  "9.75",  "10.00", "10.50", "11.00", "11.50",
    "12.00", "12.50", "13.00", "13.50", "14.00", "14.50", "15.00", "16.00", "17.00", "18.00",
    "19.00", "20.00", "21.50", "23.00", "24.50", "26.00", "27.50", "29.00", "31.00", "33.00",
    "35.00", "37.00", "39.00", "41.00", "44.00", "47.00", "50.00", "53.00", "57.00", "61.00",
    "65.00", "70.00", "75.00", "80.00", "85.00", "90.00", "95.00", "100.0",
};
// The order defines the source numbers: 0 to 2 are the envelopes, 3 and 4 the LFOs, and the
// controllers start at 5.
constexpr char g_pStringsVPatchSource[kValueTextVPatchSourceCount][kValueTextSize] = {
    "EG 1",      "EG 2",     "EG 3",           "LFO 1",  "LFO 2",  "Velocity",
    "PitchBend", "ModWheel", "Keyboard Track", "MIDI 1", "MIDI 2", "MIDI 3",
};
// There is no entry for no destination: value 0 is already Pitch. The mod sequence list starts
// with None, and its filter 1 entries come in another order, so values do not carry over: Filter 1
// Balance is 6 here and 12 there.
constexpr char g_pStringsVPatchDestination[kValueTextVPatchDestinationCount][kValueTextSize] = {
    "Pitch",
    "OSC 2 Tune",
    "OSC 1 Ctrl 1",
    "OSC 1 Level",
    "OSC 2 Level",
    "Noise Level",
    "Filter 1 Balance",
    "Filter 1 Cutoff",
    "Filter 1 Resonance",
    "Filter 2 Cutoff",
    "Wave Shape Depth",
    "Amp Level",
    "Panpot",
    "LFO 1 Frequency",
    "LFO 2 Frequency",
};
// From 1 upwards the text is the value plus one, so value 3 reads 4. Showing the raw number would
// be off by one.
constexpr char g_pStringsUnisonMode[kValueTextUnisonModeCount][kValueTextSize] = {
    "Off",
    "2",
    "3",
    "4",
};
constexpr char g_pStringsVoiceAssign[kValueTextVoiceAssignCount][kValueTextSize] = {
    "Mono 1",
    "Mono 2",
    "Poly",
};

constexpr char g_pStringsModSeqType[kValueTextModSeqTypeCount][kValueTextSize] = {
    "Forward", "Reverse", "Alt1", "Alt2", "OneShot",
};
// Ascending by note length, including the dotted and triplet-like fractions: 3/32 lies between
// 1/12 and 1/8 because 0.094 lies between 0.083 and 0.125. 1/4 is value 9 and 1/1 is 15.
constexpr char g_pStringsModSeqResolution[kValueTextModSeqResolutionCount][kValueTextSize] = {
    "1/48", "1/32", "1/24", "1/16", "1/12", "3/32", "1/8", "1/6",
    "3/16", "1/4",  "1/3",  "3/8",  "1/2",  "2/3",  "3/4", "1/1",
};
constexpr char g_pStringsModSeqMotion[kValueTextModSeqMotionCount][kValueTextSize] = {
    "Smooth",
    "Step",
};
// The envelope entries form a regular block from 22, four stages for each of three envelopes. EG 3
// Decay Time is 22 + 2 * 4 + 1 = 31. The LFO frequencies follow at 34 and 35 and the patch
// intensities at 36 to 41. An entry added inside the block would break this arithmetic and
// renumber everything after it.
constexpr char g_pStringsModSeqDestination[kValueTextModSeqDestinationCount][kValueTextSize] = {
    "None",
    "Pitch",
    "Portamento",
    "Osc 1 Control 1",
    "Osc 1 Control 2",
    "Osc 2 Semitone",
    "Osc 2 Tune",
    "Osc 1 Level",
    "Osc 2 Level",
    "Noise Level",
    "Filter 1 Cutoff",
    "Filter 1 Resonance",
    "Filter 1 Balance",
    "Filter 1 EG 1 Int",
    "Filter 1 KeyTrack",
    "Filter 2 Cutoff",
    "Filter 2 Resonance",
    "Filter 2 EG 1 Int",
    "Filter 2 KeyTrack",
    "Amp Level",
    "Panpot",
    "Wave Shape Depth",
    "EG 1 Attack Time",
    "EG 1 Decay Time",
    "EG 1 Sustain Level",
    "EG 1 Release Time",
    "EG 2 Attack Time",
    "EG 2 Decay Time",
    "EG 2 Sustain Level",
    "EG 2 Release Time",
    "EG 3 Attack Time",
    "EG 3 Decay Time",
    "EG 3 Sustain Level",
    "EG 3 Release Time",
    "LFO 1 Frequency",
    "LFO 2 Frequency",
    "Patch 1 Intensity",
    "Patch 2 Intensity",
    "Patch 3 Intensity",
    "Patch 4 Intensity",
    "Patch 5 Intensity",
    "Patch 6 Intensity",
};

namespace {

// The type names are the catalogue's; the tables only give them the editors' entry size.
struct FxTypeNames {
    // Fills one row per type number, for either the insert or the master effects. The member
    // initialiser zeroes the whole array before this body runs, which the copy below depends on.
    explicit FxTypeNames(bool master) {
        for (int i = 0; i < kValueTextFxTypeCount; ++i) {
            const tagFxType* type = GetFxTypePtr(i, master);
            // Copies at most kValueTextSize - 1 characters, so a longer name is cut and the last
            // byte of the row stays the zero terminator. A type number for which the catalogue
            // returns null gets an empty text.
            std::strncpy(m_aText[i], type != nullptr ? type->m_szName : "", kValueTextSize - 1);
        }
    }
    char m_aText[kValueTextFxTypeCount][kValueTextSize] = {};
};

// Both objects are filled during dynamic initialisation, so the catalogue must be able to answer
// by then. The order between source files is not fixed: a static initialiser elsewhere that reads
// these names may still find them blank.
const FxTypeNames s_insertFxNames(false);
const FxTypeNames s_masterFxNames(true);

} // namespace

// References to the arrays keep both dimensions in the type, so these two are indexed and measured
// just like the constant tables. They point into the objects above, which live until the program
// ends.
const char (&g_pStringsIFxType)[kValueTextFxTypeCount][kValueTextSize] = s_insertFxNames.m_aText;
const char (&g_pStringsMFxType)[kValueTextFxTypeCount][kValueTextSize] = s_masterFxNames.m_aText;

// The equaliser's steps are the effects' own frequency series.
constexpr char g_pStringsIFxEqLowFrequency[kValueTextEqLowFrequencyCount][kValueTextSize] = {
    "20",  "22",  "25",  "28",  "32",  "36",  "40",  "45",  "50",  "56",   "63",  "71",
    "80",  "90",  "100", "112", "125", "140", "160", "180", "200", "224",  "250", "280",
    "315", "400", "450", "500", "560", "630", "710", "800", "900", "1000",
};
// These are in kilohertz, so the first entry, 1.00, equals the last one of the low band. Three
// significant digits are kept throughout: the second decimal goes once 10.0 is reached at value
// 19.
constexpr char g_pStringsIFxEqHighFrequency[kValueTextEqHighFrequencyCount][kValueTextSize] = {
    "1.00", "1.12", "1.25", "1.40", "1.60", "1.80", "2.00", "2.24", "2.50",
    "2.80", "3.15", "4.00", "4.50", "5.00", "5.60", "6.30", "7.10", "8.00",
    "9.00", "10.0", "11.2", "12.5", "14.0", "16.0", "18.0", "20.0",
};

constexpr char g_pStringsVocoderAudioSource[kValueTextVocoderAudioSourceCount][kValueTextSize] = {
    "Audio Input 1",
    "Timbre 2",
};
constexpr char g_pStringsVocoderModSelect[kValueTextVocoderModSelectCount][kValueTextSize] = {
    "Audio Source",
    "Formant Motion",
};
constexpr char g_pStringsVocoderInputSource1[kValueTextVocoderInputSource1Count][kValueTextSize] = {
    "Timbre 1",
    "Timbre 2",
    "Timbre 3",
    "Timbre 4",
};
constexpr char g_pStringsVocoderInputSource2[kValueTextVocoderInputSource2Count][kValueTextSize] = {
    "Ext.In 1",
    "Int.Bus L+R",
    "Int.Bus L",
    "Int.Bus R",
};
constexpr char g_pStringsVocoderModFormantPlayMode[kValueTextVocoderModFormantPlayModeCount]
                                                  [kValueTextSize] = {
                                                      "Free Run",
                                                      "Trigger Reset",
};
// Stored values count from zero and the texts from one: 0 reads 1 and 15 reads 16.
constexpr char g_pStringsVocoderMotionNumber[kValueTextVocoderMotionNumberCount][kValueTextSize] = {
    "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15", "16",
};

// Resembles the mod sequence destinations but is a separate numbering. It has no Pitch, key
// tracking or EG 3 entries, and it adds equaliser, effect and arpeggiator targets at 35 to 45.
// Filter 1 Cutoff is 9 here and 10 there, and the patch intensities start at 29 instead of 36.
constexpr char g_pStringsKnobAssign[kValueTextKnobAssignCount][kValueTextSize] = {
    "Off",
    "Portamento",
    "OSC1 Ctrl 1",
    "OSC1 Ctrl 2",
    "OSC2 Semitone",
    "OSC2 Tune",
    "OSC1 Level",
    "OSC2 Level",
    "Noise Level",
    "Filter 1 Cutoff",
    "Filter 1 Resonance",
    "Filter 1 Balance",
    "Filter 1 EG 1 Int",
    "Filter 2 Cutoff",
    "Filter 2 Resonance",
    "Filter 2 EG 1 Int",
    "Amp Level",
    "Panpot",
    "Wave Shape Depth",
    "EG 1 Attack",
    "EG 1 Decay",
    "EG 1 Sustain",
    "EG 1 Release",
    "EG 2 Attack",
    "EG 2 Decay",
    "EG 2 Sustain",
    "EG 2 Release",
    "LFO 1 Frequency",
    "LFO 2 Frequency",
    "Patch 1 Int",
    "Patch 2 Int",
    "Patch 3 Int",
    "Patch 4 Int",
    "Patch 5 Int",
    "Patch 6 Int",
    "EQ Hi Gain",
    "EQ Low Gain",
    "IFx 1 Knob",
    "IFx 1 Dry/Wet",
    "IFx 2 Knob",
    "IFx 2 Dry/Wet",
    "MFx Knob",
    "MFx Dry/Wet",
    "ARP GateTime",
    "ARP Octave Range",
    "ARP Swing",
};
// The vocoder has its own short list, 0 to 10; apart from Off at 0, its values mean something else
// than in the timbre knob list.
constexpr char g_pStringsVocoderKnobAssign[kValueTextVocoderKnobAssignCount][kValueTextSize] = {
    "Off",          "Timbre 1 Level", "Input 2 Level",      "HPF Level",
    "FC Offset",    "VCD Resonance",  "E.F.Sens",           "FC Mod.Int.",
    "Direct Level", "Vocoder Level",  "Formant Motion No.",
};

// Fine steps near the centre for a gentle vibrato, one octave at either end.
constexpr int g_aiValueTableVibratoInt[kVibratoIntCount] = {
    -1200, -1146, -1093, -1042, -993, -945, -899, -855, -812, -770, -730, -691, -654, -618, -584,
    -551,  -519,  -489,  -459,  -431, -405, -379, -354, -331, -309, -288, -267, -248, -230, -213,
    -196,  -181,  -166,  -153,  -140, -128, -117, -106, -96,  -87,  -78,  -70,  -63,  -56,  -50,
    -45,   -39,   -35,   -30,   -26,  -23,  -20,  -17,  -15,  -12,  -10,  -9,   -7,   -6,   -4,
    -3,    -2,    -1,    0,     1,    2,    3,    4,    6,    7,    9,    10,   12,   15,   17,
    20,    23,    26,    30,    35,   39,   45,   50,   56,   63,   70,   78,   87,   96,   106,
    117,   128,   140,   153,   166,  181,  196,  213,  230,  248,  267,  288,  309,  331,  354,
    379,   405,   431,   459,   489,  519,  551,  584,  618,  654,  691,  730,  770,  812,  855,
    899,   945,   993,   1042,  1093, 1146, 1200, 1200,
};

// These checks work only on tables whose contents are known at compile time, which is why the
// tables are constexpr. The effect-type names are filled at run time and so do not appear here. A
// new constant table has to be added by hand to get the same protection.
static_assert(AllFilled(g_pStringsPriority) && AllFilled(g_pStringsVoiceMode) &&
              AllFilled(g_pStringsArpTimbreAssign) && AllFilled(g_pStringsArpType) &&
              AllFilled(g_pStringsArpResolution));
static_assert(AllFilled(g_pStringsOsc1Wave) && AllFilled(g_pStringsOsc1Mod) &&
              AllFilled(g_pStringsVabeWave) && AllFilled(g_pStringsPcmWave) &&
              AllFilled(g_pStringsOsc2Wave) && AllFilled(g_pStringsOsc2Mod));
static_assert(AllFilled(g_pStringsFilter1Balance) && AllFilled(g_pStringsFilter2Type) &&
              AllFilled(g_pStringsFilterKeyTrack) && AllFilled(g_pStringsAmpDriveWsPosition) &&
              AllFilled(g_pStringsAmpWaveShapeType));
static_assert(AllFilled(g_pStringsLfo1Wave) && AllFilled(g_pStringsLfo2Wave) &&
              AllFilled(g_pStringsLfoSyncNote) && AllFilled(g_pStringsLfoKeySync) &&
              AllFilled(g_pStringLfoFrequency));
static_assert(AllFilled(g_pStringsVPatchSource) && AllFilled(g_pStringsVPatchDestination) &&
              AllFilled(g_pStringsUnisonMode) && AllFilled(g_pStringsVoiceAssign));
static_assert(AllFilled(g_pStringsModSeqType) && AllFilled(g_pStringsModSeqResolution) &&
              AllFilled(g_pStringsModSeqMotion) && AllFilled(g_pStringsModSeqDestination));
static_assert(AllFilled(g_pStringsIFxEqLowFrequency) && AllFilled(g_pStringsIFxEqHighFrequency));
static_assert(AllFilled(g_pStringsVocoderAudioSource) && AllFilled(g_pStringsVocoderModSelect) &&
              AllFilled(g_pStringsVocoderInputSource1) &&
              AllFilled(g_pStringsVocoderInputSource2) &&
              AllFilled(g_pStringsVocoderModFormantPlayMode) &&
              AllFilled(g_pStringsVocoderMotionNumber));
static_assert(AllFilled(g_pStringsKnobAssign) && AllFilled(g_pStringsVocoderKnobAssign));
// Zero is a legal depth, so a short list cannot be found by looking for blanks. The fixed points
// do it instead: a value lost below the centre moves the 0 away from 63, and one lost above it
// leaves 0 at 127.
static_assert(g_aiValueTableVibratoInt[63] == 0 && g_aiValueTableVibratoInt[126] == 1200 &&
              g_aiValueTableVibratoInt[0] == -1200 && g_aiValueTableVibratoInt[127] == 1200);
