/*
 * Maps a value to a picture of the strip and mouse drags to reported values. A press picks the
 * drag mode and records the starting point and value; each move works from that state, which the
 * next press resets. Circular mode follows the pointer's angle, relative mode adds up turns, and
 * linear mode counts vertical pixels. Values are only reported, so the picture follows once the
 * listener stores one.
 */
#include "CIxoCtrlKnob.h"
#include "CIxoControlListener.h"
#include "IxoCtrlShared.h"
#include <algorithm>
#include <cmath>

namespace {
// The minimum points 6 degrees below 7 o'clock and the value grows clockwise through 312
// degrees; the 48 degrees left at the bottom are the gap, split in two end zones.
constexpr float kStartAngle = 4.2935099f;  // 246 degrees
constexpr float kSweepAngle = -5.4454274f; // -312 degrees
constexpr float kEndZone = 0.41887903f;    // 24 degrees
constexpr float kRelativeTurn = 5.235988f; // 300 degrees: the whole range, turning
constexpr float kTwoPi = 6.2831853f;

// Rounds down for negative values too, with a positive step: 12 becomes 10 and -7 becomes -10 for
// step 5. The step must not be 0.
int32_t FloorToMultiple(int32_t value, int32_t step) {
    const int32_t rest = value % step;
    return rest < 0 ? value - rest - step : value - rest;
}
} // namespace

CIxoCtrlKnob::CIxoCtrlKnob() : CIxoCtrlBitmapStrip(tagIxoCtrlKnobParam{}) {}

bool CIxoCtrlKnob::Create(const tagIxoCtrlKnobParam* param, int32_t id, int32_t extra) {
    if (!param || !param->bmp || !CreateStrip(param, param->frames, 1, id, extra))
        return false;
    SetMinIntValue(param->minimum);
    SetMaxIntValue(param->maximum);
    m_bNeedDraw = true;
    return true;
}

void CIxoCtrlKnob::SetBackBmp(CIxoBmp* bmp, bool redraw) {
    m_sParam.backBmp = bmp;
    if (redraw)
        m_bNeedDraw = true;
}

int32_t CIxoCtrlKnob::GetFrame(int32_t value) const {
    const int32_t frames = m_sParam.frames;
    // A zero maximum or a single picture would divide by zero.
    if (m_iMaxValue == 0 || frames <= 1)
        return 0;
    // The small subtraction keeps the maximum inside the strip: with 10 frames and maximum 100,
    // value 100 gives 9.89, frame 9, and value 50 gives 4.89, frame 4. The minimum plays no part.
    const float f =
        static_cast<float>(value) / static_cast<float>(m_iMaxValue) * static_cast<float>(frames) -
        1.0f / static_cast<float>(frames - 1);
    if (!(f > 0.0f))
        return 0;
    return std::min(static_cast<int32_t>(f), frames - 1);
}

// Works in control-local pixels, with y flipped so that angles grow counterclockwise from the
// right. The centre itself counts as pointing right, about 0.79.
float CIxoCtrlKnob::GetAngleFraction(int32_t x, int32_t y) const {
    const int32_t cx = IxoGetRectWidth(&m_sRect) / 2;
    const int32_t cy = IxoGetRectHeight(&m_sRect) / 2;
    float a = std::atan2(static_cast<float>(-(y - cy)), static_cast<float>(x - cx));
    if (a < 0.0f)
        a += kTwoPi;
    // Now measured from the maximum's angle: 312 degrees is the minimum, and straight up gives
    // 156, so fraction 0.5.
    a = a - kStartAngle - kSweepAngle;
    float n = a;
    if (n < 0.0f)
        n += kTwoPi;
    else if (n > kTwoPi)
        n -= kTwoPi;
    // The gap covers 312 to 360 degrees here. The half beyond 336 borders the maximum and sticks
    // to 1.0; the other half borders the minimum and sticks to 0.0.
    if (n > -kSweepAngle + kEndZone)
        return 1.0f;
    if (n > -kSweepAngle)
        return 0.0f;
    if (a > -kSweepAngle + kEndZone)
        a -= kTwoPi;
    else if (a < -kEndZone)
        a += kTwoPi;
    return 1.0f - a / -kSweepAngle;
}

int32_t CIxoCtrlKnob::GetRelativeTurn(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    const int32_t cx = IxoGetRectWidth(&m_sRect) / 2;
    const int32_t cy = IxoGetRectHeight(&m_sRect) / 2;
    // These angles run clockwise from the top, so their seam lies at the bottom.
    const float a1 = std::atan2(static_cast<float>(x1 - cx), static_cast<float>(cy - y1));
    float a2 = std::atan2(static_cast<float>(x2 - cx), static_cast<float>(cy - y2));
    // The sign gives the direction, positive for clockwise. Turning clockwise from 170 to -170
    // degrees crosses the seam, so the second angle becomes 190 and the turn 20 degrees; a range
    // of 127 then yields 8. The 64-bit products avoid overflow.
    const int64_t cross = int64_t(cx - x2) * (y1 - cy) - int64_t(cx - x1) * (y2 - cy);
    if (cross > 0 && a1 > a2)
        a2 += kTwoPi;
    else if (cross < 0 && a2 > a1)
        a2 -= kTwoPi;
    const float range = static_cast<float>(GetMaxIntValue()) - static_cast<float>(GetMinIntValue());
    return static_cast<int32_t>(range * (a2 / kRelativeTurn - a1 / kRelativeTurn));
}

