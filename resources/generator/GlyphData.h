#pragma once
// The glyphs of the bitmap fonts: printable ASCII as a 5 x 8 dot matrix.

#include <cstdint>

namespace q7art {

inline constexpr int kGlyphFirst = 32;
inline constexpr int kGlyphLast = 126;
inline constexpr int kGlyphRowCount = 8;
inline constexpr int kGlyphDots = 5;

extern const std::uint8_t kGlyphRows[kGlyphLast - kGlyphFirst + 1][kGlyphRowCount];

} // namespace q7art
