// A knob drag on a bound control with three editors of the program open, against the
// synthesizer double on a JACK server (jackd -d dummy).
//
// Change: from the mouse move delivered to the window to the parameter change handed to the
// MIDI object's sender thread (store, message line, send, announcement). Goal: under 1 ms.
// Redraw: the announcement delivered to every editor, each re-reading its controls, and one
// timer tick repainting all three windows. Goal: under 16 ms (one frame).
// EngineWrite: the bare set_func_prog of the same parameter, for scale.
#include "../../tests/shell/base/TestEditor.h"
#include "CAlert.h"
#include "CCustomMenu.h"
#include "CIxoApp.h"
#include "CIxoKey.h"
#include "CIxoMdiFrameWindow.h"
#include "CIxoMenuBar.h"
#include "CIxoMidi.h"
#include "CIxoMouse.h"
#include "CIxoSemaphore.h"
#include "CMMTimer.h"
#include "CMidiManager.h"
#include "CSynthDouble.h"
#include "CWindowManager.h"
#include "ParamFuncProg.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kProgram = 2;
constexpr int kKnobX = 20, kKnobY = 20;

struct Rig {
    CSynthDouble synth;
    CIxoMidi midi;
    CIxoSemaphore progress{0, 1, "ProgressSemaphore"};
    CIxoSemaphore monitor{0, 1, "MidiMonitorSemaphore"};
    std::unique_ptr<CMidiManager> manager;
    CIxoMenuBar emptyBar, mainBar;
    int fakeApp = 0;
    CIxoMdiFrameWindow frame;
    CCustomMenu menu;
    CWindowManager bus;
    CMMTimer timer;
    TestArt art;
    TestLibrary lib;
    CTestEditWindow* editors[3] = {};
    QWidget* content = nullptr;
    int y = kKnobY;
    bool ok = false;

    Rig() {
        CIxoMouse::Initialize();
        CIxoKey::Initialize();
        if (!synth.Open() || !midi.Create(EditorTestClientName().c_str()))
            return;
        g_sGlobal.m_pMidi = &midi;
        g_sGlobal.m_pProgressSemaphore = &progress;
        g_sGlobal.m_pMidiMonitorSemaphore = &monitor;
        manager = std::make_unique<CMidiManager>();
        manager->Create();
        g_sGlobal.m_pMidiManager = manager.get();
        midi.SetListener(manager.get());
        CAlert::SetResponder([](const CAlert::Request&) { return 0; });
        if (!manager->MidiOutOpenByName(synth.DestinationName().c_str()) ||
            !manager->MidiInOpenByName(synth.SourceName().c_str()))
            return;
        emptyBar.LoadFromNib("main", "EmptyMenuBar");
        mainBar.LoadFromNib("main", "MainMenuBar");
        frame.SetApplication(reinterpret_cast<CIxoApp*>(&fakeApp));
        frame.Create("Q7", 0, 0, 1024, 768, 0, &emptyBar);
        menu.Create(&mainBar);
        bus.Create();
        timer.Create();
        g_sGlobal.m_pCustomMenu = &menu;
        g_sGlobal.m_pWindowManager = &bus;
        g_sGlobal.m_pMMTimer = &timer;
        g_sGlobal.m_bMessageEnabled = true;
        g_sGlobal.m_bShowTipsLayer = true;
        g_sGlobal.m_bShowValueLayer = true;
        g_sGlobal.m_bDumpOnActivate = true;
        tagWindowParam param{
            &frame,      nullptr, &lib.owner, nullptr, lib.library.GetBank(kBankTypeProgram),
            &lib.library};
        for (int i = 0; i < 3; ++i) {
            editors[i] = new CTestEditWindow(&art);
            if (!editors[i]->Create(param, 0, kProgram, 20 + 320 * i, 20, &mainBar))
                return;
            const std::string title = "Bench " + std::to_string(i);
            editors[i]->SetTitle(title.c_str());
            editors[i]->Show();
        }
        Settle();
        for (QWidget* top : QApplication::topLevelWidgets())
            for (QMdiSubWindow* sub : top->findChildren<QMdiSubWindow*>())
                if (sub->windowTitle() == "Bench 0")
                    content = sub->widget();
        editors[0]->Activate();
        Settle();
        if (!content)
            return;
        Send(QEvent::MouseButtonPress, kKnobY); // the knob holds the mouse from here on
        ok = editors[0]->Layer()->m_cutoff.IsInEdit();
    }
    ~Rig() {
        if (content)
            Send(QEvent::MouseButtonRelease, y);
        for (CTestEditWindow* editor : editors)
            if (editor)
                editor->Destroy(false);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        bus.ExecuteSendMessage();
        midi.SetListener(nullptr);
        if (manager) {
            manager->MidiInClose();
            manager->MidiOutClose();
        }
        manager.reset();
        midi.Destroy();
        synth.Close();
        timer.Destroy();
        bus.Destroy();
        menu.Destroy();
        CAlert::SetResponder(nullptr);
        g_sGlobal = SGlobal{};
    }
    void Send(QEvent::Type type, int atY) {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, QPointF(kKnobX, atY), content->mapToGlobal(QPointF(kKnobX, atY)),
                          button, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(content, &event);
    }
    /// Two pixels: one value, up while there is room, then down again.
    void Move() {
        static int direction = -2;
        if (y <= kKnobY - 200 || y >= kKnobY + 200)
            direction = -direction;
        y += direction;
        Send(QEvent::MouseMove, y);
    }
    void Redraw() {
        bus.ExecuteSendMessage();
        timer.Execute();
    }
    void Settle() {
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::processEvents();
            bus.ExecuteSendMessage();
        }
    }
};

