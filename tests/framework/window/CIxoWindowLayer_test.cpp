/*
 * Checks how a layer passes presses and drags to the two controls on it, and how it adds, removes,
 * moves, resizes and destroys. Most tests compare a shared log with the exact sequence of calls.
 * Controls are asked in the order they were added, each in coordinates relative to its own corner,
 * and a press that none of them takes goes to the layer itself. The layer has no window, so a
 * screen point becomes a layer point by taking off the layer's origin.
 */
#include "CIxoMouse.h"
#include "CIxoWindowLayer.h"
#include "RecordingControl.h"
#include <gtest/gtest.h>
#include <memory>

namespace {

class LayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        CIxoMouse::Initialize();
        ASSERT_TRUE(m_layer.Create(10, 20, 100, 80, nullptr));
        m_layer.Show(false);
        // a and b overlap on x 30..39; b was added second.
        m_layer.AddControl(&m_a, false);
        m_layer.AddControl(&m_b, false);
    }
    void TearDown() override {
        // The layer is destroyed while the mouse object still exists.
        m_layer.Destroy();
        CIxoMouse::Uninitialize();
    }

    // Comes first because the layer and both controls keep its address, and so it is destroyed
    // last.
    EventLog m_log;
    CRecordingLayer m_layer{&m_log, "layer"};
    CRecordingControl m_a{&m_log, "a", {0, 0, 40, 40}};
    CRecordingControl m_b{&m_log, "b", {30, 0, 70, 40}};
};

TEST_F(LayerTest, PressGoesToTheFirstControlThatTakesIt) {
    m_a.m_bTakeMouse = false;
    // x = 35 lies in the overlap. a is asked first and declines, then b gets the same point as 35
    // - 30 = 5.
    EXPECT_TRUE(m_layer.PreMouse(EIxoMouseKind::LDown, {CIxoMouse::sm_pInstance, 35, 5, 0}));
    EXPECT_EQ(m_log, (EventLog{"a down 35,5", "b down 5,5"}));
}

TEST_F(LayerTest, PressThatNoControlTakesReachesTheLayer) {
    m_a.m_bTakeMouse = m_b.m_bTakeMouse = false;
    EXPECT_FALSE(m_layer.PreMouse(EIxoMouseKind::LDown, {CIxoMouse::sm_pInstance, 35, 5, 0}));
    EXPECT_EQ(m_log, (EventLog{"a down 35,5", "b down 5,5", "layer down 35,5"}));
}

// A control covers its left and top edges but not its right and bottom ones: a spans 0 to 39, so x
// = 40 belongs to b alone, at 40 - 30 = 10.
TEST_F(LayerTest, RightAndBottomEdgesAreOutside) {
    struct {
        int x, y;
        EventLog expected;
    } const cases[] = {
        {39, 39, {"a down 39,39"}},   {40, 5, {"b down 10,5"}},     // a's right edge
        {5, 40, {"layer down 5,40"}},                               // a's bottom edge
        {0, 0, {"a down 0,0"}},       {70, 0, {"layer down 70,0"}}, // b's right edge
    };
    for (const auto& c : cases) {
        m_log.clear();
        m_layer.PreMouse(EIxoMouseKind::LDown, {CIxoMouse::sm_pInstance, c.x, c.y, 0});
        EXPECT_EQ(m_log, c.expected) << c.x << "," << c.y;
    }
}

TEST_F(LayerTest, HiddenControlGetsNoMouseOrDrag) {
    m_a.Hide(false);
    // (5, 5) lies in a only, so with a hidden nothing stands between the point and the layer.
    m_layer.PreMouse(EIxoMouseKind::LDown, {CIxoMouse::sm_pInstance, 5, 5, 0});
    int effect = 0;
    m_layer.OnIxoDragTrackingEnterWindowGlobal(nullptr, nullptr, 15, 25, 0, &effect);
    EXPECT_EQ(m_log, (EventLog{"layer down 5,5", "layer enter 5,5"}));
}

TEST_F(LayerTest, WhileTheLayerHoldsTheCaptureItsOwnHandlerGetsTheClick) {
    // The click below lands at (5, 5), inside a, yet a is not asked: the capture sends it straight
    // to the layer's handler.
    CIxoMouse::sm_pInstance->SetCapture(&m_layer);
    // Screen coordinates: without a window the layer only takes off its origin.
    m_layer.OnIxoMouseLButtonDownGlobal(CIxoMouse::sm_pInstance, 15, 25, 0);
    CIxoMouse::sm_pInstance->ReleaseCapture();
    EXPECT_EQ(m_log, (EventLog{"layer down 5,5"}));
}

TEST_F(LayerTest, ControlsAreAddedOnceAndRemovedCleanly) {
    // A control already on the layer and a null one are both refused, and the count stays at 2.
    EXPECT_FALSE(m_layer.AddControl(&m_a, false));
    EXPECT_FALSE(m_layer.AddControl(nullptr, false));
    EXPECT_EQ(m_layer.GetControlCount(), 2);
    EXPECT_TRUE(m_layer.RemoveControl(&m_a, false));
    // Removal also clears the control's pointer back to the layer, so it cannot draw on a layer it
    // has left.
    EXPECT_EQ(m_a.m_pLayer, nullptr);
    EXPECT_FALSE(m_layer.RemoveControl(&m_a, false));
    EXPECT_EQ(m_layer.GetControl(0), &m_b);
    m_layer.RemoveAllControls();
    EXPECT_EQ(m_layer.GetControlCount(), 0);
    EXPECT_EQ(m_b.m_pLayer, nullptr);
}

