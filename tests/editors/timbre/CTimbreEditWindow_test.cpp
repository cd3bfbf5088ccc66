// The timbre editor: its controls against the artwork, opening, bindings and the edit paths.
#include "../../../resources/generator/placement/TimbreEditPlacement.h"
#include "AppBitmaps.h"
#include "BmpPixels.h"
#include "CIxoOffscreenContext.h"
#include "ScreenGeometry.h"
#include "TimbreEditFixture.h"

namespace placement = q7::placement::timbre_edit;

// Compares the rectangles of the live controls with the placement table, so a control moved in
// just one of the two places fails here.
TEST_F(TimbreEditTest, ControlsSitWhereTheArtworkPutsThem) {
    CTimbreEditWindow* window = OpenTimbre(0, 0);
    ASSERT_NE(window, nullptr);
    CTimbreEditLayer* layer = window->Layer();
    // The table's numbers index the layer's controls below, so the count has to hold before they
    // are used.
    ASSERT_EQ(layer->GetControlCount(), CTimbreEditLayer::kControlCount);
    for (const auto& p : placement::kControls) {
        // Entries with a negative number have no control to compare, and the hidden ones are left
        // out.
        if (p.control < 0 || !p.visible)
            continue;
        SCOPED_TRACE(p.control);
        CIxoControl* control = layer->GetControl(p.control);
        EXPECT_EQ(control->m_sRect.left, p.rect.x);
        EXPECT_EQ(control->m_sRect.top, p.rect.y);
        // Text fields are held to their top left corner only; their size may differ from the
        // artwork's.
        if (p.kind != q7::placement::Kind::EditText) {
            EXPECT_EQ(control->m_sRect.right - control->m_sRect.left, p.rect.w);
            EXPECT_EQ(control->m_sRect.bottom - control->m_sRect.top, p.rect.h);
        }
    }
    EXPECT_FALSE(layer->GetControl(CTimbreEditLayer::kNameField)->m_bVisible);
    EXPECT_FALSE(layer->GetControl(CTimbreEditLayer::kBendKnob)->m_bVisible);
    EXPECT_FALSE(layer->GetControl(CTimbreEditLayer::kPcmField)->m_bVisible);
}

