// The library window in the running editor (offscreen, preferences in a temporary folder):
//
// Open: a library file opened to its window drawn (read, window, layers, first tick, every
// layer drawn), beside reading the same bytes raw. Goal: under 50 ms.
// Idle: two libraries and six program editors open, the event loop left alone for a few
// seconds; the CPU time of the process (user + system) per wall second. Goal: under 1 % of a
// core, which the 30 ms tick only meets when it draws nothing while nothing changes. With a
// JACK server running, the double's and the editor's MIDI threads wake every period and are
// counted too; the main thread's share is shown beside.
// Receive All Programs: run from the program list against the synthesizer double on a JACK
// server (start one with jackd -d dummy; skipped without), the double replying at a cable's
// pace. The editor's own time per program is the main thread's CPU time for the whole transfer
// (list, progress dialog, drawing) divided by 128, set beside the time one program's request
// and dump take on the wire at 3,125 bytes a second. Goal: under 2 %.
//
// bench_Library [open runs] [idle seconds]
#include "BenchStats.h"
#include "CAlert.h"
#include "CAppMain.h"
#include "CBankList.h"
#include "CEditorApp.h"
#include "CIxoFile.h"
#include "CLibraryWindow.h"
#include "CMdiFrameWindow.h"
#include "CMidiManager.h"
#include "CProgramListLayer.h"
#include "CSynthDouble.h"
#include "CWindowManager.h"
#include "LibraryFile.h"
#include "SGlobal.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

double Median(std::vector<double> v) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// One program on the wire: the 8-byte request and the 530-byte dump.
constexpr double kWireSecondsPerProgram = (8 + 530) / 3125.0;

void Settle() {
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
        if (g_sGlobal.m_pWindowManager)
            g_sGlobal.m_pWindowManager->ExecuteSendMessage();
    }
}

void MeasureOpen(CMdiFrameWindow* frame, const std::string& path, int runs) {
    std::vector<double> opened, raw;
    size_t bytes = 0;
    for (int i = 0; i < runs; ++i) {
        auto start = Clock::now();
        {
            std::ifstream in(path, std::ios::binary);
            const std::vector<char> data{std::istreambuf_iterator<char>(in), {}};
            bytes = data.size();
        }
        raw.push_back(Ms(start, Clock::now()));

        start = Clock::now();
        CLibraryWindow* window = CLibraryWindow::OpenLibraryFile(frame, path.c_str());
        if (!window) {
            std::printf("open: the library did not open\n");
            return;
        }
        window->OnMMTimer(nullptr);
        window->DrawLayers(true);
        opened.push_back(Ms(start, Clock::now()));
        window->Destroy(false);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Settle();
    }
    std::printf("open a library file (%zu bytes) to its window drawn, median of %d:\n", bytes,
                runs);
    std::printf("  read the bytes raw           %8.3f ms\n", Median(raw));
    std::printf("  open to the window drawn     %8.3f ms   (goal under 50 ms)\n", Median(opened));
}

void MeasureIdle(CMdiFrameWindow* frame, const std::string& one, const std::string& two,
                 int seconds, const std::function<void()>& done) {
    int editors = 0;
    for (const std::string* path : {&one, &two}) {
        CLibraryWindow* window = CLibraryWindow::OpenLibraryFile(frame, path->c_str());
        if (!window)
            continue;
        for (int i = 0; i < 3; ++i) {
            window->GetProgramListLayer()->OpenEditWindow(i);
            editors += window->GetProgramListLayer()->GetEditWindow(i) != nullptr;
        }
    }
    Settle();
    const double cpu = CpuSeconds(), mainCpu = ThreadCpuSeconds();
    const auto start = Clock::now();
    QTimer::singleShot(seconds * 1000, Qt::PreciseTimer, [=] {
        const double wall = Ms(start, Clock::now()) / 1000;
        const double used = CpuSeconds() - cpu, mainUsed = ThreadCpuSeconds() - mainCpu;
        std::printf("idle with %d libraries and %d program editors open, %.1f s:\n",
                    frame->GetLibraryWindowCount(), editors, wall);
        std::printf("  CPU time per wall second     %8.3f %% of a core   (goal under 1 %%)\n",
                    100 * used / wall);
        std::printf("  of it the main thread        %8.3f %% of a core\n", 100 * mainUsed / wall);
        done();
    });
}

