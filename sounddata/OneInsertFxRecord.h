#pragma once
#include "ProgramParam.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// "y73001IFx": one insert effect dragged out of an insert-effect editor, in the style of
// DragRecords.h (machine order, fields written and read one by one, taken only when sound).

constexpr size_t kOneInsertFxItemSize = 48;

struct tagOneInsertFxItem {
    int m_iProgram;    // the source editor's program, 0..127
    int m_iTimbre;     // its timbre, 0..3
    int m_iSlot;       // the dragged effect, 0 or 1
    char m_acName[12]; // the program's name characters, no terminator
    FX_PARAM m_sFx;    // the effect block as stored
};

std::vector<uint8_t> PackOneInsertFxItem(const tagOneInsertFxItem& item);
// False (and out untouched) unless size is exact, the program 0..127, the timbre 0..3 and the
// slot 0 or 1. The effect block is taken as it is: the receiver judges its type.
bool UnpackOneInsertFxItem(const void* bytes, size_t size, tagOneInsertFxItem* out);
