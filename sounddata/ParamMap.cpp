#include "ParamMap.h"

#include <cstddef>
#include <iterator>
#include <utility>

// clang-format off
constexpr CLIP_MAP ClipMapTable[] = {
    {0, 2, 0, 0}, {0, 3, 0, 0}, {0, 4, 0, 0}, {0, 5, 0, 0}, {0, 6, 0, 0},                // 0
    {0, 8, 0, 0}, {0, 9, 0, 0}, {0, 10, 0, 0}, {0, 11, 0, 0}, {0, 15, 0, 0},             // 5
    {0, 29, 0, 0}, {0, 31, 0, 0}, {0, 50, 0, 0}, {0, 63, 0, 0}, {0, 64, 0, 0},           // 10
    {0, 115, 0, 0}, {0, 99, 0, 0}, {0, 100, 0, 0}, {0, 127, 0, 0}, {-2, 2, 64, 0},       // 15
    {-12, 12, 64, 0}, {-18, 18, 64, 0}, {-24, 24, 64, 0}, {-48, 48, 64, 0},              // 20
    {-50, 50, 64, 0}, {-63, 63, 64, 0}, {0, 8, 0, 1}, {0, 16, 0, 1}, {0, 96, 0, 1},      // 24
    {0, 101, 0, 1}, {1, 128, 0, 1}, {0, 128, 0, 1}, {1, 127, 0, 0}, {-12, 12, 0, 0},     // 29
    {-99, 99, 0, 0}, {-100, 100, 0, 0}, {-127, 127, 0, 1}, {0, 1, 0, 0}, {32, 127, 0, 0}, // 34
    {0, 8, 0, 0}, {0, 3, 0, 0}, {0, 127, 0, 0}, {0, 255, 0, 0}, {0, 255, 0, 0},          // 39
    {0, 3, 0, 0}, {0, 127, 0, 0}, {0, 18, 0, 0}, {0, 16, 0, 0}, {-2, 2, 4, 0},           // 44
    {1, 127, 0, 0}, {0, 3, 0, 0}, {0, 5, 0, 0}, {0, 3, 0, 0}, {0, 14, 0, 0},             // 49
    {0, 30, 0, 0}, {0, 28, 0, 0}, {0, 19, 0, 0}, {200, 3000, 0, 0}, {0, 41, 0, 0},       // 54
    {0, 10, 0, 0}, {0, 32727, 0, 0}, {0, 14, 0, 0}, {0, 14, 0, 0}, {0, 127, 0, 0},       // 59
    {-30, 30, 64, 0}, {0, 33, 0, 0}, {0, 25, 0, 0}, {0, 8, 0, 0}, {0, 8, 0, 0},          // 64
    {0, 255, 0, 0}, {-1, 119, 0, 0}, {0, 100, 0, 0}, {0, 127, 0, 0}, {0, 0, 0, 0},       // 69
    {0, 100, 0, 0}, {0, 1, 0, 0}, {0, 69, 0, 0}, {0, 4, 0, 0}, {0, 2, 0, 0},             // 74
    {-40, 0, 40, 0}, {-41, 24, 64, 0}, {0, 1, 0, 0}, {0, 1, 0, 0}, {0, 12, 0, 0},        // 79
    {0, 18, 0, 0}, {0, 5, 0, 0}, {0, 1, 0, 0}, {0, 95, 0, 0}, {-36, 36, 64, 0},          // 84
    {0, 33, 0, 0}, {8, 46, 0, 0}, {14, 52, 0, 0}, {27, 58, 0, 0}, {24, 52, 0, 0},        // 89
    {0, 58, 0, 0}, {33, 58, 0, 0}, {0, 10, 0, 0}, {0, 1, 0, 0}, {-48, 48, 64, 0},        // 94
    {0, 20, 0, 0}, {0, 94, 0, 0}, {-30, 30, 64, 0}, {0, 2, 0, 0}, {0, 5, 0, 0},          // 99
    {-18, 18, 64, 0}, {0, 77, 0, 0}, {0, 127, 0, 0}, {0, 3, 0, 0}, {0, 87, 0, 0},        // 104
    {0, 127, 0, 0}, {0, 119, 0, 0}, {0, 127, 0, 0}, {0, 127, 0, 0}, {0, 127, 0, 0},      // 109
    {0, 127, 0, 0}, {0, 127, 0, 0}, {0, 127, 0, 0}, {0, 127, 0, 0}, {0, 127, 0, 0},      // 114
    {0, 127, 0, 0}, {0, 127, 0, 0}, {0, 113, 0, 0}, {0, 1, 0, 0}, {0, 127, 0, 0},        // 119
    {0, 13, 0, 0}, {0, 1, 0, 0}, {0, 1, 0, 0}, {0, 1, 0, 0}, {0, 1, 0, 0},               // 124
    {0, 127, 0, 0}, {0, 2, 0, 0}, {-50, 50, 64, 0}, {0, 1, 0, 0}, {0, 2, 0, 0},          // 129
    {0, 1, 0, 0}, {0, 1, 0, 0}, {0, 1, 0, 0}, {0, 1, 0, 0}, {0, 100, 0, 0},              // 134
    {0, 76, 0, 0}, {-63, 63, 64, 0}, {0, 4, 0, 0}, {0, 13, 0, 0}, {0, 100, 0, 0},        // 139
    {0, 10, 0, 0}, {0, 127, 0, 0}, {0, 127, 0, 0}, {0, 127, 0, 0}, {0, 4, 0, 0},         // 144
    {0, 1, 0, 0},                                                                        // 149
};
// clang-format on
static_assert(std::size(ClipMapTable) == kClipMapCount);

