/*
 * Builds the initial program record while compiling and offers a copy of one timbre's synth part
 * into another. The record is assembled as a flat byte array, block by block at the offsets the
 * header pins, then reinterpreted as the struct. Rows of hex text and runs of one value together
 * cover all 1820 bytes. Timbre 1 has to be written before the others, because they start as copies
 * of it.
 */
#include "ProgramParam.h"

#include <array>
#include <bit>
#include <cstring>

namespace {

using CombBytesArray = std::array<uint8_t, kCombParamSize>;

constexpr int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    // Reaching a throw during constant evaluation is a compile error, so a lowercase digit or a
    // space inside a pair stops the build.
    throw "not a hexadecimal digit";
}

// Writes the bytes of "49 4E ..." from offset on; a text that does not hold exactly count bytes
// stops the constant evaluation, so a slip in the rows below fails the build.
constexpr void PutHex(CombBytesArray& bytes, int offset, int count, const char* text) {
    int written = 0;
    for (const char* p = text; *p != '\0';) {
        if (*p == ' ') {
            ++p;
            continue;
        }
        // Checked before the write, so a row cannot run into the next block; the second test also
        // catches a lone last digit before p[1] is used as one.
        if (written == count || p[1] == '\0')
            throw "too many bytes";
        // High digit first: "4E" gives 4 * 16 + 14 = 78.
        bytes[offset + written++] = uint8_t(HexDigit(p[0]) * 16 + HexDigit(p[1]));
        p += 2;
    }
    if (written != count)
        throw "too few bytes";
}

constexpr void Fill(CombBytesArray& bytes, int offset, int count, uint8_t value) {
    for (int i = 0; i < count; ++i)
        bytes[offset + i] = value;
}

constexpr CombBytesArray BuildInitCombData() {
    CombBytesArray b{};

    PutHex(b, 0, 16, "49 4E 49 54 20 50 72 6F 67 72 61 6D 04 05 06 0A");
    PutHex(b, 16, 16, "1F 00 81 00 3C 08 02 01 00 64 40 40 FF FF FF FF");
    PutHex(b, 32, 16, "00 2D 40 80 FF FF FF FF 3C 80 80 80 80 80 80 80");

    const int t1 = CombTimbBase(1);
    PutHex(b, t1 + 0, 16, "83 FF 00 FF 10 FF 00 7F 70 0A 40 42 00 F3 FF FF");
    PutHex(b, t1 + 16, 16, "49 4E 49 54 5F 54 49 4D 42 31 20 20 09 0A 0C 2B");
    PutHex(b, t1 + 32, 16, "BC FF 05 40 40 4C 80 00 00 00 00 CC 40 40 7F 00");
    PutHex(b, t1 + 48, 16, "00 4C 20 7F 00 40 40 40 7F 00 40 40 40 64 10 00");
    PutHex(b, t1 + 64, 16, "00 40 40 00 00 40 7F 00 01 40 40 40 00 40 7F 00");
    PutHex(b, t1 + 80, 16, "01 40 40 40 00 40 7F 00 01 40 40 40 02 40 05 00");
    PutHex(b, t1 + 96, 16, "05 02 40 46 00 0D 03 00 40 04 00 40 03 07 40 04");
    PutHex(b, t1 + 112, 16, "07 40 04 0B 40 04 0C 40 00 FF 00 02 01 01 01 01");
    PutHex(b, t1 + 128, 16, "01 01 01 01 01 01 01 01 01 01 01 01 01 01 01 01");
    PutHex(b, t1 + 144, 16, "00 FF 00 02 01 01 01 01 01 01 01 01 01 01 01 01");
    PutHex(b, t1 + 160, 16, "01 01 01 01 01 01 01 01 18 40 0E 40 0F 93 01 00");
    PutHex(b, t1 + 176, 16, "40 40 40 40 40 40 40 40 40 40 40 40 40 40 40 40");
    PutHex(b, t1 + 192, 16, "00 00 40 40 40 40 40 40 40 40 40 40 40 40 40 40");
    PutHex(b, t1 + 208, 16, "40 40 00 00 40 40 40 40 40 40 40 40 40 40 40 40");
    PutHex(b, t1 + 224, 4, "40 40 40 40");

    // Timbres 2..4: timbre 1 switched off, named after their number; 3 and 4 have no knobs.
    for (int t = 2; t <= 4; ++t) {
        const int base = CombTimbBase(t);
        for (int i = 0; i < kTimbParamSize; ++i)
            b[base + i] = b[t1 + i];
        // Bit 7, set in timbre 1's 0x83, is the on switch and is clear here.
        b[base + 0] = 0x13;
        // Offset 9 of the name is the '1' of "INIT_TIMB1", so timbre 2 gets '2'.
        b[base + kTimbPrgBase + 9] = uint8_t('0' + t);
        if (t >= 3)
            Fill(b, base + kTimbPrgBase + 12, 4, 0xFF);
    }

    const int v = kCombVcdBase;
    PutHex(b, v + 0, 16, "30 64 00 00 00 7F 00 40 00 7F 7F 7F 00 7F 7F 7F");
    PutHex(b, v + 16, 16, "00 7F 7F 7F 00 7F 7F 7F 00 7F 7F 7F 00 7F 7F 7F");
    PutHex(b, v + 32, 16, "00 7F 7F 7F 00 7F 7F 7F 03 40 14 40 1E 01 00 00");
    Fill(b, v + 48, 30, 0x00);

    PutHex(b, kCombMFxBase, 2, "00 00");
    Fill(b, kCombMFxBase + 2, 20, 0x40);

    PutHex(b, kCombArpCommonBase, 4, "B0 04 00 3F"); // tempo 1200, little-endian

    PutHex(b, kCombArpBase, 6, "20 0F 00 00 00 7F");
    Fill(b, kCombArpBase + 6, 32, 0xB2); // step on, gate 50
    Fill(b, kCombArpBase + 38, 32, 0x80);

    // Each sequence is filled exactly: 8 + 32 + 32 + 256 = 328 bytes.
    for (int s = 0; s < 2; ++s) {
        const int base = kCombSSeqBase + kSSeqParamSize * s;
        PutHex(b, base, 8, "21 0F 00 00 3C FF 00 7F");
        Fill(b, base + 8, 32, 0x32);
        Fill(b, base + 40, 32, 0x80);
        Fill(b, base + 72, 256, 0x80);
    }

    Fill(b, kCombReservedBase, kCombParamSize - kCombReservedBase, 0xFF);
    return b;
}

} // namespace

// bit_cast demands equal sizes, and constinit rules out run-time initialization, so other static
// initializers can already read the record.
constinit const COMB_PARAM y4460zov_InitCombData = std::bit_cast<COMB_PARAM>(BuildInitCombData());

bool CopyTemplateTimbre(TIMB_PARAM* dst, const TIMB_PARAM* src) {
    // memmove, since dst may equal src and memcpy does not allow overlap.
    std::memmove(dst->m_aucCommon + 8, src->m_aucCommon + 8, 6);
    // The name is part of this block, so it is copied too; effects, EQ and mod sequence are not.
    std::memmove(&dst->m_sPrg, &src->m_sPrg, sizeof(PRG_PARAM));
    return true;
}
