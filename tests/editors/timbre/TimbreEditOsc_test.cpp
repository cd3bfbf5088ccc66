// The rules that tie the timbre editor's controls together: the oscillator-1 panel, remembered
// oscillator controls, oscillator-2 bits, routing and dimming, patch sources, envelopes, LFOs.
#include "CBaseValueLayer.h"
#include "CIxoBmp.h"
#include "CIxoOffscreenContext.h"
#include "TimbreEditFixture.h"
#include <cstring>
#include <set>

using L = CTimbreEditLayer;

namespace {
// Reports which of the seven controls that take turns in the oscillator 1 panel are visible. The
// set is sorted by control number, and the caption checks rely on that order.
std::set<int> ShownOsc1Controls(CTimbreEditLayer* layer) {
    std::set<int> shown;
    const int controls[] = {9, 10, 11, 12, 13, L::kVabeField, L::kPcmField};
    for (int i : controls)
        if (layer->GetControl(i)->m_bVisible)
            shown.insert(i);
    return shown;
}
} // namespace

// Opens a new editor for each stored pair of wave and modulation and checks which controls,
// picture and captions it comes up with.
TEST_F(TimbreEditTest, Osc1PanelFollowsWaveAndModulation) {
    struct Case {
        int wave; // stored
        int mod;
        std::set<int> shown;
        int frame;
        bool modLeds;
        const char* captions[2]; // of the shown knobs, in order
    };
    // Without a modulation the wave picks the picture, for instance frame 9 for wave 1 and 10 for
    // wave 3. Modulations 1 to 3 bring their own frame, the same number as the modulation. Waves
    // above 3 have the modulation LEDs dimmed, and 7 and 8 give the same panel.
    const Case cases[] = {
        {0, 0, {9, 11}, 0, true, {"WAVEFORM", "WFM LFO 1 MOD.INT."}},
        {1, 0, {9, 11}, 9, true, {"WAVEFORM", "WFM LFO 1 MOD.INT."}},
        {3, 0, {9, 11}, 10, true, {"WAVESHAPE", "WAVESHAPE MOD.INT."}},
        {2, 1, {9, 11}, 1, true, {"MOD.DEPTH", "MOD.DEPTH LFO 1 MOD.INT."}},
        {0, 2, {9, 11}, 2, true, {"DETUNE", "UNISON PHASE"}},
        {1, 3, {9, 13}, 3, true, {"MOD.DEPTH", "HARMONICS"}},
        {4, 0, {9, 12}, 5, false, {"FORMANT", "OFFSET"}},
        {5, 0, {9, 12}, 4, false, {"RESONANCE", "LPF/HPF BALANCE"}},
        {6, 0, {L::kVabeField}, 8, false, {}},
        {8, 0, {10, 12}, 6, false, {"GAIN", "BALANCE"}},
        {7, 0, {10, 12}, 6, false, {"GAIN", "BALANCE"}},
    };
    CProgram& program = m_lib.Program(5);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "wave " << c.wave << " mod " << c.mod);
        // The engine keeps waves above 3 only without a modulation, and a modulation only
        // for waves up to 3.
        StoreParam(program, 21, 24, 0);
        StoreParam(program, 21, 23, c.wave);
        StoreParam(program, 21, 24, c.mod);
        // The engine may turn a wave down, and the checks that follow would then be about some
        // other panel, so the case stops here.
        ASSERT_EQ(StoredParam(program, 21, 23), c.wave);
        CTimbreEditWindow* window = OpenTimbre(5, 0);
        ASSERT_NE(window, nullptr);
        CTimbreEditLayer* layer = window->Layer();
        EXPECT_EQ(ShownOsc1Controls(layer), c.shown);
        EXPECT_EQ(layer->Picture(L::kOsc1Picture)->GetValue(), c.frame);
        for (int led = 65; led <= 67; ++led)
            EXPECT_EQ(layer->Led(led)->GetEnabled(), c.modLeds) << led;
        int k = 0;
        // Captions are matched by position against the sorted controls, so a row's two captions
        // must be in ascending order of control number. There is room for two, so a row may not
        // show more than two captioned controls.
        for (int control : c.shown) {
            // Wave 6 shows a field and no knob; its captions are null, which ends the loop before
            // any hover.
            if (!c.captions[k])
                break;
            int x = 0, y = 0;
            Centre(window, control, &x, &y);
            Mouse(window, QEvent::MouseMove, x, y);
            EXPECT_STREQ(layer->GetCaption(), c.captions[k++]) << control;
        }
        EXPECT_EQ(StoredParam(program, 21, 23), c.wave); // opening wrote nothing back
        // The next case uses the same program, so this editor has to go before the values change
        // under it.
        CloseTimbre(window);
    }
}

