#pragma once
#include "CIxoControl.h"
#include "IxoCtrlShared.h"

/// Creation record of the vertical fader: nineteen words as the application's tables give them.
struct tagIxoCtrlVerticalFaderParam {
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
    CIxoBmp* thumbBmp;
    CIxoBmp* backBmp;
    int32_t backX;
    int32_t backY;
    int32_t reserved;
    int32_t thumbX;      ///< left edge of the thumb column, control-local
    int32_t thumbY;      ///< top of the track, control-local
    int32_t thumbWidth;  ///< 0: the thumb bitmap's width
    int32_t thumbHeight; ///< 0: the thumb bitmap's height
    int32_t trackLength; ///< the thumb travels over trackLength - thumbHeight
    int32_t minimum;
    int32_t maximum;
    int32_t initialValue;
    int32_t step;     ///< value change per pixel of drag
    int32_t fineStep; ///< the same with Shift held
};

/// The vertical slider: a thumb over a track, the maximum at the top.
///
/// A press on the thumb drags from the current value; a press elsewhere in the thumb's column
/// puts the thumb's centre under the pointer first. Reported values are not stored: the owner
/// stores the value and calls CalcPosition. Main thread only.
class CIxoCtrlVerticalFader : public CIxoControl {
public:
    static const tagIxoCtrlVerticalFaderParam sm_mInitParam;

    CIxoCtrlVerticalFader();

    /// False for a null record. The caller sets the created flag.
    virtual bool Create(const tagIxoCtrlVerticalFaderParam* param, int32_t id, int32_t extra);
    void Destroy() override;
    /// Moves the thumb to the stored value.
    void CalcPosition();
    void Draw(CIxoDrawContext* context) override;

    /// Pixels from the track top to the thumb's top edge for value v (0 for an empty range or
    /// a track no longer than the thumb).
    int32_t GetThumbOffset(int32_t v) const;
    int32_t GetThumbOffset() const { return m_iThumbOffset; }
    bool IsDragging() const { return m_bDragging; }
    /// The value change per pixel of a drag, without and with Shift.
    void SetSteps(int32_t step, int32_t fineStep) {
        m_sParam.step = step;
        m_sParam.fineStep = fineStep;
    }
    /// New value limits (the thumb position follows them); the value is not clamped.
    void SetLimits(int32_t minimum, int32_t maximum) {
        m_sParam.minimum = minimum;
        m_sParam.maximum = maximum;
        SetMinIntValue(minimum);
        SetMaxIntValue(maximum);
    }
    /// Swaps the thumb (a disabled or special look); marks for redraw when it changes.
    void SetStripBmp(CIxoBmp* bmp) { IxoCtrlStoreShown(this, m_sParam.thumbBmp, bmp); }
    const tagIxoCtrlVerticalFaderParam& GetParam() const { return m_sParam; }

    bool OnIxoMouseLButtonDown(CIxoMouse* mouse, int x, int y, int32_t modifiers) override;
    bool OnIxoMouseLButtonDoubleClick(CIxoMouse* mouse, int x, int y, int32_t modifiers) override;
    bool OnIxoMouseLButtonUp(CIxoMouse* mouse, int x, int y, int32_t modifiers) override;
    bool OnIxoMouseMove(CIxoMouse* mouse, int x, int y, int32_t modifiers) override;
    bool OnIxoMouseLostCapture(CIxoMouse* mouse) override;

private:
    int32_t Travel() const { return m_sParam.trackLength - m_sParam.thumbHeight; }
    void ReportAccumulator();
    void EndPress();

    tagIxoCtrlVerticalFaderParam m_sParam;
    int32_t m_iThumbOffset = 0;
    int32_t m_iAccumulator = 0;
    int32_t m_iLastY = 0;
    bool m_bDragging = false;
    bool m_bPressed = false; // from the press to the end edit of its release or lost capture
};
