/*
 * Shows an envelope as square handles joined by straight or curved segments and lets the mouse
 * drag a handle. The setters store level, time and curve per point and call Calc, CalcPoints
 * converts them to pixels relative to the control, and DrawGraph and the hit test both work from
 * those pixels. A press selects a handle and reports the begin of an edit, moves report proposed
 * values without storing them, and losing the capture clears the selection and reports the end.
 */
#include "CIxoCtrlEnvelopeCurve.h"
#include <algorithm>

namespace {

using CurveTable = std::array<std::array<double, CIxoCtrlEnvelopeCurve::kCurveTableSize>,
                              CIxoCtrlEnvelopeCurve::kNumCurves>;

// The table is built by the compiler, so no exponential is ever taken while drawing.
constexpr double ConstExp(double x) {
    // Negative arguments go through the reciprocal, so the series below only sums positive terms.
    if (x < 0.0)
        return 1.0 / ConstExp(-x);
    int halvings = 0;
    // The argument is halved until the series converges quickly, and each halving is undone by one
    // squaring of the sum. For 5.04967 that is four halvings, to about 0.3156, then four
    // squarings.
    while (x > 0.5) {
        x /= 2.0;
        ++halvings;
    }
    double sum = 1.0;
    double term = 1.0;
    for (int n = 1; n < 30; ++n) {
        term *= x / n;
        sum += term;
    }
    for (int i = 0; i < halvings; ++i)
        sum *= sum;
    return sum;
}

// The entries are kept to seven significant digits, as the curves were always tabulated.
constexpr double RoundToSevenDigits(double v) {
    // Zero has no leading digit to scale up to, so it must leave before the loops.
    if (v <= 0.0)
        return 0.0;
    double scale = 1.0;
    // The scale puts seven digits in front of the decimal point: 0.0123 is multiplied by 1e8 to
    // 1230000, rounded to a whole number and divided back.
    while (v * scale < 1e6)
        scale *= 10.0;
    while (v * scale >= 1e7)
        scale /= 10.0;
    return double(static_cast<long long>(v * scale + 0.5)) / scale;
}

// A larger value rises earlier. Halfway along, the first curve has reached about 0.98 of its
// height and the third about 0.78.
constexpr double kRiseSharpness[3] = {7.76710, 4.89162, 2.56284};
constexpr double kSlowStart = 5.04967;

constexpr CurveTable MakeCurveTable() {
    CurveTable table{};
    for (int i = 0; i < CIxoCtrlEnvelopeCurve::kCurveTableSize; ++i) {
        // Position 255 maps to 1.0, and dividing by the value reached there makes each exponential
        // curve run from exactly 0 to 1.
        const double x = i / 255.0;
        for (int c = 0; c < 3; ++c) {
            const double k = kRiseSharpness[c];
            table[c][i] = RoundToSevenDigits((1.0 - ConstExp(-k * x)) / (1.0 - ConstExp(-k)));
        }
        // Row 3 is only a placeholder that keeps the row index equal to the curve number;
        // CurveUsesTable sends curve 3 to the straight line.
        table[3][i] = 0.0;
        // The mirror case of the first three rows: it starts slowly and has covered only about
        // 0.07 of the height at the halfway position.
        table[4][i] =
            RoundToSevenDigits((ConstExp(kSlowStart * x) - 1.0) / (ConstExp(kSlowStart) - 1.0));
    }
    return table;
}

// Levels and times are scaled by unsigned divisions by max, so the curve lands on the same
// pixels every time; the arithmetic wraps instead of overflowing for values outside the range.
int32_t UnsignedScale(int32_t value, int32_t factor, int32_t max) {
    // Multiplying before dividing loses the fraction only once: value 64, factor 90 and max 127
    // give 5760 / 127 = 45. max must not be zero, which Create ensures.
    return static_cast<int32_t>(static_cast<uint32_t>(value) * static_cast<uint32_t>(factor) /
                                static_cast<uint32_t>(max));
}

bool CurveUsesTable(int32_t curve) {
    // Curve numbers outside this list are drawn straight, which also keeps them from indexing the
    // table.
    return curve == 0 || curve == 1 || curve == 2 || curve == 4;
}

} // namespace

// constinit makes the build fail if the table could not be computed at compile time, so it is
// ready before any dynamic initialisation runs.
constinit const CurveTable CIxoCtrlEnvelopeCurve::sm_afCurveTable = MakeCurveTable();

