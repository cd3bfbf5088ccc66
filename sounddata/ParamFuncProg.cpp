/*
 * Reads and writes single parameters of a program record by row and column. get_func_prog and
 * set_func_prog work on the record last given to SetTargetParam on the same thread: they first try
 * the composed rows, whose values are put together from several fields, and send other rows by row
 * / 16 to a handler in FuncProgTbl. The block handlers below find the bytes a row belongs to and
 * mostly end in GetCombParam or SetCombParam, which apply the clip type, bias and bit mask of the
 * map entry. Composed setters write through set_func_prog again, so the target must not change
 * midway.
 */
#include "ParamFuncProg.h"

#include "CProgram.h"
#include "FxManager.h"
#include "ParamMap.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <memory>

namespace {

// Each thread has its own target, null until SetTargetParam runs on that thread, so a record
// chosen on one thread is not seen on another.
thread_local COMB_PARAM* t_pTarget = nullptr;

std::unique_ptr<CProgram> s_pSpareProgram; // main thread, start-up to exit

// Clip types with handling of their own.
enum : int {
    kClipVpmControl = 11, // 0..31
    kClipCentred63 = 25,  // -63..63 + 64
    kClipSigned12 = 33,
    kClipSigned127 = 36,
    kClipOsc1Wave = 39,
    kClipOsc1ModType = 40,
    kClipOsc1Control = 41,
    kClipMSeqStep = 49,
    kClipOneBit4 = 50,
    kClipOneBit6 = 51,
    kClipIFxType = 54,
    kClipIFx2Type = 55,
    kClipTempo = 57,
    kClipWord = 60,
    kClipFxParam = 63,
    kClipNone = 73, // 0..0
    kClipReverbTime = 147,
};

// Columns of the synth-part row.
constexpr int kColOsc1Wave = 23;
constexpr int kColOsc1ModType = 24;
constexpr int kColOsc1Control1 = 25;
constexpr int kColOsc1Control2 = 26;
constexpr int kModTypeVpm = 3;

constexpr int kRowMFxCommon = 96;
constexpr int kRowMFxParam = 97;

// One field of the record, as the maps describe it.
struct Field {
    int clip;
    bool bits;
    int shift;
    int mask;
    int offset;
};

bool FieldAt(int row, int index, Field* field) {
    const PCDT_INFO* e = GetParamEntry(row, index);
    if (e == nullptr) {
        return false;
    }
    *field = {static_cast<int>(e->m_uiClipType), e->m_ucBitField != 0, e->m_ucShift, e->m_ucMask,
              e->m_usOffset};
    return true;
}

// A type outside the table falls back to kClipNone, so ClipMapTable is not read past its ends; the
// 0..0 range then turns a clipped value into 0.
const CLIP_MAP& Clip(int type) {
    if (type < 0 || type >= kClipMapCount) {
        type = kClipNone;
    }
    return ClipMapTable[type];
}

int ClipTo(int value, int type) {
    return std::clamp(value, Clip(type).m_iMin, Clip(type).m_iMax);
}

// The integer nearest to num / den (num >= 0, den > 0), halves going up.
constexpr int Nearest(int num, int den) {
    return (2 * num + den) / (2 * den);
}

template <int Steps> constexpr std::array<std::uint8_t, Steps> MakeReverbTimeTable() {
    std::array<std::uint8_t, Steps> table{};
    for (int v = 0; v < Steps; ++v) {
        // r runs downwards and the last match wins, so entry v ends as the smallest byte that
        // reads back as v. With 30 steps, 2 still reads as 0 and 3 reads as 1, so entry 1 is 3.
        for (int r = 127; r >= 0; --r) {
            if (Nearest(r * (Steps - 1), 127) == v) {
                table[v] = static_cast<std::uint8_t>(r);
            }
        }
    }
    return table;
}

constexpr std::array<std::uint8_t, 30> kReverbRoom = [] {
    auto table = MakeReverbTimeTable<30>();
    // The search alone gives 125 for entry 29. Bytes 125 to 127 all read back as 29, so raising it
    // keeps the round trip; the 100-step table ends at 127 without help.
    table[29] = 127; // the top of the knob reaches the top byte
    return table;
}();
constexpr auto kReverbOther = MakeReverbTimeTable<100>();
static_assert(kReverbRoom[0] == 0 && kReverbRoom[1] == 3 && kReverbRoom[2] == 7 &&
              kReverbRoom[3] == 11 && kReverbRoom[4] == 16 && kReverbRoom[5] == 20);
static_assert(kReverbOther[1] == 1 && kReverbOther[2] == 2 && kReverbOther[3] == 4 &&
              kReverbOther[4] == 5 && kReverbOther[5] == 6);

bool IsIFxRow(int row) {
    // Matches rows 25, 41, 57 and 73, one in each timbre's 16 rows, so row / 16 - 1 is a timbre
    // index from 0 to 3.
    return row >= 16 && row < 80 && row % 16 == 9;
}

bool IsIFxParamColumn(int index) {
    return (index >= 16 && index <= 35) || (index >= 64 && index <= 83);
}

// Clip type of the effect parameter at (row, index); block is the row's block base, which for
// row 97 is also the base of row 96.
int FxParamClipType(const std::uint8_t* block, int row, int index) {
    if (row == kRowMFxParam) {
        return get_mfx_cliptype(index, GetCombParam(block, kRowMFxCommon, 1));
    }
    const int type = GetCombParam(block, row, index < 48 ? 1 : 49);
    return get_fx_cliptype(get_fxinstno(index), type);
}

bool ReverbInRoom(int row, int index) {
    // The reverb type is taken from the column just before the time. It is read through
    // get_func_prog, hence from the thread's target record, so a block handed to the callers must
    // belong to that same record.
    return IsRoomRevType(row, get_func_prog(row, index - 1));
}

// Reads an effect parameter: the stored byte, signed, less the parameter's bias.
int GetFxParamValue(const std::uint8_t* block, int row, int index) {
    Field f;
    if (!FieldAt(row, index, &f)) {
        return kParamNone;
    }
    const int s = FxParamClipType(block, row, index);
    const std::uint8_t stored = block[f.offset];
    if (s == kClipReverbTime) {
        return ReverbTimeFromStored(stored, ReverbInRoom(row, index));
    }
    return ClipTo(static_cast<std::int8_t>(stored) - Clip(s).m_iBias, s);
}

// Record address of the block a row's map counts from; null for a row without parameters.
std::uint8_t* RowBlock(COMB_PARAM* record, int row) {
    const int base = GetParamBlockBase(row);
    return base < 0 ? nullptr : CombBytes(record) + base;
}

// While the step sequences are joined, step sequence 1's last step lives in the arpeggiator.
bool RedirectsToJoinedLastStep(COMB_PARAM* record, int row, int index) {
    // The flag is row 112, column 3. When it is set, row 120's column 3 is kept in row 112's
    // column 4 for reading and writing alike, so Get_ArpParam and Set_ArpParam must both ask here.
    return row == 120 && index == 3 &&
           GetCombParam(CombBytes(record) + kCombArpCommonBase, 112, 3) != 0;
}

// First knob assignment of each effect type chosen through the engine (insert and master).
constexpr std::uint8_t kTypeKnobAssign[] = {0, 2, 3, 2, 2, 2, 9, 1, 2, 3, 3, 2, 2, 2, 3, 2,
                                            2, 2, 2, 2, 2, 1, 8, 7, 3, 2, 1, 6, 3, 5, 1};
static_assert(std::size(kTypeKnobAssign) == kFxTypeCount);

// Called after each write that set_func_prog sends to the row table. Choosing a type puts back
// that type's first knob assignment even if the type was already set; code that calls
// Set_TimbParam or Set_MFxParam directly does not get this.
void Y7300FxKnobAssignConvert(COMB_PARAM* record, int row, int index, int value) {
    if (value < 0 || value >= kFxTypeCount) {
        return;
    }
    const std::uint8_t knob = kTypeKnobAssign[value];
    if (row == kRowMFxCommon && index == 1) {
        record->m_sMFx.m_aucData[kMFxKnobAssignByte] = knob;
    } else if (IsIFxRow(row) && (index == 1 || index == 49)) {
        record->m_asTimb[row / 16 - 1].m_asFx[index == 1 ? 0 : 1].m_aucData[kFxKnobAssign1Byte] =
            knob;
    }
}

// Key ranges of the arpeggiator follow the split and the timbre it plays.
int AdjustArpTimbreAssign() {
    int bottom = 0;
    int top = 127;
    // Mode, split key and assign are read back from the record, so they must be stored before this
    // runs. With a split at 60, assign 0 gives keys 0 to 59 and assign 1 gives 60 to 127; other
    // cases keep the whole keyboard.
    if (get_func_prog(kRowCombComposed, kCombVoiceMode) == kVoiceModeSplit) {
        const int split = get_func_prog(kRowCombComposed, kCombSplitKey);
        switch (get_func_prog(kRowCombComposed, kCombArpTimbreAssign)) {
        case 0:
            top = split - 1;
            break;
        case 1:
            bottom = split;
            break;
        default:
            break;
        }
    }
    set_func_prog(113, 8, bottom);
    return set_func_prog(113, 9, top);
}

// Writes all four ends, so that ranges left from an earlier mode do not survive. Rows 18 and 34
// belong to timbres 1 and 2, with the lowest key in column 0 and the highest in column 1.
void SetTimbreKeyRanges(int top1, int bottom2) {
    set_func_prog(18, 0, 0);
    set_func_prog(18, 1, top1);
    set_func_prog(34, 0, bottom2);
    set_func_prog(34, 1, 127);
}

// Both masks lie in the byte kCommonModeByte, the mode in bits 7 and 6, the assign in bits 5 and
// 4, so a writer of one has to keep the bits of the other.
constexpr std::uint8_t kVoiceModeMask = 0xC0;
constexpr std::uint8_t kArpAssignMask = 0x30;
constexpr int kCommonModeByte = 17;
constexpr int kCommonSplitKeyByte = 20;
constexpr int kCommonOctaveByte = 21;
constexpr int kCommonVcdKnobByte = 12;
constexpr int kTimbMidiChannelByte = 4;
constexpr int kTimbKnobAssignByte = 28;

// The rows a timbre's composed row (129, 130) is made of.
struct TimbreRows {
    int t;      // timbre 1 or 2
    int unison; // 16t + 3
    int synth;  // 16t + 5
    int mseq;   // 16t + 12, mod-sequence common
};

bool ComposedTimbre(int row, TimbreRows* rows) {
    if (row != kRowTimb1Composed && row != kRowTimb2Composed) {
        return false;
    }
    // Timbre 1 gives rows 19, 21 and 28, timbre 2 rows 35, 37 and 44. t counts from 1, unlike
    // m_asTimb, which is why TimbKnobAssign subtracts 1.
    const int t = row - kRowCombComposed;
    *rows = {t, 16 * t + 3, 16 * t + 5, 16 * t + 12};
    return true;
}

std::uint8_t& TimbKnobAssign(COMB_PARAM* record, int t, int knob) {
    return record->m_asTimb[t - 1].m_sPrg.m_aucData[kTimbKnobAssignByte - kTimbPrgBase + knob];
}

bool GetCommonComposed(COMB_PARAM* record, int index, int* out) {
    const std::uint8_t* common = CombBytes(record);
    switch (index) {
    case kCombVoiceMode:
        *out = common[kCommonModeByte] >> 6;
        return true;
    case kCombSplitKey:
        *out = common[kCommonSplitKeyByte];
        return true;
    case kCombTimbre2MidiChannel:
        *out = record->m_asTimb[1].m_aucCommon[kTimbMidiChannelByte] & 31;
        return true;
    case kCombArpTimbreAssign:
        *out = (common[kCommonModeByte] & kArpAssignMask) >> 4;
        return true;
    // The setter gives all eight steps one value, so the first step stands for them here.
    case kCombArpGateTime:
        *out = get_func_prog(113, 48);
        return true;
    case kCombOctave:
        *out = common[kCommonOctaveByte] - 5;
        return true;
    case kCombVocoderSwitch:
        *out = get_func_prog(80, 0);
        return true;
    case kCombVocoderKnobAssign:
    case kCombVocoderKnobAssign + 1:
    case kCombVocoderKnobAssign + 2:
    case kCombVocoderKnobAssign + 3:
        *out = common[kCommonVcdKnobByte + index - kCombVocoderKnobAssign];
        return true;
    case kCombVocoderAudioSource: {
        const int source = get_func_prog(80, 1);
        *out = source > 0 ? 1 : source;
        return true;
    }
    default:
        return false;
    }
}

bool GetTimbreComposed(COMB_PARAM* record, const TimbreRows& rows, int index, int* out) {
    // Bound by position: changing the order of the members in TimbreRows would swap rows here and
    // in SetTimbreComposed without a compile error.
    const auto [t, U, S, M] = rows;
    switch (index) {
    case kTimbKnobAssign:
    case kTimbKnobAssign + 1:
    case kTimbKnobAssign + 2:
    case kTimbKnobAssign + 3:
        *out = TimbKnobAssign(record, t, index - kTimbKnobAssign);
        return true;
    // Column 16 has to be tested first: poly stores 1 in both columns, so asking column 17 first
    // would report it as 1.
    case kTimbVoiceAssign:
        *out = get_func_prog(S, 16) == 1 ? 2 : (get_func_prog(S, 17) != 0 ? 1 : 0);
        return true;
    case kTimbUnison:
        *out = get_func_prog(U, 0) == 0 ? 0 : get_func_prog(U, 1) + 1;
        return true;
    case kTimbWaveShapeType: {
        const int mode = get_func_prog(S, 83);
        *out = mode < 2 ? mode : get_func_prog(S, 81) + 2;
        return true;
    }
    // 4 means that column 3 is 0, whatever column 2 holds.
    case kTimbModSeqType:
        *out = get_func_prog(M, 3) == 0 ? 4 : get_func_prog(M, 2);
        return true;
    case kTimbLfo1Wave:
        *out = get_func_prog(S, 145) == 63 ? 4 : get_func_prog(S, 144);
        return true;
    case kTimbLfo2Wave:
        *out = get_func_prog(S, 161) == 63 ? 4 : get_func_prog(S, 160);
        return true;
    default:
        return false;
    }
}

bool SetCommonComposed(COMB_PARAM* record, int index, int value) {
    std::uint8_t* common = CombBytes(record);
    switch (index) {
    case kCombVoiceMode: {
        // Stored first, because AdjustArpTimbreAssign below reads the mode back.
        common[kCommonModeByte] = static_cast<std::uint8_t>(
            (common[kCommonModeByte] & ~kVoiceModeMask) | ((value << 6) & kVoiceModeMask));
        set_func_prog(32, 0, value != kVoiceModeSingle ? 1 : 0);
        if (value == kVoiceModeSplit) {
            const int split = get_func_prog(kRowCombComposed, kCombSplitKey);
            SetTimbreKeyRanges(split - 1, split);
        } else {
            SetTimbreKeyRanges(127, 0);
        }
        AdjustArpTimbreAssign();
        return true;
    }
    case kCombSplitKey: {
        const int key = value & 127;
        common[kCommonSplitKeyByte] = static_cast<std::uint8_t>(key);
        // Outside split mode the key is only kept; the ranges take it up when the mode becomes
        // split.
        if (get_func_prog(kRowCombComposed, kCombVoiceMode) == kVoiceModeSplit) {
            SetTimbreKeyRanges(key - 1, key);
        }
        AdjustArpTimbreAssign();
        return true;
    }
    case kCombTimbre2MidiChannel: {
        std::uint8_t& channel = record->m_asTimb[1].m_aucCommon[kTimbMidiChannelByte];
        channel = static_cast<std::uint8_t>(value & 31);
        return true;
    }
    case kCombArpTimbreAssign: {
        // Timbre 1 and 2 arpeggiator assigns for the assigns 0, 1 and 2 (3 behaves as 2).
        static constexpr int kTimb1Assign[] = {1, 0, 1};
        static constexpr int kTimb2Assign[] = {0, 1, 1};
        const int assign = value & 3;
        common[kCommonModeByte] =
            static_cast<std::uint8_t>((common[kCommonModeByte] & ~kArpAssignMask) | (assign << 4));
        const int i = std::min(assign, static_cast<int>(std::size(kTimb1Assign)) - 1);
        set_func_prog(16, 1, kTimb1Assign[i]);
        set_func_prog(32, 1, kTimb2Assign[i]);
        return true;
    }
    case kCombArpGateTime:
        for (int step = 0; step < 8; ++step) {
            set_func_prog(113, 48 + step, value);
        }
        return true;
    case kCombOctave:
        // The sum is made in unsigned arithmetic and cut to seven bits: -2 is stored as 3, and the
        // getter takes the 5 off again.
        common[kCommonOctaveByte] =
            static_cast<std::uint8_t>((static_cast<unsigned>(value) + 5) & 127);
        return true;
    case kCombVocoderSwitch:
        set_func_prog(80, 0, value);
        set_func_prog(32, 2, 1);
        // 127 needs both the switch at 1 and a source other than 0. The source setter below keeps
        // the same rule while the switch is on, so the two can be set in either order.
        set_func_prog(32, 4, value == 1 && get_func_prog(80, 1) != 0 ? 127 : 1);
        return true;
    case kCombVocoderKnobAssign:
    case kCombVocoderKnobAssign + 1:
    case kCombVocoderKnobAssign + 2:
    case kCombVocoderKnobAssign + 3:
        common[kCommonVcdKnobByte + index - kCombVocoderKnobAssign] =
            static_cast<std::uint8_t>(value);
        return true;
    case kCombVocoderAudioSource:
        set_func_prog(80, 1, value != 0 ? 1 : 0);
        if (get_func_prog(80, 0) == 1) {
            set_func_prog(32, 4, value != 0 ? 127 : 1);
        }
        return true;
    default:
        return false;
    }
}

bool SetTimbreComposed(COMB_PARAM* record, const TimbreRows& rows, int index, int value) {
    const auto [t, U, S, M] = rows;
    switch (index) {
    case kTimbKnobAssign:
    case kTimbKnobAssign + 1:
    case kTimbKnobAssign + 2:
    case kTimbKnobAssign + 3:
        TimbKnobAssign(record, t, index - kTimbKnobAssign) = static_cast<std::uint8_t>(value);
        return true;
    case kTimbVoiceAssign:
        // 0 mono 1, 1 mono 2, anything else poly
        set_func_prog(S, 16, value != 0 && value != 1 ? 1 : 0);
        set_func_prog(S, 17, value != 0 ? 1 : 0);
        return true;
    case kTimbUnison:
        // Switching off leaves column 1 alone, so the last setting stays in the record; values
        // outside 0..3 write nothing.
        if (value == 0) {
            set_func_prog(U, 0, 0);
        } else if (value >= 1 && value <= 3) {
            set_func_prog(U, 0, 1);
            set_func_prog(U, 1, value - 1);
        }
        return true;
    case kTimbWaveShapeType:
        if (value == 0 || value == 1) {
            set_func_prog(S, 83, value);
            set_func_prog(S, 81, 0);
        } else {
            // The inverse of the getter: 5 is stored as mode 2 with 3 in column 81. Values past 12
            // become 12, and negative ones end here too, as 2.
            set_func_prog(S, 83, 2);
            set_func_prog(S, 81, std::clamp(value, 2, 12) - 2);
        }
        return true;
    case kTimbModSeqType:
        if (value > 3) {
            set_func_prog(M, 2, 0);
            set_func_prog(M, 3, 0);
        } else {
            set_func_prog(M, 2, value);
            set_func_prog(M, 3, 1);
        }
        return true;
    case kTimbLfo1Wave:
    case kTimbLfo2Wave: {
        // 63 in the byte beside the wave marks the random wave.
        const int wave = index == kTimbLfo1Wave ? 144 : 160;
        if (value > 3) {
            set_func_prog(S, wave + 1, 63);
            set_func_prog(S, wave, 3);
        } else {
            // A plain wave must also clear the byte beside it; a 63 left there would make the
            // getter keep answering 4.
            set_func_prog(S, wave + 1, 0);
            set_func_prog(S, wave, value);
        }
        return true;
    }
    default:
        return false;
    }
}

// A composed row is made of the program common (kRowCombComposed) or of its timbre.
bool Y7300GetFuncProg(COMB_PARAM* record, int row, int index, int* out) {
    if (row == kRowCombComposed) {
        return GetCommonComposed(record, index, out);
    }
    TimbreRows rows;
    return ComposedTimbre(row, &rows) && GetTimbreComposed(record, rows, index, out);
}

bool Y7300SetFuncProg(COMB_PARAM* record, int row, int index, int value) {
    if (row == kRowCombComposed) {
        return SetCommonComposed(record, index, value);
    }
    TimbreRows rows;
    return ComposedTimbre(row, &rows) && SetTimbreComposed(record, rows, index, value);
}

} // namespace

