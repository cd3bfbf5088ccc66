/*
 * A knob whose internal value is the parameter value times the scale factor times 7, and whose
 * strip is chosen by SetKnobImage. Presses and moves run the framework handler with a filter as
 * listener, so that unchanged values do not reach the owner. m_iReportedValue carries the last
 * reported value from the press through the drag to the release, where a value not yet reported is
 * sent. Wheel reports do not pass the filter.
 */
#include "CCustomKnob.h"
#include "CIxoControlListener.h"
#include "IxoCtrlShared.h"
#include "IxoInputCodes.h"

bool CCustomKnob::Create(const tagCustomKnobParam* param, int32_t id, int32_t extra) {
    if (!param)
        return false;
    m_sCustomParam = *param;
    // Never 0 for a scale of 0, because ConvertFromIntValue divides by it. Scale 1 gives factor 2,
    // so value 10 is held as 10 * 2 * 7 = 140.
    m_iScaleFactor = 2 * (param->m_iScale == 0 ? 1 : param->m_iScale);
    tagIxoCtrlKnobParam knob{};
    knob.x = param->m_iX;
    knob.y = param->m_iY;
    knob.bmp = param->m_pBmpKnob;
    knob.backBmp = param->m_pBmpBack;
    knob.backX = param->m_iX;
    knob.backY = param->m_iY;
    knob.frames = param->m_iFrames;
    knob.minimum = param->m_iMin * m_iScaleFactor * kDragStep;
    knob.maximum = param->m_iMax * m_iScaleFactor * kDragStep;
    knob.step = kDragStep;
    m_pShownStrip = param->m_pBmpKnob;
    m_iMouseDownCursor = kPressCursor;
    return CreateMarked(this, [&] { return CIxoCtrlKnob::Create(&knob, id, extra); });
}

void CCustomKnob::Destroy() {
    m_bInEdit = false;
    CIxoCtrlKnob::Destroy();
}

void CCustomKnob::Erase(CIxoDrawContext* context) {
    if (m_bNeedDraw)
        EraseFromBack(this, context, m_sCustomParam.m_pBmpBack, m_sCustomParam.m_iX,
                      m_sCustomParam.m_iY);
}

void CCustomKnob::SetIntValue(int32_t value, bool redraw) {
    CIxoCtrlKnob::SetIntValue(value, redraw);
    SetKnobImage();
}

void CCustomKnob::SetValue(int32_t value) {
    if (value != GetValue())
        SetIntValue(ConvertToIntValue(value), true);
}

int32_t CCustomKnob::GetValue() {
    return ConvertFromIntValue(m_iValue);
}

void CCustomKnob::SetKnobImage() {
    const int32_t v = GetValue();
    const bool special =
        m_sCustomParam.m_iSpecialValue != -1 && v == m_sCustomParam.m_iSpecialValue;
    CIxoBmp* strip =
        StripFor(m_bEnabled, special, m_sCustomParam.m_pBmpKnob, m_sCustomParam.m_pBmpSpecial,
                 m_sCustomParam.m_pBmpDisabled, m_sCustomParam.m_pBmpDisabledSpecial);
    // Without a special in-edit strip the plain in-edit one serves at the special value too; with
    // neither, the strip chosen above stays.
    CIxoBmp* inEdit = special && m_pBmpInEditSpecial ? m_pBmpInEditSpecial : m_pBmpInEdit;
    if (m_bEnabled && m_bInEdit && inEdit)
        strip = inEdit;
    ShowStrip(this, m_pShownStrip, strip);
}

void CCustomKnob::SetEnabled(bool enabled) {
    ApplyEnabledLook(this, enabled, m_sCustomParam.m_pBmpKnob, m_sCustomParam.m_pBmpDisabled,
                     [this](CIxoBmp*) { SetKnobImage(); });
    // OnIxoMouseMove does not test m_bEnabled, so a drag in progress has to be ended here by
    // giving up the capture.
    if (!enabled)
        IxoCtrlReleaseCapture(this);
}

// A value equal to m_iValue still goes through when it differs from m_iReportedValue, so a change
// that is already stored but not yet announced is not lost.
void CCustomKnob::CReportFilter::OnIxoCtrlIntValueChanged(CIxoControl* control, int32_t value) {
    // The framework knob reports the unchanged value at a plain press: that is no edit.
    if (value == m_pKnob->m_iValue && value == m_pKnob->m_iReportedValue)
        return;
    m_pKnob->m_iReportedValue = value;
    if (m_pOwner)
        m_pOwner->OnIxoCtrlIntValueChanged(control, value);
}

template <class Call> bool CCustomKnob::Filtered(Call call) {
    CIxoControlListener* owner = m_pListener;
    if (!owner)
        return call();
    m_sFilter.m_pOwner = owner;
    m_pListener = &m_sFilter;
    const bool handled = call();
    // The owner may have been changed while the handler ran; keep what it set.
    if (m_pListener == &m_sFilter)
        m_pListener = owner;
    return handled;
}

bool CCustomKnob::OnIxoMouseLButtonDown(CIxoMouse* mouse, int x, int y, int32_t modifiers) {
    if (!m_bEnabled)
        return true;
    // The owner is taken to know the value at the press, so a click that moves nothing leaves no
    // difference to report at the release.
    m_iReportedValue = m_iValue;
    const bool handled =
        Filtered([&] { return CIxoCtrlKnob::OnIxoMouseLButtonDown(mouse, x, y, modifiers); });
    // The edit look starts only when the framework handler took the capture, since losing the
    // capture is what ends it.
    if (IxoCtrlHoldsCapture(this)) {
        m_bInEdit = true;
        SetKnobImage();
    }
    return handled;
}

bool CCustomKnob::OnIxoMouseMove(CIxoMouse* mouse, int x, int y, int32_t modifiers) {
    return Filtered([&] { return CIxoCtrlKnob::OnIxoMouseMove(mouse, x, y, modifiers); });
}

bool CCustomKnob::OnIxoMouseLostCapture(CIxoMouse* mouse) {
    // Saved first because the flag must be cleared before SetKnobImage picks the strip, yet the
    // report below still depends on it.
    const bool wasInEdit = m_bInEdit;
    m_bInEdit = false;
    const bool handled = CIxoCtrlKnob::OnIxoMouseLostCapture(mouse);
    SetKnobImage();
    // The release reports only a value the owner has not heard of yet: a plain click must
    // neither mark the library modified nor send anything.
    if (wasInEdit && m_iValue != m_iReportedValue && m_pListener) {
        m_iReportedValue = m_iValue;
        m_pListener->OnIxoCtrlIntValueChanged(this, m_iValue);
    }
    return handled;
}

bool CCustomKnob::OnIxoMouseWheelMoved(CIxoMouse*, int, int, int, int delta, int32_t modifiers) {
    if (!m_bEnabled || delta == 0)
        return false;
    const int32_t step = (modifiers & kIxoModifierShift) ? kDragStep : 10 * kDragStep;
    // The start is rounded to a multiple of 7 toward zero, so notches land on whole steps: from
    // 145 it is 140, and one notch reports 210, or 147 with Shift.
    return ReportWheelValue(this, m_iValue / kDragStep * kDragStep, delta, step);
}
