#include "CGlobalBaseLayer.h"

#include "CGlobal.h"
#include "CWindowManagerListener.h"
#include "CY7300GlobalData.h"

CGlobalBaseLayer::CGlobalBaseLayer() {
    m_iBankType = 3;
    m_sWindowId.m_uWindowKind = WINKIND_GLOBAL_EDIT;
    m_sWindowId.m_uLayerKind = LAYERKIND_GLOBAL_PARAM;
}

int CGlobalBaseLayer::GetGlobalParameter(int type, int index) {
    if (!m_pGlobal)
        return -1;
    return CY7300GlobalData(&m_pGlobal->m_sData).GetParameter(type, index);
}

void CGlobalBaseLayer::SetGlobalParameter(int type, int index, int value) {
    if (!m_pGlobal || !m_bWritesEnabled)
        return;
    CY7300GlobalData(&m_pGlobal->m_sData).SetParameter(type, index, value);
}
