#pragma once
// The shell window tests: the world of ShellSession, a recorder on its bus, and a library with an
// owner to open test editors on; the windows opened here close with the test.
#include "BusRecorder.h"
#include "ShellSession.h"
#include "TestEditor.h"
#include <QApplication>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QWheelEvent>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

class ShellWindowTest : public ::testing::Test, protected ShellSession {
protected:
    void SetUp() override {
        ASSERT_TRUE(ShellSession::Open());
        ASSERT_TRUE(m_recorder.Listen(&m_bus));
        m_param = {
            &m_frame,      nullptr, &m_lib.owner, nullptr, m_lib.library.GetBank(kBankTypeProgram),
            &m_lib.library};
    }
    void TearDown() override {
        for (CBaseWindow* window : m_windows)
            window->Destroy(false);
        m_windows.clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_bus.ExecuteSendMessage();
        m_recorder.Stop();
        ShellSession::Close();
    }

    /// An editor of program of library number library, shown; owned by the fixture.
    CTestEditWindow* Open(int32_t program, int32_t library = 0, int32_t x = 20, int32_t y = 20) {
        return Open(m_param, program, library, x, y);
    }
    /// The same over another library made by the test.
    CTestEditWindow* Open(TestLibrary& other, int32_t program, int32_t library, int32_t x,
                          int32_t y) {
        tagWindowParam param = m_param;
        param.m_pOwner = &other.owner;
        param.m_pBank = other.library.GetBank(kBankTypeProgram);
        param.m_pBankList = &other.library;
        return Open(param, program, library, x, y);
    }
    CTestEditWindow* Open(const tagWindowParam& param, int32_t program, int32_t library, int32_t x,
                          int32_t y) {
        auto* window = new CTestEditWindow(&m_art);
        if (!window->Create(param, library, program, x, y, &m_mainBar)) {
            delete window;
            return nullptr;
        }
        return Own(window, "Test Editor " + std::to_string(m_windows.size() + 100));
    }
    /// Shows a window made by the test under a title of its own (the tests find its content by
    /// it); the fixture closes it.
    template <class Window> Window* Own(Window* window, const std::string& title) {
        return ShowOwned(window, title, m_windows);
    }
    /// The same, kept in a list of the test's own, which it closes.
    template <class Window, class List>
    Window* ShowOwned(Window* window, const std::string& title, List& owned) {
        window->SetTitle(title.c_str());
        Titles()[window] = title;
        window->Show();
        owned.push_back(window);
        Pump();
        return window;
    }
    /// Closes a window the fixture opened, as a command does.
    void Close(CBaseWindow* window) {
        std::erase(m_windows, window);
        window->Destroy(false);
        Pump();
    }
    /// The toolkit's sub-window of a window (close box, moves).
    static QMdiSubWindow* SubWindow(CBaseWindow* window) {
        for (QWidget* top : QApplication::topLevelWidgets())
            for (QMdiSubWindow* sub : top->findChildren<QMdiSubWindow*>())
                if (sub->widget() && IxoGetTitle(window) == sub->windowTitle().toStdString())
                    return sub;
        return nullptr;
    }
    static std::string IxoGetTitle(CBaseWindow* window) {
        auto it = Titles().find(window);
        return it == Titles().end() ? std::string() : it->second;
    }
    static std::map<CBaseWindow*, std::string>& Titles() {
        static std::map<CBaseWindow*, std::string> titles;
        return titles;
    }
    static QWidget* Content(CBaseWindow* window) {
        QMdiSubWindow* sub = SubWindow(window);
        return sub ? sub->widget() : nullptr;
    }
    /// A mouse event at content point (x, y), delivered by the toolkit.
    static void Mouse(CBaseWindow* window, QEvent::Type type, int x, int y,
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* content = Content(window);
        ASSERT_NE(content, nullptr);
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
        QMouseEvent event(type, QPointF(x, y), content->mapToGlobal(QPointF(x, y)), button, held,
                          modifiers);
        // Presses far apart in time: no two of them make a double click.
        static quint64 s_time = 1000;
        s_time += 1000;
        event.setTimestamp(s_time);
        QApplication::sendEvent(content, &event);
    }
    static void Wheel(CBaseWindow* window, int x, int y, int notches,
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* content = Content(window);
        ASSERT_NE(content, nullptr);
        QWheelEvent event(QPointF(x, y), content->mapToGlobal(QPointF(x, y)), QPoint(),
                          QPoint(0, 120 * notches), Qt::NoButton, modifiers, Qt::NoScrollPhase,
                          false);
        QApplication::sendEvent(content, &event);
    }
    /// Press at (x, y), move to (x, y + dy) a pixel at a time, release.
    static void Drag(CBaseWindow* window, int x, int y, int dy,
                     Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        Mouse(window, QEvent::MouseButtonPress, x, y, modifiers);
        const int step = dy < 0 ? -1 : 1;
        for (int d = step; dy != 0 && d != dy + step; d += step)
            Mouse(window, QEvent::MouseMove, x, y + d, modifiers);
        Mouse(window, QEvent::MouseButtonRelease, x, y + dy, modifiers);
    }
    void Forget(CBaseWindow* window) { std::erase(m_windows, window); }
    void Pump() {
        QCoreApplication::processEvents();
        m_bus.ExecuteSendMessage();
    }

    BusRecorder m_recorder;
    TestArt m_art;
    TestLibrary m_lib;
    tagWindowParam m_param{};
    std::vector<CBaseWindow*> m_windows;
};
