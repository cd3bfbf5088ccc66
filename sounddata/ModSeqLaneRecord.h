#pragma once
#include "ProgramParam.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// "y73001ModSeq": one mod sequence dragged between editors, in the style of DragRecords.h
// (machine byte order, every field written and read one by one, taken only when sound).

constexpr size_t kModSeqLaneItemSize = 44;
constexpr size_t kModSeqLaneNameSize = 12;
constexpr int kModSeqLaneCount = 3;

struct tagModSeqLaneItem {
    int m_iProgram;                     // the source's program index, 0..127
    int m_iTimbre;                      // 0..1
    int m_iSequence;                    // 0..2
    char m_acName[kModSeqLaneNameSize]; // the program name's first 12 characters, unterminated
    uint8_t m_aucBlock[kMSeqLaneSize];  // the sequence as the record stores it
};

/// The sequence's block in a program record; null for a timbre outside 0..3 or a sequence
/// outside 0..2.
uint8_t* ModSeqLaneBlock(COMB_PARAM* record, int timbre, int sequence);
const uint8_t* ModSeqLaneBlock(const COMB_PARAM* record, int timbre, int sequence);

/// The item of sequence `sequence` of timbre `timbre` of a program record.
tagModSeqLaneItem MakeModSeqLaneItem(int program, int timbre, int sequence,
                                     const COMB_PARAM& record);
std::vector<uint8_t> PackModSeqLaneItem(const tagModSeqLaneItem& item);
/// False (and out untouched) unless size is exact, the program 0..127, the timbre 0..1, the
/// sequence 0..2, the destination 0..41 and every step -63..63.
bool UnpackModSeqLaneItem(const void* bytes, size_t size, tagModSeqLaneItem* out);
