/*
 * Builds the framework's bitmap list from the application's record and keeps a copy of that
 * record, from which Erase later takes the background bitmap and position.
 */
#include "CCustomBitmapList.h"

bool CCustomBitmapList::Create(const tagCustomBitmapListParam* param, int32_t id, int32_t extra) {
    if (!param)
        return false;
    m_sCustomParam = *param;
    tagIxoCtrlBitmapListParam list{};
    PlaceStrip(list, *param);
    list.frames = param->m_iFrames;
    return CreateMarked(this, [&] { return CIxoCtrlBitmapList::Create(&list, id, extra); });
}

void CCustomBitmapList::Erase(CIxoDrawContext* context) {
    EraseAtBackSource(this, context, m_sCustomParam.m_pBmpBack, m_sCustomParam.m_iX,
                      m_sCustomParam.m_iY);
}

void CCustomBitmapList::SetValue(int32_t value, bool redraw) {
    // An unchanged value returns without drawing, even when redraw is true.
    if (value != GetValue())
        SetIntValue(value, redraw);
}

void CCustomBitmapList::SetEnabled(bool enabled) {
    if (enabled == m_bEnabled)
        return;
    m_bEnabled = enabled;
    ShowEnabled(this, enabled);
}
