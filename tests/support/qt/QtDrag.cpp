/*
 * Plays the part of a drag loop by sending drag events straight to a window's content widget. Aim
 * sets the target and clears the outcome. Drags started by the code under test arrive through Run,
 * and Offer makes one of its own; both pass through Deliver, which finishes before it returns.
 * Hover, MoveTo and Leave instead keep one drag resting between calls. All of them share the aim
 * and the outcome.
 */
#include "QtDrag.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPixmap>
#include <QWidget>

#include "CIxoWindow.h"
#include "CIxoWindowWidget.h"
#include "IxoDragMime.h"

namespace QtDrag {

namespace {

struct Aimed {
    CIxoWindow* window = nullptr;
    QPoint point;
    Qt::KeyboardModifiers modifiers;
};
Aimed g_aim;
Outcome g_outcome;

// Offered for every drag, whatever actions its starter named.
constexpr Qt::DropActions kOffered = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;

// Counts the drag even when there is no target, and clears the last one's results first. If a
// second drag after Aim is refused on entering, drags is 2 while move and action are back at
// IgnoreAction.
Qt::DropAction Deliver(const QMimeData* mime) {
    ++g_outcome.drags;
    g_outcome.move = Qt::IgnoreAction;
    g_outcome.dropped = false;
    g_outcome.action = Qt::IgnoreAction;
    QWidget* content = g_aim.window ? IxoGetWindowWidget(g_aim.window) : nullptr;
    if (!content)
        return Qt::IgnoreAction;
    QDragEnterEvent enter(g_aim.point, kOffered, mime, Qt::LeftButton, g_aim.modifiers);
    QApplication::sendEvent(content, &enter);
    if (!enter.isAccepted())
        return Qt::IgnoreAction;
    QDragMoveEvent move(g_aim.point, kOffered, mime, Qt::LeftButton, g_aim.modifiers);
    QApplication::sendEvent(content, &move);
    if (!move.isAccepted()) {
        QDragLeaveEvent leave;
        QApplication::sendEvent(content, &leave);
        return Qt::IgnoreAction;
    }
    g_outcome.move = move.dropAction();
    QDropEvent drop(QPointF(g_aim.point), kOffered, mime, Qt::LeftButton, g_aim.modifiers);
    QApplication::sendEvent(content, &drop);
    g_outcome.dropped = true;
    // A drop ignored after an accepted move still counts as dropped, but its action is
    // IgnoreAction.
    g_outcome.action = drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
    return g_outcome.action;
}

// The picture is stored even for a refused drag. Deliver leaves it alone, so after an Offer the
// outcome still holds the picture of an earlier Run.
Qt::DropAction Run(QDrag* drag) {
    const QImage picture = drag->pixmap().toImage();
    const Qt::DropAction action = Deliver(drag->mimeData());
    g_outcome.image = picture.size();
    g_outcome.picture = picture;
    return action;
}

} // namespace

void Install() {
    IxoSetDragRunner(Run);
}

void Uninstall() {
    // Must come before the aim is cleared, since Leave finds the window to notify through it.
    Leave();
    IxoSetDragRunner(nullptr);
    g_aim = {};
}

void Aim(CIxoWindow* window, int x, int y, Qt::KeyboardModifiers modifiers) {
    g_aim = {window, QPoint(x, y), modifiers};
    g_outcome = {};
}

// Refers to the live outcome: copy it to keep it past the next drag or Aim.
const Outcome& Last() {
    return g_outcome;
}

namespace {
// Owned here; null when no drag is resting.
QMimeData* g_pHovering = nullptr;
}

void Hover(uint32_t type, const void* bytes, int size) {
    QWidget* content = g_aim.window ? IxoGetWindowWidget(g_aim.window) : nullptr;
    if (!content)
        return;
    delete g_pHovering;
    // On the heap because the later moves and the leave still need the data after this call
    // returns.
    g_pHovering = new QMimeData();
    IxoMimeStampOrigin(g_pHovering);
    g_pHovering->setData(IxoMimeFormat(type), IxoMimePack({{bytes, size}}));
    QDragEnterEvent enter(g_aim.point, kOffered, g_pHovering, Qt::LeftButton, g_aim.modifiers);
    QApplication::sendEvent(content, &enter);
    MoveTo(g_aim.point.x(), g_aim.point.y());
}

void MoveTo(int x, int y) {
    QWidget* content = g_aim.window ? IxoGetWindowWidget(g_aim.window) : nullptr;
    if (!content || !g_pHovering)
        return;
    // Moves the aim itself, so a later drag also lands at this point.
    g_aim.point = QPoint(x, y);
    QDragMoveEvent move(g_aim.point, kOffered, g_pHovering, Qt::LeftButton, g_aim.modifiers);
    QApplication::sendEvent(content, &move);
    g_outcome.move = move.isAccepted() ? move.dropAction() : Qt::IgnoreAction;
}

void Leave() {
    if (!g_pHovering)
        return; // the aimed window may be gone by now
    if (QWidget* content = g_aim.window ? IxoGetWindowWidget(g_aim.window) : nullptr) {
        QDragLeaveEvent leave;
        QApplication::sendEvent(content, &leave);
    }
    // Freed only after the leave event has been handled.
    delete g_pHovering;
    g_pHovering = nullptr;
}

const Outcome& Offer(uint32_t type, const void* bytes, int size) {
    // A local is enough, as Deliver sends its events synchronously.
    QMimeData mime;
    IxoMimeStampOrigin(&mime);
    mime.setData(IxoMimeFormat(type), IxoMimePack({{bytes, size}}));
    Deliver(&mime);
    return g_outcome;
}

} // namespace QtDrag
