/*
 * Edits the two insert effects and the EQ of one timbre and keeps the window's parameter panels in
 * step. A static control table supplies parameter indices, handlers and ranges, and creation
 * points a copy of its bindings at the timbre's row. Change handlers show a value and write it to
 * the program; for a type or on switch they continue through SetIFxDim, which posts the types in
 * effect as messages that make the window swap panels. A type edit also runs through StoreEdit,
 * which loads defaults, and SendParameterChange, which sends the on switch with the type.
 */
#include "CInsertFxEditWindow.h"

#include "AppBitmaps.h"
#include "CBank.h"
#include "CBankList.h"
#include "CCustomDragReceiver.h"
#include "CCustomEditText.h"
#include "CCustomStaticText.h"
#include "CCustomSwitch.h"
#include "CFxParamLayer.h"
#include "CIxoPopupMenu.h"
#include "CMidiManager.h"
#include "CProgram.h"
#include "CProgramList.h"
#include "CSemaphoreLock.h"
#include "CWindowManager.h"
#include "CommonUtil.h"
#include "ControlTable.h"
#include "FxCatalog.h"
#include "FxManager.h"
#include "FxPanels.h"
#include "SGlobal.h"
#include "ValueStrings.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Indexed by slot. The second effect's parameters lie 48 after the first's, so its type is 1 + 48
// = 49 and its on switch 0 + 48 = 48.
constexpr int kTypeIndex[2] = {1, 49};
constexpr int kOnIndex[2] = {0, 48};
constexpr int kWideFreeTypes = 29; // effect 2's menu: types 0..28

// A type for which the catalogue returns no entry counts as not wide, so effect 2 stays available.
bool IsWide(int type) {
    const tagFxType* fx = GetFxTypePtr(type, false);
    return fx && fx->m_iWide;
}

} // namespace

namespace {

using Layer = CInsertFxEditLayer;

// Stands in for controls without a parameter here. It keeps the table the same length as the
// control enum, so a control id can index it directly.
constexpr tagFxControl kArea{};
constexpr tagFxControl Field(int32_t index, ChangedProc changed, int32_t max, int32_t scale,
                             int32_t getOffset = 0) {
    // A non-zero getOffset also sets the binding's last flag; only the two EQ gains use this, with
    // 30, the middle of their 0 to 60 range.
    return {.m_sBinding = Bound(0, index, getOffset, getOffset != 0),
            .m_pChanged = changed,
            .m_iMax = max,
            .m_iScale = scale};
}
constexpr tagFxControl Switch(int32_t index) {
    return {.m_sBinding = Bound(0, index), .m_pChanged = Layer::OnSwitchChanged};
}

// Row 0 here: the layer puts its timbre's row in at creation.
constexpr std::array<tagFxControl, Layer::kControlCount> kControls = {
    kArea,
    kArea,
    kArea,
    kArea,
    Field(kTypeIndex[0], Layer::OnFxTypeChanged, 30, 0),
    // Effect 1 may take a wide type; effect 2 only the types that leave room for it.
    Field(kTypeIndex[1], Layer::OnFxTypeChanged, kWideFreeTypes - 1, 0),
    Field(96, Layer::OnEqChanged, kValueTextEqLowFrequencyCount - 1, 7),
    Field(97, Layer::OnEqChanged, 60, 4, 30),
    Field(98, Layer::OnEqChanged, kValueTextEqHighFrequencyCount - 1, 7),
    Field(99, Layer::OnEqChanged, 60, 4, 30),
    // The type names' labels: made, never shown.
    kArea,
    kArea,
    kArea,
    kArea,
    Switch(kOnIndex[0]),
    Switch(kOnIndex[1]),
};
// CreateBound takes the handlers as a plain array, so they are pulled out of the records here, in
// the same control order as the bindings.
constexpr std::array<ChangedProc, Layer::kControlCount> kChanged =
    Column<&tagFxControl::m_pChanged>(kControls);

// No range check: control must be below Layer::kControlCount.
const q7::placement::Rect& Place(int32_t control) {
    return q7::placement::insert_fx_edit::kControls[control].rect;
}

} // namespace

