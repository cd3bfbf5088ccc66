#pragma once
#include "CIxoFile.h"

#include <cstdint>
#include <vector>

// A file held in memory, for readers that parse a whole file at once and for tests.
class CMemoryFile : public CIxoFile {
public:
    CMemoryFile() = default;
    explicit CMemoryFile(std::vector<uint8_t> bytes) : m_bytes(std::move(bytes)) {}

    const std::vector<uint8_t>& Bytes() const { return m_bytes; }

    // Always open; closing does nothing.
    bool Close() override { return true; }
    bool IsOpened() override { return true; }
    long Read(void* buffer, long count) override;
    // Writes at the position, growing the file as needed.
    long Write(const void* buffer, long count) override;
    bool SetPos(long offset, int origin) override;
    bool GetPos(long* position) override;
    bool GetSize(long* size) override;

private:
    std::vector<uint8_t> m_bytes;
    long m_pos = 0;
};
