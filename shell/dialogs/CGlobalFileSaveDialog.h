#pragma once
#include "CMainDialog.h"

/// The notice between saving the global data and saving the formant motions: OK only (the
/// close box still answers -1).
///
/// Threads: main thread only.
class CGlobalFileSaveDialog : public CMainDialog {
public:
    void OnEvent(unsigned command, int, void* data) override;
    const char* GetDialogName() override;

protected:
    void OnOk(void* data) override;
};
