// Page buttons and drag receivers: tab geometry, hover switching, labels and refusals.
#include "CCustomDragReceiver.h"
#include "CCustomPageButton.h"
#include "CIxoBmp.h"
#include "CIxoControlListener.h"
#include "CIxoOffscreenContext.h"
#include <cstring>
#include <gtest/gtest.h>
#include <initializer_list>
#include <vector>

namespace {

// Stands in for the owner of a control and keeps what it is told. The drag handler copies *effect
// at the moment of the call, so a test sees what the control had put there before it told its
// listener; -1 means the handler was not reached.
struct Reports : CIxoControlListener {
    void OnIxoCtrlIntValueChanged(CIxoControl*, int32_t value) override { values.push_back(value); }
    bool OnIxoCtrlDragTrackingEnterControl(CIxoControl*, CIxoDragFlavor*, int32_t, int32_t, int32_t,
                                           int32_t* effect) override {
        effectSeen = *effect;
        return true;
    }
    bool OnIxoCtrlMouseMove(CIxoControl* control, int32_t, int32_t, int32_t) override {
        moved = control;
        return true;
    }
    std::vector<int32_t> values;
    int effectSeen = -1;
    CIxoControl* moved = nullptr;
};

// The code goes into the green byte, so each of the 128 glyphs has a colour of its own and one
// pixel tells which glyph was drawn: 'H' (0x48) gives 0xFF004833.
uint32_t GlyphColour(int code) {
    return 0xFF000000u | (uint32_t(code) << 8) | 0x33u;
}

// 128 glyphs of 6 x 9, each a solid block of its own colour.
void MakeFont(CIxoBmp* font) {
    ASSERT_TRUE(font->Create(6, 9 * 128));
    for (int c = 0; c < 128; ++c)
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 6; ++x) {
                const uint32_t v = GlyphColour(c);
                // Glyphs are stacked downwards, so glyph c fills the rows c * 9 to c * 9 + 8 of
                // the bitmap. Copying bytes avoids any demand on the alignment of the pixel
                // pointer.
                std::memcpy(font->GetPixelPtr() + (c * 9 + y) * font->GetRowBytes() + x * 4, &v, 4);
            }
}

uint32_t Pixel(CIxoBmp* bmp, int x, int y) {
    uint32_t v;
    std::memcpy(&v, bmp->GetPixelPtr() + y * bmp->GetRowBytes() + x * 4, 4);
    return v;
}

// Tabs follow each other at width plus gap, 51 + 15 = 66: tab 0 starts at layer x 24 and tab 1 at
// 90. The x values in the tests below rest on these numbers.
tagIxoCtrlPageButtonParam Row(CIxoBmp* font, bool dragSwitch) {
    tagIxoCtrlPageButtonParam p{};
    p.m_iX = 24;
    p.m_iY = 10;
    p.m_iWidth = 200;
    p.m_iHeight = 20;
    p.m_pBmpFont = font;
    p.m_iTabWidth = 51;
    p.m_iTabHeight = 20;
    p.m_iGap = 15;
    p.m_iTextX = 0;
    p.m_iTextY = 0;
    p.m_uFrameColor = 0xFFFFFFFF;
    p.m_uSelectColor = 0xFF202020;
    p.m_bDragSwitch = dragSwitch;
    return p;
}

// A row made from Row(nullptr, dragSwitch) with a tab for each label, its reports heard.
bool MakeHeardRow(CCustomPageButton& row, Reports& reports, bool dragSwitch,
                  std::initializer_list<const char*> labels) {
    row.m_pListener = &reports;
    const auto p = Row(nullptr, dragSwitch);
    if (!row.Create(&p, 0, 0))
        return false;
    for (const char* label : labels)
        row.AddButton(label, true, true);
    return true;
}

