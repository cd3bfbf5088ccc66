/*
 * Paints the pictures that show a choice or a name: tabs, keyboard zones, oscillator nameplates,
 * filter routings, velocity curves, bracket labels, logos and the icon. The multi-state ones
 * allocate one image of frame height times frame count and draw frame f shifted down by f * h, so
 * the loop order is the frame order a user of the strip must index by. Nothing clips a frame, so a
 * drawing taller than h would run into its neighbour. The local helpers Text, Block and Wire
 * change the painter's pen, brush or font and leave it so; callers set what they need again before
 * drawing on.
 */
#include "Pictures.h"

#include "Paint.h"

#include <QLinearGradient>
#include <QPainterPath>

#include <cmath>
#include <iterator>

namespace q7art {

namespace {

// Takes a QRectF so that text can be centred in boxes lying on half pixels, which the integer
// rectangle of DrawLegendIn could not express.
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

// Draws the path and, if asked, an arrow head whose tip is the last point. The last two points
// must differ, since the head's direction is their difference divided by its length.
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
    // The head is 4 long and 5 wide. For a wire from (2, 31) to (26, 31), d is (1, 0) and n is (0,
    // 1), so the corners are (26, 31), (22, 33.5) and (22, 28.5).
    head << end << end - d * 4 + n * 2.5 << end - d * 4 - n * 2.5;
    p.setPen(Qt::NoPen);
    p.setBrush(colour::kLegend);
    p.drawPolygon(head);
}

} // namespace

QImage MakePageSelectTab(int w, int h) {
    // Drawn at (6, 3) of the page selector, under the two tabs at (24, 5) and (90, 5).
    constexpr int kTabX[2] = {18, 84};
    // Tab positions minus the picture's own origin: 24 - 6 = 18, 90 - 6 = 84 and 5 - 3 = 2. Moving
    // either on the page means changing these.
    constexpr int kTabY = 2, kTabW = 51, kTabH = 29;
    const char* const names[2] = {"PROGRAM", "GLOBAL"};
    QImage image = NewImage(w, h * 2);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    for (int shown = 0; shown < 2; ++shown) {
        const int top = shown * h;
        p.setPen(QPen(colour::kFrame, 1));
        // The page's top edge, at 31.5 within the frame. It is drawn before the tabs so that the
        // selected one can paint over it.
        p.drawLine(QPointF(0, top + kTabY + kTabH + 0.5), QPointF(w, top + kTabY + kTabH + 0.5));
        for (int t = 0; t < 2; ++t) {
            const bool on = t == shown;
            // The selected tab reaches down to 32.5 and covers the line at 31.5, so it looks
            // joined to the page. The other ends at 30.5 and leaves the line visible.
            const QRectF r(kTabX[t] + 0.5, top + kTabY + 0.5, kTabW - 1, kTabH + (on ? 1 : -1));
            QPainterPath tab;
            // The path starts at the bottom left and is never closed: the fill still covers the
            // whole tab, but no outline is drawn along its foot.
            tab.moveTo(r.bottomLeft());
            tab.lineTo(r.left(), r.top() + 4);
            tab.quadTo(r.topLeft(), QPointF(r.left() + 4, r.top()));
            tab.lineTo(r.right() - 4, r.top());
            tab.quadTo(r.topRight(), QPointF(r.right(), r.top() + 4));
            tab.lineTo(r.bottomRight());
            QLinearGradient fill(r.topLeft(), r.bottomLeft());
            fill.setColorAt(0, on ? QColor(0x4e, 0x52, 0x58) : QColor(0x26, 0x28, 0x2b));
            // The selected tab fades into the plain panel colour, so it blends with the page below
            // it.
            fill.setColorAt(1, on ? colour::kPanel : QColor(0x1c, 0x1d, 0x20));
            p.setPen(QPen(on ? colour::kFrame : QColor(0x50, 0x52, 0x56), 1));
            p.setBrush(fill);
            p.drawPath(tab);
            if (on) {
                p.setPen(QPen(colour::kAccent, 2));
                p.drawLine(QPointF(r.left() + 4, r.top() + 1.5),
                           QPointF(r.right() - 4, r.top() + 1.5));
            }
            Text(p, r.translated(0, 1), QString::fromLatin1(names[t]), 8,
                 on ? colour::kLegend : colour::kLegendDim);
        }
    }
    return image;
}

