#pragma once
#include "CIxoFileDialog.h"

/// What a file dialog tells the object that runs it: the outcome, the end of the dialog, a new
/// file-type choice, and which items the browser may list.
///
/// data is the pointer the dialog was created with. Called on the main thread, inside
/// GetOneFile.
class CIxoFileDialogListener {
public:
    /// The user accepted (true) or cancelled (false); the chosen item can be read from the
    /// dialog during this call.
    virtual void OnIxoFileDialogAction(CIxoFileDialog* /*dialog*/, bool /*accepted*/,
                                       void* /*data*/) {}
    /// The dialog has ended. By default it is destroyed and deleted; a listener that overrides
    /// this takes over disposing of it. The dialog must not be touched afterwards.
    virtual void OnIxoFileDialogTerminate(CIxoFileDialog* dialog, void* /*data*/) {
        dialog->Destroy();
        delete dialog;
    }
    virtual void OnIxoFileDialogFileTypeChanged(CIxoFileDialog* /*dialog*/, int /*index*/,
                                                void* /*data*/) {}
    /// An item the open dialog's browser would list, by absolute path; false hides it. Only the
    /// browser's list asks; typed names and the side panel's places do not.
    virtual bool OnIxoFileDialogBrowseFilterFSRef(CIxoFileDialog* /*dialog*/, const char* /*path*/,
                                                  bool /*isFolder*/, void* /*data*/) {
        return true;
    }

protected:
    // Listeners are not deleted through this interface.
    ~CIxoFileDialogListener() = default;
};
