// The status log and the MIDI monitor open where they were left, to the pixel, start after start.
#include "ToolWindowFixture.h"

namespace {

class ToolWindowPositionTest : public ToolWindowFixture {};

// Returns nullptr when no sub-window has the title and, unlike CloseBox(), records no failure, so
// callers assert the result.
QMdiSubWindow* SubWindowTitled(const char* title) {
    for (QWidget* w : QApplication::allWidgets())
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w); sub && sub->windowTitle() == title)
            return sub;
    return nullptr;
}

TEST_F(ToolWindowPositionTest, AMovedWindowReopensWhereItWasLeft) {
    struct Case {
        const char* title;
        void (CAppMain::*open)();
        // A function rather than a stored pointer, because each reopening puts a new window in the
        // global.
        CBaseWindow* (*window)();
    } cases[] = {
        {"Log", &CAppMain::OpenLogWindow,
         [] { return static_cast<CBaseWindow*>(g_sGlobal.m_pStatusLogWindow); }},
        {"MIDI Monitor", &CAppMain::OpenMidiMonitorWindow,
         [] { return static_cast<CBaseWindow*>(MonitorWindow()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        (TestApp().*c.open)();
        ASSERT_NE(c.window(), nullptr);
        QMdiSubWindow* sub = SubWindowTitled(c.title);
        ASSERT_NE(sub, nullptr);
        sub->move(137, 211);
        // Lets Qt deliver the events of the move before the position is read.
        QCoreApplication::processEvents();
        tagIxoRect left{};
        c.window()->GetWindowRect(&left);
        // Both references are taken once, before the loop. A shift of one pixel per start would
        // therefore add up instead of being accepted as the new position.
        const QPoint frame = sub->pos();
        // Three starts: each reopens from what the one before saved.
        for (int start = 0; start < 3; ++start) {
            SCOPED_TRACE(start);
            ASSERT_TRUE(c.window()->Destroy(false));
            // Removes the old sub-window before the reopening; otherwise the search by title could
            // find that one.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            (TestApp().*c.open)();
            ASSERT_NE(c.window(), nullptr);
            QCoreApplication::processEvents();
            tagIxoRect opened{};
            c.window()->GetWindowRect(&opened);
            EXPECT_EQ(opened.left, left.left);
            EXPECT_EQ(opened.top, left.top);
            ASSERT_NE(SubWindowTitled(c.title), nullptr);
            EXPECT_EQ(SubWindowTitled(c.title)->pos(), frame);
        }
    }
}

} // namespace
