/*
 * Tests dragging typed blocks of data without a real pointer or drop target. The fixture installs
 * SimulatedDrop as the drag runner, so TrackDrag hands its QDrag to a function that unpacks the
 * data into a second flavor and records what it found in globals. A test sets the drop effect
 * first, starts the drag, then compares the globals with what it added. The last tests feed
 * damaged or foreign data straight to the unpacking code and check the type registry.
 */
#include "CIxoDragFlavor.h"

#include <QDrag>
#include <QMimeData>
#include <QPixmap>
#include <cstring>
#include <gtest/gtest.h>
#include <string>

#include "CIxoClipboard.h"
#include "CIxoOffscreenContext.h"
#include "IxoDragMime.h"

namespace {

// What the simulated drop found, and the effect its receiver chose.
std::vector<std::string> g_received;
std::vector<uint32_t> g_receivedTypes;
int g_dropEffect = 0;
QPoint g_hotSpot;
QSize g_imageSize;

// Clears the old results before unpacking, so refused data leaves both lists empty. The storage
// vector stays in scope until the last item has been read.
Qt::DropAction SimulatedDrop(QDrag* drag) {
    g_hotSpot = drag->hotSpot();
    g_imageSize = drag->pixmap().size();
    CIxoDragFlavor incoming;
    incoming.Create(32, 32);
    incoming.SetAttribute(CIxoDragFlavor::kAttributeIncoming);
    std::vector<QByteArray> storage;
    g_received.clear();
    g_receivedTypes.clear();
    if (IxoDragFillFlavor(drag->mimeData(), &incoming, storage)) {
        for (int i = 0; i < incoming.GetItemCount(); ++i) {
            const tagIxoDragItem* item = incoming.GetItem(i);
            EXPECT_EQ(item->index, i);
            std::string bytes(item->size, '\0');
            EXPECT_TRUE(incoming.GetData(i, bytes.data(), item->size));
            g_received.push_back(bytes);
            g_receivedTypes.push_back(item->type);
        }
    }
    return IxoDropEffectToAction(g_dropEffect);
}

class DragTest : public ::testing::Test {
protected:
    void SetUp() override { IxoSetDragRunner(SimulatedDrop); }
    // Withdraws the simulated runner, so it is installed only while a test of this fixture runs.
    void TearDown() override { IxoSetDragRunner(nullptr); }
    uint32_t program = CIxoClipboard::RegisterType("Q7Program");
    uint32_t motion = CIxoClipboard::RegisterType("Q7 Formant/Motion");
};

} // namespace

TEST_F(DragTest, ItemsKeepOrGetTheirIndex) {
    CIxoDragFlavor flavor;
    ASSERT_TRUE(flavor.Create(4, 4));
    // A flavor that already exists refuses a second Create; it has to be destroyed first.
    EXPECT_FALSE(flavor.Create(4, 4));
    char a = 'a';
    // An index of -1 asks for the item's own position, so the first three get 0, 1 and 2. The
    // explicit 7 is kept although that item sits at position 3.
    flavor.AddData(program, &a, 1, -1);
    flavor.AddData(program, &a, 1, -1);
    flavor.AddData(program, &a, 1, -1);
    flavor.AddData(program, &a, 1, 7);
    EXPECT_EQ(flavor.GetItem(0)->index, 0);
    EXPECT_EQ(flavor.GetItem(2)->index, 2);
    EXPECT_EQ(flavor.GetItem(3)->index, 7);
    // A position outside the list yields type 0, both past the end and below zero.
    EXPECT_EQ(flavor.GetType(4), 0u);
    EXPECT_EQ(flavor.GetType(-1), 0u);
    char out = 0;
    EXPECT_FALSE(flavor.GetData(4, &out, 1));
    // Only the exact size reads: never past the item's end, never a partial record.
    EXPECT_FALSE(flavor.GetData(0, &out, 2));
    EXPECT_FALSE(flavor.GetData(0, &out, 0));
    EXPECT_TRUE(flavor.GetData(0, &out, 1));
    EXPECT_EQ(out, 'a');
}

TEST_F(DragTest, TrackDragRoundTripsTypedBlocks) {
    CIxoDragFlavor flavor;
    ASSERT_TRUE(flavor.Create(8, 8));
    flavor.GetDragImage()->FillRect(0, 0, 8, 8);
    // The length is given explicitly because the block starts with a zero byte, which would
    // otherwise end the string at once.
    std::string p0 = "first program", p1 = std::string("\0\1\2", 3), m0 = "motion";
    flavor.AddData(program, p0.data(), int32_t(p0.size()), -1);
    flavor.AddData(motion, m0.data(), int32_t(m0.size()), -1);
    flavor.AddData(program, p1.data(), int32_t(p1.size()), -1);
    for (auto [effect, expect] : {std::pair{2, 2}, {1, 1}, {3, 3}, {0, 0}}) {
        g_dropEffect = effect;
        // The effect chosen by the receiver must come back as the result, including 0 for no drop.
        // Signs flip for the hot spot: a corner at (-3, -4) from the pointer puts the pointer at
        // (3, 4) within the image.
        EXPECT_EQ(flavor.TrackDrag(-3, -4), expect);
    }
    // The image's top-left corner sits at (dx, dy) from the pointer.
    EXPECT_EQ(g_hotSpot, QPoint(3, 4));
    EXPECT_EQ(g_imageSize, QSize(8, 8));
    // Items of one type travel together, in their order.
    EXPECT_EQ(g_received, (std::vector<std::string>{p0, p1, m0}));
    // Added as program, motion, program, the items arrive grouped by type: p0 and p1 come first,
    // then m0.
    EXPECT_EQ(g_receivedTypes, (std::vector<uint32_t>{program, program, motion}));
}

