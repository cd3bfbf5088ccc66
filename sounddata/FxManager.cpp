/*
 * Keeps a working record of each insert slot and of the master effect, and updates effect blocks
 * when a type, knob assign or switch parameter changes. The row and column of an edit select the
 * record. SetFxInstDSPInfo has to record a parameter edit before RenewIFxParam or RenewMFxParam
 * runs, because these read the switch value from the record and not from the block. The Init
 * functions that take an effect fill only the caller's block and leave the records alone.
 */
#include "FxManager.h"

#include "FxCatalog.h"

#include <algorithm>

namespace {

constexpr int kNoParamClipType = 73; // 0..0: bytes beyond a type's parameters are stored as 0
constexpr int kIFxRowFirst = 25;     // insert-effect row of timbre block 0
constexpr int kIFxRowStep = 16;
constexpr int kIFxRowCount = 4;
constexpr int kMFxCommonRow = 96;
constexpr int kMFxParamRow = 97;
constexpr int kIFx2FirstColumn = 48;

// Timbre block t owns entries 2t and 2t + 1, for its insert effects 1 and 2.
tagFxInstDSPInfo atIFxDSPInfo[kIFxSlotCount];
tagFxInstDSPInfo atMFxDSPInfo;

// Timbre block of an insert-effect row, or -1 for any other row.
int IFxTimbreBlock(int row) {
    // Rows 25, 41, 57 and 73 give blocks 0 to 3. Row 89 also lies on the step but fails the count
    // test.
    const int offset = row - kIFxRowFirst;
    if (offset < 0 || offset % kIFxRowStep != 0 || offset / kIFxRowStep >= kIFxRowCount) {
        return -1;
    }
    return offset / kIFxRowStep;
}

int ClipTypeOf(const INST_BOX& box, int k) {
    if (k < 0 || k >= box.m_byParamCount) {
        return kNoParamClipType;
    }
    return box.m_atParam[k].m_iClipType;
}

// Writes the start bytes of a type and, when copies is not null, the same bytes there. Entries
// past the type's parameter count keep their old content in both.
void WriteDefaults(std::uint8_t* params, const INST_BOX& box, std::uint8_t* copies) {
    for (int k = 0; k < box.m_byParamCount; ++k) {
        params[k] = box.m_atParam[k].m_byDefault;
        if (copies != nullptr) {
            copies[k] = box.m_atParam[k].m_byDefault;
        }
    }
}

// The knob target that flipping parameter p chooses, or 0 when p is no switch of the record's
// type or its target is none.
int AltKnobTarget(const tagFxInstDSPInfo& info, int p, int* off, int* on) {
    if (p < 0 || p >= kFxParamMax) {
        return 0;
    }
    const ALTKNOBASS& alt = get_altknobass(info.m_iType);
    // In a row of zeros parameter 0 matches this test, but both targets are then 0 too, so the
    // result still means none.
    if (p == alt.m_bySwitch1) {
        *off = alt.m_byOffTarget1;
        *on = alt.m_byOnTarget1;
    } else if (p == alt.m_bySwitch2) {
        *off = alt.m_byOffTarget2;
        *on = alt.m_byOnTarget2;
    } else {
        return 0;
    }
    return info.m_abyParam[p] != 0 ? *on : *off;
}

} // namespace

void Init_fxmngparam() {
    for (tagFxInstDSPInfo& info : atIFxDSPInfo) {
        info = tagFxInstDSPInfo{};
        info.m_iKnobAssign2 = 1;
    }
    atMFxDSPInfo = tagFxInstDSPInfo{};
}

const tagFxInstDSPInfo& GetIFxDSPInfo(int slot) {
    // A slot out of range gets the record of slot 0. The reference is to live state, so it shows
    // later edits.
    return atIFxDSPInfo[slot >= 0 && slot < kIFxSlotCount ? slot : 0];
}

const tagFxInstDSPInfo& GetMFxDSPInfo() {
    return atMFxDSPInfo;
}

void InitIFxParameterOnFxManager(FX_PARAM* effect, int type) {
    WriteDefaults(effect->m_aucData + kFxParamByte, get_FxInstBoxtbl(type), nullptr);
}

void InitMFxParameterOnFxManager(MFX_PARAM* effect, int type) {
    WriteDefaults(effect->m_aucData + kMFxParamByte, get_MFxInstBoxtbl(type), nullptr);
}

void InitIFxParameter(FX_PARAM* effect, int type) {
    InitIFxParameterOnFxManager(effect, type);
    // FxSafeType keeps the type in range, so this pointer is not null. The catalogue marks a
    // missing knob target with -1, which is stored as 0.
    const tagFxType* fx = GetFxTypePtr(FxSafeType(type), false);
    effect->m_aucData[kFxKnobAssign1Byte] =
        static_cast<std::uint8_t>(std::max(fx->m_iKnobAssign1, 0));
    effect->m_aucData[kFxKnobAssign2Byte] =
        static_cast<std::uint8_t>(std::max(fx->m_iKnobAssign2, 0));
}

void InitMFxParameter(MFX_PARAM* effect, int type) {
    InitMFxParameterOnFxManager(effect, type);
    const tagFxType* fx = GetFxTypePtr(FxSafeType(type), true);
    effect->m_aucData[kMFxKnobAssignByte] =
        static_cast<std::uint8_t>(std::max(fx->m_iMasterKnobAssign, 0));
}

int get_ifx_prmtype(int column) {
    // The first four columns of insert effect 1 repeat for effect 2 from column 48.
    switch (column) {
    case 0:
    case 48:
        return kIFxPrmSwitch;
    case 1:
    case 49:
        return kIFxPrmType;
    case 2:
    case 3:
    case 50:
    case 51:
        return kIFxPrmKnobAssign;
    case 96:
    case 97:
    case 98:
    case 99:
        return kIFxPrmEq;
    default:
        return kIFxPrmParameter;
    }
}

