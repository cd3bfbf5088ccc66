#pragma once
#include "CIxoFile.h"

/// A read-only file of the program's resources, opened by name (IxoResourcePath).
class CIxoResourceFile : public CIxoFile {
public:
    CIxoResourceFile();
    // Unlike CIxoFile's own, this destructor closes the file.
    ~CIxoResourceFile() override;

    bool Close() override;
    long Read(void* buffer, long count) override;
    // Resources are never written: nothing is written and the result is 0.
    long Write(const void* buffer, long count) override;
    bool SetPos(long offset, int origin) override;
    bool GetPos(long* position) override;
    bool IsOpened() override;
    // kind is the caller's label ("Program", "Global") and is not used. Closes any file open
    // here first.
    virtual bool Open(const char* kind, const char* name, int mode);
    using CIxoFile::Open;
};
