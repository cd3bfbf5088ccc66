#include "RealWindows.h"

#include "CBank.h"
#include "CBankList.h"
#include "CFormantRecList.h"
#include "CGlobalEditLayer.h"
#include "CLibraryWindow.h"
#include "CPageSelectLayer.h"
#include "CY7460SplashWindow.h"
#include "ShellSession.h"

#include <QCoreApplication>
#include <QEvent>

#include <algorithm>
#include <cmath>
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

QImage LibraryFormantMotionWindow() {
    Session session;
    if (!session.Ok())
        return {};
    CLibraryWindow* window = CLibraryWindow::NewLibrary(&session.m_frame);
    if (!window)
        return {};
    // A few spoken-like motions of different lengths: syllables in time, two formants moving
    // across the bands.
    CFormantRecList* motions = window->GetBankList()->GetBank(4)->GetFormantRecList();
    const int lengths[] = {750, 230, 29, 412};
    for (int m = 0; m < 4; ++m) {
        CFormantRec& motion = motions->m_aFormantRec[m];
        motion.SetDataSize(lengths[m]);
        for (int f = 0; f < lengths[m]; ++f) {
            const double syllable = std::sin(3.14159 * (f % 75) / 75.0);
            const double first = 3.0 + 2.0 * std::sin(f / (30.0 + 7 * m));
            const double second = 10.0 + 3.0 * std::sin(f / 47.0 + m);
            for (int b = 0; b < CFormantRec::kBands; ++b) {
                const double spectrum = std::exp(-(b - first) * (b - first) / 3.0) +
                                        0.7 * std::exp(-(b - second) * (b - second) / 5.0);
                motion.GetData()[f * CFormantRec::kBands + b] =
                    uint8_t(std::min(255.0, 250.0 * syllable * spectrum));
            }
        }
    }
    if (CPageSelectLayer* pages = window->GetPageSelectLayer())
        pages->ChangePage(1);
    if (auto* editor = dynamic_cast<CGlobalEditLayer*>(window->GetGlobalEditLayer()))
        editor->ChangePage(2);
    session.Tick();
    window->OnMMTimer(nullptr);
    window->DrawLayers(true);
    QImage image = Session::Picture(window);
    window->Destroy(false);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return image;
}

} // namespace q7shots
