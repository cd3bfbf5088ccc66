#include "CIxoSysExPacking.h"

int CIxoSysExPacking::PackedSize(int n) {
    if (n <= 0)
        return 0;
    const int rest = n % 7;
    return 8 * (n / 7) + (rest > 0 ? rest + 1 : 0);
}

void CIxoSysExPacking::MemoryToMidi(unsigned char* dst, const unsigned char* src, int n) {
    int highPos = 0; // the current group's high-bit byte
    int out = 1;
    unsigned char high = 0;
    for (int i = 0; i < n; ++i) {
        const int k = i % 7;
        high = static_cast<unsigned char>(high | ((src[i] >> 7) << k));
        dst[out++] = src[i] & 0x7F;
        if (k == 6) {
            dst[highPos] = high;
            high = 0;
            highPos = out++;
        }
    }
    if (n > 0 && n % 7 > 0)
        dst[highPos] = high;
}

bool CIxoSysExPacking::MidiToMemory(unsigned char* dst, const unsigned char* src, size_t srcLength,
                                    int n) {
    if (n <= 0)
        return true;
    if (srcLength < static_cast<size_t>(PackedSize(n)))
        return false;
    unsigned char high = 0;
    for (int i = 0; i < n; ++i) {
        const int k = i % 7;
        if (k == 0)
            high = *src++;
        // The data byte is not masked: a stray bit 7 in the source passes through.
        dst[i] = static_cast<unsigned char>(*src++ | (((high >> k) & 1) << 7));
    }
    return true;
}
