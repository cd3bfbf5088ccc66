#pragma once
#include "CCustomControl.h"
#include "CIxoCtrlFormantGraph.h"

/// The formant-motion waterfall display, with the uniform value interface at its defaults. Main
/// thread only.
class CCustomFormantGraph : public CIxoCtrlFormantGraph, public CCustomControl {
public:
    CCustomFormantGraph() = default;

    /// The record goes to the framework control unchanged; a copy stays here.
    bool Create(const tagIxoCtrlFormantGraphParam* param, int32_t id, int32_t extra) {
        if (!CIxoCtrlFormantGraph::Create(param, id, extra))
            return false;
        m_sCustomParam = *param;
        return true;
    }
    int32_t GetControlType() override { return CUSTOMCTRL_FORMANT_GRAPH; }
    CIxoControl* GetIxoControl() override { return this; }

private:
    tagIxoCtrlFormantGraphParam m_sCustomParam{};
};
