#include "CY7300ParameterChangeConverter.h"

#include <array>
#include <iterator>

namespace {

constexpr int kNone = -1000; // no counterpart

// Sub id of each index of a timbre's synth row; kNone where the synthesizer has no parameter.
constexpr std::array<int, 167> MakeSynthTable() {
    std::array<int, 167> t{};
    for (int& v : t)
        v = kNone;
    constexpr int kSame[][2] = {{19, 27},   {32, 35},   {40, 42},   {48, 54},   {64, 64},
                                {66, 70},   {80, 82},   {84, 87},   {96, 99},   {112, 115},
                                {128, 131}, {144, 144}, {146, 148}, {150, 150}, {160, 160},
                                {162, 164}, {166, 166}};
    for (auto& range : kSame)
        for (int i = range[0]; i <= range[1]; ++i)
            t[i] = i;
    t[16] = 11; // voice assign: the poly bit
    t[101] = 100;
    t[117] = 116;
    t[133] = 132;
    return t;
}
constexpr std::array<int, 167> aiSynthConvertTo7300Table = MakeSynthTable();

constexpr int aiOsc1WaveTable[] = {0, 1, 2, 3, 4, 5, 6, kNone, 7};
constexpr int aiVPatchSourceTable[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, kNone, 9, 10, 11, kNone, kNone};
constexpr int aiFormantShiftTable[] = {0, 1, 2, -1, -2};
static_assert(std::size(aiOsc1WaveTable) == 9);
static_assert(std::size(aiVPatchSourceTable) == 15);
static_assert(std::size(aiFormantShiftTable) == 5);

// Rows 129 and 130: the block of the timbre (synth or mod-sequence common) and its sub id.
enum TimbreBlock { kSynth = 1, kModSequence = 4 };
struct tagExtEntry {
    int block;
    int sub;
};
constexpr tagExtEntry amExtTimbreTable[] = {
    {kSynth, 0}, {kSynth, 1},  {kSynth, 2},       {kSynth, 3},   {kSynth, 11},
    {kSynth, 8}, {kSynth, 81}, {kModSequence, 2}, {kSynth, 144}, {kSynth, 160},
};
static_assert(std::size(amExtTimbreTable) == 10);

// Row 128: id and sub id.
constexpr tagExtEntry amExtCommonTable[] = {
    {0, 25}, {0, 27}, {0, 26}, {0, 24}, {97, 4}, {0, 29},
    {64, 0}, {0, 20}, {0, 21}, {0, 22}, {0, 23}, {64, 1},
};
static_assert(std::size(amExtCommonTable) == 12);

// A value through a table indexed by the value itself; outside the table it goes unchanged,
// as the synthesizer clips it.
template <size_t N> bool MapValue(const int (&table)[N], int& value) {
    if (value < 0 || value >= static_cast<int>(N))
        return true;
    if (table[value] == kNone)
        return false;
    value = table[value];
    return true;
}

} // namespace

bool CY7300ParameterChangeConverter::ConvertY7460ToY7300(int& row, int& index, int& value) const {
    const int r = row;
    const int i = index;
    auto to = [&](int id, int sub) {
        row = id;
        index = sub;
        return true;
    };
    if (r >= 16 && r <= 47) {
        const int x = r < 32 ? 16 : 32;
        switch (r - x) {
        case 3: // unison
            return i >= 1 && i <= 3 && to(x + 1, i + 7);
        case 4: // pitch bend range, portamento time
            return (i == 0 || i == 1) && to(x + 1, i + 16);
        case 5: {
            if (i < 0 || i >= static_cast<int>(aiSynthConvertTo7300Table.size()) ||
                aiSynthConvertTo7300Table[i] == kNone)
                return false;
            const int sub = aiSynthConvertTo7300Table[i];
            if (sub == 23 && !MapValue(aiOsc1WaveTable, value))
                return false;
            return to(x + 1, sub);
        }
        case 6: // virtual patches: every fourth index is a source
            if (i < 0)
                return false;
            if (i % 4 == 0 && i <= 20 && !MapValue(aiVPatchSourceTable, value))
                return false;
            return to(x + 2, i);
        case 9: // insert effects: effect 1 on and its second knob assign have no counterpart
            return i >= 0 && i != 0 && i != 3 && to(x + 3, i);
        case 12: // mod-sequence common: loop has none
            return i >= 0 && i != 3 && to(x + 4, i);
        case 13:
            return i >= 0 && to(x + 5, i);
        default:
            return false;
        }
    }
    switch (r) {
    case 0:
        if (i >= 0 && i <= 7)
            return to(0, i);
        return i == 16 && to(0, 28);
    case 80:
        return i >= 0 && i != 2 && to(64, i);
    case 82:
        return i >= 0 && to(65, i);
    case 83:
        if (i < 0 || i == 20)
            return false;
        if (i == 0 && !MapValue(aiVPatchSourceTable, value))
            return false;
        if (i == 1 && !MapValue(aiFormantShiftTable, value))
            return false;
        return to(66, i == 24 ? 20 : i);
    case 96:
        return i >= 1 && to(80, i);
    case 97:
        return i >= 0 && to(81, i);
    case 112:
        if (i < 0 || i > 2)
            return false;
        if (i == 0)
            value /= 10;
        return to(96, i);
    case 113:
        if (!((i >= 0 && i <= 6) || (i >= 16 && i <= 23)))
            return false;
        if (i == 5)
            value /= 2;
        return to(97, i);
    case 128: {
        if (i < 0 || i >= static_cast<int>(std::size(amExtCommonTable)))
            return false;
        if (i == 5)
            value -= 3;
        return to(amExtCommonTable[i].block, amExtCommonTable[i].sub);
    }
    case 129:
    case 130: {
        if (i < 0 || i >= static_cast<int>(std::size(amExtTimbreTable)))
            return false;
        const int x = r == 129 ? 16 : 32;
        return to(x + amExtTimbreTable[i].block, amExtTimbreTable[i].sub);
    }
    default:
        return false;
    }
}
