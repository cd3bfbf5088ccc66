/*
 * Edits one timbre's step sequence through a switch, buttons, fields and a slider per step,
 * described by one table per timbre. A control's index picks its record, its place in the artwork
 * and its binding, so all three share one order. User edits enter at OnIxoCtrlIntValueChanged,
 * which runs a button's operation, edits a step or leaves the edit to the base class. Operations
 * on the sequence write their result back through WriteSteps. Dragging the handle packs the
 * sequence into a drag item, and a drop copies such an item into the program.
 */
#include "CModSeqEditLayer.h"

#include "AppBitmaps.h"
#include "CAlert.h"
#include "CBankList.h"
#include "CIxoBmp.h"
#include "CIxoDragFlavor.h"
#include "CIxoMouse.h"
#include "CIxoOffscreenContext.h"
#include "CMessageWindowLayer.h"
#include "CMidiManager.h"
#include "CProgram.h"
#include "CScaleInputDialog.h"
#include "CSemaphoreLock.h"
#include "CWindowManager.h"
#include "CommonAlert.h"
#include "CommonUtil.h"
#include "ControlTable.h"
#include "IxoUtil.h"
#include "ModSeqLaneRecord.h"
#include "SGlobal.h"
#include "ScreenGeometry.h"
#include "ValueStrings.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

using Layer = CModSeqEditLayer;
using Control = CModSeqEditLayer::tagControl;

// A button has no binding and no changed procedure: RunOperation acts on its index, and the record
// only supplies the caption.
constexpr Control Button(const char* caption) {
    return {.m_pCaption = caption};
}
// max is the highest value, not the number of choices, so callers pass a count less 1. Where names
// are given, there must be max + 1 of them.
constexpr Control Field(tagControlParameter binding, const char* caption, int32_t max,
                        const char (*names)[kValueTextSize], int32_t scale = 0) {
    return {.m_sBinding = binding,
            .m_pChanged = Layer::OnFieldChanged,
            .m_pCaption = caption,
            .m_iMax = max,
            .m_iScale = scale,
            .m_pNames = names};
}

// Timbre t's controls: its common row, its first sequence and its composed row.
constexpr Layer::Controls MakeControls(int32_t t) {
    const int32_t common = Layer::kRows[t][0];
    const int32_t first = Layer::kRows[t][1];
    const int32_t composed = Layer::kRows[t][4];
    // The order of these entries is the numbering of the controls; moving one would give it
    // another control's rectangle and behaviour.
    Layer::Controls c = {
        Control{}, // the drop area
        Control{}, // the drag handle
        Control{.m_sBinding = Bound(common, 0),
                .m_pChanged = Layer::OnSwitchChanged,
                .m_pCaption = "MOD SEQ"},
        Button("MOD SEQ INVERT"),
        Button("MOD SEQ REVERSE"),
        Button("MOD SEQ SCALE"),
        Button("MOD SEQ RANDOMIZE"),
        Button("MOD SEQ CLEAR ALL"),
        // The arrows hide the message.
        Button(nullptr),
        Button(nullptr),
        Button(nullptr),
        Button(nullptr),
        Field(Bound(common, 1), "LAST STEP", kModSeqStepCount - 1, nullptr, 8),
        Field(Bound(common, 5), "RESOLUTION", kValueTextModSeqResolutionCount - 1,
              g_pStringsModSeqResolution),
        Field(Bound(composed, kTimbModSeqType), "SEQ TYPE", kValueTextModSeqTypeCount - 1,
              g_pStringsModSeqType),
        Field(Bound(common, 4), "KEY SYNC", kValueTextModSeqKeySyncCount - 1,
              g_pStringsModSeqKeySync),
        Field(Bound(first, 16), "MOD SEQ DESTINATION", kValueTextModSeqDestinationCount - 1,
              g_pStringsModSeqDestination),
        Field(Bound(first, 17), "MOD SEQ MOTION", kValueTextModSeqMotionCount - 1,
              g_pStringsModSeqMotion),
    };
    // The steps fill the first sequence's row from index 0.
    for (int32_t n = 0; n < kModSeqStepCount; ++n)
        c[size_t(Layer::kStep1 + n)] = {.m_sBinding = {1, first, n, 0, 0, 1},
                                        .m_pChanged = Layer::OnStepChanged,
                                        .m_sBadge = {1, CBaseValueLayer::GetDirectValue, 5, 0}};
    return c;
}
// The two tables differ only in the rows of their bindings; captions, limits and badges are the
// same.
constexpr Layer::Controls kControls[2] = {MakeControls(0), MakeControls(1)};

