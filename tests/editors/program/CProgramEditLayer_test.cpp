// The program editor's controls: what a click, a drag, a popup or typing stores and announces.
#include "CIxoPopupMenu.h"
#include "ProgramEditFixture.h"

namespace {

// Drives the editor of program 4 with clicks, wheel steps, popup picks and typed keys, then
// compares the stored parameters, the shown texts and enabled states, and the messages on the bus.
// Two recorders listen: the fixture's m_recorder and m_list, which sits at the address of a
// program list. Store changes the record without telling the editor, so a test calls it before
// Editor() or follows it with Reread(). Input is followed by Pump() before stored results are
// checked.
class ProgramEditLayerTest : public ProgramEditTest {
protected:
    void SetUp() override {
        ProgramEditTest::SetUp();
        // Where the program list of the library listens.
        ASSERT_TRUE(m_list.Listen(&m_bus, SetWindowId(kLibrary, 0, 0, 0, 2, 1)));
        m_program = &m_lib.Program(4);
    }
    void TearDown() override {
        // The handler is static and would otherwise stay installed for the next test. It goes
        // before the base class takes the windows down.
        CIxoPopupMenu::SetTrackHandler(nullptr);
        // m_list listens on the fixture's bus, so it has to stop before the base TearDown.
        m_list.Stop();
        ProgramEditTest::TearDown();
    }
    // Drops what was heard while the window opened, so later message counts cover only the test's
    // own actions. A failed open returns null, which the callers assert on.
    CProgramEditWindow* Editor() {
        CProgramEditWindow* editor = OpenEditor(4);
        if (editor)
            m_recorder.heard.clear();
        return editor;
    }
    // Integer midpoint of the control's rectangle: edges 10 and 31 give 20. The result goes to the
    // input helpers unchanged as a window position.
    static void Centre(CProgramEditWindow* editor, int i, int* x, int* y) {
        const tagIxoRect& r = editor->Layer()->GetControl(i)->m_sRect;
        *x = (r.left + r.right) / 2;
        *y = (r.top + r.bottom) / 2;
    }
    static void ClickControl(CProgramEditWindow* editor, int i) {
        int x = 0, y = 0;
        Centre(editor, i, &x, &y);
        Click(editor, x, y);
    }
    static void WheelControl(CProgramEditWindow* editor, int i, int steps) {
        int x = 0, y = 0;
        Centre(editor, i, &x, &y);
        Wheel(editor, x, y, steps);
    }
    // The cast is unchecked, so the index has to belong to a CCustomEditText. The zeroed buffer
    // makes an untouched one read as an empty string.
    static std::string Shown(CProgramEditWindow* editor, int i) {
        char text[80] = {};
        static_cast<CCustomEditText*>(editor->Layer()->GetControl(i))->GetText(text, sizeof text);
        return text;
    }
    bool Enabled(CProgramEditWindow* editor, int i) {
        return editor->Layer()->Custom(i)->GetEnabled();
    }
    // Announces a parameter change on the bus so that open editors load what Store put in the
    // record. Without it a control keeps its old value, and a wheel step would start from there.
    void Reread() {
        m_bus.SendMessageToAllWindow(SetWindowMessage(WINMSG_CHANGE_PARAMETER, 4, -1), nullptr);
        Pump();
    }
    // The name is the first eight bytes of the record, padded with blanks and not terminated,
    // hence the explicit length. The padding is kept in the result.
    std::string Name() {
        return std::string(reinterpret_cast<const char*>(m_program->GetParam()), 8);
    }