TEST(CIxoCtrlPageButton, TabEdgesAreExclusive) {
    CCustomPageButton row;
    auto p = Row(nullptr, false);
    ASSERT_TRUE(row.Create(&p, 0, 0));
    EXPECT_EQ(row.AddButton("PROG", true, true), 0);
    EXPECT_EQ(row.AddButton("GLOBAL", true, true), 1);
    EXPECT_EQ(row.GetButton(0)->m_iLeft, 24);
    EXPECT_EQ(row.GetButton(0)->m_iRight, 75);
    EXPECT_EQ(row.GetButton(1)->m_iLeft, 90);
    EXPECT_EQ(row.GetButton(1)->m_iRight, 141);
    // Both edges of a tab are outside it: the tab from 24 to 75 takes x 25 to 74, and the one from
    // 90 to 141 takes 91 to 140. The y of 15 lies well inside the row, so x alone decides.
    struct Case {
        int x, index;
    } cases[] = {{24, -1}, {25, 0}, {74, 0}, {75, -1}, {76, -1}, {91, 1}, {140, 1}, {141, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(row.PointToIndex(c.x, 15), c.index) << c.x;
    // The row's left edge is added first: 1 + 24 = 25, the first x that hits tab 0.
    EXPECT_EQ(row.ControlPointToIndex(1, 5), 0); // the row's own coordinates
    // A disabled tab keeps its place but is not hit, though 100 lies between its edges. A hidden
    // tab behaves the same way below.
    row.SetButtonEnabled(1, false);
    EXPECT_EQ(row.PointToIndex(100, 15), -1);
    row.SetButtonEnabled(1, true);
    row.SetButtonVisible(0, false);
    EXPECT_EQ(row.PointToIndex(30, 15), -1);
    EXPECT_FALSE(row.GetButtonVisible(7));
}

TEST(CIxoCtrlPageButton, ClickReportsTheTabWithoutSelectingIt) {
    CCustomPageButton row;
    Reports reports;
    ASSERT_TRUE(MakeHeardRow(row, reports, false, {"A", "B"}));
    EXPECT_TRUE(row.OnIxoMouseLButtonDown(nullptr, 70, 5, 0));  // x 94 in the layer
    EXPECT_FALSE(row.OnIxoMouseLButtonDown(nullptr, 55, 5, 0)); // in the gap
    EXPECT_EQ(reports.values, (std::vector<int32_t>{1}));
    // The row reports the click and leaves its value alone; the selection moves when SetIntValue
    // is called.
    EXPECT_EQ(row.GetIntValue(), 0);
    // An index past the end is pulled back to the last tab, here 1. With no tabs left the value
    // falls to 0, not to -1.
    row.SetIntValue(9, true);
    EXPECT_EQ(row.GetIntValue(), 1);
    row.ClearButtons();
    row.SetIntValue(9, true);
    EXPECT_EQ(row.GetIntValue(), 0);
}

TEST(CIxoCtrlPageButton, RestingDragSwitchesOnceAfterEightHundredMs) {
    for (bool dragSwitch : {true, false}) {
        CCustomPageButton row;
        Reports reports;
        ASSERT_TRUE(MakeHeardRow(row, reports, dragSwitch, {"A", "B"}));
        int effect = -1;
        row.OnIxoDragTrackingEnterWindow(nullptr, nullptr, 70, 5, 0, &effect);
        EXPECT_EQ(reports.effectSeen, dragSwitch ? 1 : 0);
        // These are 28 calls, 840 ms in all. The first one starts the wait at 30 ms, so the last
        // one is 810 ms after it and is the first to pass 800.
        for (int t = 0; t <= 810; t += 30)
            row.OnIdle(30);
        row.OnIdle(30);
        for (int t = 0; t < 2000; t += 30) // resting longer does not switch again
            row.OnIdle(30);
        EXPECT_EQ(reports.values, dragSwitch ? std::vector<int32_t>{1} : std::vector<int32_t>{})
            << dragSwitch;
        // Moving off the tabs and back re-arms.
        row.OnIxoDragTrackingInWindow(nullptr, nullptr, 55, 5, 0, &effect);
        // The position is now 55 + 24 = 79, in the gap between the tabs. An idle call there lets
        // the row notice that no tab is under the drag.
        row.OnIdle(30);
        row.OnIxoDragTrackingInWindow(nullptr, nullptr, 70, 5, 0, &effect);
        // Thirty calls make 900 ms, and the wait runs from the first of them, so 870 ms count:
        // enough for the second report.
        for (int t = 0; t < 900; t += 30)
            row.OnIdle(30);
        EXPECT_EQ(reports.values.size(), dragSwitch ? 2u : 0u);
        row.OnIxoDragTrackingLeaveWindow(nullptr);
        EXPECT_FALSE(row.IsDragOver());
    }
}

TEST(CIxoCtrlPageButton, HoverNeedsMoreThanEightHundredMs) {
    CCustomPageButton row;
    Reports reports;
    ASSERT_TRUE(MakeHeardRow(row, reports, true, {"A"}));
    int effect = 0;
    row.OnIxoDragTrackingEnterWindow(nullptr, nullptr, 10, 5, 0, &effect);
    row.OnIdle(10);  // arms at 10
    row.OnIdle(800); // 800 since: not yet
    EXPECT_TRUE(reports.values.empty());
    // Now 801 ms have passed since the wait began, and the limit is strict: exactly 800 reported
    // nothing. Layer x is 10 + 24 = 34, hence tab 0.
    row.OnIdle(1);
    EXPECT_EQ(reports.values, (std::vector<int32_t>{0}));
}

TEST(CIxoCtrlPageButton, LabelsAreCutToTheTabAndToThirtyOneCharacters) {
    CIxoBmp font;
    MakeFont(&font);
    CCustomPageButton row;
    auto p = Row(&font, false);
    // With the row and the text offset at 0, the label starts at pixel 0, 0 of the context, and
    // the position of a character follows from the glyph size alone.
    p.m_iX = 0;
    p.m_iY = 0;
    ASSERT_TRUE(row.Create(&p, 0, 0));
    row.AddButton("ABCDEFGHIJ", true, true);
    row.AddButton("0123456789012345678901234567890123456789", true, true);
    // A tab of 51 pixels holds 51 / 6 = 8 whole glyphs. This limits drawing, while the stored
    // label has its own limit: 31 characters of the 40 given.
    EXPECT_EQ(row.GetMaxLabelChars(), 8);
    EXPECT_EQ(std::strlen(row.GetButton(1)->m_acLabel), 31u);
    row.SetIntValue(1, true);
    row.Show(false);
    CIxoOffscreenContext context(200, 20);
    row.Draw(&context);
    // x 45 and y 4 are the middle of the eighth glyph cell. The ninth would begin at x 48, so x 51
    // would show the colour of 'I' if the label were not cut.
    EXPECT_EQ(Pixel(context.GetBmp(), 7 * 6 + 3, 4), GlyphColour('H'));
    EXPECT_NE(Pixel(context.GetBmp(), 8 * 6 + 3, 4), GlyphColour('I'));
}

TEST(CIxoCtrlPageButton, RefusesEmptyRowsAndDrawsNoLabelsWithoutGlyphWidth) {
    CCustomPageButton row;
    auto p = Row(nullptr, false);
    // A width of 0, a negative height and a null record are each refused by Create.
    p.m_iWidth = 0;
    EXPECT_FALSE(row.Create(&p, 0, 0));
    p.m_iWidth = 200;
    p.m_iHeight = -1;
    EXPECT_FALSE(row.Create(&p, 0, 0));
    EXPECT_FALSE(row.Create(nullptr, 0, 0));

    CIxoBmp empty; // a font that did not load: width 0
    CCustomPageButton bare;
    p = Row(&empty, false);
    ASSERT_TRUE(bare.Create(&p, 0, 0));
    bare.AddButton("PROG", true, true);
    bare.Show(false);
    EXPECT_EQ(bare.GetMaxLabelChars(), 0);
    CIxoOffscreenContext context(300, 40);
    bare.Draw(&context); // no division by a glyph width of 0
}

TEST(CIxoCtrlDragReceiver, RefusesEmptyAreasAndForwardsToItsListener) {
    CCustomDragReceiver receiver;
    // The third value is the width, 0 here, which makes Create refuse. The last three are the
    // type, number and value read back below. The same receiver can be created after a refusal.
    tagIxoCtrlDragReceiverParam p{10, 10, 0, 20, 4, 1, 7};
    EXPECT_FALSE(receiver.Create(&p, 0, 0));
    p.m_iWidth = 30;
    ASSERT_TRUE(receiver.Create(&p, 0, 0));
    EXPECT_EQ(receiver.GetReceiverType(), 4);
    EXPECT_EQ(receiver.GetReceiverNumber(), 1);
    EXPECT_EQ(receiver.GetReceiverValue(), 7);
    EXPECT_FALSE(receiver.OnIxoMouseMove(nullptr, 1, 1, 0)); // no listener
    Reports reports;
    receiver.m_pListener = &reports;
    // The answer is the listener's own: Reports returns true, while without a listener the
    // receiver returned false.
    EXPECT_TRUE(receiver.OnIxoMouseMove(nullptr, 1, 1, 0));
    EXPECT_EQ(reports.moved, &receiver);
    int effect = 0;
    EXPECT_TRUE(receiver.OnIxoDragTrackingEnterWindow(nullptr, nullptr, 1, 1, 0, &effect));
    // The test passed in 0 and the listener saw 1, so the receiver sets the effect before it
    // forwards the call.
    EXPECT_EQ(reports.effectSeen, 1);
    EXPECT_EQ(receiver.GetControlType(), CUSTOMCTRL_DRAG_RECEIVER);
}

} // namespace
