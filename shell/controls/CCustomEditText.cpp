/*
 * A value field that keeps its number as an internal integer in m_iValue and converts at its edge,
 * so callers work in parameter values and the framework base in internal ones. Create sets the
 * scale factor; both conversions use it together with the micro delta, which is why the limits are
 * worked out again whenever the micro delta changes. Drags are left to the base, while the wheel
 * reports through the shared helper.
 */
#include "CCustomEditText.h"
#include "CIxoControlListener.h"
#include "IxoCtrlShared.h"
#include <algorithm>
#include <cstring>

bool CCustomEditText::Create(const tagCustomEditTextParam* param, int32_t id, int32_t extra) {
    if (!param)
        return false;
    m_sCustomParam = *param;
    // Must be set before the limits are converted below, since ConvertToIntValue reads it. Scale 1
    // gives factor 2, so value 5 becomes 5 * 7 * 2 = 70.
    m_iScaleFactor = 2 * param->m_iScale;
    tagIxoCtrlCharEditTextParam text;
    text.m_iX = param->m_iX;
    text.m_iY = param->m_iY;
    text.m_iWidth = 0;
    text.m_iHeight = 0;
    text.m_pBmpChar = param->m_pBmpChar;
    text.m_pBmpBack = param->m_pBmpBack;
    BackSource(param->m_iX, param->m_iY, &text.m_iBackX, &text.m_iBackY);
    text.m_iCharWidth = 0;
    text.m_iCharHeight = 0;
    text.m_iLines = 1;
    text.m_iColumns = param->m_iColumns;
    text.m_iMin = ConvertToIntValue(param->m_iMin);
    text.m_iMax = ConvertToIntValue(param->m_iMax);
    text.m_iStep = m_iMicroDelta;
    text.m_pBmpSelChar = param->m_pBmpSelChar;
    m_iDragStep = m_iMicroDelta;
    return CreateMarked(this, [&] { return CIxoCtrlCharEditText::Create(&text, id, extra); });
}

void CCustomEditText::Destroy() {
    CIxoCtrlCharEditText::Destroy();
}

void CCustomEditText::Erase(CIxoDrawContext* context) {
    if (!m_bEraseBack)
        return;
    EraseAtBackSource(this, context, m_sCustomParam.m_pBmpBack, m_sCustomParam.m_iX,
                      m_sCustomParam.m_iY);
}

int32_t CCustomEditText::ConvertToIntValue(int32_t value) {
    const int32_t f = m_iScaleFactor;
    if (f > 0)
        return value * m_iMicroDelta * f;
    // A negative factor divides instead: with factor -2, value 4 becomes 4 * 7 / 2 = 14, and
    // ConvertFromIntValue turns 14 back into 4.
    if (f < 0)
        return value * m_iMicroDelta / -f;
    return value * m_iMicroDelta;
}

int32_t CCustomEditText::ConvertFromIntValue(int32_t internal) {
    const int32_t f = m_iScaleFactor;
    if (m_iMicroDelta == 0)
        return internal;
    // Integer division drops a drag that has not yet reached a whole value: with micro delta 7 and
    // factor 2, 27 still reads as 1 and 28 as 2.
    if (f > 0)
        return internal / m_iMicroDelta / f;
    if (f < 0)
        return internal / m_iMicroDelta * -f;
    return internal / m_iMicroDelta;
}

void CCustomEditText::SetValue(int32_t value) {
    // Comparing in parameter values keeps a partial drag: with factor 2, internal 75 already reads
    // as 5, so setting 5 does not pull it back to 70.
    if (value != GetValue())
        m_iValue = ConvertToIntValue(value);
}

void CCustomEditText::SetEnabled(bool enabled) {
    ApplyEnabledLook(this, enabled, m_sCustomParam.m_pBmpChar, m_sCustomParam.m_pBmpDisabled,
                     [this](CIxoBmp* bmp) { SetFontBmp(bmp); });
}

bool CCustomEditText::OnIxoMouseLButtonDown(CIxoMouse* mouse, int32_t x, int32_t y,
                                            int32_t modifiers) {
    if (!m_bEnabled)
        return true;
    return CIxoCtrlCharEditText::OnIxoMouseLButtonDown(mouse, x, y, modifiers);
}

bool CCustomEditText::OnIxoMouseWheelMoved(CIxoMouse*, int, int, int, int delta, int32_t) {
    if (!m_bEnabled || delta == 0)
        return false;
    const int32_t f = m_iScaleFactor;
    int32_t step = m_iMicroDelta;
    if (f > 0)
        step = f * m_iMicroDelta;
    else if (f < 0)
        step = std::max(1, m_iMicroDelta / -f);
    return ReportWheelValue(this, m_iValue, delta, step);
}

void CCustomEditText::GetText(char* buffer, int32_t size) {
    if (!buffer || size <= 0)
        return;
    std::strncpy(buffer, GetDisplayText(), static_cast<size_t>(size) - 1);
    buffer[size - 1] = '\0';
}

void CCustomEditText::ApplyLimits() {
    m_iMinValue = ConvertToIntValue(m_sCustomParam.m_iMin);
    m_iMaxValue = ConvertToIntValue(m_sCustomParam.m_iMax);
}

void CCustomEditText::SetMicroDelta(int32_t delta) {
    m_iDragStep = delta;
    SetDragStep(delta);
    // Outside mode 0 the micro delta is 1, but m_iDragStep still holds delta, so a later
    // SetMode(0) can bring it back.
    m_iMicroDelta = m_iMode == 0 ? delta : 1;
    ApplyLimits();
}

void CCustomEditText::SetMode(int32_t mode) {
    m_iMode = mode;
    m_iMicroDelta = mode == 0 ? m_iDragStep : 1;
    ApplyLimits();
}
