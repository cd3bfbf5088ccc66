/*
 * Reads a typed percentage, limits it and hands it to both the caller's int and the parent window.
 */
#include "CScaleInputDialog.h"

#include "CIxoWindow.h"
#include "CWindowManagerListener.h"
#include "DialogNumber.h"

#include <algorithm>

void CScaleInputDialog::OnInitialize(void*) {
    // Every scaling starts from 100 %, whatever was used last.
    ShowEntry(kItemScale, "100");
}

void CScaleInputDialog::OnOk(void* data) {
    char text[kDialogNumberTextSize] = {};
    GetItemText(kSignature, kItemScale, text, sizeof text);
    long long typed = 0;
    if (!ReadDialogInteger(text, &typed)) {
        Exit(kResultClosed);
        return;
    }
    // Clamped while still a long long: 5000000000 does not fit an int but becomes 200 here.
    const int value = int(std::clamp<long long>(typed, -kScaleLimit, kScaleLimit));
    if (data != nullptr)
        *static_cast<int*>(data) = value;
    // The cast gives null without a parent or for one that is no listener.
    if (auto* listener = dynamic_cast<CWindowManagerListener*>(GetParentWindow()))
        listener->OnMessage(WINMSG_SCALE, value, 0);
    Exit(1);
}

const char* CScaleInputDialog::GetDialogName() {
    return "DialogScaleInput";
}