// Begins with a modulation on, because Audio In is one of the waves that can't be kept together
// with one: the choice has to clear it as well as store the wave.
TEST_F(TimbreEditTest, AudioInStoresEightAndNamesItsControls) {
    CProgram& program = m_lib.Program(0);
    CTimbreEditWindow* window = OpenFirstTimbre({{21, 24, 1}}); // Cross
    ASSERT_NE(window, nullptr);
    CTimbreEditLayer* layer = window->Layer();
    Choose(window, L::kOsc1WaveField, 7);
    EXPECT_EQ(MenuAnswers::Tracked(), 1);
    // Menu item 7 stores 8, so the item's position and the stored wave are not the same number
    // here.
    EXPECT_EQ(StoredParam(program, 21, 23), 8);
    EXPECT_EQ(ShownOsc1Controls(layer), (std::set<int>{10, 12}));
    // With Cross gone the LED for no modulation is lit, and the others can't be pressed while this
    // wave is on.
    EXPECT_EQ(layer->Led(L::kOsc1ModLed)->GetValue(), 1);
    EXPECT_FALSE(layer->Led(66)->GetEnabled());
    struct Hover {
        int control;
        const char* caption;
    };
    for (const Hover& h : {Hover{10, "GAIN"}, Hover{12, "BALANCE"}}) {
        int x = 0, y = 0;
        Centre(window, h.control, &x, &y);
        Mouse(window, QEvent::MouseMove, x, y);
        EXPECT_STREQ(layer->GetCaption(), h.caption);
    }
    // A dismissed menu changes nothing.
    const auto before = Record(0);
    // No answer is queued, as Choose empties the queue when it is done, so the popup closes
    // without an item.
    Click(window, L::kOsc1WaveField);
    EXPECT_EQ(Record(0), before);
}

TEST_F(TimbreEditTest, VpmShowsHarmonicsStoredAsIs) {
    CProgram& program = m_lib.Program(0);
    CTimbreEditWindow* window = OpenTimbre(0, 0);
    ASSERT_NE(window, nullptr);
    CTimbreEditLayer* layer = window->Layer();
    // LED 67 stands for modulation 3, which swaps knob 11 for the harmonics knob, 13.
    Click(window, 67);
    EXPECT_EQ(StoredParam(program, 21, 24), 3);
    EXPECT_EQ(ShownOsc1Controls(layer), (std::set<int>{9, 13}));
    EXPECT_EQ(layer->Picture(L::kOsc1Picture)->GetValue(), 3);
    // Set to 2 so that the drag has one step to go. This knob holds the stored number itself, with
    // no offset of 63, and its lowest position is 1, not 0.
    StoreParam(program, 21, 26, 2);
    layer->CheckParameter();
    DragControl(window, L::kHarmonics, 40); // down to the bottom, 1
    EXPECT_EQ(layer->Knob(L::kHarmonics)->GetValue(), 1);
    EXPECT_EQ(StoredParam(program, 21, 26), 1);
    EXPECT_STREQ(layer->GetCaption(), "HARMONICS");
}

