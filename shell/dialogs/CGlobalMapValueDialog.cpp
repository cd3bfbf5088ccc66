/*
 * Fills a combo list with programs, drums or controllers, according to the kind in the caller's
 * record, and writes the chosen index back on OK. OnInitialize keeps the pointer it is given, so
 * the record must stay alive until OnOk has run. List position and stored index are the same
 * number; reordering the entries would change what stored indexes mean.
 */
#include "CGlobalMapValueDialog.h"

#include "CProgramList.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr int kDrumCount = 32;
// "Off", controllers 0..95, then 102..119: the numbers the synthesizer lets a map send.
constexpr int kLowControllerCount = 96;
constexpr int kHighControllerFirst = 102;
constexpr int kHighControllerLast = 119;
// Off, 96 low and 18 high controllers: 1 + 96 + 18 = 115.
constexpr int kControllerCount =
    1 + kLowControllerCount + kHighControllerLast - kHighControllerFirst + 1;
static_assert(kControllerCount == 115);

// A record's text field, terminated within its bytes whatever the caller left in it.
template <size_t N> void CopyField(char (&dst)[N + 1], const char (&src)[N]) {
    // The destination is one byte longer than the field, so text that fills the field completely
    // loses nothing to the terminator.
    std::memcpy(dst, src, N);
    dst[N] = '\0';
}

} // namespace

int CGlobalMapValueDialog::GetEntryCount(int kind) {
    switch (kind) {
    case kKindProgram:
        return kProgramCount;
    case kKindDrum:
        return kDrumCount;
    case kKindController:
        return kControllerCount;
    default:
        return 0;
    }
}

// Controller entries are shifted by the leading "Off" and skip a range: index 96 gives 95, while
// index 97 gives 102 + 97 - 96 - 1 = 102.
bool CGlobalMapValueDialog::GetEntryText(int kind, int index, char* buffer, int size) {
    if (buffer == nullptr || size <= 0 || index < 0 || index >= GetEntryCount(kind))
        return false;
    const size_t n = size_t(size);
    // Programs come in banks of 16 counted from 1: index 17 becomes "B02".
    if (kind == kKindProgram)
        std::snprintf(buffer, n, "%c%02d", 'A' + index / 16, index % 16 + 1);
    else if (kind == kKindDrum)
        std::snprintf(buffer, n, "Dr%02d", index + 1);
    else if (index == 0)
        std::snprintf(buffer, n, "Off");
    else if (index <= kLowControllerCount)
        std::snprintf(buffer, n, "CC# %02d", index - 1);
    else
        std::snprintf(buffer, n, "CC# %02d",
                      kHighControllerFirst + index - kLowControllerCount - 1);
    return true;
}

void CGlobalMapValueDialog::OnInitialize(void* data) {
    m_pParam = static_cast<tagMapValueDialogParam*>(data);
    // Without a record the list stays unfilled, and OnOk then closes without writing anything.
    if (m_pParam == nullptr)
        return;
    char title[sizeof m_pParam->m_szTitle + 1];
    CopyField(title, m_pParam->m_szTitle);
    SetDialogTitle(title);
    char label[sizeof m_pParam->m_szLabel + 1];
    CopyField(label, m_pParam->m_szLabel);
    SetItemText(kSignature, kItemLabel, label);
    ClearComboItem(kSignature, kItemList);
    char text[16];
    for (int i = 0; i < GetEntryCount(m_pParam->m_iKind); ++i) {
        GetEntryText(m_pParam->m_iKind, i, text, sizeof text);
        AddComboItem(kSignature, kItemList, text);
    }
    SetComboSelected(kSignature, kItemList, m_pParam->m_iIndex);
    SetFocus(kSignature, kItemList);
}

void CGlobalMapValueDialog::OnOk(void*) {
    // An index that came from outside the list selects nothing; OK without a choice keeps it.
    const int chosen = GetComboSelected(kSignature, kItemList);
    if (m_pParam != nullptr && chosen >= 0 && chosen < GetEntryCount(m_pParam->m_iKind))
        m_pParam->m_iIndex = chosen;
    Exit(1);
}

const char* CGlobalMapValueDialog::GetDialogName() {
    return "DialogMapValue";
}
