/*
 * Connects a Qt widget to its CIxoWindow: Qt events come in, are rewritten as the window's own
 * event structure in screen coordinates, and go to the OnMac handlers or the drag dispatcher.
 * Painting runs the other way, as the window composites into its image and the widget copies that
 * to the screen. What must last between events, such as the click chain, wheel remainders and drag
 * flag, is kept in the window's IxoWindowPlatform. That object is looked up for each event and may
 * be absent, so the handlers using it check for null.
 */
#include "CIxoWindowWidget.h"
#include "CIxoBmp.h"
#include "CIxoDrag.h"
#include "CIxoDragFlavor.h"
#include "CIxoMouse.h"
#include "CIxoWindow.h"
#include "IxoDragMime.h"
#include "IxoMouseQt.h"
#include "IxoUtilMac.h"
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleHints>
#include <QThread>
#include <QWheelEvent>
#include <QWindow>
#include <cstdlib>
#include <map>
#include <vector>

namespace {

// Qt counts wheel angles in eighths of a degree, and a usual wheel step is 15 degrees: 15 * 8 =
// 120.
constexpr int32_t kWheelNotch = 120;

int32_t ButtonNumber(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton:
        return 1;
    case Qt::RightButton:
        return 2;
    case Qt::MiddleButton:
        return 3;
    // Buttons beyond the three main ones share one number, so the window cannot tell them apart.
    default:
        return 4;
    }
}

// Fills position and modifiers only. The button stays 0 and the click count 1 unless the caller
// sets them.
tagIxoWindowEvent PointerEvent(const QSinglePointEvent* event) {
    tagIxoWindowEvent e;
    const QPoint screen = IxoGlobalToScreen(event->globalPosition());
    e.x = screen.x();
    e.y = screen.y();
    e.modifiers = IxoConvertQtModifiers(static_cast<int>(event->modifiers()));
    return e;
}

} // namespace

namespace {
// Built on first use, so it is ready whatever the order of static initialization. QPointer turns
// null when its area is deleted, but the entry itself stays until IxoSetFrameArea is called with a
// null area.
std::map<const CIxoWindow*, QPointer<QMdiArea>>& FrameAreas() {
    static std::map<const CIxoWindow*, QPointer<QMdiArea>> s_areas;
    return s_areas;
}
} // namespace

QMdiArea* IxoGetFrameArea(const CIxoWindow* frame) {
    auto found = FrameAreas().find(frame);
    // Null means either that no area was set for this frame or that the area has been deleted
    // since.
    return found == FrameAreas().end() ? nullptr : found->second.data();
}

void IxoSetFrameArea(const CIxoWindow* frame, QMdiArea* area) {
    if (area)
        FrameAreas()[frame] = area;
    else
        FrameAreas().erase(frame);
}

CIxoWindowWidget::CIxoWindowWidget(CIxoWindow* window, QWidget* parent)
    : QWidget(parent), m_pWindow(window) {
    // Focus is given on activation only: a click must not move it (nor activate the
    // sub-window behind our back, which would let the activating click through).
    setFocusPolicy(Qt::NoFocus);
    // Without tracking Qt reports moves only while a button is down, and mouseMoveEvent would
    // never see plain ones.
    setMouseTracking(true);
    // Qt then does not clear the background, so paintEvent has to cover every pixel of the area it
    // is given.
    setAttribute(Qt::WA_OpaquePaintEvent);
    IxoMarkCaptureRoutingWidget(this);
}

void IxoPaintNow(QWidget* widget, int waitMs) {
    if (!widget || !widget->isVisible())
        return;
    QWidget* top = widget->window();
    QElapsedTimer clock;
    clock.start();
    // Without a display nobody sees the window, and the queue's work waits for the caller's
    // event loop as it would have.
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
        top->repaint();
        return;
    }
    // A window painted before it is exposed shows nothing: the window manager maps it first.
    while (!(top->windowHandle() && top->windowHandle()->isExposed()) && clock.elapsed() < waitMs) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QThread::msleep(2);
    }
    top->repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