// Keeps the pointer only: the record must outlive its use as target, or be replaced here by
// another or by null first.
void SetTargetParam(COMB_PARAM* record) {
    t_pTarget = record;
}

COMB_PARAM* GetTargetParam() {
    return t_pTarget;
}

int get_func_prog(int row, int index) {
    COMB_PARAM* record = t_pTarget;
    if (record == nullptr) {
        return kParamNone;
    }
    if (int value; Y7300GetFuncProg(record, row, index, &value)) {
        return value;
    }
    if (row < 0 || row >= kParamRowCount) {
        return kParamNone;
    }
    return FuncProgTbl[row / 16].m_pGet(record, row, index);
}

int set_func_prog(int row, int index, int value) {
    COMB_PARAM* record = t_pTarget;
    if (record == nullptr) {
        return kParamNone;
    }
    // The composed setters do not report what they stored, so the value comes back as passed: a
    // wave shape type of 20 returns 20 but reads as 12.
    if (Y7300SetFuncProg(record, row, index, value)) {
        return value;
    }
    // Must come before the lookup, since a row outside the range could index past the table.
    if (row < 0 || row >= kParamRowCount) {
        return kParamNone;
    }
    const int result = FuncProgTbl[row / 16].m_pSet(record, row, index, value);
    // Runs with the value as passed, after the effect manager's own follow-up.
    Y7300FxKnobAssignConvert(record, row, index, value);
    return result;
}