// Changes the modulation and both controls, leaves for a wave that can't keep that modulation, and
// comes back: the three values must return together.
TEST_F(TimbreEditTest, WaveChangesBringBackTheRememberedControls) {
    CProgram& program = m_lib.Program(0);
    CTimbreEditWindow* window = OpenFirstTimbre({{21, 23, 0}});
    ASSERT_NE(window, nullptr);
    CTimbreEditLayer* layer = window->Layer();
    Click(window, 66); // Unison
    ASSERT_EQ(StoredParam(program, 21, 24), 2);
    // The two knobs are dragged opposite ways, so that controls brought back in each other's place
    // would be noticed.
    DragControl(window, 9, -20);
    DragControl(window, 11, 20);
    // The values the drags reached are read back instead of written out, so the test doesn't
    // depend on how many pixels make a step.
    const int control1 = StoredParam(program, 21, 25);
    const int control2 = StoredParam(program, 21, 26);
    // Noise is wave 5, above 3, so modulation 2 can't stay in the record and has to be remembered
    // elsewhere until the wave returns.
    Choose(window, L::kOsc1WaveField, 5); // Noise
    Pump();
    EXPECT_EQ(StoredParam(program, 21, 23), 5);
    Choose(window, L::kOsc1WaveField, 0); // Saw again
    Pump();
    EXPECT_EQ(StoredParam(program, 21, 24), 2);
    EXPECT_EQ(StoredParam(program, 21, 25), control1);
    EXPECT_EQ(StoredParam(program, 21, 26), control2);
    // The record alone is not enough: the LED and the knobs must show the restored values too, or
    // the next drag would start from a wrong position.
    EXPECT_EQ(layer->Led(66)->GetValue(), 1);
    EXPECT_EQ(layer->Knob(9)->GetValue(), control1);
    EXPECT_EQ(layer->Knob(11)->GetValue(), control2);
}

TEST_F(TimbreEditTest, VabeFieldRemembersControlTwo) {
    CProgram& program = m_lib.Program(0);
    CTimbreEditWindow* window = OpenFirstTimbre({{21, 23, 6}});
    ASSERT_NE(window, nullptr);
    Choose(window, L::kVabeField, 12);
    // The choice is stored at index 27, but after leaving wave 6 and returning, the same 12 is
    // found at index 26, the place of control 2.
    EXPECT_EQ(StoredParam(program, 21, 27), 12);
    Choose(window, L::kOsc1WaveField, 0);
    Choose(window, L::kOsc1WaveField, 6);
    Pump();
    EXPECT_EQ(StoredParam(program, 21, 26), 12);
}

// The two LEDs are independent bits of one parameter, ring 1 and sync 2, so each click must flip
// its own bit and keep the other.
TEST_F(TimbreEditTest, RingAndSyncFormABitSet) {
    CProgram& program = m_lib.Program(0);
    CTimbreEditWindow* window = OpenFirstTimbre({{21, 33, 2}}); // Sync lit
    ASSERT_NE(window, nullptr);
    CTimbreEditLayer* layer = window->Layer();
    EXPECT_EQ(layer->GetOsc2ModValue(), 2);
    Click(window, L::kRingLed);
    // 2 with the ring bit added is 3; the click on sync then takes 2 away and leaves 1.
    EXPECT_EQ(StoredParam(program, 21, 33), 3);
    EXPECT_STREQ(layer->GetValueText(), "Ring+Sync");
    Click(window, L::kSyncLed);
    EXPECT_EQ(StoredParam(program, 21, 33), 1);
}

// The four routing LEDs follow one another, so the LED's distance from the first is the value
// stored. Only routing 0 leaves filter 2 without use and dims it.
TEST_F(TimbreEditTest, FilterRoutingDimsFilterTwoAndPicksItsPicture) {
    CProgram& program = m_lib.Program(0);
    CTimbreEditWindow* window = OpenTimbre(0, 0);
    ASSERT_NE(window, nullptr);
    CTimbreEditLayer* layer = window->Layer();
    Click(window, L::kRoutingLed);
    EXPECT_EQ(StoredParam(program, 21, 48), 0);
    EXPECT_FALSE(layer->Field(L::kFilter2TypeField)->GetEnabled());
    // Knobs 22 to 26 belong to filter 2 and are dimmed with its type field.
    for (int k = 22; k <= 26; ++k)
        EXPECT_FALSE(layer->Knob(k)->GetEnabled()) << k;
    for (int routing = 1; routing <= 3; ++routing) {
        // The first pass leaves routing 0 and so proves that the dimmed controls come back; the
        // later ones must keep them live.
        Click(window, L::kRoutingLed + routing);
        EXPECT_EQ(StoredParam(program, 21, 48), routing);
        EXPECT_EQ(layer->Picture(L::kRoutingPicture)->GetValue(), routing);
        EXPECT_TRUE(layer->Field(L::kFilter2TypeField)->GetEnabled());
        EXPECT_TRUE(layer->Knob(24)->GetEnabled());
    }
}

