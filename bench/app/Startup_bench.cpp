// Start-up to the frame shown, and resident memory then, for the editor and for a bare toolkit
// application with one main window, each measured in fresh processes of this program in the
// same run (offscreen, preferences in a temporary folder). Prints the medians.
#include <QApplication>
#include <QMainWindow>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

#include "CAppMain.h"
#include "CEditorApp.h"

namespace {

using Clock = std::chrono::steady_clock;
// Set first thing in main, so loading the program and its static constructors are not in the
// figure.
Clock::time_point g_start;

// The second number in statm is the resident size in pages. With 4096-byte pages, 5000 of them are
// 5000 * 4 = 20000 kB. A failed read gives 0.
long ResidentKb() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// The line has to keep this form, as Measure scans it as a double and a long.
void Report() {
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - g_start).count();
    std::printf("%.2f %ld\n", ms, ResidentKb());
    std::fflush(stdout);
}

int RunBare(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(800, 600);
    window.show();
    // Queued before the loop starts, so it fires on an early turn, like the editor's report.
    QTimer::singleShot(0, [] {
        Report();
        QCoreApplication::exit(0);
    });
    return QApplication::exec();
}

int RunEditor(int argc, char** argv) {
    static CEditorApp editor;
    // The first turn of the event loop comes once InitInstance has shown the frame.
    QTimer::singleShot(0, [] {
        Report();
        CAppMain::GetInstance()->OnMacQuit();
    });
    return editor.Run(argc, argv);
}

struct tagSample {
    double ms;
    long kb;
};

// Runs this program again in the given mode, one process at a time, since pclose waits for each to
// end. A run whose line cannot be read is left out, so fewer samples than runs may come back.
std::vector<tagSample> Measure(const char* self, const char* mode, int runs) {
    std::vector<tagSample> samples;
    for (int i = 0; i < runs; ++i) {
        const std::string command = std::string("'") + self + "' " + mode + " 2>/dev/null";
        FILE* pipe = popen(command.c_str(), "r");
        tagSample s{0, 0};
        if (pipe && std::fscanf(pipe, "%lf %ld", &s.ms, &s.kb) == 2)
            samples.push_back(s);
        if (pipe)
            pclose(pipe);
    }
    return samples;
}

// Time and memory get separate medians, which may stem from different runs: 10 ms/300 kB, 20
// ms/100 kB and 30 ms/200 kB give 20 ms and 200 kB. No samples give zeros.
tagSample Median(std::vector<tagSample> samples) {
    if (samples.empty())
        return {0, 0};
    std::sort(samples.begin(), samples.end(),
              [](const tagSample& a, const tagSample& b) { return a.ms < b.ms; });
    tagSample m = samples[samples.size() / 2];
    std::vector<long> kb;
    for (const tagSample& s : samples)
        kb.push_back(s.kb);
    std::sort(kb.begin(), kb.end());
    m.kb = kb[kb.size() / 2];
    return m;
}

} // namespace

int main(int argc, char** argv) {
    g_start = Clock::now();
    // The modes are handled before any folder is made; these processes inherit their environment
    // from the measuring one. An argc of 1 keeps the mode word from the application.
    if (argc > 1 && !std::strcmp(argv[1], "bare"))
        return RunBare(1, argv);
    if (argc > 1 && !std::strcmp(argv[1], "editor"))
        return RunEditor(1, argv);

    // Must be set before Measure, whose children inherit it.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    char folder[] = "/tmp/q7bench-XXXXXX";
    if (!mkdtemp(folder))
        return 1;
    setenv("XDG_CONFIG_HOME", folder, 1);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    Measure(argv[0], "editor", 1); // the first run writes the preferences
    const tagSample bare = Median(Measure(argv[0], "bare", runs));
    const tagSample editor = Median(Measure(argv[0], "editor", runs));
    std::printf("start-up to frame shown (median of %d, offscreen):\n", runs);
    std::printf("  bare QApplication + QMainWindow  %8.1f ms  %7.1f MB resident\n", bare.ms,
                bare.kb / 1024.0);
    std::printf("  q7editor (splash included)       %8.1f ms  %7.1f MB resident\n", editor.ms,
                editor.kb / 1024.0);
    std::printf("  goals: under 300 ms and under 80 MB\n");
    const std::string cleanup = std::string("rm -rf '") + folder + "'";
    // The exit code reports whether the temporary folder could be removed.
    return std::system(cleanup.c_str()) == 0 ? 0 : 1;
}