// Every control sits where the artwork draws it.
static_assert(PlacedInOrder(q7::placement::mod_seq_edit::kControls, Layer::kControlCount));

const q7::placement::Placement& Place(int32_t control) {
    return q7::placement::mod_seq_edit::kControls[control];
}
constexpr tagIxoRect Bounds(const q7::placement::Rect& r) {
    return {r.x, r.y, r.right(), r.bottom()};
}
constexpr tagIxoRect kDropRect = Bounds(q7::placement::mod_seq_edit::kControls[0].rect);
constexpr tagIxoRect kHandleRect = Bounds(q7::placement::mod_seq_edit::kControls[1].rect);

// A button's dimmed picture is its own with "Dim" after the name.
CIxoBmp* DimBitmap(const char* image) {
    // Room for a name of 60 characters, the suffix and the terminator; anything longer would lose
    // part of the suffix and name another picture.
    char name[64];
    std::snprintf(name, sizeof name, "%sDim", image);
    return AppBitmap(name);
}

// Horizontal and vertical travel are added together and must exceed this: 2 across and 1 down is
// still a press, 2 and 2 starts a drag.
constexpr int kDragThreshold = 3;
constexpr int kDropEffectNone = 0;
constexpr int kDropEffectMove = 1;
constexpr int kDropEffectCopy = 2;
constexpr int kDropEffectAlias = 3;
constexpr int kClearAllStyle = 131;
constexpr int kModSeqTypeSlot = 9; // "y73001ModSeq" in the registered clipboard types

uint32_t ModSeqType() {
    return g_sGlobal.m_aiClipboardType[kModSeqTypeSlot];
}

// Leaves out the border: for edges at 10 and 20, x counts as inside from 11 to 18.
bool StrictlyInside(const tagIxoRect& r, int x, int y) {
    return x > r.left && x < r.right - 1 && y > r.top && y < r.bottom - 1;
}

// Relies on these fields being numbered without a gap. LAST STEP comes before them and has no
// menu.
bool IsPopupField(int i) {
    return i >= CModSeqEditLayer::kResolution && i <= CModSeqEditLayer::kMotion;
}

} // namespace

const tagControlTable<Control, Layer::kControlCount> CModSeqEditLayer::sm_asControl[2] = {
    ControlTable(kControls[0]), ControlTable(kControls[1])};
// Badges carry no row number, so timbre 0's table serves both timbres.
const std::array<tagValueParameter, Layer::kControlCount>
    CModSeqEditValueLayer::sm_mValueParameter = Column<&Control::m_sBadge>(kControls[0]);

// A null window, or a sub index other than 1, gives timbre 0, so m_iTimbre is a valid index into
// sm_asControl. It has to be set before CreateBound, whose bindings are chosen by it.
bool CModSeqEditLayer::Create(CBaseWindow* window) {
    // The window's sub index is its timbre.
    m_iTimbre = window && window->m_iSub == 1 ? 1 : 0;
    return CreateBound(window, kWidth, kHeight, sm_asControl[m_iTimbre].m_asBinding.data(),
                       sm_asControl[m_iTimbre].m_apChanged.data(), kControlCount);
}

