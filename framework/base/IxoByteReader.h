#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

/// Bounds-checked reader over bytes that came from outside (files, clipboard, MIDI).
///
/// Every read either succeeds whole or fails; the first failure sticks, so a chain of reads
/// can be checked once at the end with Ok(). Nothing is ever read past the end. The reader
/// does not own the bytes. Names say the byte order: LE is low byte first.
class IxoByteReader {
public:
    IxoByteReader() = default;
    IxoByteReader(const void* data, size_t size)
        : m_pData(static_cast<const uint8_t*>(data)), m_size(data ? size : 0) {}

    bool Ok() const { return !m_failed; }
    size_t Remaining() const { return m_failed ? 0 : m_size - m_pos; }
    size_t Position() const { return m_pos; }
    size_t Size() const { return m_size; }
    /// The unread bytes (valid for Remaining() bytes).
    const uint8_t* Current() const { return m_pData + m_pos; }
    /// Marks the reader failed, for a field that read fine but holds a bad value.
    bool Fail() {
        m_failed = true;
        return false;
    }

    bool Skip(size_t n) {
        if (!Has(n))
            return Fail();
        m_pos += n;
        return true;
    }
    bool ReadBytes(void* dst, size_t n) {
        if (!Has(n))
            return Fail();
        if (n)
            std::memcpy(dst, m_pData + m_pos, n);
        m_pos += n;
        return true;
    }
    /// A reader over the next n bytes, which this reader then skips (for sized blocks).
    bool ReadBlock(size_t n, IxoByteReader& block) {
        if (!Has(n))
            return Fail();
        block = IxoByteReader(m_pData + m_pos, n);
        m_pos += n;
        return true;
    }
    /// True (and consumed) when the next bytes equal the n bytes of expected.
    bool ReadMagic(const void* expected, size_t n) {
        if (!Has(n) || std::memcmp(m_pData + m_pos, expected, n) != 0)
            return Fail();
        m_pos += n;
        return true;
    }

    bool ReadU8(uint8_t& v) {
        if (!Has(1))
            return Fail();
        v = m_pData[m_pos++];
        return true;
    }
    bool ReadU16LE(uint16_t& v) {
        if (!Has(2))
            return Fail();
        v = static_cast<uint16_t>(m_pData[m_pos] | m_pData[m_pos + 1] << 8);
        m_pos += 2;
        return true;
    }
    bool ReadS16LE(int16_t& v) {
        uint16_t u = 0;
        if (!ReadU16LE(u))
            return false;
        v = static_cast<int16_t>(u);
        return true;
    }
    bool ReadU32LE(uint32_t& v) {
        if (!Has(4))
            return Fail();
        const uint8_t* p = m_pData + m_pos;
        v = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
        m_pos += 4;
        return true;
    }
    bool ReadS32LE(int32_t& v) {
        uint32_t u = 0;
        if (!ReadU32LE(u))
            return false;
        v = static_cast<int32_t>(u);
        return true;
    }

    /// One MIDI data byte; fails on a byte with bit 7 set.
    bool Read7Bit(uint8_t& v) {
        if (!Has(1) || m_pData[m_pos] & 0x80)
            return Fail();
        v = m_pData[m_pos++];
        return true;
    }
    /// Two MIDI data bytes, low 7 bits first, as an unsigned 14-bit value.
    bool ReadU14LE(uint16_t& v) {
        uint8_t lo = 0, hi = 0;
        if (!Read7Bit(lo) || !Read7Bit(hi))
            return false;
        v = static_cast<uint16_t>(lo | hi << 7);
        return true;
    }
    /// Two MIDI data bytes, low 7 bits first, two's complement over 14 bits.
    bool ReadS14LE(int& v) {
        uint16_t u = 0;
        if (!ReadU14LE(u))
            return false;
        v = u & 0x2000 ? int(u) - 0x4000 : int(u);
        return true;
    }

private:
    bool Has(size_t n) const { return !m_failed && n <= m_size - m_pos; }

    const uint8_t* m_pData = nullptr;
    size_t m_size = 0;
    size_t m_pos = 0;
    bool m_failed = false;
};
