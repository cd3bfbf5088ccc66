/*
 * Runs a frame with two child windows on real Qt widgets and checks activation, menu bar
 * switching, coordinates, moves, creation rules and closing. The children write their callbacks to
 * a shared log, which tests compare with the exact order expected. Setup makes both children, lets
 * Qt deliver what is pending and then clears the log, so a test starts from an empty one. A test
 * that destroys or closes a child must also null the fixture's pointer, because teardown destroys
 * whichever children are still set.
 */
#include "CIxoApp.h"
#include "CIxoKey.h"
#include "CIxoMdiChildWindow.h"
#include "CIxoMdiFrameWindow.h"
#include "CIxoMenuBar.h"
#include "CIxoMouse.h"
#include "CIxoWindowWidget.h"
#include "QtInput.h"
#include "RecordingControl.h"
#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMouseEvent>
#include <array>
#include <gtest/gtest.h>
#include <string>

namespace {

CIxoMenuBar* CurrentMenuBar() {
    return CIxoMenuBar::GetCurrent();
}

// A child window that turns its callbacks into log lines and lets a test limit how far left it may
// go. It keeps only the log's address, so the log must outlive it.
class CTestChild : public CIxoMdiChildWindow {
public:
    CTestChild(EventLog* log, std::string name) : m_pLog(log), m_sName(std::move(name)) {}
    void OnActivated() override { m_pLog->push_back(m_sName + " activated"); }
    void OnDeactivated() override { m_pLog->push_back(m_sName + " deactivated"); }
    void OnMoved(int32_t x, int32_t y) override {
        m_pLog->push_back(m_sName + " moved " + std::to_string(x) + "," + std::to_string(y));
    }
    // The proposed position comes in by pointer and may be changed in place; here x is raised to
    // the minimum and y is left alone.
    void OnMoving(int32_t* x, int32_t*) override {
        if (m_iMinX > *x)
            *x = m_iMinX;
    }
    // Far to the left of the positions used here, so the limit matters only once a test raises it.
    int32_t m_iMinX = -1000;
    void OnDestroy() override {
        // Logged first, so that nothing here touches the members after the base handler has run.
        m_pLog->push_back(m_sName + " destroyed");
        CIxoMdiChildWindow::OnDestroy();
    }

private:
    EventLog* m_pLog;
    std::string m_sName;
};

class MdiTest : public ::testing::Test {
protected:
    void SetUp() override {
        CIxoMouse::Initialize();
        CIxoKey::Initialize();
        ASSERT_TRUE(m_emptyBar.LoadFromNib("main", "EmptyMenuBar"));
        ASSERT_TRUE(m_mainBar.LoadFromNib("main", "MainMenuBar"));
        // The address of a plain int, good for comparing pointers but not for calling through. A
        // test that makes the frame call its application has to install a real one first.
        m_frame.SetApplication(reinterpret_cast<CIxoApp*>(&m_fakeApp));
        ASSERT_TRUE(m_frame.Create("Q7", 0, 0, 800, 600, 0, &m_emptyBar));
        m_one = MakeChild("one", 30, 40);
        m_two = MakeChild("two", 300, 100);
        // Activation and move callbacks caused by creating the children are let through here, so
        // that the clear below removes them too.
        QCoreApplication::processEvents();
        m_log.clear();
    }
    void TearDown() override {
        for (CTestChild* child : {m_one, m_two})
            if (child)
                child->Destroy();
        // Widgets given to deleteLater are deleted now, while the key and mouse objects still
        // exist; outside an event loop they would otherwise linger.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        CIxoKey::Uninitialize();
        CIxoMouse::Uninitialize();
    }
    CTestChild* MakeChild(const char* name, int x, int y) {
        auto* child = new CTestChild(&m_log, name);
        // An ASSERT macro returns without a value, which a function returning a pointer does not
        // allow, so this is an EXPECT.
        EXPECT_TRUE(child->Create(name, x, y, 200, 150, 9, &m_mainBar, &m_frame));
        child->Show();
        return child;
    }

