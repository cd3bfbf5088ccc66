/*
 * Checks how the application object routes commands, handles events, runs its loop and works with
 * menu bars. One static object serves the whole set: its overrides log each command id in one list
 * and each hook in another, and the fixture empties both lists before a test. A command enters
 * through an event, a direct call or a triggered menu action, passes OnMacCommand and may end in a
 * hook. Comparing the two lists therefore shows how far it got.
 */
#include "CIxoApp.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "CIxoKey.h"
#include "CIxoMenuBar.h"
#include "CIxoMouse.h"
#include "IxoEventStatus.h"
#include "IxoMenuBarQt.h"

namespace {

// Unpacks from the high byte down: 0x636F7079 gives 0x63, 0x6F, 0x70, 0x79, which reads "copy".
std::string Code(uint32_t id) {
    return {char(id >> 24), char(id >> 16), char(id >> 8), char(id)};
}

// The program's application object, as the shell makes one: static, before anything runs.
struct TestApp : CIxoApp {
    std::vector<std::string> calls;
    std::vector<std::string> commands;
    bool quitOnStart = false;
    bool singletonsDuringRun = false;

    bool InitInstance() override {
        CIxoApp::InitInstance();
        calls.push_back("init");
        // Sampled inside Run, after the base InitInstance, because both pointers are expected to
        // be null again when Run has returned.
        singletonsDuringRun = CIxoMouse::sm_pInstance && CIxoKey::sm_pInstance;
        if (quitOnStart)
            QTimer::singleShot(0, [this] { OnMacCommand(kCommandFileQuit); });
        return true;
    }
    void ExitInstance() override {
        calls.push_back("exit");
        CIxoApp::ExitInstance();
    }
    // The id is logged before the base class sees it, so commands also holds ids that lead to no
    // logged hook.
    int OnMacCommand(uint32_t id) override {
        commands.push_back(Code(id));
        return CIxoApp::OnMacCommand(id);
    }
    // These hooks only log and do not call the base. There is no override for "clos" or "sall", so
    // those two run the default hook and leave calls empty.
    void OnCommandFileNew() override { calls.push_back("new"); }
    void OnCommandFileOpen() override { calls.push_back("open"); }
    void OnCommandFileSave() override { calls.push_back("save"); }
    void OnCommandFileSaveAs() override { calls.push_back("saveas"); }
    void OnCommandEditUndo() override { calls.push_back("undo"); }
    void OnCommandEditCut() override { calls.push_back("cut"); }
    void OnCommandEditCopy() override { calls.push_back("copy"); }
    void OnCommandEditPaste() override { calls.push_back("paste"); }
    void OnCommandEditClear() override { calls.push_back("clear"); }
};

TestApp g_app;

class AppTest : public ::testing::Test {
protected:
    // The object outlives each test, so entries from an earlier one would otherwise spoil the
    // exact comparisons.
    void SetUp() override {
        g_app.calls.clear();
        g_app.commands.clear();
    }
};

} // namespace

TEST_F(AppTest, TheFirstObjectStaysTheSingleton) {
    // The check is made while the second object is alive, so a constructor that replaced the
    // pointer would be noticed.
    CIxoApp second;
    EXPECT_EQ(CIxoApp::sm_pInstance, &g_app);
}

TEST_F(AppTest, StandardCommandTable) {
    struct Case {
        const char* id;
        const char* hook; // null: the default hook, which does nothing
    };
    const Case cases[] = {
        {"new ", "new"},    {"open", "open"},  {"clos", nullptr}, {"save", "save"},
        {"svas", "saveas"}, {"undo", "undo"},  {"cut ", "cut"},   {"copy", "copy"},
        {"past", "paste"},  {"clea", "clear"}, {"sall", nullptr},
    };
    for (const Case& k : cases) {
        // Cleared for each row so that the comparison sees one command: "svas" must leave exactly
        // "saveas", while "clos" must leave nothing and still count as handled.
        g_app.calls.clear();
        uint32_t id = IxoPackFourChars(k.id);
        EXPECT_EQ(g_app.OnMacCommand(id), kIxoEventHandled) << k.id;
        EXPECT_EQ(g_app.calls,
                  k.hook ? std::vector<std::string>{k.hook} : std::vector<std::string>{})
            << k.id;
    }
    // This id differs from "new " in its last character alone, so all four characters have to take
    // part in the match.
    EXPECT_EQ(g_app.OnMacCommand(IxoFourCharCode("new_")), kIxoEventNotHandled);
    EXPECT_EQ(g_app.OnMacCommand(IxoFourCharCode("OpPr")), kIxoEventNotHandled);
}

TEST_F(AppTest, EventDispatchAndDefaults) {
    // A command event of kind 1 carries the command id in its third field and must reach the same
    // hook as a direct call.
    tagIxoAppEvent command{CIxoApp::kClassCommand, 1, IxoFourCharCode("copy"), nullptr};
    EXPECT_EQ(g_app.MacHandleEvent(&command), kIxoEventHandled);
    EXPECT_EQ(g_app.calls, std::vector<std::string>{"copy"});
    struct Case {
        uint32_t eventClass;
        uint32_t kind;
    };
    const Case notHandled[] = {
        {CIxoApp::kClassCommand, 2},  {CIxoApp::kClassCommand, 3},  {CIxoApp::kClassKeyboard, 1},
        {CIxoApp::kClassKeyboard, 3}, {CIxoApp::kClassKeyboard, 7}, {CIxoApp::kClassMenu, 1},
        {CIxoApp::kClassMenu, 2},     {IxoFourCharCode("mous"), 1},
    };
    // The id is 0 throughout, so class and kind are what vary. Kinds 2 and 3 of the command class
    // are declined although kind 1 is handled.
    for (const Case& k : notHandled) {
        tagIxoAppEvent event{k.eventClass, k.kind, 0, nullptr};
        EXPECT_EQ(g_app.MacHandleEvent(&event), kIxoEventNotHandled) << Code(k.eventClass);
    }
}

