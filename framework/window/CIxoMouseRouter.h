#pragma once
#include "CIxoMouseListener.h"
#include <cstdint>

/// The kinds of mouse event that windows, layers and controls pass on.
enum class EIxoMouseKind {
    LDown,
    LDouble,
    LUp,
    RDown,
    RDouble,
    RUp,
    MDown,
    MDouble,
    MUp,
    Move,
    Wheel
};

/// One mouse event: the receiver's (or the screen's) coordinates, the modifiers, and for the
/// wheel its axis and signed notches.
struct tagIxoMouseHit {
    CIxoMouse* mouse;
    int32_t x;
    int32_t y;
    int32_t modifiers;
    int32_t axis = 0;
    int32_t delta = 0;
};

/// The kind of a press (double or not) or a release of platform button 1, 2 or 3; Move for
/// any other button.
EIxoMouseKind IxoButtonKind(int32_t button, bool release, bool isDouble);

/// Hands the event to the listener's own handler of its kind: the one taking screen
/// coordinates (the names ending in Global) when screen is set.
bool IxoDeliverMouse(CIxoMouseListener* listener, EIxoMouseKind kind, const tagIxoMouseHit& event,
                     bool screen);

/// A mouse listener whose screen-coordinate handlers all come to one, RouteScreenMouse.
/// Main thread only.
class CIxoScreenMouseRouter : public CIxoMouseListener {
public:
    bool OnIxoMouseLButtonDownGlobal(CIxoMouse* mouse, int x, int y, int32_t modifiers) override;
    bool OnIxoMouseLButtonDoubleClickGlobal(CIxoMouse* mouse, int x, int y,
                                            int32_t modifiers) override;
    bool OnIxoMouseLButtonUpGlobal(CIxoMouse* mouse, int x, int y, int32_t modifiers) override;
    bool OnIxoMouseRButtonDownGlobal(CIxoMouse* mouse, int x, int y, int32_t modifiers) override;
    bool OnIxoMouseRButtonDoubleClickGlobal(CIxoMouse* mouse, int x, int y,
                                            int32_t modifiers) override;
    bool OnIxoMouseRButtonUpGlobal(CIxoMouse* mouse, int x, int y, int32_t modifiers) override;
    bool OnIxoMouseMButtonDownGlobal(CIxoMouse* mouse, int x, int y, int32_t modifiers) override;
    bool OnIxoMouseMButtonDoubleClickGlobal(CIxoMouse* mouse, int x, int y,
                                            int32_t modifiers) override;
    bool OnIxoMouseMButtonUpGlobal(CIxoMouse* mouse, int x, int y, int32_t modifiers) override;
    bool OnIxoMouseMoveGlobal(CIxoMouse* mouse, int x, int y, int32_t modifiers) override;
    bool OnIxoMouseWheelMovedGlobal(CIxoMouse* mouse, int x, int y, int axis, int delta,
                                    int32_t modifiers) override;

protected:
    /// Screen coordinates.
    virtual bool RouteScreenMouse(EIxoMouseKind kind, const tagIxoMouseHit& event) = 0;
};

/// A mouse listener whose handlers all come to two: RouteMouse (its own coordinates) and
/// RouteScreenMouse. Main thread only.
class CIxoMouseRouter : public CIxoScreenMouseRouter {
public:
    bool OnIxoMouseLButtonDown(CIxoMouse* mouse, int x, int y, int32_t modifiers) override;
    bool OnIxoMouseLButtonDoubleClick(CIxoMouse* mouse, int x, int y, int32_t modifiers) override;
    bool OnIxoMouseLButtonUp(CIxoMouse* mouse, int x, int y, int32_t modifiers) override;
    bool OnIxoMouseRButtonDown(CIxoMouse* mouse, int x, int y, int32_t modifiers) override;
    bool OnIxoMouseRButtonDoubleClick(CIxoMouse* mouse, int x, int y, int32_t modifiers) override;
    bool OnIxoMouseRButtonUp(CIxoMouse* mouse, int x, int y, int32_t modifiers) override;
    bool OnIxoMouseMButtonDown(CIxoMouse* mouse, int x, int y, int32_t modifiers) override;
    bool OnIxoMouseMButtonDoubleClick(CIxoMouse* mouse, int x, int y, int32_t modifiers) override;
    bool OnIxoMouseMButtonUp(CIxoMouse* mouse, int x, int y, int32_t modifiers) override;
    bool OnIxoMouseMove(CIxoMouse* mouse, int x, int y, int32_t modifiers) override;
    using CIxoMouseListener::OnIxoMouseWheelMoved;
    bool OnIxoMouseWheelMoved(CIxoMouse* mouse, int x, int y, int axis, int delta,
                              int32_t modifiers) override;

protected:
    /// The receiver's own coordinates.
    virtual bool RouteMouse(EIxoMouseKind kind, const tagIxoMouseHit& event) = 0;
};
