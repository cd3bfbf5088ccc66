/*
 * Shows and edits the parameters of one effect slot as a panel of labels, value fields and
 * knob-assign fields. Controls are numbered in the order Build adds them; m_aiBindingIndex leads
 * from that number to a binding, and the binding to a group and index in the program. Loading and
 * refreshing read the program and run the change handlers with writes off, while a user edit runs
 * the same handlers through StoreEdit with m_bUserEdit set. SendParameterChange then reads the
 * stored value back and sends it. The timer draws under the global semaphore.
 */
#include "CFxParamLayer.h"

#include "AppBitmaps.h"
#include "CBaseWindow.h"
#include "CCustomEditText.h"
#include "CCustomStaticText.h"
#include "CIxoMouse.h"
#include "CIxoOffscreenContext.h"
#include "CIxoPopupMenu.h"
#include "CMidiManager.h"
#include "CProgram.h"
#include "CSemaphoreLock.h"
#include "CWindowManager.h"
#include "ControlTable.h"
#include "FxCatalog.h"
#include "SGlobal.h"
#include "ScreenGeometry.h"
#include "placement/FxPanelPlacement.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

constexpr const char* kKnobAssignCaption = "Knob Assign";

// Maps each of the 128 positions to the start of its run, at compile time. Position 45 lies
// between the starts 41 and 50 and gives 41; position 127 gives 120. One step of run per position
// is enough because the starts ascend.
constexpr std::array<uint8_t, 128> MakeTimeRatioRuns() {
    // First position of each run of positions that show one tempo-synchronised text.
    constexpr int kRunStarts[] = {0, 8, 16, 24, 32, 41, 50, 59, 68, 77, 86, 95, 104, 112, 120};
    std::array<uint8_t, 128> table{};
    int run = 0;
    for (int i = 0; i < 128; ++i) {
        if (run + 1 < int(std::size(kRunStarts)) && i >= kRunStarts[run + 1])
            ++run;
        table[size_t(i)] = uint8_t(kRunStarts[run]);
    }
    return table;
}
constexpr auto kTimeRatioRuns = MakeTimeRatioRuns();

// If hi is below lo the result is hi, a case in which std::clamp would be undefined.
int32_t Clip(int32_t v, int32_t lo, int32_t hi) {
    return std::min(std::max(v, lo), hi);
}

// Where the panel's controls sit: captions and knob-assign fields by their binding, labels
// and value fields by their cell.
const q7::placement::Rect& Place(int32_t control) {
    return q7::placement::fx_panel::kControls[control].rect;
}

} // namespace

// Rows 0 to 7 are slot + 2 * timbre, so the two insert slots of a timbre share a group; row 8 is
// the master effect. The first column serves the knob assigns and the second the parameters, and
// they differ only for the master.
const int32_t CFxParamLayer::sm_iParamGroupTable[9][2] = {
    {25, 25}, {25, 25}, {41, 41}, {41, 41}, {57, 57}, {57, 57}, {73, 73}, {73, 73}, {96, 97},
};

// One row per slot, the master last. Column 1 is where the effect type is stored, columns 2 and 3
// are the knob assigns, and parameter p is at column 4 + p. Parameter 0 is therefore index 16 for
// the first insert, 64 for the second and 0 for the master.
const int32_t CFxParamLayer::sm_iParamTable[3][24] = {
    {0, 1, 2, 3, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35},
    {48, 49, 50, 51, 64, 65, 66, 67, 68, 69, 70, 71,
     72, 73, 74, 75, 76, 77, 78, 79, 80, 81, 82, 83},
    {0, 1, 2, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19},
};

namespace {

// One record per binding. Row word: which of the panel's two groups; index word: which of its
// 24 parameter indices.
constexpr std::array<CFxParamLayer::tagBinding, CFxParamLayer::kBindingCount> MakeBindings() {
    // Captions and labels keep the value-initialised record, so CallHandler finds no handler for
    // them and they show just the text FillValues gives them.
    std::array<CFxParamLayer::tagBinding, CFxParamLayer::kBindingCount> b{};
    for (int32_t k = 0; k < 2; ++k)
        b[size_t(CFxParamLayer::kBindKnobAssign + k)] = {Bound(0, 2 + k),
                                                         CFxParamLayer::OnKnobAssignChanged};
    for (int32_t i = 0; i < CFxParamLayer::kParamCount; ++i)
        b[size_t(CFxParamLayer::kBindField + i)] = {Bound(1, 4 + i),
                                                    CFxParamLayer::OnParamTextChanged};
    return b;
}

} // namespace

const std::array<CFxParamLayer::tagBinding, CFxParamLayer::kBindingCount>
    CFxParamLayer::sm_asBinding = MakeBindings();

// Every control sits where the artwork draws it.
static_assert(PlacedInOrder(q7::placement::fx_panel::kControls, CFxParamLayer::kBindingCount));

