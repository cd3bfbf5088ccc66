// A knob drag on a bound control with three editors of the program open, against the
// synthesizer double on a JACK server (jackd -d dummy).
//
// Change: from the mouse move delivered to the window to the parameter change handed to the
// MIDI object's sender thread (store, message line, send, announcement). Goal: under 1 ms.
// Redraw: the announcement delivered to every editor, each re-reading its controls, and one
// timer tick repainting all three windows. Goal: under 16 ms (one frame).
// EngineWrite: the bare set_func_prog of the same parameter, for scale.
#include "CAlert.h"
#include "CMidiManager.h"
#include "OffscreenApp.h"
#include "ParamFuncProg.h"
#include "ShellSession.h"
#include "SynthLink.h"
#include "TestEditor.h"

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

// The window tests' world with the MIDI link of the JACK tests, three editors of one program
// and the first one's knob held by the mouse.
struct Rig {
    ShellSession world;
    SynthLink link;
    TestArt art;
    TestLibrary lib;
    CTestEditWindow* editors[3] = {};
    QWidget* content = nullptr;
    int y = kKnobY;
    bool ok = false;

    Rig() {
        OffscreenApp();
        if (!world.Open() || !link.Open())
            return;
        CAlert::SetResponder([](const CAlert::Request&) { return 0; });
        g_sGlobal.m_bShowValueLayer = true;
        tagWindowParam param{
            &world.m_frame, nullptr, &lib.owner, nullptr, lib.library.GetBank(kBankTypeProgram),
            &lib.library};
        for (int i = 0; i < 3; ++i) {
            editors[i] = new CTestEditWindow(&art);
            if (!editors[i]->Create(param, 0, kProgram, 20 + 320 * i, 20, &world.m_mainBar))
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
        world.m_bus.ExecuteSendMessage();
        link.Close();
        world.Close();
        CAlert::SetResponder(nullptr);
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
    void Redraw() { world.Tick(); }
    void Settle() {
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::processEvents();
            world.m_bus.ExecuteSendMessage();
        }
    }
};

// Made on first use and ended by main, while the application still stands.
std::unique_ptr<Rig> g_rig;

Rig& TheRig() {
    if (!g_rig)
        g_rig = std::make_unique<Rig>();
    return *g_rig;
}

/// The rig, or null with the benchmark skipped when it could not come up.
Rig* ReadyRig(benchmark::State& state) {
    Rig& rig = TheRig();
    if (!rig.ok)
        state.SkipWithError("no JACK server or no window (start jackd -d dummy)");
    return rig.ok ? &rig : nullptr;
}

void BM_KnobDragChange(benchmark::State& state) {
    Rig* rig = ReadyRig(state);
    if (!rig)
        return;
    for (auto _ : state) {
        const auto start = Clock::now();
        rig->Move();
        const auto end = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        state.PauseTiming();
        rig->Redraw();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_KnobDragChange)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_KnobDragRedrawThreeEditors(benchmark::State& state) {
    Rig* rig = ReadyRig(state);
    if (!rig)
        return;
    for (auto _ : state) {
        rig->Move();
        const auto start = Clock::now();
        rig->Redraw();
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

// The application is owned here, not by a static: the rig and then the application end before
// the exit handlers take down the toolkit's pointing devices, which the first mouse event made.
int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_rig.reset();
    return 0;
}
