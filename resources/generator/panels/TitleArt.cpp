/*
 * Paints a title picture in layers, each over the last: panel, knob, lettering, then the LCD
 * window if one is wanted. Positions come in two fixed sets, chosen by whether the image is wider
 * than high, and are not scaled to its size. The panel is drawn before the painter here is opened,
 * since Qt allows one active painter per image.
 */
#include "panels/TitleArt.h"

#include "Paint.h"

#include <QPainter>
#include <QRadialGradient>

#include <cmath>
#include <numbers>

namespace q7art {

namespace {

void DrawBigKnob(QPainter& p, QPointF c, double radius) {
    DrawKnobScale(p, c.x(), c.y(), radius + 9, true);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    // The light sits up and left of the centre. At radius 52 the gradient reaches 67.6 from there
    // and the far rim is 78 away, so that rim keeps the darkest colour.
    QRadialGradient dome(c - QPointF(radius * 0.3, radius * 0.4), radius * 1.3);
    dome.setColorAt(0, QColor(0x52, 0x54, 0x58));
    dome.setColorAt(0.55, QColor(0x1a, 0x1b, 0x1d));
    dome.setColorAt(1, QColor(0x05, 0x05, 0x06));
    p.setPen(QPen(Qt::black, 1.5));
    p.setBrush(dome);
    p.drawEllipse(c, radius, radius);
    p.setPen(QPen(QColor(0x6c, 0x6e, 0x72), 1));
    p.setBrush(Qt::NoBrush);
    // Qt counts in sixteenths of a degree, anticlockwise from three o'clock: the highlight spans
    // 40 to 140 degrees, across the top.
    p.drawArc(QRectF(c.x() - radius + 2, c.y() - radius + 2, 2 * radius - 4, 2 * radius - 4),
              40 * 16, 100 * 16);
    // The pointer at two o'clock, where a patch that sounds good usually leaves it.
    const double a = 60.0 * std::numbers::pi / 180.0;
    p.setPen(QPen(QColor(0xf4, 0xf4, 0xf0), radius / 6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c + QPointF(std::sin(a), -std::cos(a)) * radius * 0.3,
               c + QPointF(std::sin(a), -std::cos(a)) * radius * 0.88);
    p.restore();
}

} // namespace

void DrawTitleArt(QImage& image, const QRect& glass) {
    DrawWindowPanel(image);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    const QRect r = image.rect();
    const bool wide = r.width() > r.height();
    // The knob on the left of a wide picture, on top of a square one.
    const double radius = wide ? 52 : 44;
    const QPointF knob = wide ? QPointF(108, 128) : QPointF(r.width() / 2.0, 104);
    DrawBigKnob(p, knob, radius);

    QFont big(QStringLiteral("DejaVu Sans"));
    big.setPixelSize(wide ? 72 : 56);
    big.setBold(true);
    QFont name = LegendFont(wide ? 17 : 15);
    name.setLetterSpacing(QFont::AbsoluteSpacing, 2.0);
    // The offsets below depend on each other: in the wide box Q7 ends at 146, the rule lies at 148
    // and the name starts at 150.
    const QRect nameBox = wide ? QRect(196, 58, 196, 150) : QRect(0, 168, r.width(), 96);
    p.setFont(big);
    p.setPen(colour::kAccent);
    p.drawText(nameBox.adjusted(0, 0, 0, wide ? -62 : -40), Qt::AlignHCenter | Qt::AlignBottom,
               QStringLiteral("Q7"));
    p.setFont(name);
    p.setPen(colour::kLegend);
    p.drawText(nameBox.adjusted(0, wide ? 92 : 58, 0, 0), Qt::AlignHCenter | Qt::AlignTop,
               QStringLiteral("VIZIZ EDITOR"));
    p.setPen(QPen(colour::kFrame, 1));
    const int lineY = nameBox.top() + (wide ? 96 : 62) - 6;
    p.drawLine(nameBox.left() + 24, lineY, nameBox.right() - 24, lineY);
    p.setFont(LegendFont(9, false));
    p.setPen(colour::kLegendDim);
    p.drawText(nameBox.adjusted(0, wide ? 118 : 80, 0, 0), Qt::AlignHCenter | Qt::AlignTop,
               QStringLiteral("SOUND EDITOR AND LIBRARIAN"));
    if (!glass.isEmpty())
        DrawLcdWindow(p, glass);
}

} // namespace q7art
