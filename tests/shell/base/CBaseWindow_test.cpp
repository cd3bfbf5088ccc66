// The base child window: placement in the frame, window-info record, menu status and the
// edit-buffer send of an activation.
#include "CDialogFlag.h"
#include "CMidiManager.h"
#include "ShellWindowFixture.h"
#include <QWidget>

namespace {

class BaseWindowTest : public ShellWindowTest {};

// Each axis is pulled back until the window ends eight pixels before the edge, and a result below
// zero becomes 0. In a client area 1024 wide, x 700 becomes 1024 - 594 - 8 = 422. In one 500 wide
// the same sum gives -102, so the window starts at 0 and overhangs on the far side.
TEST(CBaseWindowClamp, EndsEightPixelsInsideNeverNegative) {
    struct Case {
        int x, y, w, h, clientW, clientH, wantX, wantY;
    } cases[] = {
        {700, 10, 594, 425, 1024, 768, 422, 10}, // right edge
        {10, 500, 594, 425, 1024, 768, 10, 335}, // bottom edge
        {30, 40, 594, 425, 1024, 768, 30, 40},   // fits
        {700, 700, 594, 425, 500, 300, 0, 0},    // larger than the area
    };
    for (const Case& c : cases) {
        int x = c.x, y = c.y;
        CBaseWindow::ClampToClient(&x, &y, c.w, c.h, c.clientW, c.clientH);
        EXPECT_EQ(x, c.wantX) << c.x << "," << c.y;
        EXPECT_EQ(y, c.wantY) << c.x << "," << c.y;
    }
}

TEST_F(BaseWindowTest, CreateJoinsTheRecordTheTimerAndTheFrameArea) {
    tagIxoRect client;
    m_frame.GetClientRect(&client);
    // The requested x is the full client width, which cannot fit, so the clamp has to act inside
    // Create. The position read back then shows the window's own width and the gap of eight.
    CTestEditWindow* window = Open(3, 0, IxoGetRectWidth(&client), 10);
    ASSERT_NE(window, nullptr);
    int x = 0, y = 0;
    window->GetWindowPosition(&x, &y);
    EXPECT_EQ(x, IxoGetRectWidth(&client) - CTestEditWindow::kWidth - 8);
    EXPECT_EQ(m_lib.Program(3).m_sData.m_asWindowInfo[19].m_iOpen, 1);
    EXPECT_EQ(m_timer.GetListenerCount(), 1);
    EXPECT_NE(window->GetMessageWindow(), nullptr);
    EXPECT_NE(window->GetValueLayer(), nullptr);
}

TEST_F(BaseWindowTest, CloseBoxRecordsClosedAndDestroyKeepsItOpen) {
    CTestEditWindow* boxed = Open(3);
    CTestEditWindow* commanded = Open(4);
    ASSERT_TRUE(boxed && commanded);
    // TearDown calls Destroy on each entry of m_windows, so a window about to be closed through
    // its box has to leave the list first.
    Forget(boxed);
    ASSERT_NE(SubWindow(boxed), nullptr);
    // This goes through the toolkit's close event, as a click on the box does. The other window is
    // closed by Destroy(false), and the two paths must leave different open flags in the record: 0
    // for the box, 1 for the command.
    SubWindow(boxed)->close();
    Pump();
    EXPECT_EQ(m_lib.Program(3).m_sData.m_asWindowInfo[19].m_iOpen, 0);
    Close(commanded);
    EXPECT_EQ(m_lib.Program(4).m_sData.m_asWindowInfo[19].m_iOpen, 1);
    EXPECT_EQ(m_timer.GetListenerCount(), 0);
}

TEST_F(BaseWindowTest, AMovedWindowReopensFromItsRecordWhereItWasLeft) {
    CTestEditWindow* window = Open(5, 0, 40, 50);
    ASSERT_NE(window, nullptr);
    ASSERT_NE(SubWindow(window), nullptr);
    SubWindow(window)->move(120, 90);
    Pump();
    tagIxoRect left;
    window->GetWindowRect(&left);
    // Both the window rectangle and the toolkit's frame position are kept from before the first
    // reopening. Each round compares with these and not with the round before, so a shift of even
    // one pixel per reopening would show.
    const QPoint frame = SubWindow(window)->pos();
    // Reopened from what the record holds, again and again: it never walks.
    for (int start = 0; start < 3; ++start) {
        SCOPED_TRACE(start);
        // The entry is copied before Close, so that anything written to the record while closing
        // cannot change the position used for reopening.
        const tagProgramWindowInfo info = m_lib.Program(5).m_sData.m_asWindowInfo[19];
        int32_t x = 0, y = 0;
        window->GetWindowPosition(&x, &y);
        EXPECT_EQ(x, info.m_iX);
        EXPECT_EQ(y, info.m_iY);
        Close(window);
        window = Open(5, 0, info.m_iX, info.m_iY);
        ASSERT_NE(window, nullptr);
        tagIxoRect opened;
        window->GetWindowRect(&opened);
        EXPECT_EQ(opened.left, left.left);
        EXPECT_EQ(opened.top, left.top);
        ASSERT_NE(SubWindow(window), nullptr);
        EXPECT_EQ(SubWindow(window)->pos(), frame);
    }
}

TEST_F(BaseWindowTest, MenuStatusFollowsTheWindowKind) {
    CTestEditWindow* window = Open(1);
    CTestEditWindow* other = Open(2);
    ASSERT_TRUE(window && other);
    struct Case {
        uint32_t kind;
        int32_t page, globalPage;
        int status;
    } cases[] = {
        {WINKIND_BANK_LIST, 0, 0, 1},      {WINKIND_BANK_LIST, 1, 4, 14},
        {WINKIND_BANK_LIST, 1, 2, 12},     {WINKIND_PROGRAM_LIST, -1, 0, 1},
        {WINKIND_MIDI_MONITOR, -1, 0, 13}, {WINKIND_STATUS_LOG, -1, 0, 13},
        {WINKIND_OTHER, -1, 0, 13},        {WINKIND_TIMBRE_EDIT, -1, 0, 2},
        {WINKIND_PROGRAM_EDIT, -1, 0, 2},
    };
    // One open window is given each kind and page in turn by writing its fields. The two bank list
    // rows on page 1 expect 10 plus the global page: 4 gives 14 and 2 gives 12.
    for (const Case& c : cases) {
        window->m_sWindowId.m_uWindowKind = c.kind;
        window->m_iPage = c.page;
        window->m_iGlobalPage = c.globalPage;
        m_menu.SetMenuStatus(0);
        // Activating the other window first makes the activation of the tested window a real
        // change of the active window, which is what sets the menu status.
        other->Activate();
        Pump();
        window->Activate();
        Pump();
        EXPECT_EQ(m_menu.GetMenuStatus(), c.status) << c.kind << " page " << c.page;
    }
    // A library window on a page of its own leaves the status as it was.
    window->m_sWindowId.m_uWindowKind = WINKIND_BANK_LIST;
    window->m_iPage = 2;
    other->Activate();
    Pump();
    // Set after the other window's activation has been pumped, so that the tested window's
    // activation is the only step left that could change the 13.
    m_menu.SetMenuStatus(13);
    window->Activate();
    Pump();
    EXPECT_EQ(m_menu.GetMenuStatus(), 13);
}

TEST_F(BaseWindowTest, WithoutTipsNoMessageWindowAndEveryMessageCallIsHarmless) {
    // Has to come before Open, because the message window is made, or left out, during Create. The
    // fixture's SetUp turned the preference on.
    g_sGlobal.m_bShowTipsLayer = false;
    CTestEditWindow* window = Open(6);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetMessageWindow(), nullptr);
    window->SetMessage("Cutoff", "12");
    window->ShowMessage();
    window->HideMessage();
    window->SetWindowPosition(1, 2, 3, 4);
    window->SetTimeOut(10);
}

