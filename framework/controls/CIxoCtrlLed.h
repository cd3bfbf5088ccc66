#pragma once
#include "CIxoCtrlBitmapStrip.h"

/// Creation record of the LED.
using tagIxoCtrlLedParam = tagIxoCtrlFrameStripParam;

/// A multi-frame indicator (frame = value) that also reports presses.
///
/// A press reports the value with bit 31 set, the release the plain value and end edit; the
/// capture's release reports them once more. Main thread only.
class CIxoCtrlLed : public CIxoCtrlBitmapStrip<tagIxoCtrlLedParam> {
public:
    CIxoCtrlLed();

    /// False for a null record or strip. The caller sets the created flag.
    virtual bool Create(const tagIxoCtrlLedParam* param, int32_t id, int32_t extra);
    void Destroy() override;

    using CIxoControl::GetParameter;
    /// Word index of the record copy; 0 for another index and for the two bitmap words, whose
    /// pointers do not fit a 32-bit word here.
    int32_t GetParameter(int32_t index) const;
    /// Words 4 and 5 take pointer, the others value; nothing is recomputed.
    void SetParameter(int32_t index, int32_t value, void* pointer, bool redraw) override;

    bool OnIxoMouseLButtonDown(CIxoMouse* mouse, int x, int y, int32_t modifiers) override;
    bool OnIxoMouseLButtonDoubleClick(CIxoMouse* mouse, int x, int y, int32_t modifiers) override;
    bool OnIxoMouseLButtonUp(CIxoMouse* mouse, int x, int y, int32_t modifiers) override;
    bool OnIxoMouseMove(CIxoMouse* mouse, int x, int y, int32_t modifiers) override;
    bool OnIxoMouseRButtonDown(CIxoMouse* mouse, int x, int y, int32_t modifiers) override;
    bool OnIxoMouseLostCapture(CIxoMouse* mouse) override;

protected:
    /// The back colour, when set, fills under the strip.
    void DrawUnderStrip(CIxoDrawContext* context) override;
};
