#pragma once
#include "CCustomSwitch.h"

/// Creation record of an application LED (eleven words).
struct tagCustomLedParam {
    int32_t m_iX;
    int32_t m_iY;
    int32_t m_iWidth;  ///< 0: from the strip
    int32_t m_iHeight; ///< 0: from the strip
    CIxoBmp* m_pBmp;   ///< two frames per state, two states
    CIxoBmp* m_pBmpBack;
    int32_t m_iGroup;        ///< for the editor: LEDs of one group form a radio set
    int32_t m_iValue;        ///< for the editor: the parameter value this LED stands for
    int32_t m_iMin;          ///< what GetMinValue answers
    int32_t m_iMax;          ///< what GetMaxValue answers
    CIxoBmp* m_pBmpDisabled; ///< null: hidden when disabled
};

/// A two-state lit switch that stands for one value of a parameter. Main thread only.
class CCustomLed : public CCustomSwitch {
public:
    CCustomLed() = default;

    bool Create(const tagCustomLedParam* param, int32_t id, int32_t extra);
    using CCustomSwitch::Create;

    int32_t GetMinValue() override { return m_sLedParam.m_iMin; }
    int32_t GetMaxValue() override { return m_sLedParam.m_iMax; }
    int32_t GetControlType() override { return CUSTOMCTRL_LED; }
    const tagCustomLedParam& GetLedParam() const { return m_sLedParam; }

private:
    tagCustomLedParam m_sLedParam{};
};
