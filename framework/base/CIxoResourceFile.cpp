/*
 * Narrows CIxoFile to reading: Open resolves a name through IxoResourcePath and always opens
 * read-only, while Write discards its data. The other overrides forward to the base class, most
 * after checking that a file is open.
 */
#include "CIxoResourceFile.h"

#include "IxoResource.h"

CIxoResourceFile::CIxoResourceFile() = default;

CIxoResourceFile::~CIxoResourceFile() {
    CIxoResourceFile::Close();
}

bool CIxoResourceFile::Open(const char* /*kind*/, const char* name, int mode) {
    // With nothing open this merely returns false, so the result is ignored.
    Close();
    if (!name || !*name)
        return false;
    // Resources are never written, whatever the caller asks.
    (void)mode;
    return CIxoFile::MacOpen(IxoResourcePath(name).c_str(), kModeRead);
}

bool CIxoResourceFile::Close() {
    return CIxoFile::IsOpened() && CIxoFile::Close();
}

long CIxoResourceFile::Read(void* buffer, long count) {
    return CIxoFile::IsOpened() ? CIxoFile::Read(buffer, count) : 0;
}

long CIxoResourceFile::Write(const void* /*buffer*/, long /*count*/) {
    return 0;
}

bool CIxoResourceFile::SetPos(long offset, int origin) {
    return CIxoFile::IsOpened() && CIxoFile::SetPos(offset, origin);
}

bool CIxoResourceFile::GetPos(long* position) {
    return CIxoFile::GetPos(position);
}

bool CIxoResourceFile::IsOpened() {
    return CIxoFile::IsOpened();
}
