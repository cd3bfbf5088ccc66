// The mod-sequence editor on a program made here: what opening shows, what each control and
// step operation stores and what the synthesizer double hears, and sequences dragged between
// editors.
#include "CIxoClipboard.h"
#include "CIxoDrag.h"
#include "CIxoDragFlavor.h"
#include "CModSeqEditLayer.h"
#include "EditorJackFixture.h"
#include "IxoDragMime.h"
#include "ModSeqLaneRecord.h"
#include "placement/ModSeqEditPlacement.h"
#include "qt/DialogDriver.h"
#include "qt/QtDrag.h"
#include "qt/QtInput.h"

#include <QDropEvent>
#include <QMdiArea>
#include <QMimeData>
#include <QTest>
#include <QWindow>

#include <cstring>

using namespace editortest;

namespace {

using Layer = CModSeqEditLayer;
using Steps = std::array<int, 16>;

// The two destinations stand for the two step ranges: cutoff allows -63 to 63 and pitch -24 to 24.
constexpr int kCutoff = 10;
constexpr int kPitch = 1;

class ModSeqEditTest : public EditorJackTest {
protected:
    void SetUp() override {
        EditorJackTest::SetUp();
        // Drag support and the two clipboard types are set up before a test opens an editor. Slot
        // 9 is the type of a sequence and slot 1 that of a program, which the foreign drop uses as
        // the wrong type.
        CIxoDrag::Initialize();
        g_sGlobal.m_aiClipboardType[1] = CIxoClipboard::RegisterType("y7300DragProgram");
        g_sGlobal.m_aiClipboardType[9] = CIxoClipboard::RegisterType("y73001ModSeq");
        QtDrag::Install();
    }
    void TearDown() override {
        // The drag hook goes first and drag support last, so the base tear-down runs while drag
        // support is still there.
        QtDrag::Uninstall();
        EditorJackTest::TearDown();
        CIxoDrag::Uninitialize();
    }
    CModSeqEditWindow* OpenModSeq(int program, int timbre, int x = 30, int y = 30) {
        auto* window = new CModSeqEditWindow();
        // If Create fails, the window still belongs to this function and is deleted here. After
        // success it is handed to Adopt, and callers must not delete it.
        if (!window->Create("ModSeq", x, y, m_param, program, timbre)) {
            delete window;
            return nullptr;
        }
        return Adopt(window);
    }
    static void Centre(CModSeqEditWindow* w, int i, int* x, int* y) {
        const tagIxoRect& r = w->Layer()->GetControl(i)->m_sRect;
        *x = (r.left + r.right) / 2;
        *y = (r.top + r.bottom) / 2;
    }
    // This overload takes a control index and hides Click by coordinates inside this class, so a
    // test that needs a point uses Mouse or Drag.
    void Click(CModSeqEditWindow* w, int i) {
        int x = 0, y = 0;
        Centre(w, i, &x, &y);
        Mouse(w, QEvent::MouseButtonPress, x, y);
        Mouse(w, QEvent::MouseButtonRelease, x, y);
        Pump();
    }
    /// Another editor changed the program: message 7 for it.
    void Reread(int program) {
        m_bus.SendMessageToAllWindow(SetWindowMessage(WINMSG_CHANGE_PARAMETER, program, -1),
                                     nullptr);
        Pump();
    }
    static void StoreSteps(CProgram& p, int row, const Steps& s) {
        for (int n = 0; n < 16; ++n)
            Store(p, row, n, s[n]);
    }
    static Steps StoredSteps(CProgram& p, int row) {
        // Steps are signed but kept in single bytes, so the cast restores the sign: a stored 226
        // reads as -30.
        Steps s{};
        for (int n = 0; n < 16; ++n)
            s[n] = int8_t(Stored(p, row, n));
        return s;
    }
    static std::string Text(CModSeqEditWindow* w, int i) {
        char text[64] = {};
        w->Layer()->Field(i)->GetText(text, sizeof text);
        return text;
    }
    Bytes EditBuffer() { return m_synth.Program(-1); }
    static Bytes Converted(const CProgram& p) {
        // The library's format differs from the synthesizer's, so the program is converted before
        // its bytes are compared with the edit buffer. Zeroing the result first gives a fixed
        // value to bytes the conversion might leave alone.
        Y7300_COMB_PARAM out{};
        cnv_paramall_y4460zov_2_y7300(p.GetParam(), &out);
        const uint8_t* b = Y7300Bytes(&out);
        return Bytes(b, b + sizeof out);
    }
    static Bytes Block(const CProgram& p, int timbre) {
        // Lane 0 is the timbre's first sequence, the one these editors show; the second one is
        // lane 1.
        const uint8_t* b = ModSeqLaneBlock(p.GetParam(), timbre, 0);
        return Bytes(b, b + kMSeqLaneSize);
    }
    bool Modified() { return m_lib.library.GetModified(); }
    /// The changes heard once the last one is `last` (a drag reports many times).
    std::vector<std::vector<int>> ChangesEndingWith(const std::vector<int>& last) {
        // Each round waits up to 100 ms for one message more than has arrived, for at most 100
        // rounds or about ten seconds. If the wanted change never ends the list, what was heard is
        // returned and the caller's checks must fail on it.
        std::vector<std::vector<int>> heard = Changes(1);
        for (int i = 0; i < 100 && (heard.empty() || heard.back() != last); ++i) {
            m_synth.WaitForMessages(m_synth.Messages().size() + 1, 100);
            heard = Changes(0);
        }
        return heard;
    }
    /// The window's own title (the fixture names windows its way to find them).
    static std::string Title(CModSeqEditWindow* w) {
        // The real title is built, copied into a string, and then replaced by the fixture's name
        // again. Without the last step the fixture could no longer find the window.
        w->SetWindowTitle();
        const std::string title = w->GetTitle();
        w->SetTitle(Titles()[w].c_str());
        return title;
    }
};

TEST_F(ModSeqEditTest, OpeningChangesNothingAndLaysTheControlsOutAsTheArtwork) {
    CProgram& program = m_lib.Program(3);
    std::snprintf(program.m_sData.m_szListName, 13, "Prog3");
    std::snprintf(m_lib.Program(4).m_sData.m_szListName, 13, "Prog4");
    m_lib.library.GetFileName(); // the display name, as the library window makes it
    // For timbre 1, row 28 holds the switch at index 0 and the last step at index 1. Row 29 holds
    // the steps at 0 to 15, the destination at 16 and the motion at 17. The second timbre uses the
    // same layout 16 rows on, at 44 and 45.
    Store(program, 28, 0, 1);
    Store(program, 28, 1, 4);
    Store(program, 29, 16, kPitch);
    Store(program, 29, 0, 50); // beyond the pitch range: kept as stored
    Store(program, 29, 1, -30);
    const Bytes before = Record(program);
    CModSeqEditWindow* window = OpenModSeq(3, 0);
    ASSERT_NE(window, nullptr);
    Layer* layer = window->Layer();
    EXPECT_EQ(Record(program), before);
    EXPECT_FALSE(Modified());
    // The sliders clip 50 to 24 and -30 to -24 for display only; the record compared above still
    // holds the stored numbers.
    EXPECT_EQ(layer->Step(0)->GetValue(), 24);
    EXPECT_EQ(layer->Step(1)->GetValue(), -24);
    EXPECT_EQ(layer->Step(0)->GetMaxValue(), 24);
    // The last step is stored from 0 and shown from 1, so the stored 4 reads as 5.
    EXPECT_EQ(Text(window, Layer::kLastStep), "5");
    EXPECT_EQ(Text(window, Layer::kDestination), "Pitch");
    EXPECT_EQ(window->GetWindowInfo(), &program.m_sData.m_asWindowInfo[9]);
    // The message line names the step under the pointer with the value it shows.
    int x = 0, y = 0;
    Centre(window, Layer::kStep1, &x, &y);
    Mouse(window, QEvent::MouseMove, x, y);
    EXPECT_STREQ(layer->GetCaption(), "MOD SEQ STEP 1");
    EXPECT_STREQ(layer->GetValueText(), "24");
    EXPECT_EQ(Record(program), before);
    EXPECT_EQ(Title(window), "Untitled [A4:Prog3] Timbre 1 Mod Seq.");

    ASSERT_EQ(layer->GetControlCount(), Layer::kControlCount);
    for (const auto& place : q7::placement::mod_seq_edit::kControls) {
        SCOPED_TRACE(place.control);
        CIxoControl* control = layer->GetControl(place.control);
        EXPECT_EQ(control->m_bVisible, place.visible);
        EXPECT_EQ(control->m_sRect.left, place.rect.x);
        EXPECT_EQ(control->m_sRect.top, place.rect.y);
        // Edit texts are compared by position alone; the other kinds must match the placement in
        // width and height too.
        if (place.kind != q7::placement::Kind::EditText) {
            EXPECT_EQ(control->m_sRect.right - control->m_sRect.left, place.rect.w);
            EXPECT_EQ(control->m_sRect.bottom - control->m_sRect.top, place.rect.h);
        }
    }

    // The second timbre's editor edits its own rows and keeps its own record.
    CProgram& other = m_lib.Program(4);
    Store(other, 45, 16, kCutoff);
    // The same 50 that pitch clips lies inside the cutoff range, so this editor shows it in full.
    // Reading the first timbre's rows by mistake would give another value.
    Store(other, 45, 0, 50);
    const Bytes second = Record(other);
    CModSeqEditWindow* timbre2 = OpenModSeq(4, 1);
    ASSERT_NE(timbre2, nullptr);
    EXPECT_EQ(Record(other), second);
    EXPECT_EQ(timbre2->Layer()->Step(0)->GetValue(), 50);
    EXPECT_EQ(timbre2->GetWindowInfo(), &other.m_sData.m_asWindowInfo[10]);
    EXPECT_EQ(Title(timbre2), "Untitled [A5:Prog4] Timbre 2 Mod Seq.");
}

TEST_F(ModSeqEditTest, DestinationLastStepAndSwitchGiveTheRangeAndWhatIsEnabled) {
    CProgram& program = m_lib.Program(6);
    CModSeqEditWindow* window = OpenModSeq(6, 0);
    ASSERT_NE(window, nullptr);
    Layer* layer = window->Layer();
    struct Case {
        int destination, lastStep, on;
        int max;      // of the steps
        int steps;    // enabled, from step 1
        bool ops;     // invert, reverse, scale, randomize
        bool general; // fields, arrows and Clear All
    } cases[] = {
        {kPitch, 4, 1, 24, 5, true, true},  {5, 15, 1, 24, 16, true, true},
        {kCutoff, 4, 1, 63, 5, true, true}, {41, 0, 1, 63, 1, true, true},
        {0, 15, 1, 63, 0, false, true},     {kCutoff, 7, 0, 63, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.destination << " " << c.lastStep << " " << c.on);
        // A last step of 4 enables five steps, and 0 still leaves step 1. Destination 0 disables
        // the steps and their operations but keeps the general controls, while the switch set to 0
        // disables them all.
        Store(program, 29, 16, c.destination);
        Store(program, 28, 1, c.lastStep);
        Store(program, 28, 0, c.on);
        Reread(6);
        // The range is checked on the dimmed steps as well, since it follows the destination and
        // not the enabled state.
        for (int n = 0; n < 16; ++n) {
            EXPECT_EQ(layer->Step(n)->GetEnabled(), n < c.steps) << n;
            EXPECT_EQ(layer->Step(n)->GetMaxValue(), c.max);
            EXPECT_EQ(layer->Step(n)->GetMinValue(), -c.max);
        }
        for (int i : {Layer::kInvert, Layer::kReverse, Layer::kScale, Layer::kRandomize})
            EXPECT_EQ(layer->Button(i)->GetEnabled(), c.ops) << i;
        for (int i : {Layer::kClearAll, Layer::kUp, Layer::kDown, Layer::kLeft, Layer::kRight})
            EXPECT_EQ(layer->Button(i)->GetEnabled(), c.general) << i;
        for (int i = Layer::kLastStep; i < Layer::kStep1; ++i)
            EXPECT_EQ(layer->Field(i)->GetEnabled(), c.general) << i;
    }
    // A dimmed step is deaf to presses.
    Store(program, 28, 0, 1);
    // With the last step at 2, steps 1 to 3 are live and index 5 is dimmed. The switch is on and
    // the destination is still cutoff from the last case, so the last step alone makes it deaf.
    Store(program, 28, 1, 2);
    Store(program, 29, 5, 7);
    Reread(6);
    m_synth.ClearMessages();
    int x = 0, y = 0;
    Centre(window, Layer::kStep1 + 5, &x, &y);
    Drag(window, x, y, -20);
    Pump();
    EXPECT_EQ(Stored(program, 29, 5), 7);
    EXPECT_TRUE(Changes(0).empty());
}

TEST_F(ModSeqEditTest, PitchToCutoffWidensTheRangeAndKeepsTheStoredSteps) {
    CProgram& program = m_lib.Program(7);
    Store(program, 28, 0, 1);
    Store(program, 29, 16, kCutoff);
    // Both values lie outside the pitch range of 24 but inside the cutoff range of 63. If the
    // editor wrote its clipped sliders back, the return to cutoff would show 24 and -24 instead of
    // 50 and -40.
    Store(program, 29, 0, 50);
    Store(program, 29, 1, -40);
    CModSeqEditWindow* window = OpenModSeq(7, 0);
    ASSERT_NE(window, nullptr);
    Layer* layer = window->Layer();
    struct Case {
        int destination, shown0, shown1;
    } cases[] = {{kPitch, 24, -24}, {kCutoff, 50, -40}};
    for (const Case& c : cases) {
        m_synth.ClearMessages();
        MenuAnswer() = c.destination;
        Click(window, Layer::kDestination);
        EXPECT_EQ(Stored(program, 29, 16), c.destination);
        EXPECT_EQ(int8_t(Stored(program, 29, 0)), 50);
        EXPECT_EQ(int8_t(Stored(program, 29, 1)), -40);
        EXPECT_EQ(layer->Step(0)->GetValue(), c.shown0);
        EXPECT_EQ(layer->Step(1)->GetValue(), c.shown1);
        const auto heard = Changes(1);
        // The destination is the one thing sent. The steps look different after the change, but
        // they were not edited and must not go out.
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_EQ(heard[0], Wire(29, 16, c.destination));
        // The expected change comes from Wire, so one number is also checked against a literal:
        // row 29 is heard as 21.
        EXPECT_EQ(heard[0][0], 21);
    }
    EXPECT_STREQ(layer->GetCaption(), "MOD SEQ DESTINATION");
    EXPECT_STREQ(layer->GetValueText(), "Filter 1 Cutoff");
}

TEST_F(ModSeqEditTest, StepOperationsStoreAndSendEveryStep) {
    CProgram& program = m_lib.Program(8);
    Store(program, 44, 0, 1);
    Store(program, 44, 1, 15);
    Store(program, 45, 16, kCutoff);
    CModSeqEditWindow* window = OpenModSeq(8, 1);
    ASSERT_NE(window, nullptr);
    // The row holds both limits, a zero and a 40 that doubles past the limit, so the operations
    // meet clipping, sign and rounding in one pass.
    const Steps start = {-63, -30, -5, 0, 5, 10, 20, 63, 1, 2, 3, 4, 5, 6, 7, 40};
    const int seed = 4711;
    // The expected values are drawn in advance with the formula the editor must use, giving -63 to
    // 62. They match only if the editor takes one number per step, in step order, from the same
    // seed.
    std::srand(seed);
    Steps random{};
    for (int& v : random)
        v = std::rand() % 126 - 63;

    enum Answer { kNone, kScale, kAlertOk, kAlertCancel };
    struct Case {
        const char* name;
        int control;
        Answer answer;
        const char* typed;
        // Up and down stop at the limits, so 63 stays 63 on the way up. Left and right rotate, so
        // the -63 leaving the front comes back at the end. Scaling clips after multiplying, 40 at
        // 200 giving 63, and drops fractions towards zero: -63 at 50 gives -31 and 1 gives 0.
        Steps expected;
    } cases[] = {
        {"invert",
         Layer::kInvert,
         kNone,
         nullptr,
         {63, 30, 5, 0, -5, -10, -20, -63, -1, -2, -3, -4, -5, -6, -7, -40}},
        {"reverse",
         Layer::kReverse,
         kNone,
         nullptr,
         {40, 7, 6, 5, 4, 3, 2, 1, 63, 20, 10, 5, 0, -5, -30, -63}},
        {"up",
         Layer::kUp,
         kNone,
         nullptr,
         {-62, -29, -4, 1, 6, 11, 21, 63, 2, 3, 4, 5, 6, 7, 8, 41}},
        {"down",
         Layer::kDown,
         kNone,
         nullptr,
         {-63, -31, -6, -1, 4, 9, 19, 62, 0, 1, 2, 3, 4, 5, 6, 39}},
        {"left",
         Layer::kLeft,
         kNone,
         nullptr,
         {-30, -5, 0, 5, 10, 20, 63, 1, 2, 3, 4, 5, 6, 7, 40, -63}},
        {"right",
         Layer::kRight,
         kNone,
         nullptr,
         {40, -63, -30, -5, 0, 5, 10, 20, 63, 1, 2, 3, 4, 5, 6, 7}},
        {"randomize", Layer::kRandomize, kNone, nullptr, random},
        {"scale -100",
         Layer::kScale,
         kScale,
         "-100",
         {63, 30, 5, 0, -5, -10, -20, -63, -1, -2, -3, -4, -5, -6, -7, -40}},
        {"scale 200",
         Layer::kScale,
         kScale,
         "200",
         {-63, -60, -10, 0, 10, 20, 40, 63, 2, 4, 6, 8, 10, 12, 14, 63}},
        {"scale 50",
         Layer::kScale,
         kScale,
         "50",
         {-31, -15, -2, 0, 2, 5, 10, 31, 0, 1, 1, 2, 2, 3, 3, 20}},
        {"scale text", Layer::kScale, kScale, "abc", start},
        {"clear cancelled", Layer::kClearAll, kAlertCancel, nullptr, start},
        {"clear", Layer::kClearAll, kAlertOk, nullptr, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts again from the same steps, destination and motion, because the one
        // before it has altered them. Motion is set to 1 so that Clear All has something to reset.
        StoreSteps(program, 45, start);
        Store(program, 45, 16, kCutoff);
        Store(program, 45, 17, 1);
        Reread(8);
        // Cleared after the reread and before the click, so the list compared below belongs to
        // this one operation.
        m_synth.ClearMessages();
        m_alerts.clear();
        // The answer is a button position: 0 presses OK and 1 presses the other button.
        m_iAlertAnswer = c.answer == kAlertOk ? 0 : 1; // OK is shown first
        // Seeded again right before the click, since the sequence drawn for the expected values
        // has already moved the generator on.
        if (c.control == Layer::kRandomize)
            std::srand(seed);
        // Declared outside the condition so that the script is still alive when the click below
        // opens the dialog; a local inside the block would be gone by then.
        std::unique_ptr<DialogDriver::Script> script;
        if (c.answer == kScale) {
            const std::string typed = c.typed;
            script = std::make_unique<DialogDriver::Script>(
                "DialogScaleInput", std::vector<DialogDriver::Step>{
                                        [typed](QWidget* w) {
                                            DialogDriver::Type(w, "Y436_1001",
                                                               QString::fromStdString(typed));
                                        },
                                        [](QWidget* w) { DialogDriver::Click(w, "Y436_500"); }});
        }
        Click(window, c.control);
        EXPECT_EQ(StoredSteps(program, 45), c.expected);
        const bool changed = c.expected != start || c.answer == kAlertOk;
        const bool clear = c.answer == kAlertOk;
        // Clear All gives 18 changes: the destination, the motion and 16 steps. The other
        // operations give 16 because unchanged steps are sent too, such as the 63 that up leaves
        // alone. Bad scale text and a cancelled alert give none.
        const auto heard = Changes(changed ? (clear ? 18 : 16) : 0);
        std::vector<std::vector<int>> expected;
        if (clear) {
            expected.push_back(Wire(45, 16, 0));
            expected.push_back(Wire(45, 17, 0));
        }
        if (changed)
            for (int n = 0; n < 16; ++n)
                expected.push_back(Wire(45, n, c.expected[n]));
        // The lists are compared whole, so order matters as well: destination and motion go out
        // before the steps.
        EXPECT_EQ(heard, expected);
        if (!heard.empty()) {
            EXPECT_EQ(heard.back()[0], 37);
        }
        if (c.control == Layer::kClearAll) {
            ASSERT_EQ(m_alerts.size(), 1u);
            EXPECT_EQ(m_alerts[0], "ModSeq Clear All | Initialize ModSeq Are you sure ?");
        }
        if (clear) {
            EXPECT_EQ(Stored(program, 45, 16), 0);
            EXPECT_EQ(Stored(program, 45, 17), 0);
            // Clearing sets the destination to 0, which dims the steps, but the switch stays on
            // and so Clear All can be used again.
            EXPECT_FALSE(window->Layer()->Step(0)->GetEnabled());
            EXPECT_TRUE(window->Layer()->Button(Layer::kClearAll)->GetEnabled());
        }
    }
}

TEST_F(ModSeqEditTest, CommandDragMovesAllSixteenEachClipped) {
    CProgram& program = m_lib.Program(9);
    Store(program, 28, 0, 1);
    Store(program, 28, 1, 15);
    Store(program, 29, 16, kCutoff);
    // Values near both limits make the clipping visible: a move of 5 turns 60 into 63, leaves 63
    // where it is, and brings -63 to -58.
    const Steps start = {0, -63, 10, 60, 63, -60, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5};
    StoreSteps(program, 29, start);
    CModSeqEditWindow* window = OpenModSeq(9, 0);
    ASSERT_NE(window, nullptr);
    int x = 0, y = 0;
    Centre(window, Layer::kStep1 + 2, &x, &y);
    // Press on the thumb of step 3, which sits at its value, and move up.
    CCustomSlider* step3 = window->Layer()->Step(2);
    y = step3->m_sRect.top + step3->GetThumbOffset() + 6;
    QWindow* handle = QtInput::Prepare(window);
    // Qt reports the Command key of macOS as Control, so this is the Command drag the test is
    // named for.
    QTest::keyPress(handle, Qt::Key_Control, Qt::ControlModifier);
    Drag(window, x, y, -8, Qt::ControlModifier);
    QTest::keyRelease(handle, Qt::Key_Control, Qt::NoModifier);
    Pump();
    const Steps after = StoredSteps(program, 29);
    // The drag's size in values is taken from the dragged step rather than worked out from pixels.
    // At least 5 is required so that the 60 in the row really runs into the limit.
    const int delta = after[2] - start[2];
    ASSERT_GE(delta, 5);
    for (int n = 0; n < 16; ++n)
        EXPECT_EQ(after[n], std::clamp(start[n] + delta, -63, 63)) << n;
    // The drag sends many rounds of changes, and step 16 closes a round. Waiting for its final
    // value means the last 16 changes are one full round with the end values, whatever came
    // before.
    const auto heard = ChangesEndingWith(Wire(29, 15, after[15]));
    ASSERT_GE(heard.size(), 16u);
    for (int n = 0; n < 16; ++n)
        EXPECT_EQ(heard[heard.size() - 16 + n], Wire(29, n, after[n])) << n;

    // Without Command only the step itself moves.
    m_synth.ClearMessages();
    // The thumb has moved with the value, so its position is worked out again before pressing on
    // it.
    y = step3->m_sRect.top + step3->GetThumbOffset() + 6;
    Drag(window, x, y, 8);
    Pump();
    const Steps alone = StoredSteps(program, 29);
    EXPECT_LT(alone[2], after[2]);
    for (int n = 0; n < 16; ++n)
        if (n != 2) {
            EXPECT_EQ(alone[n], after[n]) << n;
        }
    // The second number of a change names the step, so this shows that no other step was sent
    // during the plain drag.
    for (const auto& change : ChangesEndingWith(Wire(29, 2, alone[2])))
        EXPECT_EQ(change[1], Wire(29, 2, 0)[1]);
    EXPECT_STREQ(window->Layer()->GetCaption(), "MOD SEQ STEP 3");
}

TEST_F(ModSeqEditTest, SwitchAndFieldsAreStoredAndHeard) {
    CProgram& program = m_lib.Program(10);
    // The switch starts at 0, where the fields are disabled. The click must enable them, or the
    // menu choices further down would never be reached.
    Store(program, 28, 0, 0);
    CModSeqEditWindow* window = OpenModSeq(10, 0);
    ASSERT_NE(window, nullptr);
    Click(window, Layer::kSwitch);
    EXPECT_EQ(Stored(program, 28, 0), 1);
    EXPECT_EQ(Changes(1), (std::vector<std::vector<int>>{Wire(28, 0, 1)}));
    EXPECT_TRUE(window->Layer()->Field(Layer::kType)->GetEnabled());
    EXPECT_STREQ(window->Layer()->GetCaption(), "MOD SEQ");
    EXPECT_STREQ(window->Layer()->GetValueText(), "On");
    EXPECT_TRUE(Modified());
    struct Case {
        int control, answer, row, index;
        const char* text;
    } cases[] = {
        {Layer::kType, 4, 129, 7, "OneShot"}, {Layer::kResolution, 15, 28, 5, "1/1"},
        {Layer::kKeySync, 2, 28, 4, "Voice"}, {Layer::kMotion, 1, 29, 17, "Step"},
        {Layer::kType, 4, 129, 7, "OneShot"}, // the same choice is sent again
    };
    // The messages are cleared once and the count grows by one per case, so each choice must add
    // exactly one change, the repeated one included. Note that the type is stored in row 129 and
    // not with the rest in rows 28 and 29.
    m_synth.ClearMessages();
    size_t count = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        MenuAnswer() = c.answer;
        Click(window, c.control);
        EXPECT_EQ(Stored(program, c.row, c.index), c.answer);
        EXPECT_EQ(Text(window, c.control), c.text);
        EXPECT_STREQ(window->Layer()->GetValueText(), c.text);
        const auto heard = Changes(count);
        ASSERT_EQ(heard.size(), count);
        EXPECT_EQ(heard.back(), Wire(c.row, c.index, c.answer));
        ++count;
    }
    // The last step follows a drag of its field and dims the steps after it.
    Store(program, 29, 16, kCutoff);
    Store(program, 28, 1, 15);
    Reread(10);
    int x = 0, y = 0;
    Centre(window, Layer::kLastStep, &x, &y);
    // Dragging 600 pixels down runs far past the bottom, so the value stops at 0, shown as 1. Step
    // 1 stays enabled at that limit and step 2 is the first one dimmed.
    Drag(window, x, y, 600);
    Pump();
    EXPECT_EQ(Stored(program, 28, 1), 0);
    EXPECT_EQ(Text(window, Layer::kLastStep), "1");
    EXPECT_TRUE(window->Layer()->Step(0)->GetEnabled());
    EXPECT_FALSE(window->Layer()->Step(1)->GetEnabled());
}

// ---- drag and drop ----

TEST_F(ModSeqEditTest, ASequenceFromTheOtherTimbreReplacesSequenceOneAndReachesTheSynthesizer) {
    CProgram& program = m_lib.Program(2);
    std::memcpy(program.GetParam()->m_aucCommon, "Drag Source ", 12);
    Store(program, 45, 16, 7);
    Store(program, 45, 17, 1);
    // The steps run from -30 to 30 in fours, all different, so a shifted or partly copied sequence
    // would show.
    for (int n = 0; n < 16; ++n)
        Store(program, 45, n, n * 4 - 30);
    // The target starts on pitch, whose range would clip -30 to -24. The -30 read from its first
    // slider later proves that the dropped destination took effect along with the steps.
    Store(program, 29, 16, kPitch);
    CModSeqEditWindow* target = OpenModSeq(2, 0, 20, 20);
    CModSeqEditWindow* source = OpenModSeq(2, 1, 40, 260);
    ASSERT_NE(target, nullptr);
    ASSERT_NE(source, nullptr);
    const Bytes timbre2 = Block(program, 1);
    // The target's second sequence is saved because the drop may replace only the first one of
    // that timbre.
    const Bytes sequence2 = Bytes(ModSeqLaneBlock(program.GetParam(), 0, 1),
                                  ModSeqLaneBlock(program.GetParam(), 0, 1) + kMSeqLaneSize);
    ASSERT_FALSE(Modified());

    // The landing point is set before the mouse gesture, because the drag begins inside a mouse
    // move and there is no chance to choose it later.
    QtDrag::Aim(target, 300, 60);
    int x = 0, y = 0;
    Centre(source, Layer::kDragHandle, &x, &y);
    Mouse(source, QEvent::MouseButtonPress, x, y);
    Mouse(source, QEvent::MouseMove, x + 2, y + 1);
    EXPECT_EQ(QtDrag::Last().drags, 0); // three pixels are no drag yet
    // The distance is the sum of both directions: 2 + 1 = 3 was too short, and 3 + 1 = 4 starts
    // the drag.
    Mouse(source, QEvent::MouseMove, x + 3, y + 1);
    Pump();
    EXPECT_EQ(QtDrag::Last().drags, 1);
    EXPECT_EQ(QtDrag::Last().move, Qt::CopyAction);
    EXPECT_EQ(QtDrag::Last().action, Qt::CopyAction);
    EXPECT_EQ(QtDrag::Last().image, QSize(463, 176));
    EXPECT_EQ(Block(program, 0), timbre2);
    EXPECT_EQ(Bytes(ModSeqLaneBlock(program.GetParam(), 0, 1),
                    ModSeqLaneBlock(program.GetParam(), 0, 1) + kMSeqLaneSize),
              sequence2);
    EXPECT_TRUE(Modified());
    EXPECT_EQ(source->Layer()->DragSource(), Layer::kDragNone);
    EXPECT_EQ(Text(target, Layer::kDestination), "Osc 1 Level");
    EXPECT_EQ(target->Layer()->Step(0)->GetValue(), -30);
    ASSERT_TRUE(m_synth.WaitForMessages(1, kWaitMs));
    // The converted program may not be complete in the double at once, so the buffer is polled for
    // up to 50 rounds of 100 ms. Pumping in each round lets the application keep working, and the
    // check after the loop reports a buffer that never matched.
    for (int i = 0; i < 50 && EditBuffer() != Converted(program); ++i) {
        Pump();
        m_synth.WaitForMessages(m_synth.Messages().size() + 1, 100);
    }
    EXPECT_EQ(EditBuffer(), Converted(program));
}

TEST_F(ModSeqEditTest, TheEditorsOwnDragDroppedOnItselfChangesNothing) {
    CProgram& program = m_lib.Program(5);
    Store(program, 29, 16, kCutoff);
    Store(program, 29, 3, 33);
    CModSeqEditWindow* window = OpenModSeq(5, 0);
    ASSERT_NE(window, nullptr);
    const Bytes before = Record(program);
    // Alt turns the action shown while hovering from move into copy, but in both cases the drop on
    // the editor's own sequence is refused.
    for (Qt::KeyboardModifiers modifiers :
         {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::AltModifier)}) {
        QtDrag::Aim(window, 300, 60, modifiers);
        int x = 0, y = 0;
        Centre(window, Layer::kDragHandle, &x, &y);
        Mouse(window, QEvent::MouseButtonPress, x, y);
        Mouse(window, QEvent::MouseMove, x + 5, y);
        Pump();
        // The button is released so that the second pass begins with a fresh press and not with a
        // drag half open.
        Mouse(window, QEvent::MouseButtonRelease, x + 5, y);
        EXPECT_EQ(QtDrag::Last().drags, 1);
        EXPECT_EQ(QtDrag::Last().move, modifiers ? Qt::CopyAction : Qt::MoveAction);
        EXPECT_EQ(QtDrag::Last().action, Qt::IgnoreAction);
        EXPECT_EQ(Record(program), before);
        EXPECT_FALSE(Modified());
        EXPECT_EQ(window->Layer()->DragSource(), Layer::kDragNone);
    }
    // Nothing should come, so the result of the wait is not used. It gives a wrongly sent message
    // 300 ms to arrive before the list is checked.
    m_synth.WaitForMessages(1, 300);
    EXPECT_TRUE(m_synth.Messages().empty());
}

