/*
 * Pixel-level checks of the plain drawing context. Each test draws into a small bitmap and reads
 * it back, either as exact pixel values or as a text map of alpha. Surface pairs a fresh bitmap
 * with a context drawing on it, while the blit and text tests fill their source with values that
 * tell which column or glyph a pixel came from. The semaphore test works on class-wide state: it
 * expects no semaphore at its start, so the Initialize count must be zero when it begins, and it
 * brings the count back to zero.
 */
#include "CIxoDrawContext.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>

#include "BmpPixels.h"
#include "CIxoBmp.h"
#include "CIxoOffscreenContext.h"
#include "CIxoSemaphore.h"

namespace {

int Alpha(CIxoBmp* bmp, int x, int y) {
    // Pixels are 0xAARRGGBB words, so the shift leaves alpha as 0 to 255.
    return int(BmpPixel(bmp, x, y) >> 24);
}

// The bitmap as rows of '#' (opaque), '+' (partly covered) and '.' (untouched).
std::string Coverage(CIxoBmp* bmp) {
    std::string out;
    for (int y = 0; y < bmp->GetHeight(); ++y) {
        for (int x = 0; x < bmp->GetWidth(); ++x) {
            int a = Alpha(bmp, x, y);
            // Only exactly 255 counts as opaque and only 0 as untouched; 1 and 254 both show as
            // '+'.
            out += a == 255 ? '#' : a == 0 ? '.' : '+';
        }
        // The newline makes a row one character longer than the bitmap is wide, which the substr
        // offsets rely on: in an 8-pixel bitmap row y starts at y * 9.
        out += '\n';
    }
    return out;
}

struct Surface {
    Surface(int w, int h) {
        // The bitmap gets its size before the context is built on it, which is why ctx is a
        // pointer filled in here and not a plain member.
        bmp.Create(w, h);
        ctx = std::make_unique<CIxoDrawContext>(&bmp);
    }
    // Declared before ctx and so destroyed after it, because the context was built on this
    // bitmap's address.
    CIxoBmp bmp;
    std::unique_ptr<CIxoDrawContext> ctx;
};

// A 6-pixel-wide font of 128 glyphs of 9 rows; glyph c has every pixel 0xFF0000cc.
void MakeFont(CIxoBmp* font) {
    // 1152 rows are 128 glyphs times 9, so a cell height of 9 can be worked out from the bitmap
    // alone.
    font->Create(6, 1152);
    // Glyph c fills rows c * 9 to c * 9 + 8; 'A' (65) has rows 585 to 593. Alpha is 0xFF even for
    // glyph 0, so a drawn cell never reads as an empty pixel.
    for (int c = 0; c < 128; ++c)
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 6; ++x)
                BmpSetPixel(font, x, c * 9 + y, 0xFF000000u | uint32_t(c));
}

} // namespace

TEST(CIxoDrawContext, RectanglesCoverTheirPixels) {
    Surface s(8, 10);
    // No brush is set, so this paints in the starting colour, which the check of pixel (0, 2)
    // below shows to be opaque black.
    s.ctx->FillRect(0, 0, 1, 1);
    EXPECT_EQ(Coverage(&s.bmp).substr(0, 9), "#.......\n");
    s.ctx->FillRect(0, 0, 3, 10);
    for (int y = 0; y < 10; ++y)
        EXPECT_EQ(Coverage(&s.bmp).substr(y * 9, 9), "###.....\n");
    // The arguments are x, y, width and height: columns 1 to 7 and rows 2 to 9 go back to 0, while
    // column 0 keeps its paint.
    s.ctx->ClearRect(1, 2, 7, 8);
    EXPECT_EQ(BmpPixel(&s.bmp, 1, 2), 0u);
    EXPECT_EQ(BmpPixel(&s.bmp, 0, 2), 0xFF000000u);

    Surface f(8, 9);
    // The frame stays inside its 4 x 5 size: columns 2 to 5 and rows 3 to 7 carry the border, and
    // the 2 x 3 pixels inside remain untouched.
    f.ctx->FrameRect(2, 3, 4, 5);
    EXPECT_EQ(Coverage(&f.bmp), "........\n"
                                "........\n"
                                "........\n"
                                "..####..\n"
                                "..#..#..\n"
                                "..#..#..\n"
                                "..#..#..\n"
                                "..####..\n"
                                "........\n");
    Surface v(3, 5);
    // At width 1 the left and right edges fall on the same column, and the frame becomes a single
    // line of 3 pixels.
    v.ctx->FrameRect(1, 1, 1, 3);
    EXPECT_EQ(Coverage(&v.bmp), "...\n.#.\n.#.\n.#.\n...\n");
}