// By effect type, the parameter that holds the time ratio, or -1 if the type has none. The next
// table gives the tempo-sync switch of the same types and has -1 in the same places, so testing
// one table covers both. Type 14 has its ratio in parameter 3 and its switch in parameter 2.
const int32_t CFxParamLayer::sm_aiTimeRatioTable[32] = {
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 2,  3,  2,
    2,  2,  2,  2,  -1, -1, -1, -1, -1, -1, 4,  2,  -1, -1, -1, -1,
};
const int32_t CFxParamLayer::sm_aiDelayTempoSyncTable[32] = {
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 1,  2,  1,
    1,  1,  1,  1,  -1, -1, -1, -1, -1, -1, 3,  1,  -1, -1, -1, -1,
};
const std::array<uint8_t, 128> CFxParamLayer::sm_aiTimeRatioParamChangeTable = kTimeRatioRuns;

CFxParamLayer::CFxParamLayer() {
    // -1 stands for no binding, and the readers and writers below return early on it.
    std::fill(std::begin(m_aiBindingIndex), std::end(m_aiBindingIndex), -1);
}

CFxParamLayer::~CFxParamLayer() = default;

// Both numbers are clipped because they index the tables. Group, indices and background are set
// before the base Create, since Build and FillValues depend on them.
bool CFxParamLayer::Create(CBaseWindow* window, int32_t timbre, int32_t slot) {
    m_iSlot = Clip(slot, 0, 2);
    m_iTimbre = Clip(timbre, 0, 3);
    m_sWindowId.m_uLayerKind = uint32_t(LAYERKIND_IFX1_PARAM + m_iSlot);
    m_pBack = AppBitmap(IsMaster() ? "BG_MasterFxEdit" : "BG_InsertFxEdit");
    m_ppBmp = g_sGlobal.m_apBmp;
    // Slot 1 of timbre 2 gives 1 + 2 * 2 = 5, which is group 57. The master uses row 8 whatever
    // its timbre.
    const int32_t group = IsMaster() ? 8 : m_iSlot + 2 * m_iTimbre;
    m_aiGroup[0] = sm_iParamGroupTable[group][0];
    m_aiGroup[1] = sm_iParamGroupTable[group][1];
    std::copy(std::begin(sm_iParamTable[m_iSlot]), std::end(sm_iParamTable[m_iSlot]),
              m_aiParamIndex);
    const int32_t y =
        IsMaster() ? q7::placement::fx_panel::kMasterY : q7::placement::fx_panel::kInsertY[m_iSlot];
    const bool created = CBaseLayer::Create(kX, y, kWidth, kHeight, window);
    if (created)
        RegistToWindowManager();
    m_bReady = true;
    return created;
}

const tagFxParameter* CFxParamLayer::GetFxParameter(int32_t parameter) const {
    return GetFxParameterPtr(m_iEffectType, parameter, IsMaster());
}

// A number outside the controls added so far gives -1, the same answer as a control without a
// binding, so callers need one test.
int32_t CFxParamLayer::ControlNumberToTableIndex(int32_t control) const {
    if (control < 0 || control >= m_iControlCount)
        return -1;
    return m_aiBindingIndex[control];
}

int32_t CFxParamLayer::BindingOf(const CIxoControl* control) const {
    return ControlNumberToTableIndex(GetControlIndex(control));
}

CCustomEditText* CFxParamLayer::GetParamField(int32_t parameter) const {
    return parameter >= 0 && parameter < kParamCount ? m_apParamField[parameter] : nullptr;
}
CCustomStaticText* CFxParamLayer::GetParamLabel(int32_t parameter) const {
    return parameter >= 0 && parameter < kParamCount ? m_apParamLabel[parameter] : nullptr;
}
CCustomEditText* CFxParamLayer::GetKnobAssignField(int32_t k) const {
    return k == 0 || k == 1 ? m_apKnobAssignField[k] : nullptr;
}
CCustomStaticText* CFxParamLayer::GetKnobAssignCaption(int32_t k) const {
    return k == 0 || k == 1 ? m_apKnobAssignCaption[k] : nullptr;
}

// The binding is stored at the current count, so controls must be added one at a time and created
// with that same number. Adding one by another route would shift the bindings that follow.
void CFxParamLayer::AddPanelControl(CIxoControl* control, CCustomControl* custom, int32_t binding) {
    control->m_pListener = this;
    AddControl(control, false);
    AddCustomControl(custom);
    control->Show(false);
    m_aiBindingIndex[m_iControlCount++] = binding;
}

CCustomStaticText* CFxParamLayer::AddLabel(int32_t place, int32_t binding) {
    const q7::placement::Rect& r = Place(place);
    tagCustomStaticTextParam param{r.x,
                                   r.y,
                                   FieldColumns(r),
                                   AppBitmap("LcdCharWhite"),
                                   m_pBack,
                                   AppBitmap("LcdCharWhiteDim")};
    auto* label = new CCustomStaticText();
    // The background bitmap covers the whole window, so the offset is the panel's position plus
    // the control's own position in the panel.
    label->SetBackOffset(false, m_sRect.left + param.m_iX, m_sRect.top + param.m_iY);
    label->Create(&param, m_iControlCount, -1);
    AddPanelControl(label, label, binding);
    return label;
}

