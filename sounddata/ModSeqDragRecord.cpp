/*
 * Copies one mod sequence out of a program record and turns it into a fixed-size run of bytes and
 * back again. MakeModSeqItem takes the block and the name bytes from the record, PackModSeqItem
 * writes the fields one by one, and UnpackModSeqItem reads them in the same order, so the two must
 * change together. Incoming bytes are checked for size, ranges and step values before an item is
 * handed over.
 */
#include "ModSeqDragRecord.h"

#include "IxoByteReader.h"
#include "IxoByteWriter.h"

#include <cstring>

namespace {

constexpr int kProgramCount = 128;
constexpr int kTimbreCount = 2;
constexpr int kDestinationLast = 41;
// Steps are stored offset by 64: 1..127 hold -63..63.
constexpr int kStepByteMin = 1;
constexpr int kStepByteMax = 127;
constexpr size_t kFirstStepByte = 2;
constexpr size_t kPadding = 2;

// The 12 is three 32-bit integers; this ties the size that UnpackModSeqItem demands to the fields
// that PackModSeqItem writes.
static_assert(kModSeqItemSize == 12 + kModSeqNameSize + kMSeqLaneSize + kPadding);

bool BlockIsSound(const uint8_t* block) {
    if (block[0] > kDestinationLast)
        return false;
    // Byte 1 is passed over, so any value in it is accepted.
    for (size_t i = kFirstStepByte; i < kMSeqLaneSize; ++i) {
        if (block[i] < kStepByteMin || block[i] > kStepByteMax)
            return false;
    }
    return true;
}

} // namespace

uint8_t* ModSeqBlock(COMB_PARAM* record, int timbre, int sequence) {
    if (!record || timbre < 0 || timbre > 3 || sequence < 0 || sequence >= kModSeqSequenceCount)
        return nullptr;
    return record->m_asTimb[timbre].m_aucMSeqLane[sequence];
}

const uint8_t* ModSeqBlock(const COMB_PARAM* record, int timbre, int sequence) {
    return ModSeqBlock(const_cast<COMB_PARAM*>(record), timbre, sequence);
}

tagModSeqItem MakeModSeqItem(int program, int timbre, int sequence, const COMB_PARAM& record) {
    tagModSeqItem item{};
    item.m_iProgram = program;
    item.m_iTimbre = timbre;
    item.m_iSequence = sequence;
    std::memcpy(item.m_acName, record.m_aucCommon, kModSeqNameSize);
    // An index outside the record leaves the block zeroed, and BlockIsSound refuses such a block
    // because a step byte of 0 is below 1.
    if (const uint8_t* block = ModSeqBlock(&record, timbre, sequence))
        std::memcpy(item.m_aucBlock, block, kMSeqLaneSize);
    return item;
}

std::vector<uint8_t> PackModSeqItem(const tagModSeqItem& item) {
    IxoByteWriter w;
    w.WriteS32LE(item.m_iProgram);
    w.WriteS32LE(item.m_iTimbre);
    w.WriteS32LE(item.m_iSequence);
    w.WriteBytes(item.m_acName, kModSeqNameSize);
    w.WriteBytes(item.m_aucBlock, kMSeqLaneSize);
    w.WriteFill(0, kPadding);
    return w.Take();
}

bool UnpackModSeqItem(const void* bytes, size_t size, tagModSeqItem* out) {
    if (!bytes || !out || size != kModSeqItemSize)
        return false;
    IxoByteReader r(bytes, size);
    // Filled on the side and copied out last, so a refused input leaves *out as it was.
    tagModSeqItem item{};
    int32_t program = -1, timbre = -1, sequence = -1;
    r.ReadS32LE(program);
    r.ReadS32LE(timbre);
    r.ReadS32LE(sequence);
    r.ReadBytes(item.m_acName, kModSeqNameSize);
    r.ReadBytes(item.m_aucBlock, kMSeqLaneSize);
    r.Skip(kPadding);
    if (!r.Ok() || r.Remaining() != 0 || program < 0 || program >= kProgramCount || timbre < 0 ||
        timbre >= kTimbreCount || sequence < 0 || sequence >= kModSeqSequenceCount ||
        !BlockIsSound(item.m_aucBlock))
        return false;
    item.m_iProgram = program;
    item.m_iTimbre = timbre;
    item.m_iSequence = sequence;
    *out = item;
    return true;
}
