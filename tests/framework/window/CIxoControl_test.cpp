/*
 * Drives one recording control on a 50 by 50 layer that has no window, and checks what it paints,
 * erases and reports. The fixture creates the layer but does not add the control, so a test can
 * look at it both detached and attached. Counts of draws and erases come from the recording
 * control, while painted results are read straight from the layer's offscreen bitmap. The last
 * test covers the answers a listener gives by default and needs no fixture.
 */
#include "CIxoBmp.h"
#include "CIxoControlListener.h"
#include "CIxoOffscreenContext.h"
#include "RecordingControl.h"
#include <gtest/gtest.h>

namespace {

// The row offset is added before the cast, so x then steps in whole 32-bit pixels. Nothing checks
// the range: x and y must lie inside the layer, 0 to 49 here.
uint32_t Pixel(CIxoWindowLayer& layer, int x, int y) {
    CIxoBmp* bmp = layer.GetOffscreenContext()->GetBmp();
    return reinterpret_cast<const uint32_t*>(bmp->GetPixelPtr() + y * bmp->GetRowBytes())[x];
}

class ControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_layer.Create(0, 0, 50, 50, nullptr));
        m_layer.Show(false);
    }
    // Declared first because the layer and the control both keep its address; members are
    // destroyed in reverse order, so the log goes last.
    EventLog m_log;
    CRecordingLayer m_layer{&m_log, "layer"};
    // The rectangle is left, top, right, bottom: 10 by 10 pixels, with (15, 15) well inside it.
    CRecordingControl m_control{&m_log, "c", {10, 10, 20, 20}, 0xFFFF0000};
};

TEST_F(ControlTest, RedrawIsPulledByTheMarks) {
    m_layer.AddControl(&m_control, false);
    EXPECT_TRUE(m_control.Update(false, false)); // AddControl marked it
    // The first update used up the mark, so an unforced second one has nothing to do and the draw
    // count stays at 1.
    EXPECT_FALSE(m_control.Update(false, false));
    EXPECT_EQ(m_control.m_iDraws, 1);
    EXPECT_EQ(Pixel(m_layer, 15, 15), 0xFFFF0000u);

    m_control.Show(true); // visible already, nothing marked: nothing painted
    EXPECT_EQ(m_control.m_iDraws, 1);
    m_layer.SetControlsDirty(true);
    m_control.OnIdle(30);
    EXPECT_EQ(m_control.m_iDraws, 2);
    // A true first argument paints even though OnIdle has already dealt with the mark.
    EXPECT_TRUE(m_control.Update(true, false));
    EXPECT_EQ(m_control.m_iDraws, 3);
}

TEST_F(ControlTest, HideErasesOnceAndUpdateWithoutALayerDoesNothing) {
    EXPECT_FALSE(m_control.Update(true, true)); // no layer yet
    m_layer.AddControl(&m_control, false);
    m_control.Hide(true);
    // The second call finds the control hidden already, so it must not erase again.
    m_control.Hide(true);
    EXPECT_EQ(m_control.m_iErases, 1);
    EXPECT_FALSE(m_control.m_bVisible);
}

TEST_F(ControlTest, MoveClearsTheOldPlaceAndDrawsLater) {
    m_layer.AddControl(&m_control, false);
    m_control.Update(false, false);
    EXPECT_TRUE(m_control.Move(30, 30, false));
    EXPECT_EQ(Pixel(m_layer, 15, 15), 0u);
    EXPECT_EQ(Pixel(m_layer, 35, 35), 0u); // not drawn until its next update
    // The size is kept by a move: the new left edge 30 plus the width 10 gives 40.
    EXPECT_EQ(m_control.m_sRect.right, 40);
    m_control.Update(true, false);
    EXPECT_EQ(Pixel(m_layer, 35, 35), 0xFFFF0000u);
    EXPECT_TRUE(m_control.Resize(4, 4, true));
    // Resizing keeps the top left corner, so the bottom is 30 + 4 = 34.
    EXPECT_EQ(m_control.m_sRect.bottom, 34);
}