TEST_F(BaseWindowTest, ValueLayerFollowsThePreference) {
    CTestEditWindow* window = Open(6);
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->GetValueLayer()->IsVisible());
    g_sGlobal.m_bShowValueLayer = true;
    // The argument does not choose the visibility: the layer appears although false is passed,
    // because the global preference is now on.
    window->ShowValueLayer(false);
    EXPECT_TRUE(window->GetValueLayer()->IsVisible());
}

TEST_F(BaseWindowTest, FailedCreateIsDestroyedWithoutWaiting) {
    // The first round makes the window itself refuse, the second lets the window pass and makes
    // its layer refuse, so cleanup runs from two different depths of Create.
    for (bool layerRefuses : {false, true}) {
        auto* window = new CTestEditWindow(&m_art);
        window->m_bRefuseCreate = !layerRefuses;
        window->m_bRefuseLayer = layerRefuses;
        // Returning at all shows that neither the window's nor the layer's OnDestroy waited.
        EXPECT_FALSE(window->Create(m_param, 0, 7, 10, 10, &m_mainBar));
        EXPECT_EQ(m_lib.Program(7).m_sData.m_asWindowInfo[19].m_iOpen, 0);
        // A failed Create leaves the object with its caller, which has to delete it; Open in the
        // fixture does the same.
        delete window;
    }
    EXPECT_EQ(m_timer.GetListenerCount(), 0);
    // Delivered after both windows are deleted, so a message still queued for one of them would
    // now reach a listener that is gone.
    m_bus.ExecuteSendMessage();
}

