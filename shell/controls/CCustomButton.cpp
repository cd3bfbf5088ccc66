/*
 * Builds a one-state framework button from the application's record, whose stored copy later
 * supplies the background for erasing and the bitmaps for the enabled and disabled looks.
 */
#include "CCustomButton.h"

bool CCustomButton::Create(const tagCustomButtonParam* param, int32_t id, int32_t extra) {
    if (!param)
        return false;
    m_sCustomParam = *param;
    tagIxoCtrlButtonParam button{};
    PlaceStrip(button, *param);
    button.states = 1;
    return CreateMarked(this, [&] { return CIxoCtrlButton::Create(&button, id, extra); });
}

void CCustomButton::Erase(CIxoDrawContext* context) {
    EraseAtBackSource(this, context, m_sCustomParam.m_pBmpBack, m_sCustomParam.m_iX,
                      m_sCustomParam.m_iY);
}

void CCustomButton::SetValue(int32_t value) {
    // Setting the current value again causes no redraw.
    if (value != GetValue())
        SetIntValue(value, true);
}

void CCustomButton::SetEnabled(bool enabled) {
    ApplyEnabledLook(this, enabled, m_sCustomParam.m_pBmp, m_sCustomParam.m_pBmpDisabled,
                     [this](CIxoBmp* bmp) { SetStripBmp(bmp); });
}

bool CCustomButton::OnIxoMouseLButtonDown(CIxoMouse* mouse, int x, int y, int32_t modifiers) {
    // A disabled button returns true without reaching the base class, so the press never starts
    // there.
    if (!m_bEnabled)
        return true;
    return CIxoCtrlButton::OnIxoMouseLButtonDown(mouse, x, y, modifiers);
}
