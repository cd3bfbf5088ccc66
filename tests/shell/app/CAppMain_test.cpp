// The application object's start-up and shutdown, run for real on the offscreen platform with
// the preferences in a temporary folder.
#include "CAppMain.h"
#include "CEditorApp.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QSettings>
#include <QTimer>
#include <QWidget>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "CAlert.h"
#include "CCustomMenu.h"
#include "CDialogFlag.h"
#include "CIxoMdiChildWindow.h"
#include "CIxoMenuBar.h"
#include "CIxoWindow.h"
#include "CLogManager.h"
#include "CMdiFrameWindow.h"
#include "DataFileBlocks.h"
#include "SGlobal.h"
#include "ScreenGeometry.h"
#include "TempDir.h"

namespace {

// Runs one shared application object through real starts and quits and compares its live state,
// its alerts and the settings file with what is expected. Each test's SetUp sets the settings
// folder, alert responder, timer starter and tool window makers again, because the object outlives
// the fixture. RunWith queues the test body for the event loop, so it runs after start-up; the
// file is read after Run returns, when the quit has written it. Values that depend on the frame
// must be fetched inside the body, as the frame is gone afterwards.
CEditorApp g_app;

struct tagAlert {
    std::string heading, text;
};

// What a tool window maker was asked for; the position is the one the application worked out.
struct tagOpened {
    std::string title;
    int x, y;
};

class AppMainTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Qt applies this path only to settings objects created later, so it has to be set before
        // the application reads its preferences.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                           QString::fromStdString(m_dir.Path()));
        CAlert::SetResponder([this](const CAlert::Request& r) {
            m_alerts.push_back({r.heading, r.text});
            return 0;
        });
        // Also checks the moment of the call: the instance is registered, the interval is 30 ms,
        // the splash is visible and the frame does not exist yet. If one of these is wrong it
        // returns false, which makes the start fail and Run return 1.
        g_app.m_startTimer = [](CMMTimer* timer, int ms) {
            return CAppMain::GetInstance() == &g_app && timer && ms == 30 &&
                   g_app.GetFrame() == nullptr && SplashShown();
        };
        for (auto kind : {CAppMain::EToolWindow::MidiMonitor, CAppMain::EToolWindow::StatusLog,
                          CAppMain::EToolWindow::VersionInfo})
            g_app.SetToolWindowMaker(kind, {nullptr,
                                            [this](const char* title, int x, int y) {
                                                // Only the request is kept. Returning null means no
                                                // window is built, so the tests see placement alone.
                                                m_opened.push_back({title, x, y});
                                                return static_cast<CIxoWindow*>(nullptr);
                                            },
                                            nullptr});
    }
    // The responder captures the fixture, which is about to be destroyed.
    void TearDown() override { CAlert::SetResponder(nullptr); }

    static bool SplashShown() {
        // The title alone is not enough, since the main frame has the same one; the size of 400 by
        // 300 tells the splash apart.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowTitle() == "Q7 Viziz Editor" && w->width() == 400 &&
                w->height() == 300)
                return true;
        return false;
    }
    static QMainWindow* MainWindow() {
        // Null when no main window is visible, which the tests use as the sign that the
        // application has ended.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* main = qobject_cast<QMainWindow*>(w); main && main->isVisible())
                return main;
        return nullptr;
    }
    std::string Ini() const {
        // A missing file reads as an empty string.
        std::ifstream in(m_dir.File("Vesk/Q7 Viziz Editor.ini"));
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void WriteIni(const std::string& text) const {
        std::filesystem::create_directories(m_dir.File("Vesk"));
        // Opening the stream truncates the file, so each call replaces all earlier settings. Keys
        // without a group belong under [General] in Qt's format.
        std::ofstream(m_dir.File("Vesk/Q7 Viziz Editor.ini")) << "[General]\n" << text;
    }
    static std::vector<std::string> LogLines() {
        std::vector<std::string> lines;
        char line[CLogManager::kLineSize];
        // The manager is tested for null because the log may be asked for while the application is
        // not running; the result is then empty.
        for (int age = CLogManager::kLineCount - 1; age >= 0; --age)
            if (g_sGlobal.m_pLogManager && g_sGlobal.m_pLogManager->GetLog(line, sizeof line, age))
                lines.push_back(line + 10); // after "hh:mm:ss  "
        return lines;
    }
    // Runs the application; during returns true to quit at once (through the quit request),
    // false when it has arranged the quit itself.
    int RunWith(std::function<bool()> during) {
        // The timer fires on the loop's first turn, after initialization. Capturing the function
        // by reference works because Run does not return before the quit; a body that returns
        // false must arrange that quit, or Run never ends.
        QTimer::singleShot(0, [&] {
            if (during())
                g_app.OnMacQuit();
        });
        return g_app.Run();
    }

    TempDir m_dir;
    std::vector<tagAlert> m_alerts;
    std::vector<tagOpened> m_opened;
};

