// The arpeggiator editor on a program made here: what each edit stores and what the
// synthesizer double hears.
#include "CArpEditLayer.h"
#include "EditorJackFixture.h"
#include "ProgramEditChildren.h"

using namespace editortest;

namespace {

// Centres of the controls in the window.
constexpr int kSwingX = 256, kSwingY = 128;
constexpr int kGateX = 206, kGateY = 128;
constexpr int kLatchX = 205, kLatchY = 84;
constexpr int kKeySyncX = 255, kKeySyncY = 84;
constexpr int kTypeX = 40, kTypeY = 82;
constexpr int kOctaveX = 122, kOctaveY = 82;
constexpr int kLeftX = 45, kLeftY = 204;
constexpr int kRightX = 73, kRightY = 204;
// Centre of step n, counted from 1, unlike Layer()->Step(n) and the record, which count from 0.
// Steps lie 22 pixels apart and 11 is half of that, so StepX(6) = 97 + 110 + 11 = 218.
constexpr int StepX(int n) {
    return 97 + 22 * (n - 1) + 11;
}
constexpr int kStepY = 193;

class ArpEditTest : public EditorJackTest {
protected:
    CArpEditWindow* OpenArp(int program) { return OpenOwn<CArpEditWindow>(program); }
};

// The editor has to show some stored values differently: last step 20 reads 8, octave 0 reads 1,
// and swing 40 puts the knob at 140. The record is compared byte for byte, so a value limited for
// display must not be written back.
TEST_F(ArpEditTest, OpeningChangesNothingAndShowsStoredValuesInRange) {
    CProgram& program = m_lib.Program(3);
    Store(program, 113, 3, 20); // past the pattern: the engine keeps 0..31
    Store(program, 113, 2, 0);
    Store(program, 113, 5, 40);
    const Bytes before = Record(program);
    CArpEditWindow* window = OpenArp(3);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Record(program), before);
    CArpEditLayer* layer = window->Layer();
    char text[32];
    layer->Field(CArpEditLayer::kLastStep)->GetText(text, sizeof text);
    EXPECT_STREQ(text, "8");
    layer->Field(CArpEditLayer::kOctave)->GetText(text, sizeof text);
    EXPECT_STREQ(text, "1");
    EXPECT_EQ(layer->Knob(CArpEditLayer::kSwing)->GetValue(), 140);
    for (int n = 0; n < 8; ++n)
        EXPECT_TRUE(layer->Step(n)->GetEnabled());
    EXPECT_EQ(window->GetWindowInfo(), &program.m_sData.m_asWindowInfo[19]);
}

TEST_F(ArpEditTest, SwingIsKeptEvenAndHeardAsStored) {
    CProgram& program = m_lib.Program(2);
    CArpEditWindow* window = OpenArp(2);
    ASSERT_NE(window, nullptr);
    // Knob value (100 + offset) reached by a drag, and the swing that is stored.
    struct Case {
        // Negative pixels raise the swing: -6 ends at 2 and 6 at -2, while -2 is too short a drag
        // to leave 0.
        int pixels;
        int swing;
    } cases[] = {{-2, 0}, {-6, 2}, {6, -2}};
    for (const Case& c : cases) {
        Store(program, 113, 5, 0);
        // Store bypasses the editor, so CheckParameter makes the knob read the reset swing before
        // the drag; otherwise a case could start where the last one ended.
        window->Layer()->CheckParameter();
        m_synth.ClearMessages();
        Drag(window, kSwingX, kSwingY, c.pixels);
        Pump();
        // The swing is signed; the cast reads a stored byte of 254 as -2 too.
        EXPECT_EQ(int8_t(Stored(program, 113, 5)), c.swing) << c.pixels;
        // A drag sends each value it passes: the last one heard is what the record holds.
        const std::vector<int> want = Wire(113, 5, c.swing);
        // The number of messages in a drag is not fixed, so the loop asks for one more at a time.
        // It ends when the last one heard is the wanted one, or when Changes gives up waiting with
        // fewer than n.
        size_t n = 1;
        auto heard = Changes(n);
        while (heard.size() >= n && heard.back() != want)
            heard = Changes(n = heard.size() + 1);
        ASSERT_FALSE(heard.empty()) << c.pixels;
        EXPECT_EQ(heard.back(), want) << c.pixels;
        // Fixed numbers pin the wire address of row 113, index 5 independently of the converter
        // that Wire itself calls.
        EXPECT_EQ(heard.back()[0], 97);
        EXPECT_EQ(heard.back()[1], 5);
    }
}

TEST_F(ArpEditTest, GateTimeTieInMessageAndBadge) {
    CProgram& program = m_lib.Program(2);
    Store(program, 128, 4, 99);
    CArpEditWindow* window = OpenArp(2);
    ASSERT_NE(window, nullptr);
    Wheel(window, kGateX, kGateY, 1); // past the top: the knob stops at 100
    Pump();
    EXPECT_EQ(Stored(program, 128, 4), 100);
    // One turn of the gate knob writes the common value at row 128, index 4 and also the gates of
    // all eight steps at row 113, indexes 48 to 55.
    for (int step = 0; step < 8; ++step)
        EXPECT_EQ(Stored(program, 113, 48 + step), 100);
    EXPECT_STREQ(window->Layer()->GetCaption(), "GATE TIME");
    EXPECT_STREQ(window->Layer()->GetValueText(), "TIE");
    char badge[32];
    CBaseValueLayer::GetArpGateTimeValue(badge, 100, 0);
    EXPECT_STREQ(badge, "TIE");
    CBaseValueLayer::GetArpGateTimeValue(badge, 99, 0);
    EXPECT_STREQ(badge, "99%");
    window->Layer()->ShowEditMessage(CArpEditLayer::kGate, nullptr, 99);
    EXPECT_STREQ(window->Layer()->GetValueText(), "99 %");
}

