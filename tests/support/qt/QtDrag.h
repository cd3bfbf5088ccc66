#pragma once
// Drags for window tests. The offscreen platform has no drag loop, so while installed every
// drag the code under test starts runs here instead: the toolkit delivers an enter and a move
// at the aimed point to the aimed window's content, then the drop there when the move was
// taken (else a leave, as when the user lets go over a refusing target). The drop's action is
// what the drag returns to its starter.
#include <QImage>
#include <QPoint>
#include <QSize>
#include <Qt>
#include <cstdint>

class CIxoWindow;

namespace QtDrag {

struct Outcome {
    int drags = 0;                            ///< drags run since Aim
    Qt::DropAction move = Qt::IgnoreAction;   ///< shown over the target
    bool dropped = false;                     ///< the drop was delivered
    Qt::DropAction action = Qt::IgnoreAction; ///< the drag's result
    QSize image;                              ///< of the drag picture
    QImage picture;
};

void Install();
void Uninstall();
/// Where the next drags go: content point (x, y) of window, with modifiers held. The window
/// must stay open while a drag or a resting hover uses it.
void Aim(CIxoWindow* window, int x, int y, Qt::KeyboardModifiers modifiers = {});
/// What the drags since the last Aim did (the last one's move and drop).
const Outcome& Last();
/// A drag of this process's own making, one item of type and bytes, brought to the aimed
/// point as the drags above are (for items no sender here would make).
const Outcome& Offer(uint32_t type, const void* bytes, int size);
/// Such a drag entering the aimed window and moving to the aimed point, where it rests: no
/// drop. MoveTo moves it on within the window, Leave takes it out.
void Hover(uint32_t type, const void* bytes, int size);
void MoveTo(int x, int y);
void Leave();

} // namespace QtDrag