bool CModSeqEditLayer::OnCreate() {
    CIxoBmp* back = AppBitmap("BG_ModSeqEdit");
    // Counts up with each control added and selects both its placement and its record. The groups
    // below must therefore be created in the order of the table.
    int32_t id = 0;
    auto add = [this, &id](CIxoControl* control, CCustomControl* custom) {
        AddBound(control, custom);
        ++id;
    };
    for (CCustomDragReceiver* area : {&m_dropArea, &m_dragHandle}) {
        const q7::placement::Rect& r = Place(id).rect;
        const tagIxoCtrlDragReceiverParam p{r.x, r.y, r.w, r.h, 0, id == kDragHandle ? 1 : 0, 0};
        area->Create(&p, id, 0);
        add(area, area);
    }
    const q7::placement::Rect& onOff = Place(id).rect;
    const tagCustomSwitchParam p{onOff.x, onOff.y, AppBitmap("SwitchOnOff"), back,
                                 AppBitmap("SwitchOnOffDim")};
    m_switch.Create(&p, id, 0);
    add(&m_switch, &m_switch);
    for (CCustomButton& button : m_buttons) {
        const q7::placement::Placement& place = Place(id);
        const tagCustomButtonParam p{place.rect.x, place.rect.y, AppBitmap(place.image), back,
                                     DimBitmap(place.image)};
        button.Create(&p, id, 0);
        add(&button, &button);
    }
    for (CCustomEditText& field : m_fields) {
        const tagControl& c = Record(id);
        const q7::placement::Rect& r = Place(id).rect;
        const tagCustomEditTextParam p = FieldAt(r, back, 0, c.m_iMax, c.m_iScale);
        field.Create(&p, id, 0);
        add(&field, &field);
    }
    // A step's thumb travels the slider's height.
    for (CCustomSlider& step : m_steps) {
        const q7::placement::Rect& r = Place(id).rect;
        const tagCustomSliderParam p =
            SliderAt(r, back, r.h, -63, 63, AppBitmap("VerticalSliderTopDim"));
        step.Create(&p, id, 0);
        add(&step, &step);
    }
    for (int32_t i = kResolution; i <= kMotion; ++i) {
        // Starts at kResolution because LAST STEP has no names to list. Items go in by value from
        // 0 up, which ChooseFromMenu depends on.
        const tagControl& c = Record(i);
        Menu(i)->Create(0);
        for (int32_t k = 0; k <= c.m_iMax; ++k)
            Menu(i)->InsertItem(k, k + 1, c.m_pNames[k]);
    }
    // The sliders were created with -63 to 63; this replaces that with the range of the current
    // destination before the values are loaded.
    ApplyStepRange();
    LoadValues();
    SetControlDim();
    Refresh();
    if (m_pBaseWindow)
        m_pBaseWindow->m_bTimerDraw = true;
    return true;
}

bool CModSeqEditLayer::OnDestroy() {
    // Lowered first, so that timer drawing is no longer requested while the controls are being
    // taken down.
    if (m_pBaseWindow)
        m_pBaseWindow->m_bTimerDraw = false;
    DestroyControls();
    for (CIxoPopupMenu& menu : m_menus)
        menu.Destroy();
    return CBaseLayer::OnDestroy();
}

void CModSeqEditLayer::OnTimer() {
    CountDragHover();
    // If the semaphore is not obtained, this tick draws nothing and a later one catches up. The
    // hover count has gone on regardless.
    CSemaphoreLock lock(g_sGlobal.m_pSemaphore);
    if (lock.IsHeld())
        DrawControls(AppBitmap("BG_ModSeqEdit"), GetWidth());
}

// Null for a control without a menu; the first menu belongs to kResolution.
CIxoPopupMenu* CModSeqEditLayer::Menu(int32_t i) {
    return IsPopupField(i) ? &m_menus[i - kResolution] : nullptr;
}

// ---- values ----

int32_t CModSeqEditLayer::GetStepMax() {
    // Index 16 of the first sequence's row is the destination. The step range depends on it, so
    // the result must not be kept across a change of destination.
    return ModSeqStepMax(GetParameter(Row(1), 16));
}

void CModSeqEditLayer::ApplyStepRange() {
    const int32_t max = GetStepMax();
    for (int n = 0; n < kModSeqStepCount; ++n) {
        m_steps[n].SetMinValue(-max);
        m_steps[n].SetMaxValue(max);
        // Only the slider is clamped; the stored step stays as it is. If max were 24, a stored 40
        // would show as 24, and would show as 40 again once a destination with a wider range is
        // chosen, provided no edit has written the step in between.
        m_steps[n].SetValue(std::clamp(GetControlParameter(kStep1 + n), -max, max));
    }
}

