#pragma once
// Test fonts whose glyphs are solid blocks, so that the colour at a cell tells which glyph (and
// which font) was drawn there, and a reader for the pixels of a bitmap.
#include "CIxoBmp.h"
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>

/// Opaque colour of glyph code of the font numbered font (0, 1, 2 ...).
inline uint32_t GlyphColour(int code, int font = 0) {
    return 0xFF000000u | (uint32_t(font + 1) << 16) | (uint32_t(code) << 8) | 0x55u;
}

inline void FillBmpRect(CIxoBmp* bmp, int x, int y, int w, int h, uint32_t colour) {
    for (int row = y; row < y + h; ++row)
        for (int col = x; col < x + w; ++col)
            std::memcpy(bmp->GetPixelPtr() + row * bmp->GetRowBytes() + col * 4, &colour, 4);
}

/// A strip of 128 glyphs of w x h, glyph c filled with GlyphColour(c, font).
inline std::unique_ptr<CIxoBmp> MakeBlockFont(int w, int h, int font = 0) {
    auto bmp = std::make_unique<CIxoBmp>();
    EXPECT_TRUE(bmp->Create(w, h * 128));
    for (int c = 0; c < 128; ++c)
        FillBmpRect(bmp.get(), 0, c * h, w, h, GlyphColour(c, font));
    return bmp;
}

inline std::unique_ptr<CIxoBmp> MakeSolid(int w, int h, uint32_t colour) {
    auto bmp = std::make_unique<CIxoBmp>();
    EXPECT_TRUE(bmp->Create(w, h));
    FillBmpRect(bmp.get(), 0, 0, w, h, colour);
    return bmp;
}

inline uint32_t BmpPixel(CIxoBmp* bmp, int x, int y) {
    uint32_t p;
    std::memcpy(&p, bmp->GetPixelPtr() + y * bmp->GetRowBytes() + x * 4, 4);
    return p;
}