const tagIxoCtrlEnvelopeCurveParam CIxoCtrlEnvelopeCurve::sm_mInitParam = {
    0, 0, 250, 100,        nullptr,    0,          0,          0,
    5, 0, 127, 0xFF000000, 0xFFFF0000, 0xFF000000, 0xFF000000, 0xFF000000};

// Values outside the range put points and segments outside the box (the arithmetic wraps on
// purpose): the clip keeps all of that from the controls around it.
CIxoCtrlEnvelopeCurve::CIxoCtrlEnvelopeCurve() : CIxoCtrlGraph(sm_mInitParam) {}

CIxoCtrlEnvelopeCurve::~CIxoCtrlEnvelopeCurve() = default;

bool CIxoCtrlEnvelopeCurve::Create(const tagIxoCtrlEnvelopeCurveParam* param, int32_t id,
                                   int32_t extra) {
    // Two points are the minimum because StepWidth divides by the number of points minus one. All
    // checks run before anything is changed.
    if (!param || param->width <= 0 || param->height <= 0 || param->numPoints < 2)
        return false;
    // A drag divides by the step width and the plot height, the point positions by max (as
    // unsigned numbers): records that make one of them zero or wrap are refused.
    if (param->min < 0 || param->max <= param->min || param->pointSize < 0 ||
        param->height <= param->pointSize ||
        (param->width - param->pointSize) / (param->numPoints - 1) <= 0)
        return false;
    PlaceGraph(param, id, extra);
    SetMinIntValue(param->min);
    SetMaxIntValue(param->max);
    // Both arrays hold one entry per point and share the index. The points stay at the origin
    // until CalcPoints runs, and curve 3 makes every new segment straight.
    m_aPoints.assign(static_cast<size_t>(param->numPoints), tagIxoPoint{0, 0});
    m_aValues.assign(static_cast<size_t>(param->numPoints), tagPointValue{0, 0, 3});
    m_iSelectedPoint = kNoPoint;
    m_bNeedDraw = true;
    return true;
}

void CIxoCtrlEnvelopeCurve::Destroy() {
    // With the arrays empty, later setters, getters and CalcPoints return early.
    m_aPoints.clear();
    m_aValues.clear();
    m_iSelectedPoint = kNoPoint;
    CIxoCtrlGraph::Destroy();
}

int32_t CIxoCtrlEnvelopeCurve::StepWidth() const {
    // Half a handle is kept free at each end. A width of 250, handles of 10 and 5 points give 240
    // / 4 = 60 pixels per step; a remainder stays unused on the right.
    return (m_sParam.width - m_sParam.pointSize) / (m_sParam.numPoints - 1);
}

void CIxoCtrlEnvelopeCurve::CalcPoints() {
    const int32_t n = static_cast<int32_t>(m_aPoints.size());
    if (n < 2)
        return;
    const int32_t s = m_sParam.pointSize;
    const int32_t h = s / 2;
    const int32_t plotHeight = m_sParam.height - s;
    const int32_t dx = StepWidth();
    const int32_t max = m_sParam.max;
    uint32_t x = static_cast<uint32_t>(h);
    for (int32_t i = 0; i < n; ++i) {
        // Time is the distance from the previous point, so changing one moves all later points
        // too. max is one full step: with a step of 60 and max 127, time 64 adds 30 pixels. The
        // first point's time is ignored.
        if (i > 0)
            x += static_cast<uint32_t>(UnsignedScale(m_aValues[i].time, dx, max));
        m_aPoints[i].x = static_cast<int32_t>(x);
        // Level grows upwards while y grows downwards. With height 100 and handles of 10, level 0
        // lies at y 95 and level max at y 5.
        m_aPoints[i].y = static_cast<int32_t>(
            static_cast<uint32_t>(plotHeight + h) -
            static_cast<uint32_t>(UnsignedScale(m_aValues[i].level, plotHeight, max)));
    }
}

void CIxoCtrlEnvelopeCurve::SetEnvelopeValue(const tagEnvelopeValue* value, bool redraw) {
    if (value)
        SetEnvelopeValue(value->index, value, redraw);
}

void CIxoCtrlEnvelopeCurve::SetEnvelopeValue(int32_t index, const tagEnvelopeValue* value,
                                             bool redraw) {
    // A null value or an index without a point is ignored and causes no recalculation.
    if (!value || index < 0 || index >= static_cast<int32_t>(m_aValues.size()))
        return;
    m_aValues[index] = {value->level, value->time, value->curve};
    Calc(redraw);
}

