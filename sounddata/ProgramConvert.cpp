#include "ProgramConvert.h"

#include "FxInstBox.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {
constexpr uint8_t kInitCombBytes[] = {
    /*   0 */ 0x49, 0x4E, 0x49, 0x54, 0x50, 0x72, 0x6F, 0x67,
    0x00,           0x04, 0x05, 0x06, 0x0A, 0x10, 0x3C, 0x80,
    /*  16 */ 0x09, 0x0A, 0x0C, 0x2B, 0x00, 0x0A, 0x40, 0x80,
    0xFF,           0x05, 0x40, 0x40, 0x4C, 0x42, 0x00, 0xFF,
    /*  32 */ 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x40, 0x40,
    0x7F,           0x00, 0x00, 0xFF, 0x00, 0x20, 0x7F, 0x00,
    /*  48 */ 0x40, 0x40, 0x40, 0x7F, 0x00, 0x40, 0x40, 0x40,
    0x64,           0x00, 0x01, 0x00, 0x40, 0x40, 0x00, 0xFF,
    /*  64 */ 0x00, 0x40, 0x7F, 0x00, 0x40, 0xFF, 0x00, 0x40,
    0x7F,           0x00, 0x40, 0xFF, 0x00, 0x40, 0x7F, 0x00,
    /*  80 */ 0x40, 0xFF, 0x02, 0x05, 0x00, 0x05, 0x02, 0x46,
    0x00,           0x0D, 0x03, 0x00, 0x40, 0x04, 0x00, 0x40,
    /*  96 */ 0x03, 0x07, 0x40, 0x04, 0x07, 0x40, 0x04, 0x0B,
    0x40,           0x04, 0x0C, 0x40, 0x80, 0xFF, 0x00, 0x02,
    /* 112 */ 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00,           0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    /* 128 */ 0x00, 0x00, 0x00, 0x00, 0x80, 0xFF, 0x00, 0x02,
    0x00,           0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    /* 144 */ 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00,           0x00, 0x00, 0x00, 0x18, 0x40, 0x0E, 0x40,
    /* 160 */ 0x0F, 0x93, 0x01, 0x80, 0x40, 0x40, 0x40, 0x40,
    0x40,           0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40,
    /* 176 */ 0x40, 0x40, 0x40, 0x40, 0x09, 0x0A, 0x0C, 0x2B,
    0x00,           0x0A, 0x40, 0x80, 0xFF, 0x05, 0x40, 0x40,
    /* 192 */ 0x4C, 0x42, 0x00, 0xFF, 0x00, 0x00, 0x00, 0x00,
    0x00,           0x00, 0x40, 0x40, 0x7F, 0x00, 0x00, 0xFF,
    /* 208 */ 0x00, 0x20, 0x7F, 0x00, 0x40, 0x40, 0x40, 0x7F,
    0x00,           0x40, 0x40, 0x40, 0x64, 0x00, 0x01, 0x00,
    /* 224 */ 0x40, 0x40, 0x00, 0xFF, 0x00, 0x40, 0x7F, 0x00,
    0x40,           0xFF, 0x00, 0x40, 0x7F, 0x00, 0x40, 0xFF,
    /* 240 */ 0x00, 0x40, 0x7F, 0x00, 0x40, 0xFF, 0x02, 0x05,
    0x00,           0x05, 0x02, 0x46, 0x00, 0x0D, 0x03, 0x00,
    /* 256 */ 0x40, 0x04, 0x00, 0x40, 0x03, 0x07, 0x40, 0x04,
    0x07,           0x40, 0x04, 0x0B, 0x40, 0x04, 0x0C, 0x40,
    /* 272 */ 0x80, 0xFF, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00,
    0x00,           0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    /* 288 */ 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x80,           0xFF, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00,
    /* 304 */ 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00,           0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    /* 320 */ 0x18, 0x40, 0x0E, 0x40, 0x0F, 0x93, 0x01, 0x80,
    0x40,           0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40,
    /* 336 */ 0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40,
    0x30,           0x64, 0x00, 0x00, 0x00, 0x7F, 0x00, 0x40,
    /* 352 */ 0x01, 0x7F, 0x7F, 0x7F, 0x01, 0x7F, 0x7F, 0x7F,
    0x01,           0x7F, 0x7F, 0x7F, 0x01, 0x7F, 0x7F, 0x7F,
    /* 368 */ 0x01, 0x7F, 0x7F, 0x7F, 0x01, 0x7F, 0x7F, 0x7F,
    0x01,           0x7F, 0x7F, 0x7F, 0x01, 0x7F, 0x7F, 0x7F,
    /* 384 */ 0x43, 0x00, 0x40, 0x14, 0x40, 0x1E, 0xFF, 0xFF,
    0xFF,           0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
    /* 400 */ 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
    0xFF,           0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
    /* 416 */ 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x80, 0x00,
    0x40,           0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40,
    /* 432 */ 0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40,
    0x40,           0x40, 0x40, 0x40, 0x78, 0x00, 0x00, 0xFF,
    /* 448 */ 0x20, 0x07, 0x50, 0x40, 0xFF, 0xFF, 0x00, 0x00,
};
static_assert(std::size(kInitCombBytes) == kY7300CombParamSize);
} // namespace

