#pragma once
#include "CModalDialog.h"

/// Base of the application's own dialogs, all built from the interface file "main": Cancel
/// (501 or the platform's) closes with -1, OK (500 or the platform's) calls OnOk, which
/// validates, writes the result and exits, or refuses and leaves the dialog open.
///
/// Threads: main thread only.
class CMainDialog : public CModalDialog {
public:
    static bool IsOkCommand(unsigned command);
    static bool IsCancelCommand(unsigned command);

    void OnEvent(unsigned command, int, void* data) override;
    const char* MacGetNibName() override;

protected:
    virtual void OnOk(void* data) = 0;

    /// A text item shows text and takes the focus.
    void ShowEntry(unsigned long item, const char* text);
    /// The caution alert for a refused entry; the focus goes back to the item.
    void RefuseEntry(unsigned long item, const char* text, const char* heading);
};
