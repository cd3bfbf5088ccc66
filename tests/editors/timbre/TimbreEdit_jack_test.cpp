// The timbre editor's edits as the synthesizer double hears them, and a second editor of the
// same program following them.
#include "EditorJackFixture.h"
#include "TimbreEditFixture.h"

using namespace editortest;
using L = CTimbreEditLayer;

namespace {

class TimbreJackTest : public TimbreControls<EditorJackTest> {
protected:
    static constexpr int kMarkerKnob = 17; // filter 1 cutoff
    CTimbreEditWindow* Open(int program, int timbre) {
        CTimbreEditWindow* window = NewTimbreWindow(m_param, program, timbre);
        if (!window)
            return nullptr;
        return Adopt(window);
    }
    void DragKnob(CTimbreEditWindow* window, int i, int dy) { DragControl(window, i, dy); }
    /// Everything heard since the last look, once a change that is always sent has come too:
    /// so a quiet wire is known to be quiet.
    std::vector<std::vector<int>> HeardUntilMarker(CTimbreEditWindow* window) {
        CTimbreEditLayer* layer = window->Layer();
        constexpr size_t kMarkerPixels = 3;
        const int dy = int(kMarkerPixels);
        DragKnob(window, kMarkerKnob, layer->GetControlParameter(kMarkerKnob) > 64 ? dy : -dy);
        const tagControlParameter* b = layer->GetBinding(kMarkerKnob);
        const std::vector<int> marker =
            Wire(b->m_iRow, b->m_iIndex, layer->GetControlParameter(kMarkerKnob));
        const auto isMarker = [&](const std::vector<int>& m) {
            return m[0] == marker[0] && m[1] == marker[1];
        };
        // The marker drag is heard once a pixel, and two pixels can carry the same value: the
        // look ends with the last pixel's message, not the first one that shows the end value.
        const auto trailingMarkers = [&](const std::vector<std::vector<int>>& heard) {
            size_t n = 0;
            for (auto m = heard.rbegin(); m != heard.rend() && isMarker(*m); ++m)
                ++n;
            return n;
        };
        std::vector<std::vector<int>> heard;
        for (int tries = 0; tries < 50; ++tries) {
            heard = Changes(heard.size() + 1);
            if (trailingMarkers(heard) >= kMarkerPixels && heard.back() == marker)
                break;
        }
        EXPECT_FALSE(heard.empty());
        while (!heard.empty() && isMarker(heard.back()))
            heard.pop_back();
        m_synth.ClearMessages();
        return heard;
    }
};

enum Kind { kKnob, kSwitch, kLed, kField };
struct Bound {
    int control;
    Kind kind;
    int arg; // knob: pixels dragged; field: item chosen
    int id;  // heard as 17 (synth row) or 18 (patches) for timbre 0, 16 more for timbre 1;
             // 0: not heard
};

// One edit of each kind of bound control, across the rows of both timbres.
const Bound kBound[] = {
    {2, kKnob, -4, 17},                     // unison detune (unison row)
    {7, kKnob, -4, 17},                     // portamento (bend row)
    {4, kKnob, -4, 17},                     // analog tune
    {9, kKnob, -4, 17},                     // oscillator 1 control 1
    {11, kKnob, -4, 17},                    // oscillator 1 control 2
    {15, kKnob, -4, 17},                    // oscillator 2 tune, signed
    {20, kKnob, -4, 17},                    // filter 1 key track, signed
    {33, kKnob, 4, 17},                     // key track
    {40, kKnob, -4, 17},                    // EG 2 attack
    {52, kKnob, -4, 18},                    // patch 1 intensity
    {57, kKnob, 4, 18},                     // patch 6 intensity
    {L::kLfo2Sync, kSwitch, 0, 17},         //
    {L::kRoutingLed + 2, kLed, 0, 17},      // filter routing
    {L::kOsc1ModLed + 1, kLed, 0, 17},      // oscillator 1 modulation Cross
    {L::kSyncLed, kLed, 0, 17},             // oscillator 2 modulation bits
    {L::kOsc2WaveField, kField, 2, 17},     //
    {L::kFilter2TypeField, kField, 1, 17},  //
    {L::kLfo1SyncNoteField, kField, 8, 17}, //
    {L::kPatchDestField + 3, kField, 4, 18},
    {L::kUnisonField, kField, 2, 17}, // voice row
    {L::kWaveShapeTypeField, kField, 2, 17},
    {L::kVoiceAssignField, kField, 1, 17},
};

TEST_F(TimbreJackTest, EachBoundControlIsStoredHeardAndReReadByTheOtherEditor) {
    CProgram& program = m_lib.Program(4);
    Store(program, 21, 48, 1); // filter 2 in use
    Store(program, 37, 48, 1);
    for (int t = 0; t < 2; ++t) {
        Store(program, 129 + t, 5, 1);       // unison on: its knobs are live
        Store(program, 21 + 16 * t, 147, 1); // LFO 1 synced: its note field is live
    }
    for (int t = 0; t < 2; ++t) {
        SCOPED_TRACE(testing::Message() << "timbre " << t);
        // The edited one opens last, so it is the active window: a click on an inactive
        // window only activates it.
        CTimbreEditWindow* other = Open(4, t);
        CTimbreEditWindow* edited = Open(4, t);
        ASSERT_NE(edited, nullptr);
        ASSERT_NE(other, nullptr);
        CTimbreEditLayer* layer = edited->Layer();
        for (const Bound& b : kBound) {
            SCOPED_TRACE(testing::Message() << "control " << b.control);
            const tagControlParameter* binding = layer->GetBinding(b.control);
            ASSERT_TRUE(binding->m_iBound);
            const Bytes before = Record(program);
            const int shownBefore = layer->GetControlParameter(b.control);
            switch (b.kind) {
            case kKnob:
                DragKnob(edited, b.control, b.arg);
                break;
            case kSwitch:
            case kLed:
                Click(edited, b.control);
                break;
            case kField:
                Choose(edited, b.control, b.arg);
                break;
            }
            const int shown = layer->GetControlParameter(b.control);
            EXPECT_NE(shown, shownBefore);
            if (b.kind == kField) {
                EXPECT_EQ(shown, b.arg);
            }
            EXPECT_NE(Record(program), before);
            const int stored = Stored(program, binding->m_iRow, binding->m_iIndex);
            const auto heard = HeardUntilMarker(edited);
            if (b.id == 0) {
                EXPECT_TRUE(heard.empty());
            } else {
                ASSERT_FALSE(heard.empty());
                const std::vector<int> wire = Wire(binding->m_iRow, binding->m_iIndex, stored);
                EXPECT_EQ(wire[0], b.id + 16 * t);
                EXPECT_EQ(heard.back(), wire);
            }
            // Message 7 made the other editor show the edit.
            CTimbreEditLayer* mirror = other->Layer();
            CCustomControl* shownThere = mirror->GetCustomControl(b.control);
            CCustomControl* shownHere = layer->GetCustomControl(b.control);
            if (b.kind == kLed)
                EXPECT_EQ(mirror->GetLedValue(static_cast<CCustomLed*>(shownThere)),
                          layer->GetLedValue(static_cast<CCustomLed*>(shownHere)));
            else
                EXPECT_EQ(shownThere->GetValue(), shownHere->GetValue());
        }
        EXPECT_TRUE(m_alerts.empty());
    }
}

TEST_F(TimbreJackTest, ValuesGoOutInTheSynthesizersNumbering) {
    CProgram& program = m_lib.Program(2);
    Store(program, 21, 24, 3); // VPM: the harmonics knob
    Store(program, 21, 26, 2);
    CTimbreEditWindow* window = Open(2, 0);
    ASSERT_NE(window, nullptr);
    CTimbreEditLayer* layer = window->Layer();

    DragKnob(window, L::kHarmonics, 40);
    EXPECT_EQ(Stored(program, 21, 26), 1);
    auto heard = HeardUntilMarker(window);
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.back(), (std::vector<int>{17, 26, 0}));

