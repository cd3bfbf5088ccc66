// Oscillator panels, oscillator-2 modulation, filter routing and dimming of the timbre editor.
#include "CSemaphoreLock.h"
#include "CTimbreEditLayer.h"
#include "CTimbreEditWindow.h"
#include "CWindowManager.h"
#include "SGlobal.h"
#include <algorithm>
#include <cstdio>

namespace {
// Marks the control for redraw on each call, even when the enabled state stays the same.
void Enable(CCustomControl* control, bool on) {
    control->SetEnabled(on);
    control->GetIxoControl()->m_bNeedDraw = true;
}
void SetShown(CIxoControl* control, bool on) {
    if (on)
        control->Show(false);
    else
        control->Hide(false);
}
} // namespace

// Rebuilds the oscillator 1 panel from the stored waveform w and modulation m: which of the five
// knobs show, whether the modulation LEDs can be used and which picture frame stands behind them.
// It does nothing until the window reports its layers ready.
void CTimbreEditLayer::ChangeOsc1Bg() {
    if (!m_pTimbreWindow || !m_pTimbreWindow->m_bLayerReady)
        return;
    {
        CSemaphoreLock lock(g_sGlobal.m_pSemaphore);
        const int32_t w = GetControlParameter(kOsc1WaveField);
        const int32_t m = GetControlParameter(kOsc1ModLed);
        bool show[5] = {true, false, true, false, false}; // knobs 9..13
        bool vabe = false;
        bool ledsOn = true;
        int32_t frame = 0;
        // Waves 0 to 3 choose the frame by modulation: w = 1 with m = 0 gives frame 9, w = 3 with
        // m = 0 gives 10, and m = 3 gives 3 and swaps the third knob for the fifth. A wave above 7
        // keeps the defaults: first and third knob, frame 0, LEDs enabled.
        if (w <= 3 || w > 7) {
            if (w <= 3) {
                if (m == 1)
                    frame = 1;
                else if (m == 2)
                    frame = 2;
                else if (m == 3) {
                    show[2] = false;
                    show[4] = true;
                    frame = 3;
                } else if (m == 0)
                    frame = w == 1 ? 9 : w == 3 ? 10 : 0;
            }
        } else {
            // Waves 4 to 7 have one fixed layout each, whatever m is. Wave 6 shows none of the
            // five knobs, only the extra field; the default branch can only be wave 7.
            ledsOn = false;
            switch (w) {
            case 4:
                show[2] = false;
                show[3] = true;
                frame = 5;
                break;
            case 5:
                show[2] = false;
                show[3] = true;
                frame = 4;
                break;
            case 6:
                show[0] = show[2] = false;
                vabe = true;
                frame = 8;
                break;
            default:
                show[0] = show[2] = false;
                show[1] = show[3] = true;
                frame = 6;
                break;
            }
        }
        for (int k = 0; k < 5; ++k)
            SetShown(Knob(kOsc1Ctrl1 + k), show[k]);
        SetShown(Field(kVabeField), vabe);
        Field(kPcmField)->Hide(false);
        // Waves 4 to 7 offer no modulation choice, so the LED value returns to 0. For wave 6 the
        // change handler of the field just shown also runs with its stored parameter.
        if (!ledsOn) {
            SetControlParameter(Field(kOsc1WaveField), w);
            SetLedValue(Led(kOsc1ModLed), 0);
            if (vabe)
                sm_asControl.m_apChanged[kVabeField](Field(kVabeField),
                                                     GetControlParameter(kVabeField), this);
        }
        // Starts at 1, so the first LED's enabled state is left alone.
        for (int l = 1; l < 4; ++l)
            Enable(Led(kOsc1ModLed + l), ledsOn);
        Picture(kOsc1Picture)->SetValue(frame, true);
        Field(kVabeField)->m_bEraseBack = w == 6;
        Field(kPcmField)->m_bEraseBack = false;
        for (int l = 0; l < 4; ++l)
            Led(kOsc1ModLed + l)->m_bNeedDraw = true;
        for (int f = kOsc1WaveField; f <= kPcmField; ++f)
            Field(f)->m_bNeedDraw = true;
        // A hidden knob gets its redraw flag cleared rather than set, so only visible knobs ask to
        // be drawn.
        for (int k = kOsc1Ctrl1; k <= kHarmonics; ++k)
            Knob(k)->m_bNeedDraw = Knob(k)->m_bVisible;
        // The picture lies behind the controls, so it is updated before the fields and knobs. Its
        // redraw flag is cleared last, which leaves no request that would paint it again over
        // them.
        Picture(kOsc1Picture)->Update(false, true);
        Field(kOsc1WaveField)->Update(false, true);
        Field(kVabeField)->Update(false, true);
        for (int k = kOsc1Ctrl1; k <= kHarmonics; ++k)
            Knob(k)->Update(false, true);
        Picture(kOsc1Picture)->m_bNeedDraw = false;

        if (CWindowManager* bus = g_sGlobal.m_pWindowManager) {
            const tagWindowId values =
                SetWindowId(m_sWindowId.m_uLibrary, m_sWindowId.m_uBank, uint32_t(m_iProgram),
                            uint32_t(m_iSub), WINKIND_TIMBRE_EDIT, LAYERKIND_VALUE);
            // Pass 0 reports the hidden knobs and pass 1 the visible ones, so the updates for what
            // is on screen arrive last.
            for (int pass = 0; pass < 2; ++pass) {
                for (int k = kOsc1Ctrl1; k <= kHarmonics; ++k)
                    if (Knob(k)->m_bVisible == (pass == 1))
                        bus->SendMessage(values,
                                         ::SetWindowMessage(WINMSG_UPDATE_VALUE_LAYER, k, 0), this,
                                         WINID_MASK_ALL);
                bus->SendMessage(values,
                                 ::SetWindowMessage(WINMSG_CHANGE_PARAMETER, m_iProgram, -1), this,
                                 WINID_MASK_ALL);
            }
        }
    }
    // Sent after the inner block has ended, when the semaphore lock object is already gone.
    SendChangeParameterMessage(false);
}

