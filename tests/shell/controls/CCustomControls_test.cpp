// Value scaling, disabled looks, wheel steps and background offsets of the application
// controls, checked against worked numbers.
#include "CCustomBitmapList.h"
#include "CCustomButton.h"
#include "CCustomEditText.h"
#include "CCustomKnob.h"
#include "CCustomLed.h"
#include "CCustomSlider.h"
#include "CCustomStaticText.h"
#include "CCustomSwitch.h"
#include "CIxoBmp.h"
#include "CIxoControlListener.h"
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// Keeps the reported values in order of arrival, so a test can check both what was reported and
// that nothing else was.
struct Reports : CIxoControlListener {
    void OnIxoCtrlIntValueChanged(CIxoControl*, int32_t value) override { values.push_back(value); }
    std::vector<int32_t> values;
};

std::unique_ptr<CIxoBmp> Bmp(int w, int h) {
    auto bmp = std::make_unique<CIxoBmp>();
    // The check is an EXPECT because gtest's ASSERT macros return without a value and cannot be
    // used in a function that returns one.
    EXPECT_TRUE(bmp->Create(w, h));
    return bmp;
}

// Owns the bitmaps, while the control parameters carry bare pointers to them. Tests declare it
// before their controls, so that it is destroyed after them.
struct Bitmaps {
    std::unique_ptr<CIxoBmp> strip = Bmp(20, 20 * 64);
    std::unique_ptr<CIxoBmp> disabled = Bmp(20, 20 * 64);
    std::unique_ptr<CIxoBmp> special = Bmp(20, 20 * 64);
    std::unique_ptr<CIxoBmp> back = Bmp(400, 200);
    std::unique_ptr<CIxoBmp> font = Bmp(6, 9 * 128);
    std::unique_ptr<CIxoBmp> twoState = Bmp(10, 40);
};

// The result has no disabled strip and a special value of -1, which stands for none. Tests that
// need either set the field before Create.
tagCustomKnobParam KnobParam(Bitmaps& b, int min, int max, int scale) {
    return {10,  10,    b.strip.get(), b.back.get(),    64,      min,
            max, scale, nullptr,       b.special.get(), nullptr, -1};
}

tagCustomEditTextParam EditParam(Bitmaps& b, int min, int max, int scale) {
    return {5, 5, b.font.get(), b.back.get(), 4, min, max, nullptr, scale, nullptr};
}

} // namespace

TEST(CCustomKnob, ScaleZeroActsAsOneAndLimitsFollowTheFactor) {
    Bitmaps b;
    CCustomKnob knob;
    auto p = KnobParam(b, 0, 127, 0);
    ASSERT_TRUE(knob.Create(&p, 0, 0));
    EXPECT_TRUE(knob.m_bCreated);
    // Scale 0 gives the same factor of 2 as scale 1, and one value is then 7 * 2 = 14 internal
    // units: 127 gives 1778 and 64 gives 896.
    EXPECT_EQ(knob.m_iScaleFactor, 2);
    EXPECT_EQ(knob.GetMaxIntValue(), 127 * 14);
    knob.SetValue(64);
    EXPECT_EQ(knob.GetIntValue(), 896);
    // One unit below the 896 of value 64. Reading back divides and drops the remainder, so 895 /
    // 14 gives 63.
    knob.SetIntValue(895, true);
    EXPECT_EQ(knob.GetValue(), 63);
    EXPECT_EQ(knob.GetMaxValue(), 127);
    EXPECT_EQ(knob.m_iMouseDownCursor, 10);
}

