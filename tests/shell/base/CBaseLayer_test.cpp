// The base layer's binding and the editor pattern: opening, editing and re-reading a program.
#include "ProgramRecord.h"
#include "ShellWindowFixture.h"
#include <cstring>
#include <vector>

namespace {

// The control centres of the test editor.
constexpr int kCutoffX = 20, kCutoffY = 20;
constexpr int kTypeX = 203, kTypeY = 14;

// Fixture for tests that open editors on m_lib and judge them by three traces: the record's bytes,
// the library's modified state and the messages heard by m_recorder. Several editors can show one
// program, so a test usually changes the record through one of them, or directly, and then
// delivers messages to see what the others do.
class BaseLayerTest : public ShellWindowTest {
protected:
    /// Parameter-change messages delivered since the last call.
    int Announced() {
        // Queued messages have to be delivered before the count, or an announcement still waiting
        // would be missed and turn up in the next call.
        m_bus.ExecuteSendMessage();
        const int n = m_recorder.Count(WINMSG_CHANGE_PARAMETER);
        // Drops messages of every kind, not just the counted one, so a test that looks for another
        // message must do so before calling this.
        m_recorder.heard.clear();
        return n;
    }
};

TEST_F(BaseLayerTest, OpeningAnEditorLeavesItsProgramAsItWas) {
    CProgram& program = m_lib.Program(8);
    // Layer: the key ranges are the program's own.
    StoreAll(program, {{128, 0, 1},
                       {18, 0, 10},
                       {18, 1, 90},
                       {34, 0, 20},
                       {34, 1, 100},
                       {113, 8, 5},
                       {113, 9, 120}});
    // The steps get eight different values, 3, 13 and so on up to 73. If opening wrote one gate
    // time over all of them, the byte comparison below would show it.
    for (int step = 0; step < 8; ++step)
        Store(program, 113, 48 + step, 10 * step + 3);
    const Bytes before = Record(program);
    // Cleared after the setup, so that a modified flag seen later can come only from opening the
    // editor.
    m_lib.library.SetModified(false);

    CTestEditWindow* window = Open(8);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Record(program), before);
    EXPECT_FALSE(m_lib.library.GetModified());
    EXPECT_EQ(m_lib.owner.m_iModifiedCalls, 0);
    // Step 0 was given 10 * 0 + 3 = 3.
    EXPECT_EQ(window->Layer()->m_gate.GetValue(), 3); // filled from the record
    EXPECT_EQ(window->Layer()->m_voice.GetValue(), 1);
    EXPECT_EQ(Announced(), 0);
}

// The record takes the clipped value at once, while the control catches up through the message: 97
// + 5 = 102 is stored as 99, and the knob is read again only when the announcement is delivered.
TEST_F(BaseLayerTest, EditStoresTheClippedValueMarksAndAnnouncesOnce) {
    CProgram& program = m_lib.Program(2);
    Store(program, 19, 2, 97);
    CTestEditWindow* window = Open(2);
    ASSERT_NE(window, nullptr);
    window->Activate();
    Pump();
    EXPECT_EQ(window->Layer()->m_cutoff.GetValue(), 97);
    Wheel(window, kCutoffX, kCutoffY, 1); // five values up: past the parameter's 99
    EXPECT_EQ(Stored(program, 19, 2), 99);
    EXPECT_TRUE(m_lib.library.GetModified());
    EXPECT_STREQ(window->Layer()->GetCaption(), "Cutoff");
    EXPECT_EQ(Announced(), 1); // its own message 7 brings the knob to what is stored
    // Has to follow Announced(), since the delivery in there is what makes the editor read the
    // record again.
    EXPECT_EQ(window->Layer()->m_cutoff.GetValue(), 99);
    // Read a second time because the knob has been refilled in between, and that must not write
    // anything different back.
    EXPECT_EQ(Stored(program, 19, 2), 99);
}

TEST_F(BaseLayerTest, KnobClickWithoutChangeNeitherMarksNorAnnounces) {
    CTestEditWindow* window = Open(2);
    ASSERT_NE(window, nullptr);
    window->Activate();
    Pump();
    // Throws away what opening and activation announced, so the zero expected after the click
    // counts the click alone.
    Announced();
    const Bytes before = Record(m_lib.Program(2));
    Mouse(window, QEvent::MouseButtonPress, kCutoffX, kCutoffY);
    EXPECT_TRUE(window->Layer()->m_cutoff.IsInEdit());
    Mouse(window, QEvent::MouseButtonRelease, kCutoffX, kCutoffY);
    EXPECT_FALSE(window->Layer()->m_cutoff.IsInEdit());
    EXPECT_EQ(m_lib.owner.m_iModifiedCalls, 0);
    EXPECT_EQ(Announced(), 0);
    EXPECT_EQ(Record(m_lib.Program(2)), before);

    // A drag that changes the value does report, and the release restores the normal strip.
    Drag(window, kCutoffX, kCutoffY, -4);
    // More than zero rather than exactly one: a drag may report at several values on its way.
    EXPECT_GT(m_lib.owner.m_iModifiedCalls, 0);
    EXPECT_GT(Announced(), 0);
    // Compares the bitmap's address, so an equal-looking strip from elsewhere would not pass.
    EXPECT_EQ(window->Layer()->m_cutoff.GetParam().bmp, &m_art.knob);
}

