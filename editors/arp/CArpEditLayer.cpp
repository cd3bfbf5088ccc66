/*
 * Shows and edits a program's arpeggiator from one table of records, which gives the controls
 * their binding, change handler, badge, caption and range; a record's position is the control
 * index used throughout. EditValue can refuse or adjust a user's value, and the change handlers
 * show and store the result. The stored last step decides which step switches are enabled, so it
 * is read again after loading, after an edit of its field and after a parameter check. Rotation
 * writes the steps itself and then sends one change message for the whole move.
 */
#include "CArpEditLayer.h"

#include "AppBitmaps.h"
#include "CIxoBmp.h"
#include "CMessageWindowLayer.h"
#include "ControlTable.h"
#include "ParamFuncProg.h"
#include "ValueStrings.h"

#include <algorithm>
#include <cstdio>

namespace {

using Layer = CArpEditLayer;
using Control = CArpEditLayer::tagControl;
using V = CBaseValueLayer;

constexpr Control Switch(tagControlParameter binding, const char* caption) {
    return {.m_sBinding = binding, .m_pChanged = Layer::StandardChangedProc, .m_pCaption = caption};
}
// A field's value is a choice from names, or a count shown from 1.
constexpr Control Field(int32_t index, const char* caption, int32_t max, int32_t scale,
                        const char (*names)[kValueTextSize] = nullptr) {
    return {.m_sBinding = Bound(113, index),
            .m_pChanged = Layer::OnFieldChanged,
            .m_pCaption = caption,
            .m_iMax = max,
            .m_iScale = scale,
            .m_pNames = names};
}
// Step n is stored in row 113 at index 16 + n, so the eight steps take indices 16 to 23.
constexpr Control Step(int32_t n, const char* caption) {
    return Switch(Bound(113, 16 + n), caption);
}

// Order matters: a record's position must match the control's id, its place in the artwork's table
// and its turn in OnCreate. The swing's binding adds 100 when reading and takes it off when
// storing, so a stored -30 shows as 70 on the knob and 70 goes back as -30.
constexpr std::array<Control, Layer::kControlCount> kControls = {
    // The knob's 0..200 is a swing of -100..100.
    Control{.m_sBinding = {1, 113, 5, -100, 100, 1},
            .m_pChanged = Layer::StandardChangedProc,
            .m_sBadge = {1, V::GetPercentValue, 4, -100},
            .m_pCaption = "SWING",
            .m_iMax = 200,
            .m_iScale = 1},
    // The gate time: the engine writes it to all eight steps.
    Control{.m_sBinding = Bound(kRowCombComposed, kCombArpGateTime),
            .m_pChanged = Layer::StandardChangedProc,
            .m_sBadge = {1, V::GetArpGateTimeValue, 4, 0},
            .m_pCaption = "GATE TIME",
            .m_iMax = 100,
            .m_iScale = 2},
    Switch(Bound(113, 6), "LATCH"),
    Switch(Bound(112, 2), "KEY SYNC"),
    // The rotation buttons bind nothing; the third button is never shown.
    Control{},
    Control{},
    Control{},
    Field(0, "TYPE", kValueTextArpTypeCount - 1, 0, g_pStringsArpType),
    Field(1, "RESOLUTION", kValueTextArpResolutionCount - 1, 0, g_pStringsArpResolution),
    Field(2, "OCTAVE", 3, 20),
    Field(3, "LAST STEP", 7, 10),
    Step(0, "STEP 1"),
    Step(1, "STEP 2"),
    Step(2, "STEP 3"),
    Step(3, "STEP 4"),
    Step(4, "STEP 5"),
    Step(5, "STEP 6"),
    Step(6, "STEP 7"),
    Step(7, "STEP 8"),
};

// Every control sits where the artwork draws it.
static_assert(PlacedInOrder(q7::placement::arp_edit::kControls, Layer::kControlCount));

const q7::placement::Rect& Place(int32_t control) {
    return q7::placement::arp_edit::kControls[control].rect;
}

} // namespace

const tagControlTable<Control, Layer::kControlCount> CArpEditLayer::sm_asControl =
    ControlTable(kControls);
const std::array<tagValueParameter, Layer::kControlCount> CArpEditValueLayer::sm_mValueParameter =
    Column<&Control::m_sBadge>(kControls);

bool CArpEditLayer::Create(CIxoWindow* window) {
    m_pBackground = "BG_ArpEdit";
    return CreateLayer(window, kWidth, kHeight, sm_asControl.m_asBinding.data(),
                       sm_asControl.m_apChanged.data(), kControlCount);
}