int get_fxinstno(int column) {
    // Columns 16 and 64 are parameter 0. Columns before them give negative numbers, such as -15
    // for column 1, so callers must check the range.
    return column < kIFx2FirstColumn ? column - 16 : column - 64;
}

int get_fx_cliptype(int k, int type) {
    return ClipTypeOf(get_FxInstBoxtbl(type), k);
}

int get_mfx_cliptype(int k, int type) {
    return ClipTypeOf(get_MFxInstBoxtbl(type), k);
}

int Clip_val_IFx(int /*row*/, int column, int value) {
    // Insert effect 2 cannot hold the two wide types, which take both slots.
    return std::clamp(value, 0, column == 49 ? 28 : 30);
}

bool IsRoomRevType(int row, int value) {
    // The two reverb catalogues take their type texts from different rows, so the room types have
    // other numbers in the master effect.
    if (row >= kMFxCommonRow) {
        return value == 4 || value == 5; // "Room", "BrightRoom"
    }
    return value == 2; // "Room"
}

void SetFxInstDSPInfo(int row, int column, int stored) {
    tagFxInstDSPInfo* info = nullptr;
    int p = column;
    if (row == kMFxParamRow) {
        info = &atMFxDSPInfo;
    } else if (const int t = IFxTimbreBlock(row); t >= 0) {
        info = &atIFxDSPInfo[2 * t + (column < kIFx2FirstColumn ? 0 : 1)];
        p = get_fxinstno(column);
    }
    // Columns that hold no parameter fall outside 0..19 and are ignored: column 2 gives -14 and
    // column 96 gives 32.
    if (info != nullptr && p >= 0 && p < kFxParamMax) {
        info->m_abyParam[p] = static_cast<std::uint8_t>(stored);
    }
}

void RenewIFxParam(int row, int column, std::uint8_t* block, int type, int kind) {
    const int t = IFxTimbreBlock(row);
    if (t < 0) {
        return;
    }
    const int e = column < kIFx2FirstColumn ? 0 : 1;
    // Both insert effects lie in one block, the second kFxBlockSize bytes after the first. Row 57,
    // column 50 therefore works on effect 2 of timbre block 2, which is slot 5.
    std::uint8_t* effect = block + kFxBlockSize * e;
    tagFxInstDSPInfo& info = atIFxDSPInfo[2 * t + e];

    switch (kind) {
    case kIFxPrmType: {
        info.m_iType = FxSafeType(type);
        const INST_BOX& box = get_FxInstBoxtbl(info.m_iType);
        // Each of these lines sets the block byte and the record together, so the two agree after
        // a type change.
        info.m_iKnobAssign1 = effect[kFxKnobAssign1Byte] = box.m_byKnobAssign1;
        info.m_iKnobAssign2 = effect[kFxKnobAssign2Byte] = box.m_byKnobAssign2;
        WriteDefaults(effect + kFxParamByte, box, info.m_abyParam);
        break;
    }
    case kIFxPrmKnobAssign:
        if (column == 2 || column == 50) {
            // The block must already hold the new assign; only its masked bits reach the record.
            info.m_iKnobAssign1 = effect[kFxKnobAssign1Byte] & kFxKnobAssignMask;
        } else {
            info.m_iKnobAssign2 = effect[kFxKnobAssign2Byte] & kFxKnobAssignMask;
        }
        break;
    case kIFxPrmParameter: {
        int off = 0;
        int on = 0;
        const int target = AltKnobTarget(info, get_fxinstno(column), &off, &on);
        if (target == 0) {
            break;
        }
        // A knob follows the switch only while it is on one of the two targets. With targets 4 and
        // 7, a knob on 4 moves to 7 when the switch becomes non-zero, and a knob on 9 stays.
        if (info.m_iKnobAssign1 == off || info.m_iKnobAssign1 == on) {
            info.m_iKnobAssign1 = effect[kFxKnobAssign1Byte] = static_cast<std::uint8_t>(target);
        }
        if (info.m_iKnobAssign2 == off || info.m_iKnobAssign2 == on) {
            info.m_iKnobAssign2 = effect[kFxKnobAssign2Byte] = static_cast<std::uint8_t>(target);
        }
        break;
    }
    default: // the switch and the equalizer have no follow-up
        break;
    }
}

void RenewMFxParam(int row, int column, MFX_PARAM* effect, int type) {
    std::uint8_t* block = effect->m_aucData;
    tagFxInstDSPInfo& info = atMFxDSPInfo;
    // This row has the type in column 1 and the knob assign in column 2. In the parameter row the
    // column itself is the parameter number.
    if (row == kMFxCommonRow) {
        if (column == 1) {
            info.m_iType = FxSafeType(type);
            const INST_BOX& box = get_MFxInstBoxtbl(info.m_iType);
            info.m_iKnobAssign1 = block[kMFxKnobAssignByte] = box.m_byMasterKnobAssign;
            WriteDefaults(block + kMFxParamByte, box, info.m_abyParam);
        } else if (column == 2) {
            info.m_iKnobAssign1 = block[kMFxKnobAssignByte] & kFxKnobAssignMask;
        }
        return;
    }
    if (row != kMFxParamRow) {
        return;
    }
    int off = 0;
    int on = 0;
    const int target = AltKnobTarget(info, column, &off, &on);
    // The master effect has a single knob assign, so only the first field of the record is moved.
    if (target != 0 && (info.m_iKnobAssign1 == off || info.m_iKnobAssign1 == on)) {
        info.m_iKnobAssign1 = block[kMFxKnobAssignByte] = static_cast<std::uint8_t>(target);
    }
}
