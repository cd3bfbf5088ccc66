#pragma once
#include "CFxParamLayer.h"

#include <array>
#include <cstdint>

/// One show/hide rule of an effect type. When the guard parameter (if any) holds guardValue
/// and the switch condition holds, the parameters of show become visible and those of hide
/// invisible. Rules run in order; only the final state counts.
struct tagFxRule {
    static constexpr int8_t kAlways = -1;
    static constexpr int8_t kOff = -2; // switch value 0
    static constexpr int8_t kOn = -3;  // switch value non-zero
    int8_t m_iGuard;                   // -1: none
    int8_t m_iGuardValue;
    int8_t m_iSwitch;
    int8_t m_iWhen; // kAlways, kOff, kOn or a value the switch must equal
    uint32_t m_uShow;
    uint32_t m_uHide;
    uint8_t m_uSlots; // kFxSlotInsert / kFxSlotMaster bits of the panels the rule applies to
};

/// Two alternative knob targets of which a switch selects one (off: first, on: second); when
/// a guard is given, neither may be chosen unless the guard parameter holds guardValue.
struct tagFxExclusivePair {
    int8_t m_iFirst;
    int8_t m_iSecond;
    int8_t m_iSwitch;
    int8_t m_iGuard;
    int8_t m_iGuardValue;
};

/// Everything one effect type's panel knows beyond the catalogue.
struct tagFxPanelLayout {
    std::array<tagFxControlInfo, CFxParamLayer::kParamCount> m_asControlInfo;
    const tagFxRule* m_pRules;
    int32_t m_iRuleCount;
    const tagFxExclusivePair* m_pPairs;
    int32_t m_iPairCount;
    /// Index into m_pPairs of the pair whose knob assign 1 follows its switch; -1 none.
    int32_t m_iRepointPair;
};

/// The panel data of types 1..30; null for any other type.
const tagFxPanelLayout* GetFxPanelLayout(int32_t type);

/// A panel of one catalogue type, all its behaviour read from the type's tables.
class CFxParamTypeLayer : public CFxParamLayer {
public:
    explicit CFxParamTypeLayer(int32_t type);
    bool OnCreate() override;
    const tagFxType* GetFxType() override;
    const tagFxControlInfo* GetFxControlInfo(int32_t parameter) override;
    bool OnFxParameterChanged(int32_t parameter) override;
    int32_t ChangeExclusiveKnobAssign(int32_t parameter) override;
    bool OnCheckKnobAssignable(int32_t parameter) override;
    /// "Reverb Time" reaches 29 in a room, 99 otherwise.
    void SetReverbTimeMax();

private:
    bool Holds(int32_t parameter, int32_t when);
    const tagFxExclusivePair* PairOf(int32_t parameter);
    int32_t m_iType;
    const tagFxPanelLayout* m_pLayout;
};

/// The named panel of catalogue type T.
template <int32_t T> class CFxParamEditLayerOf : public CFxParamTypeLayer {
public:
    CFxParamEditLayerOf() : CFxParamTypeLayer(T) {}
};

using CFxParamStCompressorEditLayer = CFxParamEditLayerOf<1>;
using CFxParamStLimiterEditLayer = CFxParamEditLayerOf<2>;
using CFxParamStGateEditLayer = CFxParamEditLayerOf<3>;
using CFxParamStFilterEditLayer = CFxParamEditLayerOf<4>;
using CFxParamStWahEditLayer = CFxParamEditLayerOf<5>;
using CFxParamStBandEqEditLayer = CFxParamEditLayerOf<6>;
using CFxParamDistortionEditLayer = CFxParamEditLayerOf<7>;
using CFxParamAmpSimulatorEditLayer = CFxParamEditLayerOf<8>;
using CFxParamTubePreampSimulatorEditLayer = CFxParamEditLayerOf<9>;
using CFxParamStDecimatorEditLayer = CFxParamEditLayerOf<10>;
using CFxParamReverbEditLayer = CFxParamEditLayerOf<11>;
using CFxParamEarlyReflectionsEditLayer = CFxParamEditLayerOf<12>;
using CFxParamLcrDelayEditLayer = CFxParamEditLayerOf<13>;
using CFxParamStDelayEditLayer = CFxParamEditLayerOf<14>;
using CFxParamAutoPanningDelayEditLayer = CFxParamEditLayerOf<15>;
using CFxParamStAutoPanningDelayEditLayer = CFxParamEditLayerOf<16>;
using CFxParamModulationDelayEditLayer = CFxParamEditLayerOf<17>;
using CFxParamStModulationDelayEditLayer = CFxParamEditLayerOf<18>;
using CFxParamTapeEchoEditLayer = CFxParamEditLayerOf<19>;
using CFxParamStChorusEditLayer = CFxParamEditLayerOf<20>;
using CFxParamCorvaneEnsembleEditLayer = CFxParamEditLayerOf<21>;
using CFxParamStFlangerEditLayer = CFxParamEditLayerOf<22>;
using CFxParamStPhaserEditLayer = CFxParamEditLayerOf<23>;
using CFxParamStTremoloEditLayer = CFxParamEditLayerOf<24>;
using CFxParamStRingModulatorEditLayer = CFxParamEditLayerOf<25>;
using CFxParamPitchShifterEditLayer = CFxParamEditLayerOf<26>;
using CFxParamGrainShifterEditLayer = CFxParamEditLayerOf<27>;
using CFxParamStVibratoEditLayer = CFxParamEditLayerOf<28>;
using CFxParamRotarySpeakerEditLayer = CFxParamEditLayerOf<29>;
using CFxParamTalkingModulatorEditLayer = CFxParamEditLayerOf<30>;

/// The panel of a type the catalogue does not know: only the knob-assign caption and an
/// empty field; it writes nothing.
class CFxParamAllEditLayer : public CFxParamLayer {
public:
    bool OnCreate() override {
        m_iEffectType = kFallbackType;
        return CFxParamLayer::OnCreate();
    }
    const tagFxControlInfo* GetFxControlInfo(int32_t parameter) override {
        if (parameter < 0 || parameter >= kParamCount)
            return nullptr;
        m_sInfo = {true, parameter};
        return &m_sInfo;
    }

private:
    tagFxControlInfo m_sInfo{};
};

/// The panel for a slot's stored type: none for 0, the type's panel for 1..30, the fallback
/// for any other value. The caller owns it.
CFxParamLayer* NewFxParamLayer(int32_t type);