CIxoWindowWidget* IxoGetWindowWidget(const CIxoWindow* window) {
    IxoWindowPlatform* platform = window ? window->MacGetPlatform() : nullptr;
    return platform ? platform->content.data() : nullptr;
}

// Accepts the content widget itself or the MDI sub-window around it. It does not climb from other
// widgets to their parents; those give null.
CIxoWindow* IxoGetWindowOfWidget(const QWidget* widget) {
    if (!widget)
        return nullptr;
    if (auto* content = dynamic_cast<const CIxoWindowWidget*>(widget))
        return content->GetWindow();
    if (auto* sub = qobject_cast<const QMdiSubWindow*>(widget))
        if (auto* content = dynamic_cast<const CIxoWindowWidget*>(sub->widget()))
            return content->GetWindow();
    return nullptr;
}

int32_t CIxoWindowWidget::CountClick(IxoWindowPlatform* platform, uint64_t time, const QPoint& pos,
                                     int32_t button, bool toolkitDoubleClick) {
    const QStyleHints* hints = QGuiApplication::styleHints();
    const uint64_t interval = static_cast<uint64_t>(hints->mouseDoubleClickInterval());
    const int distance = hints->mouseDoubleClickDistance();
    // Each press is measured against the one before it, not the first of the chain. With an
    // interval of 400 ms, presses at 1000, 1300 and 1600 ms count 1, 2 and 3. The test that time
    // has not gone backwards must precede the unsigned subtraction, which would otherwise wrap to
    // a huge value.
    const bool follows = platform->clickCount > 0 && button == platform->lastPressButton &&
                         time >= platform->lastPressTime &&
                         time - platform->lastPressTime <= interval &&
                         (pos - platform->lastPressPos).manhattanLength() <= distance;
    // A broken chain starts again at 1, or at 2 when Qt itself calls this press a double click.
    platform->clickCount = follows ? platform->clickCount + 1 : toolkitDoubleClick ? 2 : 1;
    platform->lastPressTime = time;
    platform->lastPressPos = pos;
    platform->lastPressButton = button;
    return platform->clickCount;
}

bool CIxoWindowWidget::event(QEvent* event) {
    if (m_pWindow && HandleWindowEvent(event, true))
        return true;
    return QWidget::event(event);
}

bool CIxoWindowWidget::eventFilter(QObject* watched, QEvent* event) {
    // The widget's own events are left to event(); handling them here as well would report them
    // twice. Returning true keeps the event from the watched object, which happens for a close
    // only.
    if (m_pWindow && watched != this && HandleWindowEvent(event, false))
        return true;
    return QWidget::eventFilter(watched, event);
}

bool CIxoWindowWidget::HandleWindowEvent(QEvent* event, bool own) {
    IxoWindowPlatform* platform = m_pWindow->MacGetPlatform();
    // Inside the MDI area activation comes from the area, not from the top-level window; the
    // sub-window around the content reports only its moves and its close.
    const bool topLevel = own && platform && !platform->subWindow;
    switch (event->type()) {
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
        if (topLevel)
            m_pWindow->MacNotifyActivation(event->type() == QEvent::WindowActivate);
        break;
    case QEvent::Move:
        // Counts a top-level widget's own move or a move of the watched object around it. The
        // content's move inside its sub-window is not a move of the window.
        if (topLevel || !own)
            HandleBounds(false, true);
        break;
    case QEvent::Resize:
        if (own)
            HandleBounds(true, false);
        break;
    case QEvent::Close:
        HandleClose(event);
        // Returns at once, since the window may have been disposed of by now and must not be
        // touched again.
        return true;
    default:
        break;
    }
    return false;
}

