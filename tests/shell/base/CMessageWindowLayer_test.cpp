// The message window: its size, its place beside a control and its fade.
#include "ShellWindowFixture.h"

namespace {

class MessageWindowTest : public ShellWindowTest {
protected:
    void SetUp() override {
        ShellWindowTest::SetUp();
        m_window = Open(1);
        ASSERT_NE(m_window, nullptr);
        m_message = m_window->GetMessageWindow();
        ASSERT_NE(m_message, nullptr);
    }
    CTestEditWindow* m_window = nullptr;
    CMessageWindowLayer* m_message = nullptr;
};

TEST_F(MessageWindowTest, AutoWidthFollowsTheLongerLine) {
    m_message->SetMessage("Cutoff", "127");
    // The width is six pixels per character of the longer line plus twelve: "Cutoff" gives 6 * 6 +
    // 12 = 48, and "A" gives 18.
    EXPECT_EQ(m_message->CalcWindowWidth(), 48);
    m_message->SetMessage("A", "");
    EXPECT_EQ(m_message->CalcWindowWidth(), 18);
    m_message->SetModeWidth(0);
    EXPECT_EQ(m_message->CalcWindowWidth(), 170);
    m_message->SetMessage("A caption of more than thirty-one characters", "x");
    // The caption is cut after 31 characters instead of being refused.
    EXPECT_STREQ(m_message->GetCaption(), "A caption of more than thirty-o");
}

TEST_F(MessageWindowTest, BesideTheControlOrMovedInsideTheLayer) {
    CIxoControl control;
    control.m_pLayer = m_window->GetMainLayer();
    m_message->SetWindowControl(&control);
    m_message->SetMessage("Cutoff", "127");
    struct Case {
        tagIxoRect rect;
        int x, y;
    } cases[] = {
        {{10, 20, 30, 40}, 36, 20},    // to the right, top-aligned
        {{270, 20, 290, 40}, 216, 20}, // right edge: to its left
        {{10, 185, 30, 199}, 36, 170}, // near the bottom: moved up to end there
        {{250, 190, 270, 200}, 196, 170},
    };
    // A gap of six separates window and control. On the right x is 30 + 6 = 36; on the left it is
    // 270 - 6 - 48 = 216. A top of 185 would end at 215, so the window moves up to 170 and its 30
    // rows end at 200.
    for (const Case& c : cases) {
        control.m_sRect = c.rect;
        int x = 0, y = 0;
        m_message->CalcWindowPosition(m_message->CalcWindowWidth(), &x, &y);
        EXPECT_EQ(x, c.x) << c.rect.left << "," << c.rect.top;
        EXPECT_EQ(y, c.y) << c.rect.left << "," << c.rect.top;
    }
    // In this mode the control is ignored: it is still set, with its last rectangle at (250, 190),
    // yet the place is fixed.
    m_message->SetModePosition(0);
    int x = 0, y = 0;
    m_message->CalcWindowPosition(48, &x, &y);
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, 164);
    // The control is local to this test while the message window lives until TearDown, so the
    // pointer must be taken back.
    m_message->SetWindowControl(nullptr);
}

TEST_F(MessageWindowTest, FadesInSevenTicksThenErasesAndShowRestoresFullOpacity) {
    m_message->SetMessage("Cutoff", "127");
    m_message->ShowMessage();
    m_timer.Execute();
    EXPECT_TRUE(m_message->IsDrawn());
    EXPECT_EQ(m_message->GetLastOpacity(), 255);
    EXPECT_EQ(IxoGetRectWidth(&m_message->GetLastRect()), 48);
    EXPECT_EQ(IxoGetRectHeight(&m_message->GetLastRect()), 30);
    m_message->HideMessage();
    std::vector<int> opacity;
    for (int tick = 0; tick < 7; ++tick) {
        m_timer.Execute();
        opacity.push_back(m_message->GetLastOpacity());
    }
    // Each tick takes 15 percent of 255, which is 38.25, and drops the fraction: 216.75 gives 216,
    // 178.5 gives 178. The seventh step would fall below zero and is held at 0. That tick still
    // counts as drawn; the eighth erases.
    EXPECT_EQ(opacity, (std::vector<int>{216, 178, 140, 102, 63, 25, 0}));
    EXPECT_TRUE(m_message->IsDrawn());
    m_timer.Execute();
    EXPECT_FALSE(m_message->IsDrawn());

    m_message->ShowMessage();
    m_timer.Execute();
    m_message->HideMessage();
    m_timer.Execute();
    m_timer.Execute();
    // Shown again two ticks into the fade, at opacity 178. The next tick must draw at full opacity
    // and start the countdown afresh, not carry on fading.
    m_message->ShowMessage();
    m_timer.Execute();
    EXPECT_EQ(m_message->GetLastOpacity(), 255);
    EXPECT_EQ(m_message->GetCountdown(), 200);
}

TEST_F(MessageWindowTest, ZeroSizesAndTimeOutTakeTheDefaults) {
    m_message->SetWindowPosition(7, 8, 0, 0);
    // Automatic width would hide the default, so the mode is switched to the fixed width, where
    // the zero passed above has to turn into 170.
    m_message->SetModeWidth(0);
    EXPECT_EQ(m_message->CalcWindowWidth(), 170);
    m_message->SetTimeOut(0);
    m_message->ShowMessage();
    m_timer.Execute();
    EXPECT_EQ(m_message->GetCountdown(), 200);
    EXPECT_EQ(IxoGetRectHeight(&m_message->GetLastRect()), 30);
}

} // namespace
