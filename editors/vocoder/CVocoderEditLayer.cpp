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
#include "ParamFuncProg.h"
#include "SGlobal.h"
#include "ScreenGeometry.h"
#include "ValueStrings.h"
#include <algorithm>
#include <cstdio>
#include <iterator>

namespace {

constexpr int32_t kKnobHeight = 34;
constexpr int32_t kCommandKey = 2;

// The synthesizer numbers the FC modulation sources with a gap at 9.
constexpr int32_t kFcModSourceTo7460[12] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12};
constexpr int32_t kFcModSourceFrom7460[13] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 0, 9, 10, 11};

constexpr tagControlParameter Bound(int32_t row, int32_t index) {
    return {1, row, index, 0, 0, 0};
}
constexpr tagControlParameter Centred(int32_t row, int32_t index) {
    return {1, row, index, -63, 63, 0};
}

struct KnobDef {
    int32_t x, y, max, special;
};
constexpr KnobDef kKnobs[CVocoderEditLayer::kKnobCount] = {
    {222, 71, 127, -1},  {272, 71, 127, -1},  {272, 147, 127, -1}, {272, 107, 127, -1},
    {400, 107, 126, 63}, {400, 147, 127, -1}, {350, 147, 127, -1}, {540, 138, 127, -1},
    {540, 79, 127, -1},  {23, 108, 127, -1},  {350, 107, 126, 63},
};
constexpr const char* kKnobCaption[CVocoderEditLayer::kKnobCount] = {
    "GATE SENS", "GATE THRESHOLD", "DIRECT LEVEL",   "VOICE HPF LEVEL", "FC MOD.INT", "E.F.SENS",
    "RESONANCE", "INPUT 2 LEVEL",  "TIMBRE 1 LEVEL", "VOCODER LEVEL",   "FC OFFSET",
};

struct PopupDef {
    int32_t x, y, columns, max;
    const char (*names)[kValueTextSize];
    const char* caption;
};
constexpr PopupDef kPopups[CVocoderEditLayer::kPopupCount] = {
    {94, 118, 17, 1, g_pStringsVocoderAudioSource, "AUDIO SOURCE"},
    {94, 81, 17, 1, g_pStringsVocoderModSelect, "MODULATOR SELECT"},
    {345, 81, 15, 11, g_pStringsVocoderModSource, "FC MOD.SOURCE"},
    {0, 0, 11, 3, g_pStringsVocoderInputSource2, "INPUT SOURCE 2"},
    {94, 155, 17, 1, g_pStringsVocoderModFormantPlayMode, "FORMANT PLAY MODE"},
    {0, 0, 9, 3, g_pStringsVocoderInputSource1, "INPUT SOURCE 1"},
    {220, 155, 6, 15, g_pStringsVocoderMotionNumber, "FORMANT MOTION NUMBER"},
};

// Top to bottom the LEDs stand for the shifts 2, 1, 0, 3, 4.
constexpr int32_t kLedY[CVocoderEditLayer::kLedCount] = {98, 112, 128, 142, 158};
constexpr int32_t kLedValue[CVocoderEditLayer::kLedCount] = {2, 1, 0, 3, 4};
constexpr const char* kShiftText[5] = {"0", "+1", "+2", "-1", "-2"};

CVocoderEditLayer* Self(CBaseLayer* layer) {
    return static_cast<CVocoderEditLayer*>(layer);
}

bool InGroup(int32_t i, int32_t first) {
    return i >= first && i < first + CVocoderEditLayer::kBands;
}

// Band b's bindings: pans and levels interleave in row 82, holds fill row 84.
#define Q7_BANDS(f)                                                                                \
    f(0), f(1), f(2), f(3), f(4), f(5), f(6), f(7), f(8), f(9), f(10), f(11), f(12), f(13), f(14), \
        f(15)
#define Q7_PAN(b) Bound(82, 2 * (b))
#define Q7_LEVEL(b) Bound(82, 2 * (b) + 1)
#define Q7_HOLD(b) Bound(84, (b))
#define Q7_KNOB(b) OnKnobChanged
#define Q7_SLIDER(b) OnSliderChanged

} // namespace