// extra is the parameter number for a value field and -2 for a knob-assign field. Later code tells
// the two apart by its sign.
CCustomEditText* CFxParamLayer::AddField(int32_t place, int32_t min, int32_t max, int32_t scale,
                                         int32_t extra, int32_t binding) {
    const q7::placement::Rect& r = Place(place);
    tagCustomEditTextParam param{
        r.x, r.y, AppBitmap("LcdCharWhiteBack"), m_pBack, FieldColumns(r),
        min, max, AppBitmap("LcdCharSelected"),  scale,   AppBitmap("LcdCharWhiteDim")};
    auto* field = new CCustomEditText();
    field->SetBackOffset(false, m_sRect.left + param.m_iX, m_sRect.top + param.m_iY);
    field->Create(&param, m_iControlCount, extra);
    AddPanelControl(field, field, binding);
    return field;
}

void CFxParamLayer::Build() {
    // The master has one knob-assign pair, so its second caption and field pointers stay null and
    // loops over them must allow for that.
    const int32_t pairs = IsMaster() ? 1 : 2;
    const int slotBit = IsMaster() ? kFxSlotMaster : kFxSlotInsert;

    for (int32_t k = 0; k < pairs; ++k)
        m_apKnobAssignCaption[k] = AddLabel(kBindCaption + k, kBindCaption + k);
    for (int32_t k = 0; k < pairs; ++k)
        m_apKnobAssignField[k] = AddField(kBindKnobAssign + k, 0, 20, 1, -2, kBindKnobAssign + k);
    // Gives null for a parameter that has no usable cell, is missing from the current type or does
    // not belong to this kind of slot. Such a parameter gets no label or field, and GetParamField
    // returns null for it.
    auto shown = [&](int32_t i) -> const tagFxControlInfo* {
        const tagFxControlInfo* info = GetFxControlInfo(i);
        const tagFxParameter* desc = GetFxParameter(i);
        if (!info || !info->m_bUsed || info->m_iCell < 0 || info->m_iCell >= kParamCount || !desc ||
            !(desc->m_iSlotMask & slotBit))
            return nullptr;
        return info;
    };
    // The place comes from the cell but the binding from the parameter number. Two parameters can
    // thus share a cell and still be read and written separately, with visibility deciding which
    // one shows.
    for (int32_t i = 0; i < kParamCount; ++i)
        if (const tagFxControlInfo* info = shown(i))
            m_apParamLabel[i] = AddLabel(kBindLabel + info->m_iCell, kBindLabel + i);
    for (int32_t i = 0; i < kParamCount; ++i) {
        const tagFxControlInfo* info = shown(i);
        if (!info)
            continue;
        const tagFxParameter* desc = GetFxParameter(i);
        // Whatever its number of values, a parameter's range takes at most 300 pixels of drag.
        const int32_t scale = desc->m_iValueCount > 0 ? 150 / desc->m_iValueCount : 1;
        // The integer division gives 0 above 150 values, which is raised to 1 here. A parameter
        // with 20 values gets a scale of 7, one with 128 values gets 1.
        m_apParamField[i] = AddField(kBindField + info->m_iCell, desc->m_iMin, desc->m_iMax,
                                     std::max(scale, 1), i, kBindField + i);
    }
    // Knob assign 2 of an insert effect follows the program but is never shown.
    if (!IsMaster()) {
        m_apKnobAssignCaption[1]->Hide(false);
        m_apKnobAssignField[1]->Hide(false);
    }
}

bool CFxParamLayer::OnCreate() {
    m_iControlCount = 0;
    std::fill(std::begin(m_aiBindingIndex), std::end(m_aiBindingIndex), -1);
    // The type must be known before Build, because the catalogue lookups go by m_iEffectType, and
    // the controls must exist before FillValues runs their handlers.
    GetFxType();
    Build();
    FillValues();
    m_bNeedsFullRedraw = true;
    m_bCreated = true;
    if (m_pBaseWindow)
        m_pBaseWindow->m_bTimerDraw = true;
    return true;
}

bool CFxParamLayer::OnDestroy() {
    WaitInitializing();
    // The panel leaves the window manager before its controls go, so that a parameter message does
    // not reach fields that are being deleted. RemoveAllControls likewise takes them out of the
    // layer before they are freed.
    DeleteFromWindowManager();
    m_bCreated = false;
    RemoveAllControls();
    // Clearing the pointer makes the null checks in the getters hold after teardown.
    auto drop = [](auto*& control) {
        if (!control)
            return;
        control->Destroy();
        delete control;
        control = nullptr;
    };
    for (auto*& c : m_apKnobAssignCaption)
        drop(c);
    for (auto*& c : m_apKnobAssignField)
        drop(c);
    for (auto*& c : m_apParamLabel)
        drop(c);
    for (auto*& c : m_apParamField)
        drop(c);
    return CBaseLayer::OnDestroy();
}

