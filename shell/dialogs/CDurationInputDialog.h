#pragma once
#include "CModalDialog.h"

/// Asks for a formant motion's duration. Data: int, the duration in hundredths of a second
/// (0..750), shown in seconds and written back on OK.
///
/// Threads: main thread only.
class CDurationInputDialog : public CModalDialog {
public:
    static constexpr unsigned long kItemDuration = 1041;
    static constexpr int kMaxDuration = 750;

    void OnInitialize(void* data) override;
    void OnEvent(unsigned command, int, void* data) override;
    const char* MacGetNibName() override;
    const char* GetDialogName() override;
};