void CModSeqEditLayer::SetControlDim() {
    const bool on = GetControlParameter(kSwitch) != 0;
    const bool destination = GetControlParameter(kDestination) != 0;
    // LAST STEP is stored from 0, so 7 means 8 live steps. The clamp keeps the count between 1 and
    // kModSeqStepCount even if the stored value lies outside.
    const int32_t steps = std::clamp(GetControlParameter(kLastStep) + 1, 1, kModSeqStepCount);
    for (CCustomButton& b : m_buttons)
        b.SetEnabled(on);
    for (CCustomEditText& f : m_fields)
        f.SetEnabled(on);
    // The loop above has already set these four by the switch alone; they also need a destination
    // other than 0. The arrows and CLEAR ALL do not, and stay enabled whenever the switch is on.
    for (int32_t i : {kInvert, kReverse, kScale, kRandomize})
        Button(i)->SetEnabled(on && destination);
    for (int n = 0; n < kModSeqStepCount; ++n)
        m_steps[n].SetEnabled(on && destination && n < steps);
}

// The changed parameter may be the switch, the destination or LAST STEP, all of which decide what
// is dimmed.
void CModSeqEditLayer::CheckParameter() {
    CBoundEditLayer::CheckParameter();
    SetControlDim();
}

void CModSeqEditLayer::OnSwitchChanged(CIxoControl* control, int32_t value, CBaseLayer* base) {
    auto* layer = static_cast<CModSeqEditLayer*>(base);
    value = std::clamp(value, 0, 1);
    layer->m_switch.SetValue(value);
    layer->SetControlParameter(control, value);
    layer->Modified();
    // Reads the switch back from the parameters, so it has to follow the store.
    layer->SetControlDim();
}

void CModSeqEditLayer::OnFieldChanged(CIxoControl* control, int32_t value, CBaseLayer* base) {
    auto* layer = static_cast<CModSeqEditLayer*>(base);
    const int32_t i = layer->GetControlIndex(control);
    const tagControl& c = layer->Record(i);
    CCustomEditText* field = layer->Field(i);
    // Clamped before use because the value selects an entry in the list of names.
    value = std::clamp(value, 0, c.m_iMax);
    layer->StoreChoice(control, field, value, c.m_pNames);
    if (i == kLastStep)
        layer->SetControlDim();
    // The destination decides both which controls are live and how far the steps reach, so both
    // are worked out again after the store. While writes are disabled, the program's editor window
    // is not told.
    if (i == kDestination) {
        layer->SetControlDim();
        layer->ApplyStepRange();
        if (layer->m_bWritesEnabled)
            layer->SendChangeDisplayMessage();
    }
}

void CModSeqEditLayer::OnStepChanged(CIxoControl* control, int32_t value, CBaseLayer* base) {
    StandardChangedProc(control, value, base);
}

void CModSeqEditLayer::SendChangeDisplayMessage() {
    if (!g_sGlobal.m_pWindowManager)
        return;
    // The mask below compares library, bank, program and window kind, so the two zeros in this id
    // play no part in finding the window.
    const tagWindowId id = SetWindowId(m_sWindowId.m_uLibrary, m_sWindowId.m_uBank,
                                       uint32_t(m_iProgram), 0, WINKIND_PROGRAM_EDIT, 0);
    g_sGlobal.m_pWindowManager->SendMessage(
        id, ::SetWindowMessage(WINMSG_CHANGE_DISPLAY, m_iProgram, m_iTimbre), this,
        WINID_MASK_LIBRARY | WINID_MASK_BANK | WINID_MASK_PROGRAM | WINID_MASK_WINDOW_KIND);
}

ModSeqSteps CModSeqEditLayer::StoredSteps() {
    // What the sliders show: a step stored beyond the range counts as its end.
    const int32_t max = GetStepMax();
    ModSeqSteps steps{};
    for (int n = 0; n < kModSeqStepCount; ++n)
        steps[n] = std::clamp(GetControlParameter(kStep1 + n), -max, max);
    return steps;
}

void CModSeqEditLayer::SetStep(int32_t n, int32_t value) {
    CIxoControl* step = &m_steps[n];
    // Does in code what a user's edit would do: the changed procedure is called directly, and the
    // parameter change is then sent as a separate step.
    OnStepChanged(step, value, this);
    SendParameterChange(step, value);
}