void OnParamFuncInitialize() {}

void OnParamFuncUninitialize() {}

void InitializeParameterConverter() {
    if (s_pSpareProgram == nullptr) {
        s_pSpareProgram = std::make_unique<CProgram>();
        s_pSpareProgram->Clear();
    }
}

void UninitializeParameterConverter() {
    s_pSpareProgram.reset();
}

int clip_minmax(int value, int low, int high) {
    // low must not be above high; std::clamp is undefined for such a pair.
    return std::clamp(value, low, high);
}

int Get_TimbNo(int row) {
    // Row 37 gives 37 / 16 - 1 = 1. Rows below 16 or above 79 belong to no timbre and give 4.
    const int t = row / 16 - 1;
    return t >= 0 && t <= 3 ? t : 4;
}

int get_curprog_tempoinfo() {
    return get_func_prog(112, 0);
}

bool IsMSeqParamCenterFlag() {
    return true;
}

int ReverbTimeToStored(int value, bool room) {
    return room ? kReverbRoom[std::clamp(value, 0, 29)] : kReverbOther[std::clamp(value, 0, 99)];
}

int ReverbTimeFromStored(int stored, bool room) {
    // Only 0..127 are stored by the engine; a byte above that reads as the longest time.
    const int r = std::clamp(stored, 0, 127);
    // In a room the bytes 7 to 10 all read as 2, and writing 2 stores 7, so a time keeps its value
    // through a round trip even where the byte changes.
    return room ? Nearest(r * 29, 127) : Nearest(r * 99, 127);
}

