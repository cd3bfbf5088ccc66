/*
 * Builds images in two ways: the panel surface is written straight into the pixels, while frames,
 * legends, LCD windows, wells and knob scales go through the caller's QPainter. The surface
 * replaces whatever was in its rectangle, so it has to come first, before a painter is opened on
 * the image. The helpers that take a painter save and restore its state, so a caller keeps its own
 * pen, brush and font. Finish comes last, once the drawing is done.
 */
#include "Paint.h"

#include <QFontDatabase>
#include <QPainterPath>

#include <cmath>
#include <cstdint>
#include <numbers>

namespace q7art {

namespace {

// A small fixed generator: the panel grain must come out the same on every run and machine.
struct Grain {
    std::uint32_t state;
    // Advances the state, letting it wrap at 32 bits, and maps its upper half to -spread..spread.
    // The upper bits are used because the low bits of such a generator repeat after short cycles.
    // With spread 2 the remainder is 0 to 4, so the result is -2 to 2.
    int Next(int spread) {
        state = state * 1664525u + 1013904223u;
        return static_cast<int>((state >> 16) % static_cast<std::uint32_t>(2 * spread + 1)) -
               spread;
    }
};

int Clamp255(int v) {
    return v < 0 ? 0 : (v > 255 ? 255 : v);
}

} // namespace

QImage NewImage(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised memory, so without the fill unpainted pixels would be
    // random.
    image.fill(Qt::transparent);
    return image;
}

QFont LegendFont(int pixelSize, bool bold) {
    QFont font(QStringLiteral("DejaVu Sans Condensed"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferFullHinting);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

void DrawPanel(QImage& image, const QRect& rect) {
    // Clipping to the image keeps the raw scan line writes in bounds; a rectangle wholly outside
    // gives an empty one and nothing is drawn.
    const QRect r = rect.intersected(image.rect());
    // Brushed horizontally: each row gets its own slight tone, each pixel a finer grain on top.
    Grain rows{0x5eed1234u + static_cast<std::uint32_t>(r.top())};
    Grain pixels{0xa11c0de5u};
    for (int y = r.top(); y <= r.bottom(); ++y) {
        const int rowTone = rows.Next(2);
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = r.left(); x <= r.right(); ++x) {
            const int d = rowTone + pixels.Next(1);
            // Row tone and grain together shift a channel by at most 3 either way. Opaque pixels
            // are the same in premultiplied and straight form, so they can be stored directly.
            line[x] = qRgb(Clamp255(colour::kPanel.red() + d), Clamp255(colour::kPanel.green() + d),
                           Clamp255(colour::kPanel.blue() + d + 1));
        }
    }
}

void DrawWindowPanel(QImage& image) {
    DrawPanel(image, image.rect());
    QPainter p(&image);
    const QRect r = image.rect();
    p.setPen(colour::kPanelLight);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    // Drawn after the light edges, so the two corners they share end up dark.
    p.setPen(colour::kPanelShadow);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
}

void DrawSectionFrame(QPainter& p, const QRect& rect, const QString& title) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    QPainterPath outline;
    // Half a pixel inwards puts the one-pixel pen on pixel centres, which keeps the straight sides
    // sharp under antialiasing.
    outline.addRoundedRect(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    p.setPen(QPen(colour::kFrame, 1));
    p.setBrush(Qt::NoBrush);
    if (!title.isEmpty()) {
        // The title sits on the top line, which is cut away under it.
        const QFont font = LegendFont(10);
        const QFontMetrics fm(font);
        const int textWidth = fm.horizontalAdvance(title);
        const QRect gap(rect.left() + 8, rect.top() - fm.ascent() / 2 - 2, textWidth + 8,
                        fm.height());
        p.setClipRegion(QRegion(rect.adjusted(-2, -2, 2, 2)).subtracted(QRegion(gap)));
        p.drawPath(outline);
        // The title lies inside the area just clipped away, so clipping must be off before it is
        // drawn.
        p.setClipping(false);
        p.setFont(font);
        p.setPen(colour::kAccent);
        p.drawText(gap, Qt::AlignCenter, title);
    } else {
        p.drawPath(outline);
    }
    p.restore();
}

QRect DrawLegend(QPainter& p, int centreX, int top, const QString& text, int pixelSize,
                 const QColor& colour) {
    const QFont font = LegendFont(pixelSize);
    const QFontMetrics fm(font);
    const int width = fm.horizontalAdvance(text);
    // Here top is the upper edge of the text box. A text 31 wide centred on 100 gives a box from
    // 84, 33 wide.
    const QRect r(centreX - width / 2 - 1, top, width + 2, fm.height());
    DrawLegendIn(p, r, text, Qt::AlignCenter, pixelSize, colour);
    return r;
}

void DrawLegendIn(QPainter& p, const QRect& rect, const QString& text, int flags, int pixelSize,
                  const QColor& colour) {
    p.save();
    p.setFont(LegendFont(pixelSize));
    p.setPen(colour);
    p.drawText(rect, flags, text);
    p.restore();
}

void DrawLcdWindow(QPainter& p, const QRect& glass) {
    p.save();
    // Bezel: dark above and left, light below and right, so the glass sits below the panel.
    const QRect bezel = glass.adjusted(-2, -2, 2, 2);
    p.setPen(Qt::NoPen);
    p.setBrush(colour::kPanelShadow);
    p.drawRect(bezel);
    p.setPen(colour::kPanelLight);
    p.drawLine(bezel.left() + 1, bezel.bottom(), bezel.right(), bezel.bottom());
    p.drawLine(bezel.right(), bezel.top() + 1, bezel.right(), bezel.bottom());
    p.fillRect(glass, colour::kLcd);
    p.setPen(QColor(0x1c, 0x2c, 0x36));
    p.drawLine(glass.left(), glass.top(), glass.right(), glass.top());
    p.restore();
}

void DrawRecess(QPainter& p, const QRect& rect, int radius) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(colour::kPanelShadow);
    p.drawRoundedRect(QRectF(rect), radius, radius);
    p.setPen(QPen(colour::kPanelLight, 1));
    p.setBrush(Qt::NoBrush);
    // Runs along the last pixel row and stops short of both ends by the radius, so it stays clear
    // of the rounded corners.
    p.drawLine(QPointF(rect.left() + radius, rect.bottom() + 0.5),
               QPointF(rect.right() - radius, rect.bottom() + 0.5));
    p.restore();
}

void DrawKnobScale(QPainter& p, double cx, double cy, double radius, bool centreMark) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    constexpr int kTicks = 11;
    for (int i = 0; i < kTicks; ++i) {
        // Zero points straight up and angles grow clockwise, hence sine for x and minus cosine for
        // y. The 11 ticks are 30 degrees apart: i = 0 gives -150, i = 5 gives 0, i = 10 gives 150.
        const double a = (-150.0 + 300.0 * i / (kTicks - 1)) * std::numbers::pi / 180.0;
        const bool major = i == 0 || i == kTicks - 1 || (centreMark && i == kTicks / 2);
        const double inner = radius - (major ? 3.0 : 2.0);
        p.setPen(QPen(major ? colour::kLegend : colour::kLegendDim, 1.0));
        p.drawLine(QPointF(cx + inner * std::sin(a), cy - inner * std::cos(a)),
                   QPointF(cx + radius * std::sin(a), cy - radius * std::cos(a)));
    }
    p.restore();
}

QImage Finish(const QImage& image) {
    return image.convertToFormat(QImage::Format_ARGB32);
}

} // namespace q7art
