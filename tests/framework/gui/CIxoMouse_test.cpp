/*
 * Tests mouse capture: which listener hears of releases and moves, in which coordinates, and how
 * the capture changes hands or ends. Most events go as Qt events through a top-level window, so
 * that the application-level handler sees them before the widget does; a recorder logs what the
 * capture holder hears and Target counts what still reaches the widget. One test calls
 * MacHandleEvent directly, and the rest cover pointer position, modifiers, cursors and the counted
 * Initialize. The fixture creates the shared instance before each of its tests and drops it
 * afterwards.
 */
#include "CIxoMouse.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "CIxoMouseListener.h"
#include "IxoEventStatus.h"
#include "IxoMouseQt.h"

namespace {

struct Recorder : CIxoMouseListener {
    std::vector<std::string> calls;
    // The answer given to a move. True keeps a plain move from the widget, but not a move with a
    // button held.
    bool consumeMoves = false;
    CIxoMouse* mouse = nullptr;
    bool OnIxoMouseLButtonUpGlobal(CIxoMouse* m, int x, int y, int32_t mods) override {
        mouse = m;
        calls.push_back("up " + std::to_string(x) + "," + std::to_string(y) + " " +
                        std::to_string(mods));
        // Answers true although the tests expect the release to go on to the widget, so this
        // answer must not stop it.
        return true;
    }
    bool OnIxoMouseMoveGlobal(CIxoMouse*, int x, int y, int32_t mods) override {
        calls.push_back("move " + std::to_string(x) + "," + std::to_string(y) + " " +
                        std::to_string(mods));
        return consumeMoves;
    }
    bool OnIxoMouseLostCapture(CIxoMouse*) override {
        calls.push_back("lost");
        return false;
    }
};

// A widget that counts what reaches it past the application-level handler.
struct Target : QWidget {
    int seen = 0;
    // Does not call the base class, which would ignore the event and so pass it on to the parent
    // widget.
    void mouseMoveEvent(QMouseEvent*) override { ++seen; }
    void mouseReleaseEvent(QMouseEvent*) override { ++seen; }
};

class MouseTest : public ::testing::Test {
protected:
    void SetUp() override {
        // If this fails, the test body is skipped, so no test runs with a null mouse.
        ASSERT_TRUE(CIxoMouse::Initialize());
        mouse = CIxoMouse::sm_pInstance;
    }
    // The singleton goes with any capture it holds; listeners of a test are gone by now.
    void TearDown() override {
        // The screen widget was a local of the test and is already destroyed, so its registration
        // must not last into the next test.
        IxoSetScreenWidget(nullptr);
        CIxoMouse::Uninitialize();
    }
    // Through the widget's top-level window, which routes the event to the widget under the
    // point as it routes a real one.
    void Send(QWidget* w, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons,
              QPoint local, Qt::KeyboardModifiers mods = {}) {
        QWidget* top = w->window();
        // A widget has no window handle until its native window exists; showing it creates the one
        // used below.
        top->show();
        // The event goes to the window, so its local position has to be relative to the top-level
        // widget, not to w.
        const QPointF at = w->mapTo(top, local);
        QMouseEvent e(type, at, QPointF(w->mapToGlobal(local)), button, buttons, mods);
        e.setTimestamp(++timestamp);
        QApplication::sendEvent(top->windowHandle(), &e);
    }
    void Click(QWidget* w, Qt::MouseButton button, QPoint local, Qt::KeyboardModifiers mods = {}) {
        // The buttons argument is the state after the event: it includes the button on the press
        // and is empty on the release.
        Send(w, QEvent::MouseButtonPress, button, button, local, mods);
        Send(w, QEvent::MouseButtonRelease, button, Qt::NoButton, local, mods);
    }
    CIxoMouse* mouse = nullptr;
    quint64 timestamp = 1000;
};

} // namespace

TEST_F(MouseTest, CaptureHandOver) {
    Recorder a, b;
    mouse->ReleaseCapture();
    EXPECT_TRUE(a.calls.empty());
    mouse->SetCapture(&a, nullptr);
    EXPECT_TRUE(a.calls.empty());
    // Taking the capture again still sends "lost" to the same listener, although it remains the
    // holder; the key focus behaves differently and stays silent.
    mouse->SetCapture(&a, nullptr);
    EXPECT_EQ(mouse->GetCapture(), &a);
    EXPECT_EQ(a.calls, std::vector<std::string>{"lost"});
    mouse->SetCapture(&b, nullptr);
    // The second "lost" comes from the hand-over to b.
    EXPECT_EQ(a.calls.size(), 2u);
    EXPECT_EQ(mouse->GetCapture(), &b);
    mouse->ReleaseCapture();
    EXPECT_EQ(b.calls, std::vector<std::string>{"lost"});
    EXPECT_EQ(mouse->GetCapture(), nullptr);
    mouse->ReleaseCapture();
    EXPECT_EQ(b.calls.size(), 1u);
}

