#include "Fonts.h"

#include "GlyphData.h"

namespace q7art {

namespace {

// Dot row r of character code c, bit 4 the leftmost dot; codes without a glyph are blank.
unsigned Row(int code, int r) {
    if (code < kGlyphFirst || code > kGlyphLast)
        return 0;
    return kGlyphRows[code - kGlyphFirst][r];
}

} // namespace

QImage MakeFont(const FontStyle& style) {
    const int cellHeight = style.large ? kFontLargeHeight : kFontHeight;
    const int scale = style.large ? 2 : 1;
    QImage image(kFontWidth, cellHeight * kFontGlyphs, QImage::Format_ARGB32);
    image.fill(0);
    const QRgb back = style.inverse ? style.ink : style.field;
    const QRgb dot = style.inverse ? (style.field ? style.field : qRgb(0, 0, 0)) : style.ink;
    for (int code = 0; code < kFontGlyphs; ++code) {
        const int top = code * cellHeight;
        for (int y = 0; y < cellHeight; ++y)
            for (int x = 0; x < kFontWidth; ++x)
                image.setPixel(x, top + y, back);
        if (code == 1) {
            // The edit cursor: a bar under the cell, across its whole width.
            for (int y = cellHeight - scale; y < cellHeight; ++y)
                for (int x = 0; x < kFontWidth; ++x)
                    image.setPixel(x, top + y, dot);
            continue;
        }
        for (int r = 0; r < kGlyphRowCount; ++r) {
            const unsigned bits = Row(code, r);
            for (int d = 0; d < kGlyphDots; ++d) {
                if (!(bits & (1u << (kGlyphDots - 1 - d))))
                    continue;
                for (int s = 0; s < scale; ++s)
                    image.setPixel(d, top + (style.large ? 0 : 1) + r * scale + s, dot);
            }
        }
    }
    return image;
}

} // namespace q7art
