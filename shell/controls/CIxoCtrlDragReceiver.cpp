/*
 * Keeps a rectangle that draws nothing, passes mouse moves over it to the listener and sets the
 * effect for drags before they are forwarded.
 */
#include "CIxoCtrlDragReceiver.h"
#include "CIxoControlListener.h"

bool CIxoCtrlDragReceiver::Create(const tagIxoCtrlDragReceiverParam* param, int32_t id,
                                  int32_t extra) {
    if (!param || param->m_iWidth <= 0 || param->m_iHeight <= 0)
        return false;
    m_sParam = *param;
    // Right and bottom are position plus size: x 10 and width 30 give a right edge of 40.
    m_sRect = {param->m_iX, param->m_iY, param->m_iX + param->m_iWidth,
               param->m_iY + param->m_iHeight};
    m_iId = id;
    m_iExtraValue = extra;
    m_bCreated = true;
    m_bNeedDraw = true;
    return true;
}

void CIxoCtrlDragReceiver::Destroy() {
    m_sParam = {};
    CIxoControl::Destroy();
}

bool CIxoCtrlDragReceiver::OnIxoMouseMove(CIxoMouse*, int x, int y, int32_t modifiers) {
    // Without a listener the move counts as not handled.
    return m_pListener && m_pListener->OnIxoCtrlMouseMove(this, x, y, modifiers);
}

// Every drag over the area is offered the move effect.
void CIxoCtrlDragReceiver::BeforeForwardDrag(EIxoDragMessage message, int, int, int* effect) {
    if (message != EIxoDragMessage::Leave && effect)
        *effect = 1;
}