// Reads the program's value for a control, with the binding's offset added. It does not look at
// what the field displays, so it can be compared with the field to find changes.
int32_t CFxParamLayer::ReadControl(int32_t control) {
    const int32_t binding = ControlNumberToTableIndex(control);
    if (binding < 0)
        return 0;
    const tagControlParameter& b = sm_asBinding[size_t(binding)].m_sBinding;
    if (!b.m_iBound)
        return 0;
    int32_t v = GetParameter(m_aiGroup[b.m_iRow], m_aiParamIndex[b.m_iIndex]);
    // -1 can be a real value when there is a target; without one it means there was nothing to
    // read.
    if (v == -1 && !m_pTarget)
        return 0;
    const CIxoControl* c = CIxoWindowLayer::GetControl(control);
    // A parameter whose minimum is negative is stored as a byte and must be sign-extended: a
    // stored 246 becomes -10. Knob-assign fields carry -2 as their extra value and skip this step.
    if (c && c->m_iExtraValue >= 0)
        if (const tagFxParameter* desc = GetFxParameter(c->m_iExtraValue); desc && desc->m_iMin < 0)
            v = int8_t(uint8_t(v & 0xFF));
    return v + b.m_iGetOffset;
}

// The counterpart of ReadControl, with the set offset in place of the get offset. A control
// without a bound parameter is ignored.
void CFxParamLayer::WriteControl(CIxoControl* control, int32_t value) {
    const int32_t binding = BindingOf(control);
    if (binding < 0 || !sm_asBinding[size_t(binding)].m_sBinding.m_iBound)
        return;
    const tagControlParameter& b = sm_asBinding[size_t(binding)].m_sBinding;
    SetParameter(m_aiGroup[b.m_iRow], m_aiParamIndex[b.m_iIndex], value + b.m_iSetOffset);
}

void CFxParamLayer::CallHandler(int32_t control, int32_t value) {
    const int32_t binding = ControlNumberToTableIndex(control);
    if (binding >= 0 && sm_asBinding[size_t(binding)].m_pChanged)
        sm_asBinding[size_t(binding)].m_pChanged(CIxoWindowLayer::GetControl(control), value, this);
}

void CFxParamLayer::FillValues() {
    for (CCustomStaticText* caption : m_apKnobAssignCaption)
        if (caption)
            caption->SetPtrValue(const_cast<char*>(kKnobAssignCaption), false);
    for (int32_t i = 0; i < kParamCount; ++i)
        if (m_apParamLabel[i])
            if (const tagFxParameter* desc = GetFxParameter(i))
                m_apParamLabel[i]->SetPtrValue(const_cast<char*>(desc->m_szName), false);
    // Opening shows the program as it is: nothing is written back, nothing marked.
    const bool writes = m_bWritesEnabled;
    m_bNotifyModified = false;
    m_bWritesEnabled = false;
    // The handlers do the displaying: each one receives the stored value and sets both the number
    // and the text of its field.
    for (int32_t n = 0; n < m_iControlCount; ++n)
        CallHandler(n, ReadControl(n));
    CheckKnobAssign();
    m_bWritesEnabled = writes;
    // -1 says that no single parameter changed. Writes are already restored at this point, but
    // modification notices stay off until the next line.
    OnFxParameterChanged(-1);
    m_bNotifyModified = true;
    NoteTimeRatioState();
}

// Runs the handlers again from the stored values. except must be the control whose handler is
// making the call: during a user edit the tempo-sync handler calls this function, and running that
// handler again from here would recurse without end.
void CFxParamLayer::RefreshAll(CIxoControl* except) {
    const bool writes = m_bWritesEnabled;
    m_bWritesEnabled = false;
    for (int32_t n = 0; n < m_iControlCount; ++n)
        if (CIxoWindowLayer::GetControl(n) != except)
            CallHandler(n, ReadControl(n));
    m_bWritesEnabled = writes;
}

void CFxParamLayer::NoteTimeRatioState() {
    // The ratio tables have 32 entries, so types from 32 on are treated as having no time ratio.
    const int32_t ratioParam = m_iEffectType < 32 ? sm_aiTimeRatioTable[m_iEffectType] : -1;
    if (ratioParam < 0)
        return;
    const int32_t ratio = GetFxParameterValue(ratioParam);
    const int32_t sync = GetFxParameterValue(sm_aiDelayTempoSyncTable[m_iEffectType]);
    // What the synthesizer holds may have changed elsewhere: the next drag sends again.
    if (ratio != m_iSeenRatio || sync != m_iSeenSync)
        ForgetTimeRatio();
    // The pair is remembered so that the next call can tell a change made elsewhere from one that
    // SendParameterChange has already noted.
    m_iSeenRatio = ratio;
    m_iSeenSync = sync;
}

void CFxParamLayer::CheckParameter() {
    const int32_t row = m_aiGroup[0];
    const int32_t index = m_iSlot == kSlotInsert2 ? 49 : 1;
    // When the program already holds another effect type, the stored values no longer fit these
    // fields. Nothing is updated then, and the panel waits to be replaced.
    if (GetParameter(row, index) != m_iEffectType)
        return;
    // Both flags are saved and put back instead of being set to true, so a caller that had already
    // turned them off finds them unchanged.
    const bool notify = m_bNotifyModified;
    const bool writes = m_bWritesEnabled;
    m_bNotifyModified = false;
    m_bWritesEnabled = false;
    for (int32_t n = 0; n < m_iControlCount; ++n) {
        CCustomControl* custom = GetCustomControl(n);
        const int32_t stored = ReadControl(n);
        // Handlers run just for values that differ, which spares unchanged fields a redraw. A
        // field whose text depends on another parameter is therefore not refreshed by this loop;
        // the tempo-sync handler renews the ratio's text for that reason.
        if (custom && stored != custom->GetValue())
            CallHandler(n, stored);
    }
    CheckKnobAssign();
    NoteTimeRatioState();
    m_bWritesEnabled = writes;
    m_bNotifyModified = notify;
}

