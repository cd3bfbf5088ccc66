#pragma once
#include "CCustomControl.h"
#include "CIxoCtrlDragReceiver.h"

/// The drag receiver as an application control; it never draws or erases. Main thread only.
class CCustomDragReceiver : public CIxoCtrlDragReceiver, public CCustomControl {
public:
    CCustomDragReceiver() = default;

    using CIxoCtrlDragReceiver::Create;
    void Destroy() override { CIxoCtrlDragReceiver::Destroy(); }
    int32_t GetControlType() override { return CUSTOMCTRL_DRAG_RECEIVER; }
    CIxoControl* GetIxoControl() override { return this; }
};
