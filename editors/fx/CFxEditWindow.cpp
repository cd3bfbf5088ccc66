/*
 * Keeps up to two parameter panels matched to the effect types and draws them with the main layer
 * from the window's timer. Drawing, swapping and teardown take the timer semaphore, so a tick does
 * not meet a half-deleted panel. A second semaphore guards the being-destroyed flag, which
 * TearDownLayers raises before it deletes and SwapPanel tests before it creates.
 */
#include "CFxEditWindow.h"
#include "CBaseLayer.h"
#include "CFxParamLayer.h"
#include "CIxoSemaphore.h"
#include "CSemaphoreLock.h"
#include "FxPanels.h"
#include "SGlobal.h"

CFxEditWindow::CFxEditWindow(const char* destroyingName) {
    m_iTitleNameLength = 8;
    if (destroyingName)
        m_pOwnDestroying = new CIxoSemaphore(0, 1, destroyingName);
}

CFxEditWindow::~CFxEditWindow() {
    delete m_pOwnDestroying;
}

CIxoSemaphore* CFxEditWindow::Destroying() const {
    return m_pOwnDestroying ? m_pOwnDestroying : g_sGlobal.m_pSemaphore;
}

void CFxEditWindow::OnMMTimer(CMMTimer*) {
    if (!m_bTimerDraw || !m_bShown)
        return;
    CSemaphoreLock timer(g_sGlobal.m_pTimerSemaphore);
    if (!timer.IsHeld())
        return;
    if (m_pMainLayer)
        m_pMainLayer->OnTimer();
    for (CFxParamLayer* panel : m_apPanel)
        if (panel && panel->IsPanelCreated())
            panel->OnTimer();
    FlushUpdateRect();
}

void CFxEditWindow::SwapPanel(int32_t slot, int32_t type, int32_t timbre, int32_t fxSlot) {
    {
        // Held just long enough to read the flag, and released before the timer semaphore is
        // taken.
        CSemaphoreLock destroying(Destroying());
        if (m_bBeingDestroyed)
            return;
    }
    CSemaphoreLock timer(g_sGlobal.m_pTimerSemaphore);
    if (slot < 0 || slot > 1 || type == m_aiPanelType[slot])
        return;
    bool removed = false;
    tagIxoRect old{};
    if (CFxParamLayer* panel = m_apPanel[slot]) {
        // The rectangle is copied before the panel is deleted, because the background there must
        // be repainted if no new panel covers it.
        old = panel->GetRect();
        RemoveLayer(panel, false);
        panel->Destroy(false);
        delete panel;
        m_apPanel[slot] = nullptr;
        removed = true;
    }
    CFxParamLayer* panel = NewFxParamLayer(type);
    if (panel && !panel->Create(this, timbre, fxSlot)) {
        RemoveLayer(panel, false);
        panel->Destroy(false);
        delete panel;
        panel = nullptr;
    }
    if (panel)
        panel->Show(false);
    else if (removed && m_pMainLayer)
        m_pMainLayer->CopyToWindow(&old, true);
    m_apPanel[slot] = panel;
    // Recorded even when no panel could be made, so the next call with the same type returns early
    // instead of trying again.
    m_aiPanelType[slot] = type;
}

void CFxEditWindow::TearDownLayers() {
    {
        CSemaphoreLock destroying(Destroying());
        m_bBeingDestroyed = true;
    }
    CSemaphoreLock timer(g_sGlobal.m_pTimerSemaphore);
    CChildEditWindow::TearDownLayers();
    for (CFxParamLayer*& panel : m_apPanel) {
        if (panel) {
            panel->Destroy(false);
            delete panel;
        }
        panel = nullptr;
    }
}

bool CFxEditWindow::PanelAt(int32_t x, int32_t y) const {
    for (CFxParamLayer* panel : m_apPanel)
        if (panel && panel->IsVisible() && IxoPtInRect(&panel->GetRect(), x, y))
            return true;
    return false;
}
