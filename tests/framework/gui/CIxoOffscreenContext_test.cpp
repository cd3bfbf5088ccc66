/*
 * Tests the off-screen context: its own blend, the larger-byte copy, overlapping moves, clipping,
 * and copying to other contexts. Many bitmaps are filled with their own coordinates, so one pixel
 * value tells which source pixel arrived there. The blend is held against a table of fixed
 * results, and moves against a simple reference computed in the test. Pixels outside a copied
 * region are checked too, since they must keep their old value.
 */
#include "CIxoOffscreenContext.h"

#include <cstring>
#include <gtest/gtest.h>

#include "BmpPixels.h"
#include "CIxoBmp.h"

namespace {

void Fill(CIxoBmp* bmp, uint32_t v) {
    for (int y = 0; y < bmp->GetHeight(); ++y)
        for (int x = 0; x < bmp->GetWidth(); ++x)
            BmpSetPixel(bmp, x, y, v);
}

// Each pixel holds its own coordinates, so a moved or copied pixel shows where it came from.
void FillCoordinates(CIxoBmp* bmp) {
    // x sits in bits 8 to 15 and y in bits 0 to 7, so pixel (3, 1) reads 0xFF000301 and the sides
    // must not exceed 256. Full alpha keeps these values exact through a blend and distinct from
    // an empty pixel.
    for (int y = 0; y < bmp->GetHeight(); ++y)
        for (int x = 0; x < bmp->GetWidth(); ++x)
            BmpSetPixel(bmp, x, y, 0xFF000000u | uint32_t(x) << 8 | uint32_t(y));
}

} // namespace

TEST(CIxoOffscreenContext, BlendMatchesWorkedValues) {
    struct Case {
        // c and a are colour and alpha of the source, cd and ad those of the destination.
        uint32_t c, a, cd, ad, expectC, expectA;
    };
    // The exact rounding is part of the contract. In each row the expected alpha is a + ad + 1,
    // capped at 255: 64 over 128 gives 193, and two empty pixels give 1, not 0. An empty source
    // still takes a full colour from 255 to 254.
    const Case cases[] = {
        {77, 255, 3, 9, 77, 255}, {0, 255, 200, 0, 0, 255},     {0, 0, 255, 255, 254, 255},
        {0, 0, 0, 0, 0, 1},       {255, 128, 0, 255, 129, 255}, {100, 64, 200, 128, 175, 193},
    };
    for (const Case& k : cases) {
        CIxoOffscreenContext dst(1, 1);
        CIxoBmp src;
        ASSERT_TRUE(src.Create(1, 1));
        // All three colour channels get the same value, so each of them must give the same result.
        BmpSetPixel(&src, 0, 0, k.a << 24 | k.c << 16 | k.c << 8 | k.c);
        BmpSetPixel(dst.GetBmp(), 0, 0, k.ad << 24 | k.cd << 16 | k.cd << 8 | k.cd);
        dst.CopyBmp(0, 0, 1, 1, &src, 0, 0);
        uint32_t p = BmpPixel(dst.GetBmp(), 0, 0);
        EXPECT_EQ(p >> 24, k.expectA) << k.c << "," << k.a << " over " << k.cd << "," << k.ad;
        EXPECT_EQ((p >> 16) & 0xFF, k.expectC);
        EXPECT_EQ((p >> 8) & 0xFF, k.expectC);
        EXPECT_EQ(p & 0xFF, k.expectC);
    }
}

TEST(CIxoOffscreenContext, BlendClipsAtEveryEdge) {
    CIxoBmp src;
    ASSERT_TRUE(src.Create(6, 6));
    FillCoordinates(&src);
    {
        // x = -2 skips the first two source columns and starts at column 0.
        CIxoOffscreenContext dst(4, 4);
        // The 4 columns would land on -2 to 1; only source columns 2 and 3 reach the bitmap, at 0
        // and 1, and column 2 stays empty.
        dst.CopyBmp(-2, 0, 4, 1, &src, 0, 0);
        EXPECT_EQ(BmpPixel(dst.GetBmp(), 0, 0), 0xFF000200u);
        EXPECT_EQ(BmpPixel(dst.GetBmp(), 1, 0), 0xFF000300u);
        EXPECT_EQ(BmpPixel(dst.GetBmp(), 2, 0), 0u);
    }
    {
        // sy = -1 starts one row lower; a region past the destination's edge is cut there.
        CIxoOffscreenContext dst(4, 4);
        // Source row -1 does not exist, so row 0 stays empty and row 1 shows source row 0. Pixel
        // (3, 2) comes from source (1 + 1, -1 + 2) = (2, 1), and the columns from 4 on are cut.
        dst.CopyBmp(2, 0, 5, 3, &src, 1, -1);
        EXPECT_EQ(BmpPixel(dst.GetBmp(), 2, 0), 0u);
        EXPECT_EQ(BmpPixel(dst.GetBmp(), 2, 1), 0xFF000100u);
        EXPECT_EQ(BmpPixel(dst.GetBmp(), 3, 2), 0xFF000201u);
        EXPECT_EQ(BmpPixel(dst.GetBmp(), 3, 3), 0u);
    }
    {
        // A region past the source's edge is cut at the source.
        CIxoOffscreenContext dst(8, 8);
        // From (4, 4) the 6 x 6 source has only 2 x 2 pixels left.
        dst.CopyBmp(0, 0, 8, 8, &src, 4, 4);
        EXPECT_EQ(BmpPixel(dst.GetBmp(), 1, 1), 0xFF000505u);
        EXPECT_EQ(BmpPixel(dst.GetBmp(), 2, 1), 0u);
        EXPECT_EQ(BmpPixel(dst.GetBmp(), 1, 2), 0u);
    }
}

