/*
 * Puts typed blocks of bytes on the clipboard and reads them back by registered type. A read
 * succeeds only if the type matches, the requested size equals the stored size, and the data came
 * from this program. Each successful put replaces the previous contents, even those of another
 * type.
 */
#include "CIxoClipboard.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <cstring>
#include <gtest/gtest.h>

#include "IxoDragMime.h"

namespace {

struct Record {
    uint8_t bytes[40];
};

} // namespace

TEST(CIxoClipboard, RoundTripOfATypedBlock) {
    CIxoClipboard clipboard;
    uint32_t program = CIxoClipboard::RegisterType("ClipProgram");
    uint32_t global = CIxoClipboard::RegisterType("ClipGlobal");
    Record in;
    // The products pass 255 and wrap, for example 39 * 7 = 273 becomes 17, but all 40 bytes stay
    // different.
    for (int i = 0; i < 40; ++i)
        in.bytes[i] = uint8_t(i * 7);
    ASSERT_TRUE(clipboard.Open(nullptr));
    ASSERT_TRUE(clipboard.SetData(program, &in, sizeof in));
    EXPECT_TRUE(CIxoClipboard::IsFormatAvailable(program));
    // Putting data empties the clipboard first.
    EXPECT_FALSE(CIxoClipboard::IsFormatAvailable(global));
    Record out{};
    EXPECT_TRUE(clipboard.GetData(program, &out, sizeof out));
    EXPECT_EQ(std::memcmp(&in, &out, sizeof in), 0);
    EXPECT_FALSE(clipboard.GetData(global, &out, sizeof out));
    ASSERT_TRUE(clipboard.SetData(global, &in, 8));
    EXPECT_FALSE(CIxoClipboard::IsFormatAvailable(program));
    EXPECT_TRUE(clipboard.Close());
}

TEST(CIxoClipboard, ShortLongOrForeignBlocksAreRefused) {
    CIxoClipboard clipboard;
    uint32_t type = CIxoClipboard::RegisterType("ClipBank");
    Record in{};
    // One byte short of a full record, so that asking for 40 and for 38 must both fail and leave
    // out untouched.
    ASSERT_TRUE(clipboard.SetData(type, &in, 39));
    Record out;
    std::memset(&out, 0xAB, sizeof out);
    // A block shorter than the record is a failure, not a partial success.
    EXPECT_FALSE(clipboard.GetData(type, &out, sizeof out));
    EXPECT_FALSE(clipboard.GetData(type, &out, 38));
    EXPECT_EQ(out.bytes[0], 0xAB);

    // The same format put there by someone else.
    auto* foreign = new QMimeData();
    foreign->setData(IxoMimeFormat(type), IxoMimePack({{&in, int32_t(sizeof in)}}));
    // The clipboard takes ownership of the object. It carries no origin mark, which is why a
    // well-formed block is still refused.
    QGuiApplication::clipboard()->setMimeData(foreign);
    EXPECT_FALSE(CIxoClipboard::IsFormatAvailable(type));
    EXPECT_FALSE(clipboard.GetData(type, &out, sizeof out));

    // Unregistered types cannot be put.
    EXPECT_FALSE(clipboard.SetData(0xFFFFFF, &in, sizeof in));
}
