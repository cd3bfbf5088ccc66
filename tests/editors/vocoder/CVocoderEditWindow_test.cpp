// The vocoder editor: what it shows of the stored block and what its edits store.
#include "CIxoPopupMenu.h"
#include "VocoderEditFixture.h"
#include "placement/VocoderEditPlacement.h"
#include <QTest>
#include <QWindow>

namespace {

// Tests put values straight into program 12 with Store and look at them through a vocoder window
// opened by its program editor's button. A value stored while the window is open needs Reread
// before the controls are looked at.
class VocoderEditTest : public VocoderFixture<ProgramEditTest> {
protected:
    void SetUp() override {
        ProgramEditTest::SetUp();
        m_program = &m_lib.Program(12);
        // The vocoder has to be on before an editor opens, since OpenVocoder works by clicking
        // that editor's vocoder button.
        Store(*m_program, 128, 6, 1);
    }
    void TearDown() override {
        // The handler is static and outlives the test, so one left in place would answer the menus
        // of the next test.
        CIxoPopupMenu::SetTrackHandler(nullptr);
        ProgramEditTest::TearDown();
    }
    CVocoderEditWindow* Open() {
        m_editor = OpenEditor(12);
        CVocoderEditWindow* vocoder = OpenVocoder(m_editor);
        Pump();
        return vocoder;
    }
    static std::string Shown(CVocoderEditWindow* vocoder, int i) {
        char text[80] = {};
        // The cast is unchecked, so i must be the number of a text control.
        static_cast<CCustomEditText*>(vocoder->Layer()->GetControl(i))->GetText(text, sizeof text);
        return text;
    }
    void Reread() {
        // The parameter change is announced to the windows by hand here; Pump then lets them
        // handle it before the test goes on.
        m_bus.SendMessageToAllWindow(SetWindowMessage(WINMSG_CHANGE_PARAMETER, 12, -1), nullptr);
        Pump();
    }

