/*
 * Gives the global pages field access to the global record, a redraw step and a common list
 * layout. Reads and writes go through a CY7300GlobalData wrapper built for each call around the
 * record of m_pGlobal, so no wrapper outlives a change of that pointer. A page sets its refresh
 * flag, and DrawPage consumes it on a later tick.
 */
#include "CGlobalBaseLayer.h"

#include "AppBitmaps.h"
#include "CGlobal.h"
#include "CIxoBmp.h"
#include "CIxoOffscreenContext.h"
#include "CWindowManagerListener.h"
#include "CY7300GlobalData.h"

CGlobalBaseLayer::CGlobalBaseLayer() {
    m_iBankType = kBankTypeGlobal;
    m_sWindowId.m_uWindowKind = WINKIND_GLOBAL_EDIT;
    m_sWindowId.m_uLayerKind = LAYERKIND_GLOBAL_PARAM;
}

int CGlobalBaseLayer::GetGlobalParameter(int type, int index) {
    if (!m_pGlobal)
        return -1;
    return CY7300GlobalData(&m_pGlobal->m_sData).GetParameter(type, index);
}

// The m_bWritesEnabled gate lets a page update its controls from the record without those updates
// being written back.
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
    // Cleared before drawing, so a request raised during the redraw survives until the next tick.
    refresh = false;
    if (CIxoBmp* back = AppBitmap("BG_GlobalEdit"))
        GetOffscreenContext()->CopyBmp(0, 0, back->GetWidth(), back->GetHeight(), back, kPageBackX,
                                       kPageBackY);
    // The background has just covered the controls in the offscreen image, so each must count as
    // dirty to be painted again.
    SetControlsDirty(true);
    UpdateAllControls(true, false);
    CopyToWindow(false);
}

tagIxoCtrlListParam CGlobalBaseLayer::PageListParam(int32_t x, int32_t y, int32_t width,
                                                    int32_t height, int32_t backX, int32_t backY,
                                                    CIxoBmp* back, int32_t columns, int32_t rows) {
    tagIxoCtrlListParam list;
    list.m_iX = x;
    list.m_iY = y;
    list.m_iWidth = width;
    list.m_iHeight = height;
    list.m_iBackX = backX;
    list.m_iBackY = backY;
    list.m_pBmpBack = back;
    list.m_pBmpFont = AppBitmap("LcdCharWhite");
    list.m_pBmpSelFont = AppBitmap("LcdChar");
    list.m_pBmpDisableFont = AppBitmap("LcdCharWhiteDim");
    list.m_iCharWidth = 6;
    list.m_iCharHeight = 9;
    list.m_iColumns = columns;
    list.m_iRows = rows;
    list.m_bDownColumnsFirst = true;
    list.m_bShowIcons = false;
    list.m_uSelectedColor = 0xFF9B9B9Bu;
    list.m_uHeldColor = 0xFFFFE0DAu;
    list.m_uGridColor = 0xFF4A4A55u;
    return list;
}