// block must be the base from which the row's offsets count. The value is not clipped on reading,
// so a stored byte outside the type's range comes out as it is, less the bias.
int GetCombParam(const std::uint8_t* block, int row, int index) {
    Field f;
    if (!FieldAt(row, index, &f)) {
        return kParamNone;
    }
    const std::uint8_t* p = block + f.offset;
    int value;
    // Types 33 to 36 and effect parameters hold signed bytes: 0xFF is -1 here, where a plain field
    // would take it as 255.
    if ((f.clip >= kClipSigned12 && f.clip <= kClipSigned127) || f.clip == kClipFxParam) {
        value = static_cast<std::int8_t>(*p);
    } else if (f.clip == kClipOneBit4 || f.clip == kClipOneBit6) {
        // The value is the number of the lowest set bit, so a byte of 4 reads as 2. The loop stops
        // before max, which therefore stands both for its own bit and for a byte with none of the
        // lower bits set.
        const int max = Clip(f.clip).m_iMax;
        value = max;
        for (int bit = 0; bit < max; ++bit) {
            if (*p & (1 << bit)) {
                value = bit;
                break;
            }
        }
    } else if (f.clip == kClipWord) {
        value = p[0] | (p[1] << 8);
    } else {
        value = *p;
    }
    if (f.bits) {
        value = (value & f.mask) >> f.shift;
    }
    return value - Clip(f.clip).m_iBias;
}

