/*
 * Delivers left-button releases and pointer moves to the listener that holds the capture,
 * whichever widget of the application they were aimed at, and sets the theme cursor. An
 * application event filter turns toolkit events into tagIxoMouseEvent records, MacHandleEvent
 * dispatches them by kind, and the OnMac handlers call the listener's Global callbacks. A handled
 * answer travels back to the filter, which then keeps the event from its widget. The widget given
 * to IxoSetScreenWidget is the origin for the screen coordinates used throughout.
 */
#include "CIxoMouse.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>
#include <iterator>

#include "CIxoMouseListener.h"
#include "IxoEventStatus.h"
#include "IxoMouseQt.h"
#include "IxoRefCountedSingleton.h"
#include "IxoUtilMac.h"

CIxoMouse* CIxoMouse::sm_pInstance = nullptr;
int32_t CIxoMouse::sm_iRefCount = 0;
// The entries index kCursorShapes, so each must stay within that table. The mapping is the
// identity, which lets SetCursorById pass its id on as an index.
const int CIxoMouse::m_piMacCursorId[] = {0, 1,  2,  3,  4,  5,  6,  7,  8,
                                          9, 10, 11, 12, 13, 14, 15, 16, 17};
const int32_t CIxoMouse::m_iNumCursors = std::size(CIxoMouse::m_piMacCursorId);
const int CIxoMouse::sm_aMacEventType[5] = {kEventButtonDown, kEventButtonUp, kEventMoved,
                                            kEventDragged, kEventWheelMoved};

namespace {

// The theme cursors by id; the toolkit has no counting or spinning hands, so those ids show the
// nearest shape.
const Qt::CursorShape kCursorShapes[] = {
    Qt::ArrowCursor,        // 0 arrow
    Qt::DragCopyCursor,     // 1 copy arrow
    Qt::DragLinkCursor,     // 2 alias arrow
    Qt::ArrowCursor,        // 3 contextual-menu arrow
    Qt::IBeamCursor,        // 4 I-beam
    Qt::CrossCursor,        // 5 crosshair
    Qt::CrossCursor,        // 6 plus
    Qt::WaitCursor,         // 7 watch
    Qt::ClosedHandCursor,   // 8 closed hand
    Qt::OpenHandCursor,     // 9 open hand
    Qt::PointingHandCursor, // 10 pointing hand
    Qt::PointingHandCursor, // 11 counting-up hand
    Qt::PointingHandCursor, // 12 counting-down hand
    Qt::PointingHandCursor, // 13 counting-up-and-down hand
    Qt::BusyCursor,         // 14 spinning
    Qt::SizeHorCursor,      // 15 resize left
    Qt::SizeHorCursor,      // 16 resize right
    Qt::SplitHCursor,       // 17 resize left-right
};
// SetCursorByIndex checks its range against the id table alone, so a shorter shape table would be
// read past its end. Only the lengths are compared here; the order has to be kept by hand.
static_assert(std::size(kCursorShapes) == std::size(CIxoMouse::m_piMacCursorId));

int g_iCursorIndex = 0;
// Turns null when the widget is deleted; the two conversions below then return their point in
// global coordinates.
QPointer<QWidget> g_pScreenWidget;
const char* const kCaptureRoutingProperty = "ixoRoutesCapture";

} // namespace

void IxoSetScreenWidget(QWidget* widget) {
    g_pScreenWidget = widget;
}
QWidget* IxoGetScreenWidget() {
    return g_pScreenWidget;
}

// The point is rounded before it is mapped: with the widget's corner at global (200, 100), (250.6,
// 130.2) becomes (251, 130) and then (51, 30).
QPoint IxoGlobalToScreen(const QPointF& global) {
    QPoint p = global.toPoint();
    return g_pScreenWidget ? g_pScreenWidget->mapFromGlobal(p) : p;
}

QPoint IxoScreenToGlobal(const QPoint& screen) {
    return g_pScreenWidget ? g_pScreenWidget->mapToGlobal(screen) : screen;
}

