#pragma once
#include "ProgramParam.h"

#include <cstdint>

// The program parameter engine: every program value is read and written one at a time by
// (row, index), clipped to its range and stored with its bias and bit position, followed by the
// synthesizer's own follow-ups (effect defaults, knob re-assignment, key ranges of a split).
// The engine never refuses a value; an address without a field reads kParamNone and a write to
// it stores nothing.
//
// Threading: the target record is per thread. A caller names its record with SetTargetParam
// and then calls get_func_prog / set_func_prog on the same thread; the MIDI receive thread can
// fill a received program while the main thread keeps its own target. Writes also update the
// effect manager's slot records, which only the main thread may do (see FxManager.h).

inline constexpr int kParamNone = 0xFFFF;

// Rows the engine composes from several fields (program common, timbre 1, timbre 2).
inline constexpr int kRowCombComposed = 128;
inline constexpr int kRowTimb1Composed = 129;
inline constexpr int kRowTimb2Composed = 130;

// Fields of kRowCombComposed.
enum : int {
    kCombVoiceMode = 0, // kVoiceMode*
    kCombSplitKey = 1,  // note number
    kCombTimbre2MidiChannel = 2,
    kCombArpTimbreAssign = 3, // 0 timbre 1, 1 timbre 2, 2 both
    kCombArpGateTime = 4,     // the gate time of the first eight steps at once
    kCombOctave = 5,
    kCombVocoderSwitch = 6,
    kCombVocoderKnobAssign = 7, // the first of four, one for each vocoder knob
    kCombVocoderAudioSource = 11,
};
// Fields of kRowTimb1Composed and kRowTimb2Composed.
enum : int {
    kTimbKnobAssign = 0, // the first of four, one for each timbre knob
    kTimbVoiceAssign = 4,
    kTimbUnison = 5,
    kTimbWaveShapeType = 6,
    kTimbModSeqType = 7,
    kTimbLfo1Wave = 8,
    kTimbLfo2Wave = 9,
};
// Values of kCombVoiceMode.
inline constexpr int kVoiceModeSingle = 0;
inline constexpr int kVoiceModeLayer = 1;
inline constexpr int kVoiceModeSplit = 2;
inline constexpr int kVoiceModeMulti = 3;

/// Makes record the calling thread's target (not owned; null clears it).
void SetTargetParam(COMB_PARAM* record);
COMB_PARAM* GetTargetParam();

/// Makes record the calling thread's target for a scope and gives the previous one back at its
/// end, so that a caller's own target survives whatever it calls.
class CTargetScope {
public:
    explicit CTargetScope(COMB_PARAM* record) : m_pPrevious(GetTargetParam()) {
        SetTargetParam(record);
    }
    ~CTargetScope() { SetTargetParam(m_pPrevious); }
    CTargetScope(const CTargetScope&) = delete;
    CTargetScope& operator=(const CTargetScope&) = delete;

private:
    COMB_PARAM* m_pPrevious;
};

/// The value at (row, index) of the target; kParamNone where no field is.
int get_func_prog(int row, int index);
/// Clips and stores value at (row, index) of the target and runs the follow-ups. Returns what
/// was stored (after clipping), the value itself for the composed rows, kParamNone where no
/// field is (nothing is then changed).
int set_func_prog(int row, int index, int value);

/// Start-up and exit hooks of the engine; it keeps no state that needs them.
void OnParamFuncInitialize();
void OnParamFuncUninitialize();

/// Start-up: one spare program cleared to the default program; exit: its removal. Nothing reads
/// the spare program.
void InitializeParameterConverter();
void UninitializeParameterConverter();

/// value limited to low..high.
int clip_minmax(int value, int low, int high);
/// Timbre block (0..3) of a row, 4 for rows outside the timbres.
int Get_TimbNo(int row);
/// The target's arpeggiator tempo x 10, as stored.
int get_curprog_tempoinfo();
/// The mod-sequence editor shows every step value centred on zero.
bool IsMSeqParamCenterFlag();

// The field codec beneath the group routines of FuncProgTbl (ParamMap.h). block is the record
// address of the row's block base.
int GetCombParam(const std::uint8_t* block, int row, int index);
int SetCombParam(std::uint8_t* block, int row, int index, int value);

/// Reverb time (clip type 147) between value and stored byte, in a room (0..29) or not (0..99).
int ReverbTimeToStored(int value, bool room);
int ReverbTimeFromStored(int stored, bool room);
