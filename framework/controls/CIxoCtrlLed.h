#pragma once
#include "CIxoControl.h"

/// Creation record of the LED: ten words as the application's tables give them.
struct tagIxoCtrlLedParam {
    int32_t x;
    int32_t y;
    int32_t width;  ///< 0: the strip's width
    int32_t height; ///< 0: strip height / frames
    CIxoBmp* bmp;   ///< the frames, stacked top to bottom
    CIxoBmp* backBmp;
    int32_t backX;
    int32_t backY;
    int32_t reserved;
    int32_t frames;
};

/// A multi-frame indicator (frame = value) that also reports presses.
///
/// A press reports the value with bit 31 set, the release the plain value and end edit; the
/// capture's release reports them once more. Main thread only.
class CIxoCtrlLed : public CIxoControl {
public:
    CIxoCtrlLed();

    /// False for a null record or strip. The caller sets the created flag.
    virtual bool Create(const tagIxoCtrlLedParam* param, int32_t id, int32_t extra);
    void Destroy() override;
    void SetIntValue(int32_t value, bool redraw) override;
    void Draw(CIxoDrawContext* context) override;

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

private:
    tagIxoCtrlLedParam m_sParam{};
};
