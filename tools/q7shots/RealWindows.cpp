#include "RealWindows.h"

#include "CAppMain.h"
#include "CBaseWindow.h"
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
#include "CY7460SplashWindow.h"
#include "SGlobal.h"

#include <QCoreApplication>
#include <QEvent>

#include <functional>

namespace q7shots {

namespace {

CAppMain& App() {
    static CAppMain app;
    return app;
}

// What a tool window needs of a running application, for the length of one shot.
class Session {
public:
    Session() {
        CIxoMouse::Initialize();
        CIxoKey::Initialize();
        CIxoDrawContext::Initialize();
        g_sGlobal.m_pSemaphore = &m_lock;
        g_sGlobal.m_pMidiMonitorSemaphore = &m_monitorLock;
        g_sGlobal.m_pMessageSemaphore = &m_messageLock;
        m_ok = m_bus.Create() && m_timer.Create();
        g_sGlobal.m_pWindowManager = &m_bus;
        g_sGlobal.m_bMessageEnabled = true;
        g_sGlobal.m_pMMTimer = &m_timer;
        // A fixed clock, so that the shots come out the same on every run.
        CLogManager::SetClock([](int& h, int& m, int& s) { h = 12, m = 34, s = 56; });
        g_sGlobal.m_pLogManager = &m_log;
        App().LoadImages();
        m_frame.SetApplication(&App());
        m_ok = m_ok && m_frame.Create("Q7 Viziz Editor", 0, 0, 1024, 768, 0, nullptr);
        g_sGlobal.m_pMainFrame = &m_frame;
    }
    ~Session() {
        for (CIxoWindow* w : {static_cast<CIxoWindow*>(g_sGlobal.m_pStatusLogWindow),
                              static_cast<CIxoWindow*>(g_sGlobal.m_pVersionInfoWindow),
                              static_cast<CIxoWindow*>(dynamic_cast<CMidiMonitorWindow*>(
                                  g_sGlobal.m_pMidiMonitorWindow))})
            if (auto* base = dynamic_cast<CBaseWindow*>(w))
                base->Destroy(false);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (CIxoBmp*& bmp : g_sGlobal.m_apBmp) {
            delete bmp;
            bmp = nullptr;
        }
        m_bus.Destroy();
        CLogManager::SetClock(nullptr);
        g_sGlobal = SGlobal{};
        CIxoDrawContext::Uninitialize();
        CIxoKey::Uninitialize();
        CIxoMouse::Uninitialize();
    }

    bool Ok() const { return m_ok; }
    CLogManager& Log() { return m_log; }

    void Tick(int count) {
        for (int i = 0; i < count; ++i) {
            m_bus.ExecuteSendMessage();
            m_timer.Execute();
        }
    }

    static QImage Picture(CIxoWindow* window) {
        CIxoBmp* bmp = window ? window->GetImage() : nullptr;
        if (!bmp || !bmp->GetPixelPtr())
            return {};
        return QImage(bmp->GetPixelPtr(), bmp->GetWidth(), bmp->GetHeight(), bmp->GetRowBytes(),
                      QImage::Format_ARGB32)
            .copy();
    }

private:
    CIxoSemaphore m_lock{0, 1, "Semaphore"};
    CIxoSemaphore m_monitorLock{0, 1, "MidiMonitorSemaphore"};
    CIxoSemaphore m_messageLock{0, 1, "MessageSemaphore"};
    CMdiFrameWindow m_frame;
    CWindowManager m_bus;
    CMMTimer m_timer;
    CLogManager m_log;
    bool m_ok = false;
};

QImage Shoot(const std::function<void(Session&)>& open,
             const std::function<CIxoWindow*()>& window) {
    Session session;
    if (!session.Ok())
        return {};
    open(session);
    session.Tick(10);
    return Session::Picture(window());
}

} // namespace

QImage MidiMonitorWindow() {
    return Shoot([](Session&) { App().OpenMidiMonitorWindow(); },
                 [] { return dynamic_cast<CMidiMonitorWindow*>(g_sGlobal.m_pMidiMonitorWindow); });
}

QImage StatusLogWindow() {
    return Shoot(
        [](Session& s) {
            App().OpenLogWindow();
            s.Log().AddLog("MIDI input port:  Q7 - MIDI 1");
            s.Log().AddLog("MIDI output port:  Q7 - MIDI 1");
            s.Log().AddLog("Received program A01.");
        },
        [] { return g_sGlobal.m_pStatusLogWindow; });
}

QImage VersionInfoWindow() {
    return Shoot([](Session&) { App().OpenVersionInfoWindow(); },
                 [] { return g_sGlobal.m_pVersionInfoWindow; });
}

QImage SplashWindow() {
    Session session;
    if (!session.Ok())
        return {};
    // A created window deletes itself when it is destroyed.
    auto* splash = new CY7460SplashWindow();
    if (!splash->Create(&App())) {
        delete splash;
        return {};
    }
    splash->Show();
    const tagIxoRect all{0, 0, CY7460SplashWindow::kWidth, CY7460SplashWindow::kHeight};
    splash->Update(&all);
    QImage image = Session::Picture(splash);
    splash->Destroy();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return image;
}

} // namespace q7shots
