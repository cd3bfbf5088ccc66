#include "CIxoCtrlBitmapList.h"
#include "CIxoBmp.h"
#include "IxoCtrlShared.h"
#include <algorithm>

const tagIxoCtrlBitmapListParam CIxoCtrlBitmapList::sm_mInitParam = {0,       0, 0, 0, nullptr,
                                                                     nullptr, 0, 0, 0, 1};

CIxoCtrlBitmapList::CIxoCtrlBitmapList() : m_sParam(sm_mInitParam) {}

bool CIxoCtrlBitmapList::Create(const tagIxoCtrlBitmapListParam* param, int32_t id, int32_t extra) {
    if (!param)
        return false;
    const int32_t stripW = param->bmp ? param->bmp->GetWidth() : 0;
    const int32_t stripH = param->bmp ? param->bmp->GetHeight() : 0;
    int32_t h = param->height;
    if (!h) {
        if (param->frames <= 0)
            return false; // nothing to divide the strip by
        h = stripH / param->frames;
    }
    m_sParam = *param;
    m_sParam.width = param->width ? param->width : stripW;
    m_sParam.height = h;
    m_sRect = {param->x, param->y, param->x + m_sParam.width, param->y + h};
    m_iMinValue = 0;
    m_iMaxValue = param->frames - 1;
    m_iId = id;
    m_iExtraValue = extra;
    return true;
}

void CIxoCtrlBitmapList::Destroy() {
    m_sParam = sm_mInitParam;
    CIxoControl::Destroy();
}

void CIxoCtrlBitmapList::SetIntValue(int32_t value, bool redraw) {
    value = std::max(m_iMinValue, std::min(value, m_iMaxValue));
    IxoCtrlStoreIntValue(this, value, redraw);
}

void CIxoCtrlBitmapList::Draw(CIxoDrawContext* context) {
    if (!context || !m_bVisible)
        return;
    // No clearing: the frame is drawn over whatever the layer holds.
    IxoCtrlDrawFrame(context, m_sRect, m_sParam.backBmp, m_sParam.backX, m_sParam.backY,
                     m_sParam.bmp, m_iValue);
}
