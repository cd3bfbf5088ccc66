/*
 * Builds the surroundings of a shell window for each test and takes them down again. SetUp creates
 * the objects and publishes menu, bus and timer through g_sGlobal, where the windows find them.
 * Tests then call Open, act on the window directly or through toolkit events, and call Pump to let
 * the consequences arrive. Windows still listed in m_windows are destroyed by TearDown, so one
 * that closes in another way has to be taken off the list first.
 */
#pragma once
// The world a shell window lives in, for the tests: frame, menu bars and menu-state object,
// message bus (delivered by hand), timer (ticked by hand) and a library with an owner.
#include "CCustomMenu.h"
#include "CIxoApp.h"
#include "CIxoKey.h"
#include "CIxoMdiFrameWindow.h"
#include "CIxoMenuBar.h"
#include "CIxoMouse.h"
#include "CMMTimer.h"
#include "CMidiManager.h"
#include "CWindowManager.h"
#include "SGlobal.h"
#include "TestEditor.h"
#include <QApplication>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QWheelEvent>
#include <gtest/gtest.h>
#include <map>
#include <string>

/// Hears everything on the bus.
struct CBusRecorder : CWindowManagerListener {
    // The message is copied, but the sender is kept as a bare pointer that can outlast its window:
    // compare it, do not follow it.
    void OnMessageReceived(CWindowManager*, tagWindowMessage message,
                           CWindowManagerListener* sender) override {
        heard.push_back({message, sender});
    }
    int Count(int32_t id) const {
        int n = 0;
        for (const auto& m : heard)
            n += m.message.m_iId == id;
        return n;
    }
    struct Heard {
        tagWindowMessage message;
        CWindowManagerListener* sender;
    };
    std::vector<Heard> heard;
};

class ShellWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Starts from default globals, so no preference or pointer set by an earlier test carries
        // over. It has to precede the assignments below.
        g_sGlobal = SGlobal{};
        CIxoMouse::Initialize();
        CIxoKey::Initialize();
        ASSERT_TRUE(m_emptyBar.LoadFromNib("main", "EmptyMenuBar"));
        ASSERT_TRUE(m_mainBar.LoadFromNib("main", "MainMenuBar"));
        m_frame.SetApplication(reinterpret_cast<CIxoApp*>(&m_fakeApp));
        ASSERT_TRUE(m_frame.Create("Q7", 0, 0, 1024, 768, 0, &m_emptyBar));
        ASSERT_TRUE(m_menu.Create(&m_mainBar));
        ASSERT_TRUE(m_bus.Create());
        ASSERT_TRUE(m_timer.Create());
        // The recorder joins before any window is opened, so it also hears the messages sent while
        // one is being created.
        ASSERT_TRUE(m_bus.AddWindow(nullptr, &m_recorder, SetWindowId(999, 0, 0, 0, 21, 0)));
        g_sGlobal.m_pCustomMenu = &m_menu;
        g_sGlobal.m_pWindowManager = &m_bus;
        g_sGlobal.m_pMMTimer = &m_timer;
        g_sGlobal.m_bShowTipsLayer = true;
        g_sGlobal.m_bMessageEnabled = true;
        g_sGlobal.m_bDumpOnActivate = true;
        // No program is recorded as current, so a test that needs one has to fill this record
        // itself.
        g_sGlobal.m_sCurrentProgramInfo = {false, 0, -1, nullptr};
        // Every window that Open creates gets this same parameter set; only library, program and
        // position differ between calls.
        m_param = {
            &m_frame,      nullptr, &m_lib.owner, nullptr, m_lib.library.GetBank(kBankTypeProgram),
            &m_lib.library};
    }
    void TearDown() override {
        // The windows go first, while the bus, timer and menu they use still exist and g_sGlobal
        // still points at them.
        for (CBaseWindow* window : m_windows)
            window->Destroy(false);
        m_windows.clear();
        // Objects released with deleteLater wait for an event loop to delete them. None runs in
        // these tests, so the deletions are carried out here, before the bus delivers its last
        // messages.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_bus.ExecuteSendMessage();
        m_timer.Destroy();
        m_bus.Destroy();
        m_menu.Destroy();
        g_sGlobal = SGlobal{};
        CIxoKey::Uninitialize();
        CIxoMouse::Uninitialize();
    }

    /// An editor of program of library number library, shown; owned by the fixture.
    CTestEditWindow* Open(int32_t program, int32_t library = 0, int32_t x = 20, int32_t y = 20) {
        auto* window = new CTestEditWindow(&m_art);
        // Create does not take over the object when it fails, so it is deleted here and the caller
        // gets null, which tests have to check before using the window.
        if (!window->Create(m_param, library, program, x, y, &m_mainBar)) {
            delete window;
            return nullptr;
        }
        // A title of its own, so that the tests find its sub-window.
        const std::string title = "Test Editor " + std::to_string(m_windows.size() + 100);
        // The same title goes to the window and into Titles(), because SubWindow finds the
        // toolkit's widget by comparing the two.
        window->SetTitle(title.c_str());
        Titles()[window] = title;
        window->Show();
        m_windows.push_back(window);
        Pump();
        return window;
    }
    /// Closes a window the fixture opened, as a command does.
    void Close(CBaseWindow* window) {
        // Taken off the list before Destroy, otherwise TearDown would destroy the window a second
        // time.
        std::erase(m_windows, window);
        window->Destroy(false);
        Pump();
    }
    /// The toolkit's sub-window of a window (close box, moves).
    static QMdiSubWindow* SubWindow(CBaseWindow* window) {
        // Sub-windows are children of the frame's area and not top-level themselves, so the search
        // descends from every top-level widget. Null comes back when no title matches, for example
        // after the window was closed.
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
    // Static, because the lookup helpers are static and have no fixture to ask. Entries stay after
    // a test ends; Open overwrites the entry if an address is used again.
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
        // Follows the toolkit's convention: a move names no button as its cause but lists the left
        // one as held, while a release names the left button and lists none as held.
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
        // The toolkit counts 120 units of angle for one wheel notch, so notches may be negative to
        // turn the other way.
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
        // Stops one step past dy so that the end point itself is sent: with dy = -3 the moves go
        // to y - 1, y - 2 and y - 3. With dy = 0 there is only the press and the release.
        for (int d = step; dy != 0 && d != dy + step; d += step)
            Mouse(window, QEvent::MouseMove, x, y + d, modifiers);
        Mouse(window, QEvent::MouseButtonRelease, x, y + dy, modifiers);
    }
    void Forget(CBaseWindow* window) { std::erase(m_windows, window); }
    void Pump() {
        // Toolkit events go first, because handling them can queue messages, which the delivery
        // after it then carries out in the same call.
        QCoreApplication::processEvents();
        m_bus.ExecuteSendMessage();
    }

    int m_fakeApp = 0;
    CIxoMenuBar m_emptyBar;
    CIxoMenuBar m_mainBar;
    CIxoMdiFrameWindow m_frame;
    CCustomMenu m_menu;
    CWindowManager m_bus;
    CBusRecorder m_recorder;
    CMMTimer m_timer;
    TestArt m_art;
    TestLibrary m_lib;
    tagWindowParam m_param{};
    // The windows opened and not yet closed. TearDown calls Destroy on each entry, so no window
    // may stay here once it has been destroyed.
    std::vector<CBaseWindow*> m_windows;
};