// Screen coordinates below are layer coordinates + (10, 20): the layer has no window.
TEST_F(LayerTest, DragAcrossTwoControls) {
    // A control that declines the drag is still remembered as the one under it, which is why a
    // goes on to get its "in" and "leave" calls.
    m_a.m_bTakeDrag = m_b.m_bTakeDrag = false;
    m_b.m_bTakeDrop = false;
    int effect = 0;
    m_layer.OnIxoDragTrackingEnterWindowGlobal(nullptr, nullptr, 15, 25, 0, &effect);
    m_layer.OnIxoDragTrackingInWindowGlobal(nullptr, nullptr, 20, 25, 0, &effect);
    EXPECT_EQ(m_log, (EventLog{"a enter 5,5", "layer enter 5,5", "a in 10,5"}));

    m_log.clear(); // over b only: a leaves in the same call in which b enters
    // 60 - 10 = 50 in the layer, and 50 - 30 = 20 in b.
    m_layer.OnIxoDragTrackingInWindowGlobal(nullptr, nullptr, 60, 25, 0, &effect);
    EXPECT_EQ(m_log, (EventLog{"a leave", "b enter 20,5"}));

    m_log.clear(); // b refuses the drop: receive, then leave, then the layer decides
    EXPECT_FALSE(m_layer.OnIxoDragReceiveGlobal(nullptr, nullptr, 60, 25, 0, &effect));
    EXPECT_EQ(m_log, (EventLog{"b drop 20,5", "b leave", "layer drop 50,5"}));
    // Both marks must be down after a drop, even a refused one, or the next drag would start with
    // a stale leave.
    EXPECT_FALSE(m_a.m_bDragInside || m_b.m_bDragInside);
}

TEST_F(LayerTest, DropTakenByAControlEndsThere) {
    int effect = 0;
    m_layer.OnIxoDragTrackingEnterWindowGlobal(nullptr, nullptr, 60, 25, 0, &effect);
    m_log.clear();
    m_b.m_iEffect = 2;
    EXPECT_TRUE(m_layer.OnIxoDragReceiveGlobal(nullptr, nullptr, 60, 25, 0, &effect));
    // No leave and no call to the layer follow a drop that was taken; the control's effect comes
    // back through the caller's pointer.
    EXPECT_EQ(m_log, (EventLog{"b drop 20,5"}));
    EXPECT_EQ(effect, 2);
}

TEST_F(LayerTest, InOverlapOnlyTheFirstTakerIsAsked) {
    int effect = 0;
    // The drag is first seen by a move with no enter before it. a still gets an enter, since it
    // was not inside until now, and b is not asked because a takes it.
    m_layer.OnIxoDragTrackingInWindowGlobal(nullptr, nullptr, 45, 25, 0, &effect);
    EXPECT_EQ(m_log, (EventLog{"a enter 35,5"}));
    m_log.clear();
    EXPECT_FALSE(m_layer.OnIxoDragTrackingLeaveWindowGlobal(nullptr));
    // The control under the drag hears of the leave before the layer does.
    EXPECT_EQ(m_log, (EventLog{"a leave", "layer leave"}));
}

TEST_F(LayerTest, HideMovesAndOperationsOnAnUncreatedLayer) {
    CRecordingLayer idle(&m_log, "idle");
    EXPECT_FALSE(idle.Show(true));
    EXPECT_FALSE(idle.Hide(true));
    EXPECT_FALSE(idle.Destroy());
    tagIxoPoint point{1, 2};
    EXPECT_FALSE(idle.GlobalToLocal(&point));
    EXPECT_EQ(idle.GetWidth(), 0);

    m_layer.Move(50, 60, false);
    EXPECT_EQ(m_layer.GetRect().left, 50);
    // The height of 80 is kept: 60 + 80 = 140.
    EXPECT_EQ(m_layer.GetRect().bottom, 140);
    EXPECT_TRUE(m_layer.Resize(30, 40, false));
    EXPECT_EQ(m_layer.GetWidth(), 30);
    // The left edge stays at 50, and 50 + 30 = 80.
    EXPECT_EQ(m_layer.GetRect().right, 80);
}

TEST(LayerLifeTest, RefusedDestroyKeepsTheLayer) {
    EventLog log;
    auto layer = std::make_unique<CRecordingLayer>(&log, "stubborn");
    ASSERT_TRUE(layer->Create(0, 0, 8, 8, nullptr));
    layer->Show(false);
    // The layer's own hook refuses, and a refused Destroy must change nothing: it stays created,
    // visible and 8 wide.
    layer->m_bAcceptDestroy = false;
    EXPECT_FALSE(layer->Destroy());
    EXPECT_TRUE(layer->IsCreated());
    EXPECT_TRUE(layer->IsVisible());
    EXPECT_EQ(layer->GetWidth(), 8);
}

} // namespace