void CModSeqEditLayer::WriteSteps(const ModSeqSteps& steps) {
    // Every step is written, changed or not, so one operation sends kModSeqStepCount parameter
    // changes.
    for (int n = 0; n < kModSeqStepCount; ++n)
        SetStep(n, steps[n]);
}

// ---- editing ----

void CModSeqEditLayer::OnIxoCtrlIntValueChanged(CIxoControl* control, int32_t value) {
    const int32_t i = GetControlIndex(control);
    CCustomControl* custom = GetCustomControl(i);
    // Edits of a dimmed control end here, so a disabled button cannot run its operation.
    if (i < 0 || !custom || !custom->GetEnabled())
        return;
    if (i >= kFirstButton && i < kFirstField) {
        control->SetIntValue(value, true);
        // A nonzero value only updates the button; the operation runs on the change to 0.
        if (value != 0)
            return;
        RunOperation(i);
        ShowControlMessage(control);
        // Sent once after the whole operation, not once per step.
        SendChangeParameterMessage(false);
        return;
    }
    // Steps do not go through ExecuteUserEdit, because a held Command key turns the edit of one
    // step into an edit of them all.
    if (i >= kStep1) {
        EditStep(control, value);
        return;
    }
    ExecuteUserEdit(control, value);
}

void CModSeqEditLayer::EditStep(CIxoControl* control, int32_t internal) {
    const int32_t n = GetControlIndex(control) - kStep1;
    const int32_t max = GetStepMax();
    // Taken from the stored step and clamped as the slider is, so that v - before is the distance
    // the slider really moved. Without the clamp, a stored 40 shown as 24 and dragged to 20 would
    // count as -20 instead of -4.
    const int32_t before = std::clamp(GetControlParameter(kStep1 + n), -max, max);
    control->SetIntValue(internal, true);
    const int32_t v = m_steps[n].GetValue();
    // With Command held, moving a step from 10 to 13 asks for a shift of 3 on the whole sequence.
    // The edited step must not be stored before this point: StoredSteps has to return its old
    // value, or it would be shifted twice.
    if (GetKeyModifiers() & kIxoModifierCommand)
        WriteSteps(ShiftSteps(StoredSteps(), v - before, max));
    else
        SetStep(n, v);
    ShowControlMessage(control);
    SendChangeParameterMessage(false);
}

void CModSeqEditLayer::RunOperation(int32_t control) {
    const int32_t max = GetStepMax();
    switch (control) {
    case kInvert:
        // Needs no max, and neither does Reverse: StoredSteps has already clamped the values to a
        // range that is symmetric about 0.
        WriteSteps(InvertSteps(StoredSteps()));
        break;
    case kReverse:
        WriteSteps(ReverseSteps(StoredSteps()));
        break;
    case kScale: {
        CScaleInputDialog dialog;
        // The dialog starts from 100 percent. Any result other than 1 leaves the steps untouched.
        int percent = 100;
        if (dialog.Execute(GetWindow(), &percent) == 1)
            WriteSteps(ScaleSteps(StoredSteps(), percent, max));
        break;
    }
    case kRandomize:
        // Takes only the range; the present steps have no influence on the result.
        WriteSteps(RandomSteps(max));
        break;
    case kUp:
    case kDown:
        WriteSteps(ShiftSteps(StoredSteps(), control == kUp ? 1 : -1, max));
        break;
    case kLeft:
    case kRight:
        WriteSteps(RotateSteps(StoredSteps(), control == kRight));
        break;
    case kClearAll:
        ClearAll();
        break;
    default:
        break;
    }
}

void CModSeqEditLayer::ClearAll() {
    CAlert alert;
    if (alert.Alert("Initialize ModSeq Are you sure ?", "ModSeq Clear All", kClearAllStyle) !=
        CAlert::kAnswerOk)
        return;
    // Setting the destination to 0 also resets the sliders' range and the dimming, so both are
    // settled before the zero steps are written.
    for (int32_t i : {kDestination, kMotion}) {
        OnFieldChanged(&m_fields[i - kFirstField], 0, this);
        SendParameterChange(&m_fields[i - kFirstField], 0);
    }
    WriteSteps(ModSeqSteps{});
}