TEST_F(MouseTest, ListenerDestroyedWhileHoldingTheCaptureLeavesNoHolder) {
    {
        // Goes out of scope while it still holds the capture, so its destruction has to clear the
        // holder.
        Recorder gone;
        mouse->SetCapture(&gone, nullptr);
    }
    EXPECT_EQ(mouse->GetCapture(), nullptr);
    mouse->ReleaseCapture(); // would call into the destroyed listener
    Recorder other;
    mouse->SetCapture(&other, nullptr);
    EXPECT_TRUE(other.calls.empty()) << "no lost-capture call reaches anyone";
    mouse->ReleaseCapture();
}

TEST_F(MouseTest, HandlerServesTheHolderInScreenCoordinates) {
    QWidget screen;
    screen.setGeometry(100, 50, 300, 300);
    IxoSetScreenWidget(&screen);
    Target target;
    target.setGeometry(140, 90, 50, 50); // at (40, 40) of the screen widget
    // Without tracking, Qt gives a widget no moves while no button is down, and the plain moves
    // below would not be counted.
    target.setMouseTracking(true);
    Recorder holder;
    mouse->SetCapture(&holder, nullptr);

    // The toolkit delivers a release, and a move with a button held, after their press.
    Click(&target, Qt::RightButton, {1, 2});
    // Local (1, 2) is global (141, 92); less the screen widget's origin (100, 50) this is the
    // 41,42 expected below. Shift and Meta together give the 9.
    Click(&target, Qt::LeftButton, {1, 2}, Qt::ShiftModifier | Qt::MetaModifier);
    Send(&target, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, {5, 6});
    Send(&target, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, {5, 6});
    Send(&target, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, {5, 6});
    Send(&target, QEvent::MouseMove, Qt::NoButton, Qt::NoButton, {7, 8});
    // A right release does not reach the holder through this handler; the left one does.
    EXPECT_EQ(holder.calls, (std::vector<std::string>{"up 41,42 9", "move 45,46 0", "up 45,46 0",
                                                      "move 47,48 0"}));
    EXPECT_EQ(holder.mouse, mouse);
    // Releases and drags go on to the widget; a plain move that the holder refuses does too.
    EXPECT_EQ(target.seen, 5);
    holder.consumeMoves = true;
    Send(&target, QEvent::MouseMove, Qt::NoButton, Qt::NoButton, {9, 9});
    // The holder accepted this plain move, so the widget does not get it.
    EXPECT_EQ(target.seen, 5);
    Send(&target, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, {9, 10});
    Send(&target, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, {9, 10});
    // With the button down the move reaches the widget even though the holder accepts it.
    EXPECT_EQ(target.seen, 6);
    // Ends the press; while a button is down Qt keeps sending mouse events to the pressed widget,
    // which would upset the clicks below.
    Send(&target, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, {9, 10});

    // A framework window routes its own events: the handler leaves them alone.
    Target window;
    // The mark is set on the window only, yet it has to cover events for its children as well.
    IxoMarkCaptureRoutingWidget(&window);
    // Declared after its parent so that it is destroyed first; otherwise the parent's destructor
    // would try to delete this stack object.
    Target child;
    child.setParent(&window);
    child.setGeometry(0, 0, 10, 10);
    child.show();
    holder.calls.clear();
    Click(&child, Qt::LeftButton, {1, 1});
    EXPECT_TRUE(holder.calls.empty());

    // An event a child ignores goes on to its parent; the holder hears of it once.
    Target parent;
    parent.setGeometry(0, 0, 100, 100);
    // A plain QWidget ignores mouse events, so the release climbs to parent, which also owns and
    // deletes this widget.
    auto* inner = new QWidget(&parent);
    inner->setGeometry(10, 10, 20, 20);
    holder.calls.clear();
    Click(inner, Qt::LeftButton, {1, 1});
    EXPECT_EQ(parent.seen, 1);
    EXPECT_EQ(holder.calls.size(), 1u);

    // Without a holder nothing is served.
    mouse->ReleaseCapture();
    holder.calls.clear();
    Click(&target, Qt::LeftButton, {1, 2});
    EXPECT_TRUE(holder.calls.empty());
}

