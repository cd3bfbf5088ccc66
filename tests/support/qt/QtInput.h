#pragma once
// Input for window tests as a user gives it: every event enters through the toolkit's top-level
// window (QTest on the QWindow), so the toolkit's own routing, focus handling and double-click
// detection run as they do for a real mouse and keyboard. Points are in the framework window's
// content coordinates.
#include <QPoint>
#include <QString>
#include <Qt>

class CIxoWindow;
class QWindow;

namespace QtInput {

/// Shows the framework window's top-level toolkit window, makes it active and returns it.
QWindow* Prepare(CIxoWindow* window);
/// A content point in the coordinates of the top-level toolkit window.
QPoint ToWindow(CIxoWindow* window, int x, int y);

void Press(CIxoWindow* window, int x, int y, Qt::MouseButton button = Qt::LeftButton,
           Qt::KeyboardModifiers modifiers = {});
void Release(CIxoWindow* window, int x, int y, Qt::MouseButton button = Qt::LeftButton,
             Qt::KeyboardModifiers modifiers = {});
/// Press and release; a later click is never taken for a double click.
void Click(CIxoWindow* window, int x, int y, Qt::MouseButton button = Qt::LeftButton,
           Qt::KeyboardModifiers modifiers = {});
/// Two clicks in quick succession: the toolkit makes the second press a double click.
void DoubleClick(CIxoWindow* window, int x, int y, Qt::MouseButton button = Qt::LeftButton);
/// Moves the pointer, with the buttons of the last press still held until their release.
void Move(CIxoWindow* window, int x, int y);
/// One wheel event of angleDelta (0, steps) at the point.
void Wheel(CIxoWindow* window, int x, int y, int steps);
/// A key press and release delivered to the window's focus; true when the press was taken.
bool Key(CIxoWindow* window, int key, const QString& text = QString(),
         Qt::KeyboardModifiers modifiers = {});

} // namespace QtInput