void IxoMarkCaptureRoutingWidget(QWidget* widget) {
    if (widget)
        widget->setProperty(kCaptureRoutingProperty, true);
}

bool IxoIsCaptureRoutingWidget(const QObject* object) {
    // Walking up the parents lets one mark on a window cover every widget inside it. An object
    // without the property reads as false.
    for (; object; object = object->parent())
        if (object->property(kCaptureRoutingProperty).toBool())
            return true;
    return false;
}

// The application-level handler: sees every pointer event before its widget does.
struct CIxoMouse::Impl : public QObject {
    explicit Impl(CIxoMouse* owner) : m_pOwner(owner) {
        if (qApp)
            qApp->installEventFilter(this);
    }
    ~Impl() override {
        if (qApp)
            qApp->removeEventFilter(this);
    }

    bool eventFilter(QObject* receiver, QEvent* e) override {
        QEvent::Type type = e->type();
        if (type != QEvent::MouseButtonRelease && type != QEvent::MouseMove)
            return false;
        // The toolkit also sends mouse events to the native window object before the widget gets
        // them. Skipping receivers that are not widgets avoids serving such an event twice and
        // makes the cast to QWidget below valid.
        if (!receiver->isWidgetType() || !m_pOwner->GetCapture())
            return false;
        auto* me = static_cast<QMouseEvent*>(e);
        // A widget that ignores the event passes a copy to its parent; serve only the widget
        // the event was aimed at, the one with no child under the point.
        if (static_cast<QWidget*>(receiver)->childAt(me->position().toPoint()))
            return false;
        if (IxoIsCaptureRoutingWidget(receiver))
            return false;
        tagIxoMouseEvent event;
        QPoint screen = IxoGlobalToScreen(me->globalPosition());
        event.x = screen.x();
        event.y = screen.y();
        event.platformModifiers = static_cast<uint32_t>(me->modifiers().toInt());
        if (type == QEvent::MouseButtonRelease) {
            event.kind = kEventButtonUp;
            // Other buttons become 0, which OnMacMouseUp ignores just as it does 2 and 3.
            event.button = me->button() == Qt::LeftButton     ? 1
                           : me->button() == Qt::RightButton  ? 2
                           : me->button() == Qt::MiddleButton ? 3
                                                              : 0;
        } else {
            // On a move button() names no button, so the held set decides: with the left button
            // down the move is a drag, with none down a plain move.
            event.kind = me->buttons() != Qt::NoButton ? kEventDragged : kEventMoved;
        }
        // Returning true stops the event before it reaches the widget. With the handlers of this
        // class only a plain move can do so; releases and drags answer not handled.
        return m_pOwner->MacHandleEvent(event) == kIxoEventHandled;
    }

    CIxoMouse* m_pOwner;
};

CIxoMouse::CIxoMouse() : m_pImpl(std::make_unique<Impl>(this)) {}

CIxoMouse::~CIxoMouse() = default;

bool CIxoMouse::Initialize() {
    return IxoRefInitialize(sm_pInstance, sm_iRefCount, [] { return new CIxoMouse(); });
}

bool CIxoMouse::Uninitialize() {
    return IxoRefUninitialize(sm_pInstance, sm_iRefCount);
}

void CIxoMouse::SetCapture(CIxoMouseListener* listener, void*) {
    CIxoMouseListener* previous = m_pCapture;
    // The new holder is stored before the old one is told, so GetCapture inside the callback
    // already names the new one. ReleaseCapture works the other way round and clears the holder
    // after the call.
    m_pCapture = listener;
    if (previous)
        previous->OnIxoMouseLostCapture(this);
}

CIxoMouseListener::~CIxoMouseListener() {
    // ForgetCapture is used rather than ReleaseCapture because the derived part of the listener is
    // already gone here, and a virtual call would reach only the base version.
    if (CIxoMouse::sm_pInstance)
        CIxoMouse::sm_pInstance->ForgetCapture(this);
}

