#pragma once
// Toolkit side of the mouse, for framework code only: the mapping between the toolkit's global
// coordinates and the screen coordinates every layer works in, and the mark of widgets that
// route the mouse capture themselves.
#include <QPoint>
#include <QPointF>

class QObject;
class QWidget;

/// The widget whose coordinates are the layers' screen coordinates (the MDI area's viewport).
/// Without one, the toolkit's global coordinates are used. The widget is watched, not owned.
void IxoSetScreenWidget(QWidget* widget);
QWidget* IxoGetScreenWidget();
/// Toolkit global position to screen coordinates, and back.
QPoint IxoGlobalToScreen(const QPointF& global);
QPoint IxoScreenToGlobal(const QPoint& screen);

/// Marks a widget (a framework window's) that delivers presses, releases and moves to the
/// capture holder itself; the application-level handler leaves events aimed at it alone.
void IxoMarkCaptureRoutingWidget(QWidget* widget);
bool IxoIsCaptureRoutingWidget(const QObject* object);
