#include "CDurationInputDialog.h"

#include "DialogNumber.h"

#include <charconv>
#include <cmath>

void CDurationInputDialog::OnInitialize(void* data) {
    const int hundredths = data != nullptr ? *static_cast<int*>(data) : 0;
    // Written with a point whatever the user's locale, as it is read back.
    char text[32] = {};
    std::to_chars(text, text + sizeof text - 1, double(float(hundredths) / 100.0f),
                  std::chars_format::fixed, 2);
    ShowEntry(kItemDuration, text);
}

void CDurationInputDialog::OnOk(void* data) {
    char text[kDialogNumberTextSize] = {};
    GetItemText(kSignature, kItemDuration, text, sizeof text);
    double seconds = 0.0;
    // Typed seconds rarely are exact in binary (2.3 is 2.2999...): round to the hundredth.
    if (ReadDialogDecimal(text, &seconds)) {
        const double hundredths = std::round(seconds * 100.0);
        if (hundredths >= 0.0 && hundredths <= kMaxDuration) {
            if (data != nullptr)
                *static_cast<int*>(data) = int(hundredths);
            Exit(1);
            return;
        }
    }
    RefuseEntry(kItemDuration, "Choose a value between 0.0 and 7.5 sec.", "Duration");
}

const char* CDurationInputDialog::GetDialogName() {
    return "DialogDurationInput";
}
