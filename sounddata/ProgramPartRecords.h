#pragma once
#include "ProgramParam.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The parts of a program that program editors drag to each other: a whole timbre, a timbre's
// synth part, mod sequence or insert effects, and the master effect. Each item is a 20-byte
// head {source program index, source timbre, 12-character name, NUL-padded} and the part's
// bytes as the program record holds them; integers in the machine's (little-endian) order, as
// for the other drag records.

enum EProgramPart : int {
    kPartTimbre = 1,
    kPartSynth = 2,
    kPartModSeq = 3,
    kPartInsertFx = 4,
    kPartMasterFx = 5,
};

constexpr size_t kPartItemHeadSize = 20;
constexpr size_t kPartNameSize = 12;
constexpr size_t kTimbreItemSize = 248;
constexpr size_t kSynthItemSize = 248;
constexpr size_t kModSeqItemSize = 76;
constexpr size_t kInsertFxItemSize = 72;
constexpr size_t kMasterFxItemSize = 44;

/// The item size of a part kind; 0 for anything else.
size_t ProgramPartItemSize(int kind);
/// How many bytes of the item are the part (the master effect's item has two spare bytes).
size_t ProgramPartSize(int kind);

struct tagProgramPartItem {
    int m_iKind;
    int m_iProgram; // the source program index
    int m_iTimbre;  // the source timbre, 0 or 1 (0 for the master effect)
    char m_szName[kPartNameSize + 1];
    uint8_t m_aucPart[kTimbParamSize]; // ProgramPartSize(kind) bytes used
};

/// The item of timbre timbre's part (timbre ignored for the master effect) of record. A synth
/// part travels as a timbre block holding only the synth settings. Empty for a bad kind or
/// timbre.
std::vector<uint8_t> PackProgramPartItem(int kind, int program, int timbre, const char* name,
                                         const COMB_PARAM& record);
/// False (out untouched) unless size is the kind's exact size, the program index 0..127 and
/// the timbre 0 or 1.
bool UnpackProgramPartItem(int kind, const void* bytes, size_t size, tagProgramPartItem* out);

/// Puts the item's part into timbre timbre of record (the master effect into the record's).
/// A synth part replaces only the synth settings. False for a bad kind or timbre.
bool PutProgramPart(const tagProgramPartItem& item, COMB_PARAM& record, int timbre);
/// The part of record that kind and timbre name, as PutProgramPart would take it.
bool TakeProgramPart(int kind, const COMB_PARAM& record, int timbre, tagProgramPartItem* out);

/// The insert-effect types an insert-effect block holds (low 7 bits of each effect's first byte).
int InsertFxPartType(const uint8_t* block, int slot);