TEST(CIxoDrawContext, LinesRunThroughPixelCentres) {
    Surface s(10, 10);
    s.ctx->MoveTo(0, 0);
    s.ctx->LineTo(9, 0);
    s.ctx->LineTo(9, 9);
    // A line starts and ends in the middle of its end pixels, so these are partly covered and the
    // 8 between them are full. The corner (9, 0) is '+' too, and (9, 9) below is asked only for
    // some coverage.
    EXPECT_EQ(Coverage(&s.bmp).substr(0, 11), "+########+\n");
    // The second segment continues from (9, 0) down column 9.
    for (int y = 1; y < 9; ++y)
        EXPECT_EQ(Alpha(&s.bmp, 9, y), 255) << y;
    EXPECT_EQ(Alpha(&s.bmp, 8, 5), 0);
    EXPECT_GT(Alpha(&s.bmp, 9, 9), 0);
}

TEST(CIxoDrawContext, ArcsWithPositiveSweepTurnClockwiseOnScreen) {
    const float quarter = 1.5707964f;
    // Centre at the corner (10, 10); the quadrants are the pixels around it.
    struct Case {
        float sweep;
        bool rightBottom, rightTop, leftTop;
    };
    // Angle 0 points right and y grows downwards, so a positive quarter fills the bottom-right and
    // a negative one the top-right.
    const Case cases[] = {{quarter, true, false, false}, {-quarter, false, true, false}};
    for (const Case& k : cases) {
        Surface s(20, 20);
        s.ctx->FillArc(10.0f, 10.0f, 8.0f, 0.0f, k.sweep);
        // The probes lie well inside the arc, away from soft edges: pixel (13, 13) has its centre
        // 3.5 right and 3.5 below the middle, about 4.9 away with a radius of 8.
        EXPECT_EQ(Alpha(&s.bmp, 13, 13) == 255, k.rightBottom) << k.sweep;
        EXPECT_EQ(Alpha(&s.bmp, 13, 6) == 255, k.rightTop) << k.sweep;
        EXPECT_EQ(Alpha(&s.bmp, 6, 6), 0);
        EXPECT_EQ(Alpha(&s.bmp, 6, 13), 0);
    }
    // The end-angle form: counter-clockwise from the top to the left is the top-left quarter.
    Surface e(20, 20);
    // With the last argument given, the fifth is an end angle and no longer a sweep. Here pi/2 is
    // the top and pi the left, so angles grow counter-clockwise, opposite to the sweep form above.
    e.ctx->FillArc(10.0f, 10.0f, 8.0f, quarter, 2 * quarter, false);
    EXPECT_EQ(Alpha(&e.bmp, 6, 6), 255);
    EXPECT_EQ(Alpha(&e.bmp, 13, 6), 0);
    EXPECT_EQ(Alpha(&e.bmp, 6, 13), 0);

    Surface c(20, 20);
    c.ctx->FillCircle(10.0f, 10.0f, 8.0f);
    // The farthest of these pixel centres is about 6.5 from the middle, inside the radius of 8;
    // (0, 0) is more than 13 away.
    for (auto [x, y] : {std::pair{5, 5}, {14, 5}, {5, 14}, {14, 14}, {10, 3}})
        EXPECT_EQ(Alpha(&c.bmp, x, y), 255) << x << "," << y;
    EXPECT_EQ(Alpha(&c.bmp, 0, 0), 0);

    // A framed circle leaves its inside untouched and runs through the pixels at radius r.
    Surface r(20, 20);
    r.ctx->FrameCircle(10.0f, 10.0f, 6.0f);
    EXPECT_EQ(Alpha(&r.bmp, 10, 10), 0);
    // Both pixels lie 6 away from pixel (10, 10). More than half coverage shows that the ring runs
    // through pixel centres; a one-pixel line along the edge between two pixels would give each
    // only about half.
    EXPECT_GT(Alpha(&r.bmp, 16, 10), 128);
    EXPECT_GT(Alpha(&r.bmp, 10, 4), 128);
}

