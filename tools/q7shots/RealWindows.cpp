#include "RealWindows.h"

#include "CBank.h"
#include "CBankList.h"
#include "CFormantRecList.h"
#include "CGlobalEditLayer.h"
#include "CInsertFxEditWindow.h"
#include "CIxoWindowWidget.h"
#include "CLibraryWindow.h"
#include "CMasterFxEditWindow.h"
#include "CModSeqEditLayer.h"
#include "CPageSelectLayer.h"
#include "CProgram.h"
#include "CProgramEditLayer.h"
#include "CProgramEditWindow.h"
#include "CProgramList.h"
#include "CY7460SplashWindow.h"
#include "ProgramEditChildren.h"
#include "ProgramRecord.h"
#include "ShellSession.h"
#include "TestEditor.h"

#include <QCoreApplication>
#include <QEvent>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <initializer_list>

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

    // The window as its widget paints it on the screen: what the ticks and updates have put
    // in its layers, nothing drawn for the picture's sake.
    static QImage Picture(CIxoWindow* window) {
        QWidget* content = IxoGetWindowWidget(window);
        if (!content)
            return {};
        QCoreApplication::processEvents();
        return content->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    }

private:
    bool m_ok = false;
};

// A session with a new library window in its frame, which goes before the session does.
class LibrarySession : public Session {
public:
    LibrarySession() {
        if (Ok())
            m_library = CLibraryWindow::NewLibrary(&m_frame);
    }
    ~LibrarySession() {
        if (m_library)
            m_library->Destroy(false);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    CLibraryWindow* Library() const { return m_library; }
    CBank* ProgramBank() const {
        CBankList* list = m_library ? m_library->GetBankList() : nullptr;
        return list ? list->GetBank(kBankTypeProgram) : nullptr;
    }
    // The library's first program, with settings stored.
    CProgram& FirstProgram(std::initializer_list<Setting> settings) {
        CProgram& program = ProgramBank()->GetProgramList()->m_aProgram[0];
        StoreAll(program, settings);
        return program;
    }
    // What an editor of the library's programs is made with: the library its parent.
    tagWindowParam EditorParam() const {
        tagWindowParam param = m_library->GetWindowParam();
        param.m_pParent = m_library;
        param.m_pBank = ProgramBank();
        return param;
    }

private:
    CLibraryWindow* m_library = nullptr;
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
    QImage image = Session::Picture(splash);
    splash->Destroy();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return image;
}

namespace {

// A new library window, set up by prepare, as the timer draws it.
QImage ShootLibrary(const std::function<void(CLibraryWindow*)>& prepare) {
    LibrarySession session;
    CLibraryWindow* window = session.Library();
    if (!window)
        return {};
    prepare(window);
    // The first ticks draw the controls over the backgrounds.
    session.Tick(2);
    return Session::Picture(window);
}

// Spoken-like motions of different lengths: syllables in time, two formants moving across the
// bands.
void FillSomeMotions(CFormantRecList* motions) {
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
}

// The global page on one of its tabs, chosen as the tabs choose them.
void ShowGlobalTab(CLibraryWindow* window, int tab) {
    if (CPageSelectLayer* pages = window->GetPageSelectLayer())
        pages->ChangePage(1);
    if (auto* editor = dynamic_cast<CGlobalEditLayer*>(window->GetGlobalEditLayer()))
        editor->ChangePage(tab);
}

} // namespace

QImage LibraryProgramWindow() {
    return ShootLibrary([](CLibraryWindow*) {});
}

QImage LibraryGlobalWindow() {
    return ShootLibrary([](CLibraryWindow* window) { ShowGlobalTab(window, 0); });
}

QImage LibraryCcMapWindow() {
    return ShootLibrary([](CLibraryWindow* window) { ShowGlobalTab(window, 1); });
}

QImage LibraryFormantMotionWindow() {
    return ShootLibrary([](CLibraryWindow* window) {
        FillSomeMotions(window->GetBankList()->GetBank(kBankTypeFormantRec)->GetFormantRecList());
        ShowGlobalTab(window, 2);
    });
}

namespace {

// A new library whose first program has effects a player would pick; its editor made by make
// over it, drawn once every panel has come.
QImage EffectEditor(const std::function<CBaseWindow*(const tagWindowParam&)>& make) {
    LibrarySession session;
    if (!session.ProgramBank())
        return {};
    session.FirstProgram(
        {{25, 0, 1}, {25, 1, 7}, {25, 48, 1}, {25, 49, 14}, {96, 0, 1}, {96, 1, 11}});
    CBaseWindow* window = make(session.EditorParam());
    if (!window)
        return {};
    window->Show();
    session.Tick(4);
    QImage image = Session::Picture(window);
    window->Destroy(false);
    return image;
}

} // namespace

QImage InsertFxEditWindow() {
    return EffectEditor([](const tagWindowParam& param) -> CBaseWindow* {
        auto* window = new CInsertFxEditWindow();
        if (window->Create("Insert FX", 40, 40, param, 0, 0))
            return window;
        delete window;
        return nullptr;
    });
}

QImage MasterFxEditWindow() {
    return EffectEditor([](const tagWindowParam& param) -> CBaseWindow* {
        auto* window = new CMasterFxEditWindow();
        if (window->Create("Master FX", 40, 40, param, 0))
            return window;
        delete window;
        return nullptr;
    });
}

namespace {

// The program editor of a new library's first program, named and set as given; the picture is
// the editor's (slot -1) or that of the child it opens in slot.
QImage ProgramEditor(int32_t slot, const char* name, std::initializer_list<Setting> settings) {
    LibrarySession session;
    if (!session.ProgramBank())
        return {};
    CProgram& program = session.FirstProgram(settings);
    if (name) {
        std::snprintf(program.m_sData.m_szListName, 13, "%s", name);
        char* sound = reinterpret_cast<char*>(program.GetParam());
        std::memset(sound, ' ', 10);
        std::memcpy(sound, name, std::min<size_t>(10, std::strlen(name)));
    }
    auto* editor = static_cast<CProgramEditWindow*>(
        MakeProgramEditWindow(session.EditorParam(), 0, program.m_sData.m_szListName, 0, 0));
    if (!editor)
        return {};
    if (slot >= 0)
        editor->Layer()->OpenChild(slot);
    session.Tick(10);
    QImage image;
    if (CBaseWindow* shown = slot >= 0 ? editor->Layer()->GetChild(slot) : editor) {
        session.Tick();
        image = Session::Picture(shown);
    }
    editor->Destroy(false);
    return image;
}

QImage ProgramChild(int32_t slot, std::initializer_list<Setting> settings) {
    return ProgramEditor(slot, nullptr, settings);
}

} // namespace

QImage ArpEditWindow() {
    // An Alt1 pattern in sixteenths over two octaves, six steps with two rests, some swing.
    return ProgramChild(kSlotArp, {{113, 0, 2},
                                   {113, 1, 2},
                                   {113, 2, 1},
                                   {113, 3, 5},
                                   {113, 5, 24},
                                   {128, 4, 75},
                                   {113, 6, 1},
                                   {113, 16, 1},
                                   {113, 17, 0},
                                   {113, 18, 1},
                                   {113, 19, 1},
                                   {113, 20, 0},
                                   {113, 21, 1},
                                   {113, 22, 1},
                                   {113, 23, 1}});
}

QImage KnobAssignEditWindow() {
    // Cutoff, resonance, EG attack and the first LFO, which follows the tempo.
    return ProgramChild(
        kSlotDetail0,
        {{16, 0, 1}, {129, 0, 9}, {129, 1, 10}, {129, 2, 19}, {129, 3, 27}, {21, 147, 1}});
}

QImage VocoderKnobAssignEditWindow() {
    return ProgramChild(kSlotProgramDetail,
                        {{128, 6, 1}, {128, 7, 4}, {128, 8, 5}, {128, 9, 10}, {128, 10, 6}});
}

QImage TimbreEditWindow() {
    // A pulse through the Cross modulation into a serial filter pair, a slow attack and a
    // synced first LFO: most of the panel lit.
    return ProgramChild(kSlotTimbre0, {{21, 23, 1},
                                       {21, 24, 1},
                                       {21, 48, 1},
                                       {21, 96, 40},
                                       {21, 97, 70},
                                       {21, 98, 80},
                                       {21, 99, 50},
                                       {21, 147, 1},
                                       {129, 5, 1}});
}

QImage ProgramEditWindow() {
    // A layered program: both timbres on, the arpeggiator running on timbre 1, a master reverb.
    return ProgramEditor(-1, "Glass Pad",
                         {{128, 0, 1},
                          {16, 0, 1},
                          {32, 0, 1},
                          {112, 1, 1},
                          {112, 0, 1200},
                          {96, 0, 1},
                          {96, 1, 11}});
}

QImage VocoderEditWindow() {
    // The vocoder on, a few bands lifted and a formant shift.
    return ProgramEditor(kSlotVocoder, "Robo Voice",
                         {{128, 6, 1},
                          {82, 1, 100},
                          {82, 3, 110},
                          {82, 5, 120},
                          {82, 7, 90},
                          {82, 9, 70},
                          {83, 1, 3}});
}

QImage ModSeqEditWindow() {
    Session session;
    if (!session.Ok())
        return {};
    TestLibrary library;
    library.library.GetFileName();
    CProgram& program = library.Program(0);
    std::snprintf(program.m_sData.m_szListName, 13, "Sweep Pad");
    // On, twelve steps, each a quarter note; the first lane's target and its steps.
    StoreAll(program, {{28, 0, 1}, {28, 1, 11}, {28, 5, 9}, {29, 16, 10}});
    const int steps[16] = {0, 20, 38, 52, 60, 52, 38, 20, 0, -20, -38, -52, -60, -40, 0, 0};
    for (int n = 0; n < 16; ++n)
        Store(program, 29, n, steps[n]);
    const tagWindowParam param{
        &session.m_frame, nullptr, nullptr, nullptr, library.library.GetBank(kBankTypeProgram),
        &library.library};
    auto* window = new CModSeqEditWindow();
    if (!window->Create("ModSeq", 20, 20, param, 0, 0)) {
        delete window;
        return {};
    }
    window->Show();
    session.Tick(2);
    QImage image = Session::Picture(window);
    window->Destroy(false);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return image;
}

} // namespace q7shots
