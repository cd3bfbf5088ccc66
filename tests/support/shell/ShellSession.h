#pragma once
// The world the windows of the tests and of the screenshot tool live in, made by hand: the
// semaphores, the bus (delivered by the caller), the timer (ticked by the caller), the log with a
// fixed clock, the application's images and menu bars, the menu-state object and a frame.
#include "CBaseWindow.h"
#include "CCustomMenu.h"
#include "CIxoBmp.h"
#include "CIxoDrawContext.h"
#include "CIxoKey.h"
#include "CIxoMenuBar.h"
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
#include "TestApp.h"

#include <QCoreApplication>
#include <QEvent>
#include <cstring>
#include <string>

class ShellSession {
public:
    /// Brings the pieces up; false when the bus, the timer, a menu bar or the frame cannot be
    /// made.
    bool Open() {
        g_sGlobal = SGlobal{};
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
        g_sGlobal.m_bShowTipsLayer = true;
        g_sGlobal.m_bDumpOnActivate = true;
        g_sGlobal.m_sCurrentProgramInfo = {false, 0, -1, nullptr};
        if (!m_timer.Create())
            return false;
        g_sGlobal.m_pMMTimer = &m_timer;
        CLogManager::SetClock([](int& h, int& m, int& s) { h = 12, m = 34, s = 56; });
        g_sGlobal.m_pLogManager = &m_log;
        m_log.SetBus(&m_bus);
        // The images stay the session's: a test may put pictures of its own in their slots.
        TestApp().LoadImages();
        std::memcpy(m_images, g_sGlobal.m_apBmp, sizeof m_images);
        if (!m_emptyBar.LoadFromNib("main", "EmptyMenuBar") ||
            !m_mainBar.LoadFromNib("main", "MainMenuBar") || !m_menu.Create(&m_mainBar))
            return false;
        g_sGlobal.m_apMenuBar[0] = &m_emptyBar;
        g_sGlobal.m_apMenuBar[1] = &m_mainBar;
        g_sGlobal.m_pCustomMenu = &m_menu;
        m_frame.SetApplication(&TestApp());
        if (!m_frame.Create("Q7", 0, 0, 1024, 768, 0, &m_emptyBar))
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
        m_bus.ExecuteSendMessage();
        for (CIxoBmp*& bmp : m_images) {
            delete bmp;
            bmp = nullptr;
        }
        m_log.SetBus(nullptr);
        m_timer.Destroy();
        m_bus.Destroy();
        m_menu.Destroy();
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
    CIxoMenuBar m_emptyBar;
    CIxoMenuBar m_mainBar;
    CCustomMenu m_menu;
    CMdiFrameWindow m_frame;
    CWindowManager m_bus;
    CMMTimer m_timer;
    CLogManager m_log;
    CIxoBmp* m_images[SGlobal::kBitmapCount] = {};
};