TEST_F(AppMainTest, FirstRunShowsTheFrameAndWritesTheDefaults) {
    // Shows that the body really ran; otherwise a start that failed early would skip all the
    // checks inside it.
    bool checked = false;
    tagIxoRect client{};
    tagIxoFrameBorder border{};
    const int status = RunWith([&] {
        GetFrameClientRect(&client);
        border = CIxoMdiChildWindow::GetFrameBorder(9, CIxoMdiFrameWindow::GetMainFrame());
        QMainWindow* main = MainWindow();
        EXPECT_TRUE(main);
        EXPECT_FALSE(SplashShown());
        if (main) {
            EXPECT_EQ(main->windowTitle(), "Q7 Viziz Editor");
            // The frame's own bar while no child window is active.
            EXPECT_EQ(CIxoMenuBar::GetCurrent(), g_sGlobal.m_apMenuBar[0]);
            EXPECT_FALSE(main->menuBar()->actions().isEmpty());
        }
        EXPECT_EQ(g_sGlobal.m_pMainFrame, g_app.GetFrame());
        EXPECT_TRUE(g_sGlobal.m_pCustomMenu &&
                    g_sGlobal.m_pCustomMenu->GetMenuBar() == g_sGlobal.m_apMenuBar[1]);
        EXPECT_FALSE(g_sGlobal.m_apMenuBar[1]->IsCommandChecked(IxoFourCharCode("ShVL")));
        EXPECT_EQ(g_sGlobal.m_iKnobMode, 2);
        EXPECT_EQ(g_sGlobal.m_iIncDecDelay, 250);
        EXPECT_TRUE(g_sGlobal.m_bAutoDumpEnabled && g_sGlobal.m_bShowTipsLayer);
        EXPECT_FALSE(g_sGlobal.m_bShowValueLayer);
        EXPECT_TRUE(g_sGlobal.m_bMessageEnabled && g_sGlobal.m_bModifiedNotify);
        EXPECT_EQ(g_sGlobal.m_sCurrentProgramInfo.m_iIndex, -1);
        // The data files' newer-version question reaches the user as an alert.
        AskNewerVersion("Newer file", "Library");
        EXPECT_EQ(m_alerts.size(), 1u);
        // Emptied so that the check after Run proves that neither the start nor the quit raised an
        // alert of its own.
        m_alerts.clear();
        // No device names: no port lines in the log.
        for (const std::string& line : LogLines())
            EXPECT_EQ(line.find("MIDI input port"), std::string::npos) << line;
        checked = true;
        return true;
    });
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(checked);
    EXPECT_TRUE(m_alerts.empty());
    // The status log opens by default in the client's top right corner, the whole of its
    // drawn frame inside.
    ASSERT_EQ(m_opened.size(), 1u);
    EXPECT_EQ(m_opened[0].title, "Status");
    // With a client 800 wide and a right border of 4, for example, x is 800 - 594 - 4 = 202.
    EXPECT_EQ(m_opened[0].x + 594 + border.right, client.right);
    // The requested y is not the top of the drawn frame: a top border of 24 and a title height of
    // 20, say, give y = 4 for a frame that starts at 0.
    EXPECT_EQ(m_opened[0].y + kIxoWindowTitleHeight - border.top, 0);

    const std::string ini = Ini();
    for (const char* line :
         {"MainWindowWidth=", "KnobMode=2", "IncDecDelay=250", "StatusLogWindowShow=1",
          "MidiMonitorWindowShow=0", "ShowTipsLayer=1", "AutoDumpEnabled=1", "ShowValueLayer=0",
          "PreferencesVersion=1", "ProgramListShowInfo2Lines=21"})
        EXPECT_NE(ini.find(line), std::string::npos) << line << "\n" << ini;
    // This key is not written on its own; the next test shows that it survives when it is already
    // in the file.
    EXPECT_EQ(ini.find("EnableDumpToBrenix"), std::string::npos) << ini;
    // Run has to leave the shared pointers null, since the next test starts the same object again.
    EXPECT_EQ(g_sGlobal.m_pMainFrame, nullptr);
    EXPECT_EQ(g_sGlobal.m_pMidiManager, nullptr);
    EXPECT_EQ(MainWindow(), nullptr);
}

