#pragma once
#include "CCustomControl.h"
#include "CIxoCtrlBitmapList.h"

/// Creation record of an application bitmap list (five words).
struct tagCustomBitmapListParam {
    int32_t m_iX;
    int32_t m_iY;
    CIxoBmp* m_pBmp;
    CIxoBmp* m_pBmpBack;
    int32_t m_iFrames;
};

/// A display-only frame selector. Main thread only.
class CCustomBitmapList : public CIxoCtrlBitmapList, public CCustomControl {
public:
    CCustomBitmapList() = default;

    bool Create(const tagCustomBitmapListParam* param, int32_t id, int32_t extra);
    using CIxoCtrlBitmapList::Create;
    void Destroy() override { CIxoCtrlBitmapList::Destroy(); }
    void Erase(CIxoDrawContext* context) override;

    /// The interface's one-argument form stays a no-op for bitmap lists.
    using CCustomControl::SetValue;
    void SetValue(int32_t value, bool redraw);
    int32_t GetValue() override { return m_iValue; }
    void SetEnabled(bool enabled) override;
    int32_t GetControlType() override { return CUSTOMCTRL_BITMAP_LIST; }
    CIxoControl* GetIxoControl() override { return this; }

private:
    tagCustomBitmapListParam m_sCustomParam{};
};
