// The two knob-assign strips on a program made here: what a destination edit stores and what
// the synthesizer double hears, and the LFO names that follow the tempo sync.
#include "CKnobAssignLayer.h"
#include "EditorJackFixture.h"
#include "ProgramEditChildren.h"
#include "placement/KnobAssignPlacement.h"

using namespace editortest;

namespace {

constexpr int kFieldY = 75;
// The fields repeat every 125 pixels and the click lands 20 pixels inside: knob 2 gives 83 + 250 +
// 20 = 353.
constexpr int FieldX(int knob) {
    return 83 + 125 * knob + 20;
}

/// What the last menu offered, read while it was up.
std::vector<std::string>& OfferedItems() {
    // The track handler is a plain function without a context argument, so the texts are kept in
    // one list shared by the whole test program. It holds the last menu's items until another menu
    // opens.
    static std::vector<std::string> items;
    return items;
}
// The texts are copied while the menu is still open, then the answer is left to the common
// handler. Clearing first keeps entries of an earlier, longer menu from being counted.
int32_t RecordAndAnswer(CIxoPopupMenu* menu, int32_t x, int32_t y, int32_t d) {
    OfferedItems().clear();
    for (int32_t i = 0; i < menu->GetItemCount(); ++i)
        OfferedItems().emplace_back(menu->GetItemText(i));
    return MenuAnswers::Track(menu, x, y, d);
}

/// A destination edit on a strip: the field of knob given input (a menu answer or wheel
/// notches), what it stores at (row, index) and the change the double hears.
struct FieldEdit {
    CBaseWindow* window;
    int knob, input, row, index, stored;
    // The change as three numbers, written out by hand because the first is not the row: row 130
    // is heard as 33 and row 129 as 17, while row 128, index 7 is heard as 0, 20. The last number
    // is the value.
    std::vector<int> heard;
    // Null in the wheel cases, which check what is stored and heard but not the text.
    const char* text = nullptr; // the field's text after the edit
};

class KnobAssignTest : public EditorJackTest {
protected:
    void SetUp() override {
        EditorJackTest::SetUp();
        // The handler is set after the base set-up so that nothing done there can replace it. The
        // answer starts at -1, which dismisses a menu, so a test must choose an item on purpose.
        CIxoPopupMenu::SetTrackHandler(RecordAndAnswer);
        MenuAnswer() = -1;
    }
    CDetailEditWindow* OpenTimbre(int program, int timbre) {
        return OpenOwn<CDetailEditWindow>(program, timbre);
    }
    CProgramDetailEditWindow* OpenVocoder(int program) {
        return OpenOwn<CProgramDetailEditWindow>(program);
    }
    /// The value an edit stored and the one change the double heard of it.
    void ExpectStoredAndHeard(CProgram& program, const FieldEdit& edit) {
        // The caller must clear the double's messages before the edit, or older changes break the
        // count of one. The ASSERT leaves only this helper, not the calling test; it is there to
        // guard heard[0].
        EXPECT_EQ(Stored(program, edit.row, edit.index), edit.stored);
        const auto heard = Changes(1);
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_EQ(heard[0], edit.heard);
    }
    static std::string Text(CKnobAssignLayer* layer, int knob) {
        char text[32];
        layer->Field(knob)->GetText(text, sizeof text);
        return text;
    }
};

TEST_F(KnobAssignTest, OpeningChangesNothingAndFieldsSitOnTheArtwork) {
    CProgram& program = m_lib.Program(3);
    // Timbre strips store in row 129 + timbre, indexed by knob. The value 59 lies outside their
    // list, which runs from 0 to 45.
    Store(program, 129, 0, 59); // the composed row keeps what it is given
    Store(program, 130, 1, 27);
    // The vocoder strip's knobs start at index 7 of row 128. Knob 0 gets 10, the last entry of its
    // list, and knob 1 gets 40, beyond it; both fields show that last entry's text, while the
    // record keeps the 40.
    Store(program, 128, 7, 10);
    Store(program, 128, 8, 40);
    std::snprintf(program.m_sData.m_szListName, 13, "Bright Lead");
    // The snapshot is taken after the stores and before the first window opens, so a value clipped
    // and written back on opening would show as a difference.
    const Bytes before = Record(program);
    CDetailEditWindow* t0 = OpenTimbre(3, 0);
    CDetailEditWindow* t1 = OpenTimbre(3, 1);
    CProgramDetailEditWindow* vocoder = OpenVocoder(3);
    ASSERT_TRUE(t0 && t1 && vocoder);
    EXPECT_EQ(Record(program), before);
    EXPECT_FALSE(m_lib.library.GetModified());

    EXPECT_EQ(Text(t0->Layer(), 0), ""); // no such destination: the field shows nothing yet
    EXPECT_EQ(Text(t1->Layer(), 1), "LFO 1 Frequency");
    EXPECT_EQ(Text(vocoder->Layer(), 0), "Formant Motion No.");
    EXPECT_EQ(Text(vocoder->Layer(), 1), "Formant Motion No.");
    // A timbre window uses record 5 + timbre, and the vocoder window uses 22.
    EXPECT_EQ(t0->GetWindowInfo(), &program.m_sData.m_asWindowInfo[5]);
    EXPECT_EQ(t1->GetWindowInfo(), &program.m_sData.m_asWindowInfo[6]);
    EXPECT_EQ(vocoder->GetWindowInfo(), &program.m_sData.m_asWindowInfo[22]);
    EXPECT_STREQ(t1->GetTitleText(), "Untitled [A4:Bright Lead] Timbre 2 Knob Assign");
    EXPECT_STREQ(vocoder->GetTitleText(), "Untitled [A4:Bright Lead] Vocoder Knob Assign");

    // One timbre strip and the vocoder strip are held against the same placement table, since they
    // share one artwork.
    for (CKnobAssignLayer* layer : {static_cast<CKnobAssignLayer*>(t0->Layer()),
                                    static_cast<CKnobAssignLayer*>(vocoder->Layer())}) {
        ASSERT_EQ(layer->GetControlCount(), CKnobAssignLayer::kKnobCount);
        for (const auto& place : q7::placement::knob_assign::kControls) {
            const tagIxoRect& r = layer->GetControl(place.control)->m_sRect;
            EXPECT_EQ(r.left, place.rect.x) << place.control;
            EXPECT_EQ(r.top, place.rect.y) << place.control;
            EXPECT_EQ(r.right - r.left, place.rect.w) << place.control;
        }
    }
}

TEST_F(KnobAssignTest, ADestinationOutsideTheListLeavesTheTimbreFieldAsItWas) {
    CProgram& program = m_lib.Program(8);
    // Both strips start from 3, which is in both lists, so the timbre field has a real text to
    // hold on to when the bad value comes.
    Store(program, 130, 2, 3);
    Store(program, 128, 9, 3);
    CDetailEditWindow* t1 = OpenTimbre(8, 1);
    CProgramDetailEditWindow* vocoder = OpenVocoder(8);
    ASSERT_TRUE(t1 && vocoder);
    const std::string shown = Text(t1->Layer(), 2);
    // Without this guard, a field that was blank from the start would pass the comparisons below.
    ASSERT_FALSE(shown.empty());
    // Another editor stores what neither list has and says so.
    for (int stored : {46, 59}) {
        SCOPED_TRACE(stored);
        // 46 is the first value past the timbre list, whose 46 entries run from 0 to 45, and 59
        // lies further out. The vocoder's 40 is past its 11 entries.
        Store(program, 130, 2, stored);
        Store(program, 128, 9, 40);
        // Store writes the record without telling the windows, so the message is needed to make
        // them read it again. It names program 8 and leaves the other values at -1.
        m_bus.SendMessageToAllWindow(SetWindowMessage(WINMSG_CHANGE_PARAMETER, 8, -1, -1, -1),
                                     nullptr);
        Pump();
        EXPECT_EQ(Text(t1->Layer(), 2), shown);
        // Field and record differ on purpose here: the field keeps 3 while the stored value stays
        // 46 or 59. Refreshing must not write the field back over what another editor stored.
        EXPECT_EQ(t1->Layer()->Field(2)->GetValue(), 3);
        EXPECT_EQ(Stored(program, 130, 2), stored);
        // The vocoder strip shows its last destination instead.
        EXPECT_EQ(Text(vocoder->Layer(), 2), "Formant Motion No.");
        EXPECT_FALSE(m_lib.library.GetModified());
    }
}

TEST_F(KnobAssignTest, MenuChoiceIsStoredMarkedAndHeardEvenWhenUnchanged) {
    CProgram& program = m_lib.Program(4);
    CDetailEditWindow* t1 = OpenTimbre(4, 1);
    CProgramDetailEditWindow* vocoder = OpenVocoder(4);
    ASSERT_TRUE(t1 && vocoder);
    const FieldEdit cases[] = {
        {t1, 2, 45, 130, 2, 45, {33, 2, 45}, "ARP Swing"},
        {t1, 2, 45, 130, 2, 45, {33, 2, 45}, "ARP Swing"}, // the same again is sent again
        {vocoder, 0, 10, 128, 7, 10, {0, 20, 10}, "Formant Motion No."},
    };
    for (const FieldEdit& c : cases) {
        SCOPED_TRACE(c.text);
        Click(c.window, 4, 4); // the click that activates a window is not delivered
        // Messages and the modified flag are reset after the activating click, so what follows
        // comes from the menu choice alone. For the repeated case this proves that an unchanged
        // value is marked and sent again.
        m_synth.ClearMessages();
        m_lib.library.SetModified(false);
        MenuAnswer() = c.input;
        Click(c.window, FieldX(c.knob), kFieldY);
        EXPECT_TRUE(m_lib.library.GetModified());
        ExpectStoredAndHeard(program, c);
        auto* layer =
            static_cast<CKnobAssignLayer*>(static_cast<CBaseWindow*>(c.window)->m_pMainLayer);
        EXPECT_EQ(Text(layer, c.knob), c.text);
    }
    // The vocoder case ran last, so the recorded menu is its own: 11 entries, with the answer 10
    // picking the last one.
    EXPECT_EQ(OfferedItems().size(), 11u);
    EXPECT_EQ(OfferedItems()[10], "Formant Motion No.");

    // A dismissed menu changes nothing.
    const Bytes before = Record(program);
    m_synth.ClearMessages();
    MenuAnswer() = -1;
    Click(t1, FieldX(0), kFieldY);
    EXPECT_EQ(Record(program), before);
    EXPECT_TRUE(Changes(0).empty());
}

TEST_F(KnobAssignTest, LongMovesStoreAndSendTheClippedDestination) {
    CProgram& program = m_lib.Program(5);
    CDetailEditWindow* t0 = OpenTimbre(5, 0);
    CProgramDetailEditWindow* vocoder = OpenVocoder(5);
    ASSERT_TRUE(t0 && vocoder);
    // A move of 400 runs past either end from wherever the field stands, so the results are the
    // limits: 45 or 10 at the top, 0 at the bottom. Knob 3 goes up and then down, crossing its
    // full range. One change is heard per move, with no values on the way.
    const FieldEdit cases[] = {
        {t0, 0, 400, 129, 0, 45, {17, 0, 45}},     {t0, 3, 400, 129, 3, 45, {17, 3, 45}},
        {t0, 3, -400, 129, 3, 0, {17, 3, 0}},      {vocoder, 1, 400, 128, 8, 10, {0, 21, 10}},
        {vocoder, 1, -400, 128, 8, 0, {0, 21, 0}},
    };
    for (const FieldEdit& c : cases) {
        SCOPED_TRACE(c.input);
        SCOPED_TRACE(c.index);
        m_synth.ClearMessages();
        Wheel(c.window, FieldX(c.knob), kFieldY, c.input);
        Pump();
        ExpectStoredAndHeard(program, c);
    }
}

TEST_F(KnobAssignTest, LfoSyncRenamesItsFrequencyInFieldMenuAndMessage) {
    CProgram& program = m_lib.Program(6);
    struct Case {
        int timbre, lfoIndex, destination;
        const char *synced, *plain;
    } cases[] = {
        {0, 147, 27, "LFO 1 Sync Note", "LFO 1 Frequency"},
        {1, 163, 28, "LFO 2 Sync Note", "LFO 2 Frequency"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.synced);
        // The strip row moves by 1 per timbre and the LFO row by 16: timbre 1 uses rows 130 and
        // 37.
        const int row = 129 + c.timbre;
        const int lfoRow = 21 + 16 * c.timbre;
        // Destination and sync are stored before the window opens, so the first reading tests the
        // name chosen on opening and not one from a later refresh.
        Store(program, row, 1, c.destination);
        Store(program, lfoRow, c.lfoIndex, 1);
        CDetailEditWindow* window = OpenTimbre(6, c.timbre);
        ASSERT_NE(window, nullptr);
        CDetailEditLayer* layer = window->Layer();
        EXPECT_EQ(Text(layer, 1), c.synced);

        Mouse(window, QEvent::MouseMove, FieldX(1), kFieldY);
        EXPECT_STREQ(layer->GetCaption(), "KNOB 2 ASSIGN");
        EXPECT_STREQ(layer->GetValueText(), c.synced);

        // The menu is opened just to read its entries; the dismissing answer keeps the destination
        // as it is.
        MenuAnswer() = -1;
        Click(window, FieldX(1), kFieldY);
        // The count guards the indexing below, where the destination number serves as the position
        // in the menu.
        ASSERT_EQ(OfferedItems().size(), 46u);
        EXPECT_EQ(OfferedItems()[c.destination], c.synced);

        // Another editor switches the sync off and says so.
        Store(program, lfoRow, c.lfoIndex, 0);
        m_bus.SendMessageToAllWindow(SetWindowMessage(WINMSG_CHANGE_PARAMETER, 6, -1, -1, -1),
                                     nullptr);
        Pump();
        EXPECT_EQ(Text(layer, 1), c.plain);
        Click(window, FieldX(1), kFieldY);
        EXPECT_EQ(OfferedItems()[c.destination], c.plain);
        Mouse(window, QEvent::MouseMove, FieldX(1), kFieldY);
        EXPECT_STREQ(layer->GetValueText(), c.plain);
        // Switching the sync changes the name alone; the stored destination number stays the same.
        EXPECT_EQ(Stored(program, row, 1), c.destination);
    }
}

TEST_F(KnobAssignTest, ProgramEditorButtonsOpenEachStripOnceWithItsOwnRecord) {
    CProgram& program = m_lib.Program(7);
    Store(program, 16, 0, 1); // both timbres and the vocoder on: their buttons are live
    Store(program, 32, 0, 1);
    Store(program, 128, 6, 1);
    CProgramEditWindow* editor = OpenProgramEditor(7);
    ASSERT_NE(editor, nullptr);
    CProgramEditLayer* layer = editor->Layer();
    struct Case {
        int button, slot, kind, timbre, record;
    } cases[] = {
        {6, kSlotDetail0, WINKIND_DETAIL_EDIT, 0, 5},
        {7, kSlotDetail1, WINKIND_DETAIL_EDIT, 1, 6},
        {11, kSlotProgramDetail, WINKIND_PROGRAM_DETAIL_EDIT, -1, 22},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        CBaseWindow* child = ClickProgramButton(editor, c.button, c.slot);
        ASSERT_NE(child, nullptr);
        Click(editor, 4, 4); // back to the editor, then its button again: the same window
        EXPECT_EQ(ClickProgramButton(editor, c.button, c.slot), child);
        EXPECT_EQ(child->GetWindowId().m_uWindowKind, uint32_t(c.kind));
        // A window without a timbre carries -1, which becomes the largest 32-bit value when cast
        // to the unsigned type of the window id.
        EXPECT_EQ(child->GetWindowId().m_uSub, uint32_t(c.timbre));
        EXPECT_EQ(child->GetWindowInfo(), &program.m_sData.m_asWindowInfo[c.record]);
        EXPECT_EQ(program.m_sData.m_asWindowInfo[c.record].m_iOpen, 1);
        // The editor is made active again for the next case, because a click that merely activates
        // a window would not reach the button.
        Click(editor, 4, 4);
    }
    // Both are of the same window kind, so the slots must keep them apart: opening the second
    // timbre may not reuse the first one's window.
    EXPECT_NE(layer->GetChild(kSlotDetail0), layer->GetChild(kSlotDetail1));
}

} // namespace