TEST_F(TimbreEditTest, WaveShapeAndUnisonDimTheirControls) {
    CProgram& program = m_lib.Program(0);
    // Both parameters start at 0, which means off, so their dependent controls should open dimmed.
    CTimbreEditWindow* window = OpenFirstTimbre({{129, 6, 0}, {129, 5, 0}});
    ASSERT_NE(window, nullptr);
    CTimbreEditLayer* layer = window->Layer();
    EXPECT_FALSE(layer->Knob(L::kWaveShapeDepth)->GetEnabled());
    EXPECT_FALSE(layer->Knob(2)->GetEnabled());
    // The wave shape type governs its depth and position, and the unison field governs knobs 2 and
    // 3. Each choice must enable its own pair.
    Choose(window, L::kWaveShapeTypeField, 2);
    Choose(window, L::kUnisonField, 1);
    EXPECT_EQ(StoredParam(program, 129, 6), 2);
    EXPECT_TRUE(layer->Knob(L::kWaveShapeDepth)->GetEnabled());
    EXPECT_TRUE(layer->Field(L::kWaveShapePosField)->GetEnabled());
    EXPECT_TRUE(layer->Knob(2)->GetEnabled());
    EXPECT_TRUE(layer->Knob(3)->GetEnabled());
}

// The menu's positions and the stored numbers differ: a stored 9 has no item and shows as the
// first, while item 9 stores 10.
TEST_F(TimbreEditTest, PatchSourcesUseTheirOwnNumbering) {
    CProgram& program = m_lib.Program(0);
    CTimbreEditWindow* window = OpenFirstTimbre({{22, 0, 9}});
    ASSERT_NE(window, nullptr);
    CTimbreEditLayer* layer = window->Layer();
    char text[32] = {};
    layer->Field(L::kPatchSourceField)->GetText(text, sizeof text);
    EXPECT_STREQ(text, "EG 1");
    // Showing item 0 for the unknown source must not replace the stored 9.
    EXPECT_EQ(StoredParam(program, 22, 0), 9);
    Choose(window, L::kPatchSourceField, 9); // "MIDI 1"
    EXPECT_EQ(StoredParam(program, 22, 0), 10);
    EXPECT_EQ(layer->Field(L::kPatchSourceField)->GetValue(), 9);
    EXPECT_TRUE(layer->GetMenu(10)->IsItemChecked(0)); // the check mark was on the shown value
}

