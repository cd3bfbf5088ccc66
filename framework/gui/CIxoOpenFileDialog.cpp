/*
 * Hands creation to the common file dialog base unchanged and runs that base's dialog in open
 * mode.
 */
#include "CIxoOpenFileDialog.h"

CIxoOpenFileDialog::CIxoOpenFileDialog() = default;
CIxoOpenFileDialog::~CIxoOpenFileDialog() = default;

bool CIxoOpenFileDialog::Create(CIxoWindow* parent, CIxoFileDialogListener* listener, void* data) {
    return CIxoFileDialog::Create(parent, listener, data);
}

bool CIxoOpenFileDialog::GetOneFile() {
    return RunDialog(Kind::Open);
}