void CIxoWindowWidget::HandleClose(QEvent* event) {
    // The window decides, and disposes of itself; the toolkit never closes it on its own.
    event->ignore();
    CIxoWindow* window = m_pWindow;
    // Destroy follows only the answer "not handled"; after any other answer nothing more is done
    // here. Destroy may delete the window, so it has to be the last use of the pointer.
    if (window && window->OnMacClose() == kIxoEventNotHandled)
        window->Destroy();
}

void CIxoWindowWidget::HandleBounds(bool sizeChanged, bool originChanged) {
    CIxoWindow* window = m_pWindow;
    IxoWindowPlatform* platform = window ? window->MacGetPlatform() : nullptr;
    // Bounds events that arrive while the platform window is being torn down must not reach the
    // hooks.
    if (!platform || platform->disposing)
        return;
    tagIxoRect bounds;
    window->GetWindowRect(&bounds);
    // The corner comes from the window, the size from the widget as it is now.
    bounds.right = bounds.left + width();
    bounds.bottom = bounds.top + height();
    // The toolkit reports after the fact; the hooks may still put the window elsewhere.
    tagIxoRect wanted = bounds;
    window->OnMacBoundsChanging(&wanted, sizeChanged, originChanged);
    // The hook's wish becomes an offset: if bounds start at x 100 and it asks for 120, the frame
    // moves 20 to the right. Each pass makes one correction and returns, so the hook must settle
    // on a position and size or the corrections keep coming.
    const QPoint shift(wanted.left - bounds.left, wanted.top - bounds.top);
    const QSize size(wanted.right - wanted.left, wanted.bottom - wanted.top);
    if (!shift.isNull() && platform->frame) {
        platform->frame->move(platform->frame->pos() + shift);
        return; // the move comes back here
    }
    if (size != this->size() && size.width() >= 0 && size.height() >= 0) {
        resize(size);
        return;
    }
    CIxoBmp* image = platform->image.get();
    // The image takes the new size before OnMacBoundsChanged, so whatever that handler draws has
    // the right dimensions.
    if (sizeChanged && image && (image->GetWidth() != width() || image->GetHeight() != height()))
        image->Resize(width(), height());
    window->OnMacBoundsChanged(&bounds, sizeChanged, originChanged);
}

void CIxoWindowWidget::paintEvent(QPaintEvent* event) {
    CIxoWindow* window = m_pWindow;
    IxoWindowPlatform* platform = window ? window->MacGetPlatform() : nullptr;
    QPainter painter(this);
    if (!platform || !platform->image || !platform->image->GetPixelPtr()) {
        painter.fillRect(event->rect(), Qt::black);
        return;
    }
    const QRect r = event->rect();
    // Built from width and height because QRect's right() is the last pixel inside: left 10 and
    // width 20 give right() 29, while the area needs 30.
    const tagIxoRect area{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
    window->OnMacDrawContent(&area);
    CIxoBmp* image = platform->image.get();
    // Wraps the bitmap's pixels without copying them. It is made after the draw handler so that
    // pointer and size are current, and it must not outlive this call.
    const QImage view(image->GetPixelPtr(), image->GetWidth(), image->GetHeight(),
                      image->GetRowBytes(), QImage::Format_ARGB32);
    // The image has an alpha channel and is blended, so its transparent pixels, and any area
    // beyond its edges, come out black.
    painter.fillRect(r, Qt::black);
    painter.drawImage(r.topLeft(), view, r);
}

void CIxoWindowWidget::mousePressEvent(QMouseEvent* event) {
    HandlePress(event, false);
}

void CIxoWindowWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    // The toolkit sends the second press of a double click as this event alone.
    HandlePress(event, true);
}

