#pragma once
#include "CCustomControl.h"
#include "CIxoCtrlLfoGraph.h"

/// The LFO waveform display, with the uniform value interface at its defaults. Main thread only.
class CCustomLfoGraph : public CIxoCtrlLfoGraph, public CCustomControl {
public:
    CCustomLfoGraph() = default;

    /// The record goes to the framework control unchanged; a copy stays here.
    bool Create(const tagIxoCtrlLfoGraphParam* param, int32_t id, int32_t extra) {
        if (!CIxoCtrlLfoGraph::Create(param, id, extra))
            return false;
        m_sCustomParam = *param;
        return true;
    }
    int32_t GetControlType() override { return CUSTOMCTRL_LFO_GRAPH; }
    CIxoControl* GetIxoControl() override { return this; }

private:
    tagIxoCtrlLfoGraphParam m_sCustomParam{};
};