TEST_F(TimbreEditTest, OpeningBothTimbresChangesNothingAndBindsTheirRows) {
    CProgram& program = m_lib.Program(3);
    // Values an editor would rewrite if it wrote back: Audio In stored as 7, patch source 9, a
    // source byte past the numbering table.
    StoreParam(program, 21, 23, 7);
    StoreParam(program, 22, 0, 9);
    StoreParam(program, 38, 4, 200);
    // A copy of the whole record, compared after opening and again after closing, so a write-back
    // at either moment is caught.
    const auto before = Record(3);
    CTimbreEditWindow* first = OpenTimbre(3, 0);
    CTimbreEditWindow* second = OpenTimbre(3, 1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(Record(3), before);

    CTimbreEditLayer* a = first->Layer();
    CTimbreEditLayer* b = second->Layer();
    // The same control reaches the second timbre 16 rows further on, 21 becoming 37 and 22
    // becoming 38. The unison field does not follow that step: its second timbre row is 130.
    EXPECT_EQ(a->GetBinding(4)->m_iRow, 21);
    EXPECT_EQ(b->GetBinding(4)->m_iRow, 37);
    EXPECT_EQ(b->GetBinding(52)->m_iRow, 38);
    EXPECT_EQ(b->GetBinding(CTimbreEditLayer::kUnisonField)->m_iRow, 130);
    EXPECT_EQ(b->GetBinding(CTimbreEditLayer::kUnisonField)->m_iIndex, 5);
    EXPECT_EQ(a->GetBinding(2)->m_iRow, 19);

    // A stored 7 appears as menu item 7, though choosing that item stores 8. The field must show
    // it without correcting the record.
    EXPECT_EQ(a->Field(CTimbreEditLayer::kOsc1WaveField)->GetValue(), 7);
    EXPECT_FALSE(a->Knob(CTimbreEditLayer::kOsc1Ctrl1)->m_bVisible);
    EXPECT_TRUE(a->Knob(CTimbreEditLayer::kOsc1Ctrl1Bipolar)->m_bVisible);
    // Neither 9 nor 200 has an item of its own, so both fields show item 0 while the record keeps
    // the odd bytes.
    EXPECT_EQ(a->Field(CTimbreEditLayer::kPatchSourceField)->GetValue(), 0);
    EXPECT_EQ(b->Field(CTimbreEditLayer::kPatchSourceField + 1)->GetValue(), 0);

    EXPECT_EQ(first->GetEditType(), 2);
    EXPECT_EQ(first->GetWindowY4360Mode(), 1);
    EXPECT_EQ(first->GetWindowId().m_uWindowKind, uint32_t(WINKIND_TIMBRE_EDIT));
    EXPECT_EQ(second->GetWindowId().m_uSub, 1u);
    // Each timbre keeps its window record in its own slot of the program, 1 for the first and 2
    // for the second, so two open editors don't overwrite each other's.
    EXPECT_EQ(first->GetWindowInfo(), &program.m_sData.m_asWindowInfo[1]);
    EXPECT_EQ(second->GetWindowInfo(), &program.m_sData.m_asWindowInfo[2]);
    CloseTimbre(first);
    CloseTimbre(second);
    EXPECT_EQ(Record(3), before);
}

// The knob counts from 0 while the parameter is signed around 0, 63 apart: a stored -62 is knob
// position 1.
TEST_F(TimbreEditTest, KnobDragStoresSignedAndCaptionsFollow) {
    CProgram& program = m_lib.Program(0);
    CTimbreEditWindow* window = OpenFirstTimbre({{21, 86, -62}}); // key track knob 33 at 1
    ASSERT_NE(window, nullptr);
    CTimbreEditLayer* layer = window->Layer();
    ASSERT_EQ(layer->Knob(33)->GetValue(), 1);
    // 40 pixels down is more than the one step left, so the knob stops at position 0, which is
    // -63.
    DragControl(window, 33, 40);
    EXPECT_EQ(layer->Knob(33)->GetValue(), 0);
    // Masked to one byte, -63 is 256 - 63 = 193, or 0xC1, however the stored value was widened on
    // reading.
    EXPECT_EQ(uint8_t(program.GetParam() ? StoredParam(program, 21, 86) & 0xFF : 0), 0xC1);
    EXPECT_STREQ(layer->GetCaption(), "KEY TRACK");
    EXPECT_STREQ(layer->GetValueText(), "-63");
    EXPECT_EQ(layer->GetControlParameter(33), 0);
}

TEST_F(TimbreEditTest, KeyTrackCaptionHasItsSignAndText) {
    CProgram& program = m_lib.Program(0);
    CTimbreEditWindow* window = OpenTimbre(0, 0);
    ASSERT_NE(window, nullptr);
    CTimbreEditLayer* layer = window->Layer();
    struct Case {
        int stored;
        std::string text;
    };
    // The table of texts is indexed by the size of the value and the sign is put in front, so 63
    // and -63 share entry 63, and 0 has no sign.
    for (const Case& c : {Case{0, std::string(g_pStringsFilterKeyTrack[0])},
                          Case{63, std::string("+") + g_pStringsFilterKeyTrack[63]},
                          Case{-63, std::string("-") + g_pStringsFilterKeyTrack[63]}}) {
        StoreParam(program, 21, 53, c.stored);
        // The value was stored behind the editor's back, so the layer has to read it again before
        // the mouse move builds the text.
        layer->CheckParameter();
        int x = 0, y = 0;
        Centre(window, 20, &x, &y);
        Mouse(window, QEvent::MouseMove, x, y);
        EXPECT_STREQ(layer->GetCaption(), "FILTER 1 KEY TRACK");
        EXPECT_EQ(layer->GetValueText(), c.text) << c.stored;
    }
}

// Starts with sync on, where the note field is live and the frequency knob dimmed; switching it
// off must swap the two.
TEST_F(TimbreEditTest, SwitchPressTogglesAndReleaseDoesNothing) {
    CProgram& program = m_lib.Program(0);
    CTimbreEditWindow* window = OpenFirstTimbre({{21, 147, 1}});
    ASSERT_NE(window, nullptr);
    CTimbreEditLayer* layer = window->Layer();
    EXPECT_FALSE(layer->Knob(CTimbreEditLayer::kLfo1Frequency)->GetEnabled());
    EXPECT_TRUE(layer->Field(CTimbreEditLayer::kLfo1SyncNoteField)->GetEnabled());
    int x = 0, y = 0;
    Centre(window, CTimbreEditLayer::kLfo1Sync, &x, &y);
    Mouse(window, QEvent::MouseButtonPress, x, y);
    Pump();
    EXPECT_EQ(StoredParam(program, 21, 147), 0);
    // If the release toggled as well, the value would be back at 1 here, and a click would seem to
    // do nothing.
    Mouse(window, QEvent::MouseButtonRelease, x, y);
    Pump();
    EXPECT_EQ(StoredParam(program, 21, 147), 0);
    EXPECT_TRUE(layer->Knob(CTimbreEditLayer::kLfo1Frequency)->GetEnabled());
    EXPECT_FALSE(layer->Field(CTimbreEditLayer::kLfo1SyncNoteField)->GetEnabled());
}

// Only the double click and its release are sent, with no press before them, so a change in the
// record could come from nothing else.
TEST_F(TimbreEditTest, DoubleClickOnAKnobDoesNothing) {
    CProgram& program = m_lib.Program(0);
    CTimbreEditWindow* window = OpenTimbre(0, 0);
    ASSERT_NE(window, nullptr);
    const auto before = Record(0);
    int x = 0, y = 0;
    Centre(window, 17, &x, &y);
    Mouse(window, QEvent::MouseButtonDblClick, x, y);
    Mouse(window, QEvent::MouseButtonRelease, x, y);
    Pump();
    EXPECT_EQ(Record(0), before);
    (void)program;
}

TEST_F(TimbreEditTest, DrawsTheWindow) {
    CTimbreEditWindow* window = OpenTimbre(0, 0);
    ASSERT_NE(window, nullptr);
    for (int tick = 0; tick < 3; ++tick)
        m_timer.Execute();
    Pump();
    CIxoBmp* image = window->GetImage();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetWidth(), CTimbreEditWindow::kWidth);
    SaveShot(image, "TimbreEdit");

    // The logo, 220 from the right edge and 4 down, over the background.
    CIxoBmp* logo = g_sGlobal.m_apBmp[SGlobal::kLogoBitmap];
    CIxoBmp* back = AppBitmap("BG_TimbreEdit");
    ASSERT_TRUE(logo && back);
    const int left = image->GetWidth() - 220, top = 4;
    // The expected picture is put together apart from the window, from the bare background and the
    // same logo routine, and serves as the reference for the pixels.
    CIxoOffscreenContext expected(image->GetWidth(), image->GetHeight());
    expected.CopyBmp(0, 0, back->GetWidth(), back->GetHeight(), back, 0, 0);
    DrawLogo(&expected, image->GetWidth());
    int differ = 0, logoPixels = 0;
    for (int y = top; y < top + logo->GetHeight(); ++y)
        for (int x = left; x < left + logo->GetWidth(); ++x) {
            const uint32_t want = BmpPixel(expected.GetBmp(), x, y);
            // Counts the pixels where the logo really alters the background. Were there none, the
            // comparison below would pass even with no logo drawn.
            logoPixels += want != BmpPixel(back, x, y);
            differ += BmpPixel(image, x, y) != want;
        }
    EXPECT_GT(logoPixels, 0);
    EXPECT_EQ(differ, 0);
}
