#pragma once
#include "CIxoCtrlBitmapStrip.h"

/// Base of the strip controls with a released and a pressed frame for each state (button,
/// switch): the press and its look. Main thread only.
class CIxoCtrlStateStrip : public CIxoCtrlBitmapStrip<tagIxoCtrlStateStripParam> {
public:
    /// A quick second press is a press.
    bool OnIxoMouseLButtonDoubleClick(CIxoMouse* mouse, int x, int y, int32_t modifiers) override {
        return OnIxoMouseLButtonDown(mouse, x, y, modifiers);
    }
    bool IsPressed() const { return m_iPressed != 0; }
    /// Back to the default record, press cleared.
    void Initialize() override {
        m_sParam = *m_pInitParam;
        m_iPressed = 0;
    }
    void Destroy() override {
        CIxoControl::Destroy();
        Initialize();
    }

protected:
    /// initParam (a static record) is what a destroyed control goes back to.
    explicit CIxoCtrlStateStrip(const tagIxoCtrlStateStripParam& initParam)
        : CIxoCtrlBitmapStrip(initParam), m_pInitParam(&initParam) {}

    int32_t ShownFrame() const override { return 2 * m_iValue + (m_iPressed ? 1 : 0); }
    /// pressed is 0 or kIxoCtrlPressBit; a change marks for redraw when redraw is set.
    void SetPressed(int32_t pressed, bool redraw) {
        IxoCtrlStoreShown(this, m_iPressed, pressed, redraw);
    }

    int32_t m_iPressed = 0; // 0 or kIxoCtrlPressBit

private:
    const tagIxoCtrlStateStripParam* m_pInitParam;
};
