#pragma once
#include <cstdint>

class CIxoMouse;

/// What receives mouse events: windows, layers and controls.
///
/// Every default does nothing and returns false; true means the event was consumed. Coordinates
/// are local to the receiver, except in the callbacks ending in Global, which get screen
/// coordinates. modifiers is the key-modifier set (Shift 1, Command 2, Option 4, Control 8).
/// Called on the main thread only.
class CIxoMouseListener {
public:
    /// A listener that goes away while it holds the capture leaves no dangling holder behind.
    virtual ~CIxoMouseListener();

    virtual bool OnIxoMouseLButtonDown(CIxoMouse*, int, int, int32_t) { return false; }
    virtual bool OnIxoMouseLButtonDoubleClick(CIxoMouse*, int, int, int32_t) { return false; }
    virtual bool OnIxoMouseLButtonUp(CIxoMouse*, int, int, int32_t) { return false; }
    virtual bool OnIxoMouseRButtonDown(CIxoMouse*, int, int, int32_t) { return false; }
    virtual bool OnIxoMouseRButtonDoubleClick(CIxoMouse*, int, int, int32_t) { return false; }
    virtual bool OnIxoMouseRButtonUp(CIxoMouse*, int, int, int32_t) { return false; }
    virtual bool OnIxoMouseMButtonDown(CIxoMouse*, int, int, int32_t) { return false; }
    virtual bool OnIxoMouseMButtonDoubleClick(CIxoMouse*, int, int, int32_t) { return false; }
    virtual bool OnIxoMouseMButtonUp(CIxoMouse*, int, int, int32_t) { return false; }
    virtual bool OnIxoMouseMove(CIxoMouse*, int, int, int32_t) { return false; }

    virtual bool OnIxoMouseLButtonDownGlobal(CIxoMouse*, int, int, int32_t) { return false; }
    virtual bool OnIxoMouseLButtonDoubleClickGlobal(CIxoMouse*, int, int, int32_t) { return false; }
    virtual bool OnIxoMouseLButtonUpGlobal(CIxoMouse*, int, int, int32_t) { return false; }
    virtual bool OnIxoMouseRButtonDownGlobal(CIxoMouse*, int, int, int32_t) { return false; }
    virtual bool OnIxoMouseRButtonDoubleClickGlobal(CIxoMouse*, int, int, int32_t) { return false; }
    virtual bool OnIxoMouseRButtonUpGlobal(CIxoMouse*, int, int, int32_t) { return false; }
    virtual bool OnIxoMouseMButtonDownGlobal(CIxoMouse*, int, int, int32_t) { return false; }
    virtual bool OnIxoMouseMButtonDoubleClickGlobal(CIxoMouse*, int, int, int32_t) { return false; }
    virtual bool OnIxoMouseMButtonUpGlobal(CIxoMouse*, int, int, int32_t) { return false; }
    virtual bool OnIxoMouseMoveGlobal(CIxoMouse*, int, int, int32_t) { return false; }

    /// Never raised by the framework.
    virtual bool OnIxoMouseWheelMoved(CIxoMouse*, int32_t, int32_t, int32_t) { return false; }
    /// axis 0 horizontal, 1 vertical; delta in signed notches.
    virtual bool OnIxoMouseWheelMoved(CIxoMouse*, int, int, int, int, int32_t) { return false; }
    virtual bool OnIxoMouseWheelMovedGlobal(CIxoMouse*, int, int, int, int, int32_t) {
        return false;
    }
    /// The capture was taken from this listener (also when it takes it again).
    virtual bool OnIxoMouseLostCapture(CIxoMouse*) { return false; }
};
