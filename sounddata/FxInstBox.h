#pragma once
#include <cstdint>

// The synthesizer-side description of every effect type: how many parameters it has, the byte
// each parameter starts at when the type is chosen, how each parameter is clipped, and the knob
// assignments a type change gives. Constant data, safe to read from any thread.

inline constexpr int kFxTypeCount = 31; // types 0 ("No Effect") .. 30
inline constexpr int kFxParamMax = 20;  // parameters per effect block
inline constexpr int kAltKnobAssRows = 32;

/// One parameter of an effect type.
struct INST_PRM {
    std::uint8_t m_byDefault; // stored byte written when the type is chosen
    std::int32_t m_iClipType; // clip type of the parameter engine
};

/// One effect type as the synthesizer describes it.
struct INST_BOX {
    std::uint8_t m_byKnobAssign1;      // insert knob assign 1 after a type change
    std::uint8_t m_byKnobAssign2;      // insert knob assign 2 after a type change
    std::uint8_t m_byMasterKnobAssign; // master knob assign after a type change
    std::uint8_t m_byParamCount;       // 1..kFxParamMax; parameters beyond it are unused
    INST_PRM m_atParam[kFxParamMax];
};

/// The pair of knob targets that a switch parameter chooses between. A row of zeros means the
/// type has no such switch.
struct ALTKNOBASS {
    std::uint8_t m_bySwitch1, m_byOffTarget1, m_byOnTarget1;
    std::uint8_t m_bySwitch2, m_byOffTarget2, m_byOnTarget2;
};

extern const ALTKNOBASS altknobass_tbl[kAltKnobAssRows];

/// An effect type read from a record may be any byte; out of range it behaves as "No Effect".
constexpr int FxSafeType(int type) {
    return type >= 0 && type < kFxTypeCount ? type : 0;
}

// Lookups by effect type. A type outside 0..30 (a stray byte in a record) gives type 0.
const INST_BOX& get_FxInstBoxtbl(int type);
const INST_BOX& get_MFxInstBoxtbl(int type);
const ALTKNOBASS& get_altknobass(int type);
