/*
 * Paints the editor's knobs, lamps, keys and slider thumbs in code. Most makers build a strip of
 * equal frames stacked downwards, where frame n starts at n * height, and the order of the frames
 * is a contract with the controls that show them. Small helpers paint one lamp, key body or arrow
 * at a given place; the makers decide the place, the state and the look. Disabled pictures use the
 * same drawing code, with colours passed through Dimmed.
 */
#include "Controls.h"

#include "Paint.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace q7art {

namespace {

constexpr double kDegree = std::numbers::pi / 180.0;

// Lower contrast for the disabled pictures: every colour moves towards the panel.
QColor Dimmed(const QColor& c, bool dim) {
    if (!dim)
        return c;
    // One part of the colour to two parts of the panel, with the alpha kept: a channel of 240 over
    // a panel value of 60 becomes (240 + 120) / 3 = 120.
    const QColor p = colour::kPanel;
    return QColor((c.red() + 2 * p.red()) / 3, (c.green() + 2 * p.green()) / 3,
                  (c.blue() + 2 * p.blue()) / 3, c.alpha());
}

// Paints from back to front: halo, then glass with its dark rim. Save and restore keep the pen,
// brush and antialiasing of the caller unchanged, so lamps can be drawn in the middle of other
// work.
void DrawLamp(QPainter& p, const QRectF& r, bool lit, bool dim) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    // A disabled lamp gets no halo even when it is on. The halo reaches 2 pixels beyond r on each
    // side, so callers leave that much room where it must not touch a neighbouring frame.
    if (lit && !dim) {
        // A soft halo around a lit lamp.
        QRadialGradient halo(r.center(), r.width() * 0.9);
        halo.setColorAt(0, QColor(0xff, 0x40, 0x20, 110));
        halo.setColorAt(1, QColor(0xff, 0x40, 0x20, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(halo);
        p.drawRoundedRect(r.adjusted(-2, -2, 2, 2), 3, 3);
    }
    p.setPen(QPen(Dimmed(QColor(0x0a, 0x0a, 0x0a), dim), 1));
    QLinearGradient glass(r.topLeft(), r.bottomLeft());
    if (lit) {
        glass.setColorAt(0, Dimmed(QColor(0xff, 0xb0, 0x98), dim));
        glass.setColorAt(0.45, Dimmed(colour::kLedRed, dim));
        glass.setColorAt(1, Dimmed(QColor(0xc0, 0x1c, 0x10), dim));
    } else {
        glass.setColorAt(0, Dimmed(QColor(0x6a, 0x30, 0x2a), dim));
        glass.setColorAt(1, Dimmed(colour::kLedOff, dim));
    }
    p.setBrush(glass);
    p.drawRoundedRect(r, 1.5, 1.5);
    p.restore();
}

// The largest legend size up to the key's own that keeps the name clear of the key's edges.
QFont ButtonFont(int height, int width, const char* label) {
    int px = height >= 20 ? 9 : 8;
    QFont font = LegendFont(px);
    // Shrinks one pixel at a time and stops at 6 whether or not the name fits. A key 40 wide
    // leaves 35 pixels for its name.
    while (px > 6 && QFontMetrics(font).horizontalAdvance(QString::fromLatin1(label)) > width - 5)
        font = LegendFont(--px);
    return font;
}

// The body of a key: raised when released; when pressed sunk, darker and with a lit frame.
void DrawKeyBody(QPainter& p, const QRectF& r, bool pressed, bool dim) {
    // The rectangle is expected on half-pixel coordinates, which lets the one-pixel outline fill
    // whole pixels instead of blurring over two.
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    QLinearGradient body(r.topLeft(), r.bottomLeft());
    if (pressed) {
        body.setColorAt(0, Dimmed(QColor(0x1e, 0x20, 0x23), dim));
        body.setColorAt(1, Dimmed(QColor(0x2c, 0x2e, 0x32), dim));
    } else {
        body.setColorAt(0, Dimmed(QColor(0x5a, 0x5e, 0x64), dim));
        body.setColorAt(1, Dimmed(QColor(0x36, 0x39, 0x3e), dim));
    }
    p.setPen(QPen(Dimmed(QColor(0x08, 0x08, 0x0a), dim), 1));
    p.setBrush(body);
    p.drawRoundedRect(r, 2.5, 2.5);
    if (pressed) {
        p.setPen(QPen(Dimmed(colour::kAccent, dim), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 2, 2);
    } else {
        p.setPen(QPen(Dimmed(QColor(0x86, 0x8a, 0x90), dim), 1));
        // The highlight starts and ends 2.5 pixels in, the radius of the corners, so that it does
        // not run across their curves.
        p.drawLine(QPointF(r.left() + 2.5, r.top() + 1), QPointF(r.right() - 2.5, r.top() + 1));
    }
    p.restore();
}

// The direction must not be null, since a string is built from it; anything other than up, down or
// left gives an arrow to the right.
void DrawArrow(QPainter& p, const QRectF& r, const char* direction, const QColor& c) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    const QPointF m = r.center();
    // The tip lies s from the centre and the base 0.7 s behind it, 2.4 s wide. In a key of 30 by
    // 20 pixels s is 4.4.
    const double s = std::min(r.width(), r.height()) * 0.22;
    QPolygonF tri;
    const std::string d = direction;
    if (d == "up")
        tri << QPointF(m.x(), m.y() - s) << QPointF(m.x() + s * 1.2, m.y() + s * 0.7)
            << QPointF(m.x() - s * 1.2, m.y() + s * 0.7);
    else if (d == "down")
        tri << QPointF(m.x(), m.y() + s) << QPointF(m.x() + s * 1.2, m.y() - s * 0.7)
            << QPointF(m.x() - s * 1.2, m.y() - s * 0.7);
    else if (d == "left")
        tri << QPointF(m.x() - s, m.y()) << QPointF(m.x() + s * 0.7, m.y() - s * 1.2)
            << QPointF(m.x() + s * 0.7, m.y() + s * 1.2);
    else
        tri << QPointF(m.x() + s, m.y()) << QPointF(m.x() - s * 0.7, m.y() - s * 1.2)
            << QPointF(m.x() - s * 0.7, m.y() + s * 1.2);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPolygon(tri);
    p.restore();
}

// Calls draw(state, pressed, top) for the four frames of a two-state switch strip, in the
// order the switches read them: off, off pressed, on, on pressed.
template <class Draw> void EachSwitchFrame(int height, Draw draw) {
    // The switch state counts double: on and released is frame 2, so with a height of 20 it starts
    // at 40.
    for (int state = 0; state < 2; ++state)
        for (int pressed = 0; pressed < 2; ++pressed)
            draw(state == 1, pressed == 1, (state * 2 + pressed) * height);
}

// One frame of a key of any kind, in the rectangle r of the strip.
void DrawKey(QPainter& p, const QRect& frame, ButtonKind kind, const char* label, bool pressed,
             bool dim) {
    // A one-pixel pen is centred on its path. Half a pixel inwards puts the outline on whole
    // pixels and keeps it from spilling into the next frame.
    const QRectF r = QRectF(frame).adjusted(0.5, 0.5, -0.5, -0.5);
    const QColor ink = Dimmed(colour::kLegend, dim);
    QRect text = frame;
    // The legend or arrow moves down with the pressed key; the outline stays where it is.
    if (pressed)
        text.translate(0, 1);
    switch (kind) {
    case ButtonKind::Panel:
    case ButtonKind::Arrow:
        DrawKeyBody(p, r, pressed, dim);
        if (kind == ButtonKind::Arrow) {
            DrawArrow(p, QRectF(text), label, ink);
        } else if (label && *label) {
            // An empty name leaves a bare key. MakeSwitch relies on this, passing "" and then
            // adding the lamp and name itself.
            p.setFont(ButtonFont(frame.height(), frame.width(), label));
            p.setPen(ink);
            p.drawText(text, Qt::AlignCenter, QString::fromLatin1(label));
        }
        break;
    case ButtonKind::Frame: {
        // The face is tinted glass over the panel, so the name printed there shows through.
        p.save();
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(QPen(Dimmed(QColor(0x08, 0x08, 0x0a), dim), 1));
        // The alpha values do the work here: 120 darkens the panel beneath a pressed key, 36 lays
        // a faint sheen on a released one. An opaque fill would hide the printed name.
        p.setBrush(pressed ? QColor(0, 0, 0, 120) : QColor(0x90, 0x98, 0xa0, 36));
        p.drawRoundedRect(r, 2.5, 2.5);
        p.setBrush(Qt::NoBrush);
        if (pressed) {
            p.setPen(QPen(Dimmed(colour::kAccent, dim), 1));
            p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 2, 2);
        } else {
            p.setPen(QPen(Dimmed(QColor(0x9a, 0x9e, 0xa4), dim), 1));
            p.drawLine(QPointF(r.left() + 2.5, r.top() + 1), QPointF(r.right() - 2.5, r.top() + 1));
            p.setPen(QPen(Dimmed(QColor(0x10, 0x10, 0x12), dim), 1));
            p.drawLine(QPointF(r.left() + 2.5, r.bottom() - 1),
                       QPointF(r.right() - 2.5, r.bottom() - 1));
        }
        p.restore();
        break;
    }
    case ButtonKind::Lcd: {
        p.save();
        p.setRenderHint(QPainter::Antialiasing, true);
        const QColor glow = Dimmed(colour::kLcdText, dim);
        p.setPen(QPen(Dimmed(QColor(0x5c, 0x78, 0x88), dim), 1));
        // Pressing inverts the key: the face takes the text colour and the text below takes the
        // face colour.
        p.setBrush(pressed ? glow : Dimmed(colour::kLcd, dim));
        p.drawRoundedRect(r, 2, 2);
        if (!pressed) {
            p.setPen(QPen(Dimmed(QColor(0x22, 0x36, 0x42), dim), 1));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(r.adjusted(1.5, 1.5, -1.5, -1.5), 1, 1);
        }
        // The height is reduced by 2 for the double border, so an LCD key must be 22 high before
        // its name starts at 9 pixels rather than 8.
        p.setFont(ButtonFont(frame.height() - 2, frame.width(), label));
        p.setPen(pressed ? colour::kLcd : glow);
        p.drawText(text, Qt::AlignCenter, QString::fromLatin1(label));
        p.restore();
        break;
    }
    }
}

} // namespace