TEST_F(ArpEditTest, SwitchesToggleStoreAndAreHeard) {
    CProgram& program = m_lib.Program(4);
    CArpEditWindow* window = OpenArp(4);
    ASSERT_NE(window, nullptr);
    struct Case {
        int x, y, row, index;
    } cases[] = {{kLatchX, kLatchY, 113, 6}, {kKeySyncX, kKeySyncY, 112, 2}};
    for (const Case& c : cases) {
        // Taking the expected value from the stored one lets the case work whichever way the
        // switch starts, provided it holds 0 or 1.
        const int was = Stored(program, c.row, c.index);
        m_synth.ClearMessages();
        Click(window, c.x, c.y);
        EXPECT_EQ(Stored(program, c.row, c.index), 1 - was);
        const auto heard = Changes(1);
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_EQ(heard[0], Wire(c.row, c.index, 1 - was));
    }
}

TEST_F(ArpEditTest, MenuChoiceIsStoredAndSentEvenWhenUnchanged) {
    CProgram& program = m_lib.Program(5);
    // The stored type equals the menu answer below, so the message heard comes from the choice
    // itself and not from a change of value.
    Store(program, 113, 0, 3);
    CArpEditWindow* window = OpenArp(5);
    ASSERT_NE(window, nullptr);
    MenuAnswer() = 3;
    Click(window, kTypeX, kTypeY);
    EXPECT_EQ(Stored(program, 113, 0), 3);
    auto heard = Changes(1);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0], Wire(113, 0, 3));
    // A dismissed menu changes nothing.
    m_synth.ClearMessages();
    MenuAnswer() = -1;
    Click(window, kTypeX, kTypeY);
    EXPECT_TRUE(Changes(0).empty());
    // The octave field: a drag down stops at 0, shown as 1.
    Store(program, 113, 2, 1);
    window->Layer()->CheckParameter();
    Drag(window, kOctaveX, kOctaveY, 60);
    Pump();
    EXPECT_EQ(Stored(program, 113, 2), 0);
    char text[32];
    window->Layer()->Field(CArpEditLayer::kOctave)->GetText(text, sizeof text);
    EXPECT_STREQ(text, "1");
}

TEST_F(ArpEditTest, LastStepDimsStepsAndRotationMovesAllEight) {
    CProgram& program = m_lib.Program(6);
    Store(program, 113, 3, 3);
    for (int s = 0; s < 8; ++s)
        Store(program, 113, 16 + s, s == 0);
    CArpEditWindow* window = OpenArp(6);
    ASSERT_NE(window, nullptr);
    CArpEditLayer* layer = window->Layer();
    for (int n = 0; n < 8; ++n)
        EXPECT_EQ(layer->Step(n)->GetEnabled(), n < 4) << n;
    // StepX counts from 1, so this hits step index 5, stored at 16 + 5 = 21. It lies past last
    // step 3 and is disabled, so the click must neither store nor send.
    Click(window, StepX(6), kStepY);
    EXPECT_EQ(Stored(program, 113, 21), 0);
    EXPECT_TRUE(Changes(0).empty());

    // The cases build on each other: left wraps the lit step from 0 to 7, right wraps it back to
    // 0, and another right moves it to 1. All eight steps take part although the last step is 3.
    struct Case {
        int x, y, on;
    } cases[] = {{kLeftX, kLeftY, 7}, {kRightX, kRightY, 0}, {kRightX, kRightY, 1}};
    for (const Case& c : cases) {
        m_synth.ClearMessages();
        Click(window, c.x, c.y);
        const auto heard = Changes(8);
        ASSERT_EQ(heard.size(), 8u);
        const bool left = c.x == kLeftX;
        for (int k = 0; k < 8; ++k) {
            // The order of the messages is checked too: left sends steps 0 to 7, right sends 7
            // down to 0.
            const int s = left ? k : 7 - k;
            EXPECT_EQ(heard[k], Wire(113, 16 + s, s == c.on)) << k;
        }
        for (int s = 0; s < 8; ++s)
            EXPECT_EQ(Stored(program, 113, 16 + s), s == c.on) << s;
    }
    // Another editor's change of the last step reaches the steps.
    Store(program, 113, 3, 7);
    layer->CheckParameter();
    EXPECT_TRUE(layer->Step(7)->GetEnabled());
}

TEST_F(ArpEditTest, ProgramEditorButtonOpensItOnce) {
    CProgram& program = m_lib.Program(8);
    CProgramEditWindow* editor = OpenProgramEditor(8);
    ASSERT_NE(editor, nullptr);
    auto* arp = dynamic_cast<CArpEditWindow*>(ClickProgramButton(editor, 8, kSlotArp));
    ASSERT_NE(arp, nullptr);
    EXPECT_EQ(arp->GetWindowInfo(), &program.m_sData.m_asWindowInfo[CArpEditWindow::kRecord]);
    EXPECT_EQ(arp->GetWindowId().m_uWindowKind, uint32_t(WINKIND_ARP_EDIT));
    Click(editor, 4, 4); // the click that activates a window is not delivered
    EXPECT_EQ(ClickProgramButton(editor, 8, kSlotArp), arp);
}

} // namespace
