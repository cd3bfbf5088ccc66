/*
 * Builds the vocoder panel, turns user edits into stored program parameters and words the message
 * for each control. One control index ties it together: it selects the rectangle, the record in
 * sm_asControl and the widget, so the creation order must match the table. A change handler sets
 * the widget, stores the parameter and marks the program modified, and SendParameterChange passes
 * the edit on. The FC modulation source has different shown and stored numbers, which ReadControl
 * and Store convert. Selecting formant motion also sends the chosen recording to the synthesizer.
 */
#include "CVocoderEditLayer.h"
#include "AppBitmaps.h"
#include "CBank.h"
#include "CBankList.h"
#include "CBaseWindow.h"
#include "CFormantRecList.h"
#include "CIxoBmp.h"
#include "CIxoMouse.h"
#include "CIxoOffscreenContext.h"
#include "CIxoPopupMenu.h"
#include "CMidiManager.h"
#include "CSemaphoreLock.h"
#include "CToolLayer.h"
#include "CommonAlert.h"
#include "ControlTable.h"
#include "ParamFuncProg.h"
#include "SGlobal.h"
#include "ScreenGeometry.h"
#include "ValueStrings.h"
#include <algorithm>
#include <cstdio>
#include <iterator>

namespace {

// Tested as a bit mask, so other modifier keys held at the same time make no difference.
constexpr int32_t kCommandKey = 2;

// The synthesizer numbers the FC modulation sources with a gap at 9.
constexpr int32_t kFcModSourceTo7460[12] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12};
// Shown sources 9, 10 and 11 are stored as 10, 11 and 12, so this table needs one slot more than
// the one above.
constexpr int32_t kFcModSourceFrom7460[13] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 0, 9, 10, 11};

// Indexed by the stored shift, not by the LED's place on the panel; 3 and 4 are the downward
// shifts.
constexpr const char* kShiftText[5] = {"0", "+1", "+2", "-1", "-2"};

// The cast is unchecked, so handlers that use it may be bound only to controls of this layer.
CVocoderEditLayer* Self(CBaseLayer* layer) {
    return static_cast<CVocoderEditLayer*>(layer);
}

// The band sliders' thumbs travel 95 pixels.
constexpr int32_t kSliderTravel = 95;

const q7::placement::Rect& Place(int32_t control) {
    return q7::placement::vocoder_edit::kControls[control].rect;
}

// Half-open range: for the pans, first is 11 and the indices 11 to 26 match.
bool InGroup(int32_t i, int32_t first) {
    return i >= first && i < first + CVocoderEditLayer::kBands;
}

} // namespace

// Out-of-range input is clamped to the nearest source, so 12 is treated as 11 and stored as 12.
int32_t CVocoderEditLayer::FcModSourceToStored(int32_t shown) {
    return kFcModSourceTo7460[std::clamp(shown, 0, int32_t(std::size(kFcModSourceTo7460)) - 1)];
}

int32_t CVocoderEditLayer::FcModSourceFromStored(int32_t stored) {
    // Anything the table does not know reads as the first source, as the stored 9 does.
    if (stored < 0 || stored >= int32_t(std::size(kFcModSourceFrom7460)))
        return 0;
    return kFcModSourceFrom7460[stored];
}

// Frees the menus if OnDestroy has not done so. OnDestroy leaves null pointers behind, and
// deleting null does nothing.
CVocoderEditLayer::~CVocoderEditLayer() {
    for (CIxoPopupMenu*& menu : m_apMenu) {
        delete menu;
        menu = nullptr;
    }
}

bool CVocoderEditLayer::Create(CBaseWindow* window) {
    return CreateBound(window, kWidth, kHeight, sm_asControl.m_asBinding.data(),
                       sm_asControl.m_apChanged.data(), kControlCount);
}

