#pragma once
// Test fonts (beside the strips of ControlTestSupport.h) whose glyphs are solid blocks, so that the
// colour at a cell tells which glyph (and which font) was drawn there, and a reader for the pixels
// of a bitmap.
#include "CIxoBmp.h"
#include "ControlTestSupport.h"
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>

/// Opaque colour of glyph code of the font numbered font (0, 1, 2 ...).
inline uint32_t GlyphColour(int code, int font = 0) {
    return 0xFF000000u | (uint32_t(font + 1) << 16) | (uint32_t(code) << 8) | 0x55u;
}

/// A strip of 128 glyphs of w x h, glyph c filled with GlyphColour(c, font).
inline std::unique_ptr<CIxoBmp> MakeBlockFont(int w, int h, int font = 0) {
    auto bmp = std::make_unique<CIxoBmp>();
    EXPECT_TRUE(bmp->Create(w, h * 128));
    for (int c = 0; c < 128; ++c)
        FillBmp(bmp.get(), 0, c * h, w, h, GlyphColour(c, font));
    return bmp;
}

inline uint32_t BmpPixel(CIxoBmp* bmp, int x, int y) {
    uint32_t p;
    std::memcpy(&p, bmp->GetPixelPtr() + y * bmp->GetRowBytes() + x * 4, 4);
    return p;
}
