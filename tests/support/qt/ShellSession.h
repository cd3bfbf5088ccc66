#pragma once
// The little of a running application that the tool windows need, made by hand: the
// semaphores, the bus, the timer (ticked by the caller), the log with a fixed clock, the shared
// images and a frame. The window tests and the screenshot tool both stand on it.
#include "CAppMain.h"
#include "CBaseWindow.h"
#include "CEditorApp.h"
#include "CIxoBmp.h"
#include "CIxoDrawContext.h"
#include "CIxoKey.h"
#include "CIxoMouse.h"
#include "CIxoSemaphore.h"
#include "CIxoWindow.h"
#include "CLogManager.h"
#include "CMMTimer.h"
#include "CMdiFrameWindow.h"
#include "CMidiMonitorWindow.h"
#include "CStatusLogWindow.h"
#include "CVersionInfoWindow.h"
#include "CWindowManager.h"
#include "SGlobal.h"

#include <QCoreApplication>
#include <QEvent>
#include <string>

inline CAppMain& TestApp() {
    static CEditorApp app;
    return app;
}

class ShellSession {
public:
    /// Brings the pieces up; false when the bus, the timer or the frame cannot be made.
    bool Open() {
        CIxoMouse::Initialize();
        CIxoKey::Initialize();
        CIxoDrawContext::Initialize();
        g_sGlobal.m_pSemaphore = &m_lock;
        g_sGlobal.m_pMidiMonitorSemaphore = &m_monitorLock;
        g_sGlobal.m_pMessageSemaphore = &m_messageLock;
        if (!m_bus.Create())
            return false;
        g_sGlobal.m_pWindowManager = &m_bus;
        g_sGlobal.m_bMessageEnabled = true;
        if (!m_timer.Create())
            return false;
        g_sGlobal.m_pMMTimer = &m_timer;
        CLogManager::SetClock([](int& h, int& m, int& s) { h = 12, m = 34, s = 56; });
        g_sGlobal.m_pLogManager = &m_log;
        m_log.SetBus(&m_bus);
        TestApp().LoadImages();
        m_frame.SetApplication(&TestApp());
        if (!m_frame.Create("Q7", 0, 0, 1024, 768, 0, nullptr))
            return false;
        g_sGlobal.m_pMainFrame = &m_frame;
        return true;
    }

    /// Whatever is still open goes the way the exit takes it, then everything is reset.
    void Close() {
        for (CIxoWindow* w : {Window(g_sGlobal.m_pStatusLogWindow),
                              Window(g_sGlobal.m_pVersionInfoWindow), Window(MonitorWindow())})
            if (auto* base = dynamic_cast<CBaseWindow*>(w))
                base->Destroy(false);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (CIxoBmp*& bmp : g_sGlobal.m_apBmp) {
            delete bmp;
            bmp = nullptr;
        }
        m_log.SetBus(nullptr);
        m_bus.Destroy();
        CLogManager::SetClock(nullptr);
        CIxoSemaphore::SetPlainWaitMs(CIxoSemaphore::kDefaultPlainWaitMs);
        g_sGlobal = SGlobal{};
        CIxoDrawContext::Uninitialize();
        CIxoKey::Uninitialize();
        CIxoMouse::Uninitialize();
    }

    template <class T> static CIxoWindow* Window(T* window) { return window; }
    static CMidiMonitorWindow* MonitorWindow() {
        return dynamic_cast<CMidiMonitorWindow*>(g_sGlobal.m_pMidiMonitorWindow);
    }

    /// One 30 ms tick, with the bus's queue delivered first.
    void Tick(int count = 1) {
        for (int i = 0; i < count; ++i) {
            m_bus.ExecuteSendMessage();
            m_timer.Execute();
        }
    }
    /// Adds a log line and lets the bus deliver its notice.
    void AddLog(const std::string& text) {
        m_log.AddLog(text.c_str());
        m_bus.ExecuteSendMessage();
    }

    CIxoSemaphore m_lock{0, 1, "Semaphore"};
    CIxoSemaphore m_monitorLock{0, 1, "MidiMonitorSemaphore"};
    CIxoSemaphore m_messageLock{0, 1, "MessageSemaphore"};
    CMdiFrameWindow m_frame;
    CWindowManager m_bus;
    CMMTimer m_timer;
    CLogManager m_log;
};
