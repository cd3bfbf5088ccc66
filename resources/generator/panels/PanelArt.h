#pragma once
// Draws a window background from its placement table: the anodised panel, the nameplate,
// section frames, display and LCD windows, slider slots, drag grips and every printed legend,
// each in the box the table gives it.

#include "placement/Placement.h"

#include <QImage>
#include <QPainter>
#include <QRect>

namespace q7art {

inline QRect ToQRect(const q7::placement::Rect& r) {
    return QRect(r.x, r.y, r.w, r.h);
}

/// Everything the table holds, drawn over a fresh panel.
void DrawPlacement(QImage& image, const q7::placement::WindowPlacement& w);

/// Printed text squeezed into its box (lines split by '\n'), centred or left aligned.
void DrawPrinted(QPainter& p, const QRect& box, const char* text, int flags, const QColor& colour);

/// A section frame with its title cut into the top line.
void DrawFrame(QPainter& p, const q7::placement::Frame& frame);

/// The grip of a drag handle.
void DrawGrip(QPainter& p, const QRect& r);

/// The slot and scale a vertical slider's thumb runs in.
void DrawSliderSlot(QPainter& p, const QRect& r);

} // namespace q7art
