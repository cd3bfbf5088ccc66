/*
 * Turns a wave, a shape factor, a start phase and a step per column into a polyline across the
 * control. Create resets these settings, so the setters have to follow it. CalcPoints then walks
 * the columns, taking each phase through WaveValue and ClampToUnit to a y coordinate, and
 * DrawGraph strokes the stored points. The points depend on the rectangle and settings of that
 * moment, so a later change shows only after CalcPoints has run again.
 */
#include "CIxoCtrlLfoGraph.h"
#include <cmath>

namespace {

// The phase of every point lies in [0, 1): a start phase or a step outside it wraps as well.
float WrapPhase(double phase) {
    double r = std::fmod(phase, 1.0);
    if (r < 0.0)
        r += 1.0;
    // A tiny negative remainder plus 1.0 rounds to exactly 1.0, which is the start of the next
    // cycle.
    if (r >= 1.0)
        r = 0.0;
    return static_cast<float>(r);
}

// Keeps a point inside the rectangle whatever the generator gave.
float ClampToUnit(float v) {
    // NaN fails both comparisons below and would reach the integer conversion in CalcPoints, which
    // is undefined for it.
    if (std::isnan(v))
        return 0.0f;
    return v > 1.0f ? 1.0f : (v < -1.0f ? -1.0f : v);
}

} // namespace

const tagIxoCtrlLfoGraphParam CIxoCtrlLfoGraph::sm_mInitParam = {
    0, 0, 250, 100, nullptr, 0, 0, 0xFF000000, true, 2.0f, 0.3f, 20.0f};

const float CIxoCtrlLfoGraph::sm_afHoldValueTable[kNumHoldValues] = {-1.0f, 1.0f, -0.2f, 0.1f, 0.5f,
                                                                     -0.8f, 0.0f, -0.3f, 0.6f};

// The points are kept inside; the clip keeps a stroke's edge there as well.
CIxoCtrlLfoGraph::CIxoCtrlLfoGraph() : CIxoCtrlGraph(sm_mInitParam) {}

CIxoCtrlLfoGraph::~CIxoCtrlLfoGraph() = default;

bool CIxoCtrlLfoGraph::Create(const tagIxoCtrlLfoGraphParam* param, int32_t id, int32_t extra) {
    if (!param || param->width <= 0 || param->height <= 0)
        return false;
    PlaceGraph(param, id, extra);
    SetMinIntValue(0);
    SetMaxIntValue(0);
    m_bNeedDraw = true;
    m_iWave = kWaveSaw;
    // A step of 0 keeps every column at the start phase, so the line is flat until a frequency is
    // set.
    m_fShape = m_fStep = m_fPhase = 0.0f;
    m_aPoints.clear();
    return true;
}

void CIxoCtrlLfoGraph::Destroy() {
    m_aPoints.clear();
    CIxoCtrlGraph::Destroy();
}

void CIxoCtrlLfoGraph::SetWave(int32_t wave) {
    if (wave >= 0 && wave < kNumWaves)
        m_iWave = wave;
}

// The step is the part of a cycle one column covers: 2 cycles over 250 columns give 0.008. While
// synced the argument has no effect.
void CIxoCtrlLfoGraph::SetFrequency(int32_t frequency) {
    const float cycles =
        m_sParam.tempoSync
            ? m_sParam.syncCycles
            : m_sParam.minCycles + std::fabs(m_sParam.maxCycles - m_sParam.minCycles) *
                                       static_cast<float>(frequency) / 127.0f;
    m_fStep = cycles / static_cast<float>(m_sParam.width);
}

void CIxoCtrlLfoGraph::SetIntValue(int32_t value, bool) {
    SetFrequency(value);
}

void CIxoCtrlLfoGraph::SetFloatFrequency(float a, float b) {
    const float width = static_cast<float>(m_sParam.width);
    m_fStep = m_sParam.tempoSync ? m_sParam.syncCycles / width : m_sParam.maxCycles / width * a / b;
}

void CIxoCtrlLfoGraph::SetShape(int32_t shape) {
    m_fShape = shape == 0 ? 0.0f : static_cast<float>(shape) / 63.0f;
}

void CIxoCtrlLfoGraph::SetInitPhase(int32_t phase) {
    m_fPhase = static_cast<float>(phase) / 127.0f;
}

