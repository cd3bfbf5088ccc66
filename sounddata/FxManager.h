#pragma once
#include "FxInstBox.h"
#include "ProgramParam.h"

#include <cstdint>

// The effect manager: the parameter engine's knowledge of effect columns and the follow-ups it
// runs after an effect value is stored (a new type brings its defaults, some switches move a
// knob assignment between two alternative parameters).
//
// Threading: the slot records are process-wide and unguarded; only the main thread stores
// effect values through the engine (the MIDI receive thread only reads programs through it), so
// only the main thread reaches the functions that write them (SetFxInstDSPInfo, RenewIFxParam,
// RenewMFxParam, Init_fxmngparam). The queries and the Init*Parameter writers touch no shared
// state.

// Byte layout of one insert-effect block (24 bytes) and of the master-effect block (22 bytes).
inline constexpr int kFxBlockSize = 24;
inline constexpr int kFxKnobAssign1Byte = 2;
inline constexpr int kFxKnobAssign2Byte = 3;
inline constexpr int kFxParamByte = 4;
inline constexpr int kMFxKnobAssignByte = 1;
inline constexpr int kMFxParamByte = 2;
inline constexpr std::uint8_t kFxKnobAssignMask = 0x1F;

// Kinds of an insert-effect row's column (get_ifx_prmtype).
enum : int {
    kIFxPrmSwitch = 0,
    kIFxPrmType = 1,
    kIFxPrmKnobAssign = 2,
    kIFxPrmParameter = 3,
    kIFxPrmEq = 4,
};

inline constexpr int kIFxSlotCount = 8; // slot 2t + e: timbre block t, insert effect e

/// What the manager last saw stored in one effect slot through the engine.
struct tagFxInstDSPInfo {
    int m_iType;                          // type taken through the last engine type change
    int m_iKnobAssign1;                   // insert: knob assign 1; master: the knob assign
    int m_iKnobAssign2;                   // insert only
    std::uint8_t m_abyParam[kFxParamMax]; // stored byte of each parameter
};

/// Start-up: every slot "No Effect", knob copies 0, insert knob assign 2 copies 1.
void Init_fxmngparam();

/// The slot records, for inspection. slot is 0..7; outside that the first record is given.
const tagFxInstDSPInfo& GetIFxDSPInfo(int slot);
const tagFxInstDSPInfo& GetMFxDSPInfo();

/// Parameter bytes 4 + k of an insert block := defaults of the type's description.
void InitIFxParameterOnFxManager(FX_PARAM* effect, int type);
/// Parameter bytes 2 + k of the master block := defaults of the type's description.
void InitMFxParameterOnFxManager(MFX_PARAM* effect, int type);

/// A newly chosen insert-effect type: its default parameters and the catalogue's knob
/// assignments. Bytes 0 and 1 (switch and type, reserved) are left to the caller.
void InitIFxParameter(FX_PARAM* effect, int type);
/// The same for the master effect; byte 0 (switch and type) is left to the caller.
void InitMFxParameter(MFX_PARAM* effect, int type);

/// Column kind of an insert-effect row (kIFxPrm...).
int get_ifx_prmtype(int column);
/// Parameter number of an insert-effect parameter column (column - 16, or column - 64 from 48).
int get_fxinstno(int column);
/// Clip type of parameter k of an insert or master type; 73 (0..0) beyond the type's count.
int get_fx_cliptype(int k, int type);
int get_mfx_cliptype(int k, int type);
/// An effect-type value clipped to what the column may hold (0..28 for insert effect 2).
int Clip_val_IFx(int row, int column, int value);
/// Whether a reverb "Type" value selects a room, for the insert rows or (96 up) the master.
bool IsRoomRevType(int row, int value);

/// Records the stored byte of an effect parameter just written by the engine.
void SetFxInstDSPInfo(int row, int column, int stored);
/// Follow-up after the engine stored a changed value in an insert-effect row. block is the
/// timbre's whole insert-effect area (both effects and the equalizer, 52 bytes); type the type
/// of the effect the column belongs to; kind get_ifx_prmtype(column).
void RenewIFxParam(int row, int column, std::uint8_t* block, int type, int kind);
/// Follow-up after the engine stored any value in row 96 or 97; type is the master's type.
void RenewMFxParam(int row, int column, MFX_PARAM* block, int type);
