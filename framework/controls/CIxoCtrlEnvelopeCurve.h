#pragma once
#include "CIxoCtrlGraph.h"
#include <array>
#include <cstdint>
#include <vector>

/// Creation record of the envelope curve.
struct tagIxoCtrlEnvelopeCurveParam : tagIxoCtrlGraphBox {
    int32_t numPoints;
    int32_t pointSize; ///< side of a point's square
    int32_t min;       ///< value range of level and time
    int32_t max;
    uint32_t lineColor;
    uint32_t selectedFillColor;
    uint32_t selectedFrameColor;
    uint32_t pointFillColor;
    uint32_t pointFrameColor;
};

/// An envelope drawn as points joined by straight or curved segments; one point at a time is
/// dragged, and the listener decides what is stored.
///
/// The control never moves a point itself: a drag reports proposed values through
/// OnIxoCtrlPtrValueChanged (a tagEnvelopeValue*), and the owner sets them back with
/// SetEnvelopeValue. Main thread only.
class CIxoCtrlEnvelopeCurve : public CIxoCtrlGraph<tagIxoCtrlEnvelopeCurveParam> {
public:
    /// The curve of point i shapes the segment that ends at point i.
    struct tagEnvelopeValue {
        int32_t index;
        int32_t level;
        int32_t time;
        int32_t curve;
    };

    static constexpr int kNumCurves = 5;
    static constexpr int kCurveTableSize = 256;
    static constexpr int32_t kNoPoint = -2;

    /// Row c shapes curve c over x = i / 255 (row 3 unused: curve 3 is straight).
    static const std::array<std::array<double, kCurveTableSize>, kNumCurves> sm_afCurveTable;
    static const tagIxoCtrlEnvelopeCurveParam sm_mInitParam;

    CIxoCtrlEnvelopeCurve();
    ~CIxoCtrlEnvelopeCurve() override;

    /// False for a missing record, an empty size, fewer than two points, and for records the
    /// geometry cannot divide by (see the .cpp); nothing changes then.
    bool Create(const tagIxoCtrlEnvelopeCurveParam* param, int32_t id, int32_t extra);
    void Destroy() override;
    /// value is a tagEnvelopeValue*.
    void SetPtrValue(void* value, bool redraw) override;

    void SetEnvelopeValue(const tagEnvelopeValue* value, bool redraw);
    void SetEnvelopeValue(int32_t index, const tagEnvelopeValue* value, bool redraw);
    bool GetEnvelopeValue(tagEnvelopeValue* value, int32_t index) const;
    void SetEnvelopeAllValue(const tagEnvelopeValue* value, bool redraw);
    /// Fills level, time and curve of successive records; their index words stay.
    bool GetEnvelopeAllValue(tagEnvelopeValue* values) const;
    /// Control coordinates; the later of overlapping points wins; kNoPoint when none is hit.
    int32_t GetPointNumberFromPosition(const tagIxoPoint* point) const;

    bool OnIxoMouseLButtonDown(CIxoMouse* mouse, int x, int y, int32_t modifiers) override;
    bool OnIxoMouseLButtonDoubleClick(CIxoMouse* mouse, int x, int y, int32_t modifiers) override;
    bool OnIxoMouseLButtonUp(CIxoMouse* mouse, int x, int y, int32_t modifiers) override;
    bool OnIxoMouseMove(CIxoMouse* mouse, int x, int y, int32_t modifiers) override;
    bool OnIxoMouseLostCapture(CIxoMouse* mouse) override;

    /// Point positions in control coordinates (empty before Create).
    const std::vector<tagIxoPoint>& GetPoints() const { return m_aPoints; }
    int32_t GetSelectedPoint() const { return m_iSelectedPoint; }

protected:
    void CalcPoints() override;
    void DrawGraph(CIxoDrawContext* context) const override;

private:
    struct tagPointValue {
        int32_t level;
        int32_t time;
        int32_t curve;
    };

    void DrawSegment(CIxoDrawContext* context, int32_t i) const;
    int32_t StepWidth() const;
    tagEnvelopeValue CurrentValue(int32_t index) const;

    std::vector<tagIxoPoint> m_aPoints;
    std::vector<tagPointValue> m_aValues;
    int32_t m_iSelectedPoint = kNoPoint;
};