bool CVocoderEditLayer::OnCreate() {
    m_pBackground = AppBitmap("BG_VocoderEdit");
    CIxoBmp* back = m_pBackground;
    auto add = [this](CIxoControl* control, CCustomControl* custom) { AddBound(control, custom); };
    // The index runs on through all the loops: knobs and pans 0 to 26, switches 27 and 28, popups
    // 29 to 35, levels 36 to 51, holds 52 to 67, LEDs 68 to 72. Moving a loop would give its
    // widgets the records and rectangles of other controls.
    int32_t id = 0;
    for (; id < kKnobCount + kBands; ++id) {
        const tagControl& c = sm_asControl[size_t(id)];
        MakeKnob(m_aKnob[id], id, Place(id), back, {.m_iMax = c.m_iMax, .m_iSpecial = c.m_iSpecial},
                 KnobEdit::kMarked);
        add(&m_aKnob[id], &m_aKnob[id]);
    }
    for (int32_t i = 0; i < 2; ++i, ++id) {
        const q7::placement::Rect& r = Place(id);
        tagCustomSwitchParam p{.m_iX = r.x,
                               .m_iY = r.y,
                               .m_pBmp = AppBitmap("SwitchOnOff"),
                               .m_pBmpBack = back,
                               .m_pBmpDisabled = AppBitmap("SwitchOnOffDim")};
        m_aSwitch[i].Create(&p, id, 0);
        add(&m_aSwitch[i], &m_aSwitch[i]);
    }
    for (int32_t i = 0; i < kPopupCount; ++i, ++id) {
        const tagControl& c = sm_asControl[size_t(id)];
        const q7::placement::Rect& r = Place(id);
        tagCustomEditTextParam p = FieldAt(r, back, 0, c.m_iMax, 2);
        m_aText[i].Create(&p, id, 0);
        add(&m_aText[i], &m_aText[i]);
        // The layer owns these menus and deletes them in OnDestroy or the destructor.
        m_apMenu[i] = new CIxoPopupMenu();
        m_apMenu[i]->Create(0);
        // The maximum is inclusive: a popup with maximum 11 gets 12 items, and its name table must
        // hold as many texts.
        for (int32_t k = 0; k <= c.m_iMax; ++k)
            m_apMenu[i]->InsertItem(k, k + 1, c.m_pNames[k]);
    }
    for (int32_t i = 0; i < 2 * kBands; ++i, ++id) {
        // The first 16 sliders are levels, the rest formant holds. Only the holds get a dimmed
        // thumb, since SetControlDim disables no level slider.
        const bool hold = i >= kBands;
        const q7::placement::Rect& r = Place(id);
        tagCustomSliderParam p =
            SliderAt(r, back, kSliderTravel, 0, sm_asControl[size_t(id)].m_iMax,
                     hold ? AppBitmap("VerticalSliderTopDim") : nullptr);
        m_aSlider[i].Create(&p, id, 0);
        add(&m_aSlider[i], &m_aSlider[i]);
    }
    for (int32_t i = 0; i < kLedCount; ++i, ++id) {
        const q7::placement::Rect& r = Place(id);
        tagCustomLedParam p = LargeLed(r, back, 0, sm_asControl[size_t(id)].m_iLedValue, 4);
        m_aLed[i].Create(&p, id, 0);
        add(&m_aLed[i], &m_aLed[i]);
    }
    // These two popups and the vocoder switch are hidden but still created, which keeps the
    // indices of the later controls in step with the table.
    for (int32_t i : {kTextInputSource2, kTextInputSource1})
        m_aText[i - kFirstPopup].Hide(false);
    m_aSwitch[1].Hide(false);
    LoadValues();
    Refresh();
    if (m_pBaseWindow)
        m_pBaseWindow->m_bTimerDraw = true;
    return true;
}

bool CVocoderEditLayer::OnDestroy() {
    DestroyControls();
    for (CIxoPopupMenu*& menu : m_apMenu) {
        delete menu;
        menu = nullptr;
    }
    return CBaseLayer::OnDestroy();
}

// ---- values ----

int32_t CVocoderEditLayer::ReadControl(int32_t i) {
    const int32_t v = GetControlParameter(i);
    return i == kTextFcModSource ? FcModSourceFromStored(v) : v;
}

