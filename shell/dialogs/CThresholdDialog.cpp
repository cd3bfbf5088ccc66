#include "CThresholdDialog.h"

#include "CAlert.h"
#include "DialogCommands.h"
#include "DialogNumber.h"

#include <cstdio>

void CThresholdDialog::OnInitialize(void* data) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", data != nullptr ? *static_cast<int*>(data) : 0);
    SetItemText(kSignature, kItemThreshold, text);
    SetFocus(kSignature, kItemThreshold);
}

void CThresholdDialog::OnEvent(unsigned command, int, void* data) {
    if (IsDialogCancelCommand(command)) {
        Exit(kResultClosed);
        return;
    }
    if (!IsDialogOkCommand(command))
        return;
    char text[kDialogNumberTextSize] = {};
    GetItemText(kSignature, kItemThreshold, text, sizeof text);
    long long value = 0;
    if (ReadDialogInteger(text, &value) && value >= 0 && value <= kMaxThreshold) {
        if (data != nullptr)
            *static_cast<int*>(data) = int(value);
        Exit(1);
        return;
    }
    CAlert().Alert("Choose a value between 0 and 255.", "Threshold",
                   CAlert::kIconCaution | CAlert::kStyleOk);
    SetFocus(kSignature, kItemThreshold);
}

const char* CThresholdDialog::MacGetNibName() {
    return kDialogNibName;
}

const char* CThresholdDialog::GetDialogName() {
    return "DialogThresholdInput";
}