TEST_F(BaseLayerTest, ScaleZeroFieldMovesOneValuePerPixel) {
    CTestEditWindow* window = Open(2);
    ASSERT_NE(window, nullptr);
    window->Activate();
    Pump();
    // Store writes to the record behind the editor's back. CheckParameter then brings the field to
    // 0, and without it the first drag would start from whatever was shown before.
    Store(m_lib.Program(2), 113, 0, 0);
    window->Layer()->CheckParameter();
    // Each drag starts from the value the last one left: 0 + 1 = 1, then 1 + 2 = 3, then one more
    // for the 7 pixels with Shift, 4. The wheel adds one here, not five as on the cutoff knob, and
    // stops at 5.
    Drag(window, kTypeX, kTypeY, -1);
    EXPECT_EQ(Stored(m_lib.Program(2), 113, 0), 1);
    Drag(window, kTypeX, kTypeY, -2);
    EXPECT_EQ(Stored(m_lib.Program(2), 113, 0), 3);
    Drag(window, kTypeX, kTypeY, -7, Qt::ShiftModifier); // one value per 7 pixels
    EXPECT_EQ(Stored(m_lib.Program(2), 113, 0), 4);
    Wheel(window, kTypeX, kTypeY, 1);
    EXPECT_EQ(Stored(m_lib.Program(2), 113, 0), 5);
    Wheel(window, kTypeX, kTypeY, 1); // the top stays the top
    EXPECT_EQ(Stored(m_lib.Program(2), 113, 0), 5);
}

// Both libraries have a program 5, so the announcement concerns an editor in each of them. Every
// editor must read the record of its own library, whatever index it shares with others.
TEST_F(BaseLayerTest, OtherEditorsOfTheProgramReReadWithoutWriting) {
    TestLibrary other;
    CTestEditWindow* a = Open(5);
    CTestEditWindow* b = Open(5);
    CTestEditWindow* c = Open(other, 5, 1, 40, 40);
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(a && b);
    Pump();
    Store(other.Program(5), 112, 1, 0);
    const Bytes otherBefore = Record(other.Program(5));
    a->Activate();
    Pump();
    Mouse(a, QEvent::MouseButtonPress, 165, 15); // the switch toggles on its press
    Mouse(a, QEvent::MouseButtonRelease, 165, 15);
    // The switch's new state depends on what the program held before the press, so the expected
    // value is taken from the record instead of being written out.
    const int stored = Stored(m_lib.Program(5), 112, 1);
    m_bus.ExecuteSendMessage();
    EXPECT_EQ(b->Layer()->m_arp.GetValue(), stored);
    // The editor of the other library's program 5 re-reads its own record and writes nothing.
    EXPECT_EQ(Record(other.Program(5)), otherBefore);
    EXPECT_EQ(other.owner.m_iModifiedCalls, 0);
    EXPECT_EQ(c->Layer()->m_arp.GetValue(), 0);
}

// Filling the controls runs the same handlers that store an edit. During a re-read those writes
// must be refused, or showing one gate time would store it over the steps again.
TEST_F(BaseLayerTest, ReReadRunsTheHandlersWithWritesDisabled) {
    CTestEditWindow* window = Open(9);
    ASSERT_NE(window, nullptr);
    CTestEditLayer* layer = window->Layer();
    Store(m_lib.Program(9), 128, 4, 40); // another editor changed every gate time
    // Taken after the direct store, so any later difference comes from the re-read.
    const Bytes before = Record(m_lib.Program(9));
    m_bus.SendMessageToAllWindow(SetWindowMessage(WINMSG_RECEIVE_PARAMETER, 9, 0x8000), nullptr);
    m_bus.ExecuteSendMessage();
    EXPECT_EQ(layer->m_gate.GetValue(), 40);
    EXPECT_EQ(Record(m_lib.Program(9)), before);
    EXPECT_EQ(m_lib.owner.m_iModifiedCalls, 0);
    // This one really changes the record, so it has to come after the comparison with the earlier
    // bytes.
    EXPECT_NE(layer->SetParameter(kRowCombComposed, 4, 50), -1); // writes are back afterwards
    // With the flag down SetParameter answers -1, the same result as for a layer without a record.
    layer->m_bWritesEnabled = false;
    EXPECT_EQ(layer->SetParameter(kRowCombComposed, 4, 60), -1);
}

