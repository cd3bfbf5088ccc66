#pragma once
#include "CIxoCtrlGraph.h"
#include <cstdint>
#include <vector>

/// Creation record of the LFO graph.
struct tagIxoCtrlLfoGraphParam : tagIxoCtrlGraphBox {
    uint32_t lineColor;
    bool tempoSync;
    float syncCycles; ///< cycles across the width while synced
    float minCycles;  ///< cycles at frequency 0 without sync
    float maxCycles;  ///< cycles at frequency 127 without sync
};

/// The waveform of a low-frequency oscillator, one point per pixel column; display only.
///
/// The setters only store; Calc recomputes the points. The arithmetic is IEEE single precision
/// with a few double steps at fixed places, so the pixels are reproducible. Mouse
/// events go to the listener. Main thread only.
class CIxoCtrlLfoGraph : public CIxoCtrlGraph<tagIxoCtrlLfoGraphParam> {
public:
    enum { kWaveSaw, kWaveSquare, kWaveSquarePlus, kWaveTriangle, kWaveSine, kWaveSampleHold };
    static constexpr int kNumWaves = 6;
    static constexpr int kNumHoldValues = 9;

    static const tagIxoCtrlLfoGraphParam sm_mInitParam;
    /// The levels sample and hold steps through, one per cycle.
    static const float sm_afHoldValueTable[kNumHoldValues];

    CIxoCtrlLfoGraph();
    ~CIxoCtrlLfoGraph() override;

    /// False for a missing record or an empty size.
    bool Create(const tagIxoCtrlLfoGraphParam* param, int32_t id, int32_t extra);
    void Destroy() override;
    /// The frequency; redraw is not used.
    void SetIntValue(int32_t value, bool redraw) override;

    /// 0 saw, 1 square, 2 square plus, 3 triangle, 4 sine, 5 sample and hold; others ignored.
    void SetWave(int32_t wave);
    void SetFrequency(int32_t frequency);
    /// a / b of the maximum cycles (the synced cycles while synced).
    void SetFloatFrequency(float a, float b);
    void SetShape(int32_t shape);
    void SetInitPhase(int32_t phase);

    int32_t GetWave() const { return m_iWave; }
    float GetStep() const { return m_fStep; }
    float GetPhase() const { return m_fPhase; }
    float GetShapeFactor() const { return m_fShape; }
    /// Layer coordinates, one per column (empty before the first Calc).
    const std::vector<tagIxoPoint>& GetPoints() const { return m_aPoints; }

protected:
    void CalcPoints() override;
    void DrawGraph(CIxoDrawContext* context) const override;

private:
    float WaveValue(float phase, int32_t cycle) const;

    int32_t m_iWave = kWaveSaw;
    float m_fShape = 0.0f;
    float m_fStep = 0.0f;
    float m_fPhase = 0.0f;
    std::vector<tagIxoPoint> m_aPoints;
};