// Made on first use and ended by main while the application still runs.
std::unique_ptr<Rig>& RigSlot() {
    static std::unique_ptr<Rig> s_pRig;
    return s_pRig;
}

Rig& TheRig() {
    if (!RigSlot())
        RigSlot() = std::make_unique<Rig>();
    return *RigSlot();
}

void BM_KnobDragChange(benchmark::State& state) {
    Rig& rig = TheRig();
    if (!rig.ok) {
        state.SkipWithError("no JACK server or no window (start jackd -d dummy)");
        return;
    }
    for (auto _ : state) {
        const auto start = Clock::now();
        rig.Move();
        const auto end = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        state.PauseTiming();
        rig.Redraw();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_KnobDragChange)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_KnobDragRedrawThreeEditors(benchmark::State& state) {
    Rig& rig = TheRig();
    if (!rig.ok) {
        state.SkipWithError("no JACK server or no window (start jackd -d dummy)");
        return;
    }
    for (auto _ : state) {
        rig.Move();
        const auto start = Clock::now();
        rig.Redraw();
        const auto end = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
}
BENCHMARK(BM_KnobDragRedrawThreeEditors)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_EngineWrite(benchmark::State& state) {
    Rig& rig = TheRig();
    CProgram& program = rig.lib.Program(kProgram);
    int value = 0;
    for (auto _ : state) {
        SetTargetParam(program.GetParam());
        benchmark::DoNotOptimize(set_func_prog(19, 2, value));
        value = (value + 1) % 100;
    }
}
BENCHMARK(BM_EngineWrite)->Unit(benchmark::kMicrosecond);

} // namespace

// The application lives in main and the rig ends before it: an application left to the exit
// handlers outlives the toolkit's statics made after it (the pointing devices' list, made with the
// first mouse event) and crashes deleting those devices.
int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("Q7EDITOR_MIDI", "jack", 1);
    static int appArgc = 1;
    static char name[] = "bench";
    static char* appArgv[] = {name, nullptr};
    QApplication app(appArgc, appArgv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    RigSlot().reset();
    benchmark::Shutdown();
    return 0;
}
