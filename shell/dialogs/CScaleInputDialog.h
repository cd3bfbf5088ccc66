#pragma once
#include "CMainDialog.h"

/// Asks for the percentage by which to scale the steps of a mod sequence. Data: int, written
/// on OK clamped to -200..200; the parent window, when it is a bus listener, hears
/// OnMessage(WINMSG_SCALE, value, 0) before the dialog closes. A text that is no number closes
/// the dialog as cancelled.
///
/// Threads: main thread only.
class CScaleInputDialog : public CMainDialog {
public:
    static constexpr unsigned long kItemScale = 1001;
    static constexpr int kScaleLimit = 200;

    void OnInitialize(void* data) override;
    const char* GetDialogName() override;

protected:
    void OnOk(void* data) override;
};
