#pragma once
#include "CCustomControl.h"
#include "CIxoCtrlList.h"

/// A cell list created from the framework's own list record. Main thread only.
class CCustomList : public CIxoCtrlList, public CCustomControl {
public:
    CCustomList() = default;

    bool Create(const tagIxoCtrlListParam* param, int32_t id, int32_t extra) {
        return CIxoCtrlList::Create(param, id, extra);
    }
    void Destroy() override { CIxoCtrlList::Destroy(); }
    void Erase(CIxoDrawContext*) override {}
    /// Forgets a pending press, as a button release does.
    void OnDeactivated();
    int32_t GetControlType() override { return CUSTOMCTRL_LIST; }
    CIxoControl* GetIxoControl() override { return this; }
};