const tagControlParameter CVocoderEditLayer::sm_mControlParameter[kControlCount] = {
    Bound(80, 6),
    Bound(80, 7),
    Bound(80, 9),
    Bound(80, 8),
    Centred(83, 18),
    Bound(83, 19),
    Bound(83, 17),
    Bound(80, 11),
    Bound(80, 10),
    Bound(80, 12),
    Centred(83, 16),
    Q7_BANDS(Q7_PAN),
    Bound(80, 4),
    Bound(kRowCombComposed, 6),
    Bound(kRowCombComposed, 11),
    Bound(80, 5),
    Bound(83, 0),
    Bound(80, 2),
    Bound(80, 3),
    Bound(83, 20),
    Bound(83, 24),
    Q7_BANDS(Q7_LEVEL),
    Q7_BANDS(Q7_HOLD),
    Bound(83, 1),
    Bound(83, 1),
    Bound(83, 1),
    Bound(83, 1),
    Bound(83, 1),
};

const ChangedProc CVocoderEditLayer::sm_pChangedProc[kControlCount] = {
    OnKnobChanged,      OnKnobChanged,       OnKnobChanged,       OnKnobChanged,   OnKnobChanged,
    OnKnobChanged,      OnKnobChanged,       OnKnobChanged,       OnKnobChanged,   OnKnobChanged,
    OnKnobChanged,      Q7_BANDS(Q7_KNOB),   OnSwitchChanged,     OnSwitchChanged, OnPopupChanged,
    OnModSelectChanged, OnPopupChanged,      OnPopupChanged,      OnPopupChanged,  OnPopupChanged,
    OnPopupChanged,     Q7_BANDS(Q7_SLIDER), Q7_BANDS(Q7_SLIDER), OnLedChanged,    OnLedChanged,
    OnLedChanged,       OnLedChanged,        OnLedChanged,
};

#undef Q7_BANDS
#undef Q7_PAN
#undef Q7_LEVEL
#undef Q7_HOLD
#undef Q7_KNOB
#undef Q7_SLIDER

int32_t CVocoderEditLayer::FcModSourceToStored(int32_t shown) {
    return kFcModSourceTo7460[std::clamp(shown, 0, int32_t(std::size(kFcModSourceTo7460)) - 1)];
}

int32_t CVocoderEditLayer::FcModSourceFromStored(int32_t stored) {
    // Anything the table does not know reads as the first source, as the stored 9 does.
    if (stored < 0 || stored >= int32_t(std::size(kFcModSourceFrom7460)))
        return 0;
    return kFcModSourceFrom7460[stored];
}

CVocoderEditLayer::~CVocoderEditLayer() {
    for (CIxoPopupMenu*& menu : m_apMenu) {
        delete menu;
        menu = nullptr;
    }
}

bool CVocoderEditLayer::Create(CBaseWindow* window) {
    return CreateBound(window, kWidth, kHeight, sm_mControlParameter, sm_pChangedProc,
                       kControlCount);
}

