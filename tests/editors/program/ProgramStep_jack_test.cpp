// Next and Previous Program from the menu, in the running application against the synthesizer
// double: the program editor moves and the program it reaches goes to the edit buffer, at most
// once per step interval, not again when it is there already, and not at all without MIDI.
#include "LibraryJackFixture.h"

#include "CBank.h"
#include "CBankList.h"
#include "CMidiManager.h"
#include "CProgram.h"
#include "CProgramList.h"
#include "CProgramListLayer.h"
#include "CSynthDouble.h"
#include "ParamFuncProg.h"
#include "QtInput.h"
#include "QtMenu.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

class ProgramStepJackTest : public AppWithSynthDouble<> {
protected:
    ProgramStepJackTest() { m_sSettings = "IncDecDelay=250\n"; }
    void SetUp() override {
        AppWithSynthDouble::SetUp();
        TestApp().m_clock = [this] { return m_now; };
    }
    // The editor of program i, opened from the list with a double click.
    CBaseWindow* OpenEditor(CLibraryWindow* w, int i) {
        CProgramListLayer* list = w->GetProgramListLayer();
        const int x = CProgramListLayer::kLeft + (i / 32) * list->GetCellWidth() + 40;
        const int y =
            CLibraryWindow::kPageSelectHeight + CProgramListLayer::kTop + (i % 32) * 12 + 6;
        QtInput::DoubleClick(w, x, y);
        Tick();
        return list->GetEditWindow(i);
    }
    // A menu command chosen, and the bus's messages delivered.
    static void Choose(const char* command) {
        EXPECT_TRUE(QtMenu::Choose(command)) << command;
        Tick();
    }

    uint32_t m_now = 100000;
};

TEST_F(ProgramStepJackTest, EachStepSendsTheProgramItReaches) {
    Run([&] {
        ASSERT_TRUE(g_sGlobal.m_pMidiManager->IsMidiEnabled());
        CLibraryWindow* w = CLibraryWindow::NewLibrary(Frame());
        for (int i = 0; i < 10; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "Prog%02d  ", i);
            std::memcpy(Program(w, i).GetParam()->m_aucCommon, name, 8);
        }
        ASSERT_NE(QtInput::Prepare(w), nullptr);
        CBaseWindow* editor = OpenEditor(w, 5);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(EditBufferName(), "Prog05  "); // sent as the editor came forward
        const int items = m_synth.Items();
        const auto program = [&] { return int(editor->GetWindowId().m_uProgram); };

        Choose("NxPg");
        EXPECT_EQ(program(), 6);
        EXPECT_EQ(w->GetProgramListLayer()->GetEditWindow(6), editor);
        EXPECT_EQ(EditBufferName(), "Prog06  ");
        EXPECT_EQ(m_synth.Items(), items + 1);

        m_now += 100; // within the interval: ignored
        Choose("NxPg");
        EXPECT_EQ(program(), 6);
        EXPECT_EQ(m_synth.Items(), items + 1);
        m_now += 200; // 300 ms after the first
        Choose("PrPg");
        EXPECT_EQ(program(), 5);
        EXPECT_EQ(EditBufferName(), "Prog05  ");
        EXPECT_EQ(m_synth.Items(), items + 2);

        // A program the edit buffer holds already goes again only when its (0, 41) says so.
        struct Case {
            const char* command;
            int reached, resend, sent;
        } cases[] = {{"NxPg", 6, 0, 0}, {"PrPg", 5, 1, 1}};
        for (const Case& c : cases) {
            SCOPED_TRACE(c.command);
            m_now += 1000;
            CProgram& target = Program(w, c.reached);
            SetTargetParam(target.GetParam());
            set_func_prog(0, 41, c.resend);
            g_sGlobal.m_sCurrentProgramInfo = {true, int(w->GetWindowNumber()), c.reached,
                                               w->GetBankList()};
            g_sGlobal.m_pCurrentProgram = &target;
            const int before = m_synth.Items();
            Choose(c.command);
            EXPECT_EQ(program(), c.reached);
            EXPECT_EQ(m_synth.Items(), before + c.sent);
        }

        // Without MIDI the editor still moves, and nothing is sent or said.
        g_sGlobal.m_pMidiManager->MidiOutClose();
        g_sGlobal.m_pMidiManager->MidiInClose();
        const size_t alerts = m_alerts.size();
        const int before = m_synth.Items();
        m_now += 1000;
        Choose("NxPg");
        EXPECT_EQ(program(), 6);
        EXPECT_EQ(m_synth.Items(), before);
        EXPECT_EQ(m_alerts.size(), alerts);
    });
}

} // namespace
