/*
 * Turns mouse presses into reports for a state button. A press takes the mouse capture and sets
 * the press bit, moves set or clear it as the pointer enters or leaves, and the release reads it
 * to choose between a value report and an end-edit report. These handlers do not assign the value
 * themselves.
 */
#include "CIxoCtrlButton.h"
#include "CIxoControlListener.h"
#include "IxoCtrlShared.h"

const tagIxoCtrlButtonParam CIxoCtrlButton::sm_mInitParam = {0,       0, 0, 0, nullptr,
                                                             nullptr, 0, 0, 1, 0};

CIxoCtrlButton::CIxoCtrlButton() : CIxoCtrlStateStrip(sm_mInitParam) {}

bool CIxoCtrlButton::Create(const tagIxoCtrlButtonParam* param, int32_t id, int32_t extra) {
    if (!param || !CreateStrip(param, param->states, 2, id, extra))
        return false;
    WriteSizeBack();
    m_iPressed = 0;
    return true;
}

void CIxoCtrlButton::SetIntValue(int32_t value, bool redraw) {
    if (value < 0)
        value = 0;
    // With 3 states a value of 5 becomes 2.
    if (value >= m_sParam.states)
        value = m_sParam.states - 1;
    IxoCtrlStoreShown(this, m_iValue, value, redraw);
}

bool CIxoCtrlButton::OnIxoMouseLButtonDown(CIxoMouse*, int x, int y, int32_t modifiers) {
    // A listener that returns true takes over the press: no capture, no pressed frame.
    if (m_pListener && m_pListener->OnIxoCtrlMouseLButtonDown(this, x, y, modifiers))
        return true;
    IxoCtrlReleaseKeyFocus();
    m_iPressed = kIxoCtrlPressBit;
    m_bNeedDraw = true;
    IxoCtrlSetCapture(this);
    SetMouseCursorForMouseDown();
    return true;
}

bool CIxoCtrlButton::OnIxoMouseLButtonUp(CIxoMouse*, int, int, int32_t) {
    if (!IxoCtrlHoldsCapture(this))
        return false;
    // The bit is read before the capture goes, because OnIxoMouseLostCapture clears it.
    if (m_iPressed) {
        IxoCtrlReleaseCapture(this);
        m_iPressed = 0;
        IxoCtrlReportValue(this, m_iValue);
        m_bNeedDraw = true;
    } else {
        IxoCtrlReleaseCapture(this);
        IxoCtrlReportEndEdit(this);
    }
    return true;
}

bool CIxoCtrlButton::OnIxoMouseMove(CIxoMouse*, int x, int y, int32_t modifiers) {
    if (m_pListener && m_pListener->OnIxoCtrlMouseMove(this, x, y, modifiers))
        return true;
    if (IxoCtrlHoldsCapture(this)) {
        // x and y are relative to the control, so the test needs its size and not its position.
        const bool inside =
            x >= 0 && x < IxoGetRectWidth(&m_sRect) && y >= 0 && y < IxoGetRectHeight(&m_sRect);
        SetPressed(inside ? kIxoCtrlPressBit : 0, true);
    }
    return true;
}

bool CIxoCtrlButton::OnIxoMouseLostCapture(CIxoMouse*) {
    SetPressed(0, true);
    return true;
}