// The radii below are fixed pixels and do not grow with the frame: the side ticks reach 14.2 from
// the centre, so a frame narrower than about 30 cuts them off.
QImage MakeKnob(int width, int height, Look look) {
    const bool dim = look == Look::Dim;
    QImage image = NewImage(width, height * kKnobFrames);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    for (int f = 0; f < kKnobFrames; ++f) {
        const double cx = width / 2.0;
        // The halving is done in integers, so the centre has the same fraction in each frame and
        // the knob does not wobble as it turns: a height of 33 gives 16 - 1 = 15 below the frame's
        // top.
        const double cy = f * height + height / 2 - 1.0;
        // The scale: eleven ticks over the 300-degree travel, the ends and centre longer.
        for (int i = 0; i <= 10; ++i) {
            // Angles run clockwise from straight up, hence sine for x and minus cosine for y. Tick
            // 0 is at -150 degrees, lower left, tick 5 at the top and tick 10 at +150, lower
            // right.
            const double a = (-150.0 + 30.0 * i) * kDegree;
            const bool major = i == 0 || i == 5 || i == 10;
            const double r0 = major ? 11.5 : 12.2;
            p.setPen(
                QPen(Dimmed(major ? colour::kLegend : colour::kLegendDim, dim), major ? 1.3 : 1.0));
            p.drawLine(QPointF(cx + r0 * std::sin(a), cy - r0 * std::cos(a)),
                       QPointF(cx + 14.2 * std::sin(a), cy - 14.2 * std::cos(a)));
        }
        // A black knob with a shallow dome and a bright rim above.
        QRadialGradient dome(QPointF(cx - 3, cy - 4), 13);
        dome.setColorAt(0, Dimmed(QColor(0x48, 0x4a, 0x4e), dim));
        dome.setColorAt(0.6, Dimmed(QColor(0x1a, 0x1b, 0x1d), dim));
        dome.setColorAt(1, Dimmed(QColor(0x08, 0x08, 0x09), dim));
        p.setPen(QPen(Dimmed(QColor(0x02, 0x02, 0x02), dim), 1));
        p.setBrush(dome);
        p.drawEllipse(QPointF(cx, cy), 9.8, 9.8);
        p.setPen(QPen(Dimmed(QColor(0x70, 0x72, 0x76), dim), 0.8));
        p.setBrush(Qt::NoBrush);
        // Qt counts arcs in sixteenths of a degree, anticlockwise from three o'clock: from 40 over
        // 100 degrees ends at 140, which centres the rim light on the top.
        p.drawArc(QRectF(cx - 8.6, cy - 8.6, 17.2, 17.2), 40 * 16, 100 * 16);
        // The pointer, from the middle to the rim.
        const double a = (-150.0 + 300.0 * f / (kKnobFrames - 1)) * kDegree;
        // Dividing by the frame count less one makes the first and last frames land exactly on the
        // end ticks, -150 and +150 degrees; it also requires more than one frame.
        const QPointF inner(cx + 2.5 * std::sin(a), cy - 2.5 * std::cos(a));
        const QPointF outer(cx + 9.0 * std::sin(a), cy - 9.0 * std::cos(a));
        if (look == Look::InEdit) {
            // A wide translucent stroke goes down first as a glow; the pen set after it draws the
            // bright core along the same line, in the call shared with the other looks.
            p.setPen(QPen(QColor(0xff, 0x9a, 0x30, 90), 4.0, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(inner, outer);
            p.setPen(QPen(QColor(0xff, 0xc8, 0x60), 2.0, Qt::SolidLine, Qt::RoundCap));
        } else {
            p.setPen(QPen(Dimmed(QColor(0xf4, 0xf4, 0xf0), dim), 2.0, Qt::SolidLine, Qt::RoundCap));
        }
        p.drawLine(inner, outer);
    }
    return image;
}

QImage MakeLedButton(int width, int height, bool dim) {
    QImage image = NewImage(width, height * 4);
    QPainter p(&image);
    // Only the lamp at the left is drawn: the panel under the rest carries the name, and a
    // narrow LED shows just the left part of the strip.
    EachSwitchFrame(height, [&](bool on, bool pressed, int top) {
        QRectF lamp(1.5, top + 2.5, 9, 6);
        if (pressed)
            lamp.translate(0, 0.5);
        DrawLamp(p, lamp, on, dim);
        if (pressed) {
            p.setPen(QPen(Dimmed(colour::kAccent, dim), 1));
            p.setBrush(Qt::NoBrush);
            // The pressed frame ends at x = 11.5, so it stays whole in an LED that shows just the
            // first 12 pixels of the strip.
            p.drawRoundedRect(QRectF(0.5, top + 0.5, 11, height - 1), 2, 2);
        }
    });
    return image;
}

QImage MakeLedStep(int width, int height) {
    constexpr int kFrames = 16;
    QImage image = NewImage(width, height * kFrames);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    for (int f = 0; f < kFrames; ++f) {
        // Frame 0 is dark, frame 15 fully lit; between them the lamp glows in steps.
        const double level = f / double(kFrames - 1);
        // The side margins of 3.5 pixels hold the halo, which spreads 2.5 pixels beyond the lamp.
        const QRectF lamp(3.5, f * height + 1.5, width - 7, height - 3);
        // From (0.29, 0.11, 0.09) when dark to (1.0, 0.23, 0.17) when fully lit. The pairs must
        // not add up to more than 1, the top of the range fromRgbF accepts.
        QColor c = QColor::fromRgbF(0.29 + 0.71 * level, 0.11 + 0.12 * level, 0.09 + 0.08 * level);
        if (f > 0) {
            QColor halo = colour::kLedRed;
            halo.setAlphaF(0.45 * level);
            p.setPen(Qt::NoPen);
            p.setBrush(halo);
            p.drawRoundedRect(lamp.adjusted(-2.5, -1.5, 2.5, 1.5), 3, 3);
        }
        p.setPen(QPen(QColor(0x0a, 0x0a, 0x0a), 1));
        p.setBrush(c);
        p.drawRoundedRect(lamp, 1.5, 1.5);
        // The reflection brightens with the lamp, from an alpha of 40 in frame 0 to 160 in frame
        // 15.
        p.setPen(QPen(QColor(255, 255, 255, int(40 + 120 * level)), 1));
        p.drawLine(QPointF(lamp.left() + 2, lamp.top() + 1.5),
                   QPointF(lamp.right() - 2, lamp.top() + 1.5));
    }
    return image;
}

QImage MakeButton(int width, int height, ButtonKind kind, const char* label, bool dim) {
    QImage image = NewImage(width, height * 2);
    QPainter p(&image);
    // Two frames, released above pressed; a button has no on state, so it does not use the
    // four-frame order of the switches.
    for (int pressed = 0; pressed < 2; ++pressed)
        DrawKey(p, QRect(0, pressed * height, width, height), kind, label, pressed, dim);
    return image;
}

QImage MakeSwitch(int width, int height, ButtonKind kind, const char* label, bool dim) {
    QImage image = NewImage(width, height * 4);
    QPainter p(&image);
    const bool hasLabel = label && *label;
    EachSwitchFrame(height, [&](bool on, bool pressed, int top) {
        const QRect frame(0, top, width, height);
        // Drawn without its name, because the name has to make room for the lamp and is placed
        // further down.
        DrawKey(p, frame, kind, "", pressed, dim);
        // With a name the lamp sits left of it; without, the lamp is centred on the key.
        const double lampW = hasLabel ? 7 : std::min(12, width - 10);
        const double lampH = 4;
        // A bare key 30 wide has a lamp of 12 at x = 9; one 18 wide has a lamp of 8 at x = 5.
        const double lampX = hasLabel ? 5 : (width - lampW) / 2;
        DrawLamp(p, QRectF(lampX, top + (height - lampH) / 2 + (pressed ? 1 : 0), lampW, lampH), on,
                 dim);
        if (hasLabel) {
            // The lamp covers x = 5 to 12, and the name's area begins at 15, three pixels clear of
            // it.
            const QRect text = frame.adjusted(int(lampW) + 8, pressed ? 1 : 0, -2, 0);
            // The 4 gives back most of the 5 pixels ButtonFont keeps free, as this area already
            // excludes the lamp and right edge: a key 60 wide has 43 for the name, and the limit
            // is 43 + 4 - 5 = 42.
            p.setFont(ButtonFont(height, text.width() + 4, label));
            p.setPen(kind == ButtonKind::Lcd
                         ? (pressed ? colour::kLcd : Dimmed(colour::kLcdText, dim))
                         : Dimmed(colour::kLegend, dim));
            p.drawText(text, Qt::AlignCenter, QString::fromLatin1(label));
        }
    });
    return image;
}

QImage MakeTrigger(int width, int height, bool dim) {
    // A small key with its lamp on the key itself.
    QImage image = NewImage(width, height * 4);
    QPainter p(&image);
    EachSwitchFrame(height, [&](bool on, bool pressed, int top) {
        DrawKeyBody(p, QRectF(1.5, top + 0.5, width - 3, height - 1), pressed, dim);
        // The pressed flag counts as 0 or 1 here and sinks the lamp by one pixel together with the
        // key.
        DrawLamp(p, QRectF(width / 2.0 - 4, top + height / 2.0 - 2 + pressed, 8, 4), on, dim);
    });
    return image;
}

// A single picture rather than a strip: the thumb has no pressed frame. The key flag changes
// nothing but the colour of the centre mark, accent instead of near white.
QImage MakeSliderThumb(int width, int height, bool key, bool dim) {
    QImage image = NewImage(width, height);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    const QRectF r(1.5, 0.5, width - 3, height - 1);
    QLinearGradient cap(r.topLeft(), r.bottomLeft());
    cap.setColorAt(0, Dimmed(QColor(0x6a, 0x6e, 0x74), dim));
    cap.setColorAt(0.5, Dimmed(QColor(0x3a, 0x3d, 0x42), dim));
    cap.setColorAt(1, Dimmed(QColor(0x1c, 0x1d, 0x20), dim));
    p.setPen(QPen(Dimmed(QColor(0x06, 0x06, 0x08), dim), 1));
    p.setBrush(cap);
    p.drawRoundedRect(r, 1.5, 1.5);
    p.setPen(QPen(Dimmed(key ? colour::kAccent : QColor(0xf0, 0xf0, 0xec), dim), 1.6));
    // Halved in floating point, so the mark lies on the exact middle for odd heights too: 11 gives
    // 5.5.
    p.drawLine(QPointF(3, height / 2.0), QPointF(width - 3, height / 2.0));
    return image;
}

} // namespace q7art