    CProgram* m_program = nullptr;
    CProgramEditWindow* m_editor = nullptr;
};

TEST_F(VocoderEditTest, OpensUnderItsProgramEditorAndShowsWithoutRewriting) {
    Store(*m_program, 83, 0, 9); // a source the synthesizer's list skips
    Store(*m_program, 83, 16, -63);
    // Taken after both stores, so a difference later can only come from opening the window.
    const std::vector<uint8_t> before = RecordBytes(*m_program);
    CVocoderEditWindow* vocoder = Open();
    ASSERT_NE(vocoder, nullptr);
    EXPECT_EQ(RecordBytes(*m_program), before);
    // Program 12 counts from 0: 12 = 8 + 4, the fifth place in the second group of eight, hence
    // B5.
    EXPECT_STREQ(vocoder->GetTitleText(), "Untitled [B5:PROG12] Vocoder");
    const tagWindowId& id = vocoder->GetWindowId();
    EXPECT_EQ(id.m_uLibrary, kLibrary);
    EXPECT_EQ(id.m_uBank, 1u);
    EXPECT_EQ(id.m_uWindowKind, uint32_t(WINKIND_VOCODER_EDIT));
    // Addresses are compared, not contents: the window must work on the program's own record.
    EXPECT_EQ(vocoder->GetWindowInfo(), &m_program->m_sData.m_asWindowInfo[18]);
    EXPECT_NE(vocoder->GetValueLayer(), nullptr);
    CVocoderEditLayer* layer = vocoder->Layer();
    EXPECT_EQ(Shown(vocoder, CVocoderEditLayer::kTextFcModSource), "EG 1");
    // The knob's own value is not the stored one: stored -63 is knob value 0, though its text
    // reads -63.
    EXPECT_EQ(layer->Custom(CVocoderEditLayer::kKnobFcOffset)->GetValue(), 0);
    // Values past the 13-entry table read as the first source too.
    for (int stored : {13, 14, 200, -1})
        EXPECT_EQ(CVocoderEditLayer::FcModSourceFromStored(stored), 0) << stored;

    ASSERT_EQ(layer->GetControlCount(), CVocoderEditLayer::kControlCount);
    for (const auto& place : q7::placement::vocoder_edit::kControls) {
        SCOPED_TRACE(place.control);
        CIxoControl* control = layer->GetControl(place.control);
        EXPECT_EQ(control->m_bVisible, place.visible);
        // A hidden control only has to be hidden; its position is not compared.
        if (!place.visible)
            continue;
        EXPECT_EQ(control->m_sRect.left, place.rect.x);
        EXPECT_EQ(control->m_sRect.top, place.rect.y);
    }

    // Opening again shows the same window; switching the vocoder off closes it.
    EXPECT_EQ(OpenVocoder(m_editor), vocoder);
    int x = 0, y = 0;
    CentreOf(m_editor->Layer(), CProgramEditLayer::kSwitchVocoder, &x, &y);
    Click(m_editor, x, y);
    Pump();
    EXPECT_EQ(m_editor->Layer()->GetChild(kSlotVocoder), nullptr);
    // The window is gone, but the program's record still has it as open: closing through the
    // switch leaves this flag alone.
    EXPECT_EQ(m_program->m_sData.m_asWindowInfo[18].m_iOpen, 1);
}

TEST_F(VocoderEditTest, FcModSourceChoiceIsStoredInTheSynthesizersNumbering) {
    CVocoderEditWindow* vocoder = Open();
    ASSERT_NE(vocoder, nullptr);
    // Plays the user's part by looking the item up by its text, so the test does not depend on its
    // place in the menu. If the text is absent the result is -1 and the stored value below will
    // not match.
    CIxoPopupMenu::SetTrackHandler([](CIxoPopupMenu* menu, int32_t, int32_t, int32_t) -> int32_t {
        for (int i = 0; i < menu->GetItemCount(); ++i)
            if (std::string(menu->GetItemText(i)) == "MIDI 1")
                return i;
        return -1;
    });
    int x = 0, y = 0;
    CentreOf(vocoder->Layer(), CVocoderEditLayer::kTextFcModSource, &x, &y);
    Click(vocoder, x, y);
    Pump();
    // The menu leaves out stored value 9, so the item at index 9 is stored as 10.
    EXPECT_EQ(Stored(*m_program, 83, 0), 10);
    EXPECT_EQ(Shown(vocoder, CVocoderEditLayer::kTextFcModSource), "MIDI 1");
}

TEST_F(VocoderEditTest, KnobTextsAndDimming) {
    CVocoderEditWindow* vocoder = Open();
    ASSERT_NE(vocoder, nullptr);
    CVocoderEditLayer* layer = vocoder->Layer();
    // Each case stores one value and reads back the two texts. The sensitivity cases sit on both
    // sides of a limit: 126 reads as a number, 127 as HOLD. A hold level of 32767 is shown on a
    // smaller scale, as 255.
    struct Case {
        int control, row, index, stored;
        const char* caption;
        const char* value;
    } cases[] = {
        {CVocoderEditLayer::kKnobEfSens, 83, 19, 127, "E.F.SENS", "HOLD"},
        {CVocoderEditLayer::kKnobEfSens, 83, 19, 126, "E.F.SENS", "126"},
        {CVocoderEditLayer::kKnobFcOffset, 83, 16, -63, "FC OFFSET", "-63"},
        {CVocoderEditLayer::kKnobFcModInt, 83, 18, 63, "FC MOD.INT", "63"},
        {CVocoderEditLayer::kFirstLed + 3, 83, 1, 3, "FORMANT SHIFT", "-1"},
        {CVocoderEditLayer::kFirstHold + 2, 84, 2, 32767, "FORMANT HOLD BAND 3 LEVEL", "255"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        Store(*m_program, c.row, c.index, c.stored);
        Reread();
        int x = 0, y = 0;
        CentreOf(layer, c.control, &x, &y);
        // The caption and value texts follow the pointer, so moving over the control is enough; no
        // button is pressed.
        Mouse(vocoder, QEvent::MouseMove, x, y);
        EXPECT_STREQ(layer->GetCaption(), c.caption);
        EXPECT_STREQ(layer->GetValueText(), c.value);
        if (c.control == CVocoderEditLayer::kKnobEfSens) {
            // The hold faders are live only at sensitivity 127. Going from 127 to 126 shows that
            // they are also switched off again.
            EXPECT_EQ(layer->Custom(CVocoderEditLayer::kFirstHold)->GetEnabled(), c.stored == 127);
        }
    }
    // The LED for shift 3 is the fourth from the top.
    EXPECT_TRUE(layer->Custom(CVocoderEditLayer::kFirstLed + 3)->GetValue());

    // Formant motion as modulator: its texts on, the gate and filter off.
    Store(*m_program, 80, 5, 1);
    Reread();
    EXPECT_TRUE(layer->Custom(CVocoderEditLayer::kTextPlayMode)->GetEnabled());
    EXPECT_TRUE(layer->Custom(CVocoderEditLayer::kTextMotionNumber)->GetEnabled());
    for (int i : {0, 1, 3, 27})
        EXPECT_FALSE(layer->Custom(i)->GetEnabled()) << i;
    // The way back is checked as well: control 0, dimmed a moment ago, must come on again.
    Store(*m_program, 80, 5, 0);
    Reread();
    EXPECT_FALSE(layer->Custom(CVocoderEditLayer::kTextMotionNumber)->GetEnabled());
    EXPECT_TRUE(layer->Custom(0)->GetEnabled());
}

// The in-edit look stays on a centred knob at its centre.
TEST_F(VocoderEditTest, AKnobShowsItsInEditLookAtEveryValue) {
    CVocoderEditWindow* vocoder = Open();
    ASSERT_NE(vocoder, nullptr);
    CVocoderEditLayer* layer = vocoder->Layer();
    auto* knob = static_cast<CCustomKnob*>(layer->GetControl(CVocoderEditLayer::kKnobFcOffset));
    // 0 is the knob's centre and 20 lies off it, so both looks are covered.
    for (int stored : {0, 20}) {
        SCOPED_TRACE(stored);
        Store(*m_program, 83, 16, stored);
        Reread();
        int x = 0, y = 0;
        CentreOf(layer, CVocoderEditLayer::kKnobFcOffset, &x, &y);
        // Press and release are sent apart because the in-edit bitmap is there only while the
        // button is down.
        QtInput::Press(vocoder, x, y);
        EXPECT_EQ(knob->GetParam().bmp, AppBitmap("KnobInEdit"));
        QtInput::Release(vocoder, x, y);
        EXPECT_EQ(knob->GetParam().bmp, AppBitmap("Knob"));
    }
}

TEST_F(VocoderEditTest, CommandMovesAllBandsEachClipped) {
    CVocoderEditWindow* vocoder = Open();
    ASSERT_NE(vocoder, nullptr);
    // Band b keeps its level at index 2 * b + 1 of row 82. The levels rise in steps of 8, except
    // band 4, which gets 60 instead of 32.
    for (int b = 0; b < 16; ++b)
        Store(*m_program, 82, 2 * b + 1, b == 4 ? 60 : 8 * b);
    // Replaces the 120 from the loop, so that the last band is near enough to the top to be
    // clipped.
    Store(*m_program, 82, 2 * 15 + 1, 125);
    Reread();
    int x = 0, y = 0;
    CentreOf(vocoder->Layer(), CVocoderEditLayer::kFirstLevel + 4, &x, &y);
    CommandWheel(vocoder, x, y, 3);
    // The size of a wheel step is not assumed; it is measured on the band under the pointer, which
    // started at 60.
    const int delta = Stored(*m_program, 82, 2 * 4 + 1) - 60;
    // Band 15 has only 2 left before 127, so a delta above 3 is sure to clip it: 125 + 4 would be
    // 129.
    ASSERT_GT(delta, 3);
    EXPECT_EQ(Stored(*m_program, 82, 1), delta);
    // Band 14 starts at 8 * 14 = 112 and has room for a delta of up to 15, so it must move by the
    // full amount while its neighbour is clipped.
    EXPECT_EQ(Stored(*m_program, 82, 2 * 14 + 1), 112 + delta);
    EXPECT_EQ(Stored(*m_program, 82, 2 * 15 + 1), 127);
    // Without Command only the band moved.
    Wheel(vocoder, x, y, -1);
    Pump();
    EXPECT_LT(Stored(*m_program, 82, 2 * 4 + 1), 60 + delta);
    EXPECT_EQ(Stored(*m_program, 82, 1), delta);
}

} // namespace
