// The editor pattern against the synthesizer double: what an edit, an opening and an
// activation put on the wire.
#include "CMidiExclusive.h"
#include "CY7300ParameterChangeConverter.h"
#include "ProgramRecord.h"
#include "ShellWindowFixture.h"
#include "SynthDoubleFixture.h"
#include <cstdlib>
#include <cstring>
#include <gtest/gtest-spi.h>
#include <string>

namespace {

class BaseEditingJackTest : public WithSynthDouble<ShellWindowTest> {
protected:
    std::vector<Bytes> Heard() const { return m_link.Heard(); }
    /// Opens an editor and lets its activation send finish.
    CTestEditWindow* OpenAndSettle(int program, int library = 0) {
        CTestEditWindow* window = Open(program, library);
        Pump();
        return window;
    }
    /// Lets the MIDI traffic reach the double: a parameter change awaits no reply.
    void Settle(size_t messages) { m_synth.WaitForMessages(messages, kWaitMs); }
};

TEST_F(BaseEditingJackTest, EditSendsOneChangeWithTheStoredValueAndOtherEditorsFollow) {
    CProgram& program = m_lib.Program(2);
    Store(program, 19, 2, 97);
    TestLibrary otherLibrary;
    ASSERT_NE(Open(otherLibrary, 2, 1, 40, 40), nullptr);
    CTestEditWindow* second = OpenAndSettle(2);
    CTestEditWindow* editor = OpenAndSettle(2);
    ASSERT_TRUE(second && editor);
    const Bytes otherBefore = SentRecord(otherLibrary.Program(2));
    m_synth.ClearMessages();

    Wheel(editor, 20, 20, 1); // 97 + 5 on the knob; the parameter ends at 99
    Pump();
    Settle(1);
    EXPECT_EQ(Stored(program, 19, 2), 99);
    int id = 19, sub = 2, value = 99;
    ASSERT_TRUE(CY7300ParameterChangeConverter().ConvertY7460ToY7300(id, sub, value));
    const std::vector<Bytes> changes = ParameterChanges();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0],
              CMidiExclusive::BuildParameterChange(m_manager->GetChannel(), id, sub, value));
    EXPECT_EQ(Heard().size(), 1u);
    // The second editor of the program re-read; the one of the other library wrote nothing.
    EXPECT_EQ(second->Layer()->m_cutoff.GetValue(), 99);
    EXPECT_EQ(editor->Layer()->m_cutoff.GetValue(), 99);
    EXPECT_EQ(SentRecord(otherLibrary.Program(2)), otherBefore);
    EXPECT_EQ(otherLibrary.owner.m_iModifiedCalls, 0);
    EXPECT_TRUE(m_alerts.empty());
}

TEST_F(BaseEditingJackTest, OpeningSendsTheProgramUnchangedOnceAndNotWhenRecorded) {
    CProgram& program = m_lib.Program(8);
    StoreAll(program, {{128, 0, 1}, {18, 1, 90}, {34, 0, 20}, {113, 8, 5}, {113, 9, 120}});
    for (int step = 0; step < 8; ++step)
        Store(program, 113, 48 + step, 10 * step + 3);
    const Bytes before = SentRecord(program);

    CTestEditWindow* editor = OpenAndSettle(8);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(SentRecord(program), before);
    EXPECT_EQ(Dumps(), 1);
    EXPECT_TRUE(ParameterChanges().empty());
    EXPECT_EQ(m_synth.Program(-1), before);
    EXPECT_EQ(g_sGlobal.m_pCurrentProgram, &program);

    // A second editor of the recorded program, and going back to the first: nothing more.
    CTestEditWindow* again = OpenAndSettle(8);
    ASSERT_NE(again, nullptr);
    editor->Activate();
    Pump();
    EXPECT_EQ(Dumps(), 1);
    EXPECT_TRUE(m_alerts.empty());
}

TEST_F(BaseEditingJackTest, ReceivingTheCurrentProgramReReadsEveryEditorOfIt) {
    CProgram source;
    source.Assign(m_lib.Program(5));
    Store(source, 19, 2, 55);
    CTestEditWindow* a = OpenAndSettle(5);
    CTestEditWindow* b = OpenAndSettle(5);
    ASSERT_TRUE(a && b);
    m_synth.SetProgram(-1, SentRecord(source)); // after the activation's send
    m_recorder.heard.clear();
    a->Layer()->OnCommandMidiReceiveCurrent();
    Pump();
    EXPECT_EQ(Stored(m_lib.Program(5), 19, 2), 55);
    EXPECT_EQ(b->Layer()->m_cutoff.GetValue(), 55);
    bool whole = false, renamed = false;
    for (const auto& heard : m_recorder.heard) {
        whole |= heard.message.m_iId == WINMSG_CHANGE_PARAMETER && heard.message.m_iP1 == 5 &&
                 heard.message.m_iP2 == WINMSG_PARAM_WHOLE_PROGRAM;
        renamed |= heard.message.m_iId == WINMSG_CHANGE_BANK_NAME && heard.message.m_iP1 == 5;
    }
    EXPECT_TRUE(whole);
    EXPECT_TRUE(renamed);
    EXPECT_TRUE(m_alerts.empty());
}

TEST_F(BaseEditingJackTest, FailedReceiveAlertsAndLeavesTheRecord) {
    CTestEditWindow* a = OpenAndSettle(6);
    ASSERT_NE(a, nullptr);
    const Bytes before = SentRecord(m_lib.Program(6));
    m_manager->SetReplyTimeouts(300, 300, 300); // the inquiry goes unanswered too
    m_synth.SetSilent(true);
    m_recorder.heard.clear();
    a->Layer()->OnCommandMidiReceiveCurrent();
    Pump();
    EXPECT_EQ(SentRecord(m_lib.Program(6)), before);
    ASSERT_EQ(m_alerts.size(), 1u);
    EXPECT_EQ(m_alerts[0].rfind("Error | ", 0), 0u) << m_alerts[0];
    EXPECT_EQ(m_recorder.Count(WINMSG_CHANGE_PARAMETER), 0);
}

// The fixture's own behaviour when the double cannot open: its test fails where it stands and
// the tear-down runs on what SetUp made, nothing more.
class DoubleWithoutServer : public WithSynthDouble<ShellWindowTest> {
public:
    void TestBody() override {}
    void Start() { SetUp(); }
    void Stop() { TearDown(); }
};

TEST(SynthDoubleFixture, ADoubleThatCannotOpenFailsItsTestCleanly) {
    const char* saved = std::getenv("JACK_DEFAULT_SERVER");
    const std::string keep = saved ? saved : "";
    setenv("JACK_DEFAULT_SERVER", "q7-no-such-server", 1);
    static DoubleWithoutServer* fixture = nullptr; // EXPECT_FATAL_FAILURE takes no locals
    DoubleWithoutServer made;
    fixture = &made;
    EXPECT_FATAL_FAILURE(fixture->Start(), "m_synth.Open()");
    fixture->Stop();
    if (saved)
        setenv("JACK_DEFAULT_SERVER", keep.c_str(), 1);
}

} // namespace
