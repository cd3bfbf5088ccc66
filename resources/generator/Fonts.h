#pragma once
// The bitmap fonts: 128 glyph cells stacked top to bottom, 6 pixels wide.

#include <QImage>
#include <QRgb>

namespace q7art {

inline constexpr int kFontGlyphs = 128;
inline constexpr int kFontWidth = 6;
inline constexpr int kFontHeight = 9;       // the ordinary fonts
inline constexpr int kFontLargeHeight = 16; // the Large fonts: every dot row doubled

struct FontStyle {
    QRgb ink;     // colour of the dots
    QRgb field;   // colour behind them; 0 = transparent
    bool inverse; // selected text: the cell in the ink colour, the dots in the field colour
    bool large;
};

QImage MakeFont(const FontStyle& style);

} // namespace q7art
