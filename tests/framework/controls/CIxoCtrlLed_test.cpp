/*
 * Tests two controls that show one frame of a picture strip, chosen by their integer value. The
 * fixture places an indicator with ten frames and checks its drawing, its value limits, its mouse
 * reports and its access to the record by word number. The last test sets a plain bitmap list
 * beside it, which draws the same way but ignores the mouse and writes the derived size back into
 * its record.
 */
#include "CIxoCtrlBitmapList.h"
#include "CIxoCtrlLed.h"
#include "ControlTestSupport.h"

namespace {

class LedTest : public ControlFixture {
protected:
    void SetUp() override {
        ControlFixture::SetUp();
        // Ten frames in a strip 40 pixels high: each 4 pixels high.
        tagIxoCtrlLedParam param{5, 6, 0, 0, m_strip.get(), nullptr, 0, 0, 0, 10};
        ASSERT_TRUE(m_led.Create(&param, 0, 0));
        Place(&m_led);
    }

    std::unique_ptr<CIxoBmp> m_strip = MakeStrip(3, 4, 10);
    CIxoCtrlLed m_led;
};

TEST_F(LedTest, FrameIsTheValue) {
    EXPECT_EQ(m_led.m_sRect.bottom, 10);
    EXPECT_EQ(m_led.GetMaxIntValue(), 9);
    EXPECT_EQ(m_led.GetParameter(3), 0); // the derived size is not written back
    m_led.SetIntValue(7, true);
    m_led.Update(false, false);
    EXPECT_EQ(Pixel(6, 6), FrameColour(7)); // strip from y 28
    m_led.SetIntValue(12, true);
    EXPECT_EQ(m_led.GetIntValue(), 9);
}

TEST_F(LedTest, BackColourFillsUnderATransparentStrip) {
    // Frame 0 becomes fully transparent, and the value is still 0, so the pixel read below can get
    // its colour from the fill alone.
    FillBmp(m_strip.get(), 0, 0, 3, 4, 0);
    m_led.SetBackColor(0xFF00FF00, true);
    m_led.Update(false, false);
    // The toolkit's fill may round a channel by one.
    const uint32_t p = Pixel(6, 7);
    EXPECT_EQ(p & 0xFFFF00FFu, 0xFF000000u);
    EXPECT_GE((p >> 8) & 0xFF, 0xFEu);
}

TEST_F(LedTest, ReleaseReportsTwiceAndATakenCaptureOnce) {
    m_led.SetIntValue(3, false);
    m_led.OnIxoMouseLButtonDown(Mouse(), 1, 1, 0);
    // While the button is down the value is reported with its top bit set, which keeps 3 apart
    // from the plain 3 of the release.
    EXPECT_EQ(m_listener.Take(), (ReportLog{"begin", "value " + std::to_string(3 | INT32_MIN)}));
    m_led.OnIxoMouseLButtonUp(Mouse(), 1, 1, 0);
    // The pair of value and end comes twice on a release; a listener must cope with a second "end"
    // for one "begin".
    EXPECT_EQ(m_listener.Take(), (ReportLog{"value 3", "end", "value 3", "end"}));

    m_led.OnIxoMouseLButtonDown(Mouse(), 1, 1, 0);
    m_listener.Take();
    CIxoCtrlLed other;
    Mouse()->SetCapture(&other);
    EXPECT_EQ(m_listener.Take(), (ReportLog{"value 3", "end"}));
}

TEST_F(LedTest, ParametersAreTheRecordWords) {
    m_led.SetParameter(9, 16, nullptr, true);
    // Word 4 stores the pointer argument, here null, and the number 99 is dropped.
    m_led.SetParameter(4, 99, nullptr, true); // the strip word takes the pointer
    m_led.SetParameter(10, 5, nullptr, true); // ignored
    EXPECT_EQ(m_led.GetParameter(9), 16);
    EXPECT_EQ(m_led.GetParameter(0), 5);
    EXPECT_EQ(m_led.GetParameter(10), 0);
    EXPECT_EQ(m_led.GetMaxIntValue(), 9); // nothing recomputed
    m_led.Destroy();
    EXPECT_EQ(m_led.GetParameter(0), 0);

    CIxoCtrlLed refused;
    tagIxoCtrlLedParam param{0, 0, 0, 0, nullptr, nullptr, 0, 0, 0, 10};
    EXPECT_FALSE(refused.Create(&param, 0, 0));
    param.bmp = m_strip.get();
    param.frames = 0; // no height to derive
    EXPECT_FALSE(refused.Create(&param, 0, 0));
}

TEST_F(LedTest, BitmapListDrawsTheFrameAndLeavesTheMouse) {
    CIxoCtrlBitmapList list;
    tagIxoCtrlBitmapListParam param{50, 50, 0, 0, m_strip.get(), nullptr, 0, 0, 0, 10};
    ASSERT_TRUE(list.Create(&param, 0, 0));
    // Unlike the indicator above, which still reads 0 for its height, the list puts the derived 3
    // x 4 into its record.
    EXPECT_EQ(list.GetParam().height, 4); // written back
    EXPECT_EQ(list.GetParam().width, 3);
    Place(&list);
    list.SetIntValue(4, true);
    list.Update(false, false);
    EXPECT_EQ(Pixel(51, 51), FrameColour(4));
    EXPECT_FALSE(list.OnIxoMouseLButtonDown(Mouse(), 1, 1, 0));
    list.SetIntValue(-3, true);
    EXPECT_EQ(list.GetIntValue(), 0);
    list.Destroy();
    EXPECT_EQ(list.GetParam().frames, 1);
}

} // namespace