// Clips by the field's type, adds the bias and stores. The result is v, before the bias: for
// one-bit types that is the bit, not its number, and for a reverb time the table's byte, so it
// need not equal what a later read returns.
int SetCombParam(std::uint8_t* block, int row, int index, int value) {
    Field f;
    if (!FieldAt(row, index, &f)) {
        return kParamNone;
    }
    int v;
    int s = f.clip;
    switch (f.clip) {
    // Waves above 3 go only with mod type 0, and this case and the next keep that rule from both
    // sides. With mod type 1 set, asking for wave 6 stores 3; set the mod type to 0 first to reach
    // 6.
    case kClipOsc1Wave:
        v = std::clamp(value, 0, GetCombParam(block, row, kColOsc1ModType) != 0 ? 3 : 8);
        break;
    case kClipOsc1ModType:
        v = GetCombParam(block, row, kColOsc1Wave) > 3 ? 0 : std::clamp(value, 0, 3);
        break;
    case kClipOsc1Control: {
        // What the two controls mean depends on the wave and the mod type, and s changes along
        // with v so that the bias added at the end is that of the range used. Get_TimbParam
        // repeats these conditions; the two must change together.
        const int wave = GetCombParam(block, row, kColOsc1Wave);
        const bool signed1 = index == kColOsc1Control1 && (wave == 7 || wave == 8);
        const bool signed2 = index == kColOsc1Control2 && (wave == 4 || wave == 5 || wave == 8);
        if (signed1 || signed2) {
            s = kClipCentred63;
            v = ClipTo(value, s);
        } else if (index == kColOsc1Control2 &&
                   GetCombParam(block, row, kColOsc1ModType) == kModTypeVpm) {
            s = kClipVpmControl;
            v = (std::clamp(value, 1, 32) - 1) * 4; // 1..32 in steps of four
        } else {
            v = ClipTo(value, s);
        }
        break;
    }
    case kClipMSeqStep:
        s = kClipCentred63;
        v = ClipTo(value, s);
        break;
    case kClipOneBit4:
    case kClipOneBit6:
        v = 1 << ClipTo(value, s);
        break;
    case kClipIFxType:
    case kClipIFx2Type:
        v = Clip_val_IFx(row, index, value);
        break;
    case kClipFxParam:
        // The map's type only says that this is an effect parameter; the true range follows from
        // the effect type now in the block, so the type has to be written before its parameters.
        s = FxParamClipType(block, row, index);
        if (s == kClipReverbTime) {
            v = ReverbTimeToStored(value, ReverbInRoom(row, index));
        } else {
            v = ClipTo(value, s);
        }
        SetFxInstDSPInfo(row, index, v + Clip(s).m_iBias);
        break;
    default:
        v = ClipTo(value, s);
        break;
    }

    const int stored = v + Clip(s).m_iBias;
    std::uint8_t* p = block + f.offset;
    if (f.bits) {
        // Only the field's own bits change, whatever the value.
        *p = static_cast<std::uint8_t>((*p & ~f.mask) | ((stored << f.shift) & f.mask));
    } else {
        // The cast keeps the low byte, so -1 is stored as 0xFF, which the signed types read back
        // as -1.
        p[0] = static_cast<std::uint8_t>(stored);
        if (f.clip == kClipTempo || f.clip == kClipWord) {
            p[1] = static_cast<std::uint8_t>(stored >> 8);
        }
    }
    return v;
}