TEST(CIxoOffscreenContext, CopyBmpMaxTakesTheLargerByte) {
    CIxoOffscreenContext dst(2, 1);
    CIxoBmp src;
    ASSERT_TRUE(src.Create(2, 1));
    // The bytes are compared one by one and as unsigned values: 0xF0 against 0x10 must give 0xF0,
    // where a signed comparison would choose 0x10.
    BmpSetPixel(dst.GetBmp(), 0, 0, 0x10F02080);
    BmpSetPixel(&src, 0, 0, 0x20107F90);
    dst.CopyBmpMax(0, 0, 2, 1, &src, 0, 0);
    EXPECT_EQ(BmpPixel(dst.GetBmp(), 0, 0), 0x20F07F90u);
    // Onto itself nothing changes.
    FillCoordinates(dst.GetBmp());
    dst.CopyBmpMax(0, 0, 2, 1, dst.GetBmp(), 0, 0);
    EXPECT_EQ(BmpPixel(dst.GetBmp(), 1, 0), 0xFF000100u);
}

TEST(CIxoOffscreenContext, MoveRectIsOverlapSafe) {
    struct Case {
        tagIxoRect rect;
        int dx, dy;
    };
    // The small shifts make source and target overlap in all four directions, so copying in the
    // wrong order would overwrite pixels before they are read. The last rectangle sticks out at
    // the left and the bottom and has to be clipped first.
    const Case cases[] = {
        {{1, 1, 5, 5}, 0, 1},  {{1, 1, 5, 5}, 0, -1}, {{1, 1, 5, 5}, 1, 0},
        {{1, 1, 5, 5}, -2, 0}, {{0, 0, 6, 6}, 2, 3},  {{-1, 2, 4, 9}, -1, -3},
    };
    for (const Case& k : cases) {
        CIxoOffscreenContext ctx(6, 6);
        FillCoordinates(ctx.GetBmp());
        // The expected result: every pixel of the clipped rectangle copied out and back moved.
        CIxoOffscreenContext expect(6, 6);
        FillCoordinates(expect.GetBmp());
        // The value written comes from the loop's coordinates, not from the bitmap, so overlap
        // cannot spoil the reference. Pixels the rectangle moves away from keep their old value
        // here; MoveRect does not clear them, unlike Scroll on the plain context.
        for (int y = std::max(k.rect.top, 0); y < std::min(k.rect.bottom, 6); ++y)
            for (int x = std::max(k.rect.left, 0); x < std::min(k.rect.right, 6); ++x) {
                int tx = x + k.dx, ty = y + k.dy;
                if (tx >= 0 && tx < 6 && ty >= 0 && ty < 6)
                    BmpSetPixel(expect.GetBmp(), tx, ty, 0xFF000000u | uint32_t(x) << 8 | y);
            }
        ctx.MoveRect(&k.rect, k.dx, k.dy);
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 6; ++x)
                ASSERT_EQ(BmpPixel(ctx.GetBmp(), x, y), BmpPixel(expect.GetBmp(), x, y))
                    << "move " << k.dx << "," << k.dy << " at " << x << "," << y;
    }
}

TEST(CIxoOffscreenContext, CopyToContextLandsAtTheOrigin) {
    CIxoOffscreenContext src(10, 10);
    FillCoordinates(src.GetBmp());
    CIxoOffscreenContext dst(12, 12);
    // Without further arguments the whole 10 x 10 bitmap goes to (0, 0), so (10, 10) is the first
    // diagonal pixel left empty.
    src.CopyToContext(&dst);
    EXPECT_EQ(BmpPixel(dst.GetBmp(), 0, 0), 0xFF000000u);
    EXPECT_EQ(BmpPixel(dst.GetBmp(), 9, 9), 0xFF000909u);
    EXPECT_EQ(BmpPixel(dst.GetBmp(), 10, 10), 0u);
    // And onto a plain context over a bitmap, through the toolkit's compositing.
    CIxoBmp port;
    ASSERT_TRUE(port.Create(12, 12));
    CIxoDrawContext plain(&port);
    // Target (1, 1), size 10 x 10, source (0, 0): source pixel (9, 9) lands on (10, 10), and (0,
    // 0) stays empty.
    src.CopyToContext(&plain, 1, 1, 10, 10, 0, 0);
    EXPECT_EQ(BmpPixel(&port, 0, 0), 0u);
    EXPECT_EQ(BmpPixel(&port, 10, 10), 0xFF000909u);
}

TEST(CIxoOffscreenContext, ResizeKeepsTheBitmapObject) {
    CIxoOffscreenContext ctx(2, 2);
    CIxoBmp* bmp = ctx.GetBmp();
    Fill(bmp, 0xFFFFFFFF);
    ASSERT_TRUE(ctx.Resize(3, 4));
    // Resize changes the bitmap in place, so pointers from GetBmp and GetPort stay valid.
    EXPECT_EQ(ctx.GetBmp(), bmp);
    EXPECT_EQ(ctx.GetPort(), bmp);
    // Pixel (2, 3) lies outside the old 2 x 2 area, so it shows that added pixels start empty.
    EXPECT_EQ(BmpPixel(bmp, 2, 3), 0u);
}