bool CArpEditLayer::OnCreate() {
    CIxoBmp* back = AppBitmap(m_pBackground);
    // The count is both the id and the table index of the next control, so a control is created
    // with it before AddEditorControl raises it.
    m_iControlCount = 0;
    auto add = [this](CIxoControl* control, CCustomControl* custom) {
        AddEditorControl(control, custom);
    };
    for (int32_t i : {kSwing, kGate}) {
        const Control& c = sm_asControl[size_t(i)];
        MakeKnob(*Knob(i), m_iControlCount, Place(i), back,
                 {.m_iMax = c.m_iMax, .m_iScale = c.m_iScale}, KnobEdit::kUnmarked);
        add(Knob(i), Knob(i));
    }
    for (CCustomSwitch* s : {&m_latch, &m_keySync}) {
        const q7::placement::Rect& r = Place(m_iControlCount);
        const tagCustomSwitchParam p{r.x, r.y, AppBitmap("SwitchOnOff"), back, nullptr};
        s->Create(&p, m_iControlCount, 0);
        add(s, s);
    }
    for (CCustomButton* b : {&m_left, &m_right, &m_hidden}) {
        const q7::placement::Placement& place = q7::placement::arp_edit::kControls[m_iControlCount];
        const tagCustomButtonParam p{place.rect.x, place.rect.y, AppBitmap(place.image), back,
                                     nullptr};
        b->Create(&p, m_iControlCount, 0);
        add(b, b);
    }
    for (CCustomEditText& field : m_fields) {
        const Control& c = sm_asControl[size_t(m_iControlCount)];
        const q7::placement::Rect& r = Place(m_iControlCount);
        const tagCustomEditTextParam p = FieldAt(r, back, 0, c.m_iMax, c.m_iScale);
        field.Create(&p, m_iControlCount, 0);
        add(&field, &field);
    }
    for (CCustomSwitch& step : m_steps) {
        const q7::placement::Rect& r = Place(m_iControlCount);
        const tagCustomSwitchParam p{r.x, r.y, AppBitmap("TriggerButtonSmall"), back,
                                     AppBitmap("TriggerButtonSmallDim")};
        step.Create(&p, m_iControlCount, 0);
        add(&step, &step);
    }
    for (int32_t i : {kType, kResolution}) {
        const Control& c = sm_asControl[size_t(i)];
        // An item's id is the value it stands for, so the stored value picks the item to check and
        // the chosen id can be committed as it comes.
        Menu(i).Create(0);
        for (int32_t k = 0; k <= c.m_iMax; ++k)
            Menu(i).InsertItem(k, k, c.m_pNames[k]);
    }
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
    // Must come before CheckLastStep, which reads the stored value and not the field.
    layer->StoreChoice(control, field, value, sm_asControl[size_t(i)].m_pNames);
    if (i == kLastStep)
        layer->CheckLastStep();
}

void CArpEditLayer::CheckLastStep() {
    // Stored values past the pattern (the engine keeps 0..31) count as all eight steps.
    const int stored = GetParameter(113, 3);
    // A stored 3 gives n = 4 and enables steps 1 to 4; 31 gives 32, clipped to 8; a negative value
    // still leaves step 1 enabled.
    const int n = std::clamp(stored + 1, 1, kStepCount);
    for (int s = 0; s < kStepCount; ++s)
        m_steps[s].SetEnabled(s < n);
}

void CArpEditLayer::CheckParameter() {
    // The base check comes first; the enabling is then brought in line with the stored last step
    // even if the field's handler did not run.
    CChildEditLayer::CheckParameter();
    CheckLastStep();
}

// Shows, stores and sends one step without passing through EditValue, so disabled steps take their
// new value too. The change message is left to the caller.
void CArpEditLayer::SetStep(int n, int value) {
    CIxoControl* step = &m_steps[n];
    StandardChangedProc(step, value, this);
    SendParameterChange(step, value);
}

// Turns all eight steps by one, whatever the last step is: 1,0,0,0,0,0,0,1 rotated left becomes
// 0,0,0,0,0,0,1,1. The step overwritten first is saved for the far end, and the loop runs so that
// a step is read before it is overwritten, which is why turning right counts down.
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
    // The rotation buttons have no stored value, so they stay out of ExecuteUserEdit. The pattern
    // turns only when a button's value goes to 0, so going on and off again moves it once.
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
    // Steps past the last step are disabled, and an edit of one is refused before the base sees
    // it.
    if (i >= kStep1 && !m_steps[i - kStep1].GetEnabled())
        return false;
    if (!CChildEditLayer::EditValue(i, control, reported, value))
        return false;
    // The synthesizer takes the swing in steps of two: an odd offset moves towards zero.
    const int offset = value - 100;
    // A knob value of 133 is offset 33 and becomes 132; 67 is offset -33 and becomes 68. The
    // remainder of a negative odd number is -1, so the test is against 0 and not 1.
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

// Without a caption, as for the rotation buttons, the message hides. Swing 150 reads "50 %" and
// gate 100 reads "TIE"; the switches and steps read as on or off. Only the four fields are left
// after that: those with names show their text, the others count from 1, so octave 2 reads 3.
void CArpEditLayer::ShowEditMessage(int32_t i, CIxoControl* control, int32_t value) {
    const char* caption =
        i >= 0 && i < kControlCount ? sm_asControl[size_t(i)].m_pCaption : nullptr;
    if (!caption) {
        if (m_pBaseWindow)
            m_pBaseWindow->HideMessage();
        return;
    }
    const Control& c = sm_asControl[size_t(i)];
    char text[CBaseLayer::kTextSize];
    if (i == kSwing) {
        std::snprintf(text, sizeof text, "%d %%", value - 100);
        MessageStrValue(control, caption, text);
    } else if (i == kGate) {
        if (value == 100)
            std::snprintf(text, sizeof text, "TIE");
        else
            std::snprintf(text, sizeof text, "%d %%", value);
        MessageStrValue(control, caption, text);
    } else if (i < kType || i >= kStep1) {
        MessageOnOffValue(control, caption, value != 0);
    } else if (c.m_pNames) {
        MessageStrValue(control, caption, c.m_pNames[std::clamp(value, 0, c.m_iMax)]);
    } else {
        MessageDirectValue(control, caption, value + 1);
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
    // Comes after the main layer because the badges are created over it. A failed main layer stops
    // the creation, while missing badges do not.
    MakeValueLayer<CArpEditValueLayer>();
    FinishLayers(5, 164, kRecord);
    return true;
}

void CArpEditWindow::GetTitleSuffix(char* buffer, int size) {
    // The leading space parts the suffix from the closing bracket of the title.
    std::snprintf(buffer, size, " Arpeggiator");
}
