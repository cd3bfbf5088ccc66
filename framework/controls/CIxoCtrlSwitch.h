#pragma once
#include "CIxoCtrlStateStrip.h"

/// Creation record of the switch.
using tagIxoCtrlSwitchParam = tagIxoCtrlStateStripParam;

/// A multi-state switch: a press reports the value with bit 31 set, its end the plain value.
///
/// A negative value given to SetIntValue shows the pressed look of the lowest state. Main thread
/// only.
class CIxoCtrlSwitch : public CIxoCtrlStateStrip {
public:
    static const tagIxoCtrlSwitchParam sm_mInitParam;

    CIxoCtrlSwitch();

    /// False for a null record or strip; sets the created flag itself.
    virtual bool Create(const tagIxoCtrlSwitchParam* param, int32_t id, int32_t extra);
    void SetIntValue(int32_t value, bool redraw) override;

    bool OnIxoMouseLButtonDown(CIxoMouse* mouse, int x, int y, int32_t modifiers) override;
    bool OnIxoMouseLButtonUp(CIxoMouse* mouse, int x, int y, int32_t modifiers) override;
    bool OnIxoMouseMove(CIxoMouse* mouse, int x, int y, int32_t modifiers) override;
    bool OnIxoMouseRButtonDown(CIxoMouse* mouse, int x, int y, int32_t modifiers) override;
    bool OnIxoMouseLostCapture(CIxoMouse* mouse) override;
};