    Click(window, L::kOsc1ModLed); // off, so every wave can be chosen
    m_synth.WaitForMessages(1, kWaitMs);
    m_synth.ClearMessages();
    Choose(window, L::kOsc1WaveField, 7); // "Audio In"
    EXPECT_EQ(Stored(program, 21, 23), 8);
    EXPECT_EQ(layer->GetControlParameter(L::kOsc1WaveField), 7);
    heard = HeardUntilMarker(window);
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.front(), (std::vector<int>{17, 23, 7}));

    Choose(window, L::kPatchSourceField, 9); // "MIDI 1"
    EXPECT_EQ(Stored(program, 22, 0), 10);
    heard = HeardUntilMarker(window);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0], (std::vector<int>{18, 0, 9}));
}

TEST_F(TimbreJackTest, EnvelopeDragIsHeardAsDecayThenSustain) {
    CProgram& program = m_lib.Program(1);
    const int eg2[4] = {0, 20, 100, 0};
    for (int k = 0; k < 4; ++k)
        Store(program, 37, 112 + k, eg2[k]);
    CTimbreEditWindow* window = Open(1, 1);
    ASSERT_NE(window, nullptr);
    CCustomEnvelopeCurve* curve = window->Layer()->Curve(1);
    const tagIxoRect& rect = curve->GetIxoControl()->m_sRect;

    // Point 0 is not heard.
    const tagIxoPoint origin = curve->GetPoints()[0];
    Drag(window, rect.left + origin.x, rect.top + origin.y, -10);
    Pump();
    EXPECT_TRUE(HeardUntilMarker(window).empty());

    // The decay point 12 pixels after point 1 and 50 below the top: time 31, level 41.
    DragDecayPoint(window, curve);
    EXPECT_EQ(Stored(program, 37, 113), 31);
    EXPECT_EQ(Stored(program, 37, 114), 41);
    // The press reports the point as it was, the move and the release as it went.
    const std::vector<std::vector<int>> expected = {{33, 113, 20}, {33, 114, 100}, {33, 113, 31},
                                                    {33, 114, 41}, {33, 113, 31},  {33, 114, 41}};
    EXPECT_EQ(HeardUntilMarker(window), expected);
}

