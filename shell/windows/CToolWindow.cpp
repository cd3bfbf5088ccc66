/*
 * Runs a one-layer frame window from creation to destruction and mirrors its open state and
 * position in preference words. OnCreate() hands the base m_sInfo as the record it keeps up to
 * date, and StorePrefs() copies that record out after creation, after a move and after a close.
 * Once the record is detached nothing more is copied, so the order of calls around SetWindowInfo()
 * decides which values stay stored.
 */
#include "CToolWindow.h"

#include "CBaseLayer.h"
#include "CMMTimer.h"
#include "CWindowManager.h"
#include "SGlobal.h"

CToolWindow::CToolWindow(const tagToolWindowKind& kind, tagToolWindowPrefs prefs)
    : m_sKind(kind), m_sPrefs(prefs) {}

bool CToolWindow::Create(const char* title, int32_t x, int32_t y, tagWindowParam param) {
    m_sWindowParam = param;
    const uint32_t number =
        g_sGlobal.m_pWindowManager ? g_sGlobal.m_pWindowManager->GetNextWindowNumber() : 0;
    m_sWindowId = SetWindowId(number, 0, 0, 0, m_sKind.m_uKind, LAYERKIND_WINDOW);
    if (!CBaseWindow::Create(title, x, y, m_sKind.m_iWidth, m_sKind.m_iHeight,
                             m_sKind.m_uAttributes, g_sGlobal.m_apMenuBar[1], param.m_pFrame))
        return false;
    StorePrefs();
    SetWindowTitle();
    if (m_sKind.m_bOnBus)
        RegistToWindowManager();
    m_bReady = true;
    return true;
}

bool CToolWindow::OnCreate() {
    if (!CBaseWindow::OnCreate())
        return false;
    CBaseLayer* layer = MakeLayer();
    if (!layer)
        return false;
    layer->Show(false);
    m_pMainLayer = layer;
    // Testing m_pShow stands for all three pointers, so m_pX and m_pY must be set whenever it is.
    if (m_sPrefs.m_pShow) {
        m_sInfo = {*m_sPrefs.m_pShow, *m_sPrefs.m_pX, *m_sPrefs.m_pY};
        SetWindowInfo(&m_sInfo);
    }
    return true;
}

void CToolWindow::OnDestroy() {
    WaitInitializing();
    m_bEnabled = false;
    if (m_sKind.m_bOnBus)
        DeleteFromWindowManager();
    // The listener goes before the layers, so no tick is delivered here while they are being
    // deleted.
    if (g_sGlobal.m_pMMTimer)
        g_sGlobal.m_pMMTimer->DeleteListener(this);
    RemoveAllLayers(false);
    if (m_pMainLayer) {
        CBaseLayer* layer = m_pMainLayer;
        m_pMainLayer = nullptr;
        layer->Destroy();
        delete layer;
    }
    // Destroyed by the frame without a close (the exit, or a failed creation).
    ForgetSelf();
    SetWindowInfo(nullptr);
    CBaseWindow::OnDestroy();
}

bool CToolWindow::OnClose() {
    ForgetSelf();
    const bool result = CBaseWindow::OnClose();
    // Copied after the base's close, because that close is what clears the show word in m_sInfo.
    StorePrefs();
    return result;
}

void CToolWindow::OnMoved(int32_t x, int32_t y) {
    CBaseWindow::OnMoved(x, y);
    StorePrefs();
}

void CToolWindow::SetWindowTitle() {
    SetTitle(m_sKind.m_pTitle);
}

void CToolWindow::StorePrefs() {
    // Only while attached: Destroy(false) detaches the record so the show word stays.
    if (!m_sPrefs.m_pShow || GetWindowInfo() != &m_sInfo)
        return;
    *m_sPrefs.m_pShow = m_sInfo.m_iOpen;
    *m_sPrefs.m_pX = m_sInfo.m_iX;
    *m_sPrefs.m_pY = m_sInfo.m_iY;
}