TEST_F(BaseLayerTest, MessagesForOtherProgramsChangeNothing) {
    CTestEditWindow* window = Open(9);
    ASSERT_NE(window, nullptr);
    const int shown = window->Layer()->m_cutoff.GetValue();
    // Picks a value that differs from the shown one, 50 or else 51, so that a wrong re-read cannot
    // go unnoticed.
    Store(m_lib.Program(9), 19, 2, shown == 50 ? 51 : 50);
    m_bus.SendMessageToAllWindow(SetWindowMessage(WINMSG_CHANGE_PARAMETER, 10, -1), nullptr);
    m_bus.ExecuteSendMessage();
    EXPECT_EQ(window->Layer()->m_cutoff.GetValue(), shown);
}

TEST_F(BaseLayerTest, ProgramIndexOutsideTheBankBindsNoRecord) {
    // 128 is the first index past the bank's end; the others are a negative index and one far
    // outside. The window opens all the same, and it is the layer that has no record and must
    // answer each request with a failure value.
    for (int program : {128, -2, 100000}) {
        CTestEditWindow* window = Open(program);
        ASSERT_NE(window, nullptr) << program;
        CTestEditLayer* layer = window->Layer();
        EXPECT_EQ(layer->GetProgramRecord(), nullptr) << program;
        EXPECT_EQ(layer->GetParameter(19, 2), -1);
        EXPECT_EQ(layer->SetParameter(19, 2, 1), -1);
        EXPECT_EQ(layer->GetControlParameter(CTestEditLayer::kCutoff), -1);
        // Large enough for a name, so the refusal below is due to the missing record and not to
        // the size.
        char name[13];
        EXPECT_FALSE(layer->GetProgramName(name, sizeof name));
        Close(window);
    }
}

TEST_F(BaseLayerTest, ChangeOfTargetProgramRebindsTheLayer) {
    CTestEditWindow* window = Open(3);
    ASSERT_NE(window, nullptr);
    Store(m_lib.Program(4), 19, 2, 33);
    // The last two arguments are the program to leave and the one to go to, 3 and 4. An editor
    // bound to 3 follows, and its index, record pointer and window id must all move together.
    m_bus.SendMessageToAllWindow(SetWindowMessage(WINMSG_CHANGE_TARGET_PROGRAM, 0, 1, 3, 4),
                                 nullptr);
    m_bus.ExecuteSendMessage();
    CTestEditLayer* layer = window->Layer();
    EXPECT_EQ(layer->GetProgramIndex(), 4);
    EXPECT_EQ(layer->GetProgramRecord(), &m_lib.Program(4));
    EXPECT_EQ(layer->GetWindowId().m_uProgram, 4u);
    EXPECT_EQ(layer->GetControlParameter(CTestEditLayer::kCutoff), 33);
}

TEST_F(BaseLayerTest, NamesNeedThirteenBytesAndATimbreUpToThree) {
    CTestEditWindow* window = Open(0);
    ASSERT_NE(window, nullptr);
    CProgram& program = m_lib.Program(0);
    auto* record = reinterpret_cast<char*>(program.GetParam());
    // Twelve characters without a terminator, as the record holds them. The reader adds the
    // terminator, hence the thirteen bytes it asks for.
    std::memcpy(record, "Strings Pad1", 12);
    // Timbre 1's name is read from byte 64 + 228 = 292 of the record.
    std::memcpy(record + 64 + 228, "Second Tmbr!", 12);
    char name[13];
    char small[12];
    CTestEditLayer* layer = window->Layer();
    EXPECT_FALSE(layer->GetProgramName(small, sizeof small));
    ASSERT_TRUE(layer->GetProgramName(name, sizeof name));
    EXPECT_STREQ(name, "Strings Pad1");
    ASSERT_TRUE(layer->GetProgramTimbreName(name, 1, sizeof name));
    EXPECT_STREQ(name, "Second Tmbr!");
    EXPECT_FALSE(layer->GetProgramTimbreName(name, 4, sizeof name));
    // Timbre 0 is valid, so only the 12-byte buffer can cause this refusal.
    EXPECT_FALSE(layer->GetProgramTimbreName(small, 0, sizeof small));
    EXPECT_FALSE(layer->GetProgramTimbreName(name, -1, sizeof name));
}

