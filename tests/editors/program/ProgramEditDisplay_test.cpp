// The program editor's summary of the timbres and effects, and its double-click areas.
#include "ProgramEditFixture.h"
#include "ValueStrings.h"

namespace {

// Stores values straight into a program, makes the open editor read them again, and checks the
// texts and the enabled state of its display lines. A Store alone is not relied on to refresh the
// editor: Reread has to follow it and pump the messages before Line is compared.
class ProgramEditDisplayTest : public ProgramEditTest {
protected:
    std::string Line(CProgramEditWindow* editor, int i) {
        return editor->Layer()->Display(i).GetText();
    }
    void Reread() {
        m_bus.SendMessageToAllWindow(SetWindowMessage(WINMSG_CHANGE_PARAMETER, 1, -1), nullptr);
        Pump();
    }
};

TEST_F(ProgramEditDisplayTest, SummaryLinesClipEveryStoredIndex) {
    CProgram& program = m_lib.Program(1);
    StoreAll(program, {{16, 0, 1}, {21, 40, 100}, {96, 1, 1}, {97, 0, 30}, {112, 1, 1}});
    CProgramEditWindow* editor = OpenEditor(1);
    ASSERT_NE(editor, nullptr);
    struct Case {
        int wave, vabe;
        std::string line;
    } cases[] = {
        {8, 0, "Audio In, Level:100"},
        {6, 200, std::string("VABE(") + g_pStringsVabeWave[63] + "), Level:100"},
        {6, 2, std::string("VABE(") + g_pStringsVabeWave[2] + "), Level:100"},
    };
    for (const Case& c : cases) {
        Store(program, 21, 23, c.wave);
        Store(program, 21, 27, c.vabe);
        Reread();
        // The summary has to do the clipping: 200 must still be stored while the line shows entry
        // 63. This check keeps a value clipped in storage from passing for that.
        if (Stored(program, 21, 23) != c.wave || Stored(program, 21, 27) != c.vabe)
            ADD_FAILURE() << "the engine clipped " << c.wave << " " << c.vabe;
        EXPECT_EQ(Line(editor, 33), c.line) << c.wave << " " << c.vabe;
    }
    // The stored 30 is the second share; the first is 100 - 30 = 70.
    EXPECT_EQ(Line(editor, 67), "Dry/Wet: 70:30");
    EXPECT_TRUE(editor->Layer()->Display(33).GetEnabled());
    EXPECT_TRUE(editor->Layer()->Display(63).GetEnabled());
    // Timbre 1 off: its lines dim.
    Store(program, 16, 0, 0);
    Reread();
    EXPECT_FALSE(editor->Layer()->Display(33).GetEnabled());
}

} // namespace