int Get_CombCommon(COMB_PARAM* record, int row, int index) {
    return GetCombParam(CombBytes(record), row, index);
}

int Set_CombCommon(COMB_PARAM* record, int row, int index, int value) {
    return SetCombParam(CombBytes(record), row, index, value);
}

int Get_TimbParam(COMB_PARAM* record, int row, int index) {
    const std::uint8_t* block = RowBlock(record, row);
    if (block == nullptr) {
        return kParamNone;
    }
    const int kind = row % 16;
    Field f;
    // Rows 13 to 15 of a timbre hold the sequence steps. A stored 0 would give -64, so the clamp
    // turns it into -63.
    if (kind >= 13 && index >= 0 && index <= 15 && FieldAt(row, index, &f)) {
        return std::clamp(block[f.offset] - 64, -63, 63);
    }
    if (kind == 9 && IsIFxParamColumn(index)) {
        return GetFxParamValue(block, row, index);
    }
    if (kind == 5 && (index == kColOsc1Control1 || index == kColOsc1Control2)) {
        if (!FieldAt(row, index, &f)) {
            return kParamNone;
        }
        const int wave = GetCombParam(block, row, kColOsc1Wave);
        if ((index == kColOsc1Control1 && (wave == 7 || wave == 8)) ||
            (index == kColOsc1Control2 && (wave == 4 || wave == 5 || wave == 8))) {
            return block[f.offset] - 64;
        }
        if (index == kColOsc1Control2 && GetCombParam(block, row, kColOsc1ModType) == kModTypeVpm) {
            return GetCombParam(block, row, index) / 4 + 1;
        }
    }
    return GetCombParam(block, row, index);
}