TEST(CCustomKnob, SpecialStripOnlyAtTheSpecialValue) {
    Bitmaps b;
    for (int special : {64, -1}) {
        CCustomKnob knob;
        // The minimum is -1 so that -1 is a value the knob can really take. In the second round it
        // equals the special value and must still show the ordinary strip.
        auto p = KnobParam(b, -1, 127, 1);
        p.m_iSpecialValue = special;
        ASSERT_TRUE(knob.Create(&p, 0, 0));
        for (int v : {63, 64, 65, -1}) {
            knob.SetValue(v);
            const bool expectSpecial = special != -1 && v == special;
            EXPECT_EQ(knob.GetParam().bmp, expectSpecial ? b.special.get() : b.strip.get())
                << "special " << special << " value " << v;
        }
    }
}

TEST(CCustomKnob, DisablingWithoutDisabledStripHidesItWithOneSwapsTheStrip) {
    Bitmaps b;
    CCustomKnob plain;
    auto p = KnobParam(b, 0, 127, 1);
    ASSERT_TRUE(plain.Create(&p, 0, 0));
    // Hidden on purpose before the calls to SetEnabled, which override it: enabling shows the knob
    // again even though Show(false) was the last word on visibility. The second knob has a
    // disabled strip and becomes visible even on disabling.
    plain.Show(false);
    plain.SetEnabled(false);
    EXPECT_FALSE(plain.m_bVisible);
    plain.SetEnabled(true);
    EXPECT_TRUE(plain.m_bVisible);

    CCustomKnob looks;
    p.m_pBmpDisabled = b.disabled.get();
    ASSERT_TRUE(looks.Create(&p, 0, 0));
    looks.Show(false);
    looks.SetEnabled(false);
    EXPECT_TRUE(looks.m_bVisible);
    EXPECT_EQ(looks.GetParam().bmp, b.disabled.get());
}

TEST(CCustomKnob, WheelStepsTenDragStepsOrOneWithShift) {
    Bitmaps b;
    CCustomKnob knob;
    Reports reports;
    knob.m_pListener = &reports;
    auto p = KnobParam(b, 0, 127, 1);
    ASSERT_TRUE(knob.Create(&p, 0, 0));
    knob.SetIntValue(900, true);
    EXPECT_TRUE(knob.OnIxoMouseWheelMoved(nullptr, 0, 0, 1, 1, 0));
    EXPECT_TRUE(knob.OnIxoMouseWheelMoved(nullptr, 0, 0, 1, -1, 1));
    EXPECT_FALSE(knob.OnIxoMouseWheelMoved(nullptr, 0, 0, 1, 0, 0));
    // Both reports count from 900: 900 + 66 without shift and 900 - 11 with it. The wheel only
    // reports the wanted value and leaves the knob's own where it was. A delta of 0 is neither
    // handled nor reported.
    EXPECT_EQ(reports.values, (std::vector<int32_t>{966, 889}));
    knob.SetEnabled(false);
    EXPECT_FALSE(knob.OnIxoMouseWheelMoved(nullptr, 0, 0, 1, 1, 0));
    EXPECT_EQ(reports.values.size(), 2u);
}

TEST(CCustomEditText, ScalingTable) {
    Bitmaps b;
    struct Case {
        int min, max, scale, value, internal, maxInternal;
    } cases[] = {
        {20, 300, 1, 120, 1680, 4200}, // one value is 14 units
        {0, 5, 0, 3, 21, 35},          // scale 0: one value per 7 units
        {0, 100, 20, 2, 560, 28000},
        {0, 100, -1, 10, 35, 350}, // coarse: two values per 7 units
    };
    for (const Case& c : cases) {
        CCustomEditText text;
        auto p = EditParam(b, c.min, c.max, c.scale);
        ASSERT_TRUE(text.Create(&p, 0, 0));
        // Units per value times the minimum: 20 * 1680 / 120 = 280. The product comes before the
        // division because the coarse scale has 3.5 units per value, which an integer quotient
        // would cut to 3.
        EXPECT_EQ(text.GetMinIntValue(), c.min * c.internal / c.value) << c.scale;
        EXPECT_EQ(text.GetMaxIntValue(), c.maxInternal) << c.scale;
        EXPECT_EQ(text.GetMaxValue(), c.max) << c.scale;
        text.SetValue(c.value);
        EXPECT_EQ(text.GetIntValue(), c.internal) << c.scale;
        EXPECT_EQ(text.GetValue(), c.value) << c.scale;
    }
}

