#pragma once
#include "CMainDialog.h"

/// Asks for a formant motion's duration. Data: int, the duration in hundredths of a second
/// (0..750), shown in seconds and written back on OK.
///
/// Threads: main thread only.
class CDurationInputDialog : public CMainDialog {
public:
    static constexpr unsigned long kItemDuration = 1041;
    static constexpr int kMaxDuration = 750;

    void OnInitialize(void* data) override;
    const char* GetDialogName() override;

protected:
    void OnOk(void* data) override;
};
