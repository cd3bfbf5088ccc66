#include "CArpEditLayer.h"

#include "AppBitmaps.h"
#include "CIxoBmp.h"
#include "CMessageWindowLayer.h"
#include "ValueStrings.h"

#include <algorithm>
#include <cstdio>

namespace {
constexpr tagControlParameter kStep(int n) {
    return {1, 113, 16 + n, 0, 0, 0};
}
constexpr int kKnobFrames = 128;
} // namespace

const tagControlParameter CArpEditLayer::sm_mControlParameter[kControlCount] = {
    {1, 113, 5, -100, 100, 1}, // swing: the knob's 0..200 is -100..100
    {1, 128, 4, 0, 0, 0},      // gate time, written to all eight steps by the engine
    {1, 113, 6, 0, 0, 0},
    {1, 112, 2, 0, 0, 0},
    {0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0},
    {1, 113, 0, 0, 0, 0},
    {1, 113, 1, 0, 0, 0},
    {1, 113, 2, 0, 0, 0},
    {1, 113, 3, 0, 0, 0},
    kStep(0),
    kStep(1),
    kStep(2),
    kStep(3),
    kStep(4),
    kStep(5),
    kStep(6),
    kStep(7),
};

const ChangedProc CArpEditLayer::sm_pChangedProc[kControlCount] = {
    StandardChangedProc,
    StandardChangedProc,
    StandardChangedProc,
    StandardChangedProc,
    nullptr,
    nullptr,
    nullptr,
    OnFieldChanged,
    OnFieldChanged,
    OnFieldChanged,
    OnFieldChanged,
    StandardChangedProc,
    StandardChangedProc,
    StandardChangedProc,
    StandardChangedProc,
    StandardChangedProc,
    StandardChangedProc,
    StandardChangedProc,
    StandardChangedProc,
};

const tagValueParameter CArpEditValueLayer::sm_mValueParameter[CArpEditLayer::kControlCount] = {
    {1, GetPercentValue, 4, -100},
    {1, GetArpGateTimeValue, 4, 0},
};

bool CArpEditLayer::Create(CIxoWindow* window) {
    m_pBackground = "BG_ArpEdit";
    return CreateLayer(window, CArpEditWindow::kWidth, CArpEditWindow::kHeight,
                       sm_mControlParameter, sm_pChangedProc, kControlCount);
}

