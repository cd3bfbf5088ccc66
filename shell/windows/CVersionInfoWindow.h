#pragma once
#include "CToolWindow.h"

/// The version window: the application's version over a picture, at most one. While it
/// exists g_sGlobal.m_pVersionInfoWindow points to it. Main thread only.
class CVersionInfoWindow : public CToolWindow {
public:
    CVersionInfoWindow();

    void OnDeactivated() override {}

private:
    CBaseLayer* MakeLayer() override;
    void ForgetSelf() override;
};