void CFxParamLayer::CheckKnobAssign() {
    // Only re-labels; the program keeps what it stores and nothing is marked modified.
    const bool notify = m_bNotifyModified;
    const bool writes = m_bWritesEnabled;
    m_bNotifyModified = false;
    m_bWritesEnabled = false;
    for (int32_t k = 0; k < (IsMaster() ? 1 : 2); ++k) {
        CCustomEditText* field = m_apKnobAssignField[k];
        if (!field)
            continue;
        const int32_t v = ReadControl(GetControlIndex(field));
        // w is the parameter to show in place of the stored v. The handler runs if the two differ
        // or if the field shows something else.
        const int32_t w = ChangeExclusiveKnobAssign(v);
        if (w != v || field->GetValue() != w)
            OnKnobAssignChanged(field, w, this);
    }
    m_bWritesEnabled = writes;
    m_bNotifyModified = notify;
}

// Handles a new value for a parameter field, from a user edit as well as from a fill or refresh.
// It clips and stores the value, then sets the tempo-sync mode, and only then makes the text,
// because the text of a time ratio depends on that mode.
void CFxParamLayer::OnParamTextChanged(CIxoControl* control, int32_t value, CBaseLayer* layer) {
    auto* self = static_cast<CFxParamLayer*>(layer);
    if (!control || control->m_iExtraValue < 0)
        return;
    const int32_t p = Clip(control->m_iExtraValue, 0, kParamCount - 1);
    const bool master = self->IsMaster();
    const tagFxType* type = GetFxTypePtr(self->m_iEffectType, master);
    const tagFxParameter* desc = GetFxParameterPtr(self->m_iEffectType, p, master);
    CCustomEditText* field = self->m_apParamField[p];
    if (!type || !desc || !field)
        return;
    value = Clip(value, field->GetMinValue(), field->GetMaxValue());
    // With -1 the comparisons of p with sync below cannot match, since p is at least 0.
    const int32_t sync = type->m_iHasTimeRatio ? type->m_iTempoSyncParam : -1;
    self->WriteControl(control, value);
    // The remembered ratios belong to the user's own edits only; a fill or refresh that ran
    // them would rewrite the program with a stale pair.
    if (type->m_iHasTimeRatio && self->m_bUserEdit && self->m_pProgram) {
        // The remembered ratios are kept by effect: timbres 0 to 3 with their insert slot, and 4
        // with slot 0 for the master.
        const int e = master ? 4 : self->m_iTimbre;
        const int j = master ? 0 : self->m_iSlot;
        if (p == type->m_iTimeRatioParam)
            self->m_pProgram->SetDelayTimeRatioValue(e, j, value);
        else if (p == sync)
            self->m_pProgram->StoreDelayTimeRatioValue(e, j);
    }
    if (sync != -1) {
        // If this is the switch itself, its new value is taken from the argument, because with
        // writes off the program may still hold the old one.
        const int32_t syncValue = p == sync ? value : self->GetFxParameterValue(sync);
        SetDelayTempoSync(self->m_apParamField[sync] != nullptr && syncValue != 0);
        if (p == sync && self->m_bUserEdit) {
            // The last sent ratio belongs to the previous mode, so it is dropped. The other fields
            // are then read again from the program.
            self->ForgetTimeRatio();
            self->RefreshAll(control);
        }
    }
    char text[256] = {};
    if (GetFxParameterValueString(self->m_iEffectType, p, value, text, sizeof text, master)) {
        // Value and text change together. If the catalogue has no text for the value, the field
        // keeps both as they were.
        field->SetValue(value);
        field->SetPtrValue(text, false);
    }
    // A tempo-sync switch read during a refresh re-labels the ratio after it.
    if (p == sync && !self->m_bUserEdit) {
        const int32_t ratio = type->m_iTimeRatioParam;
        // Only the text is renewed and the ratio's value stays. CheckParameter would otherwise
        // leave the old text in place when the switch changed but the ratio did not.
        if (CCustomEditText* ratioField = self->GetParamField(ratio)) {
            if (GetFxParameterValueString(self->m_iEffectType, ratio, ratioField->GetValue(), text,
                                          sizeof text, master))
                ratioField->SetPtrValue(text, false);
        }
    }
    self->Modified();
}

// value is the number of the parameter the knob is to control. If the current type lacks it or it
// cannot be assigned, both the field and the program keep what they had.
void CFxParamLayer::OnKnobAssignChanged(CIxoControl* control, int32_t value, CBaseLayer* layer) {
    auto* self = static_cast<CFxParamLayer*>(layer);
    value = Clip(value, 0, kParamCount - 1);
    const tagFxParameter* desc = self->GetFxParameter(value);
    if (!control || !desc || !desc->m_ucKnobAssignable)
        return;
    auto* field = static_cast<CCustomEditText*>(
        self->GetCustomControl(self->GetControlIndex(control))->GetIxoControl());
    field->SetValue(value);
    field->SetPtrValue(const_cast<char*>(desc->m_szName), false);
    self->WriteControl(control, value);
    self->Modified();
}