bool CArpEditLayer::OnCreate() {
    CIxoBmp* back = AppBitmap(m_pBackground);
    CIxoBmp* font = AppBitmap("LcdCharWhite");
    CIxoBmp* fontDim = AppBitmap("LcdCharWhiteDim");
    m_iControlCount = 0;
    auto add = [this](CIxoControl* control, CCustomControl* custom) {
        AddEditorControl(control, custom);
    };
    const tagCustomKnobParam knobs[2] = {
        {.m_iX = 241,
         .m_iY = 111,
         .m_pBmpKnob = AppBitmap("Knob"),
         .m_pBmpBack = back,
         .m_iFrames = kKnobFrames,
         .m_iMin = 0,
         .m_iMax = 200,
         .m_iScale = 1,
         .m_pBmpDisabled = AppBitmap("KnobDim"),
         .m_pBmpSpecial = nullptr,
         .m_pBmpDisabledSpecial = nullptr,
         .m_iSpecialValue = -1},
        {.m_iX = 191,
         .m_iY = 111,
         .m_pBmpKnob = AppBitmap("Knob"),
         .m_pBmpBack = back,
         .m_iFrames = kKnobFrames,
         .m_iMin = 0,
         .m_iMax = 100,
         .m_iScale = 2,
         .m_pBmpDisabled = AppBitmap("KnobDim"),
         .m_pBmpSpecial = nullptr,
         .m_pBmpDisabledSpecial = nullptr,
         .m_iSpecialValue = -1},
    };
    m_swing.Create(&knobs[0], m_iControlCount, 0);
    add(&m_swing, &m_swing);
    m_gate.Create(&knobs[1], m_iControlCount, 0);
    add(&m_gate, &m_gate);
    const tagCustomSwitchParam switches[2] = {{190, 76, AppBitmap("SwitchOnOff"), back, nullptr},
                                              {240, 76, AppBitmap("SwitchOnOff"), back, nullptr}};
    m_latch.Create(&switches[0], m_iControlCount, 0);
    add(&m_latch, &m_latch);
    m_keySync.Create(&switches[1], m_iControlCount, 0);
    add(&m_keySync, &m_keySync);
    const tagCustomButtonParam buttons[3] = {
        {32, 193, AppBitmap("ButtonArrowLeft"), back, nullptr},
        {60, 193, AppBitmap("ButtonArrowRight"), back, nullptr},
        {0, 0, AppBitmap("ButtonArrowLeft"), back, nullptr},
    };
    CCustomButton* buttonControls[3] = {&m_left, &m_right, &m_hidden};
    for (int i = 0; i < 3; ++i) {
        buttonControls[i]->Create(&buttons[i], m_iControlCount, 0);
        add(buttonControls[i], buttonControls[i]);
    }
    const tagCustomEditTextParam fields[4] = {
        {19, 77, font, back, 10, 0, 5, nullptr, 0, fontDim},
        {19, 119, font, back, 10, 0, 8, nullptr, 0, fontDim},
        {101, 77, font, back, 10, 0, 3, nullptr, 20, fontDim},
        {101, 119, font, back, 10, 0, 7, nullptr, 10, fontDim},
    };
    for (int i = 0; i < 4; ++i) {
        m_fields[i].Create(&fields[i], m_iControlCount, 0);
        add(&m_fields[i], &m_fields[i]);
    }
    for (int n = 0; n < 8; ++n) {
        const tagCustomSwitchParam step{97 + 22 * n, 186, AppBitmap("TriggerButtonSmall"), back,
                                        AppBitmap("TriggerButtonSmallDim")};
        m_steps[n].Create(&step, m_iControlCount, 0);
        add(&m_steps[n], &m_steps[n]);
    }
    m_typeMenu.Create(0);
    for (int i = 0; i < kValueTextArpTypeCount; ++i)
        m_typeMenu.InsertItem(i, i, g_pStringsArpType[i]);
    m_resolutionMenu.Create(0);
    for (int i = 0; i < kValueTextArpResolutionCount; ++i)
        m_resolutionMenu.InsertItem(i, i, g_pStringsArpResolution[i]);
    m_hidden.Hide(false);
    ValueInitialize();
    CheckLastStep();
    FinishFilling();
    return true;
}

bool CArpEditLayer::OnDestroy() {
    const bool result = CChildEditLayer::OnDestroy();
    m_typeMenu.Destroy();
    m_resolutionMenu.Destroy();
    return result;
}

void CArpEditLayer::OnFieldChanged(CIxoControl* control, int32_t value, CBaseLayer* base) {
    auto* layer = static_cast<CArpEditLayer*>(base);
    const int32_t i = layer->GetControlIndex(control);
    CCustomEditText* field = layer->Field(i);
    value = std::clamp(value, 0, field->GetMaxValue());
    field->SetValue(value);
    char text[CBaseLayer::kTextSize];
    if (i == kType)
        std::snprintf(text, sizeof text, "%s", g_pStringsArpType[value]);
    else if (i == kResolution)
        std::snprintf(text, sizeof text, "%s", g_pStringsArpResolution[value]);
    else
        std::snprintf(text, sizeof text, "%d", value + 1);
    field->SetPtrValue(text, true);
    layer->SetControlParameter(control, value);
    layer->Modified();
    if (i == kLastStep)
        layer->CheckLastStep();
}

void CArpEditLayer::CheckLastStep() {
    // Stored values past the pattern (the engine keeps 0..31) count as all eight steps.
    const int stored = GetParameter(113, 3);
    const int n = std::clamp(stored + 1, 1, 8);
    for (int s = 0; s < 8; ++s)
        m_steps[s].SetEnabled(s < n);
}

void CArpEditLayer::CheckParameter() {
    CChildEditLayer::CheckParameter();
    CheckLastStep();
}

void CArpEditLayer::SetStep(int n, int value) {
    CIxoControl* step = &m_steps[n];
    StandardChangedProc(step, value, this);
    SendParameterChange(step, value);
}

void CArpEditLayer::Rotate(bool left) {
    if (left) {
        const int first = m_steps[0].GetValue();
        for (int n = 0; n < 7; ++n)
            SetStep(n, m_steps[n + 1].GetValue());
        SetStep(7, first);
    } else {
        const int last = m_steps[7].GetValue();
        for (int n = 7; n > 0; --n)
            SetStep(n, m_steps[n - 1].GetValue());
        SetStep(0, last);
    }
    SendChangeParameterMessage(false);
    Modified();
}

