/*
 * Supplies CToolWindow with a fixed kind and a version layer; the null preference pointers mean
 * that neither the show state nor the position of this window is stored.
 */
#include "CVersionInfoWindow.h"

#include "CVersionInfoLayer.h"
#include "SGlobal.h"

namespace {
constexpr tagToolWindowKind kVersionInfo = {WINKIND_OTHER, 300, 300, 1, "Version", false};
}

CVersionInfoWindow::CVersionInfoWindow() : CToolWindow(kVersionInfo, {nullptr, nullptr, nullptr}) {}

CBaseLayer* CVersionInfoWindow::MakeLayer() {
    auto* layer = new CVersionInfoLayer();
    if (!layer->Create(this)) {
        delete layer;
        return nullptr;
    }
    return layer;
}

void CVersionInfoWindow::ForgetSelf() {
    if (g_sGlobal.m_pVersionInfoWindow == this)
        g_sGlobal.m_pVersionInfoWindow = nullptr;
}
