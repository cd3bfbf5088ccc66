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

    bool OnCreate() override;
};
