#pragma once
// The program editors against the synthesizer double: the fixture of the editors' JACK tests.
#include "CAlert.h"
#include "CIxoMidi.h"
#include "CMidiExclusive.h"
#include "CSynthDouble.h"
#include "CY7300ParameterChangeConverter.h"
#include "ProgramEditFixture.h"
#include <cstdlib>
#include <memory>

using Bytes = std::vector<uint8_t>;
inline constexpr int kWaitMs = 10000;
inline const Bytes kInquiry = {0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7};

class ProgramEditJackTest : public ProgramEditTest {
protected:
    void SetUp() override {
        ProgramEditTest::SetUp();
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
        CAlert::SetResponder([](const CAlert::Request&) { return 0; });
    }
    void TearDown() override {
        CAlert::SetResponder(nullptr);
        ProgramEditTest::TearDown();
        m_midi.SetListener(nullptr);
        m_manager->MidiInClose();
        m_manager->MidiOutClose();
        m_manager.reset();
        m_midi.Destroy();
        m_synth.Close();
        g_sGlobal = SGlobal{};
    }
    std::vector<Bytes> ParameterChanges() {
        std::vector<Bytes> out;
        for (auto& m : m_synth.Messages())
            if (m != kInquiry && m.size() == size_t(CMidiExclusive::kParameterChangeBytes) &&
                m[4] == 0x41)
                out.push_back(m);
        return out;
    }
    Bytes Change(int id, int sub, int value) {
        return CMidiExclusive::BuildParameterChange(m_manager->GetChannel(), id, sub, value);
    }
    /// The change the double hears for (row, index) = value of the editor's numbering.
    Bytes Converted(int row, int index, int value) {
        EXPECT_TRUE(CY7300ParameterChangeConverter().ConvertY7460ToY7300(row, index, value));
        return Change(row, index, value);
    }
    /// Messages other than parameter changes and inquiries: program and formant dumps.
    int Dumps() {
        int n = 0;
        for (auto& m : m_synth.Messages())
            n += m != kInquiry &&
                 !(m.size() == size_t(CMidiExclusive::kParameterChangeBytes) && m[4] == 0x41);
        return n;
    }
    CProgramEditWindow* Settled(int program) {
        CProgramEditWindow* editor = OpenEditor(program);
        Pump();
        m_synth.WaitForMessages(1, kWaitMs);
        m_synth.ClearMessages();
        return editor;
    }
    static void Centre(CProgramEditWindow* editor, int i, int* x, int* y) {
        const tagIxoRect& r = editor->Layer()->GetControl(i)->m_sRect;
        *x = (r.left + r.right) / 2;
        *y = (r.top + r.bottom) / 2;
    }

    CSynthDouble m_synth;
    CIxoMidi m_midi;
    CIxoSemaphore m_progressLock{0, 1, "ProgressSemaphore"};
    CIxoSemaphore m_monitorLock{0, 1, "MidiMonitorSemaphore"};
    std::unique_ptr<CMidiManager> m_manager;
};
