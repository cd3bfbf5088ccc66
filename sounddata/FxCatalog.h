#pragma once
#include "FxValueText.h"

#include <cstdint>

// The effect-type catalogue: 31 insert-effect and 31 master-effect types (0 = "No Effect"),
// each with its name and up to 20 parameter descriptors. Parameter k of a type is byte 4 + k of
// an insert effect's FX_PARAM and byte 2 + k of the MFX_PARAM. A knob assign holds a parameter
// number; 0 ("Dry/Wet", never assignable) stands for none.
//
// The catalogue is constant and may be read from any thread.

constexpr int kFxCatalogTypeCount = 31;
constexpr int kFxCatalogParamCount = 20;

// Slot masks of a descriptor: the kinds of effect panel that show the parameter.
constexpr int kFxSlotInsert = 1;
constexpr int kFxSlotMaster = 2;
constexpr int kFxSlotBoth = 3;

/// One parameter of an effect type.
struct tagFxParameter {
    uint8_t m_ucUsed; // 0: the slot holds no parameter
    char m_szName[35];
    int m_iValueCount; // popup lists offer this many values; dry/wet's wet end is count - 1
    int m_iMin;
    int m_iMax;
    int m_iBias; // stored byte minus value
    FxValueTextProc m_pValueText;
    int m_iTableIndex; // value-text row or scaling entry of the routine
    uint8_t m_ucPopup;
    uint8_t m_ucKnobAssignable;
    int m_iSlotMask;
};

/// One effect type.
struct tagFxType {
    char m_szName[32];
    int m_iType;
    tagFxParameter m_asParam[kFxCatalogParamCount];
    int m_iHasTimeRatio;
    int m_iTimeRatioParam;   // -1 for none
    int m_iTempoSyncParam;   // -1 for none
    int m_iKnobAssign1;      // insert effects; -1 for none
    int m_iKnobAssign2;      // insert effects; -1 for none
    int m_iMasterKnobAssign; // the master effect; -1 for none
    int m_iWide;             // takes both insert slots of a timbre
};

/// The type's record, from the master catalogue or the insert one; null outside 0..30.
const tagFxType* GetFxTypePtr(int type, bool master);

/// Parameter index of the type; null for a type outside 0..30, an index outside 0..19 or an
/// unused descriptor.
const tagFxParameter* GetFxParameterPtr(int type, int index, bool master);

/// The text of a value (minimum..maximum, not the stored byte) of one parameter, into text of
/// size bytes; false when the parameter has none for that value.
bool GetFxParameterValueString(int type, int index, int value, char* text, int size, bool master);