bool CModSeqEditLayer::OnIxoCtrlMouseLButtonDown(CIxoControl* control, int32_t, int32_t, int32_t) {
    const int32_t i = GetControlIndex(control);
    // Only the fields with a menu are dealt with here. For a dimmed one the method still returns
    // true, although no menu opens.
    if (!IsPopupField(i))
        return false;
    if (Field(i)->GetEnabled())
        ChooseFromMenu(control, i);
    return true;
}

void CModSeqEditLayer::ChooseFromMenu(CIxoControl* control, int32_t i) {
    CIxoPopupMenu* menu = Menu(i);
    menu->CheckAllItems(false);
    menu->CheckItem(Field(i)->GetValue(), true);
    tagIxoRect rect;
    control->GetRect(&rect);
    const int32_t chosen = menu->TrackPopup(rect.left, rect.top, GetWindow(), -1);
    // The answer is used as the value without adjustment, relying on the order in which OnCreate
    // inserted the items. A negative answer changes nothing.
    if (chosen >= 0)
        CommitUserEdit(i, control, chosen);
}

// ---- the message line ----

void CModSeqEditLayer::ShowEditMessage(int32_t i, CIxoControl* control, int32_t value) {
    // The drop area and the handle are numbered before kSwitch and have no message.
    if (i < kSwitch || i >= kControlCount)
        return;
    if (i >= kStep1) {
        char caption[kTextSize];
        std::snprintf(caption, sizeof caption, "MOD SEQ STEP %d", i - kStep1 + 1);
        const int32_t max = GetStepMax();
        // The value argument is ignored for a step: the stored one is read and clamped to match
        // its slider. EditStep therefore stores before it asks for the message.
        MessageDirectValue(control, caption, std::clamp(GetControlParameter(i), -max, max));
        return;
    }
    const tagControl& c = Record(i);
    if (!c.m_pCaption) {
        if (m_pBaseWindow)
            m_pBaseWindow->HideMessage();
    } else if (i == kSwitch) {
        MessageOnOffValue(control, c.m_pCaption, value != 0);
    } else if (i < kFirstField) {
        MessageNoValue(control, c.m_pCaption);
    } else if (!c.m_pNames) {
        // LAST STEP is the one field without names. It is stored from 0 and shown from 1, so 7
        // reads as 8.
        MessageDirectValue(control, c.m_pCaption, value + 1);
    } else {
        MessageStrValue(control, c.m_pCaption, c.m_pNames[std::clamp(value, 0, c.m_iMax)]);
    }
}

bool CModSeqEditLayer::OnIxoCtrlMouseMove(CIxoControl* control, int32_t x, int32_t y, int32_t) {
    const int32_t i = GetControlIndex(control);
    // The layer hears the move after the controls: only a drag of the handle is started here,
    // in case a control takes the move.
    if (m_bHandlePressed) {
        // The control reports positions relative to itself; adding its corner gives the layer's
        // coordinates, in which the press was recorded.
        HandlePointer(x + control->m_sRect.left, y + control->m_sRect.top);
        return false;
    }
    if (i == kDropArea || i == kDragHandle)
        return false;
    if (m_pBaseWindow)
        m_pBaseWindow->ShowMessage();
    ShowControlMessage(control);
    CCustomControl* custom = GetCustomControl(i);
    if (custom && custom->GetEnabled())
        CIxoMouse::SetCursorById(kIxoCursorPointingHand);
    return false;
}

bool CModSeqEditLayer::OnIxoMouseMove(CIxoMouse*, int32_t x, int32_t y, int32_t) {
    // A control under the pointer has shown its message already.
    if (!m_bHandlePressed)
        for (int32_t i = kSwitch; i < kControlCount; ++i)
            if (IxoPtInRect(&CIxoWindowLayer::GetControl(i)->m_sRect, x, y))
                return false;
    // Reached while the handle is held, or when no control from kSwitch on lies under the pointer.
    // The drop area and the handle are left out of the loop, so moves over them come here too.
    HandlePointer(x, y);
    return false;
}

// ---- dragging the sequence out ----

bool CModSeqEditLayer::OnIxoMouseLButtonDown(CIxoMouse*, int32_t x, int32_t y, int32_t) {
    if (!StrictlyInside(kHandleRect, x, y))
        return false;
    m_iPressX = x;
    m_iPressY = y;
    m_bHandlePressed = true;
    // HandlePointer starts a drag only if this number is 0, so a press that records another one
    // never turns into a drag.
    m_iDragSource = m_dropArea.GetReceiverNumber();
    return true;
}