// Activation: the send runs from the bus, once, after the toolkit's handler returned.
class ActivationTest : public BaseWindowTest {
protected:
    void SetUp() override {
        // The base SetUp replaces the whole of g_sGlobal, so the manager's pointer can only be
        // stored after it.
        BaseWindowTest::SetUp();
        ASSERT_TRUE(m_manager.Create());
        g_sGlobal.m_pMidiManager = &m_manager; // no ports: every send fails
    }
    void TearDown() override {
        // The base part goes first: it destroys the windows and delivers the last queued messages
        // while the manager still exists, then clears the global pointer to it.
        BaseWindowTest::TearDown();
        m_manager.Destroy();
    }
    CMidiManager m_manager;
};

TEST_F(ActivationTest, SendIsQueuedAndRunsOnce) {
    CTestEditWindow* a = Open(12);
    CTestEditWindow* b = Open(13);
    ASSERT_TRUE(a && b);
    // Clears what opening the two windows left on the bus, so that the count taken next covers
    // only the activations below.
    m_bus.ExecuteSendMessage();
    const int before = a->GetActivationSendCount();
    g_sGlobal.m_bMessageEnabled = false; // the bus holds what is queued
    // Only processEvents is used here, not Pump, which would also deliver the bus. Window a is
    // activated twice in this run.
    b->Activate();
    QCoreApplication::processEvents();
    a->Activate();
    QCoreApplication::processEvents();
    b->Activate();
    QCoreApplication::processEvents();
    a->Activate();
    QCoreApplication::processEvents();
    EXPECT_EQ(a->GetActivationSendCount(), before); // not inside the activation
    EXPECT_GT(m_bus.GetQueueLength(), 0);
    g_sGlobal.m_bMessageEnabled = true;
    m_bus.ExecuteSendMessage();
    EXPECT_EQ(a->GetActivationSendCount(), before + 1); // two activations, one send
}

TEST_F(ActivationTest, RecordedCurrentProgramIsNotSentAgain) {
    CTestEditWindow* a = Open(12, 0);
    CTestEditWindow* b = Open(40, 0);
    ASSERT_TRUE(a && b);
    Pump();
    // The record now names library 0, program 12, which is what window a edits, so activating a
    // finds nothing to send.
    g_sGlobal.m_sCurrentProgramInfo = {true, 0, 12, &m_lib.library};
    g_sGlobal.m_pCurrentProgram = &m_lib.Program(12);
    const int before = a->GetActivationSendCount();
    a->Activate();
    Pump();
    EXPECT_EQ(a->GetActivationSendCount(), before);
    // Only the record changes here; the test leaves m_pCurrentProgram on program 12. Activating b
    // matches the new record, while a now differs from it and sends once.
    g_sGlobal.m_sCurrentProgramInfo = {true, 0, 40, &m_lib.library};
    b->Activate();
    Pump();
    a->Activate();
    Pump();
    EXPECT_EQ(a->GetActivationSendCount(), before + 1);
}

TEST_F(ActivationTest, FailedSendIsNotRetriedWhenOurOwnDialogGaveActivationBack) {
    CTestEditWindow* a = Open(12);
    CTestEditWindow* b = Open(13);
    ASSERT_TRUE(a && b);
    a->Activate();
    Pump();
    const int afterFailure = a->GetActivationSendCount();
    // Shows that a send was really attempted. With a count of zero, the later check for an
    // unchanged count would prove nothing.
    ASSERT_GT(afterFailure, 0);
    // One of our alerts takes activation and gives it back.
    CDialogFlag::Show();
    b->Activate();
    Pump();
    // The flag is down again before a is activated, so a cannot learn from the flag's present
    // state that a dialog was the cause; b was activated while it was up.
    CDialogFlag::Hide();
    a->Activate();
    Pump();
    EXPECT_EQ(a->GetActivationSendCount(), afterFailure);
    // The user coming back from another window tries again.
    b->Activate();
    Pump();
    a->Activate();
    Pump();
    EXPECT_EQ(a->GetActivationSendCount(), afterFailure + 1);
}

} // namespace
