/*
 * Checks a two-state switch drawn from a four-frame strip: its size, the frame it shows, and what
 * a click reports. The fixture creates the switch and places it on the layer, which also hooks up
 * the logging listener. Tests then call the mouse handlers directly and read the outcome as a
 * pixel colour or as the log gathered since the last Take.
 */
#include "CIxoCtrlSwitch.h"
#include "ControlTestSupport.h"

namespace {

class SwitchTest : public ControlFixture {
protected:
    void SetUp() override {
        ControlFixture::SetUp();
        // Two states of 8 x 6 frames: 0 released, 1 pressed, 2 released, 3 pressed.
        tagIxoCtrlSwitchParam param{20, 30, 0, 0, m_strip.get(), nullptr, 0, 0, 2, 0};
        ASSERT_TRUE(m_switch.Create(&param, 4, 9));
        Place(&m_switch);
    }
    uint32_t Shown() {
        // Forces a repaint, so the colour follows the current state even when no redraw was
        // marked; (24, 33) is pixel 4, 3 of the 8 x 6 frame.
        m_switch.Update(true, false);
        return Pixel(24, 33);
    }

    std::unique_ptr<CIxoBmp> m_strip = MakeStrip(8, 6, 4);
    CIxoCtrlSwitch m_switch;
};

TEST_F(SwitchTest, CreateSizesFromTheStripAndSetsTheCreatedFlag) {
    CIxoCtrlSwitch other;
    tagIxoCtrlSwitchParam param{20, 30, 0, 0, m_strip.get(), nullptr, 0, 0, 2, 0};
    ASSERT_TRUE(other.Create(&param, 1, 2));
    EXPECT_TRUE(other.m_bCreated);
    EXPECT_EQ(other.m_sRect.right, 28);
    EXPECT_EQ(other.m_sRect.bottom, 36); // (24 / 2) / 2
    EXPECT_EQ(other.GetMaxIntValue(), 1);
    EXPECT_EQ(other.m_iExtraValue, 2);

    CIxoCtrlSwitch refused;
    param.bmp = nullptr;
    EXPECT_FALSE(refused.Create(&param, 1, 2));
    EXPECT_FALSE(refused.Create(nullptr, 1, 2));
    EXPECT_FALSE(refused.m_bCreated);

    other.Destroy();
    EXPECT_EQ(other.GetParam().width, 1); // the default record again
    EXPECT_EQ(other.GetParam().bmp, nullptr);
}

TEST_F(SwitchTest, FramesFollowStateAndPress) {
    EXPECT_EQ(Shown(), FrameColour(0));
    m_switch.SetIntValue(1, true);
    EXPECT_EQ(Shown(), FrameColour(2));
    m_switch.OnIxoMouseLButtonDown(Mouse(), 1, 1, 0);
    EXPECT_EQ(Shown(), FrameColour(3));
    m_switch.OnIxoMouseLButtonUp(Mouse(), 1, 1, 0);
    EXPECT_EQ(Shown(), FrameColour(2));

    // A negative value is a reported press: the pressed look of the lowest state.
    m_switch.SetIntValue(-1, true);
    EXPECT_EQ(m_switch.GetIntValue(), 0);
    EXPECT_EQ(Shown(), FrameColour(1));
    // 5 is clamped to the top state 1, and a non-negative value also drops the pressed look left
    // by -1, hence frame 2 and not 3.
    m_switch.SetIntValue(5, true);
    EXPECT_EQ(m_switch.GetIntValue(), 1);
    EXPECT_EQ(Shown(), FrameColour(2));
}

TEST_F(SwitchTest, OneClickReportsBeginPressedValueValueEnd) {
    m_switch.SetIntValue(1, false);
    m_switch.OnIxoMouseLButtonDown(Mouse(), 1, 1, 0);
    EXPECT_TRUE(Holds(&m_switch));
    // The sign bit on top of state 1 marks the press, so the logged number is -2147483647; the
    // release reports plain 1.
    EXPECT_EQ(m_listener.Take(), (ReportLog{"begin", "value " + std::to_string(1 | INT32_MIN)}));
    m_switch.OnIxoMouseLButtonUp(Mouse(), 1, 1, 0);
    EXPECT_EQ(m_listener.Take(), (ReportLog{"value 1", "end"}));
    EXPECT_FALSE(Holds(&m_switch));
    // A release without the capture is not the switch's.
    EXPECT_FALSE(m_switch.OnIxoMouseLButtonUp(Mouse(), 1, 1, 0));
    EXPECT_EQ(m_listener.Take(), ReportLog{});
}

TEST_F(SwitchTest, AListenerThatTakesThePressGetsItAll) {
    m_listener.m_bTakeDown = true;
    EXPECT_TRUE(m_switch.OnIxoMouseLButtonDown(Mouse(), 2, 3, 0));
    // Take drops mouse entries unless told to keep them; no begin or value follows the down.
    EXPECT_EQ(m_listener.Take(true), ReportLog{"down 2,3"});
    EXPECT_FALSE(Holds(&m_switch));
    EXPECT_FALSE(m_switch.IsPressed());
}

TEST_F(SwitchTest, ValueWithoutRedrawDoesNotMark) {
    // Uses up any pending redraw, so that the false below shows SetIntValue left no mark.
    m_switch.Update(false, false);
    m_switch.SetIntValue(1, false);
    EXPECT_EQ(m_switch.GetIntValue(), 1);
    EXPECT_FALSE(m_switch.Update(false, false));
    EXPECT_EQ(Pixel(24, 33), FrameColour(0));
}

} // namespace
