#include "DefaultData.h"

#include "CGlobal.h"
#include "CIxoFile.h"
#include "CProgram.h"

#include <iterator>

namespace {

// The global defaults an owner expects of a synthesizer fresh from the box:
//   Master Tune 0 (440.0 Hz), Transpose 0, Thru Source Input 1, Position Post KBD, Knob Mode
//   Jump, Memory Protect Off, Velocity Curve 4; Global Channel 1, MIDI Routing USB+MIDI, Clock
//   Auto, Local Control On; MIDI 1/2/3 Control Source CC#16, CC#17, CC#18 (general purpose);
//   every receive filter enabled; Assignable Pedal Expression; Assignable SW Damper, UnLatch,
//   polarity "-". Unnamed bits are 0.
const uint8_t kDefaultSettings[] = {
    0x00, // Master Tune
    0x00, // Transpose
    0x00, // Thru Source, Position, Knob Mode, Memory Protect
    0x03, // Velocity Curve "4"
    0x00, // Global Channel 1
    0x80, // MIDI Routing, Clock, Local Control
    18,   // MIDI 1 Control Source CC#16
    19,   // MIDI 2 Control Source CC#17
    20,   // MIDI 3 Control Source CC#18
    0x39, // Program Change, Control Change, Pitch Bend and System Exclusive enabled
    0x01, // Assignable Pedal Expression
    0x00, // Assignable SW Damper, UnLatch, polarity "-"
};

// The control-change map: the customary numbers where a function has one (portamento time 5,
// volume 7 for Amp Level, pan 10, modulation 1 for the first virtual patch, cutoff 74,
// resonance 71, the amp envelope's attack 73, decay 75 and release 72), then numbers no common
// controller uses (3, 9, 12-15, 19-31, 80-83, 85-90, 102-119), in order, and Off (-1) for the
// vocoder settings that remain. Nothing takes 0/32 (bank), 6/38 (data entry), 11
// (expression), 16-18 (the control sources above), 64-69 (pedals) or 91-101.
const int8_t kDefaultCcMap[] = {
    5,   // Portamento
    3,   // Unison SW
    9,   // OSC1 Wave
    12,  // OSC1 Mod.
    13,  // OSC1 Ctrl1
    14,  // OSC1 Ctrl2
    15,  // OSC2 Wave
    19,  // OSC2 Mod.
    20,  // OSC2 Semitone
    21,  // OSC2 Tune
    22,  // OSC1 Level
    23,  // OSC2 Level
    24,  // Noise Level
    25,  // Filter Routing
    26,  // Filter1 Type Balance
    74,  // Filter1 Cutoff
    71,  // Filter1 Resonance
    27,  // Filter1 EG1 Int
    28,  // Filter1 KeyTrack
    29,  // Filter2 Type
    30,  // Filter2 Cutoff
    31,  // Filter2 Resonance
    80,  // Filter2 EG1 Int
    81,  // Filter2 KeyTrack
    7,   // Amp Level
    10,  // Panpot
    82,  // Wave Shape Depth
    83,  // EG1 Attack
    85,  // EG1 Decay
    86,  // EG1 Sustain
    87,  // EG1 Release
    73,  // EG2 Attack
    75,  // EG2 Decay
    88,  // EG2 Sustain
    72,  // EG2 Release
    89,  // LFO1 Wave
    90,  // LFO1 Frequency
    102, // LFO2 Wave
    103, // LFO2 Frequency
    1,   // Patch1 Int.
    104, // Patch2 Int.
    105, // Patch3 Int.
    106, // Patch4 Int.
    107, // Patch5 Int.
    108, // Patch6 Int.
    109, // EQ Hi.Gain
    110, // EQ Low.Gain
    111, // Mod.Seq. SW
    112, // FX1 Edit
    113, // FX2 Edit
    114, // MasterFX Edit
    115, // FX1 Dry/Wet
    116, // FX2 Dry/Wet
    117, // MasterFX Dry/Wet
    118, // Vocoder Threshold
    119, // Vocoder HPF Level
    -1,  // Vocoder HPF Gate
    -1,  // Vocoder Modulator Select
    -1,  // Vocoder Direct Level
    -1,  // Vocoder Timbre 1 Level
    -1,  // Vocoder In Source 2 Level
    -1,  // Vocoder Level
    -1,  // Vocoder Formant Shift
    -1,  // Vocoder FC Offset
    -1,  // Vocoder Resonance
    -1,  // Vocoder FC Mod.Int.
    -1,  // Vocoder E.F. Sens
    -1,  // Vocoder Formant Motion No.
};

static_assert(std::size(kDefaultSettings) + std::size(kDefaultCcMap) == kGlobalDataSize);
static_assert(std::size(kDefaultCcMap) == kCcMapCount);

} // namespace

tagY7300GlobalData MakeDefaultGlobalData() {
    tagY7300GlobalData data{};
    size_t i = 0;
    for (uint8_t byte : kDefaultSettings)
        data.m_aucData[i++] = byte;
    for (int8_t cc : kDefaultCcMap)
        data.m_aucData[i++] = static_cast<uint8_t>(cc);
    return data;
}

bool WriteDefaultProgramFile(CIxoFile& file) {
    CProgram program;
    program.m_sData.m_sParam = y4460zov_InitCombData;
    return program.SaveToFile(file);
}

bool WriteDefaultGlobalFile(CIxoFile& file) {
    CGlobal global;
    global.m_sData = MakeDefaultGlobalData();
    return global.SaveToFile(file);
}
