#pragma once
#include <cstdint>

class CIxoDrag;
class CIxoDragFlavor;

/// What receives drags: windows, layers and controls.
///
/// Every default does nothing and returns false; true means the drag (or drop) was taken.
/// effect points to the drop effect (0 none, 1 move, 2 copy, 3 alias); the last setting counts.
/// Coordinates are local, or screen coordinates in the callbacks ending in Global. The flavor
/// and its bytes live only for the call. Main thread only.
class CIxoDragListener {
public:
    virtual ~CIxoDragListener() = default;

    virtual bool OnIxoDragTrackingEnterWindow(CIxoDrag*, CIxoDragFlavor*, int, int, int32_t, int*) {
        return false;
    }
    virtual bool OnIxoDragTrackingInWindow(CIxoDrag*, CIxoDragFlavor*, int, int, int32_t, int*) {
        return false;
    }
    virtual bool OnIxoDragTrackingLeaveWindow(CIxoDrag*) { return false; }
    virtual bool OnIxoDragReceive(CIxoDrag*, CIxoDragFlavor*, int, int, int32_t, int*) {
        return false;
    }
    virtual bool OnIxoDragTrackingEnterWindowGlobal(CIxoDrag*, CIxoDragFlavor*, int, int, int32_t,
                                                    int*) {
        return false;
    }
    virtual bool OnIxoDragTrackingInWindowGlobal(CIxoDrag*, CIxoDragFlavor*, int, int, int32_t,
                                                 int*) {
        return false;
    }
    virtual bool OnIxoDragTrackingLeaveWindowGlobal(CIxoDrag*) { return false; }
    virtual bool OnIxoDragReceiveGlobal(CIxoDrag*, CIxoDragFlavor*, int, int, int32_t, int*) {
        return false;
    }
};
