/*
 * Turns presses and drags into clamped values reported to the listener, and draws the thumb where
 * the stored value puts it. A press starts an accumulator from the stored value or from the
 * pointer's position, moves add to it, and the release or a lost capture ends the edit. The mouse
 * handlers neither store the value nor move the thumb: CalcPosition must run after the value or
 * the limits change, since Draw uses the cached offset.
 */
#include "CIxoCtrlVerticalFader.h"
#include "CIxoBmp.h"
#include "CIxoControlListener.h"
#include "IxoCtrlShared.h"
#include <algorithm>

const tagIxoCtrlVerticalFaderParam CIxoCtrlVerticalFader::sm_mInitParam = {
    0, 0, 0, 0, nullptr, nullptr, 0, 0, 0, 0, 0, 0, 0, 0, 0, 16383, 0, 128, 16};

CIxoCtrlVerticalFader::CIxoCtrlVerticalFader() : m_sParam(sm_mInitParam) {}

bool CIxoCtrlVerticalFader::Create(const tagIxoCtrlVerticalFaderParam* param, int32_t id,
                                   int32_t extra) {
    if (!param)
        return false;
    m_sParam = *param;
    // The thumb size is settled before CalcPosition runs below, because the travel is the track
    // length minus the thumb height.
    if (!m_sParam.thumbWidth)
        m_sParam.thumbWidth = param->thumbBmp ? param->thumbBmp->GetWidth() : 0;
    if (!m_sParam.thumbHeight)
        m_sParam.thumbHeight = param->thumbBmp ? param->thumbBmp->GetHeight() : 0;
    m_sRect = {param->x, param->y, param->x + param->width, param->y + param->height};
    SetMinIntValue(param->minimum);
    SetMaxIntValue(param->maximum);
    SetIntValue(param->initialValue, true);
    CalcPosition();
    m_bDragging = false;
    m_bPressed = false;
    m_iId = id;
    m_iExtraValue = extra;
    return true;
}

void CIxoCtrlVerticalFader::Destroy() {
    m_sParam = sm_mInitParam;
    CIxoControl::Destroy();
}

int32_t CIxoCtrlVerticalFader::GetThumbOffset(int32_t v) const {
    const int64_t d = Travel();
    const int64_t bands = int64_t(m_sParam.maximum) - m_sParam.minimum + 1;
    if (d <= 0 || bands <= 0)
        return 0;
    // The travel + 1 pixel positions are shared evenly among the values, in 64 bits so that wide
    // ranges do not overflow the product. With travel 100 and values 0 to 127, 0 gives 100, 64
    // gives 100 - 101 * 64 / 128 = 50, and 127 gives 0.
    return static_cast<int32_t>(d - (d + 1) * (int64_t(v) - m_sParam.minimum) / bands);
}

void CIxoCtrlVerticalFader::CalcPosition() {
    m_iThumbOffset = GetThumbOffset(m_iValue);
}

void CIxoCtrlVerticalFader::Draw(CIxoDrawContext* context) {
    if (!context || !m_bVisible)
        return;
    IxoCtrlDrawBackground(context, m_sRect, m_sParam.backBmp, m_sParam.backX, m_sParam.backY);
    if (m_sParam.thumbBmp)
        context->CopyBmp(m_sRect.left + m_sParam.thumbX,
                         m_sRect.top + m_sParam.thumbY + m_iThumbOffset, m_sParam.thumbWidth,
                         m_sParam.thumbHeight, m_sParam.thumbBmp, 0, 0);
}

void CIxoCtrlVerticalFader::ReportAccumulator() {
    // Only the report is clamped; the accumulator keeps any overshoot, so a drag past an end must
    // come back as far before the reported value changes again.
    IxoCtrlReportValue(this,
                       std::max(GetMinIntValue(), std::min(m_iAccumulator, GetMaxIntValue())));
}

bool CIxoCtrlVerticalFader::OnIxoMouseLButtonDown(CIxoMouse*, int x, int y, int32_t modifiers) {
    if (m_pListener && m_pListener->OnIxoCtrlMouseLButtonDown(this, x, y, modifiers))
        return true;
    IxoCtrlReleaseKeyFocus();
    IxoCtrlSetCapture(this);
    SetMouseCursorForMouseDown();
    m_bPressed = true;
    if (x < m_sParam.thumbX || x >= m_sParam.thumbX + m_sParam.thumbWidth) {
        m_bDragging = false;
        return true; // captured without dragging until the button goes up
    }
    IxoCtrlReportBeginEdit(this);
    const int32_t top = m_sParam.thumbY + m_iThumbOffset;
    const int64_t d = Travel();
    // A track without travel takes this branch too, which keeps the division by d below away from
    // zero.
    if ((y >= top && y < top + m_sParam.thumbHeight) || d <= 0) {
        m_iAccumulator = m_iValue;
    } else {
        // Put the thumb's centre under the pointer.
        const int64_t range = int64_t(m_sParam.maximum) - m_sParam.minimum;
        const int64_t below = d - (y - m_sParam.thumbY - m_sParam.thumbHeight / 2);
        // With travel 100, thumbY 0, thumb height 20 and values 0 to 127, y = 35 gives below = 75
        // and a value of 75 * 127 / 100 = 95.
        m_iAccumulator = static_cast<int32_t>(m_sParam.minimum + below * range / d);
    }
    ReportAccumulator();
    m_iLastY = y;
    m_bDragging = true;
    return true;
}

bool CIxoCtrlVerticalFader::OnIxoMouseLButtonDoubleClick(CIxoMouse* mouse, int x, int y,
                                                         int32_t modifiers) {
    return OnIxoMouseLButtonDown(mouse, x, y, modifiers);
}

void CIxoCtrlVerticalFader::EndPress() {
    m_bPressed = false;
    m_bDragging = false;
    IxoCtrlReportEndEdit(this);
}

bool CIxoCtrlVerticalFader::OnIxoMouseLButtonUp(CIxoMouse*, int, int, int32_t) {
    if (!IxoCtrlHoldsCapture(this))
        return false;
    EndPress();
    IxoCtrlReleaseCapture(this); // the press has ended: the lost capture reports nothing more
    return true;
}

bool CIxoCtrlVerticalFader::OnIxoMouseMove(CIxoMouse*, int x, int y, int32_t modifiers) {
    if (m_pListener && m_pListener->OnIxoCtrlMouseMove(this, x, y, modifiers))
        return true;
    if (!m_bDragging || !IxoCtrlHoldsCapture(this))
        return false;
    const int32_t step = (modifiers & kIxoModifierShift) ? m_sParam.fineStep : m_sParam.step;
    // Moving up lowers y and raises the value: 3 pixels up at step 128 add 384. Pressing Shift
    // mid-drag affects only the movement since the last event.
    m_iAccumulator += step * (m_iLastY - y);
    ReportAccumulator();
    m_iLastY = y;
    return true;
}

bool CIxoCtrlVerticalFader::OnIxoMouseLostCapture(CIxoMouse*) {
    // The capture went elsewhere mid-press: the edit still ends, once.
    if (!m_bPressed)
        return false;
    EndPress();
    return true;
}