void CIxoWindowWidget::HandlePress(QMouseEvent* event, bool toolkitDoubleClick) {
    // Accepting keeps the press from travelling on to the parent widget.
    event->accept();
    CIxoWindow* window = m_pWindow;
    IxoWindowPlatform* platform = window ? window->MacGetPlatform() : nullptr;
    if (!platform)
        return;
    tagIxoWindowEvent e = PointerEvent(event);
    e.button = ButtonNumber(event->button());
    // Uses the raw global position, so moving the window between presses does not disturb the
    // distance test.
    e.clickCount = CountClick(platform, event->timestamp(), event->globalPosition().toPoint(),
                              e.button, toolkitDoubleClick);
    if (!window->IsActive()) {
        // The press is delivered before the activation, so OnMacMouseDown is entered with the
        // window still inactive and can tell such a click from a normal one.
        window->OnMacMouseDown(&e);
        window->OnMacGetClickActivation();
        return;
    }
    window->OnMacMouseDown(&e);
}

void CIxoWindowWidget::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (!m_pWindow)
        return;
    tagIxoWindowEvent e = PointerEvent(event);
    e.button = ButtonNumber(event->button());
    m_pWindow->OnMacMouseUp(&e);
}

void CIxoWindowWidget::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    if (!m_pWindow)
        return;
    const tagIxoWindowEvent e = PointerEvent(event);
    // Held buttons make the move a drag. The event's button stays 0, so the handler has to
    // remember which one went down.
    if (event->buttons() != Qt::NoButton)
        m_pWindow->OnMacMouseDragged(&e);
    else
        m_pWindow->OnMacMouseMoved(&e);
}

void CIxoWindowWidget::wheelEvent(QWheelEvent* event) {
    CIxoWindow* window = m_pWindow;
    IxoWindowPlatform* platform = window ? window->MacGetPlatform() : nullptr;
    if (!platform) {
        event->ignore();
        return;
    }
    const QPoint angle = event->angleDelta();
    // One axis is served per event: a diagonal turn counts as vertical and its horizontal part is
    // dropped.
    const bool vertical = angle.y() != 0 || angle.x() == 0;
    int32_t& remainder = vertical ? platform->wheelRemainderY : platform->wheelRemainderX;
    // High-resolution wheels send fractions of a notch; they add up to whole ones.
    remainder += vertical ? angle.y() : angle.x();
    // Three turns of 50 add up to 150, which gives one notch and leaves 30 for later. Division
    // truncates toward zero, so -150 likewise gives -1 and leaves -30.
    const int32_t notches = remainder / kWheelNotch;
    remainder -= notches * kWheelNotch;
    if (notches == 0) {
        // A part of a notch is kept for later but still accepted, so a parent widget does not
        // scroll by it.
        event->accept();
        return;
    }
    tagIxoWindowEvent e = PointerEvent(event);
    e.axis = vertical ? 1 : 0;
    e.delta = notches;
    event->setAccepted(window->OnMacMouseWheelMoved(&e) == kIxoEventHandled);
}

void CIxoWindowWidget::keyPressEvent(QKeyEvent* event) {
    if (!m_pWindow) {
        event->ignore();
        return;
    }
    tagIxoWindowEvent e;
    e.key = event->key();
    const QString text = event->text();
    // Latin-1 matches the first 256 Unicode values: é (U+00E9) is passed as 233, while € (U+20AC),
    // empty text and longer text leave the character at -1.
    if (text.size() == 1 && text.at(0).unicode() <= 0xFF)
        e.character = text.at(0).unicode();
    const int32_t status =
        event->isAutoRepeat() ? m_pWindow->OnMacRawKeyRepeat(&e) : m_pWindow->OnMacRawKeyDown(&e);
    event->setAccepted(status == kIxoEventHandled);
}

void CIxoWindowWidget::keyReleaseEvent(QKeyEvent* event) {
    if (!m_pWindow) {
        event->ignore();
        return;
    }
    tagIxoWindowEvent e;
    e.key = event->key();
    // Unless a window class overrides OnMacRawKeyUp, the answer is "not handled" and the release
    // goes on to the parent widget.
    event->setAccepted(m_pWindow->OnMacRawKeyUp(&e) == kIxoEventHandled);
}