// Counterpart of ReadControl: takes the value in the editor's numbering and converts it only for
// the FC modulation source.
void CVocoderEditLayer::Store(CIxoControl* control, int32_t value) {
    if (GetControlIndex(control) == kTextFcModSource)
        value = FcModSourceToStored(value);
    SetControlParameter(control, value);
}

void CVocoderEditLayer::SetLedValue(int32_t value) {
    LightLed(m_aLed, kLedCount, value, 4);
}

int32_t CVocoderEditLayer::GetLedValue() {
    return LitLed(m_aLed, kLedCount);
}

// Reads the widgets, not the stored parameters, so a handler must set its widget before calling
// this. Modulator choice 1 enables the play mode and motion number and dims the gate knobs, the
// voice HPF level and the HPF gate switch.
void CVocoderEditLayer::SetControlDim() {
    const bool motion = m_aText[kTextModSelect - kFirstPopup].GetValue() == 1;
    m_aText[kTextPlayMode - kFirstPopup].SetEnabled(motion);
    m_aText[kTextMotionNumber - kFirstPopup].SetEnabled(motion);
    for (int32_t i : {kKnobGateSens, kKnobGateThreshold, kKnobVoiceHpf})
        m_aKnob[i].SetEnabled(!motion);
    m_aSwitch[0].SetEnabled(!motion);
    // 127 is the position ControlMessage shows as HOLD, and the hold sliders can be used only
    // there.
    const bool hold = m_aKnob[kKnobEfSens].GetValue() == 127;
    for (int32_t b = 0; b < kBands; ++b)
        m_aSlider[kBands + b].SetEnabled(hold);
}

// ---- change handlers ----

void CVocoderEditLayer::OnKnobChanged(CIxoControl* control, int32_t value, CBaseLayer* layer) {
    auto* knob = static_cast<CCustomKnob*>(control);
    // Group edits pass unclipped sums, so this clamp is what stops each band at its own limit.
    value = std::clamp(value, knob->GetMinValue(), knob->GetMaxValue());
    knob->SetValue(value);
    layer->SetControlParameter(control, value);
    // Needed for more than the gate knobs: moving E.F.SENS to or from 127 switches the hold
    // sliders.
    Self(layer)->SetControlDim();
    layer->Modified();
}

void CVocoderEditLayer::OnSliderChanged(CIxoControl* control, int32_t value, CBaseLayer* layer) {
    auto* slider = static_cast<CCustomSlider*>(control);
    value = std::clamp(value, slider->GetMinValue(), slider->GetMaxValue());
    slider->SetValue(value);
    layer->SetControlParameter(control, value);
    layer->Modified();
}

void CVocoderEditLayer::OnSwitchChanged(CIxoControl* control, int32_t value, CBaseLayer* layer) {
    value = std::clamp(value, 0, 1);
    static_cast<CCustomSwitch*>(control)->SetValue(value);
    layer->SetControlParameter(control, value);
    layer->Modified();
}

void CVocoderEditLayer::OnPopupChanged(CIxoControl* control, int32_t value, CBaseLayer* layer) {
    auto* text = static_cast<CCustomEditText*>(control);
    const int32_t i = layer->GetControlIndex(control);
    // The value indexes the name table two lines on, so it has to be clamped first.
    value = std::clamp(value, 0, text->GetMaxValue());
    text->SetValue(value);
    text->SetPtrValue(const_cast<char*>(sm_asControl[size_t(i)].m_pNames[value]), true);
    Self(layer)->Store(control, value);
    layer->Modified();
}

// The dimming comes second because it reads the popup's new value from the widget.
void CVocoderEditLayer::OnModSelectChanged(CIxoControl* control, int32_t value, CBaseLayer* layer) {
    OnPopupChanged(control, value, layer);
    Self(layer)->SetControlDim();
}

// The five LEDs share one parameter, so the control itself is ignored. The value is lit first, and
// what the LEDs then report is stored.
void CVocoderEditLayer::OnLedChanged(CIxoControl*, int32_t value, CBaseLayer* layer) {
    Self(layer)->SetLedValue(value);
    layer->SetParameter(83, 1, Self(layer)->GetLedValue());
    layer->Modified();
}

