// The menu commands: which ids are the application's, the gate while a dialog is open, the
// commands forwarded to the active window, the program step with its interval and messages,
// the value badges and the preferences.
#include "CAppMain.h"
#include "CEditorApp.h"

#include <QApplication>
#include <QSettings>
#include <QTimer>
#include <array>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "BusRecorder.h"
#include "CAlert.h"
#include "CBaseWindow.h"
#include "CDialogFlag.h"
#include "CIxoMenuBar.h"
#include "CLogManager.h"
#include "CMdiFrameWindow.h"
#include "CWindowManager.h"
#include "IxoEventStatus.h"
#include "LibraryFixture.h"
#include "SGlobal.h"
#include "TempDir.h"

namespace {

// Sends four-character command codes to the application and checks what reaches the active window,
// the message bus, the menu check marks and the status log. The fixture writes settings, answers
// alerts and puts a counter in place of the clock; RunWithEditor then calls the test body inside
// the running application, with a recording window active. Delivered and NewLogLines hand back
// what has arrived since their previous call, so each expectation covers just the commands sent in
// between. kLibrary is the 7 that appears as a literal in the expected messages.
constexpr uint32_t kLibrary = 7;

// Records the name of each overridden handler in call order, so a test can compare the whole
// sequence at once.
struct EditorWindow : CBaseWindow {
    int32_t editType = 2;
    std::vector<std::string> calls;
    // Reads a field, so one window can change its type in mid-test: with 2 the step's first
    // message is {20, 7, 0, 2, 2}, with 0 it is {20, 7, 0, 0, 0}.
    int32_t GetEditType() override { return editType; }
    void OnCommandCut() override { calls.push_back("cut"); }
    void OnCommandMidiReceiveAll() override { calls.push_back("MdRA"); }
    void OnCommandBankAddDrum() override { calls.push_back("AdDr"); }
    void OnCommandSave() override { calls.push_back("save"); }
};

using Messages = std::vector<std::array<int32_t, 5>>;

class AppCommandsTest : public LibraryTest {
protected:
    void SetUp() override {
        LibraryTest::SetUp();
        // The two ports cannot be opened under these names; the preferences test relies on the
        // resulting log lines to see that opening was tried.
        WriteSettings("StatusLogWindowShow=0\nMidiInDevice=in - 1\nMidiOutDevice=out - 2\n");
        CAlert::SetResponder([](const CAlert::Request&) { return 0; });
        // The lambda reads the member at each call, so adding to m_now moves the application's
        // time on without sleeping.
        TestApp().m_clock = [this] { return m_now; };
    }

    // Runs the application with one editor window active, then quits.
    void RunWithEditor(const std::function<void(EditorWindow&)>& during) {
        Run([&] {
            auto* window = new EditorWindow();
            window->m_sWindowParam.m_pFrame = Frame();
            ASSERT_TRUE(window->Create("Editor", 10, 10, 200, 100, CBaseWindow::kChildAttributes,
                                       g_sGlobal.m_apMenuBar[1], Frame()));
            window->Show();
            window->Activate();
            // Lets pending window events run before the active window is checked, since forwarded
            // commands depend on it.
            QApplication::processEvents();
            EXPECT_EQ(TestApp().GetActiveWindow(), window);
            // Listening starts only after the window is active and stops before it is destroyed,
            // which keeps messages delivered during set-up and closing out of the record.
            m_recorder.Listen(g_sGlobal.m_pWindowManager);
            during(*window);
            m_recorder.Stop();
            window->Destroy(false);
        });
    }
    Messages Delivered() {
        // Sent messages wait in a queue; without this call the recorder could still be empty when
        // it is read.
        g_sGlobal.m_pWindowManager->ExecuteSendMessage();
        Messages heard;
        for (const BusRecorder::Heard& h : m_recorder.heard)
            heard.push_back({h.message.m_iId, h.message.m_iP1, h.message.m_iP2, h.message.m_iP3,
                             h.message.m_iP4});
        m_recorder.Clear();
        return heard;
    }
    static std::vector<std::string> NewLogLines(size_t* seen) {
        std::vector<std::string> all;
        char line[CLogManager::kLineSize];
        // A higher age is an older line, so counting down gives the oldest first. The 10
        // characters skipped below are the time and its two blanks.
        for (int age = CLogManager::kLineCount - 1; age >= 0; --age)
            if (g_sGlobal.m_pLogManager->GetLog(line, sizeof line, age))
                all.emplace_back(line + 10);
        // With 3 lines seen before and 5 now, the last 2 are returned and seen becomes 5. The
        // minimum keeps the start inside the vector if there are fewer lines than before.
        std::vector<std::string> fresh(all.begin() + static_cast<long>(std::min(*seen, all.size())),
                                       all.end());
        *seen = all.size();
        return fresh;
    }