TEST_F(ControlTest, UncreatedControlIgnoresShowMoveAndResize) {
    m_control.m_bCreated = false;
    m_control.m_bVisible = false;
    m_control.Show(true);
    EXPECT_FALSE(m_control.m_bVisible);
    EXPECT_FALSE(m_control.Move(1, 1, true));
    EXPECT_FALSE(m_control.Resize(1, 1, true));
}

TEST_F(ControlTest, BaseSettersStoreWithoutClamping) {
    m_control.SetIntValue(5, true);
    EXPECT_EQ(m_control.GetIntValue(), 5);
    // The maximum is 1, yet the 5 above was stored as given.
    EXPECT_EQ(m_control.GetMaxIntValue(), 1);
    m_control.SetFloatValue(-3.5f, true);
    EXPECT_EQ(m_control.GetFloatValue(), -3.5f);
    // This is a static shared by all controls, so the check holds only while no earlier test in
    // the process has changed it.
    EXPECT_EQ(CIxoControl::sm_iGlobalKnobMode, 2);
}

class LongPressListener : public CIxoControlListener {
public:
    bool OnIxoCtrlMouseLButtonLongDown(CIxoControl*, int32_t x, int32_t y, int32_t m) override {
        ++calls;
        // The OR is zero only if all three arguments are zero, so one check covers them.
        EXPECT_EQ(x | y | m, 0);
        return true;
    }
    int calls = 0;
};

TEST_F(ControlTest, LongPressIsReportedOnceAfterHalfASecond) {
    LongPressListener listener;
    m_control.m_pListener = &listener;
    m_control.m_iMouseDownCounter = 0;
    // Eleven steps of 30 give 330, with no report yet; six more give 510, and exactly one report
    // has come by then.
    for (int i = 0; i < 11; ++i)
        m_control.UpdateMouseDownCounter(30);
    EXPECT_EQ(m_control.m_iMouseDownCounter, 330);
    EXPECT_EQ(listener.calls, 0);
    for (int i = 0; i < 6; ++i)
        m_control.UpdateMouseDownCounter(30);
    EXPECT_EQ(m_control.m_iMouseDownCounter, 510);
    EXPECT_EQ(listener.calls, 1);
    m_control.UpdateMouseDownCounter(30);
    EXPECT_EQ(listener.calls, 1);

    // A stopped counter must not start counting again by itself, so no second report comes.
    m_control.m_iMouseDownCounter = CIxoControl::kMouseDownCounterStopped;
    m_control.UpdateMouseDownCounter(30);
    EXPECT_EQ(listener.calls, 1);
}

TEST_F(ControlTest, DestroyLeavesTheLayer) {
    m_layer.AddControl(&m_control, false);
    m_control.Destroy();
    EXPECT_EQ(m_layer.GetControlCount(), 0);
    EXPECT_FALSE(m_control.m_bCreated);
    EXPECT_EQ(m_control.m_sRect.right, 0);
}

TEST(ControlListenerTest, EveryDefaultDeclines) {
    CIxoControlListener listener;
    int32_t i = 7;
    float f = 1.0f;
    EXPECT_FALSE(listener.OnIxoCtrlDefaultIntValueRequired(nullptr, &i));
    EXPECT_FALSE(listener.OnIxoCtrlDefaultFloatValueRequired(nullptr, &f));
    EXPECT_FALSE(listener.OnIxoCtrlMouseLButtonDown(nullptr, 1, 2, 0));
    EXPECT_FALSE(listener.OnIxoCtrlDragReceive(nullptr, nullptr, 0, 0, 0, &i));
    EXPECT_FALSE(listener.OnIxoCtrlEvent(nullptr, 7, 0, nullptr));
    // Two of the calls above were handed the address of i; a default that declines must leave the
    // caller's value alone.
    EXPECT_EQ(i, 7);
}

} // namespace
