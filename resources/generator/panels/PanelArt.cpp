/*
 * Paints a window's background from its placement table, so that the print lines up with the
 * controls laid out from the same table. DrawPlacement leads: panel, title, frames, displays, then
 * what lies beneath the controls, and the legends and labels last, each layer over the one before.
 * The drawing helpers here save and restore the painter, so no pen, font or clip leaks from one to
 * the next.
 */
#include "panels/PanelArt.h"

#include "Paint.h"
#include "placement/PlacementCheck.h"

#include <QPainterPath>
#include <QStringList>

namespace q7art {

using namespace q7::placement;

namespace {

// Letter size for legends, labels and frame titles; the distance between lines is kLegendHeight.
constexpr int kPrintPixels = 7;

// The legend font at a stretch that keeps the widest line inside width.
QFont FittedFont(const QStringList& lines, int width, int pixelSize, bool bold = true) {
    QFont font = LegendFont(pixelSize, bold);
    int widest = 0;
    for (const QString& line : lines)
        widest = std::max(widest, QFontMetrics(font).horizontalAdvance(line));
    // One stretch serves all lines, so they match. A widest line of 80 in a width of 60 gives 60 *
    // 100 / 80 = 75 percent; at 200 it would be 30, and the floor of 50 applies, so such a line
    // may still overrun.
    if (widest > width && widest > 0)
        font.setStretch(std::max(50, width * 100 / widest));
    return font;
}

void DrawNameplate(QPainter& p, const char* title) {
    const QRect box = ToQRect(titleRect(title));
    p.save();
    QFont font = FittedFont({QString::fromLatin1(title)}, box.width(), 13);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
    p.setFont(font);
    p.setPen(colour::kLegend);
    p.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, QString::fromLatin1(title));
    p.setPen(QPen(colour::kAccent, 2));
    p.drawLine(box.left(), box.bottom() + 3, box.left() + 24, box.bottom() + 3);
    p.restore();
}

} // namespace

void DrawPrinted(QPainter& p, const QRect& box, const char* text, int flags, const QColor& colour) {
    const QStringList lines = QString::fromLatin1(text).split(QLatin1Char('\n'));
    p.save();
    p.setFont(FittedFont(lines, box.width(), kPrintPixels));
    p.setPen(colour);
    for (int i = 0; i < lines.size(); ++i) {
        // Lines run down from the top of the box and its height is not used, so a text with more
        // lines than planned grows downwards.
        const QRect line(box.left(), box.top() + i * kLegendHeight, box.width(), kLegendHeight);
        p.drawText(line, flags | Qt::AlignVCenter | Qt::TextDontClip, lines[i]);
    }
    p.restore();
}

void DrawFrame(QPainter& p, const Frame& frame) {
    const QRect r = ToQRect(frame.rect);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    QPainterPath outline;
    // The half pixel puts a 1-pixel pen on pixel centres, which keeps straight edges sharp under
    // antialiasing.
    outline.addRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    // A faint shadow line inside the printed one gives the frame a little depth.
    QPainterPath inner;
    inner.addRoundedRect(QRectF(r).adjusted(1.5, 1.5, -1.5, -1.5), 2, 2);
    if (frame.title != nullptr) {
        const QRect gap = ToQRect(frameTitleRect(frame));
        // The clip leaves out the title's box, so both outlines break there instead of running
        // through the text.
        p.setClipRegion(QRegion(r.adjusted(-2, -2, 2, 2)).subtracted(QRegion(gap)));
    }
    p.setPen(QPen(QColor(0, 0, 0, 90), 1));
    p.drawPath(inner);
    p.setPen(QPen(colour::kFrame, 1));
    p.drawPath(outline);
    p.setClipping(false);
    p.restore();
    // The title has to wait until the clip is gone, as the clip shuts out the very box it is
    // printed in.
    if (frame.title != nullptr) {
        const QRect gap = ToQRect(frameTitleRect(frame));
        DrawPrinted(p, gap, frame.title, Qt::AlignHCenter, colour::kAccent);
    }
}