namespace {
// The flag stands on types 26..31 and 36 only, and the empty type clips everything to 0.
constexpr bool ClipTableIsConsistent() {
    for (int t = 0; t < kClipMapCount; ++t) {
        const bool flagged = (t >= 26 && t <= 31) || t == 36;
        if ((ClipMapTable[t].m_iFlag != 0) != flagged)
            return false;
    }
    return ClipMapTable[kClipEmpty].m_iMin == 0 && ClipMapTable[kClipEmpty].m_iMax == 0;
}
static_assert(ClipTableIsConsistent());
} // namespace

namespace {

// The maps are generated from runs of fields written in the record's own terms: offsets as the
// block's layout counts them (from `origin`), bits as lo..hi (lo < 0: whole bytes). A run
// gives `count` indexes, stepping the index, the offset and the bit.
struct FieldRun {
    int index;
    int clip;
    int offset;
    int lo;
    int hi;
    int count;
    int indexStep;
    int offsetStep;
    int bitStep;
};

constexpr int kWhole = -1;

/// One field on whole bytes (or a 16-bit word, by its clip type).
constexpr FieldRun Byte(int index, int clip, int offset) {
    return {index, clip, offset, kWhole, kWhole, 1, 1, 1, 0};
}
/// One field on bits lo..hi of a byte.
constexpr FieldRun Bits(int index, int clip, int offset, int lo, int hi) {
    return {index, clip, offset, lo, hi, 1, 1, 0, 0};
}
/// count alike fields, one byte each, index and offset stepping.
constexpr FieldRun Bytes(int index, int count, int clip, int offset, int indexStep = 1,
                         int offsetStep = 1) {
    return {index, clip, offset, kWhole, kWhole, count, indexStep, offsetStep, 0};
}
/// count alike bit fields, one per byte.
constexpr FieldRun BitsEach(int index, int count, int clip, int offset, int lo, int hi) {
    return {index, clip, offset, lo, hi, count, 1, 1, 0};
}
/// count indexes that all address the same bits.
constexpr FieldRun SameBits(int index, int count, int clip, int offset, int lo, int hi) {
    return {index, clip, offset, lo, hi, count, 1, 0, 0};
}
/// count one-bit fields of one byte, bit lo upwards.
constexpr FieldRun BitEach(int index, int count, int clip, int offset, int lo) {
    return {index, clip, offset, lo, lo, count, 1, 0, 1};
}

template <std::size_t N, std::size_t R>
constexpr std::array<PCDT_INFO, N> BuildMap(const FieldRun (&runs)[R], int origin = 0) {
    std::array<PCDT_INFO, N> map{};
    for (PCDT_INFO& e : map)
        e = {kClipEmpty, 0, 0, 0, 0};
    for (const FieldRun& run : runs) {
        for (int k = 0; k < run.count; ++k) {
            const int index = run.index + k * run.indexStep;
            const int offset = run.offset + k * run.offsetStep - origin;
            if (index < 0 || index >= int(N))
                throw "index outside the row";
            if (map[index].m_uiClipType != kClipEmpty)
                throw "index given twice";
            if (run.clip < 0 || run.clip >= int(kClipEmpty) || offset < 0)
                throw "bad field";
            PCDT_INFO& e = map[index];
            e.m_uiClipType = uint32_t(run.clip);
            e.m_usOffset = uint16_t(offset);
            if (run.lo == kWhole) {
                e.m_ucBitField = 0;
                e.m_ucShift = 0;
                e.m_ucMask = 0xFF;
            } else {
                const int lo = run.lo + k * run.bitStep;
                const int hi = run.hi + k * run.bitStep;
                if (lo > hi || hi > 7)
                    throw "bad bits";
                e.m_ucBitField = 1;
                e.m_ucShift = uint8_t(lo);
                e.m_ucMask = uint8_t(((1 << (hi - lo + 1)) - 1) << lo);
            }
        }
    }
    return map;
}

// clang-format off

// Program common: offsets from the record start.
constexpr FieldRun kCombRuns[] = {
    Bytes(0, 12, 38, 0),            // program name
    Byte(16, 9, 16),                // category, whole byte
    Bits(17, 48, 18, 5, 7),         // octave
    SameBits(18, 4, 50, 18, 0, 3),  // byte 18 selection
    Bits(22, 37, 18, 4, 4),
    Bits(23, 6, 19, 0, 3),          // scale
    Bits(24, 8, 19, 4, 7),          // scale key
    Byte(31, 1, 22),
    SameBits(32, 6, 51, 23, 0, 5),  // byte 23 selection
    Bits(40, 11, 24, 0, 4),
    Bits(41, 2, 24, 5, 7),
    Bytes(42, 2, 18, 25),
    Byte(44, 23, 27),
    Bits(48, 2, 32, 0, 2),          // E.F. input
    Byte(49, 18, 33),               // E.F. sense
    Byte(50, 18, 34),               // E.F. response
    Byte(51, 31, 35),
    Bytes(56, 8, 31, 40),
};

// Timbre common rows: offsets from the timbre start.
constexpr FieldRun kTimbCommonRuns[] = {
    Bits(0, 37, 0, 7, 7),           // timbre on
    Bits(1, 1, 0, 2, 3),            // arpeggiator assign
    Bits(2, 37, 0, 4, 5),           // output switch
    Byte(4, 18, 2),
};
constexpr FieldRun kTimbMidiRuns[] = {
    Byte(0, 27, 4),                 // MIDI channel
    BitEach(8, 8, 37, 5, 0),        // MIDI switches, index 8 + k in bit k
};
constexpr FieldRun kTimbKeyRuns[] = {Byte(0, 72, 6), Byte(1, 72, 7)};
constexpr FieldRun kTimbUnisonRuns[] = {
    Bits(0, 37, 8, 7, 7), Bits(1, 2, 8, 0, 3), Byte(2, 16, 9), Byte(3, 18, 10),
};
constexpr FieldRun kTimbSynthRuns[] = {Byte(0, 20, 11), Byte(1, 18, 12), Bits(2, 2, 13, 0, 3)};

// Synth part: timbre offsets, counted in the map from the PRG_PARAM start.
constexpr FieldRun kProgRuns[] = {
    Bytes(0, 12, 38, 16),           // timbre name
    Bits(16, 37, 32, 7, 7),         // voice assign poly bit
    Bits(17, 37, 32, 6, 6),         // voice assign second bit
    Bits(18, 0, 32, 0, 1),
    Byte(19, 18, 34),               // analog tuning
    Byte(20, 23, 35),               // transpose
    Byte(21, 24, 36),               // detune
    Byte(22, 25, 37),               // vibrato intensity
    Bits(23, 39, 38, 0, 3),         // OSC1 wave
    Bits(24, 40, 38, 4, 5),         // OSC1 modulation type
    Bits(29, 37, 38, 6, 6),
    Byte(25, 41, 39),               // OSC1 control 1
    Byte(26, 41, 40),               // OSC1 control 2
    Byte(27, 42, 41),               // VABE wave
    Byte(28, 43, 42),               // PCM wave
    Bits(32, 1, 43, 0, 1),          // OSC2 wave
    Bits(33, 1, 43, 4, 5),          // OSC2 modulation
    Byte(34, 22, 44),               // OSC2 semitone
    Byte(35, 25, 45),               // OSC2 tune
    Bytes(40, 3, 18, 46),           // mixer levels
    Bits(48, 1, 49, 0, 1),          // filter routing
    Bits(64, 44, 49, 4, 5),         // filter 2 type
    Bits(55, 37, 49, 7, 7),
    Bytes(49, 3, 18, 50),           // filter 1 balance, cutoff, resonance
    Bytes(52, 3, 25, 53),           // filter 1 EG1 intensity, key track, velocity
    Bytes(66, 2, 18, 56),           // filter 2 cutoff, resonance
    Bytes(68, 3, 25, 58),           // filter 2 EG1 intensity, key track, velocity
    Byte(80, 18, 61),               // amp level
    Bits(83, 0, 62, 0, 1),          // drive / wave shape
    Bits(82, 37, 62, 4, 6),         // its position
    Bits(81, 59, 63, 0, 3),         // wave shape type
    Byte(84, 18, 64),               // depth
    Byte(85, 18, 65),               // panpot
    Byte(86, 25, 66),               // amp keyboard track
    Byte(87, 18, 67),               // punch level
    Bytes(96, 4, 18, 68),           // EG1
    Bits(100, 2, 72, 0, 2),
    Bytes(101, 3, 25, 73),
    Bytes(112, 4, 18, 76),          // EG2
    Bits(116, 2, 80, 0, 2),
    Bytes(117, 3, 25, 81),
    Bytes(128, 4, 18, 84),          // EG3
    Bits(132, 2, 88, 0, 2),
    Bytes(133, 3, 25, 89),
    Bits(144, 2, 92, 0, 3),         // LFO1
    Byte(145, 25, 93),
    Byte(146, 45, 94),
    Bits(147, 37, 95, 7, 7),
    Bits(148, 0, 95, 5, 6),
    Bits(149, 46, 95, 0, 4),
    Bits(150, 47, 96, 0, 4),
    Bits(160, 2, 97, 0, 3),         // LFO2
    Byte(161, 25, 98),
    Byte(162, 45, 99),
    Bits(163, 37, 100, 7, 7),
    Bits(164, 0, 100, 5, 6),
    Bits(165, 46, 100, 0, 4),
    Bits(166, 47, 101, 0, 4),
};
constexpr FieldRun kProgPatchRuns[] = {
    Bytes(0, 6, 61, 102, 4, 3),     // source
    Bytes(1, 6, 62, 103, 4, 3),     // destination
    Bytes(2, 6, 25, 104, 4, 3),     // intensity
};

// Insert effects and EQ: timbre offsets, counted from the first FX_PARAM.
constexpr FieldRun kInsFxRuns[] = {
    Bits(0, 37, 120, 7, 7),         // effect 1 on
    Bits(1, 54, 120, 0, 6),         // effect 1 type
    Bits(2, 56, 122, 0, 4),         // knob assigns
    Bits(3, 56, 123, 0, 4),
    Bytes(16, 20, 63, 124),         // parameters
    Bits(48, 37, 144, 7, 7),        // effect 2 on
    Bits(49, 55, 144, 0, 6),        // effect 2 type
    Bits(50, 56, 146, 0, 4),
    Bits(51, 56, 147, 0, 4),
    Bytes(64, 20, 63, 148),
    Byte(96, 65, 168),              // EQ
    Byte(97, 64, 169),
    Byte(98, 66, 170),
    Byte(99, 64, 171),
};

// Mod sequence: common at timbre offset 172; lanes counted from their own start.
constexpr FieldRun kMSeqCommonRuns[] = {
    Bits(0, 37, 172, 7, 7), Bits(1, 9, 172, 0, 3), Bits(2, 1, 172, 4, 5),
    Bits(3, 37, 173, 7, 7), Bits(4, 0, 173, 4, 5), Bits(5, 9, 173, 0, 3),
};
constexpr FieldRun kMSeqStepRuns[] = {
    Byte(16, 58, 0),                // destination
    Bits(17, 37, 1, 7, 7),          // motion
    Bytes(0, 16, 49, 2),            // step values
};

// Vocoder, from its block start.
constexpr FieldRun kVcdCommonRuns[] = {
    Bits(0, 37, 0, 7, 7), Bits(5, 37, 0, 6, 6), Bits(4, 37, 0, 5, 5), Bits(3, 37, 0, 4, 4),
    Bits(2, 1, 0, 2, 3),  Bits(1, 52, 0, 0, 1), Bytes(6, 7, 18, 1),
};
constexpr FieldRun kVcdBandRuns[] = {Bytes(0, 16, 18, 8, 2, 2), Bytes(1, 16, 18, 9, 2, 2)};
constexpr FieldRun kVcdFltRuns[] = {
    Bits(0, 53, 40, 0, 3),          // FC modulation source
    Bits(1, 2, 40, 4, 6),           // formant shift
    Byte(16, 25, 41),
    Byte(17, 18, 42),
    Byte(18, 25, 43),
    Byte(19, 18, 44),
    SameBits(20, 4, 50, 45, 0, 3),  // input source 1 selection
    Bits(24, 9, 45, 4, 7),          // formant motion number
};
constexpr FieldRun kVcdHoldRuns[] = {Bytes(0, 16, 60, 46, 1, 2)}; // 16-bit words

// Master effect, from its block start.
constexpr FieldRun kMFxCommonRuns[] = {
    Bits(0, 37, 0, 7, 7), Bits(1, 54, 0, 0, 6), Bits(2, 56, 1, 0, 4),
};
constexpr FieldRun kMFxRuns[] = {Bytes(0, 20, 63, 2)};

// Arpeggiator and step sequences, each from its block start.
constexpr FieldRun kArpCommonRuns[] = {
    Byte(0, 57, 0),                 // tempo x 10, 16-bit word
    Bits(1, 37, 2, 7, 7),
    Bits(2, 37, 2, 6, 6),
    Bits(3, 37, 2, 4, 4),
    Byte(4, 13, 3),
};
constexpr FieldRun kArpRuns[] = {
    Bits(0, 3, 0, 0, 2),            // type
    Bits(1, 67, 0, 4, 7),           // resolution
    Bits(6, 37, 1, 7, 7),           // latch
    Bits(2, 1, 1, 5, 6),            // octave range
    Bits(3, 11, 1, 0, 4),           // last step
    Byte(4, 35, 2),
    Byte(5, 35, 3),                 // swing
    Byte(8, 72, 4),                 // key range
    Byte(9, 72, 5),
    BitsEach(16, 32, 37, 6, 7, 7),  // step on
    BitsEach(48, 32, 71, 6, 0, 6),  // step gate
    Bytes(80, 32, 30, 38),          // step value
};
constexpr FieldRun kSSeqRuns[] = {
    Bits(0, 0, 0, 0, 1),
    Bits(1, 67, 0, 4, 7),           // resolution
    Bits(6, 37, 1, 7, 7),           // latch
    Bits(3, 11, 1, 0, 4),           // last step
    Bytes(4, 2, 35, 2),
    Bits(2, 37, 4, 7, 7),
    Bits(10, 18, 4, 0, 6),
    Bytes(8, 2, 72, 6),             // key range
    BitsEach(96, 32, 37, 8, 7, 7),  // step on
    BitsEach(32, 32, 71, 8, 0, 6),  // step gate
    Bytes(64, 32, 30, 40),          // step value
};
constexpr FieldRun kSSeqToneRuns[] = {Bytes(0, 256, 31, 72)};

// clang-format on

constexpr auto CombParamMap = BuildMap<64>(kCombRuns);
constexpr auto TimbCommonParamMap = BuildMap<5>(kTimbCommonRuns);
constexpr auto TimbCommonMidiParamMap = BuildMap<16>(kTimbMidiRuns);
constexpr auto TimbCommonKeyParamMap = BuildMap<2>(kTimbKeyRuns);
constexpr auto TimbCommonUnisonParamMap = BuildMap<4>(kTimbUnisonRuns);
constexpr auto TimbCommonSynthParamMap = BuildMap<3>(kTimbSynthRuns);
constexpr auto ProgParamMap = BuildMap<167>(kProgRuns, kTimbPrgBase);
constexpr auto ProgPatchParamMap = BuildMap<23>(kProgPatchRuns, kTimbPrgBase);
constexpr auto InxFxParamMap = BuildMap<100>(kInsFxRuns, kTimbFx1Base);
constexpr auto MSeqCommonParamMap = BuildMap<6>(kMSeqCommonRuns, kTimbMSeqCommonBase);
constexpr auto MSeqStepParamMap = BuildMap<18>(kMSeqStepRuns);
constexpr auto VcdCommonParamMap = BuildMap<13>(kVcdCommonRuns);
constexpr auto VcdBandParamMap = BuildMap<32>(kVcdBandRuns);
constexpr auto VcdFltParamMap = BuildMap<25>(kVcdFltRuns);
constexpr auto VcdForHoldDataParamMap = BuildMap<16>(kVcdHoldRuns);
constexpr auto MFxCommonParamMap = BuildMap<3>(kMFxCommonRuns);
constexpr auto MFxParamMap = BuildMap<20>(kMFxRuns);
constexpr auto ArpSSeqCommonParamMap = BuildMap<5>(kArpCommonRuns);
constexpr auto ArpParamMap = BuildMap<112>(kArpRuns);
constexpr auto SSeqParamMap = BuildMap<128>(kSSeqRuns);
constexpr auto SSeqToneParamMap = BuildMap<256>(kSSeqToneRuns);

struct RowMap {
    const PCDT_INFO* map;
    uint16_t count;
    int base; // record offset of the block; -1 without parameters
};

template <std::size_t N> constexpr RowMap Row(const std::array<PCDT_INFO, N>& map, int base) {
    return {map.data(), uint16_t(N), base};
}

// The rows that have a map, by key: the block of a timbre row (its base counted from the
// timbre's), or the row itself outside the timbres.
struct RowEntry {
    int key;
    RowMap map;
};

constexpr RowEntry kTimbreBlocks[] = {
    {0, Row(TimbCommonParamMap, 0)},
    {1, Row(TimbCommonMidiParamMap, 0)},
    {2, Row(TimbCommonKeyParamMap, 0)},
    {3, Row(TimbCommonUnisonParamMap, 0)},
    {4, Row(TimbCommonSynthParamMap, 0)},
    {5, Row(ProgParamMap, kTimbPrgBase)},
    {6, Row(ProgPatchParamMap, kTimbPrgBase)},
    {9, Row(InxFxParamMap, kTimbFx1Base)},
    {12, Row(MSeqCommonParamMap, kTimbMSeqCommonBase)},
    {13, Row(MSeqStepParamMap, kTimbMSeqLaneBase)},
    {14, Row(MSeqStepParamMap, kTimbMSeqLaneBase + kMSeqLaneSize)},
    {15, Row(MSeqStepParamMap, kTimbMSeqLaneBase + 2 * kMSeqLaneSize)},
};

constexpr RowEntry kOtherRows[] = {
    {0, Row(CombParamMap, kCombCommonBase)},
    {80, Row(VcdCommonParamMap, kCombVcdBase)},
    {82, Row(VcdBandParamMap, kCombVcdBase)},
    {83, Row(VcdFltParamMap, kCombVcdBase)},
    {84, Row(VcdForHoldDataParamMap, kCombVcdBase)},
    {96, Row(MFxCommonParamMap, kCombMFxBase)},
    {97, Row(MFxParamMap, kCombMFxBase)},
    {112, Row(ArpSSeqCommonParamMap, kCombArpCommonBase)},
    {113, Row(ArpParamMap, kCombArpBase)},
    {120, Row(SSeqParamMap, kCombSSeqBase)},
    {121, Row(SSeqToneParamMap, kCombSSeqBase)},
    {124, Row(SSeqParamMap, kCombSSeqBase + kSSeqParamSize)},
    {125, Row(SSeqToneParamMap, kCombSSeqBase + kSSeqParamSize)},
    {126, {nullptr, 0, -1}},
    {127, {nullptr, 0, -1}},
};

template <std::size_t N> constexpr const RowMap* FindRow(const RowEntry (&table)[N], int key) {
    for (const RowEntry& entry : table)
        if (entry.key == key)
            return &entry.map;
    return nullptr;
}

constexpr RowMap DescribeRow(int row) {
    const int group = row / 16;
    if (group >= 1 && group <= 4) {
        if (const RowMap* block = FindRow(kTimbreBlocks, row % 16)) {
            RowMap map = *block;
            map.base += CombTimbBase(group);
            return map;
        }
    }
    if (const RowMap* other = FindRow(kOtherRows, row))
        return *other;
    return {ParamMapNone, 0, -1};
}

template <std::size_t... R>
constexpr std::array<RowMap, kParamRowCount> BuildRows(std::index_sequence<R...>) {
    return {DescribeRow(int(R))...};
}

} // namespace