bool CIxoCtrlEnvelopeCurve::GetEnvelopeValue(tagEnvelopeValue* value, int32_t index) const {
    if (!value || index < 0 || index >= static_cast<int32_t>(m_aValues.size()))
        return false;
    *value = CurrentValue(index);
    return true;
}

void CIxoCtrlEnvelopeCurve::SetEnvelopeAllValue(const tagEnvelopeValue* value, bool redraw) {
    if (!value || m_aValues.empty())
        return;
    for (auto& v : m_aValues)
        v = {value->level, value->time, value->curve};
    Calc(redraw);
}

bool CIxoCtrlEnvelopeCurve::GetEnvelopeAllValue(tagEnvelopeValue* values) const {
    if (!values || m_aValues.empty())
        return false;
    // The caller provides room for one entry per point. The index members are not written.
    for (size_t i = 0; i < m_aValues.size(); ++i) {
        values[i].level = m_aValues[i].level;
        values[i].time = m_aValues[i].time;
        values[i].curve = m_aValues[i].curve;
    }
    return true;
}

void CIxoCtrlEnvelopeCurve::SetPtrValue(void* value, bool redraw) {
    SetEnvelopeValue(static_cast<const tagEnvelopeValue*>(value), redraw);
}

CIxoCtrlEnvelopeCurve::tagEnvelopeValue CIxoCtrlEnvelopeCurve::CurrentValue(int32_t index) const {
    // The index is not checked here; callers pass one they have already validated.
    const tagPointValue& v = m_aValues[index];
    return {index, v.level, v.time, v.curve};
}

void CIxoCtrlEnvelopeCurve::DrawSegment(CIxoDrawContext* context, int32_t i) const {
    const int32_t x0 = m_sParam.x + m_aPoints[i - 1].x;
    const int32_t y0 = m_sParam.y + m_aPoints[i - 1].y;
    const int32_t x1 = m_sParam.x + m_aPoints[i].x;
    const int32_t y1 = m_sParam.y + m_aPoints[i].y;
    // The curve belongs to the segment's end point, so the curve of point 0 is never drawn.
    const int32_t curve = m_aValues[i].curve;
    const int32_t w = x1 - x0;
    context->MoveTo(x0, y0);
    // Flat, backward or zero-width segments, and those wider than 255 pixels, get the straight
    // line.
    if (CurveUsesTable(curve) && w > 0 && w <= 255 && y1 != y0) {
        const auto& row = sm_afCurveTable[static_cast<size_t>(curve)];
        const int32_t d = y1 - y0;
        // Each pixel column picks its table entry in proportion. At k 30 of w 60 the entry is 127;
        // for curve 4 and d -80 that gives about -5.9, truncated to 5 pixels above the start.
        for (int32_t k = 0; k < w; ++k)
            context->LineTo(x0 + k, y0 + static_cast<int32_t>(d * row[(k * 255) / w]));
    }
    // The loop stops one column short, so this line is what reaches the exact end point; for
    // straight segments it is the whole drawing.
    context->LineTo(x1, y1);
}

void CIxoCtrlEnvelopeCurve::DrawGraph(CIxoDrawContext* context) const {
    const int32_t n = static_cast<int32_t>(m_aPoints.size());
    context->SetPenColor(m_sParam.lineColor);
    for (int32_t i = 1; i < n; ++i)
        DrawSegment(context, i);
    // Handles are drawn after all segments so that the lines do not cross over them.
    const int32_t s = m_sParam.pointSize;
    const int32_t half = s / 2;
    for (int32_t i = 0; i < n; ++i) {
        const bool selected = i == m_iSelectedPoint;
        context->SetPenColor(selected ? m_sParam.selectedFrameColor : m_sParam.pointFrameColor);
        context->SetBrushColor(selected ? m_sParam.selectedFillColor : m_sParam.pointFillColor);
        const int32_t left = m_sParam.x + m_aPoints[i].x - half;
        const int32_t top = m_sParam.y + m_aPoints[i].y - half;
        context->FillRect(left, top, s, s);
        context->FrameRect(left, top, s, s);
    }
}