    int m_fakeApp = 0;
    EventLog m_log;
    // The bars are declared before the frame, which was given one of them, so the frame is
    // destroyed first.
    CIxoMenuBar m_emptyBar, m_mainBar;
    CIxoMdiFrameWindow m_frame;
    CTestChild* m_one = nullptr;
    CTestChild* m_two = nullptr;
};

TEST_F(MdiTest, MenuBarFollowsTheActiveChild) {
    m_one->Activate();
    EXPECT_EQ(m_frame.GetActiveChildWindow(), m_one);
    EXPECT_EQ(CurrentMenuBar(), &m_mainBar);
    // Keys go to the active child.
    EXPECT_EQ(QApplication::focusWidget(), IxoGetWindowWidget(m_one));
    m_log.clear();
    EXPECT_TRUE(m_frame.ActivateChildWindow(m_two));
    // The child that loses activation hears of it before the one that gains it.
    EXPECT_EQ(m_log, (EventLog{"one deactivated", "two activated"}));
    EXPECT_EQ(m_frame.GetActiveChildWindow(), m_two);
    // Another child is in front: the frame's menu bar does not come back.
    EXPECT_EQ(CurrentMenuBar(), &m_mainBar);

    m_two->Destroy();
    m_two = nullptr;
    m_one->Destroy();
    m_one = nullptr;
    EXPECT_EQ(m_frame.GetActiveChildWindow(), nullptr);
    // With no child left, the bar handed to the frame's own Create is current again.
    EXPECT_EQ(CurrentMenuBar(), &m_emptyBar);
}

TEST_F(MdiTest, FirstClickOnAnInactiveChildOnlyActivatesIt) {
    CRecordingLayer layer(&m_log, "layer");
    // The layer would take a press if it got one, so its absence from the first log shows that the
    // activating click was held back.
    layer.m_bTakeMouse = true;
    ASSERT_TRUE(layer.Create(0, 0, 200, 150, m_two));
    layer.Show(false);
    m_one->Activate();
    QtInput::Prepare(m_two); // the frame, shown and active
    m_log.clear();
    QtInput::Click(m_two, 10, 10);
    EXPECT_EQ(m_log, (EventLog{"one deactivated", "two activated"}));
    EXPECT_EQ(m_frame.GetActiveChildWindow(), m_two);
    m_log.clear();
    QtInput::Click(m_two, 10, 10);
    EXPECT_EQ(m_log, (EventLog{"layer down 10,10"}));
    // The layer is a local variable while the child lives until teardown, so it has to be taken
    // off the child before it goes.
    m_two->RemoveLayer(&layer, false);
    layer.Destroy();
}

TEST_F(MdiTest, ChildrenLiveInTheDesktopsCoordinates) {
    tagIxoRect desktop, frameRect, bounds;
    m_frame.GetClientRect(&desktop);
    m_frame.GetWindowRect(&frameRect);
    QWidget* viewport = m_frame.MacGetImpl() ? IxoGetFrameArea(&m_frame)->viewport() : nullptr;
    ASSERT_NE(viewport, nullptr);
    EXPECT_EQ(desktop.left, 0);
    EXPECT_EQ(desktop.right, viewport->width());
    EXPECT_EQ(desktop.bottom, viewport->height());
    EXPECT_EQ(frameRect.right, desktop.right);

    m_one->GetWindowRect(&bounds);
    EXPECT_EQ(bounds.left, 30);
    // The rectangle is that of the content: the y given to Create is the top of the title bar, and
    // the content starts one title height lower.
    EXPECT_EQ(bounds.top, 40 + kIxoWindowTitleHeight);
    EXPECT_EQ(bounds.right - bounds.left, 200);
    tagIxoPoint point{35, 40 + kIxoWindowTitleHeight + 7};
    m_one->GlobalToLocal(&point);
    // x is 35 - 30 = 5; in y the 40 and the title height cancel out, which leaves 7.
    EXPECT_EQ(point.x, 5);
    EXPECT_EQ(point.y, 7);
}

TEST_F(MdiTest, FrameBorderIsTheFrameAChildIsDrawnWith) {
    // Child one was made at (30, 40), 200 x 150, attributes 9: its drawn frame, content inside.
    QWidget* content = IxoGetWindowWidget(m_one);
    QWidget* sub = content->parentWidget();
    // The content's offset inside the sub-window is the left and top border; the right and bottom
    // ones are what remains after the content's own size.
    const QPoint at = content->mapTo(sub, QPoint(0, 0));
    const tagIxoFrameBorder border = CIxoMdiChildWindow::GetFrameBorder(9, &m_frame);
    EXPECT_EQ((std::array{border.left, border.top, border.right, border.bottom}),
              (std::array{at.x(), at.y(), sub->width() - at.x() - content->width(),
                          sub->height() - at.y() - content->height()}));
    EXPECT_EQ(sub->geometry(),
              QRect(30 - border.left, 40 + kIxoWindowTitleHeight - border.top,
                    200 + border.left + border.right, 150 + border.top + border.bottom));
    EXPECT_GT(border.top, border.bottom); // the title bar is in it
    // No area to measure in: the frame the window coordinates assume.
    CIxoMdiFrameWindow unmade;
    // A frame that was never created and no frame at all must give the same answer. The cast gives
    // both list entries one type, which the loop needs to deduce the list.
    for (CIxoMdiFrameWindow* frame : {&unmade, static_cast<CIxoMdiFrameWindow*>(nullptr)}) {
        const tagIxoFrameBorder assumed = CIxoMdiChildWindow::GetFrameBorder(9, frame);
        EXPECT_EQ((std::array{assumed.left, assumed.top, assumed.right, assumed.bottom}),
                  (std::array{0, kIxoWindowTitleHeight, 0, 0}));
    }
}

TEST_F(MdiTest, MovesAreReportedInDesktopCoordinatesAndMayBeAdjusted) {
    QWidget* sub = IxoGetWindowWidget(m_one)->parentWidget();
    sub->move(sub->pos() + QPoint(10, 5));
    // x is 30 + 10. y is that of the content, 40 plus the title height plus 5, which makes 67 with
    // a title of 22.
    EXPECT_EQ(m_log, (EventLog{"one moved 40,67"}));
    m_log.clear();
    m_one->m_iMinX = 35; // the hook keeps the window right of x = 35
    // This asks for x = 40 - 20 = 20; the hook raises it to 35, and the report carries the
    // adjusted value.
    sub->move(sub->pos() - QPoint(20, 0));
    EXPECT_EQ(m_log, (EventLog{"one moved 35,67"}));
}

TEST_F(MdiTest, ChildCreationNeedsAFrameAndHappensOnce) {
    EXPECT_EQ(m_one->GetApp(), reinterpret_cast<CIxoApp*>(&m_fakeApp));
    EXPECT_EQ(m_one->GetParentWindow(), &m_frame);
    // The first child exists already, so a second Create is refused even with a valid frame.
    EXPECT_FALSE(m_one->Create("again", 0, 0, 10, 10, 9, nullptr, &m_frame));
    CTestChild orphan(&m_log, "orphan");
    EXPECT_FALSE(orphan.Create("orphan", 0, 0, 10, 10, 9, nullptr, nullptr));
    EXPECT_EQ(m_frame.FindChildWindow("two"), m_two);
}

TEST_F(MdiTest, FrameHasNoWindowOfItsOwn) {
    EXPECT_FALSE(m_frame.Show());
    EXPECT_FALSE(m_frame.Hide());
    EXPECT_FALSE(m_frame.SetTitle("x"));
    // Still false although the fixture's Create succeeded: the frame does not count as a created
    // window.
    EXPECT_FALSE(m_frame.IsCreated());
    EXPECT_FALSE(m_frame.ActivateChildWindow(nullptr));
    const std::string longTitle(300, 't');
    // Unlike a child, the frame accepts a second Create; its title is cut to 255 characters.
    EXPECT_TRUE(m_frame.Create(longTitle.c_str(), 0, 0, 800, 600, 0, &m_emptyBar));
    EXPECT_EQ(std::string(m_frame.GetTitle()), longTitle.substr(0, 255));
}

// Counts the quit requests and answers 0, which leaves the main window open.
class QuitRecorder : public CIxoApp {
public:
    int OnMacQuit() override {
        ++quits;
        return 0;
    }
    int quits = 0;
};

TEST_F(MdiTest, ClosingTheMainWindowAsksTheApplicationToQuit) {
    QuitRecorder app;
    m_frame.SetApplication(&app);
    QWidget* mainWindow = IxoGetFrameArea(&m_frame)->window();
    EXPECT_FALSE(mainWindow->close()); // the application decides; the window stays
    EXPECT_EQ(app.quits, 1);
    EXPECT_TRUE(mainWindow->isVisible());
    // The frame outlives this local application, so the pointer is taken back before it dangles.
    m_frame.SetApplication(nullptr);
}

TEST_F(MdiTest, UserCloseOfTheLastChildGivesBackTheFrameMenuBar) {
    m_two->Destroy();
    m_two = nullptr;
    m_one->Activate();
    EXPECT_EQ(CurrentMenuBar(), &m_mainBar);
    // Goes through the widget, as a user would, and not through Destroy(), so the child has to
    // learn of the closing from Qt.
    IxoGetWindowWidget(m_one)->parentWidget()->close(); // the sub-window's close box
    m_one = nullptr;
    EXPECT_EQ(m_log.back(), "one destroyed");
    EXPECT_EQ(CurrentMenuBar(), &m_emptyBar);
}

} // namespace
