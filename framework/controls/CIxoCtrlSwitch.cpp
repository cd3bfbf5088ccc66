/*
 * Turns a mouse press into an edit reported to the listener, without changing the stored value
 * itself. A press takes the capture and opens the edit. The release only gives the capture up, and
 * the lost-capture handler closes the edit, so a release and a capture taken away end the same
 * way.
 */
#include "CIxoCtrlSwitch.h"
#include "CIxoControlListener.h"
#include "IxoCtrlShared.h"

const tagIxoCtrlSwitchParam CIxoCtrlSwitch::sm_mInitParam = {0,       0, 1, 1, nullptr,
                                                             nullptr, 0, 0, 1, 0};

CIxoCtrlSwitch::CIxoCtrlSwitch() : CIxoCtrlStateStrip(sm_mInitParam) {}

bool CIxoCtrlSwitch::Create(const tagIxoCtrlSwitchParam* param, int32_t id, int32_t extra) {
    if (!param || !param->bmp || !CreateStrip(param, param->states, 2, id, extra))
        return false;
    SetMinIntValue(0);
    // Three states give values 0 to 2 and, with a released and a pressed frame each, frames 0 to
    // 5.
    SetMaxIntValue(param->states - 1);
    m_iPressed = 0;
    m_bCreated = true;
    return true;
}

void CIxoCtrlSwitch::SetIntValue(int32_t value, bool redraw) {
    // A value of 0 or more also clears the pressed look, even while the mouse button is still
    // held.
    SetPressed(value < 0 ? kIxoCtrlPressBit : 0, redraw);
    CIxoCtrlStateStrip::SetIntValue(value, redraw);
}

bool CIxoCtrlSwitch::OnIxoMouseLButtonDown(CIxoMouse*, int x, int y, int32_t modifiers) {
    if (m_pListener && m_pListener->OnIxoCtrlMouseLButtonDown(this, x, y, modifiers))
        return true;
    IxoCtrlReleaseKeyFocus();
    IxoCtrlSetCapture(this);
    SetMouseCursorForMouseDown();
    m_iPressed = kIxoCtrlPressBit;
    m_bNeedDraw = true;
    // The value goes out with bit 31 set: state 1 is reported as INT32_MIN + 1.
    IxoCtrlReportBeginEdit(this, m_iValue | m_iPressed);
    return true;
}

bool CIxoCtrlSwitch::OnIxoMouseLButtonUp(CIxoMouse*, int, int, int32_t) {
    if (!IxoCtrlHoldsCapture(this))
        return false;
    IxoCtrlReleaseCapture(this); // the lost-capture handler reports the end of the press
    return true;
}

bool CIxoCtrlSwitch::OnIxoMouseMove(CIxoMouse*, int x, int y, int32_t modifiers) {
    return IxoCtrlPassMouseMove(this, x, y, modifiers);
}

bool CIxoCtrlSwitch::OnIxoMouseRButtonDown(CIxoMouse*, int x, int y, int32_t modifiers) {
    return IxoCtrlPassRButtonDown(this, x, y, modifiers);
}

bool CIxoCtrlSwitch::OnIxoMouseLostCapture(CIxoMouse*) {
    m_iPressed = 0;
    m_bNeedDraw = true;
    IxoCtrlReportEndEdit(this, m_iValue);
    return true;
}
