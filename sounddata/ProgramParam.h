#pragma once
#include <cstddef>
#include <cstdint>

// The editor's program record, laid out like a program in the synthesizer firmware. The same
// bytes live in memory, in program files and in library banks, and the first 1790 travel to the
// sibling synthesizer, so the layout is a file and wire format. Every member is a byte array:
// the structs have no padding and the static_asserts below pin each block's offset. The two
// 16-bit fields (arpeggiator tempo, formant hold levels) are little-endian byte pairs.

/// Synth part of a timbre: name, oscillators, filters, amp, EGs, LFOs, virtual patches.
struct PRG_PARAM {
    uint8_t m_aucData[104];
};

/// One insert effect: on/type, reserved, two knob assigns, 20 parameters.
struct FX_PARAM {
    uint8_t m_aucData[24];
};

/// The master effect: on/type, knob assign, 20 parameters.
struct MFX_PARAM {
    uint8_t m_aucData[22];
};

/// One timbre (the synthesizer plays timbres 1 and 2 and mod-sequence lane 1; the rest is
/// carried unchanged).
struct TIMB_PARAM {
    uint8_t m_aucCommon[16];
    PRG_PARAM m_sPrg;
    FX_PARAM m_asFx[2];
    uint8_t m_aucEq[4];
    uint8_t m_aucMSeqCommon[2];
    uint8_t m_aucMSeqLane[3][18];
};

/// The whole 1820-byte program record.
struct COMB_PARAM {
    uint8_t m_aucCommon[48];
    TIMB_PARAM m_asTimb[4];
    uint8_t m_aucVcd[78];
    MFX_PARAM m_sMFx;
    uint8_t m_aucArpCommon[4];
    uint8_t m_aucArp[70];
    uint8_t m_aucSSeq[2][328];
    uint8_t m_aucReserved[30];
};

// Byte offsets of the blocks, from the start of the record or of a timbre.
constexpr int kCombParamSize = 1820;
constexpr int kCombCommonBase = 0;
constexpr int kCombTimbBase = 48; // timbre t (1..4) at kCombTimbBase + kTimbParamSize * (t - 1)
constexpr int kTimbParamSize = 228;
constexpr int kCombVcdBase = 960;
constexpr int kCombMFxBase = 1038;
constexpr int kCombArpCommonBase = 1060;
constexpr int kCombArpBase = 1064;
constexpr int kCombSSeqBase = 1134; // step sequence s (1, 2) at kCombSSeqBase + 328 * (s - 1)
constexpr int kSSeqParamSize = 328;
constexpr int kCombReservedBase = 1790;
/// What is sent, unconverted, to the sibling synthesizer.
constexpr int kCombSiblingSize = kCombReservedBase;

constexpr int kTimbCommonBase = 0;
constexpr int kTimbPrgBase = 16;
constexpr int kTimbFx1Base = 120;
constexpr int kTimbFx2Base = 144;
constexpr int kTimbEqBase = 168;
constexpr int kTimbMSeqCommonBase = 172;
constexpr int kTimbMSeqLaneBase = 174; // lane n (1..3) at kTimbMSeqLaneBase + 18 * (n - 1)
constexpr int kMSeqLaneSize = 18;

/// Start of timbre t (1..4) in the record.
constexpr int CombTimbBase(int t) {
    return kCombTimbBase + kTimbParamSize * (t - 1);
}
/// Start of timbre t's name (1..4): the name opens the timbre's synth part.
constexpr int CombTimbNameBase(int t) {
    return CombTimbBase(t) + kTimbPrgBase;
}

static_assert(sizeof(PRG_PARAM) == 104 && sizeof(FX_PARAM) == 24 && sizeof(MFX_PARAM) == 22);
static_assert(sizeof(TIMB_PARAM) == kTimbParamSize);
static_assert(sizeof(COMB_PARAM) == kCombParamSize);
static_assert(offsetof(TIMB_PARAM, m_sPrg) == kTimbPrgBase);
static_assert(offsetof(TIMB_PARAM, m_asFx) == kTimbFx1Base);
static_assert(offsetof(TIMB_PARAM, m_asFx) + sizeof(FX_PARAM) == kTimbFx2Base);
static_assert(offsetof(TIMB_PARAM, m_aucEq) == kTimbEqBase);
static_assert(offsetof(TIMB_PARAM, m_aucMSeqCommon) == kTimbMSeqCommonBase);
static_assert(offsetof(TIMB_PARAM, m_aucMSeqLane) == kTimbMSeqLaneBase);
static_assert(offsetof(COMB_PARAM, m_asTimb) == kCombTimbBase);
static_assert(offsetof(COMB_PARAM, m_aucVcd) == kCombVcdBase);
static_assert(kCombVcdBase == CombTimbBase(5));
static_assert(offsetof(COMB_PARAM, m_sMFx) == kCombMFxBase);
static_assert(offsetof(COMB_PARAM, m_aucArpCommon) == kCombArpCommonBase);
static_assert(offsetof(COMB_PARAM, m_aucArp) == kCombArpBase);
static_assert(offsetof(COMB_PARAM, m_aucSSeq) == kCombSSeqBase);
static_assert(offsetof(COMB_PARAM, m_aucReserved) == kCombReservedBase);

/// The record's bytes, for code that addresses fields by offset.
inline uint8_t* CombBytes(COMB_PARAM* record) {
    return reinterpret_cast<uint8_t*>(record);
}
inline const uint8_t* CombBytes(const COMB_PARAM* record) {
    return reinterpret_cast<const uint8_t*>(record);
}

/// The constant "INIT Program" record: the base of every program converted from the
/// synthesizer's format (the application's default program is a resource file instead).
extern const COMB_PARAM y4460zov_InitCombData;

/// Copies the synth part of src into dst: timbre-common bytes 8..13 (unison and synth settings)
/// and the whole PRG_PARAM; everything else of dst stays. dst may equal src. Returns true.
bool CopyTemplateTimbre(TIMB_PARAM* dst, const TIMB_PARAM* src);
