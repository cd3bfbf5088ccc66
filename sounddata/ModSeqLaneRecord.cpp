/*
 * Carries one mod sequence between editors as 44 bytes. ModSeqLaneBlock finds the block in a
 * record, MakeModSeqLaneItem copies it together with the name, and the pack and unpack functions
 * turn the item into bytes and back. Unpacking accepts the input only if nothing is left over and
 * the position, destination and steps are in range, so an item it returns names a block that
 * ModSeqLaneBlock can find.
 */
#include "ModSeqLaneRecord.h"

#include "CProgramList.h"
#include "IxoByteReader.h"
#include "IxoByteWriter.h"

#include <cstring>

namespace {

constexpr int kTimbreCount = 2;
constexpr int kDestinationLast = 41;
// Steps are stored offset by 64: 1..127 hold -63..63.
constexpr int kStepByteMin = 1;
constexpr int kStepByteMax = 127;
constexpr size_t kFirstStepByte = 2;
constexpr size_t kPadding = 2;

// 44 less 12 for the integers, 12 for the name and 2 of padding leaves 18 for the block: two
// leading bytes and 16 steps.
static_assert(kModSeqLaneItemSize == 12 + kModSeqLaneNameSize + kMSeqLaneSize + kPadding);

bool BlockIsSound(const uint8_t* block) {
    if (block[0] > kDestinationLast)
        return false;
    for (size_t i = kFirstStepByte; i < kMSeqLaneSize; ++i) {
        // A step of 0 is stored as 64; a single byte of 0 or 128 refuses the whole block.
        if (block[i] < kStepByteMin || block[i] > kStepByteMax)
            return false;
    }
    return true;
}

} // namespace

uint8_t* ModSeqLaneBlock(COMB_PARAM* record, int timbre, int sequence) {
    if (!record || timbre < 0 || timbre > 3 || sequence < 0 || sequence >= kModSeqLaneCount)
        return nullptr;
    return record->m_asTimb[timbre].m_aucMSeqLane[sequence];
}

const uint8_t* ModSeqLaneBlock(const COMB_PARAM* record, int timbre, int sequence) {
    // The cast lets both overloads share one range check; nothing is written through it.
    return ModSeqLaneBlock(const_cast<COMB_PARAM*>(record), timbre, sequence);
}

tagModSeqLaneItem MakeModSeqLaneItem(int program, int timbre, int sequence,
                                     const COMB_PARAM& record) {
    tagModSeqLaneItem item{};
    item.m_iProgram = program;
    item.m_iTimbre = timbre;
    item.m_iSequence = sequence;
    std::memcpy(item.m_acName, record.m_aucCommon, kModSeqLaneNameSize);
    if (const uint8_t* block = ModSeqLaneBlock(&record, timbre, sequence))
        std::memcpy(item.m_aucBlock, block, kMSeqLaneSize);
    return item;
}

std::vector<uint8_t> PackModSeqLaneItem(const tagModSeqLaneItem& item) {
    IxoByteWriter w;
    w.WriteS32LE(item.m_iProgram);
    w.WriteS32LE(item.m_iTimbre);
    w.WriteS32LE(item.m_iSequence);
    w.WriteBytes(item.m_acName, kModSeqLaneNameSize);
    w.WriteBytes(item.m_aucBlock, kMSeqLaneSize);
    // Brings the item to its full size; the unpacking side skips these two bytes without looking
    // at them.
    w.WriteFill(0, kPadding);
    return w.Take();
}

bool UnpackModSeqLaneItem(const void* bytes, size_t size, tagModSeqLaneItem* out) {
    if (!bytes || !out || size != kModSeqLaneItemSize)
        return false;
    IxoByteReader r(bytes, size);
    tagModSeqLaneItem item{};
    int32_t program = -1, timbre = -1, sequence = -1;
    r.ReadS32LE(program);
    r.ReadS32LE(timbre);
    r.ReadS32LE(sequence);
    r.ReadBytes(item.m_acName, kModSeqLaneNameSize);
    r.ReadBytes(item.m_aucBlock, kMSeqLaneSize);
    r.Skip(kPadding);
    if (!r.Ok() || r.Remaining() != 0 || program < 0 || program >= kProgramCount || timbre < 0 ||
        timbre >= kTimbreCount || sequence < 0 || sequence >= kModSeqLaneCount ||
        !BlockIsSound(item.m_aucBlock))
        return false;
    item.m_iProgram = program;
    item.m_iTimbre = timbre;
    item.m_iSequence = sequence;
    *out = item;
    return true;
}
