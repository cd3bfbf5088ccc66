/*
 * Paints the splash background and a right-aligned version line into the layer's offscreen picture
 * when the layer is created.
 */
#include "CY7460SplashLayer.h"

#include <cstdio>
#include <cstring>

#include "CIxoBmp.h"
#include "CIxoOffscreenContext.h"

int CY7460SplashLayer::TextLeft(const char* text) {
    // "Version 1.0.2" has 13 characters, so it starts at 395 - 78 = 317.
    return kTextRight - kGlyphWidth * static_cast<int>(std::strlen(text));
}

bool CY7460SplashLayer::OnCreate() {
    CIxoOffscreenContext* context = GetOffscreenContext();
    if (!context)
        return true;
    {
        CIxoBmp background;
        background.LoadPNG("BG_SplashWindow");
        context->CopyBmp(0, 0, 400, 300, &background, 0, 0);
    }
    char text[32];
    std::snprintf(text, sizeof text, "Version %s", kVersion);
    const int length = static_cast<int>(std::strlen(text));
    CIxoBmp font;
    // Without the font picture only the version line is left out; creation still succeeds.
    if (font.LoadPNG("LcdCharWhite"))
        context->DrawBmpText(TextLeft(text), kTextTop, text, length, &font, font.GetWidth(),
                             font.GetHeight() / 128);
    return true;
}
