/*
 * Serves the file interface from a byte vector, with one position shared by reads and writes.
 */
#include "CMemoryFile.h"

#include <cstring>

long CMemoryFile::Read(void* buffer, long count) {
    const long size = static_cast<long>(m_bytes.size());
    if (!buffer || count <= 0 || m_pos >= size)
        return 0;
    // Cut to what is left: 5 bytes asked at position 8 of 10 gives 2.
    const long n = count < size - m_pos ? count : size - m_pos;
    std::memcpy(buffer, m_bytes.data() + m_pos, static_cast<size_t>(n));
    m_pos += n;
    return n;
}

long CMemoryFile::Write(const void* buffer, long count) {
    if (!buffer || count <= 0)
        return 0;
    // The position may lie past the end. Writing 4 bytes at 12 in a 10-byte file grows it to 16,
    // with bytes 10 and 11 zero.
    const size_t end = static_cast<size_t>(m_pos) + static_cast<size_t>(count);
    if (end > m_bytes.size())
        m_bytes.resize(end);
    std::memcpy(m_bytes.data() + m_pos, buffer, static_cast<size_t>(count));
    m_pos += count;
    return count;
}

bool CMemoryFile::SetPos(long offset, int origin) {
    long base;
    switch (origin) {
    case kOriginCurrent:
        base = m_pos;
        break;
    case kOriginEnd:
        base = static_cast<long>(m_bytes.size());
        break;
    case kOriginStart:
        base = 0;
        break;
    default:
        // An unknown origin leaves the position alone and still succeeds.
        return true;
    }
    // Refuses positions before the start, not ones past the end.
    if (offset < -base)
        return false;
    m_pos = base + offset;
    return true;
}

bool CMemoryFile::GetPos(long* position) {
    if (!position)
        return false;
    *position = m_pos;
    return true;
}

bool CMemoryFile::GetSize(long* size) {
    if (!size)
        return false;
    *size = static_cast<long>(m_bytes.size());
    return true;
}
