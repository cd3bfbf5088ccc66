#include "RealWindows.h"

#include "CLibraryWindow.h"
#include "CY7460SplashWindow.h"
#include "ShellSession.h"

#include <QCoreApplication>
#include <QEvent>

#include <functional>

namespace q7shots {

namespace {

CAppMain& App() {
    return TestApp();
}

// One shell session for the length of one shot.
class Session : public ShellSession {
public:
    Session() { m_ok = Open(); }
    ~Session() { Close(); }
    bool Ok() const { return m_ok; }
    CLogManager& Log() { return m_log; }

    static QImage Picture(CIxoWindow* window) {
        CIxoBmp* bmp = window ? window->GetImage() : nullptr;
        if (!bmp || !bmp->GetPixelPtr())
            return {};
        return QImage(bmp->GetPixelPtr(), bmp->GetWidth(), bmp->GetHeight(), bmp->GetRowBytes(),
                      QImage::Format_ARGB32)
            .copy();
    }

private:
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

QImage LibraryProgramWindow() {
    Session session;
    if (!session.Ok())
        return {};
    CLibraryWindow* window = CLibraryWindow::NewLibrary(&session.m_frame);
    if (!window)
        return {};
    session.Tick();
    // The first tick draws the controls over the backgrounds.
    window->OnMMTimer(nullptr);
    window->DrawLayers(true);
    QImage image = Session::Picture(window);
    window->Destroy(false);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return image;
}

} // namespace q7shots
