#pragma once
// Toolkit side of CIxoWindow, for framework code and tests only.
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <memory>

class CIxoDragFlavor;
class CIxoWindow;
class CIxoWindowWidget;
class QMdiArea;
class QMdiSubWindow;
class QMimeData;

/// The platform window behind a CIxoWindow: its content widget, the widget that carries the
/// frame (the MDI sub-window, or the content widget itself for a top-level window) and the
/// composite image.
struct IxoWindowPlatform {
    QPointer<CIxoWindowWidget> content;
    QPointer<QWidget> frame;
    QPointer<QMdiSubWindow> subWindow;
    /// Owned by the window; the content widget paints from it.
    std::unique_ptr<class CIxoBmp> image;
    int32_t wheelRemainderX = 0;
    int32_t wheelRemainderY = 0;
    // Click counting: the toolkit reports double clicks only; later clicks count on here.
    uint64_t lastPressTime = 0;
    QPoint lastPressPos;
    int32_t lastPressButton = 0;
    int32_t clickCount = 0;
    bool active = false;
    bool disposing = false;
    /// A drag of ours entered and has not left yet.
    bool dragInside = false;
};

/// The content widget of a framework window: turns the toolkit's events into the window's
/// handlers and paints the window's composite image. It forgets the window when the window is
/// disposed of, so late events reach nobody.
class CIxoWindowWidget : public QWidget {
public:
    CIxoWindowWidget(CIxoWindow* window, QWidget* parent);
    void DetachWindow() { m_pWindow = nullptr; }
    CIxoWindow* GetWindow() const { return m_pWindow; }

    /// Counts presses: 1, 2 (the double click), 3, ... while each follows the one before
    /// within the toolkit's double-click interval and distance. A press the toolkit made a
    /// double click counts at least 2.
    static int32_t CountClick(IxoWindowPlatform* platform, uint64_t time, const QPoint& pos,
                              int32_t button, bool toolkitDoubleClick);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void HandlePress(QMouseEvent* event, bool toolkitDoubleClick);
    bool HandleDrag(int message, QDropEvent* event, int32_t* effect);
    void HandleBounds(bool sizeChanged, bool originChanged);
    // own: an event of the content widget; otherwise of the MDI sub-window around it. True
    // when the event is consumed.
    bool HandleWindowEvent(QEvent* event, bool own);
    void HandleClose(QEvent* event);

    CIxoWindow* m_pWindow;
};

/// Puts widget's window on the screen now, for a caller that goes on without the event loop:
/// waits (at most waitMs) until the window system has exposed it, then paints it whole.
void IxoPaintNow(QWidget* widget, int waitMs = 1000);
/// The content widget of a created window; null when it has no platform window.
CIxoWindowWidget* IxoGetWindowWidget(const CIxoWindow* window);
/// The window whose content widget is widget, or is inside widget (a sub-window); else null.
CIxoWindow* IxoGetWindowOfWidget(const QWidget* widget);
/// The MDI area in which the children of frame live; null for a window that is no frame.
QMdiArea* IxoGetFrameArea(const CIxoWindow* frame);
/// Records (or, with null, forgets) the area of a frame window.
void IxoSetFrameArea(const CIxoWindow* frame, QMdiArea* area);
/// The sub-window that frames content in an MDI area for a window of these attributes (title
/// bar, its boxes, focus and move options), not yet added to an area.
QMdiSubWindow* IxoMakeSubWindow(uint32_t attributes, QWidget* content, QWidget* parent);
