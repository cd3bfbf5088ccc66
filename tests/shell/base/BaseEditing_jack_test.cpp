// The editor pattern against the synthesizer double: what an edit, an opening and an
// activation put on the wire.
#include "CAlert.h"
#include "CIxoMidi.h"
#include "CIxoSemaphore.h"
#include "CMidiExclusive.h"
#include "CSynthDouble.h"
#include "CY7300ParameterChangeConverter.h"
#include "ParamFuncProg.h"
#include "ProgramConvert.h"
#include "ShellWindowFixture.h"
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

using Bytes = std::vector<uint8_t>;
constexpr int kWaitMs = 10000;
const Bytes kInquiry = {0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7};

bool IsParameterChange(const Bytes& m) {
    return m.size() == size_t(CMidiExclusive::kParameterChangeBytes) && m[4] == 0x41;
}

void Store(CProgram& program, int row, int index, int value) {
    SetTargetParam(program.GetParam());
    set_func_prog(row, index, value);
}

int Stored(CProgram& program, int row, int index) {
    SetTargetParam(program.GetParam());
    return get_func_prog(row, index);
}

Bytes SynthRecord(const CProgram& program) {
    Y7300_COMB_PARAM record;
    program.ConvertToY7300Structure(&record);
    const auto* p = reinterpret_cast<const uint8_t*>(&record);
    return Bytes(p, p + sizeof record);
}

class BaseEditingJackTest : public ShellWindowTest {
protected:
    void SetUp() override {
        ShellWindowTest::SetUp();
        setenv("Q7EDITOR_MIDI", "jack", 1);
        ASSERT_TRUE(m_synth.Open());
        ASSERT_TRUE(m_midi.Create("R7OdezoDarezo"));
        g_sGlobal.m_pMidi = &m_midi;
        g_sGlobal.m_pProgressSemaphore = &m_progressLock;
        g_sGlobal.m_pMidiMonitorSemaphore = &m_monitorLock;
        m_manager = std::make_unique<CMidiManager>();
        ASSERT_TRUE(m_manager->Create());
        g_sGlobal.m_pMidiManager = m_manager.get();
        m_midi.SetListener(m_manager.get());
        m_manager->SetReplyTimeouts(kWaitMs, kWaitMs);
        ASSERT_TRUE(m_manager->MidiOutOpenByName(m_synth.DestinationName().c_str()));
        ASSERT_TRUE(m_manager->MidiInOpenByName(m_synth.SourceName().c_str()));
        CAlert::SetResponder([this](const CAlert::Request& r) {
            m_alerts.push_back(r.heading + " | " + r.text);
            return 0;
        });
    }
    void TearDown() override {
        CAlert::SetResponder(nullptr);
        ShellWindowTest::TearDown(); // the windows go first
        m_midi.SetListener(nullptr);
        m_manager->MidiInClose();
        m_manager->MidiOutClose();
        m_manager.reset();
        m_midi.Destroy();
        m_synth.Close();
        g_sGlobal = SGlobal{};
    }
    /// What the double heard, without inquiries.
    std::vector<Bytes> Heard() {
        std::vector<Bytes> out;
        for (auto& m : m_synth.Messages())
            if (m != kInquiry)
                out.push_back(m);
        return out;
    }
    std::vector<Bytes> ParameterChanges() {
        std::vector<Bytes> out;
        for (auto& m : Heard())
            if (IsParameterChange(m))
                out.push_back(m);
        return out;
    }
    int ProgramDumps() {
        int n = 0;
        for (auto& m : Heard())
            n += !IsParameterChange(m);
        return n;
    }
    /// Opens an editor and lets its activation send finish.
    CTestEditWindow* OpenAndSettle(int program, int library = 0) {
        CTestEditWindow* window = Open(program, library);
        Pump();
        return window;
    }
    /// Lets the MIDI traffic reach the double: a parameter change awaits no reply.
    void Settle(size_t messages) { m_synth.WaitForMessages(messages, kWaitMs); }

