/*
 * Hands creation to the common file dialog base, runs it in save mode and starts both
 * four-character codes as four ASCII blanks.
 */
#include "CIxoSaveFileDialog.h"

namespace {
constexpr uint32_t kFourBlanks = 0x20202020;
}

CIxoSaveFileDialog::CIxoSaveFileDialog()
    : m_uiFileCreator(kFourBlanks), m_uiFileType(kFourBlanks) {}
CIxoSaveFileDialog::~CIxoSaveFileDialog() = default;

bool CIxoSaveFileDialog::Create(CIxoWindow* parent, CIxoFileDialogListener* listener, void* data) {
    return CIxoFileDialog::Create(parent, listener, data);
}

bool CIxoSaveFileDialog::GetOneFile() {
    return RunDialog(Kind::Save);
}
