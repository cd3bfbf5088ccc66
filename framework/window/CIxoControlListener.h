/*
 * Declares the callbacks through which a control tells its owner about value changes, edits, mouse
 * input, drags, focus and other events. A control holds one listener as a plain pointer and calls
 * it directly, so the calls arrive in the middle of the control's own work. No callback is pure,
 * so a listener overrides just what it needs.
 */
#pragma once
#include <cstdint>

class CIxoControl;
class CIxoDragFlavor;

/// Receives what the user does to a control; every default does nothing and returns false.
///
/// Coordinates are the control's own; modifiers is the key-modifier set. The flavor of the drag
/// callbacks lives only for the call, and effect points to the drop effect (0 none, 1 move,
/// 2 copy, 3 alias). Main thread only.
class CIxoControlListener {
public:
    // CIxoControl does not delete its listener, so whoever owns the listener must clear the
    // control's pointer before the listener goes away.
    virtual ~CIxoControlListener() = default;

    // The base setters of CIxoControl store a value without calling these, so setting a value
    // there from inside a callback does not call back again.
    virtual void OnIxoCtrlFloatValueChanged(CIxoControl*, float) {}
    virtual void OnIxoCtrlIntValueChanged(CIxoControl*, int32_t) {}
    virtual void OnIxoCtrlPtrValueChanged(CIxoControl*, void*) {}
    // The default leaves the target unwritten, so after false a caller must not read it unless it
    // was set beforehand.
    virtual bool OnIxoCtrlDefaultFloatValueRequired(CIxoControl*, float*) { return false; }
    virtual bool OnIxoCtrlDefaultIntValueRequired(CIxoControl*, int32_t*) { return false; }
    virtual bool OnIxoCtrlDefaultPtrValueRequired(CIxoControl*, void*) { return false; }
    virtual void OnIxoCtrlBeginEdit(CIxoControl*) {}
    virtual void OnIxoCtrlEndEdit(CIxoControl*) {}

    // An override has to match the signature exactly; otherwise it only hides this one and the
    // default keeps running, which the override keyword turns into a compile error.
    virtual bool OnIxoCtrlMouseLButtonDown(CIxoControl*, int32_t, int32_t, int32_t) {
        return false;
    }
    virtual bool OnIxoCtrlMouseLButtonDoubleClick(CIxoControl*, int32_t, int32_t, int32_t) {
        return false;
    }
    virtual bool OnIxoCtrlMouseLButtonUp(CIxoControl*, int32_t, int32_t, int32_t) { return false; }
    // CIxoControl calls this from its press timer with three zeros and ignores the result, so the
    // numbers say nothing there about where the pointer is.
    virtual bool OnIxoCtrlMouseLButtonLongDown(CIxoControl*, int32_t, int32_t, int32_t) {
        return false;
    }
    virtual bool OnIxoCtrlMouseMButtonDown(CIxoControl*, int32_t, int32_t, int32_t) {
        return false;
    }
    virtual bool OnIxoCtrlMouseMButtonDoubleClick(CIxoControl*, int32_t, int32_t, int32_t) {
        return false;
    }
    virtual bool OnIxoCtrlMouseMButtonUp(CIxoControl*, int32_t, int32_t, int32_t) { return false; }
    virtual bool OnIxoCtrlMouseMButtonLongDown(CIxoControl*, int32_t, int32_t, int32_t) {
        return false;
    }
    virtual bool OnIxoCtrlMouseRButtonDown(CIxoControl*, int32_t, int32_t, int32_t) {
        return false;
    }
    virtual bool OnIxoCtrlMouseRButtonDoubleClick(CIxoControl*, int32_t, int32_t, int32_t) {
        return false;
    }
    virtual bool OnIxoCtrlMouseRButtonUp(CIxoControl*, int32_t, int32_t, int32_t) { return false; }
    virtual bool OnIxoCtrlMouseRButtonLongDown(CIxoControl*, int32_t, int32_t, int32_t) {
        return false;
    }
    virtual bool OnIxoCtrlMouseMove(CIxoControl*, int32_t, int32_t, int32_t) { return false; }
    virtual bool OnIxoCtrlMouseLostCapture(CIxoControl*) { return false; }

    // An override can change the effect through the last pointer; the default leaves what the
    // caller put there.
    virtual bool OnIxoCtrlDragTrackingEnterControl(CIxoControl*, CIxoDragFlavor*, int32_t, int32_t,
                                                   int32_t, int32_t*) {
        return false;
    }
    virtual bool OnIxoCtrlDragTrackingInControl(CIxoControl*, CIxoDragFlavor*, int32_t, int32_t,
                                                int32_t, int32_t*) {
        return false;
    }
    // Gets neither flavor nor position, so whatever an override set up while tracking must be
    // undone from its own state.
    virtual bool OnIxoCtrlDragTrackingLeaveControl(CIxoControl*) { return false; }
    virtual bool OnIxoCtrlDragReceive(CIxoControl*, CIxoDragFlavor*, int32_t, int32_t, int32_t,
                                      int32_t*) {
        return false;
    }

    virtual bool OnIxoCtrlKeyGetFocus(CIxoControl*) { return false; }
    virtual bool OnIxoCtrlKeyLostFocus(CIxoControl*) { return false; }
    // The pointer carries no type, so an override must know what the event passes before it casts.
    virtual bool OnIxoCtrlEvent(CIxoControl*, int32_t, int32_t, void*) { return false; }
};
