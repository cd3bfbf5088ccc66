/*
 * Checks the packing of 8-bit memory into 7-bit MIDI data and back. Each group of up to seven
 * bytes is preceded by one byte that collects their top bits, so n bytes need n plus n / 7 rounded
 * up. Pack adds a guard byte behind the result to catch writes past that size.
 */
#include "CIxoSysExPacking.h"

#include <gtest/gtest.h>
#include <vector>

using Bytes = std::vector<unsigned char>;

namespace {
Bytes Pack(const Bytes& src) {
    // Packed bytes stay below 0x80, so a stray write cannot look like the 0xEE guard.
    Bytes dst(CIxoSysExPacking::PackedSize(static_cast<int>(src.size())) + 1, 0xEE);
    CIxoSysExPacking::MemoryToMidi(dst.data(), src.data(), static_cast<int>(src.size()));
    EXPECT_EQ(dst.back(), 0xEE) << "wrote past P(n)";
    dst.pop_back();
    return dst;
}
} // namespace

TEST(CIxoSysExPacking, PackedSizes) {
    // For example 456 bytes make 66 groups, the last one partial: 456 + 66 = 522.
    static const struct {
        int n, packed;
    } sizes[] = {{0, 0},   {1, 2},     {6, 7},       {7, 8},        {8, 10},
                 {80, 92}, {456, 522}, {1790, 2046}, {12000, 13715}};
    for (const auto& s : sizes)
        EXPECT_EQ(CIxoSysExPacking::PackedSize(s.n), s.packed) << s.n;
}

TEST(CIxoSysExPacking, KnownVectors) {
    // The first byte's top bit goes to bit 0: 0x81 sets bit 0 and 0xFF sets bit 2, giving 0x05.
    EXPECT_EQ(Pack({0x81, 0x02, 0xFF}), (Bytes{0x05, 0x01, 0x02, 0x7F}));
    EXPECT_EQ(Pack({0x80, 0x81, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88}),
              (Bytes{0x7F, 0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x03, 0x07, 0x08}));
    EXPECT_EQ(Pack({}), Bytes{});
    EXPECT_EQ(Pack(Bytes(7, 0xFF)), (Bytes{0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F}));

    Bytes out(9, 0);
    const Bytes packed{0x7F, 0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x03, 0x07, 0x08};
    ASSERT_TRUE(CIxoSysExPacking::MidiToMemory(out.data(), packed.data(), packed.size(), 9));
    EXPECT_EQ(out, (Bytes{0x80, 0x81, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88}));
}

TEST(CIxoSysExPacking, RoundTripsEveryLengthAndByte) {
    // Lengths on both sides of a multiple of seven exercise full and partial last groups.
    for (int n : {1, 2, 5, 6, 7, 8, 13, 14, 15, 16, 21, 22, 29, 80, 456, 1790}) {
        Bytes src(n);
        // 37 is odd, so 256 steps in a row visit every byte value.
        for (int i = 0; i < n; ++i)
            src[i] = static_cast<unsigned char>(i * 37 + n);
        const Bytes packed = Pack(src);
        for (unsigned char b : packed)
            ASSERT_LT(b, 0x80) << "packed data must be MIDI data bytes";
        Bytes back(n + 1, 0xEE);
        ASSERT_TRUE(CIxoSysExPacking::MidiToMemory(back.data(), packed.data(), packed.size(), n));
        EXPECT_EQ(back.back(), 0xEE) << "wrote past n";
        back.pop_back();
        EXPECT_EQ(back, src) << n;
    }
}

TEST(CIxoSysExPacking, UnpackRefusesAShortSource) {
    Bytes packed(522, 0x11);
    Bytes out(456, 0xAB);
    // 456 bytes need 522 packed ones, so 521 is one short.
    EXPECT_FALSE(CIxoSysExPacking::MidiToMemory(out.data(), packed.data(), 521, 456));
    EXPECT_EQ(out, Bytes(456, 0xAB)) << "a refused unpack leaves the destination alone";
    // Exactly P(n) bytes are enough, and trailing bytes are not read into the result.
    packed.push_back(0x7F);
    EXPECT_TRUE(CIxoSysExPacking::MidiToMemory(out.data(), packed.data(), packed.size(), 456));
    EXPECT_TRUE(CIxoSysExPacking::MidiToMemory(out.data(), nullptr, 0, 0));
}