namespace {
int32_t Osc1Wave(CTimbreEditLayer* layer) {
    return layer->GetControlParameter(CTimbreEditLayer::kOsc1WaveField);
}
int32_t Osc1Mod(CTimbreEditLayer* layer) {
    return layer->GetControlParameter(CTimbreEditLayer::kOsc1ModLed);
}
// Takes the value from the control itself, not from the stored parameter; a control without a
// custom part reads as 0.
int32_t ShownValue(CIxoControl* control, CTimbreEditLayer* layer) {
    CCustomControl* custom = layer->GetCustomControl(layer->GetControlIndex(control));
    return custom ? custom->GetValue() : 0;
}
} // namespace

// Names the knob after its present job. Modulations 1 to 3 decide the caption alone, and the wave
// matters only for m = 0. Other pairs, such as m = 0 with w = 6, keep the general caption.
void CTimbreEditLayer::OnOsc1WaveFormMessage(CIxoControl* control, CTimbreEditLayer* layer) {
    const int32_t w = Osc1Wave(layer);
    const int32_t m = Osc1Mod(layer);
    const char* caption = "OSC 1 CONTROL 1";
    if (m == 0 && w >= 0 && w <= 2)
        caption = "WAVEFORM";
    else if (m == 0 && w == 3)
        caption = "WAVESHAPE";
    else if (m == 0 && w == 4)
        caption = "FORMANT";
    else if (m == 0 && w == 5)
        caption = "RESONANCE";
    else if (m == 1 || m == 3)
        caption = "MOD.DEPTH";
    else if (m == 2)
        caption = "DETUNE";
    layer->MessageDirectValue(control, caption, ShownValue(control, layer));
}

// The control's middle, 63, is shown as 0, so 70 reads 7 and 60 reads -3.
void CTimbreEditLayer::OnOsc1Control1_m63_63Message(CIxoControl* control, CTimbreEditLayer* layer) {
    const char* caption = Osc1Mod(layer) == 0 && Osc1Wave(layer) == 7 ? "GAIN" : "OSC 1 CONTROL 1";
    layer->MessageDirectValue(control, caption, ShownValue(control, layer) - 63);
}

void CTimbreEditLayer::OnOsc1Lfo1ModIntMessage(CIxoControl* control, CTimbreEditLayer* layer) {
    const int32_t w = Osc1Wave(layer);
    const int32_t m = Osc1Mod(layer);
    const char* caption = "OSC 1 CONTROL 2";
    if (m == 1)
        caption = "MOD.DEPTH LFO 1 MOD.INT.";
    else if (m == 2)
        caption = "UNISON PHASE";
    else if (m == 0 && w >= 0 && w <= 2)
        caption = "WFM LFO 1 MOD.INT.";
    else if (m == 0 && w == 3)
        caption = "WAVESHAPE MOD.INT.";
    layer->MessageDirectValue(control, caption, ShownValue(control, layer));
}

