#pragma once
#include "CIxoControl.h"

/// Creation record of the button: ten words as the application's tables give them.
struct tagIxoCtrlButtonParam {
    int32_t x;
    int32_t y;
    int32_t width;  ///< 0: the strip's width
    int32_t height; ///< 0: strip height / (states x 2)
    CIxoBmp* bmp;   ///< two frames per state (released, pressed), stacked top to bottom
    CIxoBmp* backBmp;
    int32_t backX;
    int32_t backY;
    int32_t states;
    int32_t reserved;
};

/// A push button: the value is its state; a release inside reports the value.
///
/// The button shows its pressed frame while the pointer is inside during a press; a release
/// outside reports end edit only. Main thread only.
class CIxoCtrlButton : public CIxoControl {
public:
    static const tagIxoCtrlButtonParam sm_mInitParam;

    CIxoCtrlButton();

    /// False for a null record. The caller sets the created flag.
    virtual bool Create(const tagIxoCtrlButtonParam* param, int32_t id, int32_t extra);
    void Destroy() override;
    /// Clamped by the state count, not by the value range.
    void SetIntValue(int32_t value, bool redraw) override;
    void Draw(CIxoDrawContext* context) override;

    bool OnIxoMouseLButtonDown(CIxoMouse* mouse, int x, int y, int32_t modifiers) override;
    bool OnIxoMouseLButtonDoubleClick(CIxoMouse* mouse, int x, int y, int32_t modifiers) override;
    bool OnIxoMouseLButtonUp(CIxoMouse* mouse, int x, int y, int32_t modifiers) override;
    bool OnIxoMouseMove(CIxoMouse* mouse, int x, int y, int32_t modifiers) override;
    bool OnIxoMouseLostCapture(CIxoMouse* mouse) override;

    /// Swaps the strip (a disabled or special look); marks for redraw when it changes.
    void SetStripBmp(CIxoBmp* bmp) {
        if (m_sParam.bmp == bmp)
            return;
        m_sParam.bmp = bmp;
        m_bNeedDraw = true;
    }
    const tagIxoCtrlButtonParam& GetParam() const { return m_sParam; }
    bool IsPressed() const { return m_iPressed != 0; }

private:
    tagIxoCtrlButtonParam m_sParam;
    int32_t m_iPressed = 0; // 0 or bit 31
};
