// The envelope curves and LFO graphs of the timbre editor.
#include "CMidiManager.h"
#include "CTimbreEditLayer.h"
#include "SGlobal.h"

namespace {
// Parameters of one envelope or LFO lie 16 indices from the same ones of the next: attack times
// are at 96, 112 and 128, LFO waves at 144 and 160. These numbers must agree with the indices
// bound in kControls.
constexpr int kEnvStride = 16;
constexpr int kLfoStride = 16;
constexpr int kEnvAttackIndex = 96;
constexpr int kLfoWaveIndex = 144;
} // namespace

void CTimbreEditLayer::SetDefaultGraphs() {
    // Each record starts with index, level and time. Point 1 is the attack peak at level 127,
    // point 2 the end of the decay, point 3 the end of the sustain at time 127, and point 4 the
    // release.
    const tagEnvelopeValue points[5] = {
        {0, 0, 0, 3}, {1, 127, 0, 2}, {2, 0, 0, 1}, {3, 0, 127, 3}, {4, 0, 0, 1}};
    // One point at a time: SetEnvelopeAllValue gives every point the first record.
    for (CCustomEnvelopeCurve& curve : m_aCurve)
        for (const tagEnvelopeValue& point : points)
            curve.SetEnvelopeValue(point.index, &point, false);
    for (CCustomLfoGraph& graph : m_aLfoGraph) {
        graph.SetWave(0);
        graph.SetFrequency(64);
        graph.SetShape(64);
    }
}

// Carries parameter values into the visible curves, the opposite way to OnEnvelopeChanged. A point
// is written only when it differs, so unchanged curves are left alone. Hidden curves, or a group
// without an S2 row, are skipped.
void CTimbreEditLayer::CheckEnvelopeParameter() {
    const int row = GetRow(kSlotS2);
    for (int e = 0; e < 3; ++e) {
        CCustomEnvelopeCurve& curve = m_aCurve[e];
        if (!curve.m_bVisible || row < 0)
            continue;
        // For the second envelope, e = 1, base is 112, so attack, decay, sustain and release are
        // read from 112 to 115.
        const int base = kEnvAttackIndex + kEnvStride * e;
        const int a = GetParameter(row, base);
        const int d = GetParameter(row, base + 1);
        const int s = GetParameter(row, base + 2);
        const int r = GetParameter(row, base + 3);
        tagEnvelopeValue p{};
        if (curve.GetEnvelopeValue(&p, 1) && p.time != a) {
            p.time = a;
            curve.SetEnvelopeValue(1, &p, true);
        }
        if (curve.GetEnvelopeValue(&p, 2) && p.time != d) {
            p.time = d;
            curve.SetEnvelopeValue(2, &p, true);
        }
        // Point 2 is read again because its time may just have changed; writing back the older
        // copy would undo that. The sustain level belongs to points 2 and 3 alike, so point 3
        // follows to keep the line between them flat.
        if (curve.GetEnvelopeValue(&p, 2) && p.level != s) {
            p.level = s;
            curve.SetEnvelopeValue(2, &p, true);
            if (curve.GetEnvelopeValue(&p, 3)) {
                p.level = s;
                curve.SetEnvelopeValue(3, &p, true);
            }
        }
        if (curve.GetEnvelopeValue(&p, 4) && p.time != r) {
            p.time = r;
            curve.SetEnvelopeValue(4, &p, true);
        }
    }
}

// The point's values go out before they are stored, so they are sent as reported, not read
// back from the record (which still holds the previous ones).
void CTimbreEditLayer::SendEnvelopeValue(int32_t knob, int32_t value) {
    // Nothing is sent for an unbound knob, without a target or without a MIDI manager. The set
    // offset converts the knob's scale to the parameter's.
    const tagControlParameter& b = m_asBinding[knob];
    if (b.m_iBound && m_pTarget && g_sGlobal.m_pMidiManager)
        g_sGlobal.m_pMidiManager->SendParameterChange(b.m_iRow, b.m_iIndex, value + b.m_iSetOffset);
}

void CTimbreEditLayer::BeforeEnvelopeChanged(CIxoControl*, int e, const tagEnvelopeValue* v) {
    // Five knobs belong to each envelope: attack, decay, sustain, release and level velocity.
    // Point 4 of the third envelope thus gives kEg1Attack + 13, the EG 3 release knob.
    const int knob = kEg1Attack + 5 * e;
    switch (v->index) {
    case 1:
        SendEnvelopeValue(knob, v->time);
        break;
    case 2:
        SendEnvelopeValue(knob + 1, v->time);
        SendEnvelopeValue(knob + 2, v->level);
        break;
    case 3:
        SendEnvelopeValue(knob + 2, v->level);
        break;
    case 4:
        SendEnvelopeValue(knob + 3, v->time);
        break;
    default:
        break;
    }
}