// A layer whose record answers fixed values: the binding arithmetic on its own.
class CFixedLayer : public CBaseLayer {
public:
    // Ignores which parameter is asked for, so every result below comes from the binding's own
    // arithmetic on m_iStored.
    int GetParameter(int, int) override { return m_iStored; }
    int m_iStored = 0;
};

TEST(CBaseLayerBinding, OffsetsSignedBytesAndUnboundControls) {
    // The fifth number is added on reading: in the first row a stored 10 gives 10 + 64 = 74. With
    // the last field set, the low byte is taken as signed first: 0xFF is -1 and gives 4, 0x80 is
    // -128 and gives -123, and 0x1FF loses its upper bit and gives 4 again. The unbound row gives
    // 0, not 55 + 7, and so does index 3, past the table.
    static constexpr tagControlParameter table[] = {
        {1, 113, 4, -64, 64, 0}, // offsets only
        {1, 113, 4, 0, 5, 1},    // signed byte, then the get offset
        {0, 113, 4, 0, 7, 0},    // unbound
    };
    CFixedLayer layer;
    CIxoControl controls[3];
    for (CIxoControl& control : controls)
        layer.AddControl(&control, false);
    layer.SetControlBinding(table, nullptr, 3);
    struct Case {
        int stored, control, want;
    } cases[] = {{0, 0, 64},     {10, 0, 74},   {0xFF, 1, 4}, {0x80, 1, -123},
                 {0x7F, 1, 132}, {0x1FF, 1, 4}, {55, 2, 0},   {55, 3, 0}};
    for (const Case& c : cases) {
        layer.m_iStored = c.stored;
        EXPECT_EQ(layer.GetControlParameter(c.control), c.want) << c.stored << " " << c.control;
    }
    // The controls are declared after the layer and so are destroyed before it; taking them out
    // first keeps the layer from holding pointers to dead objects.
    layer.RemoveAllControls();
}

TEST(CBaseLayerTexts, PanCaptions) {
    struct Case {
        int value;
        const char* text;
    } cases[] = {{64, "CENTER"}, {0, "L 63"},   {1, "L 63"},  {63, "L 1"},
                 {65, "R 1"},    {127, "R 63"}, {200, "R 63"}};
    // The number is the distance from 64, limited to 63: value 0 is 64 away yet reads "L 63" like
    // 1, and 200 reads "R 63".
    for (const Case& c : cases) {
        char text[CBaseLayer::kTextSize];
        CBaseLayer::FormatPanValue(text, sizeof text, c.value);
        EXPECT_STREQ(text, c.text) << c.value;
    }
    CBaseLayer layer;
    // No control is needed to set the texts. The caption is cut to its first 31 characters.
    layer.MessagePanValue(nullptr, "A caption longer than thirty-one characters", 64);
    EXPECT_STREQ(layer.GetCaption(), "A caption longer than thirty-on");
    EXPECT_STREQ(layer.GetValueText(), "CENTER");
    layer.MessageOnOffValue(nullptr, "Arp", false);
    EXPECT_STREQ(layer.GetValueText(), "Off");
}

TEST(CBaseLayerCustomList, RemovesTheFirstEqualEntryKeepingTheOrder) {
    CBaseLayer layer;
    struct Custom : CCustomControl {
        CIxoControl* GetIxoControl() override { return nullptr; }
    } x, y, z;
    EXPECT_FALSE(layer.AddCustomControl(nullptr));
    // x goes in twice and both entries are kept, so the list is x, y, x, z.
    for (CCustomControl* control :
         {static_cast<CCustomControl*>(&x), static_cast<CCustomControl*>(&y),
          static_cast<CCustomControl*>(&x), static_cast<CCustomControl*>(&z)})
        EXPECT_TRUE(layer.AddCustomControl(control));
    // Takes out the entry at index 0 only, which leaves y, x, z.
    EXPECT_TRUE(layer.RemoveCustomControl(&x));
    ASSERT_EQ(layer.GetCustomControlCount(), 3);
    EXPECT_EQ(layer.GetCustomControl(0), &y);
    EXPECT_EQ(layer.GetCustomControl(1), &x);
    EXPECT_EQ(layer.GetCustomControl(2), &z);
    // An index at or past the count, or below zero, gives null.
    EXPECT_EQ(layer.GetCustomControl(3), nullptr);
    EXPECT_EQ(layer.GetCustomControl(-1), nullptr);
    EXPECT_FALSE(layer.RemoveCustomControl(nullptr));
}

} // namespace
