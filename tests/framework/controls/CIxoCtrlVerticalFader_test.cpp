/*
 * Checks how a vertical fader turns values into thumb offsets and mouse movement into values, and
 * that an edit is closed by one end report. Make creates the fader with a chosen range and places
 * it, which releases any capture and clears the log. Press, Drag and Release each send one mouse
 * event and return just the reports it caused, so a test reads as a sequence of gestures.
 */
#include "CIxoCtrlVerticalFader.h"
#include "ControlTestSupport.h"

namespace {

constexpr uint32_t kThumb = 0xFF2040C0;
constexpr uint32_t kBack = 0xFF808080;

class FaderTest : public ControlFixture {
protected:
    // A 20 x 100 fader at (100, 50): thumb column from x 5, 10 x 10 thumb, track of 100
    // (so 90 pixels of travel), range 0..1270.
    void Make(int32_t minimum, int32_t maximum, int32_t value) {
        // The record holds no thumb size, so the 10 x 10 read back later comes from the bitmap.
        // The last two numbers are the value change per pixel: 14 for a plain drag, 2 with Shift.
        tagIxoCtrlVerticalFaderParam param{
            100, 50, 20, 100, m_thumb.get(), m_back.get(), 0,     0,  0, 5,
            0,   0,  0,  100, minimum,       maximum,      value, 14, 2};
        ASSERT_TRUE(m_fader.Create(&param, 0, 0));
        Place(&m_fader);
    }
    ReportLog Press(int x, int y, int32_t modifiers = 0) {
        m_fader.OnIxoMouseLButtonDown(Mouse(), x, y, modifiers);
        return m_listener.Take();
    }
    ReportLog Drag(int y, int32_t modifiers = 0) {
        m_fader.OnIxoMouseMove(Mouse(), 7, y, modifiers);
        return m_listener.Take();
    }
    ReportLog Release() {
        // Released at y 0, away from the press, so a release that moved the thumb would add a
        // value report.
        m_fader.OnIxoMouseLButtonUp(Mouse(), 7, 0, 0);
        return m_listener.Take();
    }

