#pragma once
#include "CModalDialog.h"

// The commands every value dialog answers: its OK and Cancel buttons, or the platform's own.
inline bool IsDialogOkCommand(unsigned command) {
    return command == CModalDialog::kCommandOk || command == CModalDialog::kCommandPlatformOk;
}

inline bool IsDialogCancelCommand(unsigned command) {
    return command == CModalDialog::kCommandCancel ||
           command == CModalDialog::kCommandPlatformCancel;
}

/// The interface file of every dialog.
inline constexpr const char* kDialogNibName = "main";