TEST_F(DragTest, TrackDragRefusesWhatCannotBeDragged) {
    g_dropEffect = 2;
    // SimulatedDrop clears this list on entry, so finding the marker afterwards proves that none
    // of the refused drags reached the runner.
    g_received = {"untouched"};
    CIxoDragFlavor never;
    EXPECT_EQ(never.TrackDrag(0, 0), 0);
    CIxoDragFlavor empty;
    empty.Create(2, 2);
    EXPECT_EQ(empty.TrackDrag(0, 0), 0);
    CIxoDragFlavor incoming;
    incoming.Create(2, 2);
    char a = 'a';
    incoming.AddData(program, &a, 1, -1);
    incoming.SetAttribute(CIxoDragFlavor::kAttributeIncoming);
    EXPECT_EQ(incoming.TrackDrag(0, 0), 0);
    EXPECT_EQ(g_received, std::vector<std::string>{"untouched"});
    // Destroy and Create again give a fresh flavor.
    incoming.Destroy();
    EXPECT_TRUE(incoming.Create(2, 2));
    EXPECT_EQ(incoming.GetItemCount(), 0);
    EXPECT_EQ(incoming.GetAttribute(), 0u);
}

TEST_F(DragTest, ForeignOrDamagedDataIsRefused) {
    QString format = IxoMimeFormat(program);
    QByteArray good = IxoMimePack({{"abcd", 4}});
    QByteArray extra = good + "x";
    QByteArray truncated = good.left(good.size() - 1);
    // Read with the low byte first, this claims 2147483647 items with no data behind it. The next
    // record claims one item of 0xFFFFFFFF bytes but supplies two.
    QByteArray hugeCount("\xff\xff\xff\x7f", 4);
    QByteArray hugeSize = QByteArray("\x01\0\0\0", 4) + QByteArray("\xff\xff\xff\xff", 4) + "ab";
    struct Case {
        const char* what;
        bool stamped;
        QByteArray record;
    };
    const Case cases[] = {
        {"foreign", false, good},        {"truncated", true, truncated},
        {"trailing bytes", true, extra}, {"huge count", true, hugeCount},
        {"huge size", true, hugeSize},   {"empty", true, QByteArray()},
    };
    for (const Case& k : cases) {
        QMimeData mime;
        // The damaged records need the origin mark; unstamped, they would be refused as foreign
        // and their contents would not be tested.
        if (k.stamped)
            IxoMimeStampOrigin(&mime);
        mime.setData(format, k.record);
        CIxoDragFlavor flavor;
        flavor.Create(32, 32);
        std::vector<QByteArray> storage;
        EXPECT_FALSE(IxoDragFillFlavor(&mime, &flavor, storage)) << k.what;
        EXPECT_EQ(flavor.GetItemCount(), 0) << k.what;
    }
    // A mark copied from elsewhere does not pass for ours.
    QMimeData forged;
    forged.setData("application/x-q7editor-!origin", QByteArray(20, '\0'));
    forged.setData(format, good);
    EXPECT_FALSE(IxoMimeIsOurs(&forged));
}

TEST(CIxoClipboard, RegisteredTypesAreStableAndDistinct) {
    uint32_t a = CIxoClipboard::RegisterType("TypeA");
    // A separate copy of the text shows that a type is found by its characters and not by the
    // address of the string.
    std::string again = "TypeA";
    EXPECT_EQ(CIxoClipboard::RegisterType(again.c_str()), a);
    uint32_t b = CIxoClipboard::RegisterType("Type_A");
    uint32_t c = CIxoClipboard::RegisterType("Type A");
    EXPECT_NE(a, 0u);
    EXPECT_NE(a, b);
    EXPECT_NE(b, c);
    // Names that differ only in a space or an underscore need different format strings, or the way
    // back from format to type would be ambiguous.
    EXPECT_NE(IxoMimeFormat(b), IxoMimeFormat(c));
    EXPECT_EQ(IxoMimeType(IxoMimeFormat(c)), c);
    EXPECT_EQ(CIxoClipboard::GetTypeName(c), "Type A");
}