// ---- user edits ----

void CVocoderEditLayer::SendParameterChange(CIxoControl* control, int32_t value) {
    const int32_t i = GetControlIndex(control);
    const tagControlParameter* binding = GetBinding(i);
    // The formant holds reach the synthesizer only with the whole program.
    if (!binding || !binding->m_iBound || binding->m_iRow == 84)
        return;
    CBaseLayer::SendParameterChange(control, value);
    // A new motion number counts only in motion mode; TransmitCurrentFormantMotion checks the mode
    // itself, so in the other mode nothing more is sent.
    if (i == kTextMotionNumber || (i == kTextModSelect && ReadControl(i) == 1))
        TransmitCurrentFormantMotion();
}

void CVocoderEditLayer::TransmitCurrentFormantMotion() {
    if (ReadControl(kTextModSelect) != 1 || !g_sGlobal.m_pMidiManager || !m_pBankList)
        return;
    const int32_t n = ReadControl(kTextMotionNumber);
    const int32_t library = static_cast<int32_t>(m_sWindowId.m_uLibrary);
    // The transfer is skipped when the global record already names this library, motion number and
    // bank list.
    const tagCurrentProgramInfo& current = g_sGlobal.m_sCurrentFormantRecInfo;
    if (current.m_bValid && current.m_iWindowNumber == library && current.m_iIndex == n &&
        current.m_pBankList == m_pBankList)
        return;
    CBank* bank = m_pBankList->GetBank(kBankTypeFormantRec);
    // The number indexes the recordings directly, so anything outside 0 to 15 ends here, as does a
    // bank without a recording list.
    if (n < 0 || n > 15 || !bank || !bank->GetFormantRecList())
        return;
    g_sGlobal.m_pMidiManager->TransmitFormantRecToCurrent(
        {true, library, n, m_pBankList}, &bank->GetFormantRecList()->m_aFormantRec[n]);
}

void CVocoderEditLayer::OnIxoCtrlIntValueChanged(CIxoControl* control, int32_t v) {
    const int32_t i = GetControlIndex(control);
    CCustomControl* custom = GetCustomControl(i);
    const bool group = InGroup(i, kFirstPan) || InGroup(i, kFirstLevel) || InGroup(i, kFirstHold);
    if (!custom || !group || !(GetKeyModifiers() & kCommandKey)) {
        ExecuteUserEdit(control, v);
        return;
    }
    // The whole group moves by the same amount, each band clipped on its own.
    const int32_t first =
        InGroup(i, kFirstPan) ? kFirstPan : (InGroup(i, kFirstLevel) ? kFirstLevel : kFirstHold);
    // The old value has to be read before the widget moves. The difference then comes from what
    // the widget accepted, not from the raw input.
    const int32_t old = ReadControl(i);
    control->SetIntValue(v, true);
    const int32_t delta = custom->GetValue() - old;
    // The dragged band goes through the loop too, since only the handler stores its value.
    // Dragging a level from 60 to 70 adds 10 to each; a band at 120 stops at 127, and dragging
    // back takes it to 117, so clipping loses the old spacing.
    for (int32_t j = first; j < first + kBands; ++j) {
        CIxoControl* band = CIxoWindowLayer::GetControl(j);
        sm_asControl.m_apChanged[j](band, ReadControl(j) + delta, this);
        SendParameterChange(band, 0);
    }
    ControlMessage(control);
    SendChangeParameterMessage(false);
}

bool CVocoderEditLayer::EditValue(int32_t i, CIxoControl* control, int32_t reported,
                                  int32_t& value) {
    CCustomControl* custom = GetCustomControl(i);
    if (!custom || !CBaseLayer::EditValue(i, control, reported, value))
        return false;
    // Popup values index name tables, so they are limited to the menu's range here.
    if (custom->GetControlType() == CUSTOMCTRL_EDIT_TEXT)
        value = std::clamp(value, 0, custom->GetMaxValue());
    return true;
}

