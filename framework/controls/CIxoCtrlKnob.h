#pragma once
#include "CIxoCtrlBitmapStrip.h"

/// Creation record of the knob: thirteen words as the application's tables give them.
struct tagIxoCtrlKnobParam {
    int32_t x;
    int32_t y;
    int32_t width;  ///< 0: the strip's width
    int32_t height; ///< 0: strip height / frames
    CIxoBmp* bmp;   ///< the knob pictures, stacked top to bottom (required)
    CIxoBmp* backBmp;
    int32_t backX;
    int32_t backY;
    int32_t frames;
    int32_t reserved;
    int32_t minimum;
    int32_t maximum;
    int32_t step; ///< value change per pixel of a linear drag without Shift
};

/// The rotary knob: shows the frame of its value and turns drags into reported values.
///
/// The drag mode is CIxoControl::sm_iGlobalKnobMode, read at each press (Option swaps circular
/// and linear); Command asks the listener for the default first. The knob never stores what it
/// reports; the listener calls SetIntValue. Main thread only.
class CIxoCtrlKnob : public CIxoCtrlBitmapStrip<tagIxoCtrlKnobParam> {
public:
    enum { kModeCircular = 0, kModeRelativeCircular = 1, kModeLinear = 2 };

    CIxoCtrlKnob();

    /// False for a null record or strip. The caller sets the created flag.
    virtual bool Create(const tagIxoCtrlKnobParam* param, int32_t id, int32_t extra);
    void SetBackBmp(CIxoBmp* bmp, bool redraw) override;
    /// Does nothing: every knob follows the global mode.
    virtual void SetKnobMode(int32_t) {}

    /// The strip frame Draw shows for value: 0 for a zero maximum or a single frame.
    int32_t GetFrame(int32_t value) const;
    /// The angle fraction 0.0 .. 1.0 of a control-local point in circular mode.
    float GetAngleFraction(int32_t x, int32_t y) const;
    /// The relative-circular value change of a turn from (x1, y1) to (x2, y2).
    int32_t GetRelativeTurn(int32_t x1, int32_t y1, int32_t x2, int32_t y2);

    bool OnIxoMouseLButtonDown(CIxoMouse* mouse, int x, int y, int32_t modifiers) override;
    bool OnIxoMouseLButtonDoubleClick(CIxoMouse* mouse, int x, int y, int32_t modifiers) override;
    bool OnIxoMouseLButtonUp(CIxoMouse* mouse, int x, int y, int32_t modifiers) override;
    bool OnIxoMouseMove(CIxoMouse* mouse, int x, int y, int32_t modifiers) override;
    bool OnIxoMouseRButtonDown(CIxoMouse* mouse, int x, int y, int32_t modifiers) override;
    bool OnIxoMouseLostCapture(CIxoMouse* mouse) override;

    /// The mode of the last press.
    int32_t GetDragMode() const { return m_iDragMode; }

protected:
    int32_t ShownFrame() const override { return GetFrame(m_iValue); }

private:
    int32_t ValueOfFraction(float fraction);

    tagIxoPoint m_sLastPoint{0, 0};
    int32_t m_iAccumulator = 0;
    int32_t m_iLastValue = 0;
    int32_t m_iDragMode = kModeLinear;
    float m_fLastFraction = 0.0f;
};
