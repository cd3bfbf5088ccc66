/*
 * Sets up a two-state switch from an application record and filters value changes and presses
 * before they reach the base switch. Create stores the record first because CreateSwitch reads
 * position and bitmaps from the stored copy, not from its arguments.
 */
#include "CCustomSwitch.h"

bool CCustomSwitch::Create(const tagCustomSwitchParam* param, int32_t id, int32_t extra) {
    if (!param)
        return false;
    m_sCustomParam = *param;
    return CreateSwitch(0, 0, id, extra);
}

bool CCustomSwitch::CreateSwitch(int32_t width, int32_t height, int32_t id, int32_t extra) {
    tagIxoCtrlSwitchParam sw{};
    sw.x = m_sCustomParam.m_iX;
    sw.y = m_sCustomParam.m_iY;
    sw.width = width;
    sw.height = height;
    sw.bmp = m_sCustomParam.m_pBmp;
    sw.backBmp = m_sCustomParam.m_pBmpBack;
    sw.backX = m_sCustomParam.m_iX;
    sw.backY = m_sCustomParam.m_iY;
    sw.states = 2;
    return CIxoCtrlSwitch::Create(&sw, id, extra);
}

void CCustomSwitch::Erase(CIxoDrawContext* context) {
    EraseFromBack(this, context, m_sCustomParam.m_pBmpBack, m_sCustomParam.m_iX,
                  m_sCustomParam.m_iY);
}

void CCustomSwitch::SetValue(int32_t value) {
    // Setting the value it already has ends here, without a redraw request.
    if (value != GetValue())
        SetIntValue(value, true);
}

void CCustomSwitch::SetEnabled(bool enabled) {
    ApplyEnabledLook(this, enabled, m_sCustomParam.m_pBmp, m_sCustomParam.m_pBmpDisabled,
                     [this](CIxoBmp* bmp) { SetStripBmp(bmp); });
}

bool CCustomSwitch::OnIxoMouseLButtonDown(CIxoMouse* mouse, int x, int y, int32_t modifiers) {
    // While disabled, the press is answered with true but never reaches the base, so it cannot
    // toggle the switch.
    if (!m_bEnabled)
        return true;
    return CIxoCtrlSwitch::OnIxoMouseLButtonDown(mouse, x, y, modifiers);
}
