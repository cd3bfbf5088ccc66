#pragma once
#include "CCustomControl.h"
#include "CIxoCtrlPageButton.h"

/// The page-button row as an application control. Main thread only.
class CCustomPageButton : public CIxoCtrlPageButton, public CCustomControl {
public:
    CCustomPageButton() = default;

    using CIxoCtrlPageButton::Create;
    void Destroy() override { CIxoCtrlPageButton::Destroy(); }
    /// The background where there is one, else a cleared rectangle.
    void Erase(CIxoDrawContext* context) override {
        EraseFromBack(this, context, GetParam().m_pBmpBack, GetParam().m_iBackX,
                      GetParam().m_iBackY);
    }
    int32_t GetControlType() override { return CUSTOMCTRL_PAGE_BUTTON; }
    CIxoControl* GetIxoControl() override { return this; }
};