TEST_F(AppTest, RunEndsOnQuitWithoutAFrame) {
    g_app.quitOnStart = true;
    EXPECT_EQ(g_app.Run(), 0);
    // Reset at once, because the object is shared and a later Run would otherwise quit through the
    // command again.
    g_app.quitOnStart = false;
    EXPECT_EQ(g_app.calls, (std::vector<std::string>{"init", "exit"}));
    EXPECT_TRUE(g_app.singletonsDuringRun);
    EXPECT_EQ(CIxoMouse::sm_pInstance, nullptr);
    EXPECT_EQ(CIxoKey::sm_pInstance, nullptr);
}

TEST_F(AppTest, QuitRequestEndsInOnMacQuit) {
    // A quit request from the desktop: our handler quits through the hooks.
    QTimer::singleShot(0, [] { QCoreApplication::postEvent(qApp, new QEvent(QEvent::Quit)); });
    // The timer set above waits for Run's loop and then posts the event. Qt takes ownership of a
    // posted event and deletes it, hence the plain new.
    EXPECT_EQ(g_app.Run(), 0);
    // The empty list shows that this route does not pass through OnMacCommand, unlike the quit
    // started from InitInstance.
    EXPECT_EQ(g_app.commands, std::vector<std::string>{});
    EXPECT_EQ(g_app.calls, (std::vector<std::string>{"init", "exit"}));
}

TEST_F(AppTest, MenuBarsLoadByNameAndSendTheirCommands) {
    QMainWindow host;
    IxoSetMenuBarHost(&host);
    CIxoMenuBar empty, main, none;
    EXPECT_FALSE(none.SetMenuBar());
    EXPECT_FALSE(none.Destroy());
    EXPECT_FALSE(none.LoadFromNib("main", "NoSuchMenuBar"));
    EXPECT_FALSE(none.LoadFromNib("nowhere", "MainMenuBar"));
    ASSERT_TRUE(empty.LoadFromNib("main", "EmptyMenuBar"));
    ASSERT_TRUE(main.LoadFromNib("main", "MainMenuBar"));
    // A bar that already holds a menu refuses another load and keeps what it has; the six titles
    // below confirm it.
    EXPECT_FALSE(main.LoadFromNib("main", "EmptyMenuBar"));

    // Reads the host's menu bar afresh at each call, so it can be used again after every switch.
    auto titles = [&] {
        std::vector<std::string> out;
        for (QAction* a : host.menuBar()->actions())
            out.push_back(a->text().toStdString());
        return out;
    };
    ASSERT_TRUE(main.SetMenuBar());
    EXPECT_EQ(CIxoMenuBar::GetCurrent(), &main);
    EXPECT_EQ(titles(),
              (std::vector<std::string>{"File", "Edit", "Program", "MIDI", "Window", "Help"}));
    // The held bar is still the one installed after a refused load.
    EXPECT_FALSE(none.SetMenuBar());
    EXPECT_EQ(titles().size(), 6u);

    // Looks one level deep, through the items of each top menu, and matches the command property
    // rather than the visible text. It returns null when no item carries the id.
    auto find = [&](const char* command) -> QAction* {
        for (QAction* top : host.menuBar()->actions())
            for (QAction* item : top->menu()->actions())
                if (item->property("command").toString() == command)
                    return item;
        return nullptr;
    };
    for (const char* command : {"copy", "cut ", "MdRA", "NxPg", "ShVL", "quit", "Abou"})
        ASSERT_NE(find(command), nullptr) << command;
    // Both ids reach OnMacCommand, but only "copy" has a logging hook, so the two lists differ in
    // length.
    find("copy")->trigger();
    find("MdRA")->trigger();
    EXPECT_EQ(g_app.commands, (std::vector<std::string>{"copy", "MdRA"}));
    EXPECT_EQ(g_app.calls, std::vector<std::string>{"copy"});

    ASSERT_TRUE(empty.SetMenuBar());
    EXPECT_EQ(titles(), (std::vector<std::string>{"File", "Edit", "Window", "Help"}));
    // Switching back and forth keeps both bars' menus alive.
    ASSERT_TRUE(main.SetMenuBar());
    ASSERT_TRUE(empty.SetMenuBar());
    // Destroying the bar that is not installed must leave the other one's four titles in place.
    // Destroying the installed one clears the host and the current pointer.
    EXPECT_TRUE(main.Destroy());
    EXPECT_FALSE(main.Destroy());
    EXPECT_EQ(titles().size(), 4u);
    EXPECT_TRUE(empty.Destroy());
    EXPECT_TRUE(titles().empty());
    EXPECT_EQ(CIxoMenuBar::GetCurrent(), nullptr);
    // The host is a local window, so the registration is withdrawn before it goes out of scope.
    IxoSetMenuBarHost(nullptr);
}
