/*
 * Reports the area windows are placed in, preferring the widget registered as the screen over the
 * primary screen, and separately the main frame's client rectangle.
 */
#include "IxoMainDisplay.h"

#include "CIxoMdiFrameWindow.h"
#include "IxoMouseQt.h"

#include <QGuiApplication>
#include <QRectF>
#include <QScreen>
#include <QWidget>

bool IxoGetMainDisplayBounds(double* x, double* y, double* width, double* height) {
    QRectF bounds;
    if (QWidget* desktop = IxoGetScreenWidget())
        bounds = QRectF(0, 0, desktop->width(), desktop->height());
    else if (QScreen* screen = qGuiApp ? QGuiApplication::primaryScreen() : nullptr)
        bounds = screen->availableGeometry();
    // Null outputs are skipped, so a caller can ask for just the values it needs.
    if (x)
        *x = bounds.x();
    if (y)
        *y = bounds.y();
    if (width)
        *width = bounds.width();
    if (height)
        *height = bounds.height();
    return !bounds.isNull();
}

bool IxoGetFrameClientRect(tagIxoRect* rect) {
    CIxoMdiFrameWindow* frame = CIxoMdiFrameWindow::GetMainFrame();
    if (!frame || !rect)
        return false;
    frame->GetClientRect(rect);
    return true;
}
