#include "CMidiMonitorWindow.h"

#include "CMidiMonitorLayer.h"
#include "CSemaphoreLock.h"
#include "SGlobal.h"

namespace {
constexpr tagToolWindowKind kMidiMonitor = {WINKIND_MIDI_MONITOR, 594, 175, 9,
                                            "MIDI Monitor",       true};
}

CMidiMonitorWindow::CMidiMonitorWindow()
    : CToolWindow(kMidiMonitor,
                  {&g_sGlobal.m_iMidiMonitorWindowShow, &g_sGlobal.m_iMidiMonitorWindowX,
                   &g_sGlobal.m_iMidiMonitorWindowY}) {}

CBaseLayer* CMidiMonitorWindow::MakeLayer() {
    auto* layer = new CMidiMonitorLayer();
    if (!layer->Create(this, this)) {
        delete layer;
        return nullptr;
    }
    m_pLayer = layer;
    return layer;
}

void CMidiMonitorWindow::ForgetSelf() {
    if (g_sGlobal.m_pMidiMonitorWindow != this)
        return;
    // The receive thread may be inside SetMidiInMessage: wait until it is out. Only this
    // thread can hold the semaphore for longer than the bounded wait (an opener around us),
    // and then no writer is inside, so the pointer is cleared either way.
    CSemaphoreLock lock(g_sGlobal.m_pMidiMonitorSemaphore);
    g_sGlobal.m_pMidiMonitorWindow = nullptr;
}