QImage MakeVoiceMode(int w, int h) {
    // Which timbre plays where on the keyboard: Single, Layer, Split, Multi.
    QImage image = NewImage(w, h * 4);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    const QColor t1(0xe8, 0x8a, 0x2c), t2(0x5c, 0xb8, 0xe8);
    for (int mode = 0; mode < 4; ++mode) {
        const int top = mode * h;
        // The keyboard stands at the foot of the frame, and the zone bars are placed upwards from
        // its top edge.
        const QRectF keys(1.5, top + h - 15.5, w - 3, 14);
        // Two octaves of keys.
        p.setPen(QPen(QColor(0x10, 0x10, 0x10), 1));
        p.setBrush(QColor(0xe8, 0xe6, 0xe0));
        p.drawRect(keys);
        const double kw = keys.width() / 14.0;
        for (int k = 1; k < 14; ++k)
            p.drawLine(QPointF(keys.left() + k * kw, keys.top()),
                       QPointF(keys.left() + k * kw, keys.bottom()));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x14, 0x14, 0x16));
        for (int k = 0; k < 14; ++k) {
            // Position within the octave, counting white keys from C: 2 is E and 6 is B, which
            // have no black key to their right. The others get one from 0.66 to 1.34 key widths,
            // centred on the border with the next white key. The last key is a B, so nothing
            // sticks out at the right.
            const int n = k % 7;
            if (n != 2 && n != 6)
                p.drawRect(QRectF(keys.left() + (k + 0.66) * kw, keys.top(), kw * 0.68, 8.5));
        }
        // The zones of the two timbres above the keys.
        auto zone = [&](double x0, double x1, int row, const QColor& c, const char* name) {
            // x0 and x1 are fractions of the keyboard's width; row 0 lies just above the keys and
            // row 1 above that. Each row takes 11.5 pixels, 10 for the bar and 1.5 for the gap.
            // The top of row 1 is 38.5 above the frame's lower edge, so h must be at least 39 to
            // hold two rows.
            const QRectF bar(keys.left() + x0 * keys.width(), keys.top() - 11.5 * (row + 1),
                             (x1 - x0) * keys.width(), 10);
            p.setPen(Qt::NoPen);
            p.setBrush(c);
            // Half a pixel off each end leaves a thin gap between two zones that meet, as in the
            // split.
            p.drawRoundedRect(bar.adjusted(0.5, 0, -0.5, 0), 2, 2);
            Text(p, bar, QString::fromLatin1(name), 8, QColor(0x10, 0x10, 0x12));
        };
        switch (mode) {
        case 0:
            zone(0, 1, 0, t1, "T1");
            break;
        case 1:
            zone(0, 1, 0, t1, "T1");
            zone(0, 1, 1, t2, "T2");
            break;
        case 2:
            // Half the width is seven white keys, so each timbre gets one octave.
            zone(0, 0.5, 0, t1, "T1");
            zone(0.5, 1, 0, t2, "T2");
            break;
        default: // each timbre on its own channel
            zone(0, 1, 0, t1, "T1");
            zone(0, 1, 1, t2, "T2 MIDI CH");
            break;
        }
    }
    return image;
}

QImage MakeTimbreOsc1(int w, int h) {
    // The nameplate of oscillator 1: the wave, or the modulation that shapes it, by frame.
    static const char* const names[] = {"WAVEFORM", "CROSS MOD",      "UNISON",        "VPM",
                                        "NOISE",    "FORMANT",        "AUDIO IN",      "DRUM PCM",
                                        "VABE",     "PULSE WAVEFORM", "SINE WAVESHAPE"};
    // The name table sets the number of frames: adding a name makes the strip one frame taller,
    // and inserting one shifts the frames after it.
    QImage image = NewImage(w, h * int(std::size(names)));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    for (int f = 0; f < int(std::size(names)); ++f) {
        const QRectF plate(0.5, f * h + 2.5, w - 1, h - 5);
        p.setPen(QPen(colour::kFrame, 1));
        p.setBrush(colour::kPanelShadow);
        p.drawRoundedRect(plate, 3, 3);
        Text(p, plate.adjusted(6, 0, 0, 0), QStringLiteral("OSC 1"), 9, colour::kAccent,
             Qt::AlignLeft | Qt::AlignVCenter);
        // Starts 40 pixels in to stay clear of the fixed text at the left, and is right-aligned so
        // that names of different length end at the same edge.
        Text(p, plate.adjusted(40, 0, -6, 0), QString::fromLatin1(names[f]), 9, colour::kLegend,
             Qt::AlignRight | Qt::AlignVCenter);
    }
    return image;
}

