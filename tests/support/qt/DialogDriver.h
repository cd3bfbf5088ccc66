#pragma once
// Drives a dialog that CModalDialog::Execute runs, from inside its modal loop, through Qt's
// own event delivery: keys typed into its items, popups stepped with the keyboard, buttons
// clicked with the mouse.
//
//   DialogDriver::Script script("DialogScaleInput", {
//       [](QWidget* w) { DialogDriver::Type(w, "Y436_1001", "-350"); },
//       [](QWidget* w) { DialogDriver::Click(w, "Y436_500"); }});
//   dialog.Execute(parent, &value);
//
// Each step runs after the events of the one before have been handled. A window still open
// long after the last step fails the test and is closed, so a test never hangs in the loop.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace DialogDriver {

using Step = std::function<void(QWidget* window)>;

inline QWidget* FindWindow(const std::string& name) {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QString::fromStdString(name) && widget->isVisible())
            return widget;
    return nullptr;
}

inline QWidget* Item(QWidget* window, const char* item) {
    QWidget* widget = window != nullptr ? window->findChild<QWidget*>(item) : nullptr;
    EXPECT_NE(widget, nullptr) << "no item " << item;
    return widget;
}

inline void Key(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                const QString& text = QString()) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(widget, &release);
}

/// Replaces the text of a line edit with text, typed one character at a time.
inline void Type(QWidget* window, const char* item, const QString& text) {
    QWidget* edit = Item(window, item);
    if (edit == nullptr)
        return;
    Key(edit, Qt::Key_A, Qt::ControlModifier);
    Key(edit, Qt::Key_Delete);
    for (QChar c : text)
        Key(edit, 0, Qt::NoModifier, QString(c));
}

/// Chooses entry index of a popup with the keyboard (Home, then Down).
inline void Choose(QWidget* window, const char* item, int index) {
    QWidget* combo = Item(window, item);
    if (combo == nullptr)
        return;
    Key(combo, Qt::Key_Home);
    for (int i = 0; i < index; ++i)
        Key(combo, Qt::Key_Down);
}

inline void Click(QWidget* window, const char* item) {
    QWidget* button = Item(window, item);
    if (button == nullptr)
        return;
    const QPointF at = QPointF(button->rect().center());
    const QPointF global = QPointF(button->mapToGlobal(button->rect().center()));
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(button, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(button, &release);
}

/// Runs the steps on the window named name once the modal loop has shown it. Make it just
/// before Execute and keep it until Execute has returned; steps left then are dropped.
class Script {
public:
    Script(const char* name, std::vector<Step> steps)
        : m_pState(std::make_shared<State>(State{name, std::move(steps), 0, true})) {
        Next(m_pState);
    }
    ~Script() { m_pState->alive = false; }
    Script(const Script&) = delete;
    Script& operator=(const Script&) = delete;

    /// True when every step has run.
    bool Done() const { return m_pState->next == m_pState->steps.size(); }

private:
    struct State {
        std::string name;
        std::vector<Step> steps;
        size_t next;
        bool alive;
    };
    // Breaks a loop that the steps failed to end; a passing test never waits for it.
    static constexpr int kHangGuardMs = 30000;

    static void Next(std::shared_ptr<State> state) {
        if (state->next == state->steps.size()) {
            QTimer::singleShot(kHangGuardMs, qApp, [state] {
                if (QWidget* window = state->alive ? FindWindow(state->name) : nullptr) {
                    ADD_FAILURE() << state->name << " is still open after the last step";
                    window->close();
                }
            });
            return;
        }
        QTimer::singleShot(0, qApp, [state] {
            if (!state->alive)
                return;
            QWidget* window = FindWindow(state->name);
            if (window == nullptr) {
                ADD_FAILURE() << state->name << " is not open at step " << state->next;
                return;
            }
            Step step = state->steps[state->next++];
            step(window);
            Next(state);
        });
    }

    std::shared_ptr<State> m_pState;
};

} // namespace DialogDriver