constexpr std::array<tagFxControl, Layer::kControlCount> CInsertFxEditLayer::sm_asControl =
    kControls;

// Every control sits where the artwork draws it.
static_assert(PlacedInOrder(q7::placement::insert_fx_edit::kControls, Layer::kControlCount));

bool CInsertFxEditLayer::Create(CBaseWindow* window) {
    m_iTimbre = window ? std::clamp(window->m_iSub, 0, 3) : 0;
    // Timbre rows are 16 apart starting at 25, so timbre 1 uses row 41. The row has to be known
    // before the bindings are copied below, and later reads of types and on switches use it too.
    m_iRow = 25 + 16 * m_iTimbre;
    for (int i = 0; i < kControlCount; ++i) {
        m_asBinding[i] = sm_asControl[size_t(i)].m_sBinding;
        m_asBinding[i].m_iRow = m_iRow;
    }
    return CreateBound(window, kWidth, kHeight, m_asBinding, kChanged.data(), kControlCount);
}

// Fields occupy ids 4 to 9 and map to m_apField[0] to [5], so kEqHighGain (9) gives entry 5. Other
// ids give null, which callers must expect because they pass in ids of switches and areas as well.
CCustomEditText* CInsertFxEditLayer::GetField(int32_t control) const {
    return control >= kFx1Type && control <= kEqHighGain ? m_apField[control - kFx1Type] : nullptr;
}

// Matches both the type field and the on switch of an effect; -1 stands for other controls, such
// as the EQ fields, and makes the type and switch handlers return without writing.
int32_t CInsertFxEditLayer::SlotOf(const CIxoControl* control) const {
    if (control == m_apField[0] || control == m_apSwitch[0])
        return 0;
    if (control == m_apField[1] || control == m_apSwitch[1])
        return 1;
    return -1;
}

// Points straight into the program's record, so writes through it bypass SetParameter and its
// callers must check m_bWritesEnabled themselves. Null while there is no program.
uint8_t* CInsertFxEditLayer::Block(int32_t slot) {
    if (!m_pProgram)
        return nullptr;
    return m_pProgram->GetParam()->m_asTimb[m_iTimbre].m_asFx[slot & 1].m_aucData;
}

bool CInsertFxEditLayer::OnCreate() {
    CIxoBmp* back = AppBitmap("BG_InsertFxEdit");
    CIxoBmp* white = AppBitmap("LcdCharWhite");
    CIxoBmp* dim = AppBitmap("LcdCharWhiteDim");
    CIxoBmp* selected = AppBitmap("LcdCharSelected");
    const auto& places = q7::placement::insert_fx_edit::kControls;
    // Drop areas cover each effect's half of the window; the handles sit by the effect names.
    CCustomDragReceiver** const receivers[4] = {&m_apDropArea[0], &m_apDropArea[1],
                                                &m_apDragHandle[0], &m_apDragHandle[1]};
    // One id runs through all the loops below and must follow the enum: receivers 0 to 3, fields 4
    // to 9, labels 10 to 13, switches 14 and 15. Placements and control records are looked up by
    // it, so reordering a loop would give controls the wrong place and binding.
    int32_t id = 0;
    for (; id < kFx1Type; ++id) {
        const q7::placement::Rect& r = Place(id);
        // id % 2 is the effect slot: ids 0 and 2 belong to effect 1, ids 1 and 3 to effect 2.
        const tagIxoCtrlDragReceiverParam p{r.x, r.y, r.w, r.h, 0, id % 2, 0};
        auto* receiver = new CCustomDragReceiver();
        receiver->Create(&p, id, 0);
        AddFxControl(receiver, receiver);
        *receivers[id] = receiver;
    }
    for (; id <= kEqHighGain; ++id) {
        const tagFxControl& c = sm_asControl[size_t(id)];
        const q7::placement::Rect& r = Place(id);
        const tagCustomEditTextParam p{r.x,
                                       r.y,
                                       AppBitmap(places[id].image),
                                       back,
                                       FieldColumns(r),
                                       0,
                                       c.m_iMax,
                                       selected,
                                       c.m_iScale,
                                       dim};
        CCustomEditText*& field = m_apField[id - kFx1Type];
        field = new CCustomEditText();
        field->Create(&p, id, 0);
        AddFxControl(field, field);
    }
    for (CCustomStaticText*& label : m_apLabel) {
        const q7::placement::Rect& r = Place(id);
        const tagCustomStaticTextParam p{r.x, r.y, FieldColumns(r), white, back, dim};
        label = new CCustomStaticText();
        // The id advances only here, after Place(id) has been read for this label; the switch loop
        // does the same.
        label->Create(&p, id++, 0);
        AddFxControl(label, label);
    }
    for (CCustomSwitch*& sw : m_apSwitch) {
        const q7::placement::Rect& r = Place(id);
        const tagCustomSwitchParam p{r.x, r.y, AppBitmap("SwitchOnOff"), back,
                                     AppBitmap("SwitchOnOffDim")};
        sw = new CCustomSwitch();
        sw->Create(&p, id++, 0);
        AddFxControl(sw, sw);
    }
    for (CCustomStaticText* label : m_apLabel)
        label->Hide(false);
    m_apSwitch[0]->Hide(false);
    m_apSwitch[1]->Hide(false);
    m_apMenu[0] = NewTypeMenu(kFxCatalogTypeCount, false);
    m_apMenu[1] = NewTypeMenu(kWideFreeTypes, false);
    LoadValues();
    NoteWide();
    FinishFilling();
    return true;
}