bool CVocoderEditLayer::OnCreate() {
    m_pBackground = AppBitmap("BG_VocoderEdit");
    CIxoBmp* back = m_pBackground;
    CIxoBmp* knob = AppBitmap("Knob");
    CIxoBmp* knobDim = AppBitmap("KnobDim");
    const int32_t frames = KnobFrames(knob, kKnobHeight);
    auto add = [this](CIxoControl* control, CCustomControl* custom) { AddBound(control, custom); };
    int32_t id = 0;
    for (; id < kKnobCount + kBands; ++id) {
        const bool pan = id >= kFirstPan;
        const KnobDef d = pan ? KnobDef{46 + 32 * (id - kFirstPan), 230, 127, 64} : kKnobs[id];
        tagCustomKnobParam p{.m_iX = d.x,
                             .m_iY = d.y,
                             .m_pBmpKnob = knob,
                             .m_pBmpBack = back,
                             .m_iFrames = frames,
                             .m_iMin = 0,
                             .m_iMax = d.max,
                             .m_iScale = 1,
                             .m_pBmpDisabled = knobDim,
                             .m_pBmpSpecial = nullptr,
                             .m_pBmpDisabledSpecial = nullptr,
                             .m_iSpecialValue = d.special};
        m_aKnob[id].Create(&p, id, 0);
        m_aKnob[id].m_pBmpInEdit = AppBitmap("KnobInEdit");
        add(&m_aKnob[id], &m_aKnob[id]);
    }
    for (int32_t i = 0; i < 2; ++i, ++id) {
        tagCustomSwitchParam p{i == 0 ? 222 : 0, i == 0 ? 112 : 0, AppBitmap("SwitchOnOff"), back,
                               AppBitmap("SwitchOnOffDim")};
        m_aSwitch[i].Create(&p, id, 0);
        add(&m_aSwitch[i], &m_aSwitch[i]);
    }
    CIxoBmp* font = AppBitmap("LcdCharWhite");
    for (int32_t i = 0; i < kPopupCount; ++i, ++id) {
        const PopupDef& d = kPopups[i];
        tagCustomEditTextParam p{d.x, d.y,   font,    back, d.columns,
                                 0,   d.max, nullptr, 2,    AppBitmap("LcdCharWhiteDim")};
        m_aText[i].Create(&p, id, 0);
        add(&m_aText[i], &m_aText[i]);
        m_apMenu[i] = new CIxoPopupMenu();
        m_apMenu[i]->Create(0);
        for (int32_t k = 0; k <= d.max; ++k)
            m_apMenu[i]->InsertItem(k, k + 1, d.names[k]);
    }
    for (int32_t i = 0; i < 2 * kBands; ++i, ++id) {
        const bool hold = i >= kBands;
        const int32_t b = i % kBands;
        tagCustomSliderParam p{50 + 32 * b,
                               hold ? 455 : 276,
                               22,
                               95,
                               AppBitmap("VerticalSliderTop"),
                               back,
                               95,
                               0,
                               hold ? 32767 : 127,
                               hold ? AppBitmap("VerticalSliderTopDim") : nullptr};
        m_aSlider[i].Create(&p, id, 0);
        add(&m_aSlider[i], &m_aSlider[i]);
    }
    for (int32_t i = 0; i < kLedCount; ++i, ++id) {
        tagCustomLedParam p{471, kLedY[i],     32, 11, AppBitmap("LedButtonLarge"),   back,
                            0,   kLedValue[i], 0,  4,  AppBitmap("LedButtonLargeDim")};
        m_aLed[i].Create(&p, id, 0);
        add(&m_aLed[i], &m_aLed[i]);
    }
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

void CVocoderEditLayer::SetControlDim() {
    const bool motion = m_aText[kTextModSelect - kFirstPopup].GetValue() == 1;
    m_aText[kTextPlayMode - kFirstPopup].SetEnabled(motion);
    m_aText[kTextMotionNumber - kFirstPopup].SetEnabled(motion);
    for (int32_t i : {kKnobGateSens, kKnobGateThreshold, kKnobVoiceHpf})
        m_aKnob[i].SetEnabled(!motion);
    m_aSwitch[0].SetEnabled(!motion);
    const bool hold = m_aKnob[kKnobEfSens].GetValue() == 127;
    for (int32_t b = 0; b < kBands; ++b)
        m_aSlider[kBands + b].SetEnabled(hold);
}

// ---- change handlers ----

void CVocoderEditLayer::OnKnobChanged(CIxoControl* control, int32_t value, CBaseLayer* layer) {
    auto* knob = static_cast<CCustomKnob*>(control);
    value = std::clamp(value, knob->GetMinValue(), knob->GetMaxValue());
    knob->SetValue(value);
    layer->SetControlParameter(control, value);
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
    value = std::clamp(value, 0, text->GetMaxValue());
    text->SetValue(value);
    text->SetPtrValue(const_cast<char*>(kPopups[i - kFirstPopup].names[value]), true);
    Self(layer)->Store(control, value);
    layer->Modified();
}

void CVocoderEditLayer::OnModSelectChanged(CIxoControl* control, int32_t value, CBaseLayer* layer) {
    OnPopupChanged(control, value, layer);
    Self(layer)->SetControlDim();
}

void CVocoderEditLayer::OnLedChanged(CIxoControl*, int32_t value, CBaseLayer* layer) {
    Self(layer)->SetLedValue(value);
    layer->SetParameter(83, 1, Self(layer)->GetLedValue());
    layer->Modified();
}

// ---- user edits ----

void CVocoderEditLayer::SendEdit(CIxoControl* control) {
    const int32_t i = GetControlIndex(control);
    const tagControlParameter* binding = GetBinding(i);
    // The formant holds reach the synthesizer only with the whole program.
    if (!binding || !binding->m_iBound || binding->m_iRow == 84)
        return;
    SendParameterChange(control, 0);
    if (i == kTextMotionNumber || (i == kTextModSelect && ReadControl(i) == 1))
        TransmitCurrentFormantMotion();
}

void CVocoderEditLayer::TransmitCurrentFormantMotion() {
    if (ReadControl(kTextModSelect) != 1 || !g_sGlobal.m_pMidiManager || !m_pBankList)
        return;
    const int32_t n = ReadControl(kTextMotionNumber);
    const int32_t library = static_cast<int32_t>(m_sWindowId.m_uLibrary);
    const tagCurrentProgramInfo& current = g_sGlobal.m_sCurrentFormantRecInfo;
    if (current.m_bValid && current.m_iWindowNumber == library && current.m_iIndex == n &&
        current.m_pBankList == m_pBankList)
        return;
    CBank* bank = m_pBankList->GetBank(kBankTypeFormantRec);
    if (n < 0 || n > 15 || !bank || !bank->GetFormantRecList())
        return;
    g_sGlobal.m_pMidiManager->TransmitFormantRecToCurrent(
        {true, library, n, m_pBankList}, &bank->GetFormantRecList()->m_aFormantRec[n]);
}

void CVocoderEditLayer::OnIxoCtrlIntValueChanged(CIxoControl* control, int32_t v) {
    const int32_t i = GetControlIndex(control);
    CCustomControl* custom = GetCustomControl(i);
    if (i < 0 || !custom)
        return;
    const int32_t type = custom->GetControlType();
    if (type == CUSTOMCTRL_SWITCH || type == CUSTOMCTRL_LED) {
        if (v >= 0)
            return; // the release
        const int32_t a = type == CUSTOMCTRL_LED ? m_aLed[i - kFirstLed].GetLedParam().m_iValue
                                                 : 1 - custom->GetValue();
        sm_pChangedProc[i](control, a, this);
        SendEdit(control);
    } else if (InGroup(i, kFirstPan) || InGroup(i, kFirstLevel) || InGroup(i, kFirstHold)) {
        const int32_t first = InGroup(i, kFirstPan)
                                  ? kFirstPan
                                  : (InGroup(i, kFirstLevel) ? kFirstLevel : kFirstHold);
        const int32_t old = ReadControl(i);
        control->SetIntValue(v, true);
        const int32_t delta = custom->GetValue() - old;
        if (GetKeyModifiers() & kCommandKey) {
            // The whole group moves by the same amount, each band clipped on its own.
            for (int32_t j = first; j < first + kBands; ++j) {
                CIxoControl* band = CIxoWindowLayer::GetControl(j);
                sm_pChangedProc[j](band, ReadControl(j) + delta, this);
                SendEdit(band);
            }
        } else {
            sm_pChangedProc[i](control, old + delta, this);
            SendEdit(control);
        }
    } else {
        control->SetIntValue(v, true);
        int32_t a = custom->GetValue();
        if (type == CUSTOMCTRL_EDIT_TEXT)
            a = std::clamp(a, 0, custom->GetMaxValue());
        sm_pChangedProc[i](control, a, this);
        SendEdit(control);
    }
    ControlMessage(control);
    SendChangeParameterMessage(false);
}

bool CVocoderEditLayer::OnIxoCtrlMouseLButtonDown(CIxoControl* control, int32_t, int32_t, int32_t) {
    const int32_t i = GetControlIndex(control);
    if (i < kFirstPopup || i >= kFirstPopup + kPopupCount)
        return false;
    CIxoPopupMenu* menu = m_apMenu[i - kFirstPopup];
    const int32_t present = ReadControl(i);
    for (int32_t k = 0; k < menu->GetItemCount(); ++k)
        menu->CheckItem(k, k == present);
    const int32_t chosen =
        menu->TrackPopup(control->m_sRect.left, control->m_sRect.top, m_pBaseWindow, -1);
    if (chosen >= 0) {
        sm_pChangedProc[i](control, chosen, this);
        SendEdit(control);
        SendChangeParameterMessage(false);
    }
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
            MessageStrValue(control, kKnobCaption[i], "HOLD");
        else if (i == kKnobFcModInt || i == kKnobFcOffset)
            MessageDirectValue(control, kKnobCaption[i], std::clamp(v - 63, -63, 63));
        else
            MessageDirectValue(control, kKnobCaption[i], v);
    } else if (InGroup(i, kFirstPan)) {
        std::snprintf(caption, sizeof(caption), "BAND %d PAN", i - kFirstPan + 1);
        MessagePanValue(control, caption, v);
    } else if (i == kSwitchHpfGate) {
        MessageStrValue(control, "HPF GATE", v ? "ENABLE" : "DISABLE");
    } else if (i == kSwitchVocoder) {
        MessageOnOffValue(control, "VOCODER", v != 0);
    } else if (i < kFirstLevel) {
        const PopupDef& d = kPopups[i - kFirstPopup];
        MessageStrValue(control, d.caption, d.names[std::clamp(v, 0, d.max)]);
    } else if (InGroup(i, kFirstLevel)) {
        std::snprintf(caption, sizeof(caption), "BAND %d LEVEL", i - kFirstLevel + 1);
        MessageDirectValue(control, caption, v);
    } else if (InGroup(i, kFirstHold)) {
        std::snprintf(caption, sizeof(caption), "FORMANT HOLD BAND %d LEVEL", i - kFirstHold + 1);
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
    if (lock.IsHeld())
        DrawControls(m_pBackground, kWidth);
}
