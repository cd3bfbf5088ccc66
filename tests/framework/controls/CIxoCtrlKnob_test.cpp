/*
 * Drives a rotary knob through mouse presses and drags and compares what its listener receives.
 * Make sets the global drag mode and a fresh range and value; Press and Drag then send one event
 * each and return the reports it caused. The press fixes the starting point and captures the
 * mouse, and the moves after it are measured from there, so a test needs its events in that order.
 * The last tests cover the choice of the picture and the records that Create refuses.
 */
#include "CIxoCtrlKnob.h"
#include "ControlTestSupport.h"

namespace {

class KnobTest : public ControlFixture {
protected:
    void SetUp() override {
        ControlFixture::SetUp();
        // The drag mode is a static shared by the knobs, and Make overwrites it. It is restored in
        // TearDown so that later tests don't inherit it.
        m_savedMode = CIxoControl::sm_iGlobalKnobMode;
    }
    void TearDown() override {
        CIxoControl::sm_iGlobalKnobMode = m_savedMode;
        ControlFixture::TearDown();
    }

    // A 40 x 40 knob at (10, 10).
    void Make(int32_t minimum, int32_t maximum, int32_t value, int32_t mode, int32_t step = 7) {
        CIxoControl::sm_iGlobalKnobMode = mode;
        // Width and height 0 make the knob take its size from the strip, 40 x 40 per frame. Its
        // centre is therefore (20, 20) in the local coordinates of Press and Drag.
        tagIxoCtrlKnobParam param{10, 10, 0, 0,       m_strip.get(), nullptr, 0,
                                  0,  2,  0, minimum, maximum,       step};
        ASSERT_TRUE(m_knob.Create(&param, 3, 0));
        Place(&m_knob);
        m_knob.SetIntValue(value, true);
    }
    // The listener stores what the knob reports, as the application's does.
    ReportLog Press(int x, int y, int32_t modifiers = 0) {
        m_knob.OnIxoMouseLButtonDown(Mouse(), x, y, modifiers);
        return m_listener.Take();
    }
    ReportLog Drag(int x, int y, int32_t modifiers = 0) {
        m_knob.OnIxoMouseMove(Mouse(), x, y, modifiers);
        return m_listener.Take();
    }

