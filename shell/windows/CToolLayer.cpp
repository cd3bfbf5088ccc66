/*
 * Gives tool windows their common layer life cycle and tick. OnCreate loads the background and has
 * the subclass make its controls; OnTimer asks BeforeDraw first, then redraws everything or just
 * updates the controls.
 */
#include "CToolLayer.h"
#include "AppBitmaps.h"

#include "CAppMain.h"
#include "CBaseWindow.h"
#include "CIxoOffscreenContext.h"
#include "CSemaphoreLock.h"
#include "SGlobal.h"
#include <cstring>

bool CToolLayer::CreateToolLayer(int32_t w, int32_t h, uint32_t layerKind, bool onBus,
                                 CBaseWindow* window) {
    m_bOnBus = onBus;
    m_sWindowId.m_uLayerKind = layerKind;
    if (!CBaseLayer::Create(0, 0, w, h, window))
        return false;
    // Joins the bus last, so a failed Create leaves nothing registered.
    if (onBus)
        RegistToWindowManager();
    return true;
}

bool CToolLayer::OnCreate() {
    m_pBackground = AppBitmap(m_pBackgroundName);
    if (!MakeControls())
        return false;
    m_bRefresh = true;
    if (m_pBaseWindow)
        m_pBaseWindow->m_bTimerDraw = true;
    m_bReady = true;
    return true;
}

bool CToolLayer::OnDestroy() {
    // Bus messages and timer drawing are switched off before the controls they would touch are
    // destroyed.
    if (m_bOnBus)
        DeleteFromWindowManager();
    if (m_pBaseWindow)
        m_pBaseWindow->m_bTimerDraw = false;
    m_bReady = false;
    DestroyControls();
    return CBaseLayer::OnDestroy();
}

void CToolLayer::OnTimer() {
    CSemaphoreLock lock(g_sGlobal.m_pSemaphore);
    // A skipped tick leaves m_bRefresh set, so the full redraw is not lost.
    if (!lock.IsHeld() || !BeforeDraw())
        return;
    ++m_iDrawnTicks;
    if (!m_bRefresh) {
        UpdateAllControls(false, false);
        return;
    }
    m_bRefresh = false;
    CIxoOffscreenContext* context = GetOffscreenContext();
    if (context && m_pBackground)
        context->CopyBmp(0, 0, GetWidth(), GetHeight(), m_pBackground, 0, 0);
    DrawContent();
    // The background has just covered the controls, so they are marked for drawing again.
    SetControlsDirty(true);
    UpdateAllControls(false, false);
    CopyToWindow(false);
}
