#include "CGlobalBaseLayer.h"

#include "AppBitmaps.h"
#include "CGlobal.h"
#include "CIxoBmp.h"
#include "CIxoOffscreenContext.h"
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

void CGlobalBaseLayer::DrawPage(bool& refresh) {
    if (!refresh) {
        UpdateAllControls(false, false);
        return;
    }
    refresh = false;
    if (CIxoBmp* back = AppBitmap("BG_GlobalEdit"))
        GetOffscreenContext()->CopyBmp(0, 0, back->GetWidth(), back->GetHeight(), back, kPageBackX,
                                       kPageBackY);
    SetControlsDirty(true);
    UpdateAllControls(true, false);
    CopyToWindow(false);
}