int32_t CIxoCtrlKnob::ValueOfFraction(float fraction) {
    const float range = static_cast<float>(m_iMaxValue) - static_cast<float>(m_iMinValue);
    // Truncates toward zero before adding the minimum: half of -64..63 gives -64 + 63 = -1.
    return m_iMinValue + static_cast<int32_t>(range * fraction);
}

bool CIxoCtrlKnob::OnIxoMouseLButtonDown(CIxoMouse*, int x, int y, int32_t modifiers) {
    if (m_pListener && m_pListener->OnIxoCtrlMouseLButtonDown(this, x, y, modifiers))
        return true;
    // Runs before the value is read below, so a default the listener stores during this call
    // becomes the start of the drag.
    IxoCtrlApplyDefaultOnCommand(this, modifiers);
    m_sLastPoint = {x, y};
    m_iAccumulator = m_iLastValue = m_iValue;
    m_iDragMode = sm_iGlobalKnobMode;
    // Option also turns relative circular mode into linear.
    if (modifiers & kIxoModifierOption)
        m_iDragMode = sm_iGlobalKnobMode == kModeLinear ? kModeCircular : kModeLinear;
    switch (m_iDragMode) {
    case kModeCircular:
        // The value jumps to the pressed angle at once, and the begin report carries it.
        m_fLastFraction = GetAngleFraction(x, y);
        m_iLastValue = ValueOfFraction(m_fLastFraction);
        IxoCtrlReportBeginEdit(this, m_iLastValue);
        break;
    case kModeRelativeCircular:
        IxoCtrlReportBeginEdit(this);
        break;
    default:
        IxoCtrlReportBeginEdit(this, m_iAccumulator);
        break;
    }
    IxoCtrlStartDrag(this);
    return true;
}

bool CIxoCtrlKnob::OnIxoMouseLButtonDoubleClick(CIxoMouse* mouse, int x, int y, int32_t modifiers) {
    if (m_pListener && m_pListener->OnIxoCtrlMouseLButtonDoubleClick(this, x, y, modifiers))
        return true;
    return OnIxoMouseLButtonDown(mouse, x, y, modifiers);
}

// Sends no end report itself; that comes from OnIxoMouseLostCapture.
bool CIxoCtrlKnob::OnIxoMouseLButtonUp(CIxoMouse*, int, int, int32_t) {
    IxoCtrlReleaseCapture(this);
    return true;
}

bool CIxoCtrlKnob::OnIxoMouseMove(CIxoMouse*, int x, int y, int32_t modifiers) {
    if (m_pListener && m_pListener->OnIxoCtrlMouseMove(this, x, y, modifiers))
        return true;
    if (!IxoCtrlHoldsCapture(this))
        return false;
    const int32_t minimum = m_iMinValue;
    const int32_t maximum = m_iMaxValue;
    switch (m_iDragMode) {
    case kModeCircular: {
        // The last fraction is left alone while the pointer is across the gap. After 0.95, a
        // fraction of 0.1 still reports the maximum, and following resumes once the pointer is
        // within half the range of 0.95.
        float f = GetAngleFraction(x, y);
        // A jump of more than half the range crossed the gap: stay at the end it left.
        if (m_fLastFraction - f > 0.5f)
            f = 1.0f;
        else if (f - m_fLastFraction > 0.5f)
            f = 0.0f;
        else
            m_fLastFraction = f;
        const int32_t value = ValueOfFraction(f);
        if (value != m_iLastValue) {
            m_iLastValue = value;
            IxoCtrlReportValue(this, value);
        }
        break;
    }
    case kModeRelativeCircular: {
        const int32_t turned =
            m_iAccumulator + GetRelativeTurn(m_sLastPoint.x, m_sLastPoint.y, x, y);
        if (turned == m_iAccumulator)
            break; // keep the old point so that slow turns add up
        // The accumulator is not clamped, only the report is: at 130 with maximum 127, the excess
        // 3 must be turned back before the reported value falls.
        m_iAccumulator = turned;
        m_sLastPoint = {x, y};
        IxoCtrlReportValue(this, std::max(minimum, std::min(turned, maximum)));
        break;
    }
    default: {
        int32_t step = 1;
        if (!(modifiers & kIxoModifierShift)) {
            step = m_sParam.step;
            // Brings an off-grid value onto the step grid. From 12 with step 5, one pixel up gives
            // 10 + 5 = 15; one pixel down first rounds up to 15, then lands on 10. Testing for 0
            // first protects the modulo.
            if (step != 0 && m_iAccumulator % step != 0) {
                m_iAccumulator = FloorToMultiple(m_iAccumulator, step);
                if (y > m_sLastPoint.y)
                    m_iAccumulator += step;
            }
        }
        // Upward movement raises the value, since y grows downward. Like the relative mode, this
        // sum may run past the range.
        m_iAccumulator += step * (m_sLastPoint.y - y);
        const int32_t value = std::max(minimum, std::min(m_iAccumulator, maximum));
        if (value != m_iLastValue) {
            m_iLastValue = value;
            IxoCtrlReportValue(this, value);
        }
        m_sLastPoint = {x, y};
        break;
    }
    }
    return true;
}

bool CIxoCtrlKnob::OnIxoMouseRButtonDown(CIxoMouse*, int x, int y, int32_t modifiers) {
    return IxoCtrlPassRButtonDown(this, x, y, modifiers);
}

bool CIxoCtrlKnob::OnIxoMouseLostCapture(CIxoMouse*) {
    CIxoMouse::SetCursorById(kIxoCursorArrow);
    IxoCtrlReportEndEdit(this);
    return true;
}
