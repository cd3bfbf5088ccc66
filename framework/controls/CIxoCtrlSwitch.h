#pragma once
#include "CIxoControl.h"

/// Creation record of the switch: ten words as the application's tables give them.
struct tagIxoCtrlSwitchParam {
    int32_t x;
    int32_t y;
    int32_t width;  ///< 0: the strip's width
    int32_t height; ///< 0: (strip height / states) / 2
    CIxoBmp* bmp;   ///< two frames per state (released, pressed), stacked top to bottom
    CIxoBmp* backBmp;
    int32_t backX;
    int32_t backY;
    int32_t states;
    int32_t reserved;
};

/// A multi-state switch: a press reports the value with bit 31 set, its end the plain value.
///
/// A negative value given to SetIntValue shows the pressed look of the lowest state. Main thread
/// only.
class CIxoCtrlSwitch : public CIxoControl {
public:
    static const tagIxoCtrlSwitchParam sm_mInitParam;

    CIxoCtrlSwitch();

    /// False for a null record or strip; sets the created flag itself.
    virtual bool Create(const tagIxoCtrlSwitchParam* param, int32_t id, int32_t extra);
    /// Back to the default record, press cleared.
    void Initialize() override;
    void Destroy() override;
    void SetIntValue(int32_t value, bool redraw) override;
    void Draw(CIxoDrawContext* context) override;

    bool OnIxoMouseLButtonDown(CIxoMouse* mouse, int x, int y, int32_t modifiers) override;
    bool OnIxoMouseLButtonDoubleClick(CIxoMouse* mouse, int x, int y, int32_t modifiers) override;
    bool OnIxoMouseLButtonUp(CIxoMouse* mouse, int x, int y, int32_t modifiers) override;
    bool OnIxoMouseMove(CIxoMouse* mouse, int x, int y, int32_t modifiers) override;
    bool OnIxoMouseRButtonDown(CIxoMouse* mouse, int x, int y, int32_t modifiers) override;
    bool OnIxoMouseLostCapture(CIxoMouse* mouse) override;

    /// Swaps the strip (a disabled or special look); marks for redraw when it changes.
    void SetStripBmp(CIxoBmp* bmp) {
        if (m_sParam.bmp == bmp)
            return;
        m_sParam.bmp = bmp;
        m_bNeedDraw = true;
    }
    const tagIxoCtrlSwitchParam& GetParam() const { return m_sParam; }
    bool IsPressed() const { return m_iPressed != 0; }

private:
    tagIxoCtrlSwitchParam m_sParam;
    int32_t m_iPressed = 0; // 0 or bit 31
};