// The generators keep their mix of single precision and double steps: the pixels depend on it.
float CIxoCtrlLfoGraph::WaveValue(float p, int32_t cycle) const {
    const float s = m_fShape;
    switch (m_iWave) {
    // For s >= 0 the line falls from 1 to -1 up to c and then climbs back; a negative s mirrors
    // this. With s = 0.5, c is 0.5, and p = 0.25 and p = 0.75 both give 0. The 1e-32 keeps the
    // slopes finite at s = 0 and at either extreme.
    case kWaveSaw: {
        float c, k1, k2, base;
        if (s >= 0.0f) {
            c = 1.0f - s;
            k1 = 1.0f / (s + 1e-32f);
            k2 = 1.0f / (s - 1.0f + 1e-32f);
            base = 1.0f;
        } else {
            c = -s;
            k1 = -1.0f / (s + 1.0f + 1e-32f);
            k2 = -1.0f / (s + 1e-32f);
            base = -1.0f;
        }
        const float w = p >= c ? (p - 1.0f) * k1 : k2 * p;
        return 2.0f * w + base;
    }
    // High while p <= (1 + s) / 2, so s = 0.5 stays high for three quarters of the cycle.
    case kWaveSquare:
        return 1.0f - 2.0f * p + s >= 0.0f ? 1.0f : -1.0f;
    case kWaveSquarePlus:
        return 1.0f - 2.0f * p + s >= 0.0f ? 1.0f : 0.0f;
    case kWaveTriangle: {
        const float t = static_cast<float>(2.0 * (0.5 - std::fabs(0.5 - double(p))));
        const float u = t + (1.0f - t) * s * t;
        return (u - 0.5f) * 2.0f;
    }
    // Two parabola arcs approximate the sine, with 1 at p = 0.25 and -1 at p = 0.75. The passes
    // below keep the zeros and peaks and bend the rest: with s = 1, 0.5 becomes 0.75, then 0.9375.
    case kWaveSine: {
        const float a = 0.5f - p;
        const float t = static_cast<float>(2.0 * (0.5 - std::fabs(double(a))));
        float g = t * a * 8.0f;
        for (int i = 0; i < 2; ++i)
            g = static_cast<float>(double(g) * ((1.0 - std::fabs(double(g))) * s + 1.0));
        return g;
    }
    case kWaveSampleHold: {
        const float b = sm_afHoldValueTable[cycle % kNumHoldValues];
        const float next = sm_afHoldValueTable[(cycle + 1) % kNumHoldValues];
        if (s == 0.0f)
            return b;
        // A positive s drifts towards the next level during the whole cycle; a negative one holds
        // until c and then ramps. From -1 to 1 with s = -0.5 the ramp starts at p = 0.5 and passes
        // 0 at p = 0.75.
        if (s > 0.0f)
            return b + s * (next - b) * p;
        const float a = -s;
        const float c = 1.0f - a;
        return p < c ? b : b + (next - b) / a * (p - c);
    }
    default:
        return 0.0f;
    }
}

void CIxoCtrlLfoGraph::CalcPoints() {
    const int32_t n = m_sParam.width;
    const int32_t half = (m_sParam.height - 1) / 2;
    const int32_t centre = m_sRect.top + half;
    m_aPoints.assign(static_cast<size_t>(n), tagIxoPoint{0, 0});
    // The quarter cycle makes an unshaped triangle start at level 0 and rise, not at its lowest
    // point.
    float p = m_iWave == kWaveTriangle ? m_fPhase + 0.25f : m_fPhase;
    p = WrapPhase(p);
    int32_t cycle = 0;
    for (int32_t i = 0; i < n; ++i) {
        const float v = ClampToUnit(WaveValue(p, cycle));
        m_aPoints[i] = {m_sRect.left + i, centre - static_cast<int32_t>(v * half)};
        const float next = WrapPhase(double(p) + double(m_fStep));
        // A phase smaller than the last one means a new cycle, which moves sample and hold to its
        // next level.
        if (next < p)
            cycle = (cycle + 1) % kNumHoldValues;
        p = next;
    }
}

void CIxoCtrlLfoGraph::DrawGraph(CIxoDrawContext* context) const {
    if (m_aPoints.empty())
        return;
    context->SetPenColor(m_sParam.lineColor);
    context->MoveTo(m_aPoints[0].x, m_aPoints[0].y);
    for (size_t i = 1; i < m_aPoints.size(); ++i)
        context->LineTo(m_aPoints[i].x, m_aPoints[i].y);
}
