#pragma once
#include "CCustomControl.h"
#include "CIxoCtrlSwitch.h"

/// Creation record of an application switch (five words).
struct tagCustomSwitchParam {
    int32_t m_iX;
    int32_t m_iY;
    CIxoBmp* m_pBmp; ///< two frames per state, two states
    CIxoBmp* m_pBmpBack;
    CIxoBmp* m_pBmpDisabled; ///< null: hidden when disabled
};

/// A two-state switch; a press reports its value with bit 31 set. Main thread only.
class CCustomSwitch : public CIxoCtrlSwitch, public CCustomControl {
public:
    CCustomSwitch() = default;

    bool Create(const tagCustomSwitchParam* param, int32_t id, int32_t extra);
    using CIxoCtrlSwitch::Create;
    void Destroy() override { CIxoCtrlSwitch::Destroy(); }
    void Erase(CIxoDrawContext* context) override;
    bool OnIxoMouseLButtonDown(CIxoMouse* mouse, int x, int y, int32_t modifiers) override;

    void SetValue(int32_t value) override;
    int32_t GetValue() override { return m_iValue; }
    void SetEnabled(bool enabled) override;
    int32_t GetControlType() override { return CUSTOMCTRL_SWITCH; }
    CIxoControl* GetIxoControl() override { return this; }
    const tagCustomSwitchParam& GetCustomParam() const { return m_sCustomParam; }

protected:
    bool CreateSwitch(int32_t width, int32_t height, int32_t id, int32_t extra);

    tagCustomSwitchParam m_sCustomParam{};
};