TEST(CIxoDrawContext, ColoursAndAlpha) {
    Surface s(4, 1);
    s.ctx->SetBrushColor(0x80FF0000);
    s.ctx->FillRect(0, 0, 1, 1);
    uint32_t p = BmpPixel(&s.bmp, 0, 0);
    EXPECT_NEAR(int(p >> 24), 128, 1);
    // Red reads back as 255 and not 128, so the pixel value holds the plain colour, not one
    // multiplied by alpha.
    EXPECT_EQ((p >> 16) & 0xFF, 255u);
    EXPECT_EQ(p & 0xFFFF, 0u);
    // With alpha 0 even the colour bytes must stay 0, although the brush is white.
    s.ctx->SetBrushColor(0x00FFFFFF);
    s.ctx->FillRect(1, 0, 1, 1);
    EXPECT_EQ(BmpPixel(&s.bmp, 1, 0), 0u);
    // Global alpha dims shapes and plain-context blits alike.
    s.ctx->SetAlpha(0.5f);
    s.ctx->SetBrushColor(0xFF0000FF);
    s.ctx->FillRect(2, 0, 1, 1);
    // Half of 255 is 127.5, so the tolerance of 1 admits rounding either way.
    EXPECT_NEAR(Alpha(&s.bmp, 2, 0), 128, 1);
    CIxoBmp opaque;
    opaque.Create(1, 1);
    BmpSetPixel(&opaque, 0, 0, 0xFF00FF00);
    s.ctx->CopyBmp(3, 0, 1, 1, &opaque, 0, 0);
    EXPECT_NEAR(Alpha(&s.bmp, 3, 0), 128, 1);
}

TEST(CIxoDrawContext, CopyBmpClipsAgainstTheSource) {
    CIxoBmp src;
    src.Create(6, 1);
    // Column x holds x + 1, so 0xFF000002 can only have come from source column 1.
    for (int x = 0; x < 6; ++x)
        BmpSetPixel(&src, x, 0, 0xFF000000u | uint32_t(x + 1));
    Surface s(12, 1);
    // sx = -3: the first w - 3 columns, starting 3 pixels to the right of x.
    s.ctx->CopyBmp(1, 0, 5, 1, &src, -3, 0);
    EXPECT_EQ(BmpPixel(&s.bmp, 3, 0), 0u);
    EXPECT_EQ(BmpPixel(&s.bmp, 4, 0), 0xFF000001u);
    EXPECT_EQ(BmpPixel(&s.bmp, 5, 0), 0xFF000002u);
    EXPECT_EQ(BmpPixel(&s.bmp, 6, 0), 0u);
    // Past the source's right edge only the columns that exist are drawn.
    Surface t(12, 1);
    // From column 4 the 6-pixel source has 2 columns left, so the width of 10 shrinks to 2 and
    // pixel 1 shows source column 5.
    t.ctx->CopyBmp(0, 0, 10, 1, &src, 4, 0);
    EXPECT_EQ(BmpPixel(&t.bmp, 1, 0), 0xFF000006u);
    EXPECT_EQ(BmpPixel(&t.bmp, 2, 0), 0u);
}