void DrawGrip(QPainter& p, const QRect& r) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    const QRectF body = QRectF(r).adjusted(1.5, 1.5, -1.5, -1.5);
    QLinearGradient face(body.topLeft(), body.bottomLeft());
    face.setColorAt(0, QColor(0x4a, 0x4d, 0x53));
    face.setColorAt(1, QColor(0x30, 0x32, 0x36));
    p.setPen(QPen(QColor(0x10, 0x10, 0x12), 1));
    p.setBrush(face);
    p.drawRoundedRect(body, 3, 3);
    p.setPen(QPen(colour::kAccent, 1));
    p.drawLine(QPointF(body.left() + 3, body.top() + 1), QPointF(body.right() - 3, body.top() + 1));
    // Two columns of grip dots.
    const double cx = body.center().x();
    // For a grip 20 high the body is 17, so rows fall at 5, 8.5 and 12 below its top; 15.5 is past
    // the limit of 14.
    for (double y = body.top() + 5; y < body.bottom() - 3; y += 3.5)
        for (double dx : {-3.0, 0.0, 3.0}) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0x14, 0x14, 0x16));
            // The dark dot goes first, larger and slightly lower, so a rim of shade stays under
            // the light one.
            p.drawEllipse(QPointF(cx + dx, y + 0.6), 1.0, 1.0);
            p.setBrush(QColor(0x80, 0x84, 0x8a));
            p.drawEllipse(QPointF(cx + dx, y), 0.8, 0.8);
        }
    p.restore();
}

void DrawSliderSlot(QPainter& p, const QRect& r) {
    p.save();
    const int cx = r.center().x();
    // Ticks at the left of the slot every eighth of the travel, longer at the ends and middle;
    // sliders stand close together, so the right side stays clear.
    for (int i = 0; i <= 8; ++i) {
        // With a height of 91 the ticks stand 10 apart, from top + 5 to top + 85, which leaves 5
        // pixels at either end. Multiplying before dividing keeps rounding errors from adding up.
        const int y = r.top() + 5 + (r.height() - 11) * i / 8;
        const bool major = i % 4 == 0;
        p.setPen(major ? colour::kLegend : colour::kLegendDim);
        p.drawLine(cx - (major ? 8 : 6), y, cx - 4, y);
    }
    // The slot covers cx - 2 to cx + 2, one pixel clear of the ticks, which end at cx - 4.
    DrawRecess(p, QRect(cx - 2, r.top() + 2, 5, r.height() - 4), 2);
    p.restore();
}

void DrawPlacement(QImage& image, const WindowPlacement& w) {
    // Called before the painter opens, since Qt allows only one active painter on an image.
    DrawWindowPanel(image);
    QPainter p(&image);
    if (w.title != nullptr)
        DrawNameplate(p, w.title);
    for (const Frame& f : w.frames)
        DrawFrame(p, f);
    for (const Rect& d : w.displays)
        DrawLcdWindow(p, ToQRect(d));
    for (const Placement& c : w.controls) {
        if (!c.visible)
            continue;
        // Tested first, so a control with an LCD window gets that even if it is a slider or drag
        // handle.
        if (hasLcdWindow(w, c))
            DrawLcdWindow(p, ToQRect(c.rect));
        else if (c.kind == Kind::Slider)
            DrawSliderSlot(p, ToQRect(c.rect));
        else if (c.kind == Kind::DragHandle)
            DrawGrip(p, ToQRect(c.rect));
    }
    // A second pass, so that no window or slot drawn for a later control can cover a legend.
    for (const Placement& c : w.controls) {
        if (!c.visible || c.legend == nullptr || c.side == Side::None)
            continue;
        // Side legends are set towards their control: one on the left ends beside it, one on the
        // right starts beside it.
        const int align = c.side == Side::Left                              ? Qt::AlignRight
                          : c.side == Side::Right                           ? Qt::AlignLeft
                          : (c.side == Side::Inside && c.kind == Kind::Led) ? Qt::AlignLeft
                                                                            : Qt::AlignHCenter;
        DrawPrinted(p, ToQRect(legendRect(c)), c.legend, align, colour::kLegend);
    }
    // A label gives only a point; legendBox works out the box from the text.
    for (const Label& l : w.labels)
        DrawPrinted(p, ToQRect(legendBox(l.text, l.x, l.y)), l.text, Qt::AlignLeft,
                    colour::kLegendDim);
}

} // namespace q7art
