#include "CChildEditLayer.h"

#include "AppBitmaps.h"
#include "CBaseWindow.h"
#include "CCustomControl.h"
#include "CIxoBmp.h"
#include "CIxoControl.h"
#include "CIxoOffscreenContext.h"
#include "CSemaphoreLock.h"
#include "SGlobal.h"
#include "ScreenGeometry.h"

bool CChildEditLayer::CreateLayer(CIxoWindow* window, int32_t w, int32_t h,
                                  const tagControlParameter* table, const ChangedProc* procs,
                                  int32_t count) {
    m_ppBmp = g_sGlobal.m_apBmp;
    m_sWindowId.m_uLayerKind = LAYERKIND_LAYER;
    SetControlBinding(table, procs, count);
    const bool created = CBaseLayer::Create(0, 0, w, h, static_cast<CBaseWindow*>(window));
    if (created)
        RegistToWindowManager();
    m_bReady = true;
    return created;
}

void CChildEditLayer::AddEditorControl(CIxoControl* control, CCustomControl* custom) {
    control->m_pListener = this;
    AddControl(control, false);
    AddCustomControl(custom);
    control->Show(false);
    ++m_iControlCount;
}

void CChildEditLayer::FinishFilling() {
    Refresh();
    if (m_pBaseWindow)
        m_pBaseWindow->m_bTimerDraw = true;
}

bool CChildEditLayer::OnDestroy() {
    WaitInitializing();
    DeleteFromWindowManager();
    if (m_pBaseWindow)
        m_pBaseWindow->m_bTimerDraw = false;
    RemoveAllControls();
    RemoveAllCustomControls();
    return CBaseLayer::OnDestroy();
}

void CChildEditLayer::OnTimer() {
    CSemaphoreLock lock(g_sGlobal.m_pSemaphore);
    if (!lock.IsHeld())
        return;
    if (!m_bFullRedraw) {
        UpdateAllControls(false, true);
        return;
    }
    m_bFullRedraw = false;
    if (CIxoOffscreenContext* context = GetOffscreenContext()) {
        if (CIxoBmp* back = m_pBackground ? AppBitmap(m_pBackground) : nullptr)
            context->CopyBmp(0, 0, GetWidth(), GetHeight(), back, 0, 0);
        DrawLogo(context, GetWidth());
    }
    SetControlsDirty(true);
    UpdateAllControls(false, false);
    CopyToWindow(true);
}

bool CChildEditLayer::OnIxoMouseMove(CIxoMouse*, int32_t, int32_t, int32_t) {
    if (m_pBaseWindow)
        m_pBaseWindow->HideMessage();
    return false;
}