// Sends the edited parameter to the synthesizer. The value argument is unused, and without a
// target nothing is sent.
void CFxParamLayer::SendParameterChange(CIxoControl* control, int32_t) {
    const int32_t binding = BindingOf(control);
    if (binding < 0 || !sm_asBinding[size_t(binding)].m_sBinding.m_iBound || !m_pTarget)
        return;
    const tagControlParameter& b = sm_asBinding[size_t(binding)].m_sBinding;
    const int32_t row = m_aiGroup[b.m_iRow];
    const int32_t index = m_aiParamIndex[b.m_iIndex];
    // What the record holds after every clipping, so the synthesizer never differs from it.
    int32_t value = ReadControl(GetControlIndex(control));
    const int32_t p = control->m_iExtraValue;
    const tagFxType* type = GetFxTypePtr(m_iEffectType, IsMaster());
    // With tempo sync on, neighbouring ratios show the same text, so one message per run is
    // enough.
    if (p >= 0 && GetFxParameter(p) && type && type->m_iHasTimeRatio && m_iEffectType < 32 &&
        p == sm_aiTimeRatioTable[m_iEffectType]) {
        const int32_t sync = sm_aiDelayTempoSyncTable[m_iEffectType];
        if (GetParamField(sync) && GetFxParameterValue(sync) != 0) {
            // A drag from 41 to 49 maps to 41 throughout and sends it once; reaching 50 sends 50.
            const int32_t q = sm_aiTimeRatioParamChangeTable[Clip(value, 0, 127)];
            // Noted before the early return, so that NoteTimeRatioState does not take the user's
            // own drag for an outside change and forget the last sent ratio.
            m_iSeenRatio = value;
            m_iSeenSync = GetFxParameterValue(sync);
            if (q == m_iLastSentTimeRatio)
                return;
            m_iLastSentTimeRatio = q;
            if (g_sGlobal.m_pMidiManager)
                g_sGlobal.m_pMidiManager->SendParameterChange(row, index, q + b.m_iSetOffset);
            return;
        }
    }
    if (g_sGlobal.m_pMidiManager)
        g_sGlobal.m_pMidiManager->SendParameterChange(row, index, value + b.m_iSetOffset);
    // An edit sent the ordinary way also counts as seen, which matters when it was the ratio or
    // its switch that changed.
    if (m_iEffectType < 32 && sm_aiTimeRatioTable[m_iEffectType] >= 0) {
        m_iSeenRatio = GetFxParameterValue(sm_aiTimeRatioTable[m_iEffectType]);
        m_iSeenSync = GetFxParameterValue(sm_aiDelayTempoSyncTable[m_iEffectType]);
    }
}

// Value fields accept the reported number, and value returns what the field then holds, which may
// differ from it. Other controls give false; knob assigns are chosen from their popup.
bool CFxParamLayer::EditValue(int32_t, CIxoControl* control, int32_t reported, int32_t& value) {
    const int32_t binding = BindingOf(control);
    if (binding < kBindField || binding >= kBindingCount)
        return false;
    CCustomEditText* field = m_apParamField[binding - kBindField];
    field->SetIntValue(reported, true);
    value = field->GetValue();
    return true;
}

bool CFxParamLayer::StoreEdit(int32_t, CIxoControl* control, int32_t value) {
    const int32_t binding = BindingOf(control);
    bool goesOn = true;
    // The flag tells the handlers that the user made this change, which lets them update the
    // remembered ratios. It must be cleared again before a fill or refresh runs the same handlers.
    m_bUserEdit = true;
    if (binding == kBindKnobAssign || binding == kBindKnobAssign + 1) {
        OnKnobAssignChanged(control, value, this);
    } else {
        OnParamTextChanged(control, value, this);
        // The hook learns which parameter changed, and its answer decides whether the edit goes
        // on. A knob assign has no such check and goes on.
        goesOn = OnFxParameterChanged(binding - kBindField);
    }
    m_bUserEdit = false;
    return goesOn;
}

// Offers the parameters that a knob can control. It returns true even when nothing was chosen,
// because the press has been dealt with.
bool CFxParamLayer::KnobAssignPopup(CCustomEditText* field, int32_t x, int32_t y) {
    CIxoPopupMenu menu;
    if (!menu.Create(0))
        return true;
    for (int32_t j = 0; j < kParamCount; ++j) {
        const tagFxParameter* desc = GetFxParameter(j);
        if (!desc)
            continue;
        // Parameters with result 1 are left out, while those with result 2 are listed but greyed.
        const int32_t assignable = GetKnobAssignable(j);
        if (assignable == 1)
            continue;
        const int32_t at = menu.GetItemCount();
        // Skipped parameters make positions differ from parameter numbers, so the id carries the
        // number plus one. Parameter 3 has id 4, and 0 is free to mean no choice.
        menu.InsertItem(at, j + 1, desc->m_szName);
        menu.EnableItem(at, assignable == 0);
    }
    const int32_t chosen = menu.GetItemCount() > 0 ? menu.TrackPopup(x, y, GetWindow(), -1) : -1;
    const int32_t id = chosen >= 0 ? menu.GetItemId(chosen) : 0;
    menu.Destroy();
    if (id <= 0)
        return true;
    // OnBeforeChangeKnobAssign can replace the chosen parameter before it is committed as a user
    // edit.
    CommitUserEdit(GetControlIndex(field), field, OnBeforeChangeKnobAssign(id - 1), false);
    return true;
}

