#pragma once
// Finding the editor's windows and controls as a user sees them, and the states a step waits
// for.
#include <QPoint>
#include <QString>

#include <string>

class CIxoWindow;
class CIxoWindowLayer;
class CLibraryWindow;
class QAbstractButton;
class QAction;
class QMenu;
class QMenuBar;
class QMessageBox;
class QWidget;

namespace q7live {

/// The shown sub-window whose title starts so.
QWidget* SubWindow(const std::string& titleStart);
int SubWindowCount();
/// The framework window in front.
QWidget* FrontSub();
/// The sub-window of the (first) library window.
QWidget* LibrarySub();
CLibraryWindow* Library();
/// The program editor (its children's titles start as its own does).
QWidget* ProgramSub();

QWidget* ContentOf(QWidget* sub);
CIxoWindow* WindowOf(QWidget* sub);
/// The layer that holds a window's controls.
CIxoWindowLayer* MainLayer(CIxoWindow* window);

/// A point of a window's client area, in screen coordinates.
QPoint At(QWidget* sub, int x, int y);
/// A point of one of a window's layers, in screen coordinates.
QPoint LayerAt(QWidget* sub, const CIxoWindowLayer* layer, int x, int y);
/// The library window's program cell (bank page 0).
QPoint CellAt(int index);
/// A control of a framework window: its place in the window, from the layer that holds it.
QPoint ControlCentre(QWidget* sub, int index);
QPoint ProgramControl(int index);

QMenuBar* MenuBar();
/// The menu bar's title, by its text.
QAction* MenuTitle(const QString& title);
QMenu* OpenMenu();
/// A button of the dialog or alert in front, by its text.
QAbstractButton* DialogButton(const QString& text);
/// The alert in front whose text holds part; null when there is none.
QMessageBox* AlertSays(const std::string& part);

/// No transfer is running: its progress window is gone.
bool Idle();
/// The cell is chosen, its automatic dump is over and the keyboard is the library's again.
bool Dumped(int cell);

} // namespace q7live