    BusRecorder m_recorder;
    uint32_t m_now = 100000;
};

TEST_F(AppCommandsTest, TheFortyIdsAreHandledAndNothingElse) {
    const char* ids[] = {"Abou", "MdPC", "AdDr", "AdFr", "AdGb", "AdPg", "AdTp", "RmBk",
                         "ClWP", "ClWn", "EdRs", "Ex73", "MRAD", "MWAD", "MdRA", "MdRC",
                         "MdRS", "MdRv", "MdTA", "MdTC", "MdTS", "MdTx", "NxPg", "PrPg",
                         "OpLW", "OpMM", "OpPr", "pref", "ShVL", "SvRp", "clea", "copy",
                         "cut ", "past", "undo", "save", "svas", "new ", "open", "quit"};
    // Adding or dropping an id without changing the count stops the build.
    static_assert(std::size(ids) == 40);
    CDialogFlag::Show(); // nothing gated may act
    for (const char* id : ids) {
        // The cast gives the pointer the array type of a literal: four characters and the
        // terminator. Shorter ids are therefore padded with a blank, as in "cut ".
        const uint32_t code = IxoFourCharCode(*reinterpret_cast<const char(*)[5]>(id));
        // A gated command still counts as handled: the result tells that the id is known, not that
        // it acted.
        EXPECT_EQ(TestApp().OnMacCommand(code), kIxoEventHandled) << id;
    }
    EXPECT_EQ(TestApp().OnMacCommand(IxoFourCharCode("sall")), kIxoEventNotHandled);
    EXPECT_EQ(TestApp().OnMacCommand(IxoFourCharCode("xyzw")), kIxoEventNotHandled);
    CDialogFlag::Hide();
}

TEST_F(AppCommandsTest, ForwardedToTheActiveWindowAndGatedWhileADialogIsOpen) {
    RunWithEditor([&](EditorWindow& window) {
        TestApp().OnMacCommand(IxoFourCharCode("cut "));
        TestApp().OnMacCommand(IxoFourCharCode("MdRA"));
        TestApp().OnMacCommand(IxoFourCharCode("save"));
        EXPECT_EQ(window.calls, (std::vector<std::string>{"cut", "MdRA", "save"}));
        window.calls.clear();

        CDialogFlag::Show();
        for (const char* id : {"cut ", "MdRA", "save", "NxPg", "ShVL"})
            TestApp().OnMacCommand(IxoFourCharCode(*reinterpret_cast<const char(*)[5]>(id)));
        TestApp().OnMacCommand(IxoFourCharCode("AdDr")); // the bank commands are not gated
        CDialogFlag::Hide();
        EXPECT_EQ(window.calls, (std::vector<std::string>{"AdDr"}));
        // Neither the program step nor the badge command left a message behind, and the flag
        // checked next did not change either.
        EXPECT_TRUE(Delivered().empty());
        EXPECT_FALSE(g_sGlobal.m_bShowValueLayer);
    });
}

TEST_F(AppCommandsTest, ProgramStepKeepsItsIntervalClipsAndAnnounces) {
    RunWithEditor([&](EditorWindow& window) {
        const uint32_t next = IxoFourCharCode("NxPg");
        window.m_sWindowId.m_uLibrary = kLibrary;
        window.m_sWindowId.m_uProgram = 5;
        TestApp().OnMacCommand(next);
        // A step from 5 to 6: message 20 opens and closes the group, and the three between carry
        // the old and the new program.
        EXPECT_EQ(Delivered(), (Messages{{20, 7, 0, 2, 2},
                                         {19, 7, 1, 5, 6},
                                         {7, 6, 1, 5, 6},
                                         {2, 6, 1, 5, 6},
                                         {20, 7, 1, 5, 6}}));
        EXPECT_TRUE(g_sGlobal.m_bModifiedNotify);

        window.m_sWindowId.m_uProgram = 6;
        m_now += 100; // within IncDecDelay 250: ignored, and the interval keeps counting
        TestApp().OnMacCommand(next);
        EXPECT_TRUE(Delivered().empty());
        // Had the ignored command restarted the interval, only 200 ms would have passed and this
        // step would be dropped too.
        m_now += 200; // 300 ms after the first
        TestApp().OnMacCommand(IxoFourCharCode("PrPg"));
        EXPECT_EQ(Delivered().size(), 5u);

        m_now += 1000;
        window.m_sWindowId.m_uProgram = 127;
        TestApp().OnMacCommand(next);
        // Program 127 is the last one, so old and new are both 127 and just the opening and
        // closing messages remain.
        EXPECT_EQ(Delivered(), (Messages{{20, 7, 0, 2, 2}, {20, 7, 1, 127, 127}}));

        m_now += 1000;
        window.editType = 0; // the library window
        window.m_sWindowId.m_uProgram = 3;
        TestApp().OnMacCommand(next);
        // With edit type 0 the program does not step: again there are only the two outer messages,
        // without a change from 3 to 4.
        EXPECT_EQ(Delivered(), (Messages{{20, 7, 0, 0, 0}, {20, 7, 1, 3, 0}}));
    });
}

TEST_F(AppCommandsTest, ValueBadgesToggleTheMarkAndTellEveryWindow) {
    RunWithEditor([&](EditorWindow&) {
        ASSERT_FALSE(g_sGlobal.m_bShowValueLayer);
        TestApp().OnMacCommand(IxoFourCharCode("ShVL"));
        EXPECT_TRUE(g_sGlobal.m_bShowValueLayer);
        EXPECT_TRUE(g_sGlobal.m_apMenuBar[1]->IsCommandChecked(IxoFourCharCode("ShVL")));
        EXPECT_EQ(Delivered(), (Messages{{12, 1, 0, 1, 1}}));
        TestApp().OnMacCommand(IxoFourCharCode("ShVL"));
        EXPECT_FALSE(g_sGlobal.m_apMenuBar[1]->IsCommandChecked(IxoFourCharCode("ShVL")));
        EXPECT_EQ(Delivered(), (Messages{{12, 0, 0, 0, 0}}));
    });
}

TEST_F(AppCommandsTest, PreferencesReopenThePortsOnlyOnOk) {
    int result = 0;
    // Replaces the dialog by a variable captured by reference: 0 stands for Cancel, 1 for OK.
    TestApp().m_runPreferences = [&] { return result; };
    RunWithEditor([&](EditorWindow&) {
        size_t seen = 0;
        // Called for its effect on seen: the lines from start-up are skipped, so only later ones
        // count as new.
        NewLogLines(&seen);
        TestApp().OnMacCommand(IxoFourCharCode("OpPr")); // Cancel
        EXPECT_TRUE(NewLogLines(&seen).empty());
        result = 1;
        TestApp().OnMacCommand(IxoFourCharCode("pref"));
        EXPECT_EQ(NewLogLines(&seen),
                  (std::vector<std::string>{"Failed to open MIDI input port. (in - 1)",
                                            "Failed to open MIDI output port. (out - 2)"}));
        // A port that fails to open keeps its saved name.
        EXPECT_STREQ(g_sGlobal.m_sMidiInDevice, "in - 1");
    });
    // The function refers to a local variable of this test and must not outlive it.
    TestApp().m_runPreferences = nullptr;
}

} // namespace
