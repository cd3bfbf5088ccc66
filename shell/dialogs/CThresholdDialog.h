#pragma once
#include "CMainDialog.h"

/// Asks for the level under which a formant motion's end is cut off. Data: int, 0..255,
/// written back on OK.
///
/// Threads: main thread only.
class CThresholdDialog : public CMainDialog {
public:
    static constexpr unsigned long kItemThreshold = 1039;
    static constexpr int kMaxThreshold = 255;

    void OnInitialize(void* data) override;
    const char* GetDialogName() override;

protected:
    void OnOk(void* data) override;
};