    std::unique_ptr<CIxoBmp> m_strip = MakeStrip(40, 40, 2);
    CIxoCtrlKnob m_knob;
    int32_t m_savedMode = 2;
};

TEST_F(KnobTest, CircularPressPointsTheKnobAtTheMouse) {
    struct Case {
        // Straight up is the middle of the range, 63 of 127. Straight down reads as the minimum
        // while a point four pixels to its right reads as the maximum, since both ends of the
        // sweep meet at the bottom.
        int x, y, value;
    } const cases[] = {{20, 0, 63}, {0, 20, 26}, {40, 20, 100}, {20, 40, 0}, {24, 40, 127}};
    for (const Case& c : cases) {
        Make(0, 127, 50, CIxoCtrlKnob::kModeCircular);
        EXPECT_EQ(Press(c.x, c.y), (ReportLog{"begin", "value " + std::to_string(c.value)}))
            << c.x << "," << c.y;
        EXPECT_TRUE(Holds(&m_knob));
        m_knob.OnIxoMouseLButtonUp(Mouse(), c.x, c.y, 0);
        EXPECT_EQ(m_listener.Take(), ReportLog{"end"});
        EXPECT_FALSE(Holds(&m_knob));
    }
}

TEST_F(KnobTest, CircularDragStaysAtTheEndItLeftAcrossTheGap) {
    Make(0, 127, 0, CIxoCtrlKnob::kModeCircular);
    EXPECT_NEAR(m_knob.GetAngleFraction(33, 35), 0.95f, 0.01f);
    EXPECT_EQ(Press(33, 35), (ReportLog{"begin", "value 120"}));
    // A fraction of 0.0 is 0.95 away from the last one, more than half the range, so the knob goes
    // to the end it was near and doesn't jump to 0.
    EXPECT_EQ(Drag(17, 40), ReportLog{"value 127"}); // lower-left half of the gap reads 0.0
    EXPECT_EQ(Drag(0, 20), ReportLog{});             // still more than half a range away
    EXPECT_EQ(Drag(20, 0), ReportLog{"value 63"});   // within half of 0.95: follows again
}

TEST_F(KnobTest, RelativeTurnAddsToTheValue) {
    Make(0, 127, 50, CIxoCtrlKnob::kModeRelativeCircular);
    EXPECT_EQ(Press(20, 0), ReportLog{"begin"});
    EXPECT_EQ(Drag(40, 20), ReportLog{"value 88"}); // a quarter turn clockwise

    // Far from the centre a pixel turns too little for a unit: the start point is kept.
    Make(0, 127, 50, CIxoCtrlKnob::kModeRelativeCircular);
    // The mouse is 120 pixels above the centre. A quarter turn is worth 38 units, so four pixels
    // sideways (1.9 degrees) give about 0.8 of a unit and five (2.4 degrees) just over one. If
    // each move reset the starting point, such a slow drag would never change the value.
    Press(20, -100);
    for (int x = 21; x < 25; ++x)
        EXPECT_EQ(Drag(x, -100), ReportLog{}) << x;
    EXPECT_EQ(Drag(25, -100), ReportLog{"value 51"});
}

TEST_F(KnobTest, RelativeAndLinearDragsUndoTheExcessBeyondAnEnd) {
    Make(0, 127, 120, CIxoCtrlKnob::kModeRelativeCircular);
    Press(20, 0);
    // The quarter turn adds 38 to 120. Turning back by 45 degrees takes 19 off the held 158, not
    // off the shown 127, so the value comes back to 120 exactly where the drag began.
    EXPECT_EQ(Drag(40, 20), ReportLog{"value 127"}); // 158 held
    EXPECT_EQ(Drag(34, 6), ReportLog{"value 127"});  // 139: reported although unchanged
    EXPECT_EQ(Drag(20, 0), ReportLog{"value 120"});

    Make(0, 127, 119, CIxoCtrlKnob::kModeLinear);
    Press(20, 20);
    EXPECT_EQ(Drag(20, 17), ReportLog{"value 127"}); // 140 held
    EXPECT_EQ(Drag(20, 18), ReportLog{});            // 133: unchanged, not reported
    EXPECT_EQ(Drag(20, 20), ReportLog{"value 119"});
}

TEST_F(KnobTest, LinearDragStepsToMultiplesInTheDirectionOfMotion) {
    struct Case {
        // Moving up raises the value. The first pixel goes to the next multiple of 7 in the
        // direction of motion, so 15 becomes 14 or 21 and -15 becomes -21 or -14; from 70, three
        // pixels give 70 + 3 * 7 = 91. With shift a pixel counts 1, giving 73.
        int32_t minimum, maximum, start, modifiers, dy, value;
    } const cases[] = {
        {0, 127, 70, 0, -3, 91},     {0, 127, 70, kIxoModifierShift, -3, 73},
        {-100, 100, 15, 0, 1, 14},   {-100, 100, 15, 0, -1, 21},
        {-100, 100, -15, 0, 1, -21}, {-100, 100, -15, 0, -1, -14},
    };
    for (const Case& c : cases) {
        Make(c.minimum, c.maximum, c.start, CIxoCtrlKnob::kModeLinear);
        EXPECT_EQ(Press(20, 20), (ReportLog{"begin", "value " + std::to_string(c.start)}));
        EXPECT_EQ(Drag(20, 20 + c.dy, c.modifiers), ReportLog{"value " + std::to_string(c.value)})
            << c.start << " " << c.dy;
    }
}

TEST_F(KnobTest, OptionSwapsCircularAndLinear) {
    struct Case {
        // The relative mode has no counterpart of its own: with the option key it becomes linear,
        // as circular does.
        int32_t global, used;
    } const cases[] = {{CIxoCtrlKnob::kModeLinear, CIxoCtrlKnob::kModeCircular},
                       {CIxoCtrlKnob::kModeCircular, CIxoCtrlKnob::kModeLinear},
                       {CIxoCtrlKnob::kModeRelativeCircular, CIxoCtrlKnob::kModeLinear}};
    for (const Case& c : cases) {
        Make(0, 127, 50, c.global);
        Press(20, 0, kIxoModifierOption);
        EXPECT_EQ(m_knob.GetDragMode(), c.used) << c.global;
        m_knob.OnIxoMouseLButtonUp(Mouse(), 20, 0, 0);
    }
}

TEST_F(KnobTest, CommandClickAppliesTheListenersDefault) {
    Make(0, 127, 10, CIxoCtrlKnob::kModeLinear);
    // This clears the redraw mark left by Make, so the mark found after the click comes from the
    // click.
    m_knob.Update(false, false);
    m_listener.m_bHasDefault = true;
    m_listener.m_iDefault = 64;
    EXPECT_EQ(Press(20, 20, kIxoModifierCommand), (ReportLog{"begin", "value 64"}));
    EXPECT_EQ(m_knob.GetIntValue(), 64);
    EXPECT_TRUE(m_knob.Update(false, false)); // marked for redraw

    // Without a default the press goes on from the current value.
    Make(0, 127, 10, CIxoCtrlKnob::kModeLinear);
    m_listener.m_bHasDefault = false;
    EXPECT_EQ(Press(20, 20, kIxoModifierCommand), (ReportLog{"begin", "value 10"}));
}

TEST_F(KnobTest, AListenerThatTakesThePressStopsTheKnob) {
    Make(0, 127, 10, CIxoCtrlKnob::kModeCircular);
    m_listener.m_bTakeDown = true;
    EXPECT_TRUE(m_knob.OnIxoMouseLButtonDown(Mouse(), 20, 0, 0));
    // Take(true) also returns mouse entries such as "down 20,0", which the plain Take() in Press
    // leaves out.
    EXPECT_EQ(m_listener.Take(true), ReportLog{"down 20,0"});
    EXPECT_FALSE(Holds(&m_knob));
    EXPECT_EQ(Drag(20, 10), ReportLog{}); // moves do nothing without the capture

    // A double click the listener leaves alone is a press.
    m_listener.m_bTakeDown = false;
    m_knob.OnIxoMouseLButtonDoubleClick(Mouse(), 20, 0, 0);
    EXPECT_EQ(m_listener.Take(true), (ReportLog{"double 20,0", "down 20,0", "begin", "value 63"}));
}

TEST_F(KnobTest, LosingTheCaptureEndsTheEdit) {
    Make(0, 127, 10, CIxoCtrlKnob::kModeLinear);
    Press(20, 20);
    CIxoCtrlKnob other;
    Mouse()->SetCapture(&other);
    EXPECT_EQ(m_listener.Take(), ReportLog{"end"});
    // The capture is given up before other goes out of scope. The move that follows must not
    // revive the ended edit.
    Mouse()->ReleaseCapture();
    EXPECT_EQ(Drag(20, 0), ReportLog{});
}

TEST_F(KnobTest, FrameFollowsTheValueOverTheMaximum) {
    auto strip = MakeStrip(2, 2, 128);
    tagIxoCtrlKnobParam param{0, 0, 0, 0, strip.get(), nullptr, 0, 0, 128, 0, 0, 1778, 7};
    ASSERT_TRUE(m_knob.Create(&param, 0, 0));
    struct Case {
        // The rows agree with value * 128 / (1778 + 1), cut to a whole number: 889 gives 63.96 and
        // so frame 63, 890 gives 64.04 and so frame 64. The maximum itself gives 127.9, which
        // stays within the 128 frames.
        int32_t value, frame;
    } const cases[] = {{0, 0},    {13, 0},     {14, 1},     {889, 63},
                       {890, 64}, {1777, 127}, {1778, 127}, {-5, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(m_knob.GetFrame(c.value), c.frame) << c.value;

    Place(&m_knob);
    m_knob.SetIntValue(889, true);
    m_knob.Update(false, false);
    EXPECT_EQ(Pixel(1, 1), FrameColour(63));

    // A zero maximum or a single picture always shows frame 0.
    param.maximum = 0;
    param.minimum = -10;
    ASSERT_TRUE(m_knob.Create(&param, 0, 0));
    EXPECT_EQ(m_knob.GetFrame(-10), 0);
    param = {0, 0, 2, 2, strip.get(), nullptr, 0, 0, 1, 0, 0, 127, 7};
    ASSERT_TRUE(m_knob.Create(&param, 0, 0));
    EXPECT_EQ(m_knob.GetFrame(127), 0);
}

TEST_F(KnobTest, CreateRefusesMissingStripAndRecord) {
    tagIxoCtrlKnobParam param{0, 0, 0, 0, nullptr, nullptr, 0, 0, 2, 0, 0, 127, 7};
    EXPECT_FALSE(m_knob.Create(&param, 0, 0));
    EXPECT_FALSE(m_knob.Create(nullptr, 0, 0));
    param.bmp = m_strip.get();
    param.frames = 0; // no height to derive
    EXPECT_FALSE(m_knob.Create(&param, 0, 0));
}

} // namespace
