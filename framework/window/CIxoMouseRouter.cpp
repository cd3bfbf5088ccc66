/*
 * Translates between the listener interface, with its one method for each mouse event, and a
 * single kind value, in both directions. IxoDeliverMouse goes from a kind to the method through
 * two tables of member pointers. The router classes go the other way: each override packs its
 * arguments into a tagIxoMouseHit and calls RouteMouse or RouteScreenMouse with its kind. All of
 * it rests on the order of EIxoMouseKind, which indexes the tables and which IxoButtonKind
 * calculates with.
 */
#include "CIxoMouseRouter.h"
#include <iterator>

namespace {

using Handler = bool (CIxoMouseListener::*)(CIxoMouse*, int, int, int32_t);
using L = CIxoMouseListener;

// By kind, up to the wheel; the wheel's handlers take more.
constexpr Handler kLocal[] = {
    &L::OnIxoMouseLButtonDown, &L::OnIxoMouseLButtonDoubleClick, &L::OnIxoMouseLButtonUp,
    &L::OnIxoMouseRButtonDown, &L::OnIxoMouseRButtonDoubleClick, &L::OnIxoMouseRButtonUp,
    &L::OnIxoMouseMButtonDown, &L::OnIxoMouseMButtonDoubleClick, &L::OnIxoMouseMButtonUp,
    &L::OnIxoMouseMove,
};
// The order must match kLocal entry by entry, because the same kind indexes both tables. The
// assertions below compare only the lengths, so two swapped entries would still compile.
constexpr Handler kScreen[] = {
    &L::OnIxoMouseLButtonDownGlobal,        &L::OnIxoMouseLButtonDoubleClickGlobal,
    &L::OnIxoMouseLButtonUpGlobal,          &L::OnIxoMouseRButtonDownGlobal,
    &L::OnIxoMouseRButtonDoubleClickGlobal, &L::OnIxoMouseRButtonUpGlobal,
    &L::OnIxoMouseMButtonDownGlobal,        &L::OnIxoMouseMButtonDoubleClickGlobal,
    &L::OnIxoMouseMButtonUpGlobal,          &L::OnIxoMouseMoveGlobal,
};
// Wheel's value equals the number of kinds before it, here 10. A kind added before Wheel therefore
// fails to compile until both tables have a handler for it.
static_assert(std::size(kLocal) == static_cast<size_t>(EIxoMouseKind::Wheel));
static_assert(std::size(kScreen) == static_cast<size_t>(EIxoMouseKind::Wheel));

// A button's kinds stand in threes: press, double click, release.
constexpr int kKindsPerButton = 3;

} // namespace

// A release wins over isDouble. Button 2 with a double click gives (2 - 1) * 3 + 1 = 4, RDouble;
// button 3 released gives (3 - 1) * 3 + 2 = 8, MUp.
EIxoMouseKind IxoButtonKind(int32_t button, bool release, bool isDouble) {
    // A caller that must not report some other button as a movement has to test the number before
    // calling.
    if (button < 1 || button > 3)
        return EIxoMouseKind::Move;
    const int phase = release ? 2 : isDouble ? 1 : 0;
    return static_cast<EIxoMouseKind>((button - 1) * kKindsPerButton + phase);
}

// The listener must not be null. The result is whatever its handler returns.
bool IxoDeliverMouse(CIxoMouseListener* listener, EIxoMouseKind kind, const tagIxoMouseHit& event,
                     bool screen) {
    const tagIxoMouseHit& e = event;
    // The wheel has to be taken out first: its value is one past the last table entry, and its
    // handlers also need the axis and the delta.
    if (kind == EIxoMouseKind::Wheel)
        return screen ? listener->OnIxoMouseWheelMovedGlobal(e.mouse, e.x, e.y, e.axis, e.delta,
                                                             e.modifiers)
                      : listener->OnIxoMouseWheelMoved(e.mouse, e.x, e.y, e.axis, e.delta,
                                                       e.modifiers);
    // A call through a pointer to a virtual member still reaches the override, so a listener that
    // is itself a router gets the event back in its Route method.
    const Handler handler = (screen ? kScreen : kLocal)[static_cast<size_t>(kind)];
    return (listener->*handler)(e.mouse, e.x, e.y, e.modifiers);
}

// The listener's interface names one handler a kind; each passes its kind on.

