#pragma once
#include "CIxoWindowLayer.h"

/// The splash window's picture: the background and the version line, drawn once.
class CY7460SplashLayer : public CIxoWindowLayer {
public:
    static constexpr const char* kVersion = "1.0.2";
    /// The version line ends here (its last glyph's right edge), on this row.
    static constexpr int kTextRight = 395;
    static constexpr int kTextTop = 289;
    static constexpr int kGlyphWidth = 6;

    /// Where a line of text starts so that it ends at kTextRight.
    static int TextLeft(const char* text);

    bool OnCreate() override;
};
