#include "CScaleInputDialog.h"

#include "CIxoWindow.h"
#include "CWindowManagerListener.h"
#include "DialogCommands.h"
#include "DialogNumber.h"

#include <algorithm>

void CScaleInputDialog::OnInitialize(void*) {
    // Every scaling starts from 100 %, whatever was used last.
    SetItemText(kSignature, kItemScale, "100");
    SetFocus(kSignature, kItemScale);
}

void CScaleInputDialog::OnEvent(unsigned command, int, void* data) {
    if (IsDialogCancelCommand(command)) {
        Exit(kResultClosed);
        return;
    }
    if (!IsDialogOkCommand(command))
        return;
    char text[kDialogNumberTextSize] = {};
    GetItemText(kSignature, kItemScale, text, sizeof text);
    long long typed = 0;
    if (!ReadDialogInteger(text, &typed)) {
        Exit(kResultClosed);
        return;
    }
    const int value = int(std::clamp<long long>(typed, -kScaleLimit, kScaleLimit));
    if (data != nullptr)
        *static_cast<int*>(data) = value;
    if (auto* listener = dynamic_cast<CWindowManagerListener*>(GetParentWindow()))
        listener->OnMessage(WINMSG_SCALE, value, 0);
    Exit(1);
}

const char* CScaleInputDialog::MacGetNibName() {
    return kDialogNibName;
}

const char* CScaleInputDialog::GetDialogName() {
    return "DialogScaleInput";
}