void CInsertFxEditLayer::NoteWide() {
    // Taken from the record, so an editor opened on a wide effect 1 re-sends effect 2 when
    // effect 1 becomes normal.
    m_bFx1WasWide = IsWide(GetParameter(m_iRow, kTypeIndex[0]));
}

// Refreshes the wide flag after a re-read, so the next type edit of effect 1 is compared with what
// the program holds now and not with an earlier state.
void CInsertFxEditLayer::CheckParameter() {
    CFxEditLayer::CheckParameter();
    NoteWide();
}

// Reads the program record and not the field, so the result can be a type beyond the range the
// field is able to show.
int32_t CInsertFxEditLayer::GetFxType(int32_t slot) {
    return GetParameter(m_iRow, kTypeIndex[std::clamp(slot, 0, 1)]);
}

// Resets one effect to the defaults of a new type; slot must be 0 or 1. A real type also switches
// the effect on, while type 0 leaves the switch as the initialisation left it. The delay time
// ratio comes last, once the type is in the block, because that call is told the slot but not the
// type.
void CInsertFxEditLayer::InitFx(int32_t slot, int32_t type) {
    uint8_t* block = Block(slot);
    if (!block || !m_bWritesEnabled)
        return;
    InitIFxParameter(&m_pProgram->GetParam()->m_asTimb[m_iTimbre].m_asFx[slot], type);
    if (type != 0)
        SetParameter(m_iRow, kOnIndex[slot], 1);
    WriteType(slot, type);
    m_pProgram->InitializeDelayTimeRatioValueByFxTypeChanged(m_iTimbre, slot);
}

void CInsertFxEditLayer::WriteType(int32_t slot, int32_t type) {
    // Written directly, but like every store only while writes are enabled: a re-read must
    // not turn a stored type into the field's clipped one.
    uint8_t* block = Block(slot);
    if (!block || !m_bWritesEnabled)
        return;
    // The type shares its byte with bit 7, which has to survive: a byte of 0x85 given type 3
    // becomes 0x83.
    block[0] = uint8_t((block[0] & 0x80) | (type & 0x7F));
}

