#pragma once
#include "CIxoFile.h"

#include <string>

/// The file class of the file manager: a CIxoFile that remembers the path of the last file it
/// opened (for a created file, the path it will have once saved).
///
/// Threading: main thread only.
class CCustomFile : public CIxoFile {
public:
    CCustomFile();
    ~CCustomFile() override;

    /// Opens as CIxoFile does and, on success, keeps path as the file's reference.
    bool MacOpen(const char* path, int mode) override;
    const std::string& GetFileRef() const { return m_sFileRef; }

private:
    std::string m_sFileRef;
};