const Y7300_COMB_PARAM y7300_InitCombData_tbl = std::bit_cast<Y7300_COMB_PARAM>(kInitCombBytes);

const std::array<uint8_t, 15> cnb_fcmodseq = {0, 1, 2, 3, 4, 5, 6, 7, 8, 0, 9, 10, 11, 0, 0};
const std::array<uint8_t, 12> cnb_fcmodseq_y7460 = {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12};
const std::array<uint8_t, 5> cnb_frmntsft = {4, 5, 6, 3, 2};
const std::array<uint8_t, 5> cnb_frmntsft_y7460 = {4, 3, 0, 1, 2};
const std::array<uint8_t, 31> fx_knobinittbl = {0, 2, 3, 2, 2, 2, 9, 1, 2, 3, 3, 2, 2, 2, 3, 2,
                                                2, 2, 2, 2, 2, 1, 8, 7, 3, 2, 1, 6, 3, 5, 1};

namespace {

constexpr std::array<tagFxRatioPosition, 31> BuildRatioPositions() {
    std::array<tagFxRatioPosition, 31> t{};
    for (int type : {13, 15, 16, 17, 18, 19, 27})
        t[type] = {2, 1};
    t[14] = {3, 2};
    t[26] = {4, 3};
    return t;
}

// With tempo sync on only these ratios exist; every other value falls to the one below it.
constexpr uint8_t kSyncOnRatios[] = {0, 8, 16, 24, 32, 41, 50, 59, 68, 77, 86, 95, 104, 112, 120};

constexpr std::array<uint8_t, 128> BuildSyncOnRatios() {
    std::array<uint8_t, 128> t{};
    int step = 0;
    for (int v = 0; v < 128; ++v) {
        while (step + 1 < int(std::size(kSyncOnRatios)) && kSyncOnRatios[step + 1] <= v)
            ++step;
        t[v] = kSyncOnRatios[step];
    }
    return t;
}

// Without tempo sync the ratios around unity (62..65) are not offered; they become 61.
constexpr std::array<uint8_t, 128> BuildSyncOffRatios() {
    std::array<uint8_t, 128> t{};
    for (int v = 0; v < 128; ++v)
        t[v] = uint8_t(v >= 62 && v <= 65 ? 61 : v);
    return t;
}

template <size_t N> int LookupClamped(const std::array<uint8_t, N>& table, int index) {
    return table[std::clamp(index, 0, int(N) - 1)];
}

// Writes the bits of value selected by mask over the same bits of *p.
void PutBits(uint8_t* p, uint8_t mask, int value) {
    *p = uint8_t((*p & ~mask) | (value & mask));
}

constexpr uint8_t kBit7 = 0x80;
constexpr uint8_t kLow4 = 0x0F;

// Timbre offsets shared by both records.
constexpr int kY7300TimbFxBase = 92;
constexpr int kFxBlockBytes = 52; // two insert effects and the EQ
constexpr int kY7300TimbMSeqBase = 144;
constexpr int kFxParamOffset = 4;  // parameters of an insert effect follow on/type, knob assigns
constexpr int kMFxParamOffset = 2; // parameters of the master effect follow on/type, knob assign

// Editor arpeggiator bytes (from the record start).
constexpr int kArpTempo = kCombArpCommonBase;
constexpr int kArpSwing = kCombArpBase + 3;
constexpr int kArpSteps = kCombArpBase + 6; // step k + 1 at kArpSteps + k
constexpr int kY7300ArpSteps = 8;
constexpr int kGateTimeMax = 100;
constexpr int kSwingMax = 100;
constexpr int kTempoMin = 20; // the synthesizer's tempo range; the editor keeps tenths
constexpr int kTempoMax = 300;

// Random is an LFO wave of its own on the synthesizer; the editor marks it as sample and hold
// with its byte-93 value at the top.
constexpr int kY7300LfoRandom = 4;
constexpr int kLfoSampleHold = 3;
constexpr int kLfoRandomMark = 127;

constexpr int kOsc1WaveMax = 8;
constexpr int kUnisonVoicesMax = 4;
constexpr int kWaveShapeTypeMax = 10;

// A received effect keeps only the time ratios that its tempo-sync state offers.
void CorrectTimeRatio(uint8_t* fx, int paramOffset) {
    const tagFxRatioPosition pos = FxRatioPosition(fx[0] & 0x7F);
    if (pos.m_ucRatio == 0)
        return;
    uint8_t* ratio = fx + paramOffset + pos.m_ucRatio;
    const bool sync = fx[paramOffset + pos.m_ucSync] != 0;
    *ratio = uint8_t(CorrectedTimeRatio(*ratio, sync));
}

// A timbre field that both records hold alike, at its offset in each: count whole bytes, or
// the bits of mask in one byte.
struct tagSharedField {
    int synth;
    int editor;
    int count;
    uint8_t mask;
};

constexpr tagSharedField Bytes(int synth, int editor, int count = 1) {
    return {.synth = synth, .editor = editor, .count = count, .mask = 0xFF};
}
constexpr tagSharedField Bits(int synth, int editor, uint8_t mask) {
    return {.synth = synth, .editor = editor, .count = 1, .mask = mask};
}

// Each field is written by one entry, or by one entry and the conversion of the other bits
// of its byte, so the table and the conversions may go in any order.
constexpr tagSharedField kSharedTimbreFields[] = {
    Bytes(0, 28, 4),
    Bytes(5, 9, 2),
    Bytes(9, 34, 4),
    Bytes(13, 11, 2),
    Bits(16, 38, 0x30),
    Bytes(17, 39, 3),
    Bits(21, 43, 0x33),
    Bytes(22, 44, 5),
    Bits(28, 49, 0x33),
    Bytes(29, 50, 12),
    Bits(41, 62, 0x30),
    Bytes(43, 64, 4),
    Bytes(48, 68, 4),
    Bytes(52, 73),
    Bytes(54, 76, 4),
    Bytes(58, 81),
    Bytes(60, 84, 4),
    Bytes(64, 89),
    // The two LFOs: 4 bytes from 66 and 5 bytes from 92; the wave is converted.
    Bytes(67, 94),
    Bits(68, 95, 0xE0),
    Bits(69, 96, 0x1F),
    Bytes(71, 99),
    Bits(72, 100, 0xE0),
    Bits(73, 101, 0x1F),
    // The six virtual patches: 3 bytes from 74 and from 102; the source is converted.
    Bytes(75, 103, 2),
    Bytes(78, 106, 2),
    Bytes(81, 109, 2),
    Bytes(84, 112, 2),
    Bytes(87, 115, 2),
    Bytes(90, 118, 2),
    Bytes(kY7300TimbFxBase, kTimbFx1Base, kFxBlockBytes),
    Bits(kY7300TimbMSeqBase + 1, kTimbMSeqCommonBase + 1, 0x3F),
    Bytes(kY7300TimbMSeqBase + 2, kTimbMSeqLaneBase, kMSeqLaneSize),
};

// The shared fields of one timbre, from the editor's record to the synthesizer's or back.
void CopySharedTimbreFields(const uint8_t* from, uint8_t* to, bool toY7300) {
    for (const tagSharedField& f : kSharedTimbreFields) {
        const int source = toY7300 ? f.editor : f.synth;
        const int target = toY7300 ? f.synth : f.editor;
        if (f.mask == 0xFF)
            std::memcpy(to + target, from + source, size_t(f.count));
        else
            PutBits(to + target, f.mask, from[source]);
    }
}

} // namespace

