#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

/// Growing little-endian byte writer, the counterpart of IxoByteReader.
class IxoByteWriter {
public:
    size_t Size() const { return m_bytes.size(); }
    const std::vector<uint8_t>& Bytes() const { return m_bytes; }
    std::vector<uint8_t> Take() { return std::move(m_bytes); }

    void WriteBytes(const void* src, size_t n) {
        const auto* p = static_cast<const uint8_t*>(src);
        m_bytes.insert(m_bytes.end(), p, p + n);
    }
    void WriteFill(uint8_t value, size_t n) { m_bytes.insert(m_bytes.end(), n, value); }
    void WriteU8(uint8_t v) { m_bytes.push_back(v); }
    void WriteU16LE(uint16_t v) {
        m_bytes.push_back(static_cast<uint8_t>(v));
        m_bytes.push_back(static_cast<uint8_t>(v >> 8));
    }
    void WriteS16LE(int16_t v) { WriteU16LE(static_cast<uint16_t>(v)); }
    void WriteU32LE(uint32_t v) {
        for (int shift = 0; shift < 32; shift += 8)
            m_bytes.push_back(static_cast<uint8_t>(v >> shift));
    }
    void WriteS32LE(int32_t v) { WriteU32LE(static_cast<uint32_t>(v)); }
    /// Overwrites four bytes already written at pos (a block size known only afterwards);
    /// false when they lie outside what was written.
    bool PatchU32LE(size_t pos, uint32_t v) {
        if (pos > m_bytes.size() || m_bytes.size() - pos < 4)
            return false;
        for (int i = 0; i < 4; ++i)
            m_bytes[pos + i] = static_cast<uint8_t>(v >> (8 * i));
        return true;
    }

    /// One MIDI data byte (bit 7 cleared).
    void Write7Bit(uint8_t v) { m_bytes.push_back(v & 0x7F); }
    /// A value as two MIDI data bytes, low 7 bits first (two's complement over 14 bits).
    void Write14LE(int v) {
        Write7Bit(static_cast<uint8_t>(v & 0x7F));
        Write7Bit(static_cast<uint8_t>((v >> 7) & 0x7F));
    }

private:
    std::vector<uint8_t> m_bytes;
};
