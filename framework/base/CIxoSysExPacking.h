#pragma once
#include <cstddef>

/// 7-in-8 packing of 8-bit data inside system exclusive: each group of up to seven bytes
/// becomes one byte of their high bits followed by the bytes with bit 7 cleared. Pure
/// functions, safe on any thread.
class CIxoSysExPacking {
public:
    /// P(n): 8 * (n / 7) plus, for a last group of r bytes, r + 1. 0 for n <= 0.
    static int PackedSize(int n);
    /// Packs n source bytes into PackedSize(n) destination bytes.
    static void MemoryToMidi(unsigned char* dst, const unsigned char* src, int n);
    /// Unpacks n bytes from the first PackedSize(n) bytes of a source of srcLength bytes;
    /// false (dst untouched) when the source is shorter than that.
    static bool MidiToMemory(unsigned char* dst, const unsigned char* src, size_t srcLength, int n);
};