const std::array<tagFxRatioPosition, 31> fx_ratio_chktbl = BuildRatioPositions();
const std::array<uint8_t, 128> cnv_DlyRatio_SyncON_128tbl = BuildSyncOnRatios();
const std::array<uint8_t, 128> cnv_DlyRatio_SyncOFF_128tbl = BuildSyncOffRatios();

static_assert(fx_knobinittbl.size() == kFxTypeCount && fx_ratio_chktbl.size() == kFxTypeCount);
static_assert(kY7300ArpBase - kY7300MFxBase == int(sizeof(MFX_PARAM)));
static_assert(kTimbFx1Base + kFxBlockBytes == kTimbMSeqCommonBase);
static_assert(kY7300TimbFxBase + kFxBlockBytes == kY7300TimbMSeqBase);

int PatchSourceToY7300(int editorValue) {
    return LookupClamped(cnb_fcmodseq, editorValue);
}

int PatchSourceFromY7300(int synthValue) {
    return LookupClamped(cnb_fcmodseq_y7460, synthValue);
}

int FormantShiftToY7300(int editorValue) {
    return LookupClamped(cnb_frmntsft, editorValue);
}

int FormantShiftFromY7300(int synthValue) {
    return LookupClamped(cnb_frmntsft_y7460, synthValue - kY7300FormantShiftMin);
}

