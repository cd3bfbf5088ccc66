#include "CGlobalFileSaveDialog.h"

#include "DialogCommands.h"

void CGlobalFileSaveDialog::OnEvent(unsigned command, int, void*) {
    if (IsDialogOkCommand(command))
        Exit(1);
}

const char* CGlobalFileSaveDialog::MacGetNibName() {
    return kDialogNibName;
}

const char* CGlobalFileSaveDialog::GetDialogName() {
    return "DialogGlobalFileSave";
}
