#pragma once
#include "CCustomControl.h"
#include "CIxoCtrlButton.h"

/// Creation record of an application button (five words).
struct tagCustomButtonParam {
    int32_t m_iX;
    int32_t m_iY;
    CIxoBmp* m_pBmp; ///< released and pressed frame
    CIxoBmp* m_pBmpBack;
    CIxoBmp* m_pBmpDisabled; ///< null: hidden when disabled
};

/// A one-state push button; its release over it reports 0. Main thread only.
class CCustomButton : public CIxoCtrlButton, public CCustomControl {
public:
    CCustomButton() = default;

    bool Create(const tagCustomButtonParam* param, int32_t id, int32_t extra);
    using CIxoCtrlButton::Create;
    void Destroy() override { CIxoCtrlButton::Destroy(); }
    void Erase(CIxoDrawContext* context) override;
    bool OnIxoMouseLButtonDown(CIxoMouse* mouse, int x, int y, int32_t modifiers) override;

    void SetValue(int32_t value) override;
    int32_t GetValue() override { return m_iValue; }
    void SetEnabled(bool enabled) override;
    int32_t GetControlType() override { return CUSTOMCTRL_BUTTON; }
    CIxoControl* GetIxoControl() override { return this; }
    const tagCustomButtonParam& GetCustomParam() const { return m_sCustomParam; }

private:
    tagCustomButtonParam m_sCustomParam{};
};