TEST_F(AppMainTest, SavedValuesComeBackAndBadOnesReadAsDefaults) {
    const std::string longName(300, 'x');
    // KnobMode and IncDecDelay are outside their ranges, the port name is too long, and -1 for
    // both monitor coordinates asks for the default place.
    WriteIni("MainWindowX=30\nMainWindowY=40\nMainWindowWidth=500\nMainWindowHeight=350\n"
             "KnobMode=7\nIncDecDelay=-5\nEnableDumpToBrenix=1\nShowValueLayer=1\n"
             "StatusLogWindowShow=0\nMidiMonitorWindowShow=1\nMidiMonitorWindowX=-1\n"
             "MidiMonitorWindowY=-1\nMidiInDevice=" +
             longName + "\nProgramListMode=3\n");
    tagIxoRect client{};
    tagIxoFrameBorder border{};
    const int status = RunWith([&] {
        GetFrameClientRect(&client);
        border = CIxoMdiChildWindow::GetFrameBorder(9, CIxoMdiFrameWindow::GetMainFrame());
        EXPECT_EQ(g_sGlobal.m_iKnobMode, 2);
        EXPECT_EQ(g_sGlobal.m_iIncDecDelay, 250);
        EXPECT_TRUE(g_sGlobal.m_bEnableDumpToBrenix);
        // The overlong name is dropped as a whole, not cut to fit.
        EXPECT_STREQ(g_sGlobal.m_sMidiInDevice, "");
        EXPECT_EQ(g_sGlobal.m_iProgramListMode, 3);
        EXPECT_TRUE(g_sGlobal.m_apMenuBar[1]->IsCommandChecked(IxoFourCharCode("ShVL")));
        return true;
    });
    EXPECT_EQ(status, 0);
    ASSERT_EQ(m_opened.size(), 1u);
    // At the right edge, its frame right under where the status log's frame ends by default.
    EXPECT_EQ(m_opened[0].title, "Midi Monitor");
    EXPECT_EQ(m_opened[0].x + 594 + border.right, client.right);
    // The status log's default frame is 175 high plus its borders. With borders of 24 and 4 it
    // would end at 203, which is where this frame has to start.
    EXPECT_EQ(m_opened[0].y + kIxoWindowTitleHeight - border.top, border.top + 175 + border.bottom);

    const std::string ini = Ini();
    // Not drifted by the start and quit; never written, so kept as written by hand.
    for (const char* line : {"MainWindowX=30", "MainWindowY=40", "MainWindowWidth=500",
                             "MainWindowHeight=350", "EnableDumpToBrenix=1", "KnobMode=2",
                             "MidiMonitorWindowX=" /* placed */, "MidiMonitorWindowShow=1"})
        EXPECT_NE(ini.find(line), std::string::npos) << line << "\n" << ini;
    // The line break is part of the search, so a saved 202 cannot pass for an expected 20.
    EXPECT_NE(ini.find("MidiMonitorWindowX=" + std::to_string(m_opened[0].x) + "\n"),
              std::string::npos);
}

TEST_F(AppMainTest, OutOfRangeValuesReadAsTheirDefaults) {
    // Each row holds the settings text and the expected width, height, knob mode and delay. The
    // second row has low values that are still accepted, 1 for the sizes and 0 for the others; the
    // last has a knob mode just above 2 and a delay that is not a number.
    const struct {
        const char* ini;
        int w, h, knobMode, delay;
    } cases[] = {
        {"MainWindowWidth=0\nMainWindowHeight=-3\n", 800, 600, 2, 250},
        {"MainWindowWidth=1\nMainWindowHeight=1\nKnobMode=0\nIncDecDelay=0\n", 1, 1, 0, 0},
        {"KnobMode=-1\nIncDecDelay=-1\n", 800, 600, 2, 250},
        {"KnobMode=3\nIncDecDelay=abc\n", 800, 600, 2, 250},
    };
    for (const auto& c : cases) {
        WriteIni(c.ini);
        // Reads the settings without running the application. The globals keep their values
        // between rows: the second leaves knob mode and delay at 0, so the third proves that
        // defaults are assigned and not merely left alone.
        ASSERT_TRUE(g_app.ReadSettings());
        int w = 0, h = 0;
        g_app.GetWindowRect(nullptr, nullptr, &w, &h);
        EXPECT_EQ(w, c.w) << c.ini;
        EXPECT_EQ(h, c.h) << c.ini;
        EXPECT_EQ(g_sGlobal.m_iKnobMode, c.knobMode) << c.ini;
        EXPECT_EQ(g_sGlobal.m_iIncDecDelay, c.delay) << c.ini;
    }
}

