// The MIDI manager against the synthesizer double on a JACK server (jackd -d dummy).
//
// ReceiveAllPrograms: the editor's own time per program is the main thread's CPU time for the
// whole transfer divided by 128 (waiting for a reply costs no CPU); it is set beside the time
// one program's request and dump take on a 31,250-baud wire. Goal: under 2 %.
// ParameterChange: from set_func_prog to the message handed to the MIDI object's sender
// thread, which queues it for the MIDI system at once. Goal: under 1 ms.
// HundredParameterChanges: 100 parameter changes given at once, from the first handed to the
// sender to the last heard by the double (on the server's frame clock, the last message's own
// travel added), beside the cable time of their 1,200 bytes. Goal: within 1.1 times.
// ProgramRoundTrip: a program dump request handed to the MIDI object until the whole dump from
// the double (answering at wire pace) has been assembled, beside the dump's cable time. Goal:
// the cable time plus at most two periods.
// Run against a server with the dummy driver at 48 kHz and 256 frames a period
// (jackd -d dummy -r 48000 -p 256), without Q7EDITOR_MIDI_CABLE_RATE.
#include "BenchStats.h"
#include "CAlert.h"
#include "CBank.h"
#include "CIxoMidi.h"
#include "CIxoMidiListener.h"
#include "CIxoSemaphore.h"
#include "CMidiManager.h"
#include "CProgram.h"
#include "CProgramList.h"
#include "CSynthDouble.h"
#include "OffscreenApp.h"
#include "ParamFuncProg.h"
#include "SGlobal.h"
#include "SynthLink.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <mutex>

namespace {

// One program on the wire: the 8-byte request and the 530-byte dump, 10 bits a byte.
constexpr double kWireSecondsPerProgram = (8 + 530) * 10 / 31250.0;

struct Rig {
    SynthLink link;
    CSynthDouble& synth = link.synth;
    CIxoMidi& midi = link.midi;
    std::unique_ptr<CMidiManager>& manager = link.manager;
    bool ok = false;

    Rig() {
        OffscreenApp();
        CAlert::SetResponder([](const CAlert::Request&) { return 0; });
        ok = link.Open();
    }
    ~Rig() {
        CAlert::SetResponder(nullptr);
        link.Close();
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
// Bounded: what is queued here leaves at the cable's pace long after the benchmark.
BENCHMARK(BM_ParameterChange)->Iterations(20000)->Unit(benchmark::kMicrosecond);

constexpr double kCableBytesPerSecond = 3125;

double PeriodSeconds(const CSynthDouble& synth) {
    return 256.0 / synth.SampleRate(); // the period the server was started with
}

void BM_HundredParameterChanges(benchmark::State& state) {
    Rig rig;
    if (!rig.ok || !rig.manager->DeviceInquiry()) {
        state.SkipWithError("no JACK server");
        return;
    }
    constexpr int kCount = 100;
    constexpr double kBytes = kCount * 12;
    double delivered = 0;
    for (auto _ : state) {
        rig.synth.ClearMessages();
        const uint32_t start = rig.synth.FrameTime();
        for (int i = 0; i < kCount; ++i)
            rig.manager->SendParameterChange(0, 3, i & 0x7F);
        if (!rig.synth.WaitForMessages(kCount, 10000)) {
            state.SkipWithError("the double did not hear them all");
            return;
        }
        const uint32_t last = rig.synth.PacketFrames().back();
        const double seconds =
            double(last - start) / rig.synth.SampleRate() + 12 / kCableBytesPerSecond;
        delivered += seconds;
        state.SetIterationTime(seconds);
    }
    delivered /= double(state.iterations());
    const double cable = kBytes / kCableBytesPerSecond;
    state.counters["delivered_ms"] = delivered * 1e3;
    state.counters["cable_ms"] = cable * 1e3;
    state.counters["ratio"] = delivered / cable;
}
BENCHMARK(BM_HundredParameterChanges)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Notes when the first dump of at least 530 bytes has been assembled.
class DumpWatch : public CIxoMidiListener {
public:
    void OnIxoMidiInReceive(CIxoMidi*, int length, unsigned char*) override {
        if (length < 530)
            return;
        std::lock_guard<std::mutex> g(m_lock);
        m_at = std::chrono::steady_clock::now();
        m_done = true;
        m_signal.notify_all();
    }
    bool Wait(std::chrono::steady_clock::time_point& at) {
        std::unique_lock<std::mutex> g(m_lock);
        const bool done = m_signal.wait_for(g, std::chrono::seconds(10), [&] { return m_done; });
        at = m_at;
        m_done = false;
        return done;
    }

private:
    std::mutex m_lock;
    std::condition_variable m_signal;
    bool m_done = false;
    std::chrono::steady_clock::time_point m_at;
};

void BM_ProgramRoundTrip(benchmark::State& state) {
    Rig rig;
    if (!rig.ok) {
        state.SkipWithError("no JACK server");
        return;
    }
    DumpWatch watch;
    rig.midi.SetListener(&watch);
    rig.synth.SetWirePace(true);
    const unsigned char request[] = {0xF0, 0x42, 0x30, 0x7D, 0x1C, 0x05, 0x00, 0xF7};
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        rig.midi.Out(int(sizeof request), request);
        std::chrono::steady_clock::time_point end;
        if (!watch.Wait(end)) {
            state.SkipWithError("no dump came");
            break;
        }
        const double seconds = std::chrono::duration<double>(end - start).count();
        total += seconds;
        state.SetIterationTime(seconds);
    }
    rig.midi.SetListener(rig.manager.get());
    const double roundTrip = total / double(state.iterations());
    const double cable = 530 / kCableBytesPerSecond;
    state.counters["round_trip_ms"] = roundTrip * 1e3;
    state.counters["dump_cable_ms"] = cable * 1e3;
    state.counters["periods_over_cable"] = (roundTrip - cable) / PeriodSeconds(rig.synth);
}
BENCHMARK(BM_ProgramRoundTrip)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
