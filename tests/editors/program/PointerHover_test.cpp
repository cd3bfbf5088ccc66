// The pointer over the editors, moved through the toolkit: over a control the message window
// shows its caption and the cursor is the pointing hand (the arrow over a dimmed control); over
// the bare background the message hides and the cursor is the arrow.
#include "CArpEditLayer.h"
#include "CChildEditWindow.h"
#include "CKnobAssignLayer.h"
#include "CMessageWindowLayer.h"
#include "CTimbreEditLayer.h"
#include "CTimbreEditWindow.h"
#include "CVocoderEditLayer.h"
#include "CVocoderEditWindow.h"
#include "ProgramEditFixture.h"
#include <QMdiSubWindow>
#include <string>

namespace {

using L = CTimbreEditLayer;
using V = CVocoderEditLayer;
using P = CProgramEditLayer;
using A = CArpEditLayer;

constexpr int kHand = kIxoCursorPointingHand;
constexpr int kArrow = kIxoCursorArrow;

class PointerHoverTest : public ProgramEditTest {
protected:
    void SetUp() override {
        ProgramEditTest::SetUp();
        m_program = &m_lib.Program(7);
        Store(*m_program, 128, 0, 2); // split: the split key is live, the timbre 2 channel dim
        Store(*m_program, 128, 6, 1); // vocoder on
        Store(*m_program, 16, 0, 1);  // timbre 1 on
        m_editor = OpenEditor(7);
    }
    /// The window of a program-editor slot (the editor itself for -1), opened.
    CBaseWindow* Window(int slot) {
        if (slot < 0)
            return m_editor;
        CProgramEditLayer* layer = m_editor->Layer();
        if (!layer->GetChild(slot)) {
            switch (slot) {
            case kSlotVocoder:
                layer->OpenVocoderEditWindow();
                break;
            case kSlotTimbre0:
                layer->OpenTimbreEditWindow(0);
                break;
            case kSlotArp:
                layer->OpenArpEditWindow();
                break;
            case kSlotDetail0:
                layer->OpenDetailEditWindow(0);
                break;
            default:
                break;
            }
            Pump();
        }
        auto* window = dynamic_cast<CChildEditWindow*>(layer->GetChild(slot));
        if (window)
            Titles()[window] = window->GetTitleText();
        return window;
    }
    /// Brings the window to the front at the area's corner, so that every point of it is seen.
    void Front(CBaseWindow* window) {
        window->Activate();
        if (QMdiSubWindow* sub = SubWindow(window))
            sub->move(0, 0);
        QtInput::Prepare(window);
        Pump();
    }
    /// A point of the main layer on none of its controls (nor a program editor's handle).
    static bool BarePoint(CBaseWindow* window, int* x, int* y) {
        CBaseLayer* layer = window->m_pMainLayer;
        auto* program = dynamic_cast<CProgramEditLayer*>(layer);
        for (int py = 6; py < layer->GetHeight(); py += 7)
            for (int px = layer->GetWidth() - 6; px > 0; px -= 7) {
                bool free = true;
                for (int32_t i = 0; free && i < layer->GetControlCount(); ++i) {
                    const tagIxoRect& r = layer->GetControl(i)->m_sRect;
                    free = !IxoPtInRect(&r, px, py);
                }
                int32_t kind = 0, timbre = -1;
                if (free && program && program->CheckOnTrackDragArea(&kind, &timbre, px, py))
                    free = false;
                if (free) {
                    *x = px;
                    *y = py;
                    return true;
                }
            }
        return false;
    }

