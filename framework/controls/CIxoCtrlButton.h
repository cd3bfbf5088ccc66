#pragma once
#include "CIxoCtrlStateStrip.h"

/// Creation record of the button.
using tagIxoCtrlButtonParam = tagIxoCtrlStateStripParam;

/// A push button: the value is its state; a release inside reports the value.
///
/// The button shows its pressed frame while the pointer is inside during a press; a release
/// outside reports end edit only. Main thread only.
class CIxoCtrlButton : public CIxoCtrlStateStrip {
public:
    static const tagIxoCtrlButtonParam sm_mInitParam;

    CIxoCtrlButton();

    /// False for a null record. The caller sets the created flag.
    virtual bool Create(const tagIxoCtrlButtonParam* param, int32_t id, int32_t extra);
    /// Clamped by the state count, not by the value range.
    void SetIntValue(int32_t value, bool redraw) override;

    bool OnIxoMouseLButtonDown(CIxoMouse* mouse, int x, int y, int32_t modifiers) override;
    bool OnIxoMouseLButtonUp(CIxoMouse* mouse, int x, int y, int32_t modifiers) override;
    bool OnIxoMouseMove(CIxoMouse* mouse, int x, int y, int32_t modifiers) override;
    bool OnIxoMouseLostCapture(CIxoMouse* mouse) override;
};
