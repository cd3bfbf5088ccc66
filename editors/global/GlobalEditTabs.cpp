/*
 * Builds one row of page tabs from a placement record and adds it to a layer. Position, frame
 * colour and drag switching come from the caller, while fonts, tab size and the selected colour
 * are fixed here, so rows differ only in their place. The caller owns the row through the returned
 * pointer.
 */
#include "GlobalEditTabs.h"

#include "AppBitmaps.h"
#include "CBaseLayer.h"
#include "CCustomPageButton.h"

std::unique_ptr<CCustomPageButton> MakeGlobalEditTabs(CBaseLayer* layer,
                                                      const tagGlobalEditTabsPlace& place,
                                                      CIxoBmp* back, int32_t id,
                                                      CIxoControlListener* listener) {
    const tagIxoCtrlPageButtonParam param = {.m_iX = place.x,
                                             .m_iY = place.y,
                                             .m_iWidth = place.width,
                                             .m_iHeight = place.height,
                                             .m_iBackX = place.backX,
                                             .m_iBackY = place.backY,
                                             .m_pBmpBack = back,
                                             .m_pBmpFont = AppBitmap("LcdCharWhite"),
                                             .m_pBmpSelFont = AppBitmap("LcdChar"),
                                             .m_pBmpDisableFont = AppBitmap("LcdCharWhiteDim"),
                                             .m_iCharWidth = 6,
                                             .m_iCharHeight = 9,
                                             .m_iTabWidth = 75,
                                             .m_iTabHeight = 16,
                                             .m_iGap = 5,
                                             .m_iTextX = -1,
                                             .m_iTextY = -1,
                                             .m_uFrameColor = place.frameColor,
                                             .m_uSelectColor = 0xFF9B9B9Bu,
                                             .m_bDragSwitch = place.dragSwitch ? 1 : 0};
    auto tabs = std::make_unique<CCustomPageButton>();
    tabs->Create(&param, id, 0);
    // The listener is set before the row joins the layer, so it is in place by the time the layer
    // can pass events to it.
    tabs->m_pListener = listener;
    // Both lists get the raw pointer of an object that the returned pointer alone owns, so the
    // caller must keep it for as long as the layer uses it.
    layer->AddControl(tabs.get(), false);
    layer->AddCustomControl(tabs.get());
    return tabs;
}
