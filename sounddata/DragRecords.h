#pragma once
#include "CProgram.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class CGlobal;
class CFormantRec;

// The typed records that programs, whole banks and formant motions travel in through the
// clipboard and drag and drop. They never leave the running program, so integers are in the
// machine's (little-endian) order; every field is still written and read one by one, and a
// record is taken only when every size, count, index and text in it is sound.

constexpr size_t kProgramItemSize = 2560;
constexpr size_t kProgramItemDataSize = 2556; // the program's part, from offset 4
constexpr size_t kBankItemHeaderSize = 24;
constexpr size_t kProgramBankItemSize = 327236;
constexpr size_t kGlobalBankItemSize = 519364;
constexpr size_t kFormantRecItemSize = 12008;

// "y7300DragProgram": {source index, the program's data}.
std::vector<uint8_t> PackProgramItem(int index, const tagProgramData& data);
// False (and out untouched) unless size is exact, the index 0..127, every text terminated
// and the priority 0..5.
bool UnpackProgramItem(const void* bytes, size_t size, int* index, tagProgramData* out);

// Only the program's own data travels: its backup for Restore and its version words stay.
void CopyProgramData(CProgram& program, const tagProgramData& data);

// The first 24 bytes of a "y7300DragBank" item.
struct tagBankItemHeader {
    int m_iPage;         // 0 program bank, 1 global bank
    int m_iTotalSize;    // the whole item
    int m_iContent;      // 1 programs, 2 global data and motions
    int m_iBankSize;     // of the program bank part, 0 for a global bank
    int m_iWindowNumber; // the source library window
};
bool ReadBankItemHeader(const void* bytes, size_t size, tagBankItemHeader* header);

std::vector<uint8_t> PackProgramBankItem(int windowNumber, const CProgram* programs);
// programs: 128 records. False (nothing written) unless it is a whole, sound program bank.
bool UnpackProgramBankItem(const void* bytes, size_t size, tagProgramData* programs);

std::vector<uint8_t> PackGlobalBankItem(int windowNumber, const CGlobal& global,
                                        const CFormantRec* motions);
struct tagFormantLevels {
    int m_iDataSize; // as sent; the motion keeps its own when this is outside 0..750
    uint8_t m_aucLevel[12000];
};
// global: 80 bytes; motions: 16 entries. False (nothing written) unless it is a whole global
// bank.
bool UnpackGlobalBankItem(const void* bytes, size_t size, uint8_t* global,
                          tagFormantLevels* motions);

// "y7300FormantRec": {slot, frame count, all 750 frames of levels}.
std::vector<uint8_t> PackFormantRecItem(int slot, const CFormantRec& motion);
// False unless size is exact, the slot 0..15 and the frame count 0..750.
bool UnpackFormantRecItem(const void* bytes, size_t size, int* slot, tagFormantLevels* out);
