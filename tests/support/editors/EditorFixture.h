#pragma once
// An editor window on a library made in the test: the world of ShellWindowTest, popups answered
// by the test, and the helpers every editor test uses to read and write a program and to reach
// controls.
#include "CBaseLayer.h"
#include "CIxoPopupMenu.h"
#include "ProgramRecord.h"
#include "QtInput.h"
#include "ShellWindowFixture.h"
#include <QTest>
#include <QWindow>
#include <cstring>
#include <string>
#include <vector>

// The names the timbre tests use.
inline void StoreParam(CProgram& program, int row, int index, int value) {
    Store(program, row, index, value);
}
inline int StoredParam(CProgram& program, int row, int index) {
    return Stored(program, row, index);
}
/// The popup answers of the test: each popup takes the next queued answer, else the standing
/// one (-1: dismissed).
struct MenuAnswers {
    static std::vector<int32_t>& Queue() {
        static std::vector<int32_t> queue;
        return queue;
    }
    static int32_t& Standing() {
        static int32_t answer = -1;
        return answer;
    }
    static int32_t& Tracked() {
        static int32_t tracked = 0;
        return tracked;
    }
    static int32_t Track(CIxoPopupMenu*, int32_t, int32_t, int32_t) {
        ++Tracked();
        if (Queue().empty())
            return Standing();
        const int32_t r = Queue().front();
        Queue().erase(Queue().begin());
        return r;
    }
};
inline int32_t& MenuAnswer() {
    return MenuAnswers::Standing();
}

/// The centre of control i of layer in its window's content.
inline void CentreOf(CBaseLayer* layer, int i, int* x, int* y) {
    const tagIxoRect& r = layer->GetControl(i)->m_sRect;
    *x = (r.left + r.right) / 2;
    *y = (r.top + r.bottom) / 2;
}

class EditorTest : public ShellWindowTest {
protected:
    void SetUp() override {
        ShellWindowTest::SetUp();
        MenuAnswers::Queue().clear();
        MenuAnswers::Tracked() = 0;
        CIxoPopupMenu::SetTrackHandler(MenuAnswers::Track);
    }
    void TearDown() override {
        CIxoPopupMenu::SetTrackHandler(nullptr);
        ShellWindowTest::TearDown();
    }
    /// A click and a double click delivered to the window's content by the toolkit.
    static void Click(CBaseWindow* window, int x, int y) {
        Mouse(window, QEvent::MouseButtonPress, x, y);
        Mouse(window, QEvent::MouseButtonRelease, x, y);
    }
    static void DoubleClick(CBaseWindow* window, int x, int y) {
        Click(window, x, y);
        Mouse(window, QEvent::MouseButtonDblClick, x, y);
        Mouse(window, QEvent::MouseButtonRelease, x, y);
    }
    /// Wheel notches at (x, y) with Command held as the user holds it: the platform's key state
    /// says so.
    void CommandWheel(CBaseWindow* window, int x, int y, int notches) {
        QWindow* handle = QtInput::Prepare(window);
        QTest::keyPress(handle, Qt::Key_Control, Qt::ControlModifier);
        Wheel(window, x, y, notches, Qt::ControlModifier);
        QTest::keyRelease(handle, Qt::Key_Control, Qt::NoModifier);
        Pump();
    }
    /// Ticks the timer once: the layers draw.
    void Tick() {
        for (CBaseWindow* window : m_windows)
            window->OnMMTimer(&m_timer);
    }
};
