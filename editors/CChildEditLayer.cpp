/*
 * Ties the table-driven layer to a program child window: controls are counted as they are added,
 * and the window's timer does the drawing, switched on once they exist and off before they are
 * destroyed.
 */
#include "CChildEditLayer.h"

#include "AppBitmaps.h"
#include "CBaseWindow.h"
#include "CSemaphoreLock.h"
#include "SGlobal.h"

bool CChildEditLayer::CreateLayer(CIxoWindow* window, int32_t w, int32_t h,
                                  const tagControlParameter* table, const ChangedProc* procs,
                                  int32_t count) {
    return CreateBound(static_cast<CBaseWindow*>(window), w, h, table, procs, count);
}

void CChildEditLayer::AddEditorControl(CIxoControl* control, CCustomControl* custom) {
    AddBound(control, custom);
    ++m_iControlCount;
}

void CChildEditLayer::FinishFilling() {
    Refresh();
    if (m_pBaseWindow)
        m_pBaseWindow->m_bTimerDraw = true;
}

bool CChildEditLayer::OnDestroy() {
    if (m_pBaseWindow)
        m_pBaseWindow->m_bTimerDraw = false;
    DestroyControls();
    RemoveAllCustomControls();
    return CBaseLayer::OnDestroy();
}

void CChildEditLayer::OnTimer() {
    // Without the semaphore this tick draws nothing, and a full redraw that is due stays due for a
    // later tick.
    CSemaphoreLock lock(g_sGlobal.m_pSemaphore);
    if (!lock.IsHeld())
        return;
    BeforeDraw();
    DrawControls(m_pBackground ? AppBitmap(m_pBackground) : nullptr, GetWidth(), true);
}
