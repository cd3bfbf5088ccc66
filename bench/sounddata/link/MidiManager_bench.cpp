// The MIDI manager against the synthesizer double on a JACK server (jackd -d dummy).
//
// ReceiveAllPrograms: the editor's own time per program is the main thread's CPU time for the
// whole transfer divided by 128 (waiting for a reply costs no CPU); it is set beside the time
// one program's request and dump take on a 31,250-baud wire. Goal: under 2 %.
// ParameterChange: from set_func_prog to the message handed to the MIDI object's sender
// thread, which passes it to the MIDI system at once; on JACK the server then takes it in its
// next period. Goal: under 1 ms.
#include "CAlert.h"
#include "CBank.h"
#include "CIxoMidi.h"
#include "CIxoSemaphore.h"
#include "CMidiManager.h"
#include "CProgram.h"
#include "CProgramList.h"
#include "CSynthDouble.h"
#include "ParamFuncProg.h"
#include "SGlobal.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>

namespace {

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// One program on the wire: the 8-byte request and the 530-byte dump, 10 bits a byte.
constexpr double kWireSecondsPerProgram = (8 + 530) * 10 / 31250.0;

struct Rig {
    CSynthDouble synth;
    CIxoMidi midi;
    CIxoSemaphore progress{0, 1, "ProgressSemaphore"};
    std::unique_ptr<CMidiManager> manager;
    bool ok = false;

    Rig() {
        static int argc = 1;
        static char name[] = "bench";
        static char* argv[] = {name, nullptr};
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        setenv("Q7EDITOR_MIDI", "jack", 1);
        static QApplication app(argc, argv);
        if (!synth.Open("q7benchdouble") || !midi.Create("R7OdezoDarezo"))
            return;
        g_sGlobal.m_pMidi = &midi;
        g_sGlobal.m_pProgressSemaphore = &progress;
        manager = std::make_unique<CMidiManager>();
        manager->Create();
        g_sGlobal.m_pMidiManager = manager.get();
        midi.SetListener(manager.get());
        CAlert::SetResponder([](const CAlert::Request&) { return 0; });
        ok = manager->MidiOutOpenByName(synth.DestinationName().c_str()) &&
             manager->MidiInOpenByName(synth.SourceName().c_str());
    }
    ~Rig() {
        CAlert::SetResponder(nullptr);
        midi.SetListener(nullptr);
        if (manager)
            manager->MidiInClose(), manager->MidiOutClose();
        manager.reset();
        g_sGlobal = SGlobal{};
    }
};

void BM_ReceiveAllPrograms(benchmark::State& state) {
    Rig rig;
    if (!rig.ok) {
        state.SkipWithError("no JACK server");
        return;
    }
    CBank bank;
    bank.ChangeBankType(kBankTypeProgram);
    double cpu = 0;
    for (auto _ : state) {
        const double start = ThreadCpuSeconds();
        if (!rig.manager->ReceiveAllProgram(&bank)) {
            state.SkipWithError(rig.manager->m_sLastError);
            return;
        }
        cpu += ThreadCpuSeconds() - start;
    }
    const double perProgram = cpu / double(state.iterations()) / 128;
    state.counters["editor_ms_per_program"] = perProgram * 1e3;
    state.counters["wire_ms_per_program"] = kWireSecondsPerProgram * 1e3;
    state.counters["editor_share_percent"] = perProgram / kWireSecondsPerProgram * 100;
}
BENCHMARK(BM_ReceiveAllPrograms)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ParameterChange(benchmark::State& state) {
    Rig rig;
    if (!rig.ok || !rig.manager->DeviceInquiry()) {
        state.SkipWithError("no JACK server");
        return;
    }
    CProgram program;
    int value = 0;
    for (auto _ : state) {
        SetTargetParam(program.GetParam());
        value = (value + 1) & 0x7F;
        const int stored = set_func_prog(19, 2, value);
        rig.manager->SendParameterChange(19, 2, stored);
    }
    SetTargetParam(nullptr);
}
// Bounded, so that the sender's queue (drained one JACK period at a time) stays small.
BENCHMARK(BM_ParameterChange)->Iterations(20000)->Unit(benchmark::kMicrosecond);

} // namespace
