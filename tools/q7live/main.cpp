// The live stage: the editor on a real X display, used as a musician uses it, every window
// read back from the X server after every step and compared with its own rendering.
//
//   q7live OUT first    start, a library, its pages, transfers, every editor, then quit;
//                       the kept window positions are written to OUT/positions.txt
//   q7live OUT again    start again: the windows open where the first run left them
//
// The synthesizer double runs on the JACK server named by JACK_DEFAULT_SERVER. The steps are
// in Steps.h, grouped by what they exercise.
#include "CAlert.h"
#include "CAppMain.h"
#include "CEditorApp.h"
#include "CSynthDouble.h"
#include "LiveDriver.h"
#include "SGlobal.h"
#include "Steps.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace q7live {

Run& TheRun() {
    static Run run;
    return run;
}

} // namespace q7live

namespace {

using namespace q7live;

CEditorApp s_app;

void FirstSession(LiveDriver& d) {
    AddStartUp(d);
    AddLibrary(d);
    AddTransfers(d);
    AddEditors(d);
    AddMonitorAndQuit(d);
}

void Install() {
    Run& run = TheRun();
    WatchSplash();
    const char* timeout = std::getenv("Q7LIVE_TIMEOUT_MS");
    // Generous: a bound that ends only a step that has failed already, on a loaded machine too.
    run.driver = std::make_unique<LiveDriver>(QString::fromStdString(run.out),
                                              timeout ? std::atoi(timeout) : 30000);
    if (run.again)
        AddStartUpAgain(*run.driver);
    else
        FirstSession(*run.driver);
    // The steps start once the event loop runs, that is when start-up is over.
    QTimer::singleShot(0, [] {
        TheRun().driver->Start([](int) {
            // The session quits by itself; should it not have, the program is closed here,
            // its save question answered "Don't Save".
            CAlert::SetResponder([](const CAlert::Request&) { return 3; });
            QTimer::singleShot(0, [] { s_app.OnMacQuit(); });
        });
    });
}
Q_COREAPP_STARTUP_FUNCTION(Install)

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUT first|again\n", argv[0]);
        return 2;
    }
    Run& run = TheRun();
    run.out = argv[1];
    run.again = std::string(argv[2]) == "again";
    std::filesystem::create_directories(run.out);
    run.synth = std::make_unique<CSynthDouble>();
    if (!run.synth->Open()) {
        std::fprintf(stderr, "q7live: the synthesizer double did not open on JACK\n");
        return 1;
    }
    if (!run.again) {
        // The editor finds the double where a user would have chosen it.
        const std::string config = std::string(std::getenv("HOME")) + "/.config/Vesk";
        std::filesystem::create_directories(config);
        std::ofstream(config + "/Q7 Viziz Editor.ini")
            << "[General]\nMidiInDevice=" << run.synth->SourceName()
            << "\nMidiOutDevice=" << run.synth->DestinationName()
            << "\nMainWindowX=8\nMainWindowY=8\nMainWindowWidth=1580\nMainWindowHeight=1150\n";
    }
    // Client names are machine-wide on JACK (a client's socket carries no server name): another
    // stage or test run elsewhere must never hold the editor's.
    s_app.m_midiClientName = EditorTestClientName();
    char* args[] = {argv[0], nullptr};
    const int status = s_app.Run(1, args);
    int failed = run.driver->Failed();
    if (const std::string step = run.driver->Unfinished(); !step.empty()) {
        std::printf("FAIL  %s: the program ended before this step\n", step.c_str());
        ++failed;
    }
    if (!run.splashChecked && !run.again) {
        std::printf("FAIL  splash: never on the screen while the program loaded\n");
        ++failed;
    }
    std::printf("live: %d passed, %d failed\n", run.driver->Passed(), failed);
    run.driver.reset();
    run.synth->Close();
    return status != 0 ? status : failed != 0 ? 1 : 0;
}