int MasterFxDefaultKnobAssign(int fxType) {
    return fx_knobinittbl[FxSafeType(fxType)];
}

tagFxRatioPosition FxRatioPosition(int fxType) {
    return fx_ratio_chktbl[FxSafeType(fxType)];
}

int CorrectedTimeRatio(int ratio, bool tempoSync) {
    return LookupClamped(tempoSync ? cnv_DlyRatio_SyncON_128tbl : cnv_DlyRatio_SyncOFF_128tbl,
                         ratio);
}

void cnv_timbprm_y4460zov_2_y7300(int timbre, const COMB_PARAM* src, Y7300_COMB_PARAM* dst) {
    if (timbre < 0 || timbre > 1)
        return;
    const uint8_t* e = CombBytes(src) + CombTimbBase(timbre + 1);
    uint8_t* s = Y7300Bytes(dst) + Y7300TimbBase(timbre + 1);
    CopySharedTimbreFields(e, s, true);

    PutBits(s + 4, kLow4, (e[8] & kBit7) ? 1 + std::clamp(e[8] & kLow4, 0, 2) : 0);
    PutBits(s + 7, 0xC0, ((e[32] & kBit7) ? 2 : (e[32] & 0x40) ? 1 : 0) << 6);

    // The synthesizer has no PCM oscillator: PCM goes out as noise, audio input as its 7.
    const int wave = e[38] & kLow4;
    PutBits(s + 16, kLow4, wave == 7 ? 5 : wave >= 8 ? 7 : wave);

    // Off, drive, then the wave shapes as 2..12. A type byte beyond the shapes would spill out
    // of the 4-bit field, so it counts as the last shape.
    const int mode = e[62] & 0x03;
    const int shape = std::min(e[63] & kLow4, kWaveShapeTypeMax);
    PutBits(s + 42, kLow4, mode == 0 ? 0 : mode == 1 ? 1 : 2 + shape);

    for (int lfo = 0; lfo < 2; ++lfo) {
        const uint8_t* el = e + 92 + 5 * lfo;
        uint8_t* sl = s + 66 + 4 * lfo;
        const int lfoWave = el[0] & kLow4;
        if (lfoWave == kLfoSampleHold && (el[1] == 0 || el[1] == 1 || el[1] == kLfoRandomMark))
            sl[0] = kY7300LfoRandom;
        else
            PutBits(sl, kLow4, lfoWave);
    }

    for (int k = 0; k < 6; ++k)
        s[74 + 3 * k] = uint8_t(PatchSourceToY7300(e[102 + 3 * k]));

    // The synthesizer's play mode byte: loop keeps the direction, one shot replaces it by 4.
    const uint8_t mseq = e[kTimbMSeqCommonBase];
    const bool loop = (e[kTimbMSeqCommonBase + 1] & kBit7) != 0;
    s[kY7300TimbMSeqBase] = loop ? uint8_t(mseq & ~0x40) : uint8_t((mseq & 0x8F) | 0x40);
}