    CSynthDouble m_synth;
    CIxoMidi m_midi;
    CIxoSemaphore m_progressLock{0, 1, "ProgressSemaphore"};
    CIxoSemaphore m_monitorLock{0, 1, "MidiMonitorSemaphore"};
    std::unique_ptr<CMidiManager> m_manager;
    std::vector<std::string> m_alerts;
};

TEST_F(BaseEditingJackTest, EditSendsOneChangeWithTheStoredValueAndOtherEditorsFollow) {
    CProgram& program = m_lib.Program(2);
    Store(program, 19, 2, 97);
    TestLibrary otherLibrary;
    tagWindowParam param = m_param;
    param.m_pOwner = &otherLibrary.owner;
    param.m_pBank = otherLibrary.library.GetBank(kBankTypeProgram);
    param.m_pBankList = &otherLibrary.library;
    auto* elsewhere = new CTestEditWindow(&m_art);
    ASSERT_TRUE(elsewhere->Create(param, 1, 2, 40, 40, &m_mainBar));
    elsewhere->Show();
    m_windows.push_back(elsewhere);
    CTestEditWindow* second = OpenAndSettle(2);
    CTestEditWindow* editor = OpenAndSettle(2);
    ASSERT_TRUE(second && editor);
    const Bytes otherBefore = SynthRecord(otherLibrary.Program(2));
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
    EXPECT_EQ(SynthRecord(otherLibrary.Program(2)), otherBefore);
    EXPECT_EQ(otherLibrary.owner.m_iModifiedCalls, 0);
    EXPECT_TRUE(m_alerts.empty());
}

TEST_F(BaseEditingJackTest, OpeningSendsTheProgramUnchangedOnceAndNotWhenRecorded) {
    CProgram& program = m_lib.Program(8);
    Store(program, 128, 0, 1);
    Store(program, 18, 1, 90);
    Store(program, 34, 0, 20);
    Store(program, 113, 8, 5);
    Store(program, 113, 9, 120);
    for (int step = 0; step < 8; ++step)
        Store(program, 113, 48 + step, 10 * step + 3);
    const Bytes before = SynthRecord(program);

    CTestEditWindow* editor = OpenAndSettle(8);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(SynthRecord(program), before);
    EXPECT_EQ(ProgramDumps(), 1);
    EXPECT_TRUE(ParameterChanges().empty());
    EXPECT_EQ(m_synth.Program(-1), before);
    EXPECT_EQ(g_sGlobal.m_pCurrentProgram, &program);

    // A second editor of the recorded program, and going back to the first: nothing more.
    CTestEditWindow* again = OpenAndSettle(8);
    ASSERT_NE(again, nullptr);
    editor->Activate();
    Pump();
    EXPECT_EQ(ProgramDumps(), 1);
    EXPECT_TRUE(m_alerts.empty());
}

TEST_F(BaseEditingJackTest, ReceivingTheCurrentProgramReReadsEveryEditorOfIt) {
    CProgram source;
    source.Assign(m_lib.Program(5));
    Store(source, 19, 2, 55);
    CTestEditWindow* a = OpenAndSettle(5);
    CTestEditWindow* b = OpenAndSettle(5);
    ASSERT_TRUE(a && b);
    m_synth.SetProgram(-1, SynthRecord(source)); // after the activation's send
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
    const Bytes before = SynthRecord(m_lib.Program(6));
    m_manager->SetReplyTimeouts(300, 300);
    m_synth.SetSilent(true);
    m_recorder.heard.clear();
    a->Layer()->OnCommandMidiReceiveCurrent();
    Pump();
    EXPECT_EQ(SynthRecord(m_lib.Program(6)), before);
    ASSERT_EQ(m_alerts.size(), 1u);
    EXPECT_EQ(m_alerts[0].rfind("Error | ", 0), 0u) << m_alerts[0];
    EXPECT_EQ(m_recorder.Count(WINMSG_CHANGE_PARAMETER), 0);
}

} // namespace
