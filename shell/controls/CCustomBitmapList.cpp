#include "CCustomBitmapList.h"

bool CCustomBitmapList::Create(const tagCustomBitmapListParam* param, int32_t id, int32_t extra) {
    if (!param)
        return false;
    m_sCustomParam = *param;
    tagIxoCtrlBitmapListParam list{};
    list.x = param->m_iX;
    list.y = param->m_iY;
    list.bmp = param->m_pBmp;
    list.backBmp = param->m_pBmpBack;
    BackSource(param->m_iX, param->m_iY, &list.backX, &list.backY);
    list.frames = param->m_iFrames;
    return CreateMarked(this, [&] { return CIxoCtrlBitmapList::Create(&list, id, extra); });
}

void CCustomBitmapList::Erase(CIxoDrawContext* context) {
    int32_t sx = 0, sy = 0;
    BackSource(m_sCustomParam.m_iX, m_sCustomParam.m_iY, &sx, &sy);
    EraseFromBack(this, context, m_sCustomParam.m_pBmpBack, sx, sy);
}

void CCustomBitmapList::SetValue(int32_t value, bool redraw) {
    if (value != GetValue())
        SetIntValue(value, redraw);
}

void CCustomBitmapList::SetEnabled(bool enabled) {
    if (enabled == m_bEnabled)
        return;
    m_bEnabled = enabled;
    ShowEnabled(this, enabled);
}
