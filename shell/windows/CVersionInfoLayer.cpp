/*
 * Draws the text "Version 1.0.2" at (7, 286) on a 300 by 300 layer, and draws nothing when there
 * is no offscreen context.
 */
#include "CVersionInfoLayer.h"
#include "AppBitmaps.h"

#include "CIxoOffscreenContext.h"
#include <cstdio>

bool CVersionInfoLayer::Create(CBaseWindow* window) {
    return CreateToolLayer(300, 300, LAYERKIND_WINDOW, false, window);
}

void CVersionInfoLayer::DrawContent() {
    char text[32];
    std::snprintf(text, sizeof text, "Version %s", kVersion);
    if (CIxoOffscreenContext* context = GetOffscreenContext())
        context->DrawBmpText(7, 286, text, int(sizeof text), AppBitmap("LcdCharWhite"), 0, 0);
}