bool CFxParamLayer::ValuePopup(CCustomEditText* field, int32_t parameter, int32_t x, int32_t y) {
    const tagFxParameter* desc = GetFxParameter(parameter);
    CIxoPopupMenu menu;
    if (!menu.Create(0))
        return true;
    const bool master = IsMaster();
    const tagFxType* type = GetFxTypePtr(m_iEffectType, master);
    // The value texts depend on the tempo-sync mode, which another panel may have set differently,
    // so it is set from this effect before the list is made.
    if (type && type->m_iHasTimeRatio && type->m_iTempoSyncParam >= 0)
        SetDelayTempoSync(GetFxParameterValue(type->m_iTempoSyncParam) != 0);
    // Stays -1 when the field's value has no entry in the list, and then no item is checked.
    int32_t current = -1;
    for (int32_t v = 0; v < desc->m_iValueCount; ++v) {
        char text[256] = {};
        if (!GetFxParameterValueString(m_iEffectType, parameter, v, text, sizeof text, master))
            continue;
        const int32_t at = menu.GetItemCount();
        // Values without a text are skipped, so the id holds the value plus one, as in
        // KnobAssignPopup.
        menu.InsertItem(at, v + 1, text);
        if (v == field->GetValue())
            current = at;
    }
    menu.CheckAllItems(false);
    if (current >= 0)
        menu.CheckItem(current, true);
    const int32_t chosen = menu.TrackPopup(x, y, GetWindow(), current);
    const int32_t id = chosen >= 0 ? menu.GetItemId(chosen) : 0;
    menu.Destroy();
    if (id > 0)
        CommitUserEdit(GetControlIndex(field), field, id - 1, false);
    return true;
}

bool CFxParamLayer::OnIxoCtrlMouseLButtonDown(CIxoControl* control, int32_t, int32_t, int32_t) {
    const int32_t binding = BindingOf(control);
    // A control's rectangle is relative to the panel, so the panel's origin is added to place the
    // popup in window coordinates.
    const int32_t x = m_sRect.left + control->m_sRect.left;
    const int32_t y = m_sRect.top + control->m_sRect.top;
    if (binding == kBindKnobAssign || binding == kBindKnobAssign + 1)
        return KnobAssignPopup(m_apKnobAssignField[binding - kBindKnobAssign], x, y);
    if (binding >= kBindField && binding < kBindingCount) {
        const int32_t p = binding - kBindField;
        const tagFxParameter* desc = GetFxParameter(p);
        if (desc && desc->m_ucPopup)
            return ValuePopup(m_apParamField[p], p, x, y);
    }
    return false;
}

// Returns 0 when the parameter can be assigned, 2 when it is assignable in principle but
// OnCheckKnobAssignable refuses it at present, and 1 when it does not belong in the list at all.
int32_t CFxParamLayer::GetKnobAssignable(int32_t parameter) {
    if (parameter < 0 || parameter >= kParamCount)
        return 1;
    const tagFxParameter* desc = GetFxParameter(parameter);
    const int slotBit = IsMaster() ? kFxSlotMaster : kFxSlotInsert;
    if (!desc || !(desc->m_iSlotMask & slotBit) || !desc->m_ucKnobAssignable)
        return 1;
    return OnCheckKnobAssignable(parameter) ? 0 : 2;
}

void CFxParamLayer::OnMessageReceived(CWindowManager*, tagWindowMessage message,
                                      CWindowManagerListener*) {
    switch (message.m_iId) {
    case WINMSG_CHANGE_PARAMETER:
    case WINMSG_RECEIVE_PARAMETER:
        // A panel without a program has -1 and ignores parameter messages, even one that carries
        // -1 itself.
        if (m_iProgram != -1 && message.m_iP1 == m_iProgram) {
            // With the whole program replaced, the last sent ratio says nothing about the new one,
            // so the next drag has to send again.
            if (message.m_iP2 == WINMSG_PARAM_WHOLE_PROGRAM)
                ForgetTimeRatio();
            CheckParameter();
            OnFxParameterChanged(0);
        }
        break;
    case WINMSG_CHANGE_TARGET_PROGRAM:
        if (message.m_iP1 == int32_t(m_sWindowId.m_uLibrary) && message.m_iP2 == 1 &&
            message.m_iP3 == m_iProgram) {
            ForgetTimeRatio();
            OnReceiveChangeTargetProgram(message.m_iP4);
        }
        break;
    default:
        break;
    }
}

void CFxParamLayer::UpdateAllControls(bool force, bool now) {
    // Hidden controls first, so that a control leaving a shared cell is erased before the one
    // now shown there paints.
    for (int pass = 0; pass < 2; ++pass)
        for (int32_t i = 0; i < GetControlCount(); ++i)
            if (CIxoControl* control = CIxoWindowLayer::GetControl(i))
                if (control->m_bVisible == (pass == 1) && (force || control->IsUpdatePending()))
                    control->Update(force, now);
}

