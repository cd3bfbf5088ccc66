/*
 * Turns content points into events on the top-level QWindow. Each call looks up the content
 * widget, then its top-level window and that window's handle, and keeps nothing between calls. The
 * handle exists only once the top-level window has been made native, which Prepare brings about by
 * showing it, so Prepare normally comes first.
 */
#include "QtInput.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

#include "CIxoWindow.h"
#include "CIxoWindowWidget.h"

namespace QtInput {

namespace {

QWidget* Content(CIxoWindow* window) {
    return IxoGetWindowWidget(window);
}

// Null without a content widget, or while the top-level window has no native window yet.
QWindow* Handle(CIxoWindow* window) {
    QWidget* content = Content(window);
    return content != nullptr ? content->window()->windowHandle() : nullptr;
}

} // namespace

QWindow* Prepare(CIxoWindow* window) {
    QWidget* content = Content(window);
    if (content == nullptr)
        return nullptr;
    QWidget* top = content->window();
    top->show();
    top->activateWindow();
    // Lets the pending show and activation events run before a test sends input.
    QApplication::processEvents();
    return top->windowHandle();
}

// Needs a content widget. If the content sits 20 pixels below the top of its window, (10, 5)
// becomes (10, 25).
QPoint ToWindow(CIxoWindow* window, int x, int y) {
    QWidget* content = Content(window);
    return content->mapTo(content->window(), QPoint(x, y));
}

void Press(CIxoWindow* window, int x, int y, Qt::MouseButton button,
           Qt::KeyboardModifiers modifiers) {
    QTest::mousePress(Handle(window), button, modifiers, ToWindow(window, x, y));
}

void Release(CIxoWindow* window, int x, int y, Qt::MouseButton button,
             Qt::KeyboardModifiers modifiers) {
    QTest::mouseRelease(Handle(window), button, modifiers, ToWindow(window, x, y));
}

void Click(CIxoWindow* window, int x, int y, Qt::MouseButton button,
           Qt::KeyboardModifiers modifiers) {
    QTest::mouseClick(Handle(window), button, modifiers, ToWindow(window, x, y));
}

void DoubleClick(CIxoWindow* window, int x, int y, Qt::MouseButton button) {
    QTest::mouseDClick(Handle(window), button, {}, ToWindow(window, x, y));
}

void Move(CIxoWindow* window, int x, int y) {
    QTest::mouseMove(Handle(window), ToWindow(window, x, y));
}

// The handle must exist here. The steps are Qt's eighths of a degree, so 120 is one notch of a
// common mouse wheel; the pixel delta stays empty.
void Wheel(CIxoWindow* window, int x, int y, int steps) {
    QWindow* handle = Handle(window);
    const QPointF local = ToWindow(window, x, y);
    QWheelEvent event(local, handle->mapToGlobal(local), QPoint(), QPoint(0, steps), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(handle, &event);
}

bool Key(CIxoWindow* window, int key, const QString& text, Qt::KeyboardModifiers modifiers) {
    QWindow* handle = Handle(window);
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    // Qt events start out accepted; without this, a press that nobody handled could be reported as
    // taken.
    press.setAccepted(false);
    QApplication::sendEvent(handle, &press);
    // Sent even when the press was refused, and its own acceptance is not reported.
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(handle, &release);
    return press.isAccepted();
}

} // namespace QtInput