TEST_F(TimbreJackTest, RememberedControlsComeBackAndAreNotSent) {
    CProgram& program = m_lib.Program(6);
    Store(program, 21, 24, 0);
    Store(program, 21, 23, 0);
    CTimbreEditWindow* window = Open(6, 0);
    ASSERT_NE(window, nullptr);
    CTimbreEditLayer* layer = window->Layer();
    Click(window, L::kOsc1ModLed + 2); // Unison
    DragKnob(window, L::kOsc1Ctrl1, -6);
    DragKnob(window, L::kOsc1Ctrl2, 6);
    const int control1 = Stored(program, 21, 25);
    const int control2 = Stored(program, 21, 26);
    HeardUntilMarker(window);

    Choose(window, L::kOsc1WaveField, 5); // Noise: its own controls
    EXPECT_EQ(Stored(program, 21, 24), 0);
    auto heard = HeardUntilMarker(window);
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.front(), (std::vector<int>{17, 23, 5}));

    Choose(window, L::kOsc1WaveField, 0); // Saw: the unison and both controls come back
    EXPECT_EQ(Stored(program, 21, 23), 0);
    EXPECT_EQ(Stored(program, 21, 24), 2);
    EXPECT_EQ(Stored(program, 21, 25), control1);
    EXPECT_EQ(Stored(program, 21, 26), control2);
    EXPECT_EQ(layer->Led(L::kOsc1ModLed + 2)->GetValue(), 1);
    EXPECT_EQ(layer->Knob(L::kOsc1Ctrl1)->GetValue(), control1);
    EXPECT_EQ(layer->Knob(L::kOsc1Ctrl2)->GetValue(), control2);
    // Only the wave goes out; the synthesizer restores its own remembered controls.
    heard = HeardUntilMarker(window);
    EXPECT_EQ(heard, (std::vector<std::vector<int>>{{17, 23, 0}}));
}

} // namespace
