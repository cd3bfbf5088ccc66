#pragma once
#include "ProgramParam.h"

#include <array>
#include <cstddef>
#include <cstdint>

// Conversion between the editor's program record (COMB_PARAM) and the synthesizer's own smaller
// one, the payload of every program dump. Each direction starts from a constant template of its
// target and writes every field the source carries, so what the source has no room for keeps the
// template's value. Pure byte work on two records: no state, no failure, safe on any thread.
//
// The source is always outside data (a dump from the synthesizer, a record from a file), so
// every table lookup keyed by a source byte is clamped to the table, and every field the
// conversion decodes (rather than copies) is brought into the range the editor gives it.

/// One timbre of the synthesizer's record: synth part 0..91, insert effects and EQ 92..143 (as
/// editor timbre offsets 120..171), mod sequence 144..163 (common bytes and one lane).
struct Y7300_TIMB_PARAM {
    uint8_t m_aucData[164];
};

/// The synthesizer's 456-byte program record.
struct Y7300_COMB_PARAM {
    uint8_t m_aucCommon[16];
    Y7300_TIMB_PARAM m_asTimb[2];
    uint8_t m_aucVcd[78];
    uint8_t m_aucMFx[22];
    uint8_t m_aucArp[12]; // the tempo at 0..1 is the record's only 16-bit field (little-endian)
};

constexpr int kY7300CombParamSize = 456;
constexpr int kY7300TimbParamSize = 164;
constexpr int kY7300TimbBase = 16; // timbre t (1, 2) at kY7300TimbBase + 164 * (t - 1)
constexpr int kY7300VcdBase = 344;
constexpr int kY7300MFxBase = 422;
constexpr int kY7300ArpBase = 444;

/// Start of timbre t (1, 2) in the synthesizer's record.
constexpr int Y7300TimbBase(int t) {
    return kY7300TimbBase + kY7300TimbParamSize * (t - 1);
}

static_assert(sizeof(Y7300_TIMB_PARAM) == kY7300TimbParamSize);
static_assert(sizeof(Y7300_COMB_PARAM) == kY7300CombParamSize);
static_assert(offsetof(Y7300_COMB_PARAM, m_asTimb) == kY7300TimbBase);
static_assert(offsetof(Y7300_COMB_PARAM, m_aucVcd) == kY7300VcdBase);
static_assert(kY7300VcdBase == Y7300TimbBase(3));
static_assert(offsetof(Y7300_COMB_PARAM, m_aucMFx) == kY7300MFxBase);
static_assert(offsetof(Y7300_COMB_PARAM, m_aucArp) == kY7300ArpBase);

inline uint8_t* Y7300Bytes(Y7300_COMB_PARAM* record) {
    return reinterpret_cast<uint8_t*>(record);
}
inline const uint8_t* Y7300Bytes(const Y7300_COMB_PARAM* record) {
    return reinterpret_cast<const uint8_t*>(record);
}

/// The synthesizer's "INITProg": the base of every record sent to it.
extern const Y7300_COMB_PARAM y7300_InitCombData_tbl;

/// Editor record to synthesizer record, before a program is sent; writes all 456 bytes.
void cnv_paramall_y4460zov_2_y7300(const COMB_PARAM* src, Y7300_COMB_PARAM* dst);
/// Synthesizer record to editor record, after a program is received; writes all 1820 bytes.
void cnv_paramall_y7300_2_y4460zov(const Y7300_COMB_PARAM* src, COMB_PARAM* dst);

/// The per-timbre steps of the two conversions (timbre 0 or 1; any other number does nothing).
/// They write only the named timbre's fields over what dst already holds.
void cnv_timbprm_y4460zov_2_y7300(int timbre, const COMB_PARAM* src, Y7300_COMB_PARAM* dst);
void cnv_timbprm_y7300_2_y4460zov(int timbre, const Y7300_COMB_PARAM* src, COMB_PARAM* dst);

// The conversion tables. Look values up through the clamped accessors below, never by raw
// index: the keys come from outside.

/// Patch source (and vocoder FC modulation source), editor 0..14 to synthesizer.
extern const std::array<uint8_t, 15> cnb_fcmodseq;
/// Patch source, synthesizer 0..11 to editor.
extern const std::array<uint8_t, 12> cnb_fcmodseq_y7460;
/// Formant shift, editor 0..4 to synthesizer.
extern const std::array<uint8_t, 5> cnb_frmntsft;
/// Formant shift, synthesizer 2..6 (entry 0 is synthesizer value 2) to editor.
extern const std::array<uint8_t, 5> cnb_frmntsft_y7460;
constexpr int kY7300FormantShiftMin = 2;
/// Master-effect knob assign that replaces "none", by master effect type 0..30.
extern const std::array<uint8_t, 31> fx_knobinittbl;

/// Where an effect type keeps its time ratio and tempo-sync switch among its 20 parameters.
/// Position 0 means the type has none (no type keeps its ratio in parameter 0).
struct tagFxRatioPosition {
    uint8_t m_ucRatio;
    uint8_t m_ucSync;
};
/// By effect type 0..30, insert and master effects alike.
extern const std::array<tagFxRatioPosition, 31> fx_ratio_chktbl;
/// The time ratios that exist with tempo sync on, and with it off, by stored ratio 0..127.
extern const std::array<uint8_t, 128> cnv_DlyRatio_SyncON_128tbl;
extern const std::array<uint8_t, 128> cnv_DlyRatio_SyncOFF_128tbl;

// Clamped lookups: a key beyond a table behaves as the table's nearest entry; an effect type
// beyond the catalogue behaves as "No Effect", as everywhere else in the program.
int PatchSourceToY7300(int editorValue);
int PatchSourceFromY7300(int synthValue);
int FormantShiftToY7300(int editorValue);
int FormantShiftFromY7300(int synthValue);
int MasterFxDefaultKnobAssign(int fxType);
tagFxRatioPosition FxRatioPosition(int fxType);
int CorrectedTimeRatio(int ratio, bool tempoSync);
