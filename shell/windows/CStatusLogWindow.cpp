/*
 * Ties the general tool window to the status log: hands it the window kind and the addresses of
 * the global show and position settings, and makes its layer.
 */
#include "CStatusLogWindow.h"

#include "CStatusLogLayer.h"
#include "SGlobal.h"

namespace {
constexpr tagToolWindowKind kStatusLog = {WINKIND_STATUS_LOG, 594, 175, 9, "Log", true};
}

CStatusLogWindow::CStatusLogWindow()
    : CToolWindow(kStatusLog, {&g_sGlobal.m_iStatusLogWindowShow, &g_sGlobal.m_iStatusLogWindowX,
                               &g_sGlobal.m_iStatusLogWindowY}) {}

CBaseLayer* CStatusLogWindow::MakeLayer() {
    auto* layer = new CStatusLogLayer();
    if (!layer->Create(this)) {
        delete layer;
        return nullptr;
    }
    m_pLayer = layer;
    return layer;
}

void CStatusLogWindow::ForgetSelf() {
    // A pointer that already names another window is left alone.
    if (g_sGlobal.m_pStatusLogWindow == this)
        g_sGlobal.m_pStatusLogWindow = nullptr;
}
