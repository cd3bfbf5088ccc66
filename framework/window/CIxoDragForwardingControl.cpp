/*
 * Passes the window's drag steps on to the control's listener, with this control as the sender and
 * the CIxoDrag left out. Each of the four overrides first runs BeforeForwardDrag, whether or not a
 * listener is set, and then returns the listener's answer, or false without a listener.
 */
#include "CIxoDragForwardingControl.h"
#include "CIxoControlListener.h"

bool CIxoDragForwardingControl::OnIxoDragTrackingEnterWindow(CIxoDrag*, CIxoDragFlavor* flavor,
                                                             int x, int y, int32_t modifiers,
                                                             int* effect) {
    BeforeForwardDrag(EIxoDragMessage::Enter, x, y, effect);
    return m_pListener &&
           m_pListener->OnIxoCtrlDragTrackingEnterControl(this, flavor, x, y, modifiers, effect);
}

bool CIxoDragForwardingControl::OnIxoDragTrackingInWindow(CIxoDrag*, CIxoDragFlavor* flavor, int x,
                                                          int y, int32_t modifiers, int* effect) {
    BeforeForwardDrag(EIxoDragMessage::In, x, y, effect);
    return m_pListener &&
           m_pListener->OnIxoCtrlDragTrackingInControl(this, flavor, x, y, modifiers, effect);
}

bool CIxoDragForwardingControl::OnIxoDragTrackingLeaveWindow(CIxoDrag*) {
    // The hook gets a null effect in this step alone by design, so an override that writes its
    // drop effect has to look at the message or the pointer first.
    BeforeForwardDrag(EIxoDragMessage::Leave, 0, 0, nullptr);
    return m_pListener && m_pListener->OnIxoCtrlDragTrackingLeaveControl(this);
}

bool CIxoDragForwardingControl::OnIxoDragReceive(CIxoDrag*, CIxoDragFlavor* flavor, int x, int y,
                                                 int32_t modifiers, int* effect) {
    BeforeForwardDrag(EIxoDragMessage::Receive, x, y, effect);
    return m_pListener && m_pListener->OnIxoCtrlDragReceive(this, flavor, x, y, modifiers, effect);
}