// Holds the dragged point to its allowed track and stores the result through the matching knobs'
// bindings. The point-to-knob mapping must stay the same as in BeforeEnvelopeChanged.
void CTimbreEditLayer::OnEnvelopeChanged(CIxoControl* control, int e, const tagEnvelopeValue* v) {
    auto* curve = static_cast<CCustomEnvelopeCurve*>(control);
    const int knob = kEg1Attack + 5 * e;
    tagEnvelopeValue p = *v;
    switch (v->index) {
    // The start point is pinned to the origin. It has no parameter, so it returns without marking
    // the timbre as modified.
    case 0:
        p.level = 0;
        p.time = 0;
        curve->SetEnvelopeValue(0, &p, true);
        return;
    case 1:
        p.level = 127;
        curve->SetEnvelopeValue(1, &p, true);
        SetControlParameter(Knob(knob), p.time);
        break;
    case 2: {
        curve->SetEnvelopeValue(2, &p, true);
        // Moving the decay point up or down also sets the sustain level, so point 3 is rewritten
        // at the same level with its fixed time of 127.
        tagEnvelopeValue sustain{3, p.level, 127, 3};
        curve->SetEnvelopeValue(3, &sustain, true);
        SetControlParameter(Knob(knob + 1), p.time);
        SetControlParameter(Knob(knob + 2), p.level);
        break;
    }
    case 3: {
        p.time = 127;
        curve->SetEnvelopeValue(3, &p, true);
        tagEnvelopeValue decay{};
        // Point 2 is fetched first so that only its level changes and its decay time survives.
        if (curve->GetEnvelopeValue(&decay, 2)) {
            decay.level = p.level;
            curve->SetEnvelopeValue(2, &decay, true);
        }
        SetControlParameter(Knob(knob + 2), p.level);
        break;
    }
    case 4:
        p.level = 0;
        curve->SetEnvelopeValue(4, &p, true);
        SetControlParameter(Knob(knob + 3), p.time);
        break;
    default:
        return;
    }
    Modified();
    SendChangeParameterMessage(false);
}

void CTimbreEditLayer::CheckLfoGraphParameter() {
    const int row = GetRow(kSlotS2);
    for (int l = 0; l < 2; ++l) {
        CCustomLfoGraph& graph = m_aLfoGraph[l];
        if (!graph.m_bVisible || row < 0)
            continue;
        const int base = kLfoWaveIndex + kLfoStride * l;
        const int w = GetParameter(row, base);
        // Saw stays for 0 and for values other than 1 to 3. The LFOs differ: value 1 draws a
        // square or a square plus, and value 2 a triangle or a sine, for LFO 1 and LFO 2
        // respectively.
        int wave = CIxoCtrlLfoGraph::kWaveSaw;
        if (w == 1)
            wave = l == 0 ? CIxoCtrlLfoGraph::kWaveSquare : CIxoCtrlLfoGraph::kWaveSquarePlus;
        else if (w == 2)
            wave = l == 0 ? CIxoCtrlLfoGraph::kWaveTriangle : CIxoCtrlLfoGraph::kWaveSine;
        else if (w == 3)
            wave = CIxoCtrlLfoGraph::kWaveSampleHold;
        graph.SetWave(wave);
        const int sync = GetParameter(row, base + 3);
        // With BPM sync on, the sync note replaces the frequency and is scaled in whole numbers:
        // note 8 gives 512 / 17 = 30, and note 16 gives 60.
        const int f =
            sync == 1 ? GetParameter(row, base + 6) * 64 / 17 : GetParameter(row, base + 2);
        graph.SetFrequency(f);
        graph.SetShape(GetParameter(row, base + 1));
        // The start phase counts only when key sync is not 0. A stored 9 becomes 576 / 19 = 30,
        // and the square waves then add 5, giving 35.
        int phase = GetParameter(row, base + 4) != 0 ? GetParameter(row, base + 5) * 64 : 0;
        phase /= 19;
        if (wave == CIxoCtrlLfoGraph::kWaveSquare || wave == CIxoCtrlLfoGraph::kWaveSquarePlus)
            phase += 5;
        graph.SetInitPhase(phase);
        // Calc comes last, after wave, frequency, shape and phase have all been set.
        graph.Calc(true);
    }
}
