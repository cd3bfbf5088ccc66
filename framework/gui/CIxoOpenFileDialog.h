#pragma once
#include "CIxoFileDialog.h"

/// Asks the user for one existing file; the listener's browse filter decides what is listed.
class CIxoOpenFileDialog : public CIxoFileDialog {
public:
    CIxoOpenFileDialog();
    ~CIxoOpenFileDialog() override;

    bool Create(CIxoWindow* parent, CIxoFileDialogListener* listener, void* data) override;
    /// Runs the dialog for a single file. True when it ran: the listener has heard the outcome
    /// and, by default, deleted the dialog. False when it could not be shown; the caller then
    /// destroys and deletes it.
    bool GetOneFile();
};
