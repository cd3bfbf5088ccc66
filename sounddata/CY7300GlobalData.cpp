#include "CY7300GlobalData.h"

#include "CommonUtil.h"

#include <iterator>

namespace {

struct tagGlobalFieldMap {
    int byte;
    int shift;
    int mask;
    int min;
    int max;
};

// A field whose range goes below 0 is a signed whole byte.
const tagGlobalFieldMap sg_amCommonParameterMap[] = {
    {0, 0, 0xFF, -100, 100}, // Master Tune
    {1, 0, 0xFF, -12, 12},   // Transpose
    {2, 0, 0x03, 0, 2},      // Thru Source
    {2, 2, 0x01, 0, 1},      // Position
    {2, 3, 0x01, 0, 1},      // Knob Mode
    {2, 7, 0x01, 0, 1},      // Memory Protect
    {3, 0, 0x0F, 0, 8},      // Velocity Curve
};

const tagGlobalFieldMap sg_amMidiParameterMap[] = {
    {4, 0, 0xFF, 0, 15},  // Global Channel
    {5, 4, 0x03, 0, 2},   // MIDI Routing
    {5, 2, 0x03, 0, 3},   // Clock
    {5, 7, 0x01, 0, 1},   // Local Control
    {6, 0, 0x7F, 0, 115}, // MIDI 1 Control Source
    {7, 0, 0x7F, 0, 115}, // MIDI 2 Control Source
    {8, 0, 0x7F, 0, 115}, // MIDI 3 Control Source
    {9, 0, 0x01, 0, 1},   // Program Change
    {9, 3, 0x01, 0, 1},   // Control Change
    {9, 4, 0x01, 0, 1},   // Pitch Bend
    {9, 5, 0x01, 0, 1},   // System Exclusive
};

const tagGlobalFieldMap sg_amAssignParameterMap[] = {
    {10, 0, 0x0F, 0, 6}, // Assignable Pedal
    {11, 0, 0x0F, 0, 9}, // Assignable SW Func. (the page offers 0..8)
    {11, 6, 0x01, 0, 1}, // Assignable SW Mode
    {11, 7, 0x01, 0, 1}, // Assignable SW Polarity
};

constexpr int kCcMapFirstByte = 12;
constexpr int kCcMin = -1;
constexpr int kCcMax = 119;
static_assert(kCcMapFirstByte + kCcMapCount == kGlobalDataSize);

template <size_t N> const tagGlobalFieldMap* Lookup(const tagGlobalFieldMap (&map)[N], int index) {
    return index >= 0 && index < static_cast<int>(N) ? &map[index] : nullptr;
}

const tagGlobalFieldMap* FieldOf(int type, int index) {
    switch (type) {
    case 0:
        return Lookup(sg_amCommonParameterMap, index);
    case 1:
        return Lookup(sg_amMidiParameterMap, index);
    case 3:
        return Lookup(sg_amAssignParameterMap, index);
    default:
        return nullptr;
    }
}

} // namespace

int CY7300GlobalData::GetParameter(int type, int index) const {
    if (!m_pData)
        return 0;
    const uint8_t* bytes = m_pData->m_aucData;
    if (type == 2)
        return index >= 0 && index < kCcMapCount
                   ? ClipInt(static_cast<int8_t>(bytes[kCcMapFirstByte + index]), kCcMin, kCcMax)
                   : 0;
    const tagGlobalFieldMap* f = FieldOf(type, index);
    if (!f)
        return 0;
    int value =
        f->min < 0 ? static_cast<int8_t>(bytes[f->byte]) : (bytes[f->byte] >> f->shift) & f->mask;
    return ClipInt(value, f->min, f->max);
}

void CY7300GlobalData::SetParameter(int type, int index, int value) {
    if (!m_pData)
        return;
    uint8_t* bytes = m_pData->m_aucData;
    if (type == 2) {
        if (index >= 0 && index < kCcMapCount)
            bytes[kCcMapFirstByte + index] = static_cast<uint8_t>(ClipInt(value, kCcMin, kCcMax));
        return;
    }
    const tagGlobalFieldMap* f = FieldOf(type, index);
    if (!f)
        return;
    value = ClipInt(value, f->min, f->max);
    uint8_t& byte = bytes[f->byte];
    byte = static_cast<uint8_t>((byte & ~(f->mask << f->shift)) | ((value & f->mask) << f->shift));
}
