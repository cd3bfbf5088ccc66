#pragma once
#include "CCustomControl.h"
#include "CIxoCtrlEnvelopeCurve.h"

/// The envelope curve, whose drags the owner answers, with the uniform value interface at its
/// defaults. Main thread only.
class CCustomEnvelopeCurve : public CIxoCtrlEnvelopeCurve, public CCustomControl {
public:
    CCustomEnvelopeCurve() = default;

    /// The record goes to the framework control unchanged; a copy stays here.
    bool Create(const tagIxoCtrlEnvelopeCurveParam* param, int32_t id, int32_t extra) {
        if (!CIxoCtrlEnvelopeCurve::Create(param, id, extra))
            return false;
        m_sCustomParam = *param;
        return true;
    }
    int32_t GetControlType() override { return CUSTOMCTRL_ENVELOPE_CURVE; }
    CIxoControl* GetIxoControl() override { return this; }

private:
    tagIxoCtrlEnvelopeCurveParam m_sCustomParam{};
};
