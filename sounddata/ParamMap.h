#pragma once
#include "ProgramParam.h"

#include <array>
#include <cstdint>

// The parameter maps: where each (row, index) of a program lives in COMB_PARAM, which bits it
// takes and which clip type ranges and biases it. row = group * 16 + block: group 0 program
// common, 1..4 timbres, 5 vocoder, 6 master effect, 7 arpeggiator and step sequences. Rows
// 128..130 have no map; the engine composes them from other fields.
//
// The tables are constant and may be read from any thread.

constexpr int kParamRowCount = 128;
constexpr int kClipMapCount = 150;
/// Clip type of an empty index (a hole in a row).
constexpr uint32_t kClipEmpty = 73;

/// One index of a row's map.
struct PCDT_INFO {
    uint32_t m_uiClipType; // index into ClipMapTable; kClipEmpty for a hole
    uint8_t m_ucBitField;  // 0: whole bytes; otherwise the masked part of one byte
    uint8_t m_ucShift;     // the field's lowest bit
    uint8_t m_ucMask;      // the field's bits in place
    uint16_t m_usOffset;   // first byte, from the row's block base
};

/// A clip type: a value is valid in min..max and stored as value + bias.
struct CLIP_MAP {
    int32_t m_iMin;
    int32_t m_iMax;
    int32_t m_iBias;
    int32_t m_iFlag; // set for types 26..31 and 36; nothing reads it
};

/// kClipMapCount entries.
extern const CLIP_MAP ClipMapTable[];

/// Number of valid indexes of each row 0..127 (0 for rows without parameters).
extern const std::array<uint16_t, kParamRowCount> comb_maxparamnum_tbl;

/// The one-entry empty map of rows 0..125 that have no parameters.
extern const PCDT_INFO ParamMapNone[1];

/// The map of row 0..127; null for rows 126, 127 and outside 0..127. The four timbres share
/// their maps.
const PCDT_INFO* get_pcdtinfo(int row);

/// The entry of (row, index), or null when the address has no field (row outside 0..127,
/// index not below the row's count, or an empty entry).
const PCDT_INFO* GetParamEntry(int row, int index);

/// Offset in COMB_PARAM of the block that row's map entries count from; -1 for rows without
/// parameters.
int GetParamBlockBase(int row);

/// Get and set routine of one group (row / 16). Each receives the whole record and finds its
/// row's block base itself; a set returns the value stored.
struct FUNC_PROG_INFO {
    int (*m_pGet)(COMB_PARAM* record, int row, int index);
    int (*m_pSet)(COMB_PARAM* record, int row, int index, int value);
};

constexpr int kFuncProgGroupCount = 8;
extern const FUNC_PROG_INFO FuncProgTbl[kFuncProgGroupCount];

// The group routines; the program parameter access code defines them.
int Get_CombCommon(COMB_PARAM* record, int row, int index);
int Set_CombCommon(COMB_PARAM* record, int row, int index, int value);
int Get_TimbParam(COMB_PARAM* record, int row, int index);
int Set_TimbParam(COMB_PARAM* record, int row, int index, int value);
int Get_VcdParam(COMB_PARAM* record, int row, int index);
int Set_VcdParam(COMB_PARAM* record, int row, int index, int value);
int Get_MFxParam(COMB_PARAM* record, int row, int index);
int Set_MFxParam(COMB_PARAM* record, int row, int index, int value);
int Get_ArpParam(COMB_PARAM* record, int row, int index);
int Set_ArpParam(COMB_PARAM* record, int row, int index, int value);