TEST_F(ModSeqEditTest, ADamagedOrForeignDropChangesNothing) {
    CProgram& program = m_lib.Program(11);
    CProgram& other = m_lib.Program(12);
    // The other program gets a destination of its own, so the accepted drop at the end makes a
    // real change.
    Store(other, 29, 16, 3);
    CModSeqEditWindow* window = OpenModSeq(11, 0);
    ASSERT_NE(window, nullptr);
    const Bytes before = Record(program);
    tagModSeqLaneItem item = MakeModSeqLaneItem(12, 0, 0, *other.GetParam());
    // The length stays right and one byte is out of range, so this item can be refused by its
    // content alone. The shortened one below is refused by its length.
    item.m_aucBlock[0] = 42; // no such destination
    const Bytes bad = PackModSeqLaneItem(item);
    const Bytes good = PackModSeqLaneItem(MakeModSeqLaneItem(12, 0, 0, *other.GetParam()));
    const Bytes shortened(good.begin(), good.end() - 1);
    const uint32_t type = g_sGlobal.m_aiClipboardType[9];
    struct Case {
        const char* what;
        uint32_t type;
        const Bytes& bytes;
        // The action shown while hovering depends on the type, since damaged and short items still
        // show copy. Their bytes decide at the drop. The last case has good bytes under the wrong
        // type and is refused already while hovering.
        Qt::DropAction shown;
    } cases[] = {
        {"damaged", type, bad, Qt::CopyAction},
        {"short", type, shortened, Qt::CopyAction},
        {"a program", g_sGlobal.m_aiClipboardType[1], good, Qt::IgnoreAction},
    };
    QtDrag::Aim(window, 300, 60);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QtDrag::Outcome& outcome = QtDrag::Offer(c.type, c.bytes.data(), int(c.bytes.size()));
        EXPECT_EQ(outcome.move, c.shown);
        EXPECT_EQ(outcome.action, Qt::IgnoreAction);
        EXPECT_EQ(Record(program), before);
        EXPECT_FALSE(Modified());
    }
    // The sound item of another program is taken.
    EXPECT_EQ(QtDrag::Offer(type, good.data(), int(good.size())).action, Qt::CopyAction);
    // The same window that refused three offers takes this one, so the refusals came from the
    // items and not from the window or the place.
    EXPECT_EQ(Block(program, 0), Block(other, 0));
    EXPECT_TRUE(Modified());
}

