#include "CGlobalFileSaveDialog.h"

// The notice has nothing to cancel: only OK ends it.
void CGlobalFileSaveDialog::OnEvent(unsigned command, int, void* data) {
    if (IsOkCommand(command))
        OnOk(data);
}

void CGlobalFileSaveDialog::OnOk(void*) {
    Exit(1);
}

const char* CGlobalFileSaveDialog::GetDialogName() {
    return "DialogGlobalFileSave";
}
