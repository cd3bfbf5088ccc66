/*
 * Works out the rectangles for placing windows, from the main display or the frame window, and
 * draws the shared logo against a layer's right edge.
 */
#include "ScreenGeometry.h"

#include "CIxoBmp.h"
#include "CIxoDrawContext.h"
#include "IxoMainDisplay.h"
#include "SGlobal.h"

namespace {
// The logo's top-left corner, from the layer's right edge.
constexpr int kLogoRightOffset = 220;
constexpr int kLogoTop = 4;
} // namespace

tagIxoRect MakeDesktopRect(double x, double y, double width, double height) {
    // Adding before truncating can move an edge: x = 0.6 with a width of 100.6 gives a right edge
    // of 101, where truncating each first would give 100.
    return {static_cast<int32_t>(x), static_cast<int32_t>(y), static_cast<int32_t>(x + width),
            static_cast<int32_t>(y + height)};
}

void GetDesktopRect(tagIxoRect* rect) {
    if (!rect)
        return;
    double x = 0, y = 0, width = 0, height = 0;
    IxoGetMainDisplayBounds(&x, &y, &width, &height);
    *rect = MakeDesktopRect(x, y, width, height);
}

void GetFrameClientRect(tagIxoRect* rect) {
    // Before the frame exists, the main display stands in for it.
    if (!IxoGetFrameClientRect(rect))
        GetDesktopRect(rect);
}

void DrawLogo(CIxoDrawContext* context, int right) {
    CIxoBmp* logo = g_sGlobal.m_apBmp[SGlobal::kLogoBitmap];
    if (!context || !logo)
        return;
    // For a layer 794 wide the logo starts at x = 574.
    context->CopyBmp(right - kLogoRightOffset, kLogoTop, logo->GetWidth(), logo->GetHeight(), logo,
                     0, 0);
}