    BusRecorder m_list;
    // Points into m_lib, which owns the program; set again for each test in SetUp.
    CProgram* m_program = nullptr;
};

TEST_F(ProgramEditLayerTest, ArpeggiatorSwitchTogglesAndTellsTheListTwice) {
    // Starts switched on, so the single click has to store 0 and show "Off".
    Store(*m_program, 112, 1, 1);
    CProgramEditWindow* editor = Editor();
    ASSERT_NE(editor, nullptr);
    // Editor() clears m_recorder only; messages the list heard during opening have to be dropped
    // here or the count of two would be off.
    m_list.heard.clear();
    ClickControl(editor, CProgramEditLayer::kSwitchArp);
    Pump();
    EXPECT_EQ(Stored(*m_program, 112, 1), 0);
    EXPECT_EQ(m_recorder.Count(WINMSG_CHANGE_PARAMETER), 1);
    EXPECT_EQ(m_list.Count(WINMSG_CHANGE_LIST_PARAMETER), 2);
    EXPECT_TRUE(m_lib.library.GetModified());
    EXPECT_STREQ(editor->Layer()->GetCaption(), "ARPEGGIATOR");
    EXPECT_STREQ(editor->Layer()->GetValueText(), "Off");
}

TEST_F(ProgramEditLayerTest, TempoIsStoredInTenthsAndClipped) {
    Store(*m_program, 112, 0, 1190);
    CProgramEditWindow* editor = Editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(Shown(editor, CProgramEditLayer::kTextArpTempo), "119");
    // One wheel step is one beat per minute, which is ten in the record: 1190 becomes 1200 and the
    // text goes from 119 to 120.
    WheelControl(editor, CProgramEditLayer::kTextArpTempo, 1);
    Pump();
    EXPECT_EQ(Stored(*m_program, 112, 0), 1200);
    EXPECT_EQ(Shown(editor, CProgramEditLayer::kTextArpTempo), "120");
    // Another editor of the program re-reads it in beats per minute, not as 1200.
    CProgramEditWindow* second = OpenEditor(4, 80, 60);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(Shown(second, CProgramEditLayer::kTextArpTempo), "120");
    Store(*m_program, 112, 0, 3000);
    Reread();
    // Already at the upper limit of 3000, or 300 beats per minute. Three steps up would make 3030,
    // so an unchanged value shows the clipping.
    WheelControl(editor, CProgramEditLayer::kTextArpTempo, 3);
    Pump();
    EXPECT_EQ(Stored(*m_program, 112, 0), 3000);
    Store(*m_program, 112, 0, 200);
    Reread();
    // The same at the lower limit: three steps down from 200 would make 170, and the record has to
    // stay at 200, shown as 20.
    WheelControl(editor, CProgramEditLayer::kTextArpTempo, -3);
    Pump();
    EXPECT_EQ(Stored(*m_program, 112, 0), 200);
    EXPECT_EQ(Shown(second, CProgramEditLayer::kTextArpTempo), "20");
}

TEST_F(ProgramEditLayerTest, ValueTextsOfChannelOctaveAndSplitKey) {
    CProgramEditWindow* editor = Editor();
    ASSERT_NE(editor, nullptr);
    // Row and index address the parameter as Store takes them. The stored numbers are offset from
    // the shown ones: channel 15 reads "16" and the value after it is the global channel, while
    // octave 0 to 6 reads as the value minus 3.
    struct Case {
        int row, index, value, control;
        const char* text;
    } cases[] = {
        {128, 2, 0, CProgramEditLayer::kTextTimbre2Channel, "1"},
        {128, 2, 15, CProgramEditLayer::kTextTimbre2Channel, "16"},
        {128, 2, 16, CProgramEditLayer::kTextTimbre2Channel, "GLOBAL"},
        {128, 5, 0, CProgramEditLayer::kTextOctaveSwitch, "-3"},
        {128, 5, 3, CProgramEditLayer::kTextOctaveSwitch, "0"},
        {128, 5, 6, CProgramEditLayer::kTextOctaveSwitch, "3"},
        {128, 1, 60, CProgramEditLayer::kTextSplitKey, "C4"},
    };
    for (const Case& c : cases) {
        Store(*m_program, c.row, c.index, c.value);
        Reread();
        EXPECT_EQ(Shown(editor, c.control), c.text) << c.value;
    }
    // The message line spells the global channel out.
    Store(*m_program, 128, 0, 3);
    Reread();
    int x = 0, y = 0;
    Centre(editor, CProgramEditLayer::kTextTimbre2Channel, &x, &y);
    // Moving the pointer over the field, without a click, is enough to fill the caption and value
    // text.
    QtInput::Move(editor, x, y);
    EXPECT_STREQ(editor->Layer()->GetCaption(), "TIMBRE 2 MIDI CHANNEL");
    EXPECT_STREQ(editor->Layer()->GetValueText(), "GLOBAL CHANNEL");
}

TEST_F(ProgramEditLayerTest, VoiceModeLedsDimTheFieldsTheModeDoesNotUse) {
    CProgramEditWindow* editor = Editor();
    ASSERT_NE(editor, nullptr);
    // Controls 68 to 71 are the LEDs for modes 0 to 3, so the stored mode is the control number
    // minus 68: LED 70 stores 2 and enables only the split key. Each case picks a different mode
    // from the one before, so no click after the first can pass by leaving things as they were.
    struct Case {
        int led;
        bool channel, split;
    } cases[] = {{70, false, true}, {71, true, false}, {68, false, false}, {69, false, false}};
    for (const Case& c : cases) {
        ClickControl(editor, c.led);
        Pump();
        SCOPED_TRACE(c.led);
        EXPECT_EQ(Stored(*m_program, 128, 0), c.led - 68);
        EXPECT_EQ(Enabled(editor, CProgramEditLayer::kTextTimbre2Channel), c.channel);
        EXPECT_EQ(Enabled(editor, CProgramEditLayer::kTextSplitKey), c.split);
        EXPECT_EQ(editor->Layer()->GetLedValue(), c.led - 68);
        // The picture follows on the editor's own re-reading.
        EXPECT_EQ(editor->Layer()->Custom(CProgramEditLayer::kBitmapList)->GetValue(), c.led - 68);
    }
}

TEST_F(ProgramEditLayerTest, SingleModeForcesTheArpeggiatorToTimbreOne) {
    Store(*m_program, 128, 0, 0);
    Store(*m_program, 128, 3, 0);
    CProgramEditWindow* editor = Editor();
    ASSERT_NE(editor, nullptr);
    // With mode 0 stored, two steps up must not move the assignment away from 0.
    WheelControl(editor, CProgramEditLayer::kTextArpTimbreAssign, 2);
    Pump();
    EXPECT_EQ(Stored(*m_program, 128, 3), 0);

    // Static so that the lambdas below can use it without a capture. It outlives the test body,
    // hence the clear before each popup.
    static std::vector<bool> s_enabled;
    s_enabled.clear();
    // Runs when the popup is tracked and notes which items are enabled, so no user has to pick
    // one.
    CIxoPopupMenu::SetTrackHandler([](CIxoPopupMenu* menu, int32_t, int32_t, int32_t) {
        for (int i = 0; i < menu->GetItemCount(); ++i)
            s_enabled.push_back(menu->IsItemEnabled(i));
        return int32_t(0);
    });
    ClickControl(editor, CProgramEditLayer::kTextArpTimbreAssign);
    Pump();
    EXPECT_EQ(s_enabled, (std::vector<bool>{true, false, false}));

    // In Layer mode every item is offered and the choice is stored.
    Store(*m_program, 128, 0, 1);
    Reread();
    s_enabled.clear();
    CIxoPopupMenu::SetTrackHandler([](CIxoPopupMenu* menu, int32_t, int32_t, int32_t) {
        for (int i = 0; i < menu->GetItemCount(); ++i)
            s_enabled.push_back(menu->IsItemEnabled(i));
        // The answer of 2 acts as the user's pick and is the value expected in the record
        // afterwards.
        return int32_t(2);
    });
    ClickControl(editor, CProgramEditLayer::kTextArpTimbreAssign);
    Pump();
    EXPECT_EQ(s_enabled, (std::vector<bool>{true, true, true}));
    EXPECT_EQ(Stored(*m_program, 128, 3), 2);
    EXPECT_EQ(Shown(editor, CProgramEditLayer::kTextArpTimbreAssign), "Timbre 1+2");
}

TEST_F(ProgramEditLayerTest, ASwitchedOffTimbreDimsItsButtons) {
    Store(*m_program, 32, 0, 0);
    Store(*m_program, 16, 0, 1);
    Store(*m_program, 128, 6, 0);
    CProgramEditWindow* editor = Editor();
    ASSERT_NE(editor, nullptr);
    for (int i : {10, 12, 14, 16})
        EXPECT_TRUE(Enabled(editor, i)) << i;
    // Two causes meet in this list: the timbre switch stored as 0 in row 32 and the vocoder switch
    // stored as 0 in row 128. Controls 19 and 21 depend on the vocoder too, as the click below
    // shows.
    for (int i : {11, 13, 15, 17, 19, 21})
        EXPECT_FALSE(Enabled(editor, i)) << i;
    for (int i : {18, 20})
        EXPECT_TRUE(Enabled(editor, i)) << i;
    // Turning the vocoder on must enable 19 and 21 although the timbre's own switch is still 0.
    ClickControl(editor, CProgramEditLayer::kSwitchVocoder);
    Pump();
    EXPECT_EQ(Stored(*m_program, 128, 6), 1);
    EXPECT_TRUE(Enabled(editor, 19));
    EXPECT_TRUE(Enabled(editor, 21));
}

TEST_F(ProgramEditLayerTest, ASwitchedOffTimbreDimsItsPanAtTheCentreToo) {
    Store(*m_program, 32, 0, 0);
    CProgramEditWindow* editor = Editor();
    ASSERT_NE(editor, nullptr);
    auto* knob = static_cast<CCustomKnob*>(editor->Layer()->GetControl(1));
    // 64 is the centre position and 20 lies off it. The dim bitmap has to be chosen for both,
    // while the knob still follows the stored value.
    for (int pan : {64, 20}) {
        SCOPED_TRACE(pan);
        Store(*m_program, 37, 85, pan);
        Reread();
        EXPECT_EQ(knob->GetValue(), pan);
        EXPECT_FALSE(knob->GetEnabled());
        EXPECT_EQ(knob->GetParam().bmp, AppBitmap("KnobDim"));
    }
}

TEST_F(ProgramEditLayerTest, TypedNamesAreCutPaddedOrRefused) {
    CProgramEditWindow* editor = Editor();
    ASSERT_NE(editor, nullptr);
    int x = 0, y = 0;
    Centre(editor, CProgramEditLayer::kTextName, &x, &y);
    // For each typed text, the raw eight bytes expected in the record and the name without padding
    // expected in the list and the field.
    struct Case {
        const char* typed;
        const char* record;
        const char* list;
    } cases[] = {
        {"ABCDEFGHIJ", "ABCDEFGH", "ABCDEFGH"},
        {"AB", "AB      ", "AB"},
        {"X\xe9Y", "AB      ", "AB"}, // a character of two bytes: refused
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        m_recorder.heard.clear();
        // The double click opens the field for typing and Return below commits it.
        DoubleClick(editor, x, y);
        Pump();
        // Sends one key press per byte. Latin-1 turns the byte E9 into a single character, so the
        // refusal comes from the editor and not from the way the keys are sent.
        for (const char* k = c.typed; *k; ++k)
            QtInput::Key(editor, 0, QString::fromLatin1(k, 1));
        QtInput::Key(editor, Qt::Key_Return);
        Pump();
        Titles()[editor] = editor->GetTitleText(); // the new name retitles the window
        EXPECT_EQ(Name(), c.record);
        EXPECT_STREQ(m_program->m_sData.m_szListName, c.list);
        EXPECT_EQ(Shown(editor, CProgramEditLayer::kTextName), c.list);
        // A name message is expected even after the refused entry, and a name never goes out as a
        // parameter change. The recorder is cleared in each round, so both counts belong to one
        // entry.
        EXPECT_GE(m_recorder.Count(WINMSG_CHANGE_PROGRAM_NAME), 1);
        EXPECT_EQ(m_recorder.Count(WINMSG_CHANGE_PARAMETER), 0);
    }
    EXPECT_EQ(LastLog(), "Can not use multi byte character.");
    EXPECT_STREQ(editor->GetTitleText(), "Untitled [A5:AB]");
}

} // namespace
