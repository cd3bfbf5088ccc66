#pragma once
#include "CIxoFileDialog.h"
#include <cstdint>

/// Asks the user for a folder and a new file name; the name keeps the extension typed.
class CIxoSaveFileDialog : public CIxoFileDialog {
public:
    CIxoSaveFileDialog();
    ~CIxoSaveFileDialog() override;

    bool Create(CIxoWindow* parent, CIxoFileDialogListener* listener, void* data) override;
    /// As CIxoOpenFileDialog::GetOneFile.
    bool GetOneFile();

    /// Four-character codes, four blanks unless set; kept for the caller, not stored on disk.
    uint32_t m_uiFileCreator;
    uint32_t m_uiFileType;
};
