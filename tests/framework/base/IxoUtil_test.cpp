/*
 * Checks small helpers for rectangles, conversion to 16-bit platform records, length-prefixed
 * strings, a millisecond clock and memory blocks. The geometry and string helpers write through
 * their first argument into storage the caller owns.
 */
#include "IxoUtil.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>

TEST(IxoGeometry, UnionTakesTheOriginFromAZeroRectangle) {
    tagIxoRect a{10, 10, 20, 20}, zero{0, 0, 0, 0}, dst{};
    // A zero rectangle is not skipped as empty: the smaller left edge of 10 and 0 is 0, and the
    // larger right edge is 20.
    IxoUnionRect(&dst, &a, &zero);
    EXPECT_EQ(dst.left, 0);
    EXPECT_EQ(dst.top, 0);
    EXPECT_EQ(dst.right, 20);
    EXPECT_EQ(dst.bottom, 20);

    // dst may be one of the inputs.
    tagIxoRect b{-5, 15, 12, 40};
    IxoUnionRect(&a, &a, &b);
    EXPECT_EQ(a.left, -5);
    EXPECT_EQ(a.top, 10);
    EXPECT_EQ(a.right, 20);
    EXPECT_EQ(a.bottom, 40);
}

TEST(IxoGeometry, RightAndBottomEdgesAreOutside) {
    tagIxoRect r;
    IxoSetRect(&r, 2, 3, 12, 8);
    EXPECT_TRUE(IxoPtInRect(&r, 2, 3));
    EXPECT_TRUE(IxoPtInRect(&r, 11, 7));
    EXPECT_FALSE(IxoPtInRect(&r, 12, 3));
    EXPECT_FALSE(IxoPtInRect(&r, 2, 8));
    EXPECT_EQ(IxoGetRectWidth(&r), 10);
    EXPECT_EQ(IxoGetRectHeight(&r), 5);
    tagIxoRect inverted{10, 10, 4, 0};
    // Sizes are plain differences and are not clamped: 4 - 10 = -6.
    EXPECT_EQ(IxoGetRectWidth(&inverted), -6);
    EXPECT_EQ(IxoGetRectHeight(&inverted), -10);
}

TEST(IxoGeometry, PlatformRecordsKeepTheLow16Bits) {
    tagIxoRect r{70000, -1, 65535, 40000};
    tagIxoMacRect m{};
    IxoRect2MacRect(&m, &r);
    // 70000 - 65536 = 4464, while 65535 has all 16 bits set and reads as -1.
    EXPECT_EQ(m.left, 4464);
    EXPECT_EQ(m.top, -1);
    EXPECT_EQ(m.right, -1);
    EXPECT_EQ(m.bottom, 40000 - 65536);

    tagIxoPoint p;
    IxoSetPoint(&p, 70000, -3);
    tagIxoMacPoint mp{};
    IxoPoint2MacPoint(&mp, &p);
    EXPECT_EQ(mp.h, 4464);
    EXPECT_EQ(mp.v, -3);
    tagIxoMacPoint negative{-20, -32768}; // v, h
    MacPoint2IxoPoint(&p, &negative);
    EXPECT_EQ(p.x, -32768);
    EXPECT_EQ(p.y, -20);
}

TEST(IxoStrings, LengthPrefixedCopy) {
    unsigned char empty[] = {0, 'x'};
    char dst[257];
    std::memset(dst, '#', sizeof dst);
    IxoMacP2CStringCopy(dst, empty);
    EXPECT_EQ(dst[0], '\0');
    // Only the terminator is written for an empty string.
    EXPECT_EQ(dst[1], '#');

    unsigned char src[256];
    // The prefix alone ends the copy, since 255 letters and no terminator follow it.
    src[0] = 200;
    std::memset(src + 1, 'a', 255);
    std::memset(dst, '#', sizeof dst);
    IxoMacP2CStringCopy(dst, src);
    EXPECT_EQ(std::string(dst), std::string(200, 'a'));
    EXPECT_EQ(dst[201], '#');
}

TEST(IxoClock, DifferencesSurviveTheWrap) {
    const uint32_t before = 0xFFFFFFF0u, after = before + 30u; // wraps to 14
    EXPECT_EQ(after - before, 30u);
    const uint32_t a = IxoGetSystemTimeMs(), b = IxoGetSystemTimeMs();
    // A clock that stepped back by 1 would give 0xFFFFFFFF here, so the upper half of the range
    // means backwards.
    EXPECT_LT(b - a, 0x80000000u); // monotonic: never runs backwards
}

TEST(IxoMemory, ReallocGrowsAndKeepsTheContents) {
    // Growing a null block allocates a new one.
    auto* p = static_cast<int*>(IxoMemRealloc(nullptr, sizeof(int)));
    ASSERT_NE(p, nullptr);
    p[0] = 7;
    p = static_cast<int*>(IxoMemRealloc(p, 100 * sizeof(int)));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p[0], 7);
    IxoMemFree(p);
    IxoMemFree(nullptr);
    IxoMemFree(IxoMemAlloc(16));
}