TEST(CCustomEditText, WheelMovesOneValueAndStaysInsideTheRange) {
    Bitmaps b;
    struct Case {
        int scale, start, delta;
        std::vector<int32_t> expected;
    } cases[] = {
        {20, 0, 1, {280}}, // one value per notch
        {0, 5, 1, {}},     // at the top already
        {0, 2, 1, {21}},   // 0..5: one value, not to the top
        {0, 0, -1, {}},    // at the bottom
        {-1, 10, 1, {38}}, // coarse: 7 / 2 units
    };
    for (const Case& c : cases) {
        CCustomEditText text;
        Reports reports;
        text.m_pListener = &reports;
        // The range has to hold each start value. The coarse case starts at 10, above the maximum
        // of 5 chosen here, so its maximum is raised to 100 afterwards.
        auto p = EditParam(b, 0, c.scale == 20 ? 100 : 5, c.scale);
        if (c.scale < 0)
            p.m_iMax = 100;
        ASSERT_TRUE(text.Create(&p, 0, 0));
        text.SetValue(c.start);
        // The call answers true even at a limit, where nothing is reported. In the coarse case 10
        // is 35 units and half of 7 is cut to 3, which gives 38.
        EXPECT_TRUE(text.OnIxoMouseWheelMoved(nullptr, 0, 0, 1, c.delta, 1));
        EXPECT_EQ(reports.values, c.expected) << c.scale << " " << c.start;
    }
}

TEST(CCustomSlider, StepsAndWheelOverItsTravel) {
    Bitmaps b;
    CCustomSlider slider;
    Reports reports;
    slider.m_pListener = &reports;
    tagCustomSliderParam p{0, 0, 20, 120, b.twoState.get(), b.back.get(), 103, 0, 127, nullptr};
    ASSERT_TRUE(slider.Create(&p, 0, 0));
    // A slider value is 10 units, so 0 to 127 spans 1270. Over a travel of 103 pixels that is 12
    // whole units per pixel.
    EXPECT_EQ(slider.GetUnitsPerPixel(), 12);
    EXPECT_EQ(slider.GetFineUnitsPerPixel(), 2);
    EXPECT_EQ(slider.GetParam().step, 12);
    EXPECT_EQ(slider.GetParam().fineStep, 2);
    slider.SetValue(64);
    EXPECT_EQ(slider.GetIntValue(), 640);
    slider.OnIxoMouseWheelMoved(nullptr, 0, 0, 1, 1, 0);
    slider.OnIxoMouseWheelMoved(nullptr, 0, 0, 1, 1, 1);
    // Both notches start from 640, since the slider keeps its value until someone sets it: plus 30
    // without shift, and plus the fine step of 2 with it.
    EXPECT_EQ(reports.values, (std::vector<int32_t>{670, 642}));
}

TEST(CCustomSlider, RefusesATravelOfZeroAndRangeChangesRecomputeTheSteps) {
    Bitmaps b;
    CCustomSlider none;
    tagCustomSliderParam p{0, 0, 20, 120, b.twoState.get(), b.back.get(), 0, 0, 127, nullptr};
    // The units per pixel come from dividing the range by the travel, so a travel of zero has no
    // usable step and Create refuses it.
    EXPECT_FALSE(none.Create(&p, 0, 0));
    EXPECT_FALSE(none.m_bCreated);

    CCustomSlider slider;
    p.m_iTravel = 100;
    ASSERT_TRUE(slider.Create(&p, 0, 0));
    slider.SetValue(100);
    // The new range is 50 * 10 = 500 units, which over 100 pixels gives 5 units per pixel. The
    // value set before stays at 100, so a caller that narrows the range has to correct the value
    // itself.
    slider.SetMaxValue(50);
    EXPECT_EQ(slider.GetMaxValue(), 50);
    EXPECT_EQ(slider.GetParam().maximum, 500);
    EXPECT_EQ(slider.GetUnitsPerPixel(), 5);
    EXPECT_EQ(slider.GetFineUnitsPerPixel(), 1);
    EXPECT_EQ(slider.GetValue(), 100); // not clamped into the new range
}