bool CModSeqEditLayer::OnIxoMouseLButtonUp(CIxoMouse*, int32_t, int32_t, int32_t) {
    // A release before the threshold is passed ends the press without a drag.
    m_bHandlePressed = false;
    m_iDragSource = kDragNone;
    return false;
}

void CModSeqEditLayer::HandlePointer(int32_t x, int32_t y) {
    if (m_pBaseWindow)
        m_pBaseWindow->HideMessage();
    if (m_bHandlePressed && m_iDragSource == 0 &&
        std::abs(x - m_iPressX) + std::abs(y - m_iPressY) > kDragThreshold) {
        // Cleared before the drag begins, so that a later move cannot start a second one from the
        // same press.
        m_bHandlePressed = false;
        StartDrag();
        return;
    }
    CIxoMouse::SetCursorById(IxoPtInRect(&kHandleRect, x, y) ? kIxoCursorOpenHand
                                                             : kIxoCursorArrow);
}

void CModSeqEditLayer::StartDrag() {
    // Each way out of this method sets m_iDragSource back to kDragNone, so the source does not
    // outlive the drag.
    if (!m_pProgram || m_iDragSource < 0 || m_iDragSource >= kModSeqLaneCount) {
        m_iDragSource = kDragNone;
        return;
    }
    const tagModSeqLaneItem item =
        MakeModSeqLaneItem(m_iProgram, m_iTimbre, m_iDragSource, *m_pProgram->GetParam());
    // The sequence is packed before tracking begins, so the drag carries it as it was at that
    // moment.
    const std::vector<uint8_t> bytes = PackModSeqLaneItem(item);
    const int w = kDropRect.right - kDropRect.left;
    const int h = kDropRect.bottom - kDropRect.top;
    CIxoDragFlavor drag;
    if (!drag.Create(w, h)) {
        m_iDragSource = kDragNone;
        return;
    }
    drag.AddData(ModSeqType(), bytes.data(), int32_t(bytes.size()), -1);
    if (CIxoOffscreenContext* image = drag.GetDragImage()) {
        image->SetBrushColor(0xFFFFFFFFu);
        image->FillRect(0, 0, w, h);
        char name[kNameLength + 1] = {};
        GetProgramName(name, sizeof name);
        char text[64];
        std::snprintf(text, sizeof text, "[%s] Timbre %d ModSeq", name, m_iTimbre + 1);
        // Without the font the picture stays a plain white rectangle, and the drag goes on.
        if (CIxoBmp* font = AppBitmap("LcdChar"))
            image->DrawBmpText(5, 5, text, int(std::strlen(text)), font, 0, 0);
    }
    // The picture covers the drop area under the pointer.
    drag.TrackDrag(kDropRect.left - m_iPressX, kDropRect.top - m_iPressY);
    drag.Destroy();
    m_iDragSource = kDragNone;
}

// ---- dropping on the editor ----

bool CModSeqEditLayer::OnIxoCtrlDragTrackingEnterControl(CIxoControl* control,
                                                         CIxoDragFlavor* flavor, int32_t x,
                                                         int32_t y, int32_t modifiers,
                                                         int32_t* effect) {
    // The drop area takes the drag from the layer: the rest is counted here.
    if (control == &m_dropArea)
        CBaseLayer::OnIxoDragTrackingEnterWindow(nullptr, flavor, x + kDropRect.left,
                                                 y + kDropRect.top, modifiers, nullptr);
    return TrackDrop(control, flavor, modifiers, effect);
}

bool CModSeqEditLayer::OnIxoCtrlDragTrackingInControl(CIxoControl* control, CIxoDragFlavor* flavor,
                                                      int32_t x, int32_t y, int32_t modifiers,
                                                      int32_t* effect) {
    if (control == &m_dropArea)
        CBaseLayer::OnIxoDragTrackingInWindow(nullptr, flavor, x + kDropRect.left,
                                              y + kDropRect.top, modifiers, nullptr);
    return TrackDrop(control, flavor, modifiers, effect);
}