TEST_F(MouseTest, PointerPositionInScreenCoordinates) {
    QWidget screen;
    screen.setGeometry(100, 50, 300, 300);
    IxoSetScreenWidget(&screen);
    QCursor::setPos(130, 70);
    tagIxoPoint point{-1, -1};
    mouse->GetPoint(&point);
    // Computed from where the pointer really is, since a platform may not carry out setPos.
    QPoint expect = screen.mapFromGlobal(QCursor::pos());
    EXPECT_EQ(point.x, expect.x());
    EXPECT_EQ(point.y, expect.y());
    // Converting to screen coordinates and back must give the same point.
    EXPECT_EQ(IxoScreenToGlobal(IxoGlobalToScreen(QPointF(130, 70))), QPoint(130, 70));
}

TEST_F(MouseTest, HandlerAnswers) {
    Recorder holder;
    tagIxoMouseEvent down;
    down.kind = CIxoMouse::kEventButtonDown;
    down.button = 1;
    tagIxoMouseEvent wheel;
    wheel.kind = CIxoMouse::kEventWheelMoved;
    tagIxoMouseEvent up;
    up.kind = CIxoMouse::kEventButtonUp;
    up.button = 1;
    mouse->SetCapture(&holder, nullptr);
    holder.calls.clear();
    EXPECT_EQ(mouse->MacHandleEvent(down), kIxoEventNotHandled);
    EXPECT_EQ(mouse->MacHandleEvent(wheel), kIxoEventNotHandled);
    // The recorder returns true for the release, yet the answer is still "not handled", so the
    // event can go on to its widget.
    EXPECT_EQ(mouse->MacHandleEvent(up), kIxoEventNotHandled);
    // Only the release was passed on; the button press and the wheel did not reach the holder.
    EXPECT_EQ(holder.calls.size(), 1u);
}

TEST_F(MouseTest, ModifierWord) {
    struct Case {
        Qt::KeyboardModifiers qt;
        int32_t expect;
    };
    // Control gives 2, Alt 4, and Shift with Meta 9, so all four add up to 15. Keypad and group
    // switch add nothing.
    const Case cases[] = {
        {Qt::ShiftModifier | Qt::MetaModifier, 9},
        {Qt::ControlModifier, 2},
        {Qt::AltModifier, 4},
        {Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier, 15},
        {Qt::KeypadModifier | Qt::GroupSwitchModifier, 0},
    };
    for (const Case& k : cases)
        EXPECT_EQ(CIxoMouse::MacConvertKeyModifiers(uint32_t(k.qt.toInt())), k.expect);
}

TEST_F(MouseTest, ThemeCursors) {
    // 17 is the highest valid number, as there are 18 cursors counted from 0.
    CIxoMouse::SetCursorById(17);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::SplitHCursor);
    // 18, -1 and 128 are out of range and must be ignored, so the index stays at 17.
    CIxoMouse::SetCursorById(18);
    CIxoMouse::SetCursorById(-1);
    CIxoMouse::SetCursorById(128);
    EXPECT_EQ(CIxoMouse::GetCursorIndex(), 17);
    CIxoMouse::SetCursorById(4);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::IBeamCursor);
    // Number 0 removes the override and does not set another one, which also leaves the
    // application clean for later tests.
    CIxoMouse::SetCursorById(0);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(CIxoMouse::m_iNumCursors, 18);
}

TEST(CIxoMouse, InitializeIsCounted) {
    // Fails at a count of zero, so this test needs every earlier Initialize to have been balanced.
    EXPECT_FALSE(CIxoMouse::Uninitialize());
    CIxoMouse::Initialize();
    CIxoMouse* first = CIxoMouse::sm_pInstance;
    CIxoMouse::Initialize();
    EXPECT_TRUE(CIxoMouse::Uninitialize());
    // The first Uninitialize only lowers the count; the instance is the same one and goes with the
    // second.
    EXPECT_EQ(CIxoMouse::sm_pInstance, first);
    EXPECT_TRUE(CIxoMouse::Uninitialize());
    EXPECT_EQ(CIxoMouse::sm_pInstance, nullptr);
}
