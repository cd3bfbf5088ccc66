#pragma once
#include "CIxoCtrlGraph.h"
#include <cstdint>

/// Creation record of the formant graph.
struct tagIxoCtrlFormantGraphParam : tagIxoCtrlGraphBox {
    int32_t graphHeight; ///< 0: height - 15 x dy
    int32_t dx;          ///< offset from one band line to the next
    int32_t dy;
    uint32_t lineColor; ///< its alpha is replaced per band
    uint32_t axisColor;
};

/// A formant motion (up to 750 frames of 16 band levels) drawn as a waterfall of 16 band lines,
/// band 0 in front at the bottom left, the last band at the back and faintest.
///
/// The owner sets the frame count and the levels, then calls Calc; the heights are recomputed
/// only there. Display only: mouse events go to the listener. Main thread only.
class CIxoCtrlFormantGraph : public CIxoCtrlGraph<tagIxoCtrlFormantGraphParam> {
public:
    static constexpr int32_t kNumBands = 16;
    static constexpr int32_t kMaxFrames = 750;
    static constexpr int32_t kDataSize = kNumBands * kMaxFrames;

    static const tagIxoCtrlFormantGraphParam sm_mInitParam;

    CIxoCtrlFormantGraph();
    ~CIxoCtrlFormantGraph() override;

    /// False without a record, and when the plot width (width - 15 x dx) lies outside 0..750 or
    /// the plot height is negative.
    bool Create(const tagIxoCtrlFormantGraphParam* param, int32_t id, int32_t extra);
    /// data: kDataSize level bytes, frame f and band b at 16 f + b. Copied only when it
    /// differs; the points are not recomputed.
    void SetPtrValue(void* data, bool redraw) override;

    /// 0..750 stored; other counts ignored.
    void SetDataSize(int32_t frames);
    /// True when the levels at data or the frame count differ from what the graph holds.
    bool NeedRedraw(const void* data, int32_t frames) const;

    int32_t GetDataSize() const { return m_iFrames; }
    /// The plot width N and height H.
    int32_t GetNumPoints() const { return m_iNumPoints; }
    int32_t GetPlotHeight() const { return m_iPlotHeight; }
    bool PointsValid() const { return m_bPointsValid; }
    /// Height above the band's baseline of point k (0 outside the plot).
    int32_t GetPointHeight(int32_t band, int32_t k) const;

protected:
    void CalcPoints() override;
    void DrawGraph(CIxoDrawContext* context) const override;

private:
    int32_t m_iFrames = 0;
    uint8_t m_aData[kDataSize] = {};
    int32_t m_iNumPoints = 0;
    int32_t m_iPlotHeight = 0;
    int32_t m_aHeights[kNumBands][kMaxFrames] = {};
    bool m_bPointsValid = false;
};
