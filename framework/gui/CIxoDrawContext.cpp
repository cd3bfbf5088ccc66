/*
 * Paints shapes, bitmaps and bitmap-font text straight into the pixels of a CIxoBmp, using a new
 * QPainter for each operation. Pen position, colours, width, alpha and clip stay in the context
 * between calls and are handed to the painter each time. When the port has no pixels, drawing does
 * nothing. CopyBmp, and text through it, also takes one semaphore shared by all contexts; until
 * Initialize has made it, blits run without a lock.
 */
#include "CIxoDrawContext.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <cstring>
#include <numbers>

#include "CIxoBmp.h"
#include "CIxoSemaphore.h"
#include "IxoBmpQt.h"
#include "IxoRefCountedSingleton.h"

namespace {

CIxoSemaphore* g_pDrawSemaphore = nullptr;
int32_t g_iDrawRefCount = 0;

// As a float this lies slightly above two pi, so SweepDegrees limits it to one turn and circles
// close at exactly 360 degrees.
constexpr float kTwoPi = 6.2831855f;

// The painter of one operation: straight-alpha source-over, anti-aliased, with the global alpha.
class PortPainter {
public:
    PortPainter(CIxoBmp* port, float alpha, const tagIxoRect* clip = nullptr)
        : m_image(IxoBmpImage(port)) {
        if (m_image.isNull())
            return;
        m_painter.begin(&m_image);
        m_painter.setRenderHint(QPainter::Antialiasing);
        m_painter.setOpacity(alpha);
        // Right and bottom are exclusive: left 2 and right 10 clip to a width of 8.
        if (clip)
            m_painter.setClipRect(
                QRect(clip->left, clip->top, clip->right - clip->left, clip->bottom - clip->top));
    }
    bool Ok() const { return m_painter.isActive(); }
    QPainter& Get() { return m_painter; }

private:
    // Declared before the painter and so destroyed after it: a painter must end before its image
    // goes away.
    QImage m_image;
    QPainter m_painter;
};

QPen StrokePen(uint32_t color, float width) {
    return QPen(QColor::fromRgba(color), width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
}

// Sweep in the toolkit's sense (degrees, counter-clockwise on the screen positive) of the arc
// that runs from start to end in the given direction; a difference beyond a full turn is one.
double SweepDegrees(float start, float end, bool clockwise) {
    // From 0 to a quarter turn, counter-clockwise gives 90. Clockwise, the difference is negative,
    // fmod and one added turn make it three quarters, and the result is -270. Equal angles give 0,
    // not a full circle.
    double d = clockwise ? double(start) - end : double(end) - start;
    const double turn = 2.0 * std::numbers::pi;
    if (d > turn)
        d = turn;
    else if (d < 0.0)
        d = std::fmod(d, turn) + turn;
    double degrees = d * 180.0 / std::numbers::pi;
    return clockwise ? -degrees : degrees;
}

} // namespace

// Wraps the bitmap's memory without copying it: painting on the image changes the bitmap, and the
// bitmap's pixels must outlive the image. The result is a null image when there are no pixels,
// which callers test for.
QImage IxoBmpImage(CIxoBmp* bmp) {
    if (!bmp || !bmp->GetPixelPtr())
        return QImage();
    return QImage(bmp->GetPixelPtr(), bmp->GetWidth(), bmp->GetHeight(), bmp->GetRowBytes(),
                  QImage::Format_ARGB32);
}

CIxoDrawContext::CIxoDrawContext(CIxoBmp* port) : m_pPort(port) {}

CIxoDrawContext::~CIxoDrawContext() = default;

void CIxoDrawContext::MoveTo(float x, float y) {
    m_fCurrentX = x;
    m_fCurrentY = y;
}

void CIxoDrawContext::MoveTo(int x, int y) {
    MoveTo(float(x), float(y));
}

void CIxoDrawContext::LineTo(float x, float y) {
    PortPainter p(m_pPort, m_fAlpha, Clip());
    if (p.Ok()) {
        p.Get().setPen(StrokePen(m_uPenColor, m_fPenWidth));
        // The half pixel puts the line on pixel centres: a pen of width 1 at y = 3 covers 3.0 to
        // 4.0, one full row, instead of half of two rows.
        p.Get().drawLine(QPointF(m_fCurrentX + 0.5, m_fCurrentY + 0.5), QPointF(x + 0.5, y + 0.5));
    }
    // The position advances even when nothing could be painted, so a chain of LineTo calls stays
    // connected.
    MoveTo(x, y);
}

void CIxoDrawContext::LineTo(int x, int y) {
    LineTo(float(x), float(y));
}

void CIxoDrawContext::ClearRect(float x, float y, float w, float h) {
    // Full opacity whatever the context's alpha is, since a partial one would leave some of the
    // old pixels behind.
    PortPainter p(m_pPort, 1.0f, Clip());
    if (!p.Ok())
        return;
    p.Get().setRenderHint(QPainter::Antialiasing, false);
    p.Get().setCompositionMode(QPainter::CompositionMode_Clear);
    p.Get().fillRect(QRectF(x, y, w, h), Qt::transparent);
}

void CIxoDrawContext::ClearRect(int x, int y, int w, int h) {
    ClearRect(float(x), float(y), float(w), float(h));
}

void CIxoDrawContext::FillRect(float x, float y, float w, float h) {
    PortPainter p(m_pPort, m_fAlpha, Clip());
    if (p.Ok())
        p.Get().fillRect(QRectF(x, y, w, h), QColor::fromRgba(m_uBrushColor));
}

void CIxoDrawContext::FillRect(int x, int y, int w, int h) {
    FillRect(float(x), float(y), float(w), float(h));
}

void CIxoDrawContext::FrameRect(float x, float y, float w, float h) {
    PortPainter p(m_pPort, m_fAlpha, Clip());
    if (!p.Ok())
        return;
    // The stroke's outline filled directly: the toolkit's thin-pen path draws the sides as
    // separate lines and leaves the corners half covered.
    const double half = m_fPenWidth / 2.0;
    // For x = 0, w = 10 and a pen of 1, the centre line runs from 0.5 to 9.5, the outer edge from
    // 0 to 10 and the inner from 1 to 9, so the frame stays inside the rectangle. A pen of 3
    // reaches from -1 to 11.
    QRectF centre(QPointF(x + 0.5, y + 0.5), QPointF(x + w - 0.5, y + h - 0.5));
    QRectF outer = centre.adjusted(-half, -half, half, half);
    QRectF inner = centre.adjusted(half, half, -half, -half);
    QPainterPath path;
    // Under this rule the inner rectangle becomes a hole. When the pen is too thick to leave one,
    // it is not added and the shape fills solid.
    path.setFillRule(Qt::OddEvenFill);
    path.addRect(outer);
    if (inner.width() > 0 && inner.height() > 0)
        path.addRect(inner);
    p.Get().fillPath(path, QColor::fromRgba(m_uPenColor));
}

void CIxoDrawContext::FrameRect(int x, int y, int w, int h) {
    FrameRect(float(x), float(y), float(w), float(h));
}

void CIxoDrawContext::FillCircle(float x, float y, float r) {
    FillArc(x, y, r, 0.0f, kTwoPi, false);
}

void CIxoDrawContext::FrameCircle(float x, float y, float r) {
    FrameArc(x, y, r, 0.0f, kTwoPi, false);
}

void CIxoDrawContext::FillArc(float x, float y, float r, float start, float end, bool clockwise) {
    Arc(Shape::Fill, x, y, r, start, end, clockwise);
}

// A positive sweep runs clockwise, which here means falling angles: start 0 and a sweep of a
// quarter turn end at minus a quarter and give -90 degrees. A negative sweep runs the other way.
void CIxoDrawContext::FillArc(float x, float y, float r, float start, float sweep) {
    FillArc(x, y, r, start, start - sweep, sweep >= 0.0f);
}

void CIxoDrawContext::FrameArc(float x, float y, float r, float start, float end, bool clockwise) {
    Arc(Shape::Frame, x, y, r, start, end, clockwise);
}

void CIxoDrawContext::FrameArc(float x, float y, float r, float start, float sweep) {
    FrameArc(x, y, r, start, start - sweep, sweep >= 0.0f);
}

void CIxoDrawContext::Arc(Shape shape, float x, float y, float r, float start, float end,
                          bool clockwise) {
    PortPainter p(m_pPort, m_fAlpha, Clip());
    if (!p.Ok())
        return;
    // Fills are centred on the pixel corner (x, y), strokes on the pixel centre.
    double cx = shape == Shape::Fill ? x : x + 0.5;
    double cy = shape == Shape::Fill ? y : y + 0.5;
    QRectF box(cx - r, cy - r, 2.0 * r, 2.0 * r);
    double startDegrees = double(start) * 180.0 / std::numbers::pi;
    double sweep = SweepDegrees(start, end, clockwise);
    QPainterPath path;
    if (shape == Shape::Fill) {
        // Starting at the centre makes the filled shape a pie slice and not a segment cut off by a
        // chord.
        path.moveTo(cx, cy);
        path.arcTo(box, startDegrees, sweep);
        path.closeSubpath();
        p.Get().fillPath(path, QColor::fromRgba(m_uBrushColor));
    } else {
        // Moves to the arc's first point without drawing, so the stroke has no line leading to it.
        path.arcMoveTo(box, startDegrees);
        path.arcTo(box, startDegrees, sweep);
        p.Get().strokePath(path, StrokePen(m_uPenColor, m_fPenWidth));
    }
}

void CIxoDrawContext::CopyBmp(int x, int y, int w, int h, CIxoBmp* bmp, int sx, int sy) {
    CIxoSemaphore* lock = g_pDrawSemaphore;
    // A wait that timed out does not hold the lock: the blit is skipped, never run unguarded.
    if (lock && lock->Wait() != CIxoSemaphore::kWaitTaken)
        return;
    MacCopyBmp(x, y, w, h, bmp, sx, sy);
    if (lock)
        lock->Signal();
}

void CIxoDrawContext::CopyBmpMax(int, int, int, int, CIxoBmp*, int, int) {}

void CIxoDrawContext::MacCopyBmp(int x, int y, int w, int h, CIxoBmp* bmp, int sx, int sy) {
    if (!bmp)
        return;
    if (sx + w > bmp->GetWidth())
        w = bmp->GetWidth() - sx;
    // A source that starts left of the bitmap moves the target by the same amount: sx = -3, w = 10
    // and x = 50 become sx = 0, w = 7 and x = 53, which keeps the remaining pixels in place.
    if (sx < 0) {
        w += sx;
        x -= sx;
        sx = 0;
    }
    if (sy + h > bmp->GetHeight())
        h = bmp->GetHeight() - sy;
    if (sy < 0) {
        h += sy;
        y -= sy;
        sy = 0;
    }
    // Trimming can leave nothing or a negative size. The lock is tried last, so each return here
    // happens without a lock to give back.
    if (w <= 0 || h <= 0 || !bmp->LockPixels())
        return;
    QImage source = IxoBmpImage(bmp);
    // No clip is passed, so SetClipRect does not limit blits or the text made from them.
    PortPainter p(m_pPort, m_fAlpha);
    if (p.Ok() && !source.isNull())
        p.Get().drawImage(QPoint(x, y), source, QRect(sx, sy, w, h));
    bmp->UnlockPixels();
}

void CIxoDrawContext::Scroll(const tagIxoRect* rect, int dx, int dy) {
    if (!rect)
        return;
    QImage image = IxoBmpImage(m_pPort);
    if (image.isNull())
        return;
    // This QRect constructor takes the last pixel inside, hence the - 1 on the exclusive right and
    // bottom.
    QRect area = QRect(QPoint(rect->left, rect->top), QPoint(rect->right - 1, rect->bottom - 1))
                     .intersected(image.rect());
    if (area.isEmpty())
        return;
    // A separate copy, because the old and new places overlap and the area is cleared before
    // drawing.
    QImage moved = image.copy(area);
    QPainter painter(&image);
    // Replaces pixels together with their alpha instead of blending. With an area of columns 0 to
    // 9 and dx = 3, columns 0 to 2 turn transparent and the old columns 7 to 9 are clipped away.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.setClipRect(area);
    painter.fillRect(area, Qt::transparent);
    painter.drawImage(area.topLeft() + QPoint(dx, dy), moved);
}

void CIxoDrawContext::SetClipRect(const tagIxoRect& rect) {
    m_sClip = rect;
    m_bClipped = true;
}

void CIxoDrawContext::ClearClipRect() {
    m_bClipped = false;
}

void CIxoDrawContext::SetAlpha(float alpha) {
    m_fAlpha = alpha;
}

void CIxoDrawContext::DrawBmpText(int x, int y, const char* text, int len, CIxoBmp* font, int cw,
                                  int ch) {
    if (!text || !font)
        return;
    if (cw == 0)
        cw = font->GetWidth();
    // The font is one column of 128 cells: a bitmap 1024 high has cells of 8, and 'A' (65) starts
    // at row 520.
    if (ch == 0)
        ch = font->GetHeight() / 128;
    for (int i = 0; i < len; ++i) {
        auto c = static_cast<signed char>(text[i]);
        if (c == 0)
            break;
        // Codes of 128 and above are negative here: their source row lies above the font and
        // the blit clips them away, leaving the cell empty.
        CopyBmp(x + i * cw, y, cw, ch, font, 0, c * ch);
    }
}

bool CIxoDrawContext::Initialize() {
    return IxoRefInitialize(g_pDrawSemaphore, g_iDrawRefCount,
                            [] { return new CIxoSemaphore(0, 1, "DrawContext"); });
}

bool CIxoDrawContext::Uninitialize() {
    IxoRefUninitialize(g_pDrawSemaphore, g_iDrawRefCount);
    return false;
}

// Null before Initialize has made the semaphore.
CIxoSemaphore* CIxoDrawContext::GetDrawSemaphore() {
    return g_pDrawSemaphore;
}