void CArpEditLayer::OnIxoCtrlIntValueChanged(CIxoControl* control, int32_t value) {
    const int32_t i = GetControlIndex(control);
    if (i == kLeft || i == kRight) {
        control->SetIntValue(value, true);
        if (value == 0)
            Rotate(i == kLeft);
        ControlMessage(control);
        SetWheelFocus();
        return;
    }
    if (i >= kStep1 && !m_steps[i - kStep1].GetEnabled())
        return;
    if (i != kSwing) {
        ExecuteUserEdit(control, value);
        return;
    }
    // The synthesizer takes the swing in steps of two: an odd offset moves towards zero.
    control->SetIntValue(value, true);
    int v = m_swing.GetValue();
    const int offset = v - 100;
    if (offset % 2 != 0)
        v -= offset > 0 ? 1 : -1;
    StandardChangedProc(control, v, this);
    ControlMessage(control);
    SendParameterChange(control, v);
    SendChangeParameterMessage(false);
}

bool CArpEditLayer::OnIxoCtrlMouseLButtonDown(CIxoControl* control, int32_t, int32_t, int32_t) {
    const int32_t i = GetControlIndex(control);
    if (i != kType && i != kResolution)
        return false;
    CIxoPopupMenu& menu = Menu(i);
    menu.CheckAllItems(false);
    menu.CheckItem(GetControlParameter(i), true);
    tagIxoRect rect;
    control->GetRect(&rect);
    const int32_t chosen = menu.TrackPopup(rect.left, rect.top, GetWindow(), -1);
    if (chosen >= 0) {
        OnFieldChanged(control, chosen, this);
        SendParameterChange(control, chosen);
        SendChangeParameterMessage(false);
    }
    SetWheelFocus();
    return true;
}

void CArpEditLayer::ControlMessage(CIxoControl* control) {
    const int32_t i = GetControlIndex(control);
    CCustomControl* custom = GetCustomControl(i);
    if (i < 0 || !custom)
        return;
    ShowEditMessage(i, control, custom->GetValue());
}

void CArpEditLayer::ShowEditMessage(int32_t i, CIxoControl* control, int32_t value) {
    char text[CBaseLayer::kTextSize];
    switch (i) {
    case kSwing:
        std::snprintf(text, sizeof text, "%d %%", value - 100);
        MessageStrValue(control, "SWING", text);
        break;
    case kGate:
        if (value == 100)
            std::snprintf(text, sizeof text, "TIE");
        else
            std::snprintf(text, sizeof text, "%d %%", value);
        MessageStrValue(control, "GATE TIME", text);
        break;
    case kLatch:
        MessageOnOffValue(control, "LATCH", value != 0);
        break;
    case kKeySync:
        MessageOnOffValue(control, "KEY SYNC", value != 0);
        break;
    case kType:
        MessageStrValue(control, "TYPE", g_pStringsArpType[std::clamp(value, 0, 5)]);
        break;
    case kResolution:
        MessageStrValue(control, "RESOLUTION", g_pStringsArpResolution[std::clamp(value, 0, 8)]);
        break;
    case kOctave:
        MessageDirectValue(control, "OCTAVE", value + 1);
        break;
    case kLastStep:
        MessageDirectValue(control, "LAST STEP", value + 1);
        break;
    default:
        if (i >= kStep1 && i < kControlCount) {
            std::snprintf(text, sizeof text, "STEP %d", i - kStep1 + 1);
            MessageOnOffValue(control, text, value != 0);
        } else if (m_pBaseWindow) {
            m_pBaseWindow->HideMessage();
        }
        break;
    }
}

bool CArpEditLayer::OnIxoCtrlMouseMove(CIxoControl* control, int32_t, int32_t, int32_t) {
    PointAt(control);
    ControlMessage(control);
    return false;
}

bool CArpEditWindow::OnCreate() {
    if (!CBaseWindow::OnCreate() || !MakeMainLayer(new CArpEditLayer()))
        return false;
    MakeValueLayer<CArpEditValueLayer>();
    FinishLayers(5, 164, kRecord);
    return true;
}

void CArpEditWindow::GetTitleSuffix(char* buffer, int size) {
    std::snprintf(buffer, size, " Arpeggiator");
}
