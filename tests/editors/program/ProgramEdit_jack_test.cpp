// What the program editor's edits put on the wire, heard by the synthesizer double.
#include "ProgramEditJackFixture.h"

namespace {

// Each of the three edits must give one message, in the order made. The switch goes from 0 to 1
// and LED 71 takes the stored 1 to 3.
TEST_F(ProgramEditJackTest, TempoSwitchAndLedEditsAreHeardAsStored) {
    CProgram& program = m_lib.Program(6);
    Store(program, 112, 0, 1190);
    Store(program, 112, 1, 0);
    Store(program, 128, 0, 1);
    CProgramEditWindow* editor = Settled(6);
    ASSERT_NE(editor, nullptr);
    int x = 0, y = 0;
    Centre(editor, CProgramEditLayer::kSwitchArp, &x, &y);
    Click(editor, x, y);
    Centre(editor, 71, &x, &y); // Multi
    Click(editor, x, y);
    Centre(editor, CProgramEditLayer::kTextArpTempo, &x, &y);
    // One wheel step takes the tempo from 1190 to 1200, and it goes out as 120, a tenth of what is
    // stored.
    Wheel(editor, x, y, 1);
    Pump();
    m_synth.WaitForMessages(3, kWaitMs);
    EXPECT_EQ(Stored(program, 112, 0), 1200);
    const std::vector<Bytes> heard = ParameterChanges();
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[0], Converted(112, 1, 1));
    EXPECT_EQ(heard[1], Converted(128, 0, 3));
    EXPECT_EQ(heard[2], Change(96, 0, 120));
}

TEST_F(ProgramEditJackTest, ANewNameGoesOutAsEightCharacters) {
    CProgramEditWindow* editor = Settled(2);
    ASSERT_NE(editor, nullptr);
    int x = 0, y = 0;
    Centre(editor, CProgramEditLayer::kTextName, &x, &y);
    DoubleClick(editor, x, y);
    Pump();
    QtInput::Key(editor, 0, "A");
    QtInput::Key(editor, 0, "B");
    QtInput::Key(editor, Qt::Key_Return);
    Pump();
    m_synth.WaitForMessages(8, kWaitMs);
    const std::vector<Bytes> heard = ParameterChanges();
    ASSERT_EQ(heard.size(), 8u);
    // The two typed letters are padded with spaces to eight characters, and each position has its
    // own message with its index, so the padding also overwrites what an older, longer name left.
    const char expected[] = "AB      ";
    for (int j = 0; j < 8; ++j)
        EXPECT_EQ(heard[size_t(j)], Converted(0, j, expected[j])) << j;
}

} // namespace