void CTimbreEditLayer::OnOsc1Control2_m63_63Message(CIxoControl* control, CTimbreEditLayer* layer) {
    const int32_t w = Osc1Wave(layer);
    const int32_t m = Osc1Mod(layer);
    // The clamp keeps the distance from the centre within 63 on either side. The plain signed
    // number is written first and stays unless a balance wave replaces it.
    const int32_t v = std::clamp(ShownValue(control, layer), 0, 126);
    char text[kTextSize];
    std::snprintf(text, sizeof text, "%d", v - 63);
    const char* caption = "OSC 1 CONTROL 2";
    if (m == 0 && w == 4) {
        caption = "OFFSET";
    } else if (m == 0 && (w == 5 || w == 7)) {
        // With wave 5, a value of 70 reads "HPF 7" and 60 reads "LPF 3"; with wave 7 the same
        // values read "R 7" and "L 3".
        caption = w == 5 ? "LPF/HPF BALANCE" : "BALANCE";
        if (v == 63)
            std::snprintf(text, sizeof text, "CENTER");
        else if (v > 63)
            std::snprintf(text, sizeof text, w == 5 ? "HPF %d" : "R %d", v - 63);
        else
            std::snprintf(text, sizeof text, w == 5 ? "LPF %d" : "L %d", 63 - v);
    }
    layer->MessageStrValue(control, caption, text);
}

// Packs the two LEDs into one number, ring as bit 0 and sync as bit 1, so both lit give 3.
int32_t CTimbreEditLayer::GetOsc2ModValue() {
    return (Led(kRingLed)->GetValue() != 0 ? 1 : 0) | (Led(kSyncLed)->GetValue() != 0 ? 2 : 0);
}

// Unpacks what GetOsc2ModValue packs: 2 lights sync alone. A value outside 0 to 3 leaves both LEDs
// as they are.
void CTimbreEditLayer::SetOsc2ModValue(int32_t value) {
    if (value < 0 || value > 3)
        return;
    Led(kRingLed)->SetIntValue(value & 1, true);
    Led(kSyncLed)->SetIntValue((value >> 1) & 1, true);
}

void CTimbreEditLayer::OnOsc2ModChanged(CIxoControl* control, int32_t value) {
    // Without this clamp SetOsc2ModValue would ignore a value such as 5 while the parameter still
    // stored it.
    value = std::clamp(value, 0, 3);
    SetOsc2ModValue(value);
    SetControlParameter(control, value);
    Modified();
    SendChangeDisplayMessage();
}

// Brings the LEDs in line with the stored parameter through the change handler, so a mismatch also
// marks the program modified. A stored value outside 0 to 3 can't match the LEDs and is written
// back clamped.
void CTimbreEditLayer::CheckOsc2ModParameter() {
    const int32_t stored = GetControlParameter(kRingLed);
    if (stored != GetOsc2ModValue())
        OnOsc2ModChanged(Led(kRingLed), stored);
}

void CTimbreEditLayer::SetFilterRoutingImage() {
    Picture(kRoutingPicture)->SetValue(std::clamp(GetControlParameter(kRoutingLed), 0, 3), false);
    Picture(kRoutingPicture)->m_bNeedDraw = true;
}

// Routing 0 dims the filter 2 type and knobs; the other routings enable them.
void CTimbreEditLayer::SetFilter2Dim() {
    const bool on = GetControlParameter(kRoutingLed) != 0;
    Enable(Field(kFilter2TypeField), on);
    for (int k = kFilter2First; k <= kFilter2Last; ++k)
        Enable(Knob(k), on);
}

void CTimbreEditLayer::SetWaveShapeDim() {
    const bool on = GetControlParameter(kWaveShapeTypeField) != 0;
    Enable(Knob(kWaveShapeDepth), on);
    Enable(Field(kWaveShapePosField), on);
}

// In each LFO either the sync note or the frequency is enabled, never both. The index arithmetic
// needs the second LFO's sync and frequency controls to follow directly after the first's.
void CTimbreEditLayer::SetLfoTempoSyncDim() {
    for (int l = 0; l < 2; ++l) {
        const bool sync = GetControlParameter(kLfo1Sync + l) != 0;
        Enable(Field(l == 0 ? kLfo1SyncNoteField : kLfo2SyncNoteField), sync);
        Enable(Knob(kLfo1Frequency + l), !sync);
    }
}

void CTimbreEditLayer::SetControlDim() {
    SetFilter2Dim();
    SetWaveShapeDim();
    SetLfoTempoSyncDim();
    const bool unison = GetControlParameter(kUnisonField) != 0;
    Enable(Knob(2), unison);
    Enable(Knob(3), unison);
}
