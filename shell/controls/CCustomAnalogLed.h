/*
 * Lets the framework's LED serve as an application control by forwarding creation and destruction
 * to CIxoCtrlLed.
 */
#pragma once
#include "CCustomControl.h"
#include "CIxoCtrlLed.h"

/// A multi-frame indicator created from the framework's own LED record. Main thread only.
class CCustomAnalogLed : public CIxoCtrlLed, public CCustomControl {
public:
    CCustomAnalogLed() = default;

    bool Create(const tagIxoCtrlLedParam* param, int32_t id, int32_t extra) override {
        // Set ahead of the base call, so anything running during creation already sees it, and
        // taken back on failure.
        m_bCreated = true;
        const bool result = CIxoCtrlLed::Create(param, id, extra);
        if (!result)
            m_bCreated = false;
        return result;
    }
    void Destroy() override { CIxoCtrlLed::Destroy(); }
    void Erase(CIxoDrawContext*) override {}
    int32_t GetControlType() override { return CUSTOMCTRL_ANALOG_LED; }
    CIxoControl* GetIxoControl() override { return this; }
};
