#pragma once
#include "CModalDialog.h"

/// Asks for the level under which a formant motion's end is cut off. Data: int, 0..255,
/// written back on OK.
///
/// Threads: main thread only.
class CThresholdDialog : public CModalDialog {
public:
    static constexpr unsigned long kItemThreshold = 1039;
    static constexpr int kMaxThreshold = 255;

    void OnInitialize(void* data) override;
    void OnEvent(unsigned command, int, void* data) override;
    const char* MacGetNibName() override;
    const char* GetDialogName() override;
};