// Sends the on switch ahead of the type, matching what InitFx stores; type 0 sends the type alone.
// Nothing goes out without a MIDI manager and a target.
void CInsertFxEditLayer::SendType(int32_t slot, int32_t type) {
    if (!g_sGlobal.m_pMidiManager || !m_pTarget)
        return;
    if (type != 0)
        g_sGlobal.m_pMidiManager->SendParameterChange(m_iRow, kOnIndex[slot], 1);
    g_sGlobal.m_pMidiManager->SendParameterChange(m_iRow, kTypeIndex[slot], type);
}

// Expects effect 1's new type to be in the record already. While that type is wide it only
// remembers the fact. On the first change to a normal type it sends effect 2's stored type again,
// and clearing the flag keeps later normal-to-normal changes from repeating it.
void CInsertFxEditLayer::InitFxSendParameterChange() {
    if (IsWide(GetFxType(0))) {
        m_bFx1WasWide = true;
        return;
    }
    if (m_bFx1WasWide)
        SendType(1, GetFxType(1));
    m_bFx1WasWide = false;
}

// Works out which type each panel should show and posts both slots, changed or not. Effect 2 under
// a wide effect 1 is posted as 0 while its stored type stays untouched, which is what allows it to
// come back later.
void CInsertFxEditLayer::SetIFxDim() {
    int32_t t1 = GetFxType(0);
    int32_t t2 = GetFxType(1);
    const bool wide = IsWide(t1);
    m_apField[1]->SetEnabled(!wide);
    m_apSwitch[1]->SetEnabled(!wide);
    if (wide)
        t2 = 0;
    // Wide was decided above from the stored type, so a wide effect 1 that is switched off shows
    // no panel itself but still keeps effect 2's controls disabled.
    if (GetParameter(m_iRow, kOnIndex[0]) == 0)
        t1 = 0;
    if (GetParameter(m_iRow, kOnIndex[1]) == 0)
        t2 = 0;
    const int32_t types[2] = {t1, t2};
    for (int s = 0; s < 2; ++s)
        if (m_pBaseWindow && g_sGlobal.m_pWindowManager)
            g_sGlobal.m_pWindowManager->SendMessage(
                m_pBaseWindow,
                ::SetWindowMessage(WINMSG_CHANGE_IFX_TYPE, int32_t(m_sWindowId.m_uLibrary),
                                   m_iProgram, m_iTimbre * 16 + s, types[s]),
                this);
}

// Writes the type byte alone. Defaults are loaded in StoreEdit instead, so showing a type through
// this handler does not reset the effect's other parameters.
void CInsertFxEditLayer::OnFxTypeChanged(CIxoControl* control, int32_t value, CBaseLayer* layer) {
    auto* self = static_cast<CInsertFxEditLayer*>(layer);
    const int32_t slot = self->SlotOf(control);
    if (slot < 0)
        return;
    value = ShowType(self->m_apField[slot], value, false);
    self->WriteType(slot, value);
    self->SetIFxDim();
    self->Modified();
}

void CInsertFxEditLayer::OnSwitchChanged(CIxoControl* control, int32_t value, CBaseLayer* layer) {
    auto* self = static_cast<CInsertFxEditLayer*>(layer);
    const int32_t slot = self->SlotOf(control);
    if (slot < 0)
        return;
    value = std::clamp(value, 0, 1);
    self->m_apSwitch[slot]->SetValue(value);
    // Must precede SetIFxDim, which reads the on switch back from the record to choose the posted
    // type.
    self->SetParameter(self->m_iRow, kOnIndex[slot], value);
    self->SetIFxDim();
    self->Modified();
}

void CInsertFxEditLayer::OnEqChanged(CIxoControl* control, int32_t value, CBaseLayer* layer) {
    auto* self = static_cast<CInsertFxEditLayer*>(layer);
    const int32_t i = self->GetControlIndex(control);
    CCustomEditText* field = self->GetField(i);
    if (!field)
        return;
    // Besides limiting the value, this keeps the frequency lookups below inside their tables,
    // since those fields were created with a maximum of count - 1.
    value = std::clamp(value, field->GetMinValue(), field->GetMaxValue());
    char text[32] = {};
    if (i == kEqLowFreq)
        std::snprintf(text, sizeof text, "%sHz", g_pStringsIFxEqLowFrequency[value]);
    else if (i == kEqHighFreq)
        std::snprintf(text, sizeof text, "%sKHz", g_pStringsIFxEqHighFrequency[value]);
    else
        std::snprintf(text, sizeof text, "%.1fdB", (value - 30) * 0.5);
    field->SetValue(value);
    field->SetPtrValue(text, false);
    self->SetControlParameter(control, value);
    self->Modified();
}