TEST_F(ModSeqEditTest, ADragRestingOverTheEditorBringsItToTheFrontOnce) {
    CModSeqEditWindow* back = OpenModSeq(13, 0, 20, 20);
    CModSeqEditWindow* front = OpenModSeq(13, 1, 60, 60);
    ASSERT_NE(back, nullptr);
    ASSERT_NE(front, nullptr);
    QMdiArea* area = SubWindow(front)->mdiArea();
    area->setActiveSubWindow(SubWindow(front));
    Pump();
    const Bytes item =
        PackModSeqLaneItem(MakeModSeqLaneItem(13, 1, 0, *m_lib.Program(13).GetParam()));
    // The data is declared before the enter event, which keeps only a pointer to it, and so it
    // outlives the hover.
    QMimeData mime;
    mime.setData(IxoMimeFormat(g_sGlobal.m_aiClipboardType[9]),
                 IxoMimePack({{item.data(), int32_t(item.size())}}));
    IxoMimeStampOrigin(&mime);
    QDragEnterEvent enter(QPoint(300, 60), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Content(back), &enter);
    EXPECT_TRUE(enter.isAccepted());
    EXPECT_EQ(enter.dropAction(), Qt::CopyAction);
    // The timer is driven by hand, so the test does not depend on real time. Ten ticks make 300
    // ms, or 30 ms each; the limit must be exceeded, so the eleventh tick, at 330 ms, raises the
    // window.
    for (int tick = 0; tick < 10; ++tick)
        back->OnMMTimer(&m_timer);
    Pump();
    EXPECT_EQ(area->activeSubWindow(), SubWindow(front)); // 300 ms are not yet more
    back->OnMMTimer(&m_timer);
    Pump();
    EXPECT_EQ(area->activeSubWindow(), SubWindow(back));
    // The other window is brought back while the same drag still rests here. Twenty more ticks, or
    // 600 ms, must not raise this one again: one enter gives one raise.
    area->setActiveSubWindow(SubWindow(front));
    for (int tick = 0; tick < 20; ++tick)
        back->OnMMTimer(&m_timer);
    Pump();
    EXPECT_EQ(area->activeSubWindow(), SubWindow(front));
    // The enter event was sent by hand, so nothing else ends the hover. The leave is sent while
    // the dragged data still exists.
    QDragLeaveEvent leave;
    QApplication::sendEvent(Content(back), &leave);
}

} // namespace