void cnv_paramall_y4460zov_2_y7300(const COMB_PARAM* src, Y7300_COMB_PARAM* dst) {
    const uint8_t* e = CombBytes(src);
    uint8_t* s = Y7300Bytes(dst);
    std::memcpy(s, &y7300_InitCombData_tbl, kY7300CombParamSize);

    // Only 8 name characters fit; the voice mode and vocoder knobs follow them.
    std::memcpy(s, e, 8);
    s[8] = e[17];
    std::memcpy(s + 9, e + 12, 4);
    s[13] = e[CombTimbBase(2) + 4];
    s[14] = e[20];
    s[15] = uint8_t((e[16] & kLow4) | ((e[21] & kLow4) << 4));

    cnv_timbprm_y4460zov_2_y7300(0, src, dst);
    cnv_timbprm_y4460zov_2_y7300(1, src, dst);

    const uint8_t* ev = e + kCombVcdBase;
    uint8_t* sv = s + kY7300VcdBase;
    PutBits(sv, 0xF0, ev[0]);
    PutBits(sv, 0x03, (ev[0] & 0x03) != 0 ? 1 : 0);
    std::memcpy(sv + 1, ev + 1, 39);
    sv[40] = uint8_t(PatchSourceToY7300(ev[40] & kLow4) | (FormantShiftToY7300(ev[40] >> 4) << 4));
    sv[41] = ev[45];
    std::memcpy(sv + 42, ev + 41, 4);
    std::memcpy(sv + 46, ev + 46, 32);

    uint8_t* sm = s + kY7300MFxBase;
    std::memcpy(sm, e + kCombMFxBase, sizeof(MFX_PARAM));
    if ((sm[1] & 0x1F) == 0)
        sm[1] = uint8_t(MasterFxDefaultKnobAssign(sm[0] & 0x7F));

    uint8_t* sa = s + kY7300ArpBase;
    const int tempo = (e[kArpTempo] | (e[kArpTempo + 1] << 8)) / 10;
    sa[0] = uint8_t(tempo & 0xFF);
    sa[1] = uint8_t(tempo >> 8);
    std::memcpy(sa + 2, e + kArpTempo + 2, 2);
    std::memcpy(sa + 4, e + kCombArpBase, 2);
    // One gate time and half-resolution swing; step 1's gate speaks for all eight steps.
    sa[6] = uint8_t(std::min(e[kArpSteps] & 0x7F, kGateTimeMax));
    sa[7] = uint8_t(static_cast<int8_t>(e[kArpSwing]) / 2 + 64);
    uint8_t on = 0;
    for (int i = 0; i < kY7300ArpSteps; ++i)
        if (e[kArpSteps + i] & kBit7)
            on |= uint8_t(1 << i);
    sa[8] = on;
}