bool CInsertFxEditLayer::EditValue(int32_t i, CIxoControl*, int32_t reported, int32_t& value) {
    return EditField(GetField(i), reported, value);
}

bool CInsertFxEditLayer::StoreEdit(int32_t i, CIxoControl* control, int32_t value) {
    // A new type starts from its defaults; effect 1 leaving a wide type brings effect 2 back.
    if (i == kFx1Type || i == kFx2Type) {
        InitFx(i - kFx1Type, value);
        // Runs after InitFx because it reads effect 1's type back from the record; called earlier,
        // it would still judge the old type.
        if (i == kFx1Type)
            InitFxSendParameterChange();
    }
    return CBaseLayer::StoreEdit(i, control, value);
}

void CInsertFxEditLayer::SendParameterChange(CIxoControl* control, int32_t value) {
    const int32_t i = GetControlIndex(control);
    if (i != kFx1Type && i != kFx2Type) {
        CBaseLayer::SendParameterChange(control, value);
        return;
    }
    const int32_t slot = i - kFx1Type;
    // Held to the field's own range, so a reported 40 is sent as 30 for effect 1 and as 28 for
    // effect 2.
    SendType(slot, std::clamp(value, 0, m_apField[slot]->GetMaxValue()));
}

bool CInsertFxEditLayer::OnIxoCtrlMouseLButtonDown(CIxoControl* control, int32_t, int32_t,
                                                   int32_t) {
    // SlotOf is not used here because it also matches the on switches, and the type menu belongs
    // to the type fields alone.
    const int32_t slot = control == m_apField[0] ? 0 : control == m_apField[1] ? 1 : -1;
    if (slot < 0)
        return false;
    return TypePopup(m_apMenu[slot], m_apField[slot], kFx1Type + slot, GetFxType(slot));
}

bool CInsertFxEditWindow::Create(const char* title, int32_t x, int32_t y,
                                 const tagWindowParam& param, int32_t program, int32_t timbre) {
    // Limits the timbre to 0 or 1, a narrower range than the 0 to 3 the layer accepts from m_iSub.
    return CreateChild(title, x, y, param, program, std::clamp(timbre, 0, 1), WINKIND_IFX_EDIT,
                       kWidth, kHeight);
}

bool CInsertFxEditWindow::OnCreate() {
    if (!CBaseWindow::OnCreate() || !MakeMainLayer(new CInsertFxEditLayer()))
        return false;
    AttachInfo(kRecord + m_iSub);
    return true;
}

void CInsertFxEditWindow::OnMessageReceived(CWindowManager* bus, tagWindowMessage message,
                                            CWindowManagerListener* sender) {
    CChildEditWindow::OnMessageReceived(bus, message, sender);
    // Library, program and timbre must all match, so editors open on another program or timbre
    // ignore the message. For 17 in m_iP3 the timbre is 1 and the slot 1; m_iP4 is the type to
    // show, 0 for an effect that is off or displaced.
    if (message.m_iId == WINMSG_CHANGE_IFX_TYPE &&
        message.m_iP1 == int32_t(m_sWindowId.m_uLibrary) && message.m_iP2 == m_iProgram &&
        (message.m_iP3 / 16) % 16 == m_iSub)
        ChangeParamLayer(message.m_iP3 % 16, message.m_iP4);
}

void CInsertFxEditWindow::GetTitleSuffix(char* buffer, int size) {
    // m_iSub counts from 0 and the title from 1.
    std::snprintf(buffer, size_t(size), " Timbre %d Insert FX", m_iSub + 1);
}
