#include "CIxoCtrlSwitch.h"
#include "CIxoBmp.h"
#include "CIxoControlListener.h"
#include "IxoCtrlShared.h"
#include <algorithm>

namespace {
constexpr int32_t kPressBit = INT32_MIN;
}

const tagIxoCtrlSwitchParam CIxoCtrlSwitch::sm_mInitParam = {0,       0, 1, 1, nullptr,
                                                             nullptr, 0, 0, 1, 0};

CIxoCtrlSwitch::CIxoCtrlSwitch() : m_sParam(sm_mInitParam) {}

void CIxoCtrlSwitch::Initialize() {
    m_sParam = sm_mInitParam;
    m_iPressed = 0;
}

bool CIxoCtrlSwitch::Create(const tagIxoCtrlSwitchParam* param, int32_t id, int32_t extra) {
    if (!param || !param->bmp)
        return false;
    const int32_t w = param->width ? param->width : param->bmp->GetWidth();
    int32_t h = param->height;
    if (!h) {
        if (param->states <= 0)
            return false; // nothing to divide the strip by
        h = (param->bmp->GetHeight() / param->states) / 2;
    }
    m_sParam = *param;
    m_sRect = {param->x, param->y, param->x + w, param->y + h};
    SetMinIntValue(0);
    SetMaxIntValue(param->states - 1);
    m_iId = id;
    m_iExtraValue = extra;
    m_iPressed = 0;
    m_bCreated = true;
    return true;
}

void CIxoCtrlSwitch::Destroy() {
    CIxoControl::Destroy();
    Initialize();
}

void CIxoCtrlSwitch::SetIntValue(int32_t value, bool redraw) {
    const int32_t pressed = value < 0 ? kPressBit : 0;
    if (pressed != m_iPressed) {
        m_iPressed = pressed;
        if (redraw)
            m_bNeedDraw = true;
    }
    value = std::max(GetMinIntValue(), std::min(value, GetMaxIntValue()));
    IxoCtrlStoreIntValue(this, value, redraw);
}

void CIxoCtrlSwitch::Draw(CIxoDrawContext* context) {
    if (!context || !m_bVisible)
        return;
    IxoCtrlClearAndDrawFrame(context, m_sRect, m_sParam.backBmp, m_sParam.backX, m_sParam.backY,
                             m_sParam.bmp, 2 * m_iValue + (m_iPressed ? 1 : 0));
}

bool CIxoCtrlSwitch::OnIxoMouseLButtonDown(CIxoMouse*, int x, int y, int32_t modifiers) {
    if (m_pListener && m_pListener->OnIxoCtrlMouseLButtonDown(this, x, y, modifiers))
        return true;
    IxoCtrlReleaseKeyFocus();
    IxoCtrlSetCapture(this);
    SetMouseCursorForMouseDown();
    m_iPressed = kPressBit;
    m_bNeedDraw = true;
    if (m_pListener) {
        m_pListener->OnIxoCtrlBeginEdit(this);
        m_pListener->OnIxoCtrlIntValueChanged(this, m_iValue | m_iPressed);
    }
    return true;
}

bool CIxoCtrlSwitch::OnIxoMouseLButtonDoubleClick(CIxoMouse* mouse, int x, int y,
                                                  int32_t modifiers) {
    return OnIxoMouseLButtonDown(mouse, x, y, modifiers);
}

bool CIxoCtrlSwitch::OnIxoMouseLButtonUp(CIxoMouse*, int, int, int32_t) {
    if (!IxoCtrlHoldsCapture(this))
        return false;
    IxoCtrlReleaseCapture(this); // the lost-capture handler reports the end of the press
    return true;
}

bool CIxoCtrlSwitch::OnIxoMouseMove(CIxoMouse*, int x, int y, int32_t modifiers) {
    if (m_pListener)
        m_pListener->OnIxoCtrlMouseMove(this, x, y, modifiers);
    return true;
}

bool CIxoCtrlSwitch::OnIxoMouseRButtonDown(CIxoMouse*, int x, int y, int32_t modifiers) {
    if (m_pListener)
        m_pListener->OnIxoCtrlMouseRButtonDown(this, x, y, modifiers);
    return true;
}

bool CIxoCtrlSwitch::OnIxoMouseLostCapture(CIxoMouse*) {
    m_iPressed = 0;
    m_bNeedDraw = true;
    if (m_pListener) {
        m_pListener->OnIxoCtrlIntValueChanged(this, m_iValue);
        m_pListener->OnIxoCtrlEndEdit(this);
    }
    return true;
}