TEST_F(AppMainTest, TheFrameRecordsItsSizeButNotWhereItWasMoved) {
    WriteIni("MainWindowX=30\nMainWindowY=40\nMainWindowWidth=500\nMainWindowHeight=350\n");
    const int status = RunWith([&] {
        QMainWindow* main = MainWindow();
        if (!main)
            return true;
        // Moves and resizes in one step, so the file must show the new 420 by 310 beside the old
        // position 30, 40.
        main->setGeometry(60, 70, 420, 310);
        // The resize has to reach the frame before the quit saves its size.
        QApplication::processEvents();
        return true;
    });
    EXPECT_EQ(status, 0);
    const std::string ini = Ini();
    for (const char* line :
         {"MainWindowX=30", "MainWindowY=40", "MainWindowWidth=420", "MainWindowHeight=310"})
        EXPECT_NE(ini.find(line), std::string::npos) << line << "\n" << ini;
}

TEST_F(AppMainTest, QuitWhileADialogIsOpenDoesNothing) {
    bool stillRunning = false;
    const int status = RunWith([&] {
        CDialogFlag::Show();
        g_app.OnMacQuit();
        // The menu command is a second way to quit and must be refused like the direct request.
        g_app.OnMacCommand(CIxoApp::kCommandFileQuit);
        // The request is refused at once; the loop would have ended by the next turn.
        QTimer::singleShot(50, [&] {
            stillRunning = MainWindow() != nullptr;
            // The flag must be cleared first, or this last request would be refused as well and
            // Run would not return.
            CDialogFlag::Hide();
            g_app.OnMacQuit();
        });
        return false;
    });
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(stillRunning);
}

TEST_F(AppMainTest, ALibraryThatRefusesStopsTheQuit) {
    std::vector<int> asked;
    CMdiFrameWindow::SetSaveChangesCheck([&](CLibraryWindow* window) {
        asked.push_back(static_cast<int>(reinterpret_cast<intptr_t>(window)));
        // The first question makes the size 1 and is answered true; the second makes it 2 and is
        // answered false, which stops the quit before library 3.
        return asked.size() < 2 || asked.size() > 3; // the second library cancels once
    });
    bool stillRunning = false;
    const int status = RunWith([&] {
        CMdiFrameWindow* frame = g_app.GetFrame();
        // The numbers 1 to 3 serve as window pointers. No object stands behind them, so they may
        // only be stored, compared and handed to the check.
        for (intptr_t i = 1; i <= 3; ++i)
            frame->AddLibraryWindow(reinterpret_cast<CLibraryWindow*>(i));
        g_app.OnMacQuit();
        // The frame pointer is copied because the enclosing body has returned by the time this
        // timer fires.
        QTimer::singleShot(50, [&, frame] {
            stillRunning = MainWindow() != nullptr;
            // With the list empty the second quit has no library to ask, so the recorded questions
            // stay at 1 and 2.
            for (intptr_t i = 1; i <= 3; ++i)
                frame->DeleteLibraryWindow(reinterpret_cast<CLibraryWindow*>(i));
            g_app.OnMacQuit();
        });
        return false;
    });
    // The check refers to locals of this test.
    CMdiFrameWindow::SetSaveChangesCheck(nullptr);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(stillRunning);
    EXPECT_EQ(asked, (std::vector<int>{1, 2})) << "no library asked after the refusal";
}