int Set_TimbParam(COMB_PARAM* record, int row, int index, int value) {
    std::uint8_t* block = RowBlock(record, row);
    if (block == nullptr) {
        return kParamNone;
    }
    const int old = Get_TimbParam(record, row, index);
    const int result = SetCombParam(block, row, index, value);
    if (row % 16 == 9 && result != old) {
        if (const int kind = get_ifx_prmtype(index); kind != kIFxPrmSwitch) {
            // Read after the write: if the type column itself was set, the new type is passed on.
            const int type = GetCombParam(block, row, index < 48 ? 1 : 49);
            RenewIFxParam(row, index, block, type, kind);
        }
    }
    return result;
}

int Get_VcdParam(COMB_PARAM* record, int row, int index) {
    return GetCombParam(CombBytes(record) + kCombVcdBase, row, index);
}

int Set_VcdParam(COMB_PARAM* record, int row, int index, int value) {
    return SetCombParam(CombBytes(record) + kCombVcdBase, row, index, value);
}

int Get_MFxParam(COMB_PARAM* record, int row, int index) {
    const std::uint8_t* block = CombBytes(record) + kCombMFxBase;
    if (row == kRowMFxParam) {
        return GetFxParamValue(block, row, index);
    }
    return GetCombParam(block, row, index);
}

