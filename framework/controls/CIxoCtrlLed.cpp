#include "CIxoCtrlLed.h"
#include "CIxoBmp.h"
#include "CIxoControlListener.h"
#include "IxoCtrlShared.h"
#include <algorithm>

namespace {
constexpr int32_t kPressBit = INT32_MIN;
}

CIxoCtrlLed::CIxoCtrlLed() = default;

bool CIxoCtrlLed::Create(const tagIxoCtrlLedParam* param, int32_t id, int32_t extra) {
    if (!param || !param->bmp)
        return false;
    int32_t w = param->width ? param->width : param->bmp->GetWidth();
    int32_t h = param->height;
    if (!h) {
        if (param->frames <= 0)
            return false; // nothing to divide the strip by
        h = param->bmp->GetHeight() / param->frames;
    }
    m_sParam = *param;
    m_sRect = {param->x, param->y, param->x + w, param->y + h};
    m_iId = id;
    m_iExtraValue = extra;
    SetMinIntValue(0);
    SetMaxIntValue(param->frames - 1);
    return true;
}

void CIxoCtrlLed::Destroy() {
    CIxoControl::Destroy();
    m_sParam = {};
}

void CIxoCtrlLed::SetIntValue(int32_t value, bool redraw) {
    value = std::max(GetMinIntValue(), std::min(value, GetMaxIntValue()));
    IxoCtrlStoreIntValue(this, value, redraw);
}

void CIxoCtrlLed::Draw(CIxoDrawContext* context) {
    if (!context || !m_bVisible)
        return;
    const int32_t w = IxoGetRectWidth(&m_sRect);
    const int32_t h = IxoGetRectHeight(&m_sRect);
    context->ClearRect(m_sRect.left, m_sRect.top, w, h);
    if (m_uBackColor) {
        context->SetBrushColor(m_uBackColor);
        context->FillRect(m_sRect.left, m_sRect.top, w, h);
    }
    IxoCtrlDrawFrame(context, m_sRect, m_sParam.backBmp, m_sParam.backX, m_sParam.backY,
                     m_sParam.bmp, m_iValue);
}

int32_t CIxoCtrlLed::GetParameter(int32_t index) const {
    switch (index) {
    case 0:
        return m_sParam.x;
    case 1:
        return m_sParam.y;
    case 2:
        return m_sParam.width;
    case 3:
        return m_sParam.height;
    case 6:
        return m_sParam.backX;
    case 7:
        return m_sParam.backY;
    case 8:
        return m_sParam.reserved;
    case 9:
        return m_sParam.frames;
    default:
        return 0;
    }
}

void CIxoCtrlLed::SetParameter(int32_t index, int32_t value, void* pointer, bool) {
    switch (index) {
    case 0:
        m_sParam.x = value;
        break;
    case 1:
        m_sParam.y = value;
        break;
    case 2:
        m_sParam.width = value;
        break;
    case 3:
        m_sParam.height = value;
        break;
    case 4:
        m_sParam.bmp = static_cast<CIxoBmp*>(pointer);
        break;
    case 5:
        m_sParam.backBmp = static_cast<CIxoBmp*>(pointer);
        break;
    case 6:
        m_sParam.backX = value;
        break;
    case 7:
        m_sParam.backY = value;
        break;
    case 8:
        m_sParam.reserved = value;
        break;
    case 9:
        m_sParam.frames = value;
        break;
    default:
        break;
    }
}

bool CIxoCtrlLed::OnIxoMouseLButtonDown(CIxoMouse*, int x, int y, int32_t modifiers) {
    if (m_pListener && m_pListener->OnIxoCtrlMouseLButtonDown(this, x, y, modifiers))
        return true;
    IxoCtrlReleaseKeyFocus();
    IxoCtrlSetCapture(this);
    if (m_pListener) {
        m_pListener->OnIxoCtrlBeginEdit(this);
        m_pListener->OnIxoCtrlIntValueChanged(this, m_iValue | kPressBit);
    }
    return true;
}

bool CIxoCtrlLed::OnIxoMouseLButtonDoubleClick(CIxoMouse* mouse, int x, int y, int32_t modifiers) {
    return OnIxoMouseLButtonDown(mouse, x, y, modifiers);
}

bool CIxoCtrlLed::OnIxoMouseLButtonUp(CIxoMouse*, int, int, int32_t) {
    if (m_pListener) {
        m_pListener->OnIxoCtrlIntValueChanged(this, m_iValue);
        m_pListener->OnIxoCtrlEndEdit(this);
    }
    IxoCtrlReleaseCapture(this);
    return true;
}

bool CIxoCtrlLed::OnIxoMouseMove(CIxoMouse*, int x, int y, int32_t modifiers) {
    if (m_pListener)
        m_pListener->OnIxoCtrlMouseMove(this, x, y, modifiers);
    return true;
}

bool CIxoCtrlLed::OnIxoMouseRButtonDown(CIxoMouse*, int x, int y, int32_t modifiers) {
    if (m_pListener)
        m_pListener->OnIxoCtrlMouseRButtonDown(this, x, y, modifiers);
    return true;
}

bool CIxoCtrlLed::OnIxoMouseLostCapture(CIxoMouse*) {
    if (m_pListener) {
        m_pListener->OnIxoCtrlIntValueChanged(this, m_iValue);
        m_pListener->OnIxoCtrlEndEdit(this);
    }
    return true;
}
