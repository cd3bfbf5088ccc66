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
// A field's width in the artwork is its columns of the 6-pixel LCD font.
constexpr int32_t kFontWidth = 6;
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
    // Every control where the artwork draws it.
    const auto at = [](int32_t i) { return q7::placement::arp_edit::kControls[i].rect; };
    const tagCustomKnobParam knobs[2] = {
        {.m_iX = at(kSwing).x,
         .m_iY = at(kSwing).y,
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
        {.m_iX = at(kGate).x,
         .m_iY = at(kGate).y,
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
    const tagCustomSwitchParam switches[2] = {
        {at(kLatch).x, at(kLatch).y, AppBitmap("SwitchOnOff"), back, nullptr},
        {at(kKeySync).x, at(kKeySync).y, AppBitmap("SwitchOnOff"), back, nullptr}};
    m_latch.Create(&switches[0], m_iControlCount, 0);
    add(&m_latch, &m_latch);
    m_keySync.Create(&switches[1], m_iControlCount, 0);
    add(&m_keySync, &m_keySync);
    const tagCustomButtonParam buttons[3] = {
        {at(kLeft).x, at(kLeft).y, AppBitmap("ButtonArrowLeft"), back, nullptr},
        {at(kRight).x, at(kRight).y, AppBitmap("ButtonArrowRight"), back, nullptr},
        {at(kHidden).x, at(kHidden).y, AppBitmap("ButtonArrowLeft"), back, nullptr},
    };
    CCustomButton* buttonControls[3] = {&m_left, &m_right, &m_hidden};
    for (int i = 0; i < 3; ++i) {
        buttonControls[i]->Create(&buttons[i], m_iControlCount, 0);
        add(buttonControls[i], buttonControls[i]);
    }
    // Each field's range and drag scale; its place and columns come from the artwork.
    struct FieldRange {
        int32_t max;
        int32_t scale = 0;
    };
    constexpr FieldRange kFieldRanges[4] = {
        {.max = 5}, {.max = 8}, {.max = 3, .scale = 20}, {.max = 7, .scale = 10}};
    for (int i = 0; i < 4; ++i) {
        const q7::placement::Rect r = at(kType + i);
        const tagCustomEditTextParam field{r.x,
                                           r.y,
                                           font,
                                           back,
                                           r.w / kFontWidth,
                                           0,
                                           kFieldRanges[i].max,
                                           nullptr,
                                           kFieldRanges[i].scale,
                                           fontDim};
        m_fields[i].Create(&field, m_iControlCount, 0);
        add(&m_fields[i], &m_fields[i]);
    }
    for (int n = 0; n < 8; ++n) {
        const tagCustomSwitchParam step{at(kStep1 + n).x, at(kStep1 + n).y,
                                        AppBitmap("TriggerButtonSmall"), back,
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
    layer->StoreChoice(control, field, value,
                       i == kType         ? g_pStringsArpType
                       : i == kResolution ? g_pStringsArpResolution
                                          : nullptr);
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
        ShowControlMessage(control);
        SetWheelFocus();
        return;
    }
    ExecuteUserEdit(control, value);
}

bool CArpEditLayer::EditValue(int32_t i, CIxoControl* control, int32_t reported, int32_t& value) {
    if (i >= kStep1 && !m_steps[i - kStep1].GetEnabled())
        return false;
    if (!CChildEditLayer::EditValue(i, control, reported, value))
        return false;
    // The synthesizer takes the swing in steps of two: an odd offset moves towards zero.
    const int offset = value - 100;
    if (i == kSwing && offset % 2 != 0)
        value -= offset > 0 ? 1 : -1;
    return true;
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
    if (chosen >= 0)
        CommitUserEdit(i, control, chosen, false);
    SetWheelFocus();
    return true;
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
    ShowControlMessage(control);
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
