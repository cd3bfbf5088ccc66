#include "CIxoSysExPacking.h"

#include <bit>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Whole groups go through one 64-bit word at a time: a group of seven bytes and its high-bit
// byte are exactly eight bytes. The multiplications gather bit 7 of each of the seven bytes into
// one byte and spread it back; their partial products never overlap, so nothing carries.
namespace {
constexpr uint64_t kLow7Bytes = 0x00FFFFFFFFFFFFFFull;
constexpr uint64_t kDataBits = 0x007F7F7F7F7F7F7Full;
constexpr uint64_t kGatherHighBits = 0x0102040810204080ull; // byte k's bit 0 -> bit 56 + k
constexpr uint64_t kSpreadHighBits = 0x0002040810204080ull; // bit k -> bit 8k + 7 (and others)
constexpr uint64_t kHighBits = 0x0080808080808080ull;
constexpr bool kWordPath = std::endian::native == std::endian::little;

void PackGroup(unsigned char* dst, uint64_t group) {
    group &= kLow7Bytes;
    const uint64_t high = (((group >> 7) & 0x0001010101010101ull) * kGatherHighBits) >> 56;
    const uint64_t out = high | (group & kDataBits) << 8;
    std::memcpy(dst, &out, 8);
}

// Bit 7 of each of the seven bytes for every high-bit byte: one load in place of the spread.
struct SpreadTable {
    uint64_t bits[128];
    constexpr SpreadTable() : bits{} {
        for (uint64_t high = 0; high < 128; ++high)
            bits[high] = (high * kSpreadHighBits) & kHighBits;
    }
};
constexpr SpreadTable kSpread;

uint64_t UnpackGroup(const unsigned char* src) {
    uint64_t word;
    std::memcpy(&word, src, 8);
    return (word >> 8) | kSpread.bits[word & 0x7F];
}
} // namespace

int CIxoSysExPacking::PackedSize(int n) {
    if (n <= 0)
        return 0;
    const int rest = n % 7;
    return 8 * (n / 7) + (rest > 0 ? rest + 1 : 0);
}

void CIxoSysExPacking::MemoryToMidi(unsigned char* dst, const unsigned char* src, int n) {
    if (n <= 0)
        return;
    int i = 0;
#if defined(__SSE2__)
    // Two groups per step: sixteen bytes read (two spare), sixteen written. The byte-mask
    // instruction gathers all fourteen high bits at once.
    const __m128i dataMask = _mm_set_epi8(0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0, 0x7F, 0x7F,
                                          0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0);
    for (; i + 16 <= n; i += 14, src += 14, dst += 16) {
        const __m128i in = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src));
        const int highBits = _mm_movemask_epi8(in);
        // Lane 0: the first group one byte up; lane 1: the second group one byte up.
        const __m128i first = _mm_slli_si128(in, 1);
        const __m128i second = _mm_slli_si128(in, 2);
        const __m128i both =
            _mm_castpd_si128(_mm_move_sd(_mm_castsi128_pd(second), _mm_castsi128_pd(first)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), _mm_and_si128(both, dataMask));
        dst[0] = static_cast<unsigned char>(highBits & 0x7F);
        dst[8] = static_cast<unsigned char>((highBits >> 7) & 0x7F);
    }
#endif
    if constexpr (kWordPath) {
        // Loads of eight bytes while an eighth is there to read, then one of seven.
        for (; i + 8 <= n; i += 7, src += 7, dst += 8) {
            uint64_t group;
            std::memcpy(&group, src, 8);
            PackGroup(dst, group);
        }
        if (i + 7 <= n) {
            uint64_t group = 0;
            std::memcpy(&group, src, 7);
            PackGroup(dst, group);
            i += 7, src += 7, dst += 8;
        }
    }
    // The bytes of a last, short group (or all of them where the word path does not apply).
    unsigned char* highByte = dst;
    unsigned char high = 0;
    for (int k = 0; i < n; ++i, ++src) {
        if (k == 0) {
            highByte = dst++;
            high = 0;
        }
        high = static_cast<unsigned char>(high | (*src >> 7) << k);
        *dst++ = *src & 0x7F;
        *highByte = high;
        k = k == 6 ? 0 : k + 1;
    }
}

bool CIxoSysExPacking::MidiToMemory(unsigned char* dst, const unsigned char* src, size_t srcLength,
                                    int n) {
    if (n <= 0)
        return true;
    if (srcLength < static_cast<size_t>(PackedSize(n)))
        return false;
    // The data bytes are not masked: a stray bit 7 in the source passes through.
    int i = 0;
    if constexpr (kWordPath) {
        // Stores of eight bytes while the eighth belongs to the output, then one of seven;
        // two groups a step while there is room, which halves the loop's own work.
        for (; i + 15 <= n; i += 14, src += 16, dst += 14) {
            const uint64_t first = UnpackGroup(src);
            const uint64_t second = UnpackGroup(src + 8);
            std::memcpy(dst, &first, 8);
            std::memcpy(dst + 7, &second, 8);
        }
        for (; i + 8 <= n; i += 7, src += 8, dst += 7) {
            const uint64_t out = UnpackGroup(src);
            std::memcpy(dst, &out, 8);
        }
        if (i + 7 <= n) {
            const uint64_t out = UnpackGroup(src);
            std::memcpy(dst, &out, 7);
            i += 7, src += 8, dst += 7;
        }
    }
    unsigned char high = 0;
    for (int k = 0; i < n; ++i) {
        if (k == 0)
            high = *src++;
        *dst++ = static_cast<unsigned char>(*src++ | ((high >> k) & 1) << 7);
        k = k == 6 ? 0 : k + 1;
    }
    return true;
}