void CIxoMouse::ReleaseCapture() {
    if (m_pCapture)
        m_pCapture->OnIxoMouseLostCapture(this);
    m_pCapture = nullptr;
}

void CIxoMouse::OnLostCaptureBySystem() {
    ReleaseCapture();
}

void CIxoMouse::GetPoint(tagIxoPoint* point) {
    if (!point)
        return;
    QPoint p = IxoGlobalToScreen(QPointF(QCursor::pos()));
    IxoSetPoint(point, p.x(), p.y());
}

void CIxoMouse::SetCursorById(int id) {
    if (id < 0 || id > 127)
        return;
    // Ids 18 to 127 pass the check above but are dropped by the narrower range check in
    // SetCursorByIndex.
    SetCursorByIndex(id);
}

void CIxoMouse::SetCursorByIndex(int index) {
    if (index < 0 || index >= m_iNumCursors)
        return;
    g_iCursorIndex = index;
    // The arrow is the normal pointer: give the widgets their own shapes back.
    if (index == 0) {
        // Override cursors form a stack, so one restore could uncover another entry. The loop
        // empties it, including entries pushed by other code.
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
        return;
    }
    QCursor cursor(kCursorShapes[m_piMacCursorId[index]]);
    // Replacing the top entry instead of pushing keeps the stack from growing with each change of
    // shape.
    if (QGuiApplication::overrideCursor())
        QGuiApplication::changeOverrideCursor(cursor);
    else
        QGuiApplication::setOverrideCursor(cursor);
}

int CIxoMouse::GetCursorIndex() {
    return g_iCursorIndex;
}

int32_t CIxoMouse::MacConvertKeyModifiers(uint32_t platformModifiers) {
    return IxoConvertQtModifiers(static_cast<int>(platformModifiers));
}

int CIxoMouse::MacHandleEvent(const tagIxoMouseEvent& event) {
    switch (event.kind) {
    case kEventButtonDown:
        return OnMacMouseDown(event);
    case kEventButtonUp:
        return OnMacMouseUp(event);
    case kEventMoved:
        return OnMacMouseMoved(event);
    case kEventDragged:
        return OnMacMouseDragged(event);
    case kEventWheelMoved:
        return OnMacMouseWheelMoved(event);
    default:
        return kIxoEventNotHandled;
    }
}

int CIxoMouse::OnMacMouseDown(const tagIxoMouseEvent&) {
    return kIxoEventNotHandled;
}

int CIxoMouse::OnMacMouseUp(const tagIxoMouseEvent& event) {
    // Only the left button is served, and other handlers still see the release.
    if (m_pCapture && event.button == 1)
        m_pCapture->OnIxoMouseLButtonUpGlobal(this, event.x, event.y,
                                              MacConvertKeyModifiers(event.platformModifiers));
    return kIxoEventNotHandled;
}

int CIxoMouse::OnMacMouseMoved(const tagIxoMouseEvent& event) {
    if (!m_pCapture)
        return kIxoEventNotHandled;
    // The listener's answer decides whether the widget under the pointer still sees the move.
    return m_pCapture->OnIxoMouseMoveGlobal(this, event.x, event.y,
                                            MacConvertKeyModifiers(event.platformModifiers))
               ? kIxoEventHandled
               : kIxoEventNotHandled;
}

int CIxoMouse::OnMacMouseDragged(const tagIxoMouseEvent& event) {
    // Unlike in OnMacMouseMoved, the listener's answer is dropped, so widgets go on receiving drag
    // moves even when the listener consumed them.
    if (m_pCapture)
        m_pCapture->OnIxoMouseMoveGlobal(this, event.x, event.y,
                                         MacConvertKeyModifiers(event.platformModifiers));
    return kIxoEventNotHandled;
}

int CIxoMouse::OnMacMouseWheelMoved(const tagIxoMouseEvent&) {
    return kIxoEventNotHandled;
}
