#pragma once
#include "CIxoControl.h"
#include "CIxoWindow.h"

/// A control that hands every drag over it on to its listener, in the control's own
/// coordinates (the listener's OnIxoCtrlDrag... calls). A control keeps its own drag state and
/// offers its drop effect in BeforeForwardDrag. Main thread only.
class CIxoDragForwardingControl : public CIxoControl {
public:
    bool OnIxoDragTrackingEnterWindow(CIxoDrag* drag, CIxoDragFlavor* flavor, int x, int y,
                                      int32_t modifiers, int* effect) override;
    bool OnIxoDragTrackingInWindow(CIxoDrag* drag, CIxoDragFlavor* flavor, int x, int y,
                                   int32_t modifiers, int* effect) override;
    bool OnIxoDragTrackingLeaveWindow(CIxoDrag* drag) override;
    bool OnIxoDragReceive(CIxoDrag* drag, CIxoDragFlavor* flavor, int x, int y, int32_t modifiers,
                          int* effect) override;

protected:
    /// Runs before the listener hears the step; on Leave x and y are 0 and effect is null.
    virtual void BeforeForwardDrag(EIxoDragMessage, int, int, int*) {}
};