    CProgram* m_program = nullptr;
    CProgramEditWindow* m_editor = nullptr;
};

TEST_F(PointerHoverTest, AControlShowsItsCaptionAndTheHandTheBackgroundHidesThem) {
    ASSERT_NE(m_editor, nullptr);
    struct Case {
        int slot; // -1: the program editor
        int control;
        const char* caption;
        int cursor;
    } cases[] = {
        {-1, P::kTextName, "PROGRAM NAME", kHand},
        {-1, P::kTextArpTempo, "ARPEGGIATOR BPM", kHand},
        {-1, P::kTextSplitKey, "SPLIT KEY", kHand},
        {-1, P::kTextTimbre2Channel, "TIMBRE 2 MIDI CHANNEL", kArrow}, // dim outside multi
        {-1, P::kSwitchArp, "ARPEGGIATOR", kHand},
        {kSlotVocoder, V::kKnobGateSens, "GATE SENS", kHand},
        {kSlotVocoder, V::kFirstPan, "BAND 1 PAN", kHand},
        {kSlotVocoder, V::kTextAudioSource, "AUDIO SOURCE", kHand},
        {kSlotVocoder, V::kFirstLevel + 3, "BAND 4 LEVEL", kHand},
        {kSlotVocoder, V::kFirstHold, "FORMANT HOLD BAND 1 LEVEL", kArrow}, // dim without hold
        {kSlotVocoder, V::kSwitchHpfGate, "HPF GATE", kHand},
        {kSlotTimbre0, 17, "FILTER 1 CUTOFF", kHand},
        {kSlotTimbre0, L::kRoutingLed + 1, "FILTER ROUTING", kHand},
        {kSlotArp, A::kSwing, "SWING", kHand},
        {kSlotArp, A::kType, "TYPE", kHand},
        {kSlotArp, A::kLatch, "LATCH", kHand},
        {kSlotDetail0, 0, "KNOB 1 ASSIGN", kHand},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        CBaseWindow* window = Window(c.slot);
        ASSERT_NE(window, nullptr);
        Front(window);
        CMessageWindowLayer* message = window->GetMessageWindow();
        ASSERT_NE(message, nullptr);
        int bx = 0, by = 0;
        ASSERT_TRUE(BarePoint(window, &bx, &by));
        QtInput::Move(window, bx, by);
        EXPECT_FALSE(message->IsShowing());
        EXPECT_EQ(CIxoMouse::GetCursorIndex(), kArrow);

        int x = 0, y = 0;
        CentreOf(window->m_pMainLayer, c.control, &x, &y);
        QtInput::Move(window, x, y);
        EXPECT_TRUE(message->IsShowing());
        EXPECT_STREQ(message->GetCaption(), c.caption);
        EXPECT_EQ(CIxoMouse::GetCursorIndex(), c.cursor);
        // A second move over the same control changes nothing.
        QtInput::Move(window, x + 1, y);
        EXPECT_TRUE(message->IsShowing());
        EXPECT_EQ(CIxoMouse::GetCursorIndex(), c.cursor);

        // Straight from the control onto the background.
        QtInput::Move(window, bx, by);
        EXPECT_FALSE(message->IsShowing());
        EXPECT_EQ(CIxoMouse::GetCursorIndex(), kArrow);
    }
}

// An LED group's caption stands beside one LED of the group, whichever is under the pointer.
TEST_F(PointerHoverTest, ATimbreLedGroupCaptionKeepsItsPlace) {
    ASSERT_NE(m_editor, nullptr);
    CBaseWindow* window = Window(kSlotTimbre0);
    ASSERT_NE(window, nullptr);
    Front(window);
    CMessageWindowLayer* message = window->GetMessageWindow();
    ASSERT_NE(message, nullptr);
    struct Case {
        int hovered, beside;
        const char* caption;
    } cases[] = {
        {L::kRoutingLed, L::kRoutingLed + 2, "FILTER ROUTING"},
        {L::kRoutingLed + 3, L::kRoutingLed + 2, "FILTER ROUTING"},
        {L::kOsc1ModLed, L::kOsc1ModLed + 2, "OSC 1 OSC MOD"},
        {L::kOsc1ModLed + 3, L::kOsc1ModLed + 2, "OSC 1 OSC MOD"},
        {L::kSyncLed, L::kRingLed, "OSC 2 OSC MOD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hovered);
        int x = 0, y = 0;
        CentreOf(window->m_pMainLayer, c.hovered, &x, &y);
        QtInput::Move(window, x, y);
        EXPECT_STREQ(message->GetCaption(), c.caption);
        int bx = 0, by = 0;
        message->CalcWindowPosition(message->CalcWindowWidth(), &bx, &by);
        const tagIxoRect& led = window->m_pMainLayer->GetControl(c.beside)->m_sRect;
        EXPECT_EQ(bx, led.right + 6);
        EXPECT_EQ(by, led.top);
    }
}

} // namespace
