#pragma once
#include "CToolWindow.h"

class CStatusLogLayer;

/// The status log window ("Log"): the application log's last lines and an activity light.
/// While it exists g_sGlobal.m_pStatusLogWindow points to it. Main thread only.
class CStatusLogWindow : public CToolWindow {
public:
    CStatusLogWindow();

    CStatusLogLayer* GetLayer() const { return m_pLayer; }

private:
    CBaseLayer* MakeLayer() override;
    void ForgetSelf() override;

    CStatusLogLayer* m_pLayer = nullptr;
};
