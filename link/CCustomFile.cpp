/*
 * Delegates opening to CIxoFile; a failed open leaves the earlier stored path unchanged.
 */
#include "CCustomFile.h"

CCustomFile::CCustomFile() = default;
CCustomFile::~CCustomFile() = default;

bool CCustomFile::MacOpen(const char* path, int mode) {
    if (!CIxoFile::MacOpen(path, mode))
        return false;
    m_sFileRef = path;
    return true;
}