int Set_MFxParam(COMB_PARAM* record, int row, int index, int value) {
    std::uint8_t* block = CombBytes(record) + kCombMFxBase;
    const int result = SetCombParam(block, row, index, value);
    // Unlike for the insert effects, this follow-up runs on every write to the two rows, even one
    // that changes nothing. The type is read after the write, so a new type is the one passed.
    if (row == kRowMFxCommon || row == kRowMFxParam) {
        RenewMFxParam(row, index, &record->m_sMFx, GetCombParam(block, kRowMFxCommon, 1));
    }
    return result;
}

int Get_ArpParam(COMB_PARAM* record, int row, int index) {
    const std::uint8_t* block = RowBlock(record, row);
    if (block == nullptr) {
        return kParamNone;
    }
    // Low byte first: 0xB0 and 0x04 give 1200.
    if (row == 112 && index == 0) {
        return block[0] | (block[1] << 8); // the tempo as stored, unclipped
    }
    if (RedirectsToJoinedLastStep(record, row, index)) {
        return GetCombParam(CombBytes(record) + kCombArpCommonBase, 112, 4);
    }
    return GetCombParam(block, row, index);
}

int Set_ArpParam(COMB_PARAM* record, int row, int index, int value) {
    std::uint8_t* block = RowBlock(record, row);
    if (block == nullptr) {
        return kParamNone;
    }
    // Without the same test as in Get_ArpParam, a written last step would go to a place that
    // reading passes by.
    if (RedirectsToJoinedLastStep(record, row, index)) {
        return SetCombParam(CombBytes(record) + kCombArpCommonBase, 112, 4, value);
    }
    return SetCombParam(block, row, index, value);
}
