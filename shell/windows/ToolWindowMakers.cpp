/*
 * Registers three callbacks for each of three tool windows: one finds the open window, one makes
 * it and one closes it. Making goes through MakeTopWindow(), which returns a created window or
 * null, and the maker then puts the result into the g_sGlobal pointer that the finder reads. The
 * window clears that pointer itself when it closes, so the closing callback leaves it alone.
 */
#include "ToolWindowMakers.h"

#include "CAppMain.h"
#include "CMdiFrameWindow.h"
#include "CMidiMonitorWindow.h"
#include "CStatusLogWindow.h"
#include "CVersionInfoWindow.h"
#include "SGlobal.h"

namespace {

// A top window of the frame; null when it could not be made (a refused window is the
// creator's to delete).
template <class Window> Window* MakeTopWindow(const char* title, int x, int y) {
    auto* window = new Window();
    const tagWindowParam param{g_sGlobal.m_pMainFrame, nullptr, nullptr, nullptr, nullptr, nullptr};
    if (!window->Create(title, x, y, param)) {
        delete window;
        return nullptr;
    }
    return window;
}

void CloseKeepingShowWord(CIxoWindow* window) {
    // The cast gives null for a null window or one that is not a CBaseWindow, and then nothing is
    // closed. Passing false detaches the preference record, so the stored show word outlives the
    // close.
    if (auto* tool = dynamic_cast<CBaseWindow*>(window))
        tool->Destroy(false);
}

} // namespace

void InstallToolWindowMakers(CAppMain& app) {
    // The opener holds "MidiMonitorSemaphore" around make, so the pointer is set under it.
    app.SetToolWindowMaker(CAppMain::EToolWindow::MidiMonitor,
                           {[] {
                                // The dynamic cast gives null when the pointer holds another kind
                                // of object, so the opener then finds no window.
                                return static_cast<CIxoWindow*>(dynamic_cast<CMidiMonitorWindow*>(
                                    g_sGlobal.m_pMidiMonitorWindow));
                            },
                            [](const char* title, int x, int y) -> CIxoWindow* {
                                auto* window = MakeTopWindow<CMidiMonitorWindow>(title, x, y);
                                // The pointer is written only on success, so a failed attempt
                                // leaves it as it was; the two makers below store null in that
                                // case.
                                if (window)
                                    g_sGlobal.m_pMidiMonitorWindow = window;
                                return window;
                            },
                            CloseKeepingShowWord});
    app.SetToolWindowMaker(CAppMain::EToolWindow::StatusLog,
                           {[] { return static_cast<CIxoWindow*>(g_sGlobal.m_pStatusLogWindow); },
                            [](const char* title, int x, int y) -> CIxoWindow* {
                                auto* window = MakeTopWindow<CStatusLogWindow>(title, x, y);
                                g_sGlobal.m_pStatusLogWindow = window;
                                return window;
                            },
                            CloseKeepingShowWord});
    app.SetToolWindowMaker(CAppMain::EToolWindow::VersionInfo,
                           {[] { return static_cast<CIxoWindow*>(g_sGlobal.m_pVersionInfoWindow); },
                            [](const char* title, int x, int y) -> CIxoWindow* {
                                auto* window = MakeTopWindow<CVersionInfoWindow>(title, x, y);
                                g_sGlobal.m_pVersionInfoWindow = window;
                                return window;
                            },
                            CloseKeepingShowWord});
}