TEST_F(TimbreEditTest, EnvelopePointDragStoresDecayAndSustain) {
    CProgram& program = m_lib.Program(0);
    // The four values go to indexes 96 to 99 in this order, so the decay is at 97 and the sustain
    // at 98.
    const int eg1[4] = {0, 20, 100, 0}; // attack, decay, sustain, release
    for (int k = 0; k < 4; ++k)
        StoreParam(program, 21, 96 + k, eg1[k]);
    CTimbreEditWindow* window = OpenTimbre(0, 0);
    ASSERT_NE(window, nullptr);
    CTimbreEditLayer* layer = window->Layer();
    CCustomEnvelopeCurve* curve = layer->Curve(0);
    const tagIxoRect& rect = curve->GetIxoControl()->m_sRect;
    CIxoCtrlEnvelopeCurve::tagEnvelopeValue p{};
    // The stored envelope, with the sustain segment one full step long.
    const int expected[5][2] = {{0, 0}, {127, 0}, {100, 20}, {100, 127}, {0, 0}};
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(curve->GetEnvelopeValue(&p, i));
        EXPECT_EQ(p.level, expected[i][0]) << i;
        EXPECT_EQ(p.time, expected[i][1]) << i;
    }

    // Point 0 stays at the origin and stores nothing.
    const auto before = Record(0);
    const tagIxoPoint origin = curve->GetPoints()[0];
    Drag(window, rect.left + origin.x, rect.top + origin.y, -20);
    Pump();
    ASSERT_TRUE(curve->GetEnvelopeValue(&p, 0));
    EXPECT_EQ(p.level, 0);
    EXPECT_EQ(p.time, 0);
    EXPECT_EQ(Record(0), before);

    // 200 x 80 with points of 7: 48 pixels a full step, 73 the full height. The decay point
    // taken to 12 pixels after point 1 and 50 below the top: time 31, level 41.
    DragDecayPoint(window, curve);
    // 12 of 48 pixels is 31.75 of 127, cut to 31. 50 of 73 pixels down is 86.98, cut to 86, and
    // 127 - 86 leaves level 41.
    ASSERT_TRUE(curve->GetEnvelopeValue(&p, 2));
    EXPECT_EQ(p.time, 31);
    EXPECT_EQ(p.level, 41);
    EXPECT_EQ(StoredParam(program, 21, 97), 31);
    EXPECT_EQ(StoredParam(program, 21, 98), 41);
    // Points 2 and 3 are the two ends of the sustain segment, so dragging one must take the other
    // to the same level; its length stays at 127.
    ASSERT_TRUE(curve->GetEnvelopeValue(&p, 3));
    EXPECT_EQ(p.level, 41);
    EXPECT_EQ(p.time, 127);
    // Message 7 re-read the knobs.
    EXPECT_EQ(layer->Knob(36)->GetValue(), 31);
    EXPECT_EQ(layer->Knob(37)->GetValue(), 41);
}

TEST_F(TimbreEditTest, LfoGraphFollowsSyncNoteAndKeySync) {
    CProgram& program = m_lib.Program(0);
    // LFO 1 synced at note 16, LFO 2 free at frequency 60: the same drawing speed.
    StoreAll(program, {{21, 147, 1}, {21, 150, 16}, {21, 163, 0}, {21, 162, 60}});
    // LFO 2 has its values 16 indexes after LFO 1's in row 21 and one after in row 129. Everything
    // but the speed is set alike, so a difference in step or phase can only come from the speed
    // settings.
    for (int l = 0; l < 2; ++l) {
        StoreParam(program, 129, 8 + l, 0);
        StoreParam(program, 21, 145 + 16 * l, 64);
        StoreParam(program, 21, 148 + 16 * l, 0);
        StoreParam(program, 21, 149 + 16 * l, 40);
    }
    CTimbreEditWindow* window = OpenTimbre(0, 0);
    ASSERT_NE(window, nullptr);
    CTimbreEditLayer* layer = window->Layer();
    // One speed comes from a note and the other from a frequency; note 16 and frequency 60 have to
    // end in the same step.
    EXPECT_FLOAT_EQ(layer->LfoGraph(0)->GetStep(), layer->LfoGraph(1)->GetStep());
    EXPECT_FLOAT_EQ(layer->LfoGraph(0)->GetPhase(), layer->LfoGraph(1)->GetPhase());
    // Key sync off: phase 0 for a saw, 5 for a square.
    const float saw = layer->LfoGraph(0)->GetPhase();
    StoreParam(program, 129, 8, 1);
    // The graph takes the new wave only when the layer reads the parameters again.
    layer->CheckParameter();
    EXPECT_EQ(layer->LfoGraph(0)->GetWave(), CIxoCtrlLfoGraph::kWaveSquare);
    EXPECT_NE(layer->LfoGraph(0)->GetPhase(), saw);
}