// Returns whether the drag was dispatched, not whether anyone wants it: a refusal is true with
// effect 0. The flavor is rebuilt for each event and ends with this call, so a receiver must not
// keep its address.
bool CIxoWindowWidget::HandleDrag(int message, QDropEvent* event, int32_t* effect) {
    CIxoWindow* window = m_pWindow;
    IxoWindowPlatform* platform = window ? window->MacGetPlatform() : nullptr;
    if (!platform || !CIxoDrag::sm_pInstance)
        return false;
    CIxoDragFlavor flavor;
    std::vector<QByteArray> storage;
    flavor.Create(32, 32);
    flavor.SetAttribute(CIxoDragFlavor::kAttributeIncoming);
    // Foreign or damaged data reaches nobody.
    if (!IxoDragFillFlavor(event->mimeData(), &flavor, storage))
        return false;
    const QPoint screen = IxoGlobalToScreen(mapToGlobal(event->position()));
    // Drags never report the Control key.
    const int32_t modifiers =
        IxoConvertQtModifiers(static_cast<int>(event->modifiers())) & ~kIxoModifierControl;
    *effect = window->MacDispatchDrag(static_cast<EIxoDragMessage>(message), &flavor, screen.x(),
                                      screen.y(), modifiers);
    return true;
}

void CIxoWindowWidget::dragEnterEvent(QDragEnterEvent* event) {
    int32_t effect = 0;
    if (!HandleDrag(static_cast<int>(EIxoDragMessage::Enter), event, &effect)) {
        event->ignore();
        return;
    }
    // Looked up again because the receivers have run in between and may have disposed of the
    // platform window. The flag is set only for an enter that was really delivered.
    if (IxoWindowPlatform* platform = m_pWindow ? m_pWindow->MacGetPlatform() : nullptr)
        platform->dragInside = true;
    // The enter is taken whatever the effect, or no moves would come to us; a refusal shows
    // as no action here and as an ignored move, which is what sets the pointer.
    event->setDropAction(IxoDropEffectToAction(effect));
    event->accept();
}

void CIxoWindowWidget::dragMoveEvent(QDragMoveEvent* event) {
    int32_t effect = 0;
    if (!HandleDrag(static_cast<int>(EIxoDragMessage::In), event, &effect) || effect == 0) {
        // Refused here: the pointer shows no drop, the moves go on coming.
        event->setDropAction(Qt::IgnoreAction);
        event->ignore();
        return;
    }
    event->setDropAction(IxoDropEffectToAction(effect));
    event->accept();
}

void CIxoWindowWidget::dragLeaveEvent(QDragLeaveEvent* event) {
    event->accept();
    IxoWindowPlatform* platform = m_pWindow ? m_pWindow->MacGetPlatform() : nullptr;
    // Without a delivered enter there is nobody to tell, so a drag with unusable data ends without
    // a leave.
    if (!platform || !platform->dragInside)
        return;
    // Cleared before the dispatch, so the window is told just once. A leave has no data or
    // position, hence the null flavor and zeros.
    platform->dragInside = false;
    m_pWindow->MacDispatchDrag(EIxoDragMessage::Leave, nullptr, 0, 0, 0);
}

void CIxoWindowWidget::dropEvent(QDropEvent* event) {
    int32_t effect = 0;
    const bool delivered = HandleDrag(static_cast<int>(EIxoDragMessage::Receive), event, &effect);
    // Cleared whether or not the drop was delivered: a drop ends the drag and Qt sends no leave
    // after it.
    if (IxoWindowPlatform* platform = m_pWindow ? m_pWindow->MacGetPlatform() : nullptr)
        platform->dragInside = false;
    if (!delivered || effect == 0) {
        event->ignore();
        return;
    }
    event->setDropAction(IxoDropEffectToAction(effect));
    event->accept();
}
