/*
 * Shows three texts of a program record for editing and writes them back once all three pass the
 * ASCII check. OnInitialize keeps only a pointer to the record, which has to stay valid until OnOk
 * is done. OnOk reads and checks into local buffers first and stores afterwards, so a refusal on
 * the last text cannot leave the first two already changed. Category names are looked up through
 * the record's bank list.
 */
#include "CProgramInfoDialog.h"

#include "CBank.h"
#include "CBankList.h"
#include "CGlobal.h"
#include "CommonAlert.h"

#include <cstring>

namespace {

constexpr int kTextSize = 256;
constexpr int kCategoryNameSize = 13;

// A record's text of N bytes (not necessarily terminated) into an item.
template <size_t N>
void ShowField(CModalDialog& dialog, unsigned long item, const char (&field)[N], bool empty) {
    // The extra zeroed byte ends the text even when the field uses all N bytes. A field whose
    // changed flag is already set is shown empty.
    char text[N + 1] = {};
    if (!empty)
        std::memcpy(text, field, N);
    dialog.SetItemText(CModalDialog::kSignature, item, text);
}

// The first N bytes of text into the field, zero after its end, and the terminator.
template <size_t N> void StoreField(char (&field)[N], char& end, const char* text) {
    // For the 12-byte name, a typed text of 15 characters keeps its first 12; the terminator then
    // lies in the separate end byte.
    const size_t length = strnlen(text, N);
    std::memcpy(field, text, length);
    std::memset(field + length, 0, N - length);
    end = '\0';
}

} // namespace

bool CProgramInfoDialog::CheckMultiByteChar(const char* text) {
    // Testing bytes is enough because UTF-8 sets the top bit in each byte of a character beyond
    // ASCII. A null text counts as plain.
    for (const char* p = text; p != nullptr && *p != '\0'; ++p)
        if ((static_cast<unsigned char>(*p) & 0x80) != 0)
            return true;
    return false;
}

void CProgramInfoDialog::OnInitialize(void* data) {
    m_pParam = static_cast<tagProgramInfoParam*>(data);
    if (m_pParam == nullptr)
        return;
    ShowField(*this, kItemName, m_pParam->m_szName, m_pParam->m_bNameChanged);
    ShowField(*this, kItemProgrammer, m_pParam->m_szProgrammer, m_pParam->m_bProgrammerChanged);
    ShowField(*this, kItemComment, m_pParam->m_szComment, m_pParam->m_bCommentChanged);
    SetFocus(kSignature, kItemCategory);
}

void CProgramInfoDialog::OnOk(void*) {
    if (m_pParam == nullptr)
        return;
    const unsigned long items[] = {kItemName, kItemProgrammer, kItemComment};
    char texts[3][kTextSize] = {};
    for (int i = 0; i < 3; ++i) {
        // As typed: the 8-bit text would hide a character it cannot hold behind a '?'.
        GetItemTextUtf8(kSignature, items[i], texts[i], kTextSize);
        if (CheckMultiByteChar(texts[i])) {
            MessageAlert("Can not use multi byte character.", "Error");
            SetFocus(kSignature, items[i]);
            return;
        }
    }
    StoreField(m_pParam->m_szName, m_pParam->m_cNameEnd, texts[0]);
    m_pParam->m_bNameChanged = true;
    StoreField(m_pParam->m_szProgrammer, m_pParam->m_cProgrammerEnd, texts[1]);
    m_pParam->m_bProgrammerChanged = true;
    StoreField(m_pParam->m_szComment, m_pParam->m_cCommentEnd, texts[2]);
    m_pParam->m_bCommentChanged = true;
    Exit(1);
}

bool CProgramInfoDialog::GetCategoryName(char* buffer, int category, int size) {
    if (buffer == nullptr || size <= 0)
        return false;
    buffer[0] = '\0';
    if (m_pParam == nullptr || m_pParam->m_pBankList == nullptr || category < 0 ||
        category >= kCategoryCount)
        return false;
    const CBank* bank = m_pParam->m_pBankList->GetBank(kBankTypeGlobal);
    if (bank == nullptr || bank->GetGlobal() == nullptr)
        return false;
    // Takes the smaller of the caller's size and 13, so the terminator written at count - 1 stays
    // inside the buffer.
    const int count = size < kCategoryNameSize ? size : kCategoryNameSize;
    const bool found = bank->GetGlobal()->GetCategoryName(buffer, category, count);
    buffer[count - 1] = '\0'; // a long name fills the bytes without its terminator
    return found;
}

const char* CProgramInfoDialog::GetDialogName() {
    return "DialogProgramInfo";
}