bool CVocoderEditLayer::OnIxoCtrlMouseLButtonDown(CIxoControl* control, int32_t, int32_t, int32_t) {
    const int32_t i = GetControlIndex(control);
    if (i < kFirstPopup || i >= kFirstPopup + kPopupCount)
        return false;
    CIxoPopupMenu* menu = m_apMenu[i - kFirstPopup];
    // Uses the editor's numbering, so a stored FC source of 10 ticks item 9.
    const int32_t present = ReadControl(i);
    for (int32_t k = 0; k < menu->GetItemCount(); ++k)
        menu->CheckItem(k, k == present);
    const int32_t chosen =
        menu->TrackPopup(control->m_sRect.left, control->m_sRect.top, m_pBaseWindow, -1);
    // A negative result means no item was chosen. The click still counts as handled, hence the
    // true below.
    if (chosen >= 0)
        CommitUserEdit(i, control, chosen, false);
    return true;
}

bool CVocoderEditLayer::OnIxoCtrlMouseMove(CIxoControl* control, int32_t, int32_t, int32_t) {
    PointAt(control);
    ControlMessage(control);
    return false;
}

void CVocoderEditLayer::ControlMessage(CIxoControl* control) {
    const int32_t i = GetControlIndex(control);
    CCustomControl* custom = GetCustomControl(i);
    if (i < 0 || !custom)
        return;
    const int32_t v = custom->GetValue();
    char caption[kTextSize];
    char text[kTextSize];
    if (i < kKnobCount) {
        if (i == kKnobEfSens && v == 127)
            MessageStrValue(control, sm_asControl[size_t(i)].m_pCaption, "HOLD");
        else if (i == kKnobFcModInt || i == kKnobFcOffset)
            MessageDirectValue(control, sm_asControl[size_t(i)].m_pCaption,
                               std::clamp(v - 63, -63, 63));
        else
            MessageDirectValue(control, sm_asControl[size_t(i)].m_pCaption, v);
    } else if (InGroup(i, kFirstPan)) {
        std::snprintf(caption, sizeof(caption), "BAND %d PAN", i - kFirstPan + 1);
        MessagePanValue(control, caption, v);
    } else if (i == kSwitchHpfGate) {
        MessageStrValue(control, "HPF GATE", v ? "ENABLE" : "DISABLE");
    } else if (i == kSwitchVocoder) {
        MessageOnOffValue(control, "VOCODER", v != 0);
    } else if (i < kFirstLevel) {
        // The pans and both switches were handled above, so only the popups, 29 to 35, arrive
        // here.
        const tagControl& c = sm_asControl[size_t(i)];
        MessageStrValue(control, c.m_pCaption, c.m_pNames[std::clamp(v, 0, c.m_iMax)]);
    } else if (InGroup(i, kFirstLevel)) {
        std::snprintf(caption, sizeof(caption), "BAND %d LEVEL", i - kFirstLevel + 1);
        MessageDirectValue(control, caption, v);
    } else if (InGroup(i, kFirstHold)) {
        std::snprintf(caption, sizeof(caption), "FORMANT HOLD BAND %d LEVEL", i - kFirstHold + 1);
        // Scales the stored range 0 to 32767 down to 0 to 255: 16384 reads 128 and 32767 reads
        // 255.
        std::snprintf(text, sizeof(text), "%d", v / 128);
        MessageStrValue(control, caption, text);
    } else {
        const int32_t lit = GetLedValue();
        // Whichever LED is meant, the message stands beside the first.
        MessageStrValue(CIxoWindowLayer::GetControl(kFirstLed), "FORMANT SHIFT",
                        lit >= 0 ? kShiftText[lit] : "");
    }
}

// ---- messages and drawing ----

void CVocoderEditLayer::OnTimer() {
    CSemaphoreLock lock(g_sGlobal.m_pSemaphore);
    // If the semaphore wasn't obtained, this tick draws nothing and the drawing is left to a later
    // one.
    if (lock.IsHeld())
        DrawControls(m_pBackground, kWidth);
}
