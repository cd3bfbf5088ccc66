/*
 * Sets up a strip control whose integer value picks one of the stacked frames, and resets its
 * record on Destroy.
 */
#include "CIxoCtrlBitmapList.h"

const tagIxoCtrlBitmapListParam CIxoCtrlBitmapList::sm_mInitParam = {0,       0, 0, 0, nullptr,
                                                                     nullptr, 0, 0, 0, 1};

CIxoCtrlBitmapList::CIxoCtrlBitmapList() : CIxoCtrlBitmapStrip(sm_mInitParam) {}

bool CIxoCtrlBitmapList::Create(const tagIxoCtrlBitmapListParam* param, int32_t id, int32_t extra) {
    if (!param || !CreateStrip(param, param->frames, 1, id, extra))
        return false;
    WriteSizeBack();
    m_iMinValue = 0;
    // Frames count from 0: a strip of 8 gives the range 0 to 7.
    m_iMaxValue = param->frames - 1;
    return true;
}

void CIxoCtrlBitmapList::Destroy() {
    m_sParam = sm_mInitParam;
    CIxoControl::Destroy();
}