QImage MakeFilterRouting(int w, int h) {
    // Single, Serial, Parallel, Individual: how the two filters sit between the mixer and the
    // amplifier.
    QImage image = NewImage(w, h * 4);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    // The coordinates are fixed and do not scale with w and h, which only size the image. Drawing
    // reaches x = 78 and 54 pixels down in a frame, so both must be at least that large.
    for (int r = 0; r < 4; ++r) {
        const double t = r * h;
        switch (r) {
        case 0:
            // Wires meet the outside of a block's outline: the block at 26.5 has its one-pixel
            // border from 26 to 27, so the wire ends at 26. The right border ends at 53, where the
            // next wire starts.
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
            // No arrow head here, because this piece ends at the fork and not at a block; the two
            // branches carry the heads.
            Wire(p, {QPointF(2, t + 31), QPointF(14, t + 31)}, false);
            Wire(p, {QPointF(14, t + 31), QPointF(14, t + 17), QPointF(27, t + 17)});
            Wire(p, {QPointF(14, t + 31), QPointF(14, t + 45), QPointF(27, t + 45)});
            Block(p, QRectF(27.5, t + 9.5, 26, 16), "F1");
            Block(p, QRectF(27.5, t + 37.5, 26, 16), "F2");
            // Both outputs run without heads to the junction at (66, 31), and the single wire from
            // there carries the arrow.
            Wire(p, {QPointF(54, t + 17), QPointF(66, t + 17), QPointF(66, t + 31)}, false);
            Wire(p, {QPointF(54, t + 45), QPointF(66, t + 45), QPointF(66, t + 31)}, false);
            Wire(p, {QPointF(66, t + 31), QPointF(78, t + 31)});
            break;
        default:
            // The two paths never touch: each filter has its own input and its own output.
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

QImage MakeVelocityCurve(int w, int h) {
    // Curves 1 to 8, then the fixed velocity: output level over key velocity.
    constexpr int kFrames = 9;
    // Exponents above 1 bend the curve below the diagonal and those under 1 lift it above. At half
    // velocity 4.0 gives about 0.06, 1.0 gives 0.5 and 0.3 gives about 0.81.
    static const double exponents[8] = {4.0, 2.6, 1.8, 1.35, 1.0, 0.72, 0.5, 0.3};
    QImage image = NewImage(w, h * kFrames);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    for (int f = 0; f < kFrames; ++f) {
        const QRectF box(4.5, f * h + 3.5, w - 9, h - 8);
        p.setPen(QPen(colour::kFrame, 1));
        p.setBrush(colour::kLcd);
        p.drawRect(box);
        p.setPen(QPen(QColor(0x28, 0x3c, 0x48), 1, Qt::DotLine));
        p.drawLine(box.bottomLeft(), box.topRight());
        QPolygonF curve;
        for (int i = 0; i <= 40; ++i) {
            const double x = i / 40.0;
            // The test on f also guards the table, which has 8 entries for 9 frames; the last
            // frame is a flat line at three quarters of the height.
            const double y = f < 8 ? std::pow(x, exponents[f]) : 0.75;
            // The level is subtracted because y grows downwards. The inset of one pixel keeps the
            // thicker curve off the box's border.
            curve << QPointF(box.left() + 1 + x * (box.width() - 2),
                             box.bottom() - 1 - y * (box.height() - 2));
        }
        p.setPen(QPen(colour::kLcdText, 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(curve);
    }
    return image;
}

QImage MakeBracketLabel(int width, int h, const char* text) {
    // A printed bracket under a group of keys with the group's name in its middle.
    QImage image = NewImage(width, h);
    QPainter p(&image);
    const QFont font = LegendFont(8);
    // The 8 extra pixels leave a gap of about 4 on either side of the text. The result has to fit
    // within the width, or the two halves of the line would run back through the text.
    const int tw = QFontMetrics(font).horizontalAdvance(QString::fromLatin1(text)) + 8;
    const int mid = width / 2;
    p.setPen(QPen(colour::kLegendDim, 1));
    // Antialiasing stays off in this picture, so lines at whole coordinates come out one pixel
    // wide and sharp.
    p.drawLine(1, 1, 1, 6);
    p.drawLine(width - 2, 1, width - 2, 6);
    p.drawLine(1, 6, mid - tw / 2, 6);
    p.drawLine(mid + tw / 2, 6, width - 2, 6);
    // The box is 13 high from the top, which puts the middle of the text level with the line at 6.
    Text(p, QRectF(mid - tw / 2, 0, tw, 13), QString::fromLatin1(text), 8, colour::kLegend);
    return image;
}

QImage MakeLogo(int w, int h, const char* first, const char* rest) {
    // Right-aligned: the window draws it at its right edge - 220.
    QImage image = NewImage(w, h);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    QFont big(QStringLiteral("DejaVu Sans"));
    big.setPixelSize(18);
    big.setBold(true);
    QFont small = LegendFont(11);
    // Must be set before the text is measured, so that the width includes the spacing.
    small.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    const QString head = QString::fromLatin1(first);
    const QString tail = QString::fromLatin1(rest);
    const int hw = QFontMetrics(big).horizontalAdvance(head);
    const int tw = QFontMetrics(small).horizontalAdvance(tail);
    // Worked back from the right edge: margin 4, second text, gap 6, first text. With w = 200, tw
    // = 80 and hw = 40, x0 is 70; the first text ends at 110 and the second runs from 116 to 196.
    // Texts too long for w make x0 negative and run off the left side.
    const int x0 = w - 4 - tw - 6 - hw;
    p.setFont(big);
    p.setPen(colour::kAccent);
    p.drawText(QRect(x0, 0, hw + 2, h), Qt::AlignLeft | Qt::AlignVCenter, head);
    p.setFont(small);
    p.setPen(colour::kLegend);
    // The box is moved down by 1, which sets the smaller text slightly lower than the large one.
    // The extra width is only slack, as the text is left-aligned.
    p.drawText(QRect(x0 + hw + 6, 1, tw + 4, h), Qt::AlignLeft | Qt::AlignVCenter, tail);
    return image;
}

QImage MakeIcon() {
    constexpr int kS = 128;
    QImage image = NewImage(kS, kS);
    // Fills the square before the painter is opened, because the panel is written directly into
    // the image's pixels.
    DrawPanel(image, QRect(8, 8, kS - 16, kS - 16));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    // Cut the panel to a rounded square.
    QImage mask = NewImage(kS, kS);
    {
        // The inner scope ends this painter, so the mask is finished before it is used as a
        // source.
        QPainter m(&mask);
        m.setRenderHint(QPainter::Antialiasing, true);
        m.setPen(Qt::NoPen);
        m.setBrush(Qt::white);
        m.drawRoundedRect(QRectF(8, 8, kS - 16, kS - 16), 18, 18);
    }
    // This mode keeps what is already in the image only where the mask is opaque, so the corners
    // become transparent. The normal mode must be set again afterwards, or later drawing would
    // erase instead of add.
    p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    p.drawImage(0, 0, mask);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.setPen(QPen(colour::kFrame, 2));
    p.setBrush(Qt::NoBrush);
    // One pixel further in than the mask, with a radius one smaller, so the 2-pixel outline lies
    // wholly inside the cut edge.
    p.drawRoundedRect(QRectF(9, 9, kS - 18, kS - 18), 17, 17);
    // A knob with its scale, and the program's initials.
    DrawKnobScale(p, 64, 56, 34, true);
    // The centre of the gradient lies up and to the left of the knob's own centre, so the knob
    // seems lit from there. Beyond radius 34 the last colour simply continues.
    QRadialGradient dome(QPointF(56, 46), 34);
    dome.setColorAt(0, QColor(0x50, 0x52, 0x56));
    dome.setColorAt(0.6, QColor(0x1a, 0x1b, 0x1d));
    dome.setColorAt(1, QColor(0x06, 0x06, 0x07));
    p.setPen(QPen(Qt::black, 1.5));
    p.setBrush(dome);
    p.drawEllipse(QPointF(64, 56), 26, 26);
    p.setPen(QPen(QColor(0xf4, 0xf4, 0xf0), 5, Qt::SolidLine, Qt::RoundCap));
    // (0.64, -0.77) is a direction of length about 1, some 40 degrees clockwise from the top. The
    // line runs from 8 to 23 from the centre; its round cap adds 2.5, which still stays inside the
    // knob's radius of 26.
    p.drawLine(QPointF(64 + 8 * 0.64, 56 - 8 * 0.77), QPointF(64 + 23 * 0.64, 56 - 23 * 0.77));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(24);
    font.setBold(true);
    p.setFont(font);
    p.setPen(colour::kAccent);
    // The scale's lowest ticks end near y = 85, so the text box from 88 to 118 is clear of them
    // and within the panel.
    p.drawText(QRect(8, 88, kS - 16, 30), Qt::AlignCenter, QStringLiteral("Q7"));
    return image;
}

} // namespace q7art