bool CIxoScreenMouseRouter::OnIxoMouseLButtonDownGlobal(CIxoMouse* m, int x, int y, int32_t k) {
    // The hit is filled by position, and axis and delta keep their default of 0 for everything but
    // the wheel.
    return RouteScreenMouse(EIxoMouseKind::LDown, {m, x, y, k});
}
bool CIxoScreenMouseRouter::OnIxoMouseLButtonDoubleClickGlobal(CIxoMouse* m, int x, int y,
                                                               int32_t k) {
    return RouteScreenMouse(EIxoMouseKind::LDouble, {m, x, y, k});
}
bool CIxoScreenMouseRouter::OnIxoMouseLButtonUpGlobal(CIxoMouse* m, int x, int y, int32_t k) {
    return RouteScreenMouse(EIxoMouseKind::LUp, {m, x, y, k});
}
bool CIxoScreenMouseRouter::OnIxoMouseRButtonDownGlobal(CIxoMouse* m, int x, int y, int32_t k) {
    return RouteScreenMouse(EIxoMouseKind::RDown, {m, x, y, k});
}
bool CIxoScreenMouseRouter::OnIxoMouseRButtonDoubleClickGlobal(CIxoMouse* m, int x, int y,
                                                               int32_t k) {
    return RouteScreenMouse(EIxoMouseKind::RDouble, {m, x, y, k});
}
bool CIxoScreenMouseRouter::OnIxoMouseRButtonUpGlobal(CIxoMouse* m, int x, int y, int32_t k) {
    return RouteScreenMouse(EIxoMouseKind::RUp, {m, x, y, k});
}
bool CIxoScreenMouseRouter::OnIxoMouseMButtonDownGlobal(CIxoMouse* m, int x, int y, int32_t k) {
    return RouteScreenMouse(EIxoMouseKind::MDown, {m, x, y, k});
}
bool CIxoScreenMouseRouter::OnIxoMouseMButtonDoubleClickGlobal(CIxoMouse* m, int x, int y,
                                                               int32_t k) {
    return RouteScreenMouse(EIxoMouseKind::MDouble, {m, x, y, k});
}
bool CIxoScreenMouseRouter::OnIxoMouseMButtonUpGlobal(CIxoMouse* m, int x, int y, int32_t k) {
    return RouteScreenMouse(EIxoMouseKind::MUp, {m, x, y, k});
}
bool CIxoScreenMouseRouter::OnIxoMouseMoveGlobal(CIxoMouse* m, int x, int y, int32_t k) {
    return RouteScreenMouse(EIxoMouseKind::Move, {m, x, y, k});
}
bool CIxoScreenMouseRouter::OnIxoMouseWheelMovedGlobal(CIxoMouse* m, int x, int y, int axis,
                                                       int delta, int32_t k) {
    // The modifiers come before axis and delta in the struct but last in the handler's parameters.
    // All are integers, so a wrong order here would compile unnoticed.
    return RouteScreenMouse(EIxoMouseKind::Wheel, {m, x, y, k, axis, delta});
}

// From here on the handlers take the receiver's own coordinates. The screen handlers are inherited
// from CIxoScreenMouseRouter, so a concrete subclass has to supply both Route methods.
bool CIxoMouseRouter::OnIxoMouseLButtonDown(CIxoMouse* m, int x, int y, int32_t k) {
    return RouteMouse(EIxoMouseKind::LDown, {m, x, y, k});
}
bool CIxoMouseRouter::OnIxoMouseLButtonDoubleClick(CIxoMouse* m, int x, int y, int32_t k) {
    return RouteMouse(EIxoMouseKind::LDouble, {m, x, y, k});
}
bool CIxoMouseRouter::OnIxoMouseLButtonUp(CIxoMouse* m, int x, int y, int32_t k) {
    return RouteMouse(EIxoMouseKind::LUp, {m, x, y, k});
}
bool CIxoMouseRouter::OnIxoMouseRButtonDown(CIxoMouse* m, int x, int y, int32_t k) {
    return RouteMouse(EIxoMouseKind::RDown, {m, x, y, k});
}
bool CIxoMouseRouter::OnIxoMouseRButtonDoubleClick(CIxoMouse* m, int x, int y, int32_t k) {
    return RouteMouse(EIxoMouseKind::RDouble, {m, x, y, k});
}
bool CIxoMouseRouter::OnIxoMouseRButtonUp(CIxoMouse* m, int x, int y, int32_t k) {
    return RouteMouse(EIxoMouseKind::RUp, {m, x, y, k});
}
bool CIxoMouseRouter::OnIxoMouseMButtonDown(CIxoMouse* m, int x, int y, int32_t k) {
    return RouteMouse(EIxoMouseKind::MDown, {m, x, y, k});
}
bool CIxoMouseRouter::OnIxoMouseMButtonDoubleClick(CIxoMouse* m, int x, int y, int32_t k) {
    return RouteMouse(EIxoMouseKind::MDouble, {m, x, y, k});
}
bool CIxoMouseRouter::OnIxoMouseMButtonUp(CIxoMouse* m, int x, int y, int32_t k) {
    return RouteMouse(EIxoMouseKind::MUp, {m, x, y, k});
}
bool CIxoMouseRouter::OnIxoMouseMove(CIxoMouse* m, int x, int y, int32_t k) {
    return RouteMouse(EIxoMouseKind::Move, {m, x, y, k});
}
bool CIxoMouseRouter::OnIxoMouseWheelMoved(CIxoMouse* m, int x, int y, int axis, int delta,
                                           int32_t k) {
    // An override hides the base class's other overloads of the same name; the using-declaration
    // in the class keeps them callable on a router.
    return RouteMouse(EIxoMouseKind::Wheel, {m, x, y, k, axis, delta});
}