// Shows the pointing hand over a visible, enabled control and the arrow elsewhere. x and y must be
// in the layer's own coordinates, like the control rectangles, and drag receivers do not count.
void ShowFxCursor(CBaseLayer* layer, int32_t x, int32_t y) {
    int cursor = kIxoCursorArrow;
    for (int32_t i = 0; i < layer->GetControlCount(); ++i) {
        CIxoControl* control = layer->GetControl(i);
        CCustomControl* custom = layer->GetCustomControl(i);
        if (control && custom && control->m_bVisible && custom->GetEnabled() &&
            custom->GetControlType() != CUSTOMCTRL_DRAG_RECEIVER &&
            IxoPtInRect(&control->m_sRect, x, y)) {
            cursor = kIxoCursorPointingHand;
            break;
        }
    }
    CIxoMouse::SetCursorById(cursor);
}

void CFxParamLayer::OnTimer() {
    CSemaphoreLock lock(g_sGlobal.m_pSemaphore);
    // If the semaphore was not obtained, the tick is dropped. m_bNeedsFullRedraw is still set
    // then, so a later tick does the full redraw.
    if (!lock.IsHeld())
        return;
    if (m_bNeedsFullRedraw) {
        m_bNeedsFullRedraw = false;
        // The panel's background is its part of the window's.
        const tagIxoRect& r = GetRect();
        CIxoOffscreenContext* context = GetOffscreenContext();
        if (context && m_pBack)
            context->CopyBmp(0, 0, GetWidth(), GetHeight(), m_pBack, r.left, r.top);
        // For a full redraw the controls are drawn over the fresh background and the panel is
        // copied to the window once, instead of control by control as on an ordinary tick.
        SetControlsDirty(true);
        UpdateAllControls(false, false);
        CopyToWindow(false);
        return;
    }
    UpdateAllControls(false, true);
}

// Reads the program, not the number on display. A parameter that has no field in this panel gives
// 0.
int32_t CFxParamLayer::GetFxParameterValue(int32_t parameter) {
    CCustomEditText* field = GetParamField(parameter);
    return field ? ReadControl(GetControlIndex(field)) : 0;
}

// Changes the program alone; the field shows the new value after the next CheckParameter or
// refresh.
void CFxParamLayer::SetFxParameterValue(int32_t parameter, int32_t value) {
    if (CCustomEditText* field = GetParamField(parameter))
        WriteControl(field, value);
}

void CFxParamLayer::SetFxControlVisible(int32_t parameter, bool visible) {
    CCustomEditText* field = GetParamField(parameter);
    if (!field || field->m_bVisible == visible)
        return;
    // OnTimer draws under the same semaphore, so a tick does not find the field switched and its
    // label not yet.
    CSemaphoreLock lock(g_sGlobal.m_pSemaphore);
    CCustomStaticText* label = m_apParamLabel[parameter];
    for (CIxoControl* c : {static_cast<CIxoControl*>(field), static_cast<CIxoControl*>(label)}) {
        if (!c)
            continue;
        if (visible)
            c->Show(false);
        else
            c->Hide(false);
        // Set when hiding as well, because UpdateAllControls must still erase the control from its
        // cell.
        c->m_bNeedDraw = true;
    }
}

bool CFxParamLayer::GetFxControlVisible(int32_t parameter) {
    CCustomEditText* field = GetParamField(parameter);
    return field && field->m_bVisible;
}

void CFxParamLayer::SetFxControlEnabled(int32_t parameter, bool enabled) {
    if (CCustomEditText* field = GetParamField(parameter)) {
        field->SetEnabled(enabled);
        if (m_apParamLabel[parameter])
            m_apParamLabel[parameter]->SetEnabled(enabled);
    }
}

bool CFxParamLayer::GetFxControlEnabled(int32_t parameter) {
    CCustomEditText* field = GetParamField(parameter);
    return field && field->GetEnabled();
}

void CFxParamLayer::SetFxParameterMax(int32_t parameter, int32_t max) {
    CCustomEditText* field = GetParamField(parameter);
    // An unchanged maximum returns before the lock, so subclasses can call this on each check at
    // little cost.
    if (!field || field->GetMaxValue() == max)
        return;
    CSemaphoreLock lock(g_sGlobal.m_pSemaphore);
    field->SetMaxValue(max);
}

int32_t CFxParamLayer::GetFxParameterMax(int32_t parameter) {
    CCustomEditText* field = GetParamField(parameter);
    // 127 stands in as the maximum when the parameter has no field.
    return field ? field->GetMaxValue() : 127;
}

int32_t CFxParamLayer::GetFxKnobAssign(int32_t k) {
    CCustomEditText* field = GetKnobAssignField(k);
    return field ? ReadControl(GetControlIndex(field)) : 0;
}

void CFxParamLayer::SetFxKnobAssign(int32_t k, int32_t parameter) {
    CCustomEditText* field = GetKnobAssignField(k);
    if (!field)
        return;
    WriteControl(field, parameter);
    // The handler puts the parameter's name in the field, which the write alone would not do.
    OnKnobAssignChanged(field, parameter, this);
}
