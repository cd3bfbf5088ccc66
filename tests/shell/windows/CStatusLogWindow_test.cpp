/*
 * Adds lines to the log window and checks its rows, its light and its locking. AddLog() changes
 * the row texts and sets the light to 15 at once, while the pixels follow on the next Tick(). Each
 * tick also lowers the light by one until it is 0. A tick needs m_lock; without it, neither the
 * light nor the picture moves.
 */
#include "CCustomAnalogLed.h"
#include "CCustomStaticText.h"
#include "CStatusLogLayer.h"
#include "ToolWindowFixture.h"

namespace {

class StatusLogTest : public ToolWindowFixture {
protected:
    void SetUp() override {
        ToolWindowFixture::SetUp();
        // Set before the window opens, so that no earlier position in the globals carries over.
        g_sGlobal.m_iStatusLogWindowX = g_sGlobal.m_iStatusLogWindowY = -1;
        TestApp().OpenLogWindow();
        m_window = g_sGlobal.m_pStatusLogWindow;
        ASSERT_TRUE(m_window);
        m_layer = m_window->GetLayer();
        Tick(); // the first full repaint
    }
    std::string Line(int i) const { return m_layer->GetLine(i)->GetText(); }
    int Light() const { return m_layer->GetLight()->GetIntValue(); }

    CStatusLogWindow* m_window = nullptr;
    CStatusLogLayer* m_layer = nullptr;
};

TEST_F(StatusLogTest, LinesFillFromTheTopThenTheNewestIsAtTheBottom) {
    EXPECT_EQ(m_window->GetWindowId().m_uWindowKind, uint32_t(WINKIND_STATUS_LOG));
    EXPECT_EQ(m_layer->GetWindowId().m_uLayerKind, uint32_t(LAYERKIND_LAYER));
    // Rows are 10 pixels apart from y = 65, so row 2 starts at 85. The width of 13 characters
    // covers the time, two spaces and three letters.
    auto lineArea = [&](int i) { return Area(m_layer, 19, 65 + 10 * i, 6 * 13, 9); };
    const auto empty2 = lineArea(2);
    const auto empty3 = lineArea(3);
    for (const char* text : {"one", "two", "three"})
        AddLog(text);
    EXPECT_EQ(Line(0), "12:34:56  one");
    EXPECT_EQ(Line(2), "12:34:56  three");
    EXPECT_EQ(Line(3), "");
    Tick();
    // The third line is drawn, the fourth still shows what it showed.
    EXPECT_NE(lineArea(2), empty2);
    EXPECT_EQ(lineArea(3), empty3);

    for (int i = 4; i <= 12; ++i)
        AddLog("line " + std::to_string(i));
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(Line(i), "12:34:56  line " + std::to_string(i + 4)) << i;
}

TEST_F(StatusLogTest, LightIsFullAfterALineAndOutFifteenTicksLater) {
    // Fifteen ticks are a full fade, so the light is out whatever opening the window did to it.
    Tick(15);
    EXPECT_EQ(Light(), 0);
    AddLog("busy");
    EXPECT_EQ(Light(), 15);
    Tick(14);
    EXPECT_EQ(Light(), 1);
    Tick();
    EXPECT_EQ(Light(), 0);
    // One more tick at 0 must not take the light below 0.
    Tick();
    EXPECT_EQ(Light(), 0);
}

TEST_F(StatusLogTest, ATickThatCannotTakeTheLockDrawsNothing) {
    Tick(15);
    AddLog("held");
    CIxoSemaphore::SetPlainWaitMs(1);
    ASSERT_EQ(m_lock.Wait(0), CIxoSemaphore::kWaitTaken); // someone else holds "Semaphore"
    const int drawn = m_layer->GetDrawnTicks();
    // With the lock free, three ticks would have brought the light from 15 to 12.
    Tick(3);
    EXPECT_EQ(Light(), 15);
    EXPECT_EQ(m_layer->GetDrawnTicks(), drawn);
    m_lock.Signal();
    // The skipped ticks released nothing: one unit, taken once.
    EXPECT_EQ(m_lock.Wait(0), CIxoSemaphore::kWaitTaken);
    EXPECT_EQ(m_lock.Wait(0), CIxoSemaphore::kWaitTimedOut);
    m_lock.Signal();
    // Skipped ticks are not made up for: the light drops by one, to 14.
    Tick();
    EXPECT_EQ(Light(), 14);
}

TEST_F(StatusLogTest, TheCloseBoxForgetsTheShowWordTheExitKeepsIt) {
    EXPECT_EQ(g_sGlobal.m_iStatusLogWindowShow, 1);
    m_window->OnParentClose(); // ignored
    EXPECT_EQ(g_sGlobal.m_pStatusLogWindow, m_window);
    CloseBox("Log");
    EXPECT_EQ(g_sGlobal.m_pStatusLogWindow, nullptr);
    EXPECT_EQ(g_sGlobal.m_iStatusLogWindowShow, 0);

    TestApp().OpenLogWindow();
    ASSERT_TRUE(g_sGlobal.m_pStatusLogWindow);
    EXPECT_EQ(g_sGlobal.m_iStatusLogWindowShow, 1);
    // m_window belongs to the window closed above, so the new one is reached through the global
    // pointer.
    EXPECT_TRUE(g_sGlobal.m_pStatusLogWindow->Destroy(false));
    EXPECT_EQ(g_sGlobal.m_pStatusLogWindow, nullptr);
    EXPECT_EQ(g_sGlobal.m_iStatusLogWindowShow, 1);
}

} // namespace