TEST(CIxoDrawContext, BitmapFontText) {
    CIxoBmp font;
    MakeFont(&font);
    struct Case {
        std::string text;
        int len;
        std::string expect; // the glyph code found in each 6-pixel cell, '.' for an empty one
    };
    // Text ends at a NUL even if len goes on; the length 4 is given because a plain literal would
    // stop before the C. Byte 0xC8 draws nothing but still takes up a cell, so the B lands in cell
    // 2. That literal is split because B is a hex digit and would be read as part of the escape.
    const Case cases[] = {
        {std::string("AB\0C", 4), 5, "AB..."},
        {"AB", 1, "A...."},
        {"A\xc8"
         "B",
         3, "A.B.."},
    };
    for (const Case& k : cases) {
        // On both kinds of context: the plain one and the off-screen blend.
        CIxoBmp port;
        port.Create(30, 9);
        CIxoDrawContext plain(&port);
        CIxoOffscreenContext offscreen(30, 9);
        // A cell size of 0, 0 leaves it to the context to take the size from the font bitmap: 6
        // wide and 1152 / 128 = 9 high.
        plain.DrawBmpText(0, 0, k.text.c_str(), k.len, &font, 0, 0);
        offscreen.DrawBmpText(0, 0, k.text.c_str(), k.len, &font, 0, 0);
        for (CIxoBmp* bmp : {&port, offscreen.GetBmp()}) {
            std::string cells;
            for (int cell = 0; cell < 5; ++cell) {
                uint32_t p = BmpPixel(bmp, cell * 6, 0);
                // A glyph has one colour, so its opposite corners must match; a cell of the wrong
                // size would mix in a neighbour or leave a corner empty.
                EXPECT_EQ(BmpPixel(bmp, cell * 6 + 5, 8), p) << "cell " << cell << " is 6 x 9";
                cells += p ? char(p & 0x7F) : '.';
            }
            EXPECT_EQ(cells, k.expect);
        }
    }
    // An explicit cell size.
    Surface s(8, 4);
    s.ctx->DrawBmpText(0, 0, "AB", 2, &font, 3, 2);
    // The given size also sets the step through the font: with 2 rows per glyph 'A' starts at row
    // 65 * 2 = 130, which MakeFont filled for glyph 130 / 9 = 14.
    EXPECT_EQ(BmpPixel(&s.bmp, 2, 1), 0xFF000000u | uint32_t('A' * 2 / 9));
    // Two cells of 3 pixels end at column 5.
    EXPECT_EQ(BmpPixel(&s.bmp, 6, 0), 0u);
}

TEST(CIxoDrawContext, ScrollShiftsInsideTheRectangle) {
    Surface s(4, 4);
    BmpSetPixel(&s.bmp, 1, 1, 0xFF0000AA);
    BmpSetPixel(&s.bmp, 3, 3, 0xFF0000BB);
    // Right and bottom are exclusive, so the rectangle holds columns and rows 0 to 2 and the pixel
    // at (3, 3) is outside.
    tagIxoRect rect{0, 0, 3, 3};
    s.ctx->Scroll(&rect, 1, 0);
    EXPECT_EQ(BmpPixel(&s.bmp, 2, 1), 0xFF0000AAu);
    EXPECT_EQ(BmpPixel(&s.bmp, 1, 1), 0u);
    EXPECT_EQ(BmpPixel(&s.bmp, 3, 3), 0xFF0000BBu);
    s.ctx->Scroll(&rect, 1, 0);
    // Shifted out of the rectangle: gone, and column 3 outside it is untouched.
    EXPECT_EQ(BmpPixel(&s.bmp, 3, 1), 0u);
}

TEST(CIxoDrawContext, DrawSemaphoreIsCounted) {
    EXPECT_EQ(CIxoDrawContext::GetDrawSemaphore(), nullptr);
    EXPECT_TRUE(CIxoDrawContext::Initialize());
    EXPECT_TRUE(CIxoDrawContext::Initialize());
    CIxoSemaphore* lock = CIxoDrawContext::GetDrawSemaphore();
    ASSERT_NE(lock, nullptr);
    EXPECT_STREQ(lock->GetName(), "DrawContext");
    // This balances one of the two Initialize calls, so the same semaphore has to live on.
    CIxoDrawContext::Uninitialize();
    EXPECT_EQ(CIxoDrawContext::GetDrawSemaphore(), lock);

    CIxoBmp src;
    src.Create(1, 1);
    BmpSetPixel(&src, 0, 0, 0xFF123456);
    Surface s(1, 1);
    s.ctx->CopyBmp(0, 0, 1, 1, &src, 0, 0);
    EXPECT_EQ(BmpPixel(&s.bmp, 0, 0), 0xFF123456u);
    // The blit gave the lock back.
    EXPECT_EQ(lock->Wait(0), CIxoSemaphore::kWaitTaken);
    // The Wait above took the lock for the test, so it is given back before the last Uninitialize.
    lock->Signal();

    CIxoDrawContext::Uninitialize();
    EXPECT_EQ(CIxoDrawContext::GetDrawSemaphore(), nullptr);
    EXPECT_FALSE(CIxoDrawContext::Uninitialize());
    // Clearing the pixel makes sure the last check sees the second blit, which has to work with no
    // semaphore at all.
    BmpSetPixel(&s.bmp, 0, 0, 0);
    s.ctx->CopyBmp(0, 0, 1, 1, &src, 0, 0);
    EXPECT_EQ(BmpPixel(&s.bmp, 0, 0), 0xFF123456u);
}
