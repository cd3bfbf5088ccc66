#include "Pictures.h"

#include "Paint.h"

#include <QLinearGradient>
#include <QPainterPath>

#include <cmath>

namespace q7art {

namespace {

void Text(QPainter& p, const QRectF& r, const QString& s, int px, const QColor& c,
          int flags = Qt::AlignCenter, bool bold = true) {
    p.setFont(LegendFont(px, bold));
    p.setPen(c);
    p.drawText(r, flags, s);
}

// A filter or signal block of the routing diagrams.
void Block(QPainter& p, const QRectF& r, const QString& name) {
    p.setPen(QPen(colour::kLegend, 1));
    p.setBrush(colour::kPanelShadow);
    p.drawRoundedRect(r, 2, 2);
    Text(p, r, name, 8, colour::kLegend);
}

void Wire(QPainter& p, QPolygonF path, bool arrow = true) {
    p.setPen(QPen(colour::kLegend, 1));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(path);
    if (!arrow || path.size() < 2)
        return;
    const QPointF end = path.last(), from = path[path.size() - 2];
    const QPointF d = (end - from) / std::hypot(end.x() - from.x(), end.y() - from.y());
    const QPointF n(-d.y(), d.x());
    QPolygonF head;
    head << end << end - d * 4 + n * 2.5 << end - d * 4 - n * 2.5;
    p.setPen(Qt::NoPen);
    p.setBrush(colour::kLegend);
    p.drawPolygon(head);
}

} // namespace

QImage MakePageSelectTab() {
    // Drawn at (6, 3) of the page selector, under the two tabs at (24, 5) and (90, 5).
    constexpr int kW = 150, kH = 34;
    constexpr int kTabX[2] = {18, 84};
    constexpr int kTabY = 2, kTabW = 51, kTabH = 29;
    const char* const names[2] = {"PROGRAM", "GLOBAL"};
    QImage image = NewImage(kW, kH * 2);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    for (int shown = 0; shown < 2; ++shown) {
        const int top = shown * kH;
        p.setPen(QPen(colour::kFrame, 1));
        p.drawLine(QPointF(0, top + kTabY + kTabH + 0.5), QPointF(kW, top + kTabY + kTabH + 0.5));
        for (int t = 0; t < 2; ++t) {
            const bool on = t == shown;
            const QRectF r(kTabX[t] + 0.5, top + kTabY + 0.5, kTabW - 1, kTabH + (on ? 1 : -1));
            QPainterPath tab;
            tab.moveTo(r.bottomLeft());
            tab.lineTo(r.left(), r.top() + 4);
            tab.quadTo(r.topLeft(), QPointF(r.left() + 4, r.top()));
            tab.lineTo(r.right() - 4, r.top());
            tab.quadTo(r.topRight(), QPointF(r.right(), r.top() + 4));
            tab.lineTo(r.bottomRight());
            QLinearGradient fill(r.topLeft(), r.bottomLeft());
            fill.setColorAt(0, on ? QColor(0x4e, 0x52, 0x58) : QColor(0x26, 0x28, 0x2b));
            fill.setColorAt(1, on ? colour::kPanel : QColor(0x1c, 0x1d, 0x20));
            p.setPen(QPen(on ? colour::kFrame : QColor(0x50, 0x52, 0x56), 1));
            p.setBrush(fill);
            p.drawPath(tab);
            if (on) {
                p.setPen(QPen(colour::kAccent, 2));
                p.drawLine(QPointF(r.left() + 4, r.top() + 1.5),
                           QPointF(r.right() - 4, r.top() + 1.5));
            }
            Text(p, r.translated(0, 1), QString::fromLatin1(names[t]), 9,
                 on ? colour::kLegend : colour::kLegendDim);
        }
    }
    return image;
}

QImage MakeVoiceMode() {
    // Which timbre plays where on the keyboard: Single, Layer, Split, Multi.
    constexpr int kW = 104, kH = 70;
    QImage image = NewImage(kW, kH * 4);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    const QColor t1(0xe8, 0x8a, 0x2c), t2(0x5c, 0xb8, 0xe8);
    for (int mode = 0; mode < 4; ++mode) {
        const int top = mode * kH;
        const QRectF keys(4.5, top + 44.5, kW - 9, 20);
        // A two-octave keyboard.
        p.setPen(QPen(QColor(0x10, 0x10, 0x10), 1));
        p.setBrush(QColor(0xe8, 0xe6, 0xe0));
        p.drawRect(keys);
        const double kw = keys.width() / 14.0;
        for (int k = 1; k < 14; ++k)
            p.drawLine(QPointF(keys.left() + k * kw, keys.top()),
                       QPointF(keys.left() + k * kw, keys.bottom()));
        p.setBrush(QColor(0x14, 0x14, 0x16));
        for (int k = 0; k < 14; ++k) {
            const int n = k % 7;
            if (n == 2 || n == 6)
                continue;
            p.drawRect(QRectF(keys.left() + (k + 0.68) * kw, keys.top(), kw * 0.64, 12));
        }
        auto zone = [&](double x0, double x1, double y, const QColor& c, const char* name) {
            const QRectF bar(keys.left() + x0 * keys.width(), top + y, (x1 - x0) * keys.width(),
                             11);
            p.setPen(Qt::NoPen);
            p.setBrush(c);
            p.drawRoundedRect(bar, 2, 2);
            Text(p, bar, QString::fromLatin1(name), 8, QColor(0x10, 0x10, 0x12));
        };
        switch (mode) {
        case 0:
            zone(0, 1, 28, t1, "TIMBRE 1");
            break;
        case 1:
            zone(0, 1, 15, t2, "TIMBRE 2");
            zone(0, 1, 29, t1, "TIMBRE 1");
            break;
        case 2:
            zone(0, 0.5, 28, t1, "TIMBRE 1");
            zone(0.5, 1, 28, t2, "TIMBRE 2");
            p.setPen(QPen(colour::kLegend, 1, Qt::DashLine));
            p.drawLine(QPointF(keys.center().x(), top + 24),
                       QPointF(keys.center().x(), keys.bottom()));
            break;
        default:
            zone(0, 1, 15, t2, "TIMBRE 2  CH");
            zone(0, 1, 29, t1, "TIMBRE 1  CH");
            break;
        }
        static const char* const names[4] = {"SINGLE", "LAYER", "SPLIT", "MULTI"};
        Text(p, QRectF(0, top + 1, kW, 12), QString::fromLatin1(names[mode]), 9, colour::kAccent);
    }
    return image;
}

QImage MakeTimbreOsc1() {
    // Lies at (160, 37) of the timbre editor under the oscillator-1 controls; only the names
    // of the two knobs at (314, 63) and (314, 107), which change with the wave and its
    // modulation, are drawn: everything else is the panel under the picture.
    constexpr int kW = 212, kH = 130, kFrames = 11;
    struct Names {
        const char* knob1;
        const char* knob2;
    };
    static const Names names[kFrames] = {{"WAVEFORM", "LFO1 MOD"},
                                         {"MOD DEPTH", "LFO1 MOD"},
                                         {"DETUNE", "PHASE"},
                                         {"MOD DEPTH", "HARMONICS"},
                                         {"RESONANCE", "BALANCE"},
                                         {"FORMANT", "OFFSET"},
                                         {"GAIN", "BALANCE"},
                                         {"", ""},
                                         {"", ""},
                                         {"WAVEFORM", "LFO1 MOD"},
                                         {"WAVESHAPE", "LFO1 MOD"}};
    QImage image = NewImage(kW, kH * kFrames);
    QPainter p(&image);
    constexpr int kKnobCentreX = 314 + 15 - 160;
    for (int f = 0; f < kFrames; ++f) {
        const int top = f * kH;
        Text(p, QRectF(kKnobCentreX - 30, top + 60, 60, 10), QString::fromLatin1(names[f].knob1), 8,
             colour::kLegend);
        Text(p, QRectF(kKnobCentreX - 30, top + 104, 60, 10), QString::fromLatin1(names[f].knob2),
             8, colour::kLegend);
        if (f == 8) // the Vabe wave field takes the place of both knobs
            Text(p, QRectF(14, top + 58, 48, 10), QStringLiteral("VABE WAVE"), 8, colour::kLegend,
                 Qt::AlignLeft | Qt::AlignVCenter);
    }
    return image;
}

QImage MakeFilterRouting() {
    // Single, Serial, Parallel, Individual: how the two filters sit between the mixer and the
    // amplifier.
    constexpr int kW = 80, kH = 62;
    QImage image = NewImage(kW, kH * 4);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    for (int r = 0; r < 4; ++r) {
        const double t = r * kH;
        switch (r) {
        case 0:
            Wire(p, {QPointF(2, t + 31), QPointF(26, t + 31)});
            Block(p, QRectF(26.5, t + 23.5, 26, 16), "F1");
            Wire(p, {QPointF(53, t + 31), QPointF(78, t + 31)});
            break;
        case 1:
            Wire(p, {QPointF(2, t + 31), QPointF(8, t + 31)});
            Block(p, QRectF(8.5, t + 23.5, 24, 16), "F1");
            Wire(p, {QPointF(33, t + 31), QPointF(46, t + 31)});
            Block(p, QRectF(46.5, t + 23.5, 24, 16), "F2");
            Wire(p, {QPointF(71, t + 31), QPointF(78, t + 31)});
            break;
        case 2:
            Wire(p, {QPointF(2, t + 31), QPointF(14, t + 31)}, false);
            Wire(p, {QPointF(14, t + 31), QPointF(14, t + 17), QPointF(27, t + 17)});
            Wire(p, {QPointF(14, t + 31), QPointF(14, t + 45), QPointF(27, t + 45)});
            Block(p, QRectF(27.5, t + 9.5, 26, 16), "F1");
            Block(p, QRectF(27.5, t + 37.5, 26, 16), "F2");
            Wire(p, {QPointF(54, t + 17), QPointF(66, t + 17), QPointF(66, t + 31)}, false);
            Wire(p, {QPointF(54, t + 45), QPointF(66, t + 45), QPointF(66, t + 31)}, false);
            Wire(p, {QPointF(66, t + 31), QPointF(78, t + 31)});
            break;
        default:
            Wire(p, {QPointF(2, t + 17), QPointF(27, t + 17)});
            Wire(p, {QPointF(2, t + 45), QPointF(27, t + 45)});
            Block(p, QRectF(27.5, t + 9.5, 26, 16), "F1");
            Block(p, QRectF(27.5, t + 37.5, 26, 16), "F2");
            Wire(p, {QPointF(54, t + 17), QPointF(78, t + 17)});
            Wire(p, {QPointF(54, t + 45), QPointF(78, t + 45)});
            break;
        }
    }
    return image;
}

QImage MakeVelocityCurve() {
    // Curves 1 to 8, then the fixed velocity: output level over key velocity.
    constexpr int kW = 60, kH = 44, kFrames = 9;
    static const double exponents[8] = {4.0, 2.6, 1.8, 1.35, 1.0, 0.72, 0.5, 0.3};
    QImage image = NewImage(kW, kH * kFrames);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    for (int f = 0; f < kFrames; ++f) {
        const QRectF box(4.5, f * kH + 3.5, kW - 9, kH - 8);
        p.setPen(QPen(colour::kFrame, 1));
        p.setBrush(colour::kLcd);
        p.drawRect(box);
        p.setPen(QPen(QColor(0x28, 0x3c, 0x48), 1, Qt::DotLine));
        p.drawLine(box.bottomLeft(), box.topRight());
        QPolygonF curve;
        for (int i = 0; i <= 40; ++i) {
            const double x = i / 40.0;
            const double y = f < 8 ? std::pow(x, exponents[f]) : 0.75;
            curve << QPointF(box.left() + 1 + x * (box.width() - 2),
                             box.bottom() - 1 - y * (box.height() - 2));
        }
        p.setPen(QPen(colour::kLcdText, 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(curve);
    }
    return image;
}

QImage MakeBracketLabel(int width, const char* text) {
    // A printed bracket under a group of keys with the group's name in its middle.
    constexpr int kH = 14;
    QImage image = NewImage(width, kH);
    QPainter p(&image);
    const QFont font = LegendFont(8);
    const int tw = QFontMetrics(font).horizontalAdvance(QString::fromLatin1(text)) + 8;
    const int mid = width / 2;
    p.setPen(QPen(colour::kLegendDim, 1));
    p.drawLine(1, 1, 1, 6);
    p.drawLine(width - 2, 1, width - 2, 6);
    p.drawLine(1, 6, mid - tw / 2, 6);
    p.drawLine(mid + tw / 2, 6, width - 2, 6);
    Text(p, QRectF(mid - tw / 2, 0, tw, 13), QString::fromLatin1(text), 8, colour::kLegend);
    return image;
}

QImage MakeLogo(const char* first, const char* rest) {
    // Right-aligned: the window draws it at its right edge - 220.
    constexpr int kW = 200, kH = 24;
    QImage image = NewImage(kW, kH);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    QFont big(QStringLiteral("DejaVu Sans"));
    big.setPixelSize(18);
    big.setBold(true);
    QFont small = LegendFont(11);
    small.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    const QString head = QString::fromLatin1(first);
    const QString tail = QString::fromLatin1(rest);
    const int hw = QFontMetrics(big).horizontalAdvance(head);
    const int tw = QFontMetrics(small).horizontalAdvance(tail);
    const int x0 = kW - 4 - tw - 6 - hw;
    p.setFont(big);
    p.setPen(colour::kAccent);
    p.drawText(QRect(x0, 0, hw + 2, kH), Qt::AlignLeft | Qt::AlignVCenter, head);
    p.setFont(small);
    p.setPen(colour::kLegend);
    p.drawText(QRect(x0 + hw + 6, 1, tw + 4, kH), Qt::AlignLeft | Qt::AlignVCenter, tail);
    return image;
}

QImage MakeIcon() {
    constexpr int kS = 128;
    QImage image = NewImage(kS, kS);
    DrawPanel(image, QRect(8, 8, kS - 16, kS - 16));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    // Cut the panel to a rounded square.
    QImage mask = NewImage(kS, kS);
    {
        QPainter m(&mask);
        m.setRenderHint(QPainter::Antialiasing, true);
        m.setPen(Qt::NoPen);
        m.setBrush(Qt::white);
        m.drawRoundedRect(QRectF(8, 8, kS - 16, kS - 16), 18, 18);
    }
    p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    p.drawImage(0, 0, mask);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.setPen(QPen(colour::kFrame, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(9, 9, kS - 18, kS - 18), 17, 17);
    // A knob with its scale, and the program's initials.
    DrawKnobScale(p, 64, 56, 34, true);
    QRadialGradient dome(QPointF(56, 46), 34);
    dome.setColorAt(0, QColor(0x50, 0x52, 0x56));
    dome.setColorAt(0.6, QColor(0x1a, 0x1b, 0x1d));
    dome.setColorAt(1, QColor(0x06, 0x06, 0x07));
    p.setPen(QPen(Qt::black, 1.5));
    p.setBrush(dome);
    p.drawEllipse(QPointF(64, 56), 26, 26);
    p.setPen(QPen(QColor(0xf4, 0xf4, 0xf0), 5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(64 + 8 * 0.64, 56 - 8 * 0.77), QPointF(64 + 23 * 0.64, 56 - 23 * 0.77));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(24);
    font.setBold(true);
    p.setFont(font);
    p.setPen(colour::kAccent);
    p.drawText(QRect(8, 88, kS - 16, 30), Qt::AlignCenter, QStringLiteral("Q7"));
    return image;
}

} // namespace q7art