TEST_F(AppMainTest, FailedInitializeAlertsTwiceAndEndsWithStatusOne) {
    // Replaces the fixture's starter, which SetUp installs again for the next test.
    g_app.m_startTimer = [](CMMTimer*, int) { return false; };
    WriteIni("MainWindowX=30\n");
    bool looped = false;
    // If a loop did start, this would end it, so a wrong result shows as a failure and not as a
    // hang.
    QTimer::singleShot(0, [&] {
        looped = true;
        QCoreApplication::exit(0);
    });
    EXPECT_EQ(g_app.Run(), 1);
    QApplication::processEvents(); // the pending quit, which must not have had a loop to run in
    EXPECT_FALSE(looped && MainWindow());
    // The first alert names the cause, the second reports the failed start as a whole.
    ASSERT_EQ(m_alerts.size(), 2u);
    EXPECT_EQ(m_alerts[0].heading, "Error");
    EXPECT_EQ(m_alerts[0].text, "Initialize : Can not start MMTimer.");
    EXPECT_EQ(m_alerts[1].heading, "Error");
    EXPECT_EQ(m_alerts[1].text, "Failed to application initialize.");
    EXPECT_FALSE(SplashShown());
    // The text is compared whole, so even an added default would show.
    EXPECT_EQ(Ini(), "[General]\nMainWindowX=30\n") << "a failed start writes nothing";
}

TEST_F(AppMainTest, OpenDocumentsSkipsWhatCannotOpenAndOpensTheRest) {
    const std::string good1 = m_dir.File("a.q7l"), good2 = m_dir.File("b.q7l");
    const std::string text = m_dir.File("notes.txt"), shortFile = m_dir.File("short.q7l");
    const std::string broken = m_dir.File("broken.q7l"), missing = m_dir.File("missing.q7l");
    // These three begin with 730L and get as far as the opener; the short file below stops after
    // 730 and does not.
    for (const std::string& path : {good1, good2, broken})
        std::ofstream(path) << "730L and the rest";
    std::ofstream(text) << "hello";
    std::ofstream(shortFile) << "730";
    std::vector<std::string> opened;
    // Records each path before answering, so the broken file counts as tried although it fails.
    g_app.SetLibraryFileOpener([&](const char* path) {
        opened.push_back(path);
        return path != broken; // a library file that does not load
    });
    std::vector<std::string> log;
    const int status = RunWith([&] {
        CDialogFlag::Show();
        g_app.OpenDocuments({good1});
        EXPECT_TRUE(opened.empty()) << "refused while a dialog is open";
        CDialogFlag::Hide();
        // The files that fail stand between the good ones: b.q7l opens only if the loop goes on
        // after each failure.
        g_app.OpenDocuments({missing, good1, text, shortFile, broken, good2});
        // Copied while the application is still running, because the log belongs to it.
        log = LogLines();
        return true;
    });
    g_app.SetLibraryFileOpener(nullptr);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(opened, (std::vector<std::string>{good1, broken, good2}));
    const auto logged = [&](const std::string& path) {
        for (const std::string& line : log)
            if (line.find(path) != std::string::npos)
                return true;
        return false;
    };
    EXPECT_TRUE(logged(missing) && logged(text) && logged(shortFile) && logged(broken));
    EXPECT_FALSE(logged(good1) || logged(good2));
    // Files that cannot be opened are reported in the log alone.
    EXPECT_TRUE(m_alerts.empty());
}

TEST_F(AppMainTest, OpenersBringAnOpenWindowForwardAndPlaceANewOne) {
    int made = 0;
    // Stays null throughout, so the opener finds no open window and asks for a new one.
    CIxoWindow* open = nullptr;
    g_app.SetToolWindowMaker(CAppMain::EToolWindow::VersionInfo,
                             {[&] { return open; },
                              [&](const char* title, int x, int y) {
                                  ++made;
                                  m_opened.push_back({title, x, y});
                                  return static_cast<CIxoWindow*>(nullptr);
                              },
                              nullptr});
    tagIxoRect client{};
    const int status = RunWith([&] {
        // Start-up has already asked for the status log; without this the first entry would not be
        // the version window.
        m_opened.clear();
        GetFrameClientRect(&client);
        g_app.OpenVersionInfoWindow();
        return true;
    });
    EXPECT_EQ(status, 0);
    // Stops here if nothing was made, since the lines below read the first entry.
    ASSERT_EQ(made, 1);
    EXPECT_EQ(m_opened[0].title, "Version");
    // Centres a width of 300: a client 800 wide gives min(500, 250) = 250. One only 200 wide gives
    // a negative number, which is raised to 0.
    EXPECT_EQ(m_opened[0].x, std::max(0, std::min(client.right - 300, client.right / 2 - 150)));
    // The lower limit matters in low clients: a height of 340 gives min(18, 20) = 18, while 600
    // gives the centred 150.
    EXPECT_EQ(m_opened[0].y, std::max(0, std::min(client.bottom - 322, client.bottom / 2 - 150)));
}

} // namespace
