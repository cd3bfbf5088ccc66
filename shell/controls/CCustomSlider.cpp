/*
 * A vertical fader that holds its value in internal units, kUnitsPerValue to one parameter value,
 * and derives its drag and wheel steps from the range and the thumb travel. SetValue goes through
 * SetIntValueExecute, which clamps, places the thumb and then picks its strip. Changing a limit
 * computes the steps again and passes them to the framework fader. The wheel only reports a value
 * to the listener.
 */
#include "CCustomSlider.h"
#include "CIxoControlListener.h"
#include "IxoInputCodes.h"
#include <algorithm>

void CCustomSlider::ComputeSteps(int32_t range) {
    const int32_t travel = m_sCustomParam.m_iTravel > 0 ? m_sCustomParam.m_iTravel : 1;
    const int32_t quotient = range / travel;
    // Both steps are at least 1, so a short range still moves and the wheel handler can divide by
    // the fine step. Over a travel of 100, a range of 1000 gives 10 and 2, and a range of 300
    // gives 3 and 1.
    m_iUnitsPerPixel = std::max(1, quotient);
    m_iFineUnitsPerPixel = std::max(1, quotient / 5);
}

bool CCustomSlider::Create(const tagCustomSliderParam* param, int32_t id, int32_t extra) {
    if (!param || param->m_iTravel <= 0)
        return false;
    // Stored before ComputeSteps, which reads the travel from it; the fader record below then
    // takes the steps.
    m_sCustomParam = *param;
    ComputeSteps((param->m_iMax - param->m_iMin) * kUnitsPerValue);
    tagIxoCtrlVerticalFaderParam fader{};
    fader.x = param->m_iX;
    fader.y = param->m_iY;
    fader.width = param->m_iWidth;
    fader.height = param->m_iHeight;
    fader.thumbBmp = param->m_pBmpThumb;
    fader.backBmp = param->m_pBmpBack;
    fader.backX = param->m_iX;
    fader.backY = param->m_iY;
    fader.trackLength = param->m_iTravel;
    fader.minimum = param->m_iMin * kUnitsPerValue;
    fader.maximum = param->m_iMax * kUnitsPerValue;
    fader.initialValue = 0;
    fader.step = m_iUnitsPerPixel;
    fader.fineStep = m_iFineUnitsPerPixel;
    m_pShownThumb = param->m_pBmpThumb;
    return CreateMarked(this, [&] { return CIxoCtrlVerticalFader::Create(&fader, id, extra); });
}

void CCustomSlider::Destroy() {
    CIxoCtrlVerticalFader::Destroy();
}

void CCustomSlider::Erase(CIxoDrawContext* context) {
    EraseFromBack(this, context, m_sCustomParam.m_pBmpBack, m_sCustomParam.m_iX,
                  m_sCustomParam.m_iY);
}

void CCustomSlider::SetIntValueExecute(int32_t internal, bool redraw, bool force) {
    internal = std::clamp(internal, std::min(m_iMinValue, m_iMaxValue), m_iMaxValue);
    if (internal != m_iValue || force) {
        m_iValue = internal;
        CalcPosition();
        if (redraw)
            m_bNeedDraw = true;
    }
    // Runs even when the value is unchanged; ShowStrip does nothing if the right strip is already
    // in place.
    SetSliderImage();
}

void CCustomSlider::SetValue(int32_t value, bool force) {
    if (value != GetValue() || force)
        SetIntValueExecute(value * kUnitsPerValue, true, force);
}

void CCustomSlider::SetSliderImage() {
    // -1 switches the special strips off, so a value of -1 cannot have one.
    const bool special = m_iSpecialValue != -1 && GetValue() == m_iSpecialValue;
    ShowStrip(this, m_pShownThumb,
              StripFor(m_bEnabled, special, m_sCustomParam.m_pBmpThumb, m_pBmpSpecial,
                       m_sCustomParam.m_pBmpDisabled, m_pBmpDisabledSpecial));
}

void CCustomSlider::SetMinValue(int32_t value) {
    if (value == GetMinValue())
        return;
    m_sCustomParam.m_iMin = value;
    SetLimits(value * kUnitsPerValue, m_iMaxValue);
    // Needs the limits SetLimits has just put in place. SetSteps then replaces the steps the fader
    // was given for the old range.
    ComputeSteps(m_iMaxValue - m_iMinValue);
    SetSteps(m_iUnitsPerPixel, m_iFineUnitsPerPixel);
    m_bNeedDraw = true;
}

void CCustomSlider::SetMaxValue(int32_t value) {
    if (value == GetMaxValue())
        return;
    m_sCustomParam.m_iMax = value;
    SetLimits(m_iMinValue, value * kUnitsPerValue);
    ComputeSteps(m_iMaxValue - m_iMinValue);
    SetSteps(m_iUnitsPerPixel, m_iFineUnitsPerPixel);
    m_bNeedDraw = true;
}

void CCustomSlider::SetEnabled(bool enabled) {
    // The bitmap offered is ignored, because the special value may call for another strip;
    // m_bEnabled is already updated when SetSliderImage runs.
    ApplyEnabledLook(this, enabled, m_sCustomParam.m_pBmpThumb, m_sCustomParam.m_pBmpDisabled,
                     [this](CIxoBmp*) { SetSliderImage(); });
}

bool CCustomSlider::OnIxoMouseLButtonDown(CIxoMouse* mouse, int x, int y, int32_t modifiers) {
    if (!m_bEnabled)
        return true;
    return CIxoCtrlVerticalFader::OnIxoMouseLButtonDown(mouse, x, y, modifiers);
}

bool CCustomSlider::OnIxoMouseWheelMoved(CIxoMouse*, int, int, int, int delta, int32_t modifiers) {
    if (!m_bEnabled || delta == 0)
        return false;
    const int32_t fine = m_iFineUnitsPerPixel;
    const int32_t step = (modifiers & kIxoModifierShift) ? fine : 15 * fine;
    // Rounding the start to a multiple of the fine step keeps notches on one grid: with a fine
    // step of 2, 75 starts from 74, and one notch reports 104, or 76 with Shift.
    return ReportWheelValue(this, m_iValue / fine * fine, delta, step);
}
