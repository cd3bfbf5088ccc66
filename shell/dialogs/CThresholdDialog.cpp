/*
 * Edits an integer threshold and stays open until the text is a number in range or the user
 * cancels.
 */
#include "CThresholdDialog.h"

#include "DialogNumber.h"

#include <cstdio>

void CThresholdDialog::OnInitialize(void* data) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", data != nullptr ? *static_cast<int*>(data) : 0);
    ShowEntry(kItemThreshold, text);
}

void CThresholdDialog::OnOk(void* data) {
    char text[kDialogNumberTextSize] = {};
    GetItemText(kSignature, kItemThreshold, text, sizeof text);
    long long value = 0;
    // The range is tested before narrowing, so 4294967296 is refused instead of turning into 0.
    if (ReadDialogInteger(text, &value) && value >= 0 && value <= kMaxThreshold) {
        if (data != nullptr)
            *static_cast<int*>(data) = int(value);
        Exit(1);
        return;
    }
    RefuseEntry(kItemThreshold, "Choose a value between 0 and 255.", "Threshold");
}

const char* CThresholdDialog::GetDialogName() {
    return "DialogThresholdInput";
}