const PCDT_INFO ParamMapNone[1] = {{kClipEmpty, 0, 0, 0, 0}};

namespace {
constinit const std::array<RowMap, kParamRowCount> sg_asRowMap =
    BuildRows(std::make_index_sequence<kParamRowCount>());

constexpr std::array<uint16_t, kParamRowCount> BuildCounts() {
    std::array<uint16_t, kParamRowCount> counts{};
    for (int row = 0; row < kParamRowCount; ++row)
        counts[row] = DescribeRow(row).count;
    return counts;
}
} // namespace

constinit const std::array<uint16_t, kParamRowCount> comb_maxparamnum_tbl = BuildCounts();

const PCDT_INFO* get_pcdtinfo(int row) {
    if (row < 0 || row >= kParamRowCount)
        return nullptr;
    return sg_asRowMap[row].map;
}

const PCDT_INFO* GetParamEntry(int row, int index) {
    if (row < 0 || row >= kParamRowCount)
        return nullptr;
    const RowMap& r = sg_asRowMap[row];
    if (index < 0 || index >= r.count)
        return nullptr;
    const PCDT_INFO* entry = &r.map[index];
    return entry->m_uiClipType >= kClipEmpty ? nullptr : entry;
}

int GetParamBlockBase(int row) {
    if (row < 0 || row >= kParamRowCount)
        return -1;
    return sg_asRowMap[row].base;
}