TEST_F(TimbreEditTest, BadgesFollowTheOsc1Panel) {
    // The flag is global, so it is set before the editor opens and cleared by the destructor, even
    // when a failed assertion leaves the test early. Left on, it would put badges into the
    // pictures of later tests.
    struct ShownBadges {
        ShownBadges() { g_sGlobal.m_bShowValueLayer = true; }
        ~ShownBadges() { g_sGlobal.m_bShowValueLayer = false; }
    } shown;
    CTimbreEditWindow* window = OpenFirstTimbre({{21, 24, 0}, {21, 23, 0}, {21, 25, 100}});
    ASSERT_NE(window, nullptr);
    CTimbreEditLayer* layer = window->Layer();
    CBaseValueLayer* values = window->GetValueLayer();
    ASSERT_NE(values, nullptr);
    // Lets the timer run and delivers pending messages, so that the pixels are read after the
    // redraw and not before it.
    auto settle = [&] {
        for (int tick = 0; tick < 3; ++tick)
            m_timer.Execute();
        Pump();
    };
    settle();
    const uint32_t white = CBaseValueLayer::kFrameColor;
    auto pixel = [](CIxoBmp* bmp, int x, int y) {
        uint32_t p = 0;
        // Rows are addressed by their byte length, which may include padding, and each pixel takes
        // 4 bytes. The copy avoids reading through a wrongly typed pointer.
        std::memcpy(&p, bmp->GetPixelPtr() + y * bmp->GetRowBytes() + x * 4, 4);
        return p;
    };

    // Knob 9 at 100: "100" to the right of the knob, level with its bottom.
    const tagIxoRect knob = layer->GetControl(9)->m_sRect;
    // Copied, not kept as a pointer: the old rectangle is needed again after the wave change.
    const tagIxoRect badge = *values->GetBadgeRect(9);
    EXPECT_EQ(badge.left, knob.right);
    EXPECT_EQ(badge.bottom, knob.bottom);
    // Three digits of 6 pixels and 3 more for the edges make 21.
    EXPECT_EQ(IxoGetRectWidth(&badge), 3 * 6 + 3);
    EXPECT_EQ(IxoGetRectHeight(&badge), CBaseValueLayer::kBadgeHeight);
    EXPECT_EQ(IxoGetRectWidth(values->GetBadgeRect(10)), 0); // hidden knob: no badge
    CIxoBmp* image = window->GetImage();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(pixel(image, badge.left, badge.top), white);
    // Right and bottom lie just outside the rectangle, so the last framed pixel is one less in
    // both directions.
    EXPECT_EQ(pixel(image, badge.right - 1, badge.bottom - 1), white);
    // One pixel in from the corner is past the frame, where the fill begins; the layer's own
    // bitmap has the same spot without the badge.
    const uint32_t fill = pixel(image, badge.left + 1, badge.top + 1);
    const uint32_t under =
        pixel(layer->GetOffscreenContext()->GetBmp(), badge.left + 1, badge.top + 1);
    EXPECT_NE(fill, under);
    EXPECT_GT(fill & 0xFF, (fill >> 16) & 0xFF); // the blue of the badge over the panel

    // Audio In: knob 10 takes the place, its badge comes through messages 13 and 7 and the
    // wider badge of knob 9 is gone.
    Choose(window, L::kOsc1WaveField, 7);
    settle();
    ASSERT_TRUE(layer->GetControl(10)->m_bVisible);
    char text[CBaseValueLayer::kBadgeTextSize];
    // The same routine that makes badge texts turns the knob's position into its signed value, 63
    // lower, so the expected width follows the actual text.
    CBaseValueLayer::GetDirectValue(text, layer->Knob(10)->GetValue(), -63);
    const tagIxoRect gain = *values->GetBadgeRect(10);
    EXPECT_EQ(gain.left, layer->GetControl(10)->m_sRect.right);
    EXPECT_EQ(IxoGetRectWidth(&gain), 6 * int(std::strlen(text)) + 3);
    // The new badge has to be narrower, or there would be no part of the old one left uncovered to
    // look at.
    ASSERT_LT(IxoGetRectWidth(&gain), IxoGetRectWidth(&badge));
    image = window->GetImage();
    EXPECT_EQ(pixel(image, gain.left, gain.top), white);
    // At 21 wide the old badge is sampled 19 pixels in. A text of two characters or fewer makes
    // the new one at most 15 wide, so it can't cover that spot, which must show the bare panel
    // again.
    const int x = badge.right - 2, y = badge.top + 1; // inside the old badge, past the new one
    EXPECT_EQ(pixel(image, x, y), pixel(layer->GetOffscreenContext()->GetBmp(), x, y));
}