int32_t CIxoCtrlEnvelopeCurve::GetPointNumberFromPosition(const tagIxoPoint* point) const {
    if (!point)
        return kNoPoint;
    const int32_t s = m_sParam.pointSize;
    // The clickable area exceeds the handle by about 3 pixels on each side. For a size of 10, it
    // takes positions from 7 left to 7 right of the point.
    const int32_t g = s / 2 + 3;
    // Searching backwards matches the drawing order: where handles overlap, the last one drawn is
    // on top and is the one picked.
    for (int32_t i = static_cast<int32_t>(m_aPoints.size()) - 1; i >= 0; --i) {
        const int32_t left = m_aPoints[i].x - g;
        const int32_t top = m_aPoints[i].y - g;
        if (left < point->x && point->x < left + s + 6 && top < point->y && point->y < top + s + 6)
            return i;
    }
    return kNoPoint;
}

bool CIxoCtrlEnvelopeCurve::OnIxoMouseLButtonDown(CIxoMouse*, int x, int y, int32_t modifiers) {
    if (m_pListener && m_pListener->OnIxoCtrlMouseLButtonDown(this, x, y, modifiers))
        return true;
    // This comes before the hit test, so it also runs for a press that misses every handle.
    IxoCtrlApplyDefaultOnCommand(this, modifiers);
    const tagIxoPoint point{x, y};
    const int32_t hit = GetPointNumberFromPosition(&point);
    if (hit < 0)
        return false;
    m_iSelectedPoint = hit;
    m_bNeedDraw = true; // the selected point's colours
    tagEnvelopeValue value = CurrentValue(hit);
    // The begin is reported before the drag starts, so the listener hears of it ahead of any
    // value.
    IxoCtrlReportBeginEdit(this, &value);
    IxoCtrlStartDrag(this);
    return true;
}

bool CIxoCtrlEnvelopeCurve::OnIxoMouseLButtonDoubleClick(CIxoMouse* mouse, int x, int y,
                                                         int32_t modifiers) {
    // The toolkit delivers a quick second press only as a double click: it starts a drag too.
    return OnIxoMouseLButtonDown(mouse, x, y, modifiers);
}

bool CIxoCtrlEnvelopeCurve::OnIxoMouseLButtonUp(CIxoMouse*, int, int, int32_t) {
    // The selection is cleared and the end reported in OnIxoMouseLostCapture, so a capture lost in
    // mid-drag ends the edit the same way.
    IxoCtrlReleaseCapture(this);
    return true;
}

bool CIxoCtrlEnvelopeCurve::OnIxoMouseMove(CIxoMouse*, int x, int y, int32_t modifiers) {
    if (m_pListener && m_pListener->OnIxoCtrlMouseMove(this, x, y, modifiers))
        return true;
    if (!IxoCtrlHoldsCapture(this))
        return false;
    if (m_iSelectedPoint < 0 || m_iSelectedPoint >= static_cast<int32_t>(m_aPoints.size()))
        return true;
    // 64-bit arithmetic keeps the products from overflowing when the pointer is far outside the
    // control.
    const int64_t max = m_sParam.max;
    const int64_t s = m_sParam.pointSize;
    int64_t time = 0;
    // The inverse of CalcPoints, measured from the previous point: 30 pixels at a step of 60 and
    // max 127 give time 63. The first point has no predecessor, so its time stays 0 before
    // clamping.
    if (m_iSelectedPoint > 0)
        time = (int64_t(x) - m_aPoints[m_iSelectedPoint - 1].x) * max / StepWidth();
    const int64_t level = max - (int64_t(y) - s / 2) * max / (m_sParam.height - s);
    tagEnvelopeValue value = CurrentValue(m_iSelectedPoint);
    // A pointer beyond the plot gives the nearest limit instead of leaving the range.
    value.time = static_cast<int32_t>(std::clamp<int64_t>(time, m_sParam.min, max));
    value.level = static_cast<int32_t>(std::clamp<int64_t>(level, m_sParam.min, max));
    IxoCtrlReportValue(this, &value);
    return true;
}

bool CIxoCtrlEnvelopeCurve::OnIxoMouseLostCapture(CIxoMouse*) {
    CIxoMouse::SetCursorById(kIxoCursorArrow);
    // The index is saved and the selection cleared before the report, so a listener that calls
    // back finds no point selected.
    const int32_t selected = m_iSelectedPoint;
    m_iSelectedPoint = kNoPoint;
    m_bNeedDraw = true;
    if (selected < 0 || selected >= static_cast<int32_t>(m_aValues.size()))
        return true;
    // The end carries the stored value, which may differ from the last one proposed by a move.
    tagEnvelopeValue value = CurrentValue(selected);
    IxoCtrlReportEndEdit(this, &value);
    return true;
}