void MeasureReceiveAll(CMdiFrameWindow* frame, bool midi) {
    const bool open = midi && g_sGlobal.m_pMidiManager && g_sGlobal.m_pMidiManager->IsMidiEnabled();
    CLibraryWindow* window = open ? CLibraryWindow::NewLibrary(frame) : nullptr;
    if (!window) {
        std::printf("receive all programs: skipped (no JACK server; start jackd -d dummy)\n");
        return;
    }
    Settle();
    const auto start = Clock::now();
    const double cpu = ThreadCpuSeconds();
    window->GetProgramListLayer()->OnCommandMidiReceiveAll();
    const double perProgram = (ThreadCpuSeconds() - cpu) / 128;
    const double wall = Ms(start, Clock::now()) / 1000;
    std::printf("receive all programs from the double (%.1f s in all):\n", wall);
    std::printf("  editor's own time a program  %8.3f ms\n", perProgram * 1e3);
    std::printf("  wire time a program          %8.3f ms\n", kWireSecondsPerProgram * 1e3);
    std::printf("  editor's share               %8.3f %%   (goal under 2 %%)\n",
                perProgram / kWireSecondsPerProgram * 100);
}

} // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
    const int seconds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 10;
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("JACK_NO_START_SERVER", "1", 0);
    char folder[] = "/tmp/q7bench-XXXXXX";
    if (!mkdtemp(folder))
        return 1;
    setenv("XDG_CONFIG_HOME", folder, 1);
    const std::string dir = folder;
    std::system(("mkdir -p '" + dir + "/Vesk'").c_str());
    // The double answers when a JACK server runs; the editor then opens its ports.
    static CSynthDouble synth;
    const bool midi = synth.Open();
    if (midi) {
        setenv("Q7EDITOR_MIDI", "jack", 1);
        synth.SetWirePace(true);
    }
    std::ofstream(dir + "/Vesk/Q7 Viziz Editor.ini")
        << "[General]\nStatusLogWindowShow=0\nMidiMonitorWindowShow=0\n"
        << (midi ? "MidiInDevice=" + synth.SourceName() +
                       "\nMidiOutDevice=" + synth.DestinationName() + "\n"
                 : std::string());
    if (!WriteLibrary(dir, "One.q7l") || !WriteLibrary(dir, "Two.q7l"))
        return 1;
    CAlert::SetResponder([](const CAlert::Request& r) {
        std::fprintf(stderr, "alert: %s: %s\n", r.heading.c_str(), r.text.c_str());
        // Closing discards, a transfer goes ahead.
        for (const char* press : {"Don't Save", "OK"})
            for (size_t i = 0; i < r.buttons.size(); ++i)
                if (r.buttons[i] == press)
                    return int(i);
        return r.cancelButton >= 0 ? r.cancelButton : 0;
    });

    static CEditorApp editor;
    QTimer::singleShot(0, [&] {
        CMdiFrameWindow* frame = editor.GetFrame();
        MeasureOpen(frame, dir + "/One.q7l", runs);
        MeasureIdle(frame, dir + "/One.q7l", dir + "/Two.q7l", seconds, [frame, midi] {
            MeasureReceiveAll(frame, midi);
            CAppMain::GetInstance()->OnMacQuit();
        });
    });
    const int result = editor.Run(1, argv);
    CAlert::SetResponder(nullptr);
    synth.Close();
    std::system(("rm -rf '" + dir + "'").c_str());
    return result;
}
