#include "CIxoCtrlButton.h"
#include "CIxoBmp.h"
#include "CIxoControlListener.h"
#include "IxoCtrlShared.h"

namespace {
constexpr int32_t kPressBit = INT32_MIN;
}

const tagIxoCtrlButtonParam CIxoCtrlButton::sm_mInitParam = {0,       0, 0, 0, nullptr,
                                                             nullptr, 0, 0, 1, 0};

CIxoCtrlButton::CIxoCtrlButton() : m_sParam(sm_mInitParam) {}

bool CIxoCtrlButton::Create(const tagIxoCtrlButtonParam* param, int32_t id, int32_t extra) {
    if (!param)
        return false;
    int32_t h = param->height;
    if (!h) {
        if (param->states <= 0)
            return false; // nothing to divide the strip by
        h = param->bmp ? param->bmp->GetHeight() / (param->states * 2) : 0;
    }
    m_sParam = *param;
    if (!m_sParam.width)
        m_sParam.width = param->bmp ? param->bmp->GetWidth() : 0;
    m_sParam.height = h;
    m_sRect = {param->x, param->y, param->x + m_sParam.width, param->y + h};
    m_iId = id;
    m_iExtraValue = extra;
    m_iPressed = 0;
    return true;
}

void CIxoCtrlButton::Destroy() {
    m_sParam = sm_mInitParam;
    CIxoControl::Destroy();
}

void CIxoCtrlButton::SetIntValue(int32_t value, bool redraw) {
    if (value < 0)
        value = 0;
    if (value >= m_sParam.states)
        value = m_sParam.states - 1;
    IxoCtrlStoreIntValue(this, value, redraw);
}

void CIxoCtrlButton::Draw(CIxoDrawContext* context) {
    if (!context || !m_bVisible)
        return;
    IxoCtrlClearAndDrawFrame(context, m_sRect, m_sParam.backBmp, m_sParam.backX, m_sParam.backY,
                             m_sParam.bmp, 2 * m_iValue + (m_iPressed ? 1 : 0));
}

bool CIxoCtrlButton::OnIxoMouseLButtonDown(CIxoMouse*, int x, int y, int32_t modifiers) {
    if (m_pListener && m_pListener->OnIxoCtrlMouseLButtonDown(this, x, y, modifiers))
        return true;
    IxoCtrlReleaseKeyFocus();
    m_iPressed = kPressBit;
    m_bNeedDraw = true;
    IxoCtrlSetCapture(this);
    SetMouseCursorForMouseDown();
    return true;
}

bool CIxoCtrlButton::OnIxoMouseLButtonDoubleClick(CIxoMouse* mouse, int x, int y,
                                                  int32_t modifiers) {
    return OnIxoMouseLButtonDown(mouse, x, y, modifiers);
}

bool CIxoCtrlButton::OnIxoMouseLButtonUp(CIxoMouse*, int, int, int32_t) {
    if (!IxoCtrlHoldsCapture(this))
        return false;
    if (m_iPressed) {
        IxoCtrlReleaseCapture(this);
        m_iPressed = 0;
        if (m_pListener)
            m_pListener->OnIxoCtrlIntValueChanged(this, m_iValue);
        m_bNeedDraw = true;
    } else {
        IxoCtrlReleaseCapture(this);
        if (m_pListener)
            m_pListener->OnIxoCtrlEndEdit(this);
    }
    return true;
}

bool CIxoCtrlButton::OnIxoMouseMove(CIxoMouse*, int x, int y, int32_t modifiers) {
    if (m_pListener && m_pListener->OnIxoCtrlMouseMove(this, x, y, modifiers))
        return true;
    if (IxoCtrlHoldsCapture(this)) {
        const bool inside =
            x >= 0 && x < IxoGetRectWidth(&m_sRect) && y >= 0 && y < IxoGetRectHeight(&m_sRect);
        const int32_t pressed = inside ? kPressBit : 0;
        if (pressed != m_iPressed) {
            m_iPressed = pressed;
            m_bNeedDraw = true;
        }
    }
    return true;
}

bool CIxoCtrlButton::OnIxoMouseLostCapture(CIxoMouse*) {
    if (m_iPressed) {
        m_iPressed = 0;
        m_bNeedDraw = true;
    }
    return true;
}