    std::unique_ptr<CIxoBmp> m_thumb = MakeFilled(10, 10, kThumb);
    std::unique_ptr<CIxoBmp> m_back = MakeFilled(20, 100, kBack);
    CIxoCtrlVerticalFader m_fader;
};

TEST_F(FaderTest, CreateTakesTheThumbSizeAndTheInitialValue) {
    Make(0, 1270, 635);
    EXPECT_EQ(m_fader.GetParam().thumbWidth, 10);
    EXPECT_EQ(m_fader.GetParam().thumbHeight, 10);
    EXPECT_EQ(m_fader.GetIntValue(), 635);
    EXPECT_EQ(m_fader.GetThumbOffset(), 45);
    EXPECT_EQ(m_fader.m_sRect.bottom, 150);
    EXPECT_FALSE(m_fader.Create(nullptr, 0, 0));
    m_fader.Destroy();
    EXPECT_EQ(m_fader.GetParam().maximum, 16383);
    EXPECT_EQ(m_fader.GetParam().step, 128);
    EXPECT_EQ(m_fader.GetParam().fineStep, 16);
}

TEST_F(FaderTest, ValuesSitAtTheLowerStartOfTheirBand) {
    struct Case {
        int32_t minimum, maximum, value, offset;
    } const cases[] = {{0, 1270, 0, 90}, {0, 1270, 635, 45}, {0, 1270, 1270, 0},
                       {0, 1, 0, 90},    {0, 1, 1, 45},      {-10, 10, 0, 47}};
    for (const Case& c : cases) {
        Make(c.minimum, c.maximum, c.value);
        EXPECT_EQ(m_fader.GetThumbOffset(c.value), c.offset) << c.maximum << " " << c.value;
    }
}

TEST_F(FaderTest, ThumbIsDrawnAtItsOffset) {
    Make(0, 1270, 0);
    // Moves the thumb up from offset 90, so the pixels below match only if the new value reached
    // the drawing.
    m_fader.SetIntValue(635, true);
    m_fader.CalcPosition();
    m_fader.Update(true, false);
    EXPECT_EQ(Pixel(106, 95), kThumb); // top of the thumb: 50 + 45
    EXPECT_EQ(Pixel(106, 104), kThumb);
    EXPECT_EQ(Pixel(106, 94), kBack);
    EXPECT_EQ(Pixel(104, 98), kBack); // left of the thumb column
}

TEST_F(FaderTest, PressOffTheThumbJumpsItsCentreUnderThePointer) {
    struct Case {
        int y;
        int32_t value;
    } const cases[] = {{20, 1058}, {0, 1270}, {99, 0}, {50, 635}};
    for (const Case& c : cases) {
        Make(0, 1270, 635);
        EXPECT_EQ(Press(7, c.y), (ReportLog{"begin", "value " + std::to_string(c.value)})) << c.y;
        EXPECT_TRUE(m_fader.IsDragging());
        EXPECT_EQ(Release(), ReportLog{"end"});
    }
    // The jump's accumulator is not clamped: past the top it holds 1340.
    Make(0, 1270, 635);
    Press(7, 0);
    EXPECT_EQ(Drag(4), ReportLog{"value 1270"}); // 1340 - 56
    EXPECT_EQ(Drag(5), ReportLog{"value 1270"}); // reported on every move
    EXPECT_EQ(Drag(6), ReportLog{"value 1256"});
}

TEST_F(FaderTest, DragOnTheThumbMovesByTheStep) {
    Make(0, 1270, 635);
    Press(7, 50);
    EXPECT_EQ(Drag(47), ReportLog{"value 677"});
    // The Shift drag continues from 677: three pixels at 2 each add 6, where the plain drag added
    // 3 * 14 = 42.
    EXPECT_EQ(Drag(44, kIxoModifierShift), ReportLog{"value 683"});
}

TEST_F(FaderTest, PressBesideTheColumnOnlyEndsAnEdit) {
    Make(0, 1270, 635);
    EXPECT_EQ(Press(4, 50), ReportLog{});
    // The press takes the capture without starting a drag, which is why the release reports an end
    // that had no begin.
    EXPECT_TRUE(Holds(&m_fader));
    EXPECT_EQ(Drag(30), ReportLog{});
    EXPECT_EQ(Release(), ReportLog{"end"});
    EXPECT_EQ(Press(15, 50), ReportLog{}); // at thumb x + thumb width: outside too
    Release();
}

TEST_F(FaderTest, EditEndsOnceHoweverTheCaptureEnds) {
    Make(0, 1270, 635);
    Press(7, 50);
    EXPECT_EQ(Release(), ReportLog{"end"});
    EXPECT_FALSE(Holds(&m_fader));

    Press(7, 50);
    CIxoCtrlVerticalFader other;
    Mouse()->SetCapture(&other);
    EXPECT_EQ(m_listener.Take(), ReportLog{"end"});
    // Losing the capture has already closed the edit, so the later move and button-up must report
    // nothing more.
    EXPECT_FALSE(m_fader.IsDragging());
    EXPECT_EQ(Drag(40), ReportLog{});
    EXPECT_FALSE(m_fader.OnIxoMouseLButtonUp(Mouse(), 7, 40, 0));
    EXPECT_EQ(m_listener.Take(), ReportLog{});
}

TEST_F(FaderTest, EmptyRangeOrShortTrackDoesNotDivideByZero) {
    tagIxoCtrlVerticalFaderParam param = CIxoCtrlVerticalFader::sm_mInitParam;
    param.width = 20;
    param.height = 20;
    param.thumbBmp = m_thumb.get();
    param.trackLength = 10; // no travel: the thumb fills the track
    param.maximum = 100;
    ASSERT_TRUE(m_fader.Create(&param, 0, 0));
    Place(&m_fader);
    EXPECT_EQ(m_fader.GetThumbOffset(50), 0);
    // y 15 lies below the 10-pixel thumb at offset 0, so this takes the jump path, where pixels
    // are scaled to values with zero travel; the result is the minimum.
    EXPECT_EQ(Press(5, 15), (ReportLog{"begin", "value 0"}));
    Release();

    param.trackLength = 100;
    param.minimum = 5;
    param.maximum = 3;
    ASSERT_TRUE(m_fader.Create(&param, 0, 0));
    // Travel is back to 90 here, so the 0 comes from the inverted range alone.
    EXPECT_EQ(m_fader.GetThumbOffset(4), 0);
}

} // namespace
