/*
 * Sorts a dialog's commands into cancel, confirm and ignored, and gives derived dialogs helpers to
 * fill a text item or turn down what was typed.
 */
#include "CMainDialog.h"

#include "CAlert.h"

bool CMainDialog::IsOkCommand(unsigned command) {
    return command == kCommandOk || command == kCommandPlatformOk;
}

bool CMainDialog::IsCancelCommand(unsigned command) {
    return command == kCommandCancel || command == kCommandPlatformCancel;
}

// Cancel exits without reaching OnOk, so a derived class hears confirmations only and has to call
// Exit itself.
void CMainDialog::OnEvent(unsigned command, int, void* data) {
    if (IsCancelCommand(command))
        Exit(kResultClosed);
    else if (IsOkCommand(command))
        OnOk(data);
}

const char* CMainDialog::MacGetNibName() {
    return "main";
}

void CMainDialog::ShowEntry(unsigned long item, const char* text) {
    SetItemText(kSignature, item, text);
    SetFocus(kSignature, item);
}

void CMainDialog::RefuseEntry(unsigned long item, const char* text, const char* heading) {
    CAlert().Alert(text, heading, CAlert::kIconCaution | CAlert::kStyleOk);
    SetFocus(kSignature, item);
}