bool CModSeqEditLayer::OnIxoCtrlDragTrackingLeaveControl(CIxoControl*) {
    // The enter handler told the base class about the drag by hand, so leaving is recorded by hand
    // as well.
    m_bDragInside = false;
    return false;
}

bool CModSeqEditLayer::TrackDrop(CIxoControl* control, CIxoDragFlavor* flavor, int32_t modifiers,
                                 int32_t* effect) {
    // True is returned only over the drop area, and there even when the effect is none.
    if (!effect)
        return false;
    if (control != &m_dropArea) {
        *effect = kDropEffectNone;
        return false;
    }
    // For the editor's own drag, Option means copy, Command means alias and neither means move;
    // Option wins if both are held. A drag from elsewhere can only copy, whatever keys are down,
    // and only if it has the sequence type.
    if (IsOwnDrag())
        *effect = (modifiers & kIxoModifierOption)    ? kDropEffectCopy
                  : (modifiers & kIxoModifierCommand) ? kDropEffectAlias
                                                      : kDropEffectMove;
    else if (flavor && flavor->GetType() == ModSeqType())
        *effect = kDropEffectCopy;
    else
        *effect = kDropEffectNone;
    return true;
}

bool CModSeqEditLayer::OnIxoCtrlDragReceive(CIxoControl* control, CIxoDragFlavor* flavor, int32_t,
                                            int32_t, int32_t, int32_t* effect) {
    if (effect)
        *effect = kDropEffectNone;
    if (control != &m_dropArea)
        return false;
    m_bDragInside = false;
    // A sequence dropped back on its own editor is accepted but changes nothing, and the effect
    // stays none.
    if (IsOwnDrag())
        return true;
    // DropModSeq stands first in the condition, so the drop is carried out even when the caller
    // passes no effect.
    if (DropModSeq(flavor) && effect)
        *effect = kDropEffectCopy;
    ActivateWindow();
    return true;
}

bool CModSeqEditLayer::DropModSeq(CIxoDragFlavor* flavor) {
    if (!flavor || !m_pProgram || flavor->GetType() != ModSeqType())
        return false;
    std::vector<uint8_t> bytes(kModSeqLaneItemSize);
    tagModSeqLaneItem item{};
    // The data is unpacked into a local item, so a failed read or a malformed item returns before
    // the program has been touched.
    if (!flavor->GetData(0, bytes.data(), int32_t(bytes.size())) ||
        !UnpackModSeqLaneItem(bytes.data(), bytes.size(), &item))
        return false;
    // The target is this window's timbre at index 0, whatever timbre the item was taken from, so a
    // sequence can be carried from one timbre to the other.
    uint8_t* block = ModSeqLaneBlock(m_pProgram->GetParam(), m_iTimbre, 0);
    if (!block)
        return false;
    std::memcpy(block, item.m_aucBlock, kMSeqLaneSize);
    // The library holds a changed program: closing it must ask.
    Modified();
    // The copy above went past the changed procedures, so the controls still show the old sequence
    // until this runs.
    CheckParameter();
    SendChangeParameterMessage(false);
    // The block was replaced as a whole, so the whole program is sent, not single parameters.
    // Without a MIDI manager the drop still stands and counts as done.
    if (g_sGlobal.m_pMidiManager) {
        const tagCurrentProgramInfo target{true, int(m_sWindowId.m_uLibrary), m_iProgram,
                                           m_pBankList};
        g_sGlobal.m_pMidiManager->SendProgramToCurrent(target, m_pProgram);
    }
    return true;
}

// ---- the window ----

bool CModSeqEditWindow::OnCreate() {
    if (!CBaseWindow::OnCreate())
        return false;
    m_pLayer = MakeMainLayer(new CModSeqEditLayer());
    if (!m_pLayer)
        return false;
    MakeValueLayer<CModSeqEditValueLayer>();
    // A sub index other than 1 takes the first record, in line with the timbre chosen in
    // CModSeqEditLayer::Create.
    FinishLayers(20, 565, kRecord + (m_iSub == 1 ? 1 : 0));
    return true;
}

void CModSeqEditWindow::GetTitleSuffix(char* buffer, int size) {
    // The sub index counts from 0 and the title from 1.
    std::snprintf(buffer, size, " Timbre %d Mod Seq.", m_iSub + 1);
}
