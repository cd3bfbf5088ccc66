// The real Run, making its own toolkit application object: the frame, the menu bars, a popup
// menu and a document window all go in ExitInstance, and only then the application object.
#include "CIxoApp.h"

#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "CIxoMdiFrameWindow.h"
#include "CIxoMenuBar.h"
#include "CIxoPopupMenu.h"
#include "CIxoWindow.h"

namespace {

// Builds its windows in InitInstance and takes them down in ExitInstance, logging each hook in
// calls so that the test can check their order around the event loop.
struct RunApp : CIxoApp {
    CIxoMdiFrameWindow* frame = nullptr;
    CIxoMenuBar* bars[2] = {};
    CIxoPopupMenu* popup = nullptr;
    CIxoWindow* child = nullptr;
    std::vector<std::string> calls;
    std::vector<std::string> documents;

    bool InitInstance() override {
        CIxoApp::InitInstance();
        calls.push_back("init");
        bars[0] = new CIxoMenuBar();
        bars[1] = new CIxoMenuBar();
        EXPECT_TRUE(bars[0]->LoadFromNib("main", "EmptyMenuBar"));
        EXPECT_TRUE(bars[1]->LoadFromNib("main", "MainMenuBar"));
        frame = new CIxoMdiFrameWindow();
        frame->SetApplication(this);
        SetFrameWindow(frame);
        EXPECT_TRUE(frame->Create("Run", 10, 10, 400, 300, 0, bars[0]));
        popup = new CIxoPopupMenu();
        EXPECT_TRUE(popup->LoadFromNib("main", "MenuProgramListView"));
        child = new CIxoWindow();
        EXPECT_TRUE(child->Create("Child", 5, 5, 100, 80, 0, bars[1], frame, this));
        child->Show();
        // A zero timer fires only once an event loop runs, so the quit request comes after
        // InitInstance has returned true.
        QTimer::singleShot(0, [this] { OnMacQuit(); });
        return true;
    }
    void OnOpenDocuments(const std::vector<std::string>& paths) override {
        calls.push_back("open");
        documents = paths;
    }
    void ExitInstance() override {
        calls.push_back("exit");
        // Widgets need a living application object while they are destroyed, so this must hold
        // before any of the deletes below.
        EXPECT_TRUE(qApp);
        child->Destroy(); // the sub-window goes later, still before the application object
        popup->Destroy();
        delete popup;
        // The frame is unhooked from the application before it is deleted, so the application
        // holds no pointer to a dead window. The bars go last because the frame and the child were
        // created with them.
        SetFrameWindow(nullptr);
        delete frame;
        for (CIxoMenuBar* bar : bars)
            delete bar;
        CIxoApp::ExitInstance();
    }
};

} // namespace

TEST(IxoAppRun, ExitInstanceRunsBeforeTheApplicationObjectGoesAndFilesArriveAfterInit) {
    ASSERT_EQ(qApp, nullptr);
    RunApp app;
    char program[] = "q7editor";
    char first[] = "first.q7l";
    // The two escaped bytes are the UTF-8 form of one accented letter, so the path has to pass
    // through Run byte for byte.
    char second[] = "B\xc3\xa4sse.q7l";
    char* argv[] = {program, first, second, nullptr};
    // The count of 3 includes the program name, which leaves two files to open.
    EXPECT_EQ(app.Run(3, argv), 0);
    EXPECT_EQ(app.calls, (std::vector<std::string>{"init", "open", "exit"}));
    EXPECT_EQ(app.documents, (std::vector<std::string>{first, second}));
    EXPECT_EQ(app.GetCommandLineFiles(), app.documents);
    EXPECT_EQ(qApp, nullptr) << "the application object Run made is gone";
}

TEST(IxoAppRun, ARefusedStartEndsWithStatusOneAndNoLoop) {
    struct Refusing : CIxoApp {
        bool looped = false;
        bool InitInstance() override {
            // Queued before the refusal, this timer would set looped if Run still entered an event
            // loop.
            QTimer::singleShot(0, [this] { looped = true; });
            return false;
        }
    } app;
    EXPECT_EQ(app.Run(), 1);
    EXPECT_FALSE(app.looped);
}

TEST(IxoAppRun, WithoutADisplayItSaysSoInOneLineAndStops) {
    struct NeverStarted : CIxoApp {
        bool started = false;
        bool InitInstance() override { return started = true; }
    } app;
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    testing::internal::CaptureStderr();
    EXPECT_EQ(app.Run(), 1);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(app.started);
    EXPECT_EQ(qApp, nullptr);
    EXPECT_NE(said.find("no display"), std::string::npos) << said;
    EXPECT_NE(said.find("xvfb-run"), std::string::npos) << said;
    // The first newline has to be the last character; a second line would put one earlier.
    EXPECT_EQ(said.find('\n'), said.size() - 1) << "one line";
}