TEST(CCustomControls, BackOffsetReachesOnlyTheControlsThatHonourIt) {
    Bitmaps b;
    CCustomButton button;
    // Set before Create, so the offset has to be remembered and applied when the parameters are
    // built. The button uses it in place of its position (10, 20); the knob ignores it and keeps
    // its own (10, 10).
    button.SetBackOffset(false, 300, 40);
    tagCustomButtonParam bp{10, 20, b.twoState.get(), b.back.get(), nullptr};
    ASSERT_TRUE(button.Create(&bp, 0, 0));
    EXPECT_EQ(button.GetParam().backX, 300);
    EXPECT_EQ(button.GetParam().backY, 40);

    CCustomKnob knob;
    knob.SetBackOffset(false, 300, 40);
    auto kp = KnobParam(b, 0, 127, 1);
    ASSERT_TRUE(knob.Create(&kp, 0, 0));
    EXPECT_EQ(knob.GetParam().backX, 10);
    EXPECT_EQ(knob.GetParam().backY, 10);
}

TEST(CCustomControls, PressesWhileDisabledAreConsumedAndIgnored) {
    Bitmaps b;
    Reports reports;
    CCustomSwitch sw;
    sw.m_pListener = &reports;
    tagCustomSwitchParam sp{0, 0, b.twoState.get(), b.back.get(), nullptr};
    ASSERT_TRUE(sw.Create(&sp, 0, 0));
    sw.SetEnabled(false);
    // Answering true while disabled marks the press as handled, yet the listener hears nothing.
    EXPECT_TRUE(sw.OnIxoMouseLButtonDown(nullptr, 1, 1, 0));
    EXPECT_TRUE(reports.values.empty());
    sw.SetEnabled(true);
    sw.OnIxoMouseLButtonDown(nullptr, 1, 1, 0);
    ASSERT_EQ(reports.values.size(), 1u);
    // A press is marked in the top bit of the reported number, which makes it negative as a signed
    // 32-bit value.
    EXPECT_LT(reports.values[0], 0); // the press: bit 31 set
}

TEST(CCustomControls, LedAnswersTheRecordsRangeAndStaticTextRepaintsOnlyNewText) {
    Bitmaps b;
    CCustomLed led;
    tagCustomLedParam lp{0, 0, 10, 10, b.twoState.get(), b.back.get(), 2, 3, 1, 6, nullptr};
    ASSERT_TRUE(led.Create(&lp, 0, 0));
    EXPECT_EQ(led.GetMinValue(), 1);
    EXPECT_EQ(led.GetMaxValue(), 6);
    EXPECT_EQ(led.GetControlType(), CUSTOMCTRL_LED);

    CCustomStaticText text;
    tagCustomStaticTextParam tp{0, 0, 8, b.font.get(), nullptr, nullptr};
    ASSERT_TRUE(text.Create(&tp, 0, 0));
    char name[] = "Init";
    text.SetPtrValue(name, true);
    EXPECT_STREQ(text.GetText(), "Init");
    // Cleared by hand so that the next call alone decides the flag. The second text sits in an
    // array of its own, so skipping the repaint has to come from comparing characters, not
    // addresses.
    text.m_bNeedDraw = false;
    char same[] = "Init";
    text.SetPtrValue(same, true);
    EXPECT_FALSE(text.m_bNeedDraw);
    char longer[] = "Init 2";
    text.SetPtrValue(longer, true);
    EXPECT_TRUE(text.m_bNeedDraw);
}
