/*
 * Presses, drags and releases a bitmap button and checks its pixels, its hold on the mouse and the
 * reports to its listener. Most tests call the mouse handlers directly with points relative to the
 * button; one sends Qt events with window points. A press takes the mouse and reports nothing; the
 * release then reports the value if it lies inside, or only the end of the edit if outside.
 */
#include "CIxoCtrlButton.h"
#include "ControlTestSupport.h"

namespace {

class ButtonTest : public ControlFixture {
protected:
    void SetUp() override {
        ControlFixture::SetUp();
        // One state: frame 0 released, frame 1 pressed, 10 x 5 each, over a background.
        tagIxoCtrlButtonParam param{40, 50, 0, 0, m_strip.get(), m_back.get(), 3, 4, 1, 0};
        ASSERT_TRUE(m_button.Create(&param, 0, 0));
        Place(&m_button);
    }
    uint32_t Shown() {
        // Redraws first, so the pixel shows the current state; (45, 52) lies at (5, 2) inside the
        // button.
        m_button.Update(false, false);
        return Pixel(45, 52);
    }

    // The button gets plain pointers to both bitmaps, so they are declared before it and outlive
    // it.
    std::unique_ptr<CIxoBmp> m_strip = MakeStrip(10, 5, 2);
    std::unique_ptr<CIxoBmp> m_back = MakeFilled(20, 20, 0xFF123456);
    CIxoCtrlButton m_button;
};

TEST_F(ButtonTest, CreateWritesTheDerivedSizeBack) {
    EXPECT_EQ(m_button.GetParam().width, 10);
    EXPECT_EQ(m_button.GetParam().height, 5); // 10 / (1 x 2)
    EXPECT_EQ(m_button.m_sRect.bottom, 55);
    CIxoCtrlButton refused;
    EXPECT_FALSE(refused.Create(nullptr, 0, 0));
}

TEST_F(ButtonTest, ReleaseInsideReportsTheValueOnly) {
    EXPECT_EQ(Shown(), FrameColour(0));
    m_button.OnIxoMouseLButtonDown(Mouse(), 2, 2, 0);
    EXPECT_TRUE(Holds(&m_button));
    EXPECT_EQ(Shown(), FrameColour(1));
    EXPECT_EQ(m_listener.Take(), ReportLog{}); // no begin edit
    m_button.OnIxoMouseLButtonUp(Mouse(), 2, 2, 0);
    EXPECT_EQ(m_listener.Take(), ReportLog{"value 0"});
    EXPECT_FALSE(Holds(&m_button));
    EXPECT_EQ(Shown(), FrameColour(0));
}

TEST_F(ButtonTest, TwoFastClicksInAWindowCountTwice) {
    CControlWindow window(&m_layer, 100, 80);
    m_layer.AddControl(&m_button, false);
    QtInput::DoubleClick(window.Get(), 42, 52);
    EXPECT_EQ(m_listener.Take(), (ReportLog{"value 0", "value 0"}));
    EXPECT_FALSE(Holds(&m_button));
    QtInput::Click(window.Get(), 42, 52); // and a third, slower one once more
    EXPECT_EQ(m_listener.Take(), ReportLog{"value 0"});
    m_layer.RemoveAllControls();
}

TEST_F(ButtonTest, DraggingOutAndBackTogglesThePressedLook) {
    m_button.OnIxoMouseLButtonDown(Mouse(), 2, 2, 0);
    struct Step {
        int x, y;
        // The button covers x 0 to 9 and y 0 to 4, so 10, 5 and -1 are just outside.
        bool pressed;
    } const steps[] = {{10, 2, false}, {9, 4, true}, {2, -1, false}, {0, 0, true}, {2, 5, false}};
    for (const Step& s : steps) {
        m_button.OnIxoMouseMove(Mouse(), s.x, s.y, 0);
        EXPECT_EQ(m_button.IsPressed(), s.pressed) << s.x << "," << s.y;
        EXPECT_EQ(Shown(), FrameColour(s.pressed ? 1 : 0));
    }
    m_button.OnIxoMouseLButtonUp(Mouse(), 2, 5, 0);
    EXPECT_EQ(m_listener.Take(), ReportLog{"end"}); // released outside: end edit only
}

TEST_F(ButtonTest, BackgroundShowsWhereTheStripIsTransparent) {
    FillBmp(m_strip.get(), 0, 0, 10, 5, 0);
    // Filling the strip does not tell the button, so the redraw is requested by hand.
    m_button.m_bNeedDraw = true;
    EXPECT_EQ(Shown(), 0xFF123456u);
}

TEST_F(ButtonTest, ValueIsClampedByTheStateCount) {
    m_button.SetIntValue(3, true);
    // One state leaves 0 as the sole value.
    EXPECT_EQ(m_button.GetIntValue(), 0);
    m_button.SetIntValue(-2, true);
    EXPECT_EQ(m_button.GetIntValue(), 0);
}

TEST_F(ButtonTest, CaptureTakenAwayClearsThePress) {
    m_button.OnIxoMouseLButtonDown(Mouse(), 2, 2, 0);
    Mouse()->ReleaseCapture();
    EXPECT_FALSE(m_button.IsPressed());
    // Without the capture the release is not handled, so no value is reported.
    EXPECT_FALSE(m_button.OnIxoMouseLButtonUp(Mouse(), 2, 2, 0));
    EXPECT_EQ(m_listener.Take(), ReportLog{});
}

} // namespace
