/*
 * Writes fields with a byte writer, reads them back, and then checks how the reader fails. A field
 * that is too short or malformed makes the read return false and leaves the reader failed for
 * good, so a caller can chain reads and test once at the end. A block is a reader of its own,
 * whose failure does not touch the outer one.
 */
#include "IxoByteReader.h"
#include "IxoByteWriter.h"

#include <gtest/gtest.h>

TEST(IxoByteReader, ReadsBackWhatTheWriterWrote) {
    IxoByteWriter w;
    w.WriteBytes("Q7PB", 4);
    w.WriteU16LE(0xBEEF);
    w.WriteS16LE(-2);
    // Offset 8, after 4 + 2 + 2 bytes: a placeholder is written there and patched once the rest is
    // known.
    const size_t sizeAt = w.Size();
    w.WriteU32LE(0);
    w.WriteS32LE(-100000);
    w.Write14LE(-1);
    w.Write14LE(8191);
    w.WriteFill(0x20, 3);
    ASSERT_TRUE(w.PatchU32LE(sizeAt, 0x01020304));
    // A patch needs four bytes from its offset and only three are left, so it is refused and the
    // fill bytes stay.
    EXPECT_FALSE(w.PatchU32LE(w.Size() - 3, 1));

    // The 14-bit values take seven bits per byte, low part first: -1 gives 7F 7F, and 8191, or
    // 0x1FFF, gives 7F 3F.
    const std::vector<uint8_t> expected = {'Q',  '7',  'P',  'B',  0xEF, 0xBE, 0xFE, 0xFF,
                                           0x04, 0x03, 0x02, 0x01, 0x60, 0x79, 0xFE, 0xFF,
                                           0x7F, 0x7F, 0x7F, 0x3F, 0x20, 0x20, 0x20};
    EXPECT_EQ(w.Bytes(), expected);

    IxoByteReader r(w.Bytes().data(), w.Size());
    uint16_t u16 = 0;
    int16_t s16 = 0;
    uint32_t u32 = 0;
    int32_t s32 = 0;
    int s14a = 0, s14b = 0;
    EXPECT_TRUE(r.ReadMagic("Q7PB", 4));
    EXPECT_TRUE(r.ReadU16LE(u16));
    EXPECT_TRUE(r.ReadS16LE(s16));
    EXPECT_TRUE(r.ReadU32LE(u32));
    EXPECT_TRUE(r.ReadS32LE(s32));
    EXPECT_TRUE(r.ReadS14LE(s14a));
    EXPECT_TRUE(r.ReadS14LE(s14b));
    EXPECT_EQ(u16, 0xBEEF);
    EXPECT_EQ(s16, -2);
    EXPECT_EQ(u32, 0x01020304u);
    EXPECT_EQ(s32, -100000);
    EXPECT_EQ(s14a, -1);
    EXPECT_EQ(s14b, 8191);
    EXPECT_EQ(r.Remaining(), 3u);
    EXPECT_TRUE(r.Skip(3));
    EXPECT_EQ(r.Remaining(), 0u);
    EXPECT_TRUE(r.Ok());
}

TEST(IxoByteReader, FailsAtTheFirstShortOrBadFieldAndStaysFailed) {
    const uint8_t bytes[] = {1, 2, 3, 0x80, 5};
    struct Case {
        const char* name;
        bool (*read)(IxoByteReader&);
        size_t positionAfter; // where a failed read leaves the reader
    };
    // The huge skip shows why a length must be compared with what remains: 1 + SIZE_MAX wraps to
    // 0, so a check of the sum would pass.
    static const Case cases[] = {
        {"u32 over the end",
         [](IxoByteReader& r) {
             uint32_t v;
             return r.Skip(2) && r.ReadU32LE(v);
         },
         2},
        {"u16 over the end",
         [](IxoByteReader& r) {
             uint16_t v;
             return r.Skip(4) && r.ReadU16LE(v);
         },
         4},
        {"skip over the end", [](IxoByteReader& r) { return r.Skip(6); }, 0},
        {"huge skip", [](IxoByteReader& r) { return r.Skip(1) && r.Skip(SIZE_MAX); }, 1},
        {"bytes over the end",
         [](IxoByteReader& r) {
             uint8_t d[6];
             return r.ReadBytes(d, 6);
         },
         0},
        {"block over the end",
         [](IxoByteReader& r) {
             IxoByteReader b;
             return r.ReadBlock(9, b);
         },
         0},
        {"wrong magic", [](IxoByteReader& r) { return r.ReadMagic("\x01\x03", 2); }, 0},
        {"status byte as data",
         [](IxoByteReader& r) {
             uint16_t v;
             // The 3 at offset 2 is a valid data byte and is consumed; the 0x80 behind it is not,
             // so the reader stops at 3.
             return r.Skip(2) && r.ReadU14LE(v);
         },
         3},
    };
    for (const Case& c : cases) {
        IxoByteReader r(bytes, sizeof bytes);
        EXPECT_FALSE(c.read(r)) << c.name;
        EXPECT_FALSE(r.Ok()) << c.name;
        EXPECT_EQ(r.Position(), c.positionAfter) << c.name;
        // Bytes may still lie behind the position, but a failed reader offers none.
        EXPECT_EQ(r.Remaining(), 0u) << c.name;
        uint8_t v = 0;
        EXPECT_FALSE(r.ReadU8(v)) << c.name << ": a failed reader reads nothing more";
    }
}

TEST(IxoByteReader, BlocksAreReadersOfTheirOwn) {
    const uint8_t bytes[] = {2, 0, 0xAA, 0xBB, 0xCC};
    IxoByteReader r(bytes, sizeof bytes);
    uint16_t size = 0;
    IxoByteReader block;
    ASSERT_TRUE(r.ReadU16LE(size));
    ASSERT_TRUE(r.ReadBlock(size, block));
    uint16_t inside = 0;
    EXPECT_TRUE(block.ReadU16LE(inside));
    EXPECT_EQ(inside, 0xBBAA);
    EXPECT_FALSE(block.Skip(1)); // the block ends at its size, not at the outer end
    EXPECT_TRUE(r.Ok());
    EXPECT_EQ(r.Remaining(), 1u);

    // A null buffer counts as empty whatever length is given.
    IxoByteReader empty(nullptr, 10);
    EXPECT_EQ(empty.Remaining(), 0u);
}