void cnv_timbprm_y7300_2_y4460zov(int timbre, const Y7300_COMB_PARAM* src, COMB_PARAM* dst) {
    if (timbre < 0 || timbre > 1)
        return;
    const uint8_t* s = Y7300Bytes(src) + Y7300TimbBase(timbre + 1);
    uint8_t* e = CombBytes(dst) + CombTimbBase(timbre + 1);
    CopySharedTimbreFields(s, e, false);

    const int unison = s[4] & kLow4;
    if (unison == 0)
        e[8] &= kLow4;
    else
        e[8] = uint8_t(kBit7 | std::min(unison - 1, kUnisonVoicesMax));
    const int assign = s[7] >> 6;
    if (assign != 3)
        PutBits(e + 32, 0xC0, assign == 2 ? kBit7 : assign == 1 ? 0x40 : 0);

    const int wave = s[16] & kLow4;
    PutBits(e + 38, kLow4, wave >= 7 ? kOsc1WaveMax : wave);

    const int mode = s[42] & kLow4;
    PutBits(e + 62, 0x03, std::min(mode, 2));
    if (mode >= 2)
        PutBits(e + 63, kLow4, std::min(mode - 2, kWaveShapeTypeMax));

    for (int lfo = 0; lfo < 2; ++lfo) {
        const uint8_t* sl = s + 66 + 4 * lfo;
        uint8_t* el = e + 92 + 5 * lfo;
        // A wave number from random up is taken as random, the synthesizer's last wave.
        if ((sl[0] & kLow4) >= kY7300LfoRandom) {
            PutBits(el, kLow4, kLfoSampleHold);
            el[1] = kLfoRandomMark;
        } else {
            PutBits(el, kLow4, sl[0]);
        }
    }

    for (int k = 0; k < 6; ++k)
        e[102 + 3 * k] = uint8_t(PatchSourceFromY7300(s[74 + 3 * k]));

    // Both insert effects of a received program are on.
    e[kTimbFx1Base] |= kBit7;
    e[kTimbFx2Base] |= kBit7;
    CorrectTimeRatio(e + kTimbFx1Base, kFxParamOffset);
    CorrectTimeRatio(e + kTimbFx2Base, kFxParamOffset);

    uint8_t* em = e + kTimbMSeqCommonBase;
    em[0] = s[kY7300TimbMSeqBase];
    if (((em[0] >> 4) & 0x07) > 3) {
        em[0] &= uint8_t(~0x70);
        em[1] &= uint8_t(~0xC0);
    } else {
        em[1] |= kBit7;
    }
}

void cnv_paramall_y7300_2_y4460zov(const Y7300_COMB_PARAM* src, COMB_PARAM* dst) {
    const uint8_t* s = Y7300Bytes(src);
    uint8_t* e = CombBytes(dst);
    std::memcpy(e, &y4460zov_InitCombData, kCombParamSize);

    // The synthesizer keeps 8 name characters; the editor's last four are padding.
    std::memcpy(e, s, 8);
    std::memset(e + 8, ' ', 4);
    std::memcpy(e + 12, s + 9, 4);
    e[16] = s[15] & kLow4;
    e[17] = s[8];
    e[20] = s[14];
    e[21] = s[15] >> 4;
    uint8_t* t2 = e + CombTimbBase(2);
    if ((s[8] & 0xC0) != 0)
        t2[0] |= kBit7; // every voice mode but single plays timbre 2
    t2[4] = s[13];

    cnv_timbprm_y7300_2_y4460zov(0, src, dst);
    cnv_timbprm_y7300_2_y4460zov(1, src, dst);

    const uint8_t* sv = s + kY7300VcdBase;
    uint8_t* ev = e + kCombVcdBase;
    PutBits(ev, 0xF0, sv[0]);
    PutBits(ev, 0x03, (sv[0] & 0x03) == 1 ? 3 : 0);
    std::memcpy(ev + 1, sv + 1, 39);
    ev[40] =
        uint8_t(PatchSourceFromY7300(sv[40] & kLow4) | (FormantShiftFromY7300(sv[40] >> 4) << 4));
    std::memcpy(ev + 41, sv + 42, 4);
    PutBits(ev + 45, 0xF0, sv[41]);
    std::memcpy(ev + 46, sv + 46, 32);

    uint8_t* em = e + kCombMFxBase;
    std::memcpy(em, s + kY7300MFxBase, sizeof(MFX_PARAM));
    em[0] |= kBit7;
    CorrectTimeRatio(em, kMFxParamOffset);

    const uint8_t* sa = s + kY7300ArpBase;
    const int tempo = std::clamp(sa[0] | (sa[1] << 8), kTempoMin, kTempoMax) * 10;
    e[kArpTempo] = uint8_t(tempo & 0xFF);
    e[kArpTempo + 1] = uint8_t(tempo >> 8);
    std::memcpy(e + kArpTempo + 2, sa + 2, 2);
    std::memcpy(e + kCombArpBase, sa + 4, 2);
    e[kArpSwing] = uint8_t(std::clamp(sa[7] * 2 - 128, -kSwingMax, kSwingMax));
    const int gate = std::min(sa[6] & 0x7F, kGateTimeMax);
    for (int i = 0; i < kY7300ArpSteps; ++i)
        e[kArpSteps + i] = uint8_t(((sa[8] >> i) & 1) << 7 | gate);
}
