/*
 * Turns a table of band levels into line heights and draws them as stacked outlines. Setters only
 * store data; CalcPoints, reached through the base's Calc, converts it, and DrawGraph reads the
 * finished heights. New levels or a new frame count therefore stay invisible until Calc runs.
 * Create fixes the plot size, which both later steps rely on, and empties the data.
 */
#include "CIxoCtrlFormantGraph.h"
#include <cstring>

namespace {
constexpr int32_t kDepth = CIxoCtrlFormantGraph::kNumBands - 1;
}

const tagIxoCtrlFormantGraphParam CIxoCtrlFormantGraph::sm_mInitParam = {
    0, 0, 0, 0, nullptr, 0, 0, 0, 10, 10, 0xFF000000, 0xFF000000};

// A plot height taken from the box puts the back band at full level one row above it, and the
// axes of an empty box stand there too: the clip keeps them in.
CIxoCtrlFormantGraph::CIxoCtrlFormantGraph() : CIxoCtrlGraph(sm_mInitParam) {}

CIxoCtrlFormantGraph::~CIxoCtrlFormantGraph() = default;

bool CIxoCtrlFormantGraph::Create(const tagIxoCtrlFormantGraphParam* param, int32_t id,
                                  int32_t extra) {
    if (!param)
        return false;
    // The 15 steps between bands are taken off the box first: width 400 with dx 10 leaves 250
    // points.
    const int32_t numPoints = param->width - kDepth * param->dx;
    const int32_t plotHeight =
        param->graphHeight ? param->graphHeight : param->height - kDepth * param->dy;
    // The points array holds 750 columns per band.
    if (numPoints < 0 || numPoints > kMaxFrames || plotHeight < 0)
        return false;
    PlaceGraph(param, id, extra);
    SetMinIntValue(0);
    SetMaxIntValue(kMaxFrames);
    m_bNeedDraw = false;
    m_iNumPoints = numPoints;
    m_iPlotHeight = plotHeight;
    m_iFrames = 0;
    // Until the next Calc, DrawGraph draws the axes alone.
    m_bPointsValid = false;
    std::memset(m_aData, 0, sizeof m_aData);
    std::memset(m_aHeights, 0, sizeof m_aHeights);
    return true;
}

void CIxoCtrlFormantGraph::SetDataSize(int32_t frames) {
    if (frames >= 0 && frames <= kMaxFrames)
        m_iFrames = frames;
}

void CIxoCtrlFormantGraph::SetPtrValue(void* data, bool redraw) {
    // Always reads all 12000 bytes, whatever the frame count. Equal data returns early, so no
    // redraw is flagged even when asked for.
    if (!data || std::memcmp(m_aData, data, sizeof m_aData) == 0)
        return;
    std::memcpy(m_aData, data, sizeof m_aData);
    if (redraw)
        m_bNeedDraw = true;
}

bool CIxoCtrlFormantGraph::NeedRedraw(const void* data, int32_t frames) const {
    if (frames != m_iFrames)
        return true;
    return data && std::memcmp(m_aData, data, sizeof m_aData) != 0;
}

void CIxoCtrlFormantGraph::CalcPoints() {
    for (int32_t b = 0; b < kNumBands; ++b)
        for (int32_t k = 0; k < m_iNumPoints; ++k) {
            // The whole 7.5 seconds spread over the plot, whatever the motion's length.
            const int32_t f = k * kMaxFrames / m_iNumPoints;
            // With 250 points, k = 1 reads frame 3. Level 128 at plot height 125 gives 62, and 255
            // gives the full height. Frames past the stored count fall to 0, so a short motion
            // ends in a flat line.
            m_aHeights[b][k] = f < m_iFrames ? m_aData[kNumBands * f + b] * m_iPlotHeight / 255 : 0;
        }
    m_bPointsValid = true;
}

int32_t CIxoCtrlFormantGraph::GetPointHeight(int32_t band, int32_t k) const {
    if (band < 0 || band >= kNumBands || k < 0 || k >= m_iNumPoints)
        return 0;
    return m_aHeights[band][k];
}

void CIxoCtrlFormantGraph::DrawGraph(CIxoDrawContext* context) const {
    const int32_t x0 = m_sRect.left;
    const int32_t y0 = m_sRect.bottom - 1;
    const int32_t n = m_iNumPoints;
    context->SetPenColor(m_sParam.axisColor);
    context->MoveTo(x0 + n, y0);
    context->LineTo(x0, y0);
    context->LineTo(x0 + kDepth * m_sParam.dx, y0 - kDepth * m_sParam.dy);
    if (n <= 0 || !m_bPointsValid)
        return;
    for (int32_t b = kDepth; b >= 0; --b) {
        // Back to front, the further bands fainter.
        const uint32_t alpha = uint32_t(75 + 12 * (kDepth - b));
        // Band 15 gets alpha 75 and band 0 gets 255.
        context->SetPenColor((m_sParam.lineColor & 0x00FFFFFFu) | (alpha << 24));
        const int32_t xb = x0 + b * m_sParam.dx;
        const int32_t yb = y0 - b * m_sParam.dy;
        context->MoveTo(xb, yb);
        context->LineTo(xb, yb - m_aHeights[b][0]);
        for (int32_t k = 1; k < n; ++k)
            context->LineTo(xb + k, yb - m_aHeights[b][k]);
    }
}
