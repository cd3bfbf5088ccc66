/*
 * Lets the user pick the master effect's type and keeps the parameter panel in step with it. The
 * type and the on flag share the first byte of the program's m_sMFx block: the low seven bits hold
 * the type, bit 7 the flag. The layer stores and sends the type but builds no panel itself;
 * SetMFxDim reads both values back and posts them as one message, which the window checks for
 * library and program before it swaps the panel. A handler must therefore store its value before
 * it calls SetMFxDim.
 */
#include "CMasterFxEditWindow.h"

#include "AppBitmaps.h"
#include "CBank.h"
#include "CBankList.h"
#include "CCustomEditText.h"
#include "CCustomSwitch.h"
#include "CFxParamLayer.h"
#include "CIxoPopupMenu.h"
#include "CIxoSemaphore.h"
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

#include <algorithm>
#include <cstdio>

namespace {

using Layer = CMasterFxEditLayer;

// Entries stand in the order of kTypeField and kOnSwitch, since the same index selects the
// binding, the handler and the placement. Types run from 0 to kFxCatalogTypeCount - 1.
constexpr std::array<tagFxControl, Layer::kControlCount> kControls = {{
    {.m_sBinding = Bound(Layer::kRow, Layer::kTypeIndex),
     .m_pChanged = Layer::OnFxTypeChanged,
     .m_iMax = kFxCatalogTypeCount - 1},
    {.m_sBinding = Bound(Layer::kRow, Layer::kOnIndex), .m_pChanged = Layer::OnSwitchChanged},
}};

const q7::placement::Rect& Place(int32_t control) {
    return q7::placement::master_fx_edit::kControls[control].rect;
}

} // namespace

constexpr tagControlTable<tagFxControl, Layer::kControlCount> CMasterFxEditLayer::sm_asControl =
    ControlTable(kControls);

// Every control sits where the artwork draws it.
static_assert(PlacedInOrder(q7::placement::master_fx_edit::kControls, Layer::kControlCount));

bool CMasterFxEditLayer::Create(CBaseWindow* window) {
    return CreateBound(window, kWidth, kHeight, sm_asControl.m_asBinding.data(),
                       sm_asControl.m_apChanged.data(), kControlCount);
}

bool CMasterFxEditLayer::OnCreate() {
    CIxoBmp* back = AppBitmap("BG_MasterFxEdit");
    const q7::placement::Rect& t = Place(kTypeField);
    const tagCustomEditTextParam type{
        t.x,
        t.y,
        AppBitmap(q7::placement::master_fx_edit::kControls[kTypeField].image),
        back,
        FieldColumns(t),
        0,
        sm_asControl[kTypeField].m_iMax,
        AppBitmap("LcdCharSelected"),
        sm_asControl[kTypeField].m_iScale,
        AppBitmap("LcdCharWhiteDim")};
    const q7::placement::Rect& o = Place(kOnSwitch);
    const tagCustomSwitchParam on{o.x, o.y, AppBitmap("SwitchOnOff"), back,
                                  AppBitmap("SwitchOnOffDim")};
    m_pTypeField = new CCustomEditText();
    m_pTypeField->Create(&type, kTypeField, 0);
    m_pSwitch = new CCustomSwitch();
    m_pSwitch->Create(&on, kOnSwitch, 0);
    AddFxControl(m_pTypeField, m_pTypeField);
    AddFxControl(m_pSwitch, m_pSwitch);
    m_pSwitch->Hide(false);
    m_apMenu[0] = NewTypeMenu(kFxCatalogTypeCount, true);
    // Values are loaded only now, when both controls are registered and the type menu exists.
    LoadValues();
    FinishFilling();
    return true;
}

// The cursor is set only where no panel lies under the point. A base window that is not a
// CFxEditWindow has no panel to ask, so the cursor is set there too.
bool CMasterFxEditLayer::OnIxoMouseMove(CIxoMouse*, int x, int y, int32_t) {
    auto* window = dynamic_cast<CFxEditWindow*>(m_pBaseWindow);
    if (!window || !window->PanelAt(x, y))
        ShowFxCursor(this, x, y);
    return false;
}

void CMasterFxEditLayer::InitFx(int32_t type) {
    if (!m_pProgram || !m_bWritesEnabled)
        return;
    MFX_PARAM* block = &m_pProgram->GetParam()->m_sMFx;
    // Taken before InitMFxParameter, which is handed the whole block including this byte.
    const uint8_t on = block->m_aucData[0] & 0x80;
    InitMFxParameter(block, type);
    if (type != 0)
        SetParameter(kRow, kOnIndex, 1);
    // With bit 7 set, type 11 gives 0x80 | 0x0B = 0x8B. For type 0 the flag saved above is used
    // instead, so a byte that began as 0x85 ends as 0x80 and the on flag survives.
    block->m_aucData[0] = uint8_t((block->m_aucData[0] & 0x80) | (type & 0x7F));
    if (type == 0)
        block->m_aucData[0] = uint8_t(on | (type & 0x7F));
    m_pProgram->InitializeDelayTimeRatioValueByFxTypeChanged(4, 0);
}

void CMasterFxEditLayer::WriteType(int32_t type) {
    // The type byte is written directly, but like every store only while writes are enabled.
    if (!m_pProgram || !m_bWritesEnabled)
        return;
    // Only the low seven bits change: with type 11, 0x05 becomes 0x0B and 0x85 becomes 0x8B.
    uint8_t& byte = m_pProgram->GetParam()->m_sMFx.m_aucData[0];
    byte = uint8_t((byte & 0x80) | (type & 0x7F));
}

// A non-zero type goes out after the on switch, matching what InitFx stores; type 0 goes out
// without a switch message. Nothing is sent when there is no MIDI manager or no target.
void CMasterFxEditLayer::SendType(int32_t type) {
    if (!g_sGlobal.m_pMidiManager || !m_pTarget)
        return;
    if (type != 0)
        g_sGlobal.m_pMidiManager->SendParameterChange(kRow, kOnIndex, 1);
    g_sGlobal.m_pMidiManager->SendParameterChange(kRow, kTypeIndex, type);
}

void CMasterFxEditLayer::SetMFxDim() {
    int32_t type = GetParameter(kRow, kTypeIndex);
    // An effect that is switched off counts as type 0, which takes the panel away while the stored
    // type stays: type 11 with the switch at 0 posts 0.
    if (GetParameter(kRow, kOnIndex) == 0)
        type = 0;
    if (CBaseWindow* window = m_pBaseWindow; window && g_sGlobal.m_pWindowManager)
        g_sGlobal.m_pWindowManager->SendMessage(window,
                                                ::SetWindowMessage(WINMSG_CHANGE_MFX_TYPE,
                                                                   int32_t(m_sWindowId.m_uLibrary),
                                                                   m_iProgram, -1, type),
                                                this);
}

void CMasterFxEditLayer::OnFxTypeChanged(CIxoControl* control, int32_t value, CBaseLayer* layer) {
    auto* self = static_cast<CMasterFxEditLayer*>(layer);
    CCustomEditText* field = self->m_pTypeField;
    if (!field || control != field)
        return;
    // The value ShowType returns, not the reported one, is what gets stored.
    value = ShowType(field, value, true);
    self->WriteType(value);
    self->SetMFxDim();
    self->Modified();
}

void CMasterFxEditLayer::OnSwitchChanged(CIxoControl* control, int32_t value, CBaseLayer* layer) {
    auto* self = static_cast<CMasterFxEditLayer*>(layer);
    value = std::clamp(value, 0, 1);
    if (self->m_pSwitch)
        self->m_pSwitch->SetValue(value);
    self->SetParameter(kRow, kOnIndex, value);
    (void)control;
    self->SetMFxDim();
    self->Modified();
}

bool CMasterFxEditLayer::EditValue(int32_t, CIxoControl* control, int32_t reported,
                                   int32_t& value) {
    // For other controls the test stops before EditField, so value is left untouched.
    return control == m_pTypeField && EditField(m_pTypeField, reported, value);
}

bool CMasterFxEditLayer::StoreEdit(int32_t i, CIxoControl* control, int32_t value) {
    // A new type starts from its defaults.
    if (control == m_pTypeField)
        InitFx(value);
    // The base store comes after InitFx, so the defaults written to the block cannot replace the
    // value being stored.
    return CBaseLayer::StoreEdit(i, control, value);
}

void CMasterFxEditLayer::SendParameterChange(CIxoControl* control, int32_t value) {
    if (control == m_pTypeField)
        SendType(std::clamp(value, 0, kFxCatalogTypeCount - 1));
    else
        CBaseLayer::SendParameterChange(control, value);
}

bool CMasterFxEditLayer::OnIxoCtrlMouseLButtonDown(CIxoControl* control, int32_t, int32_t,
                                                   int32_t) {
    // Clicks on other controls return false without opening the menu that OnCreate built.
    return control == m_pTypeField &&
           TypePopup(m_apMenu[0], m_pTypeField, kTypeField, GetControlParameter(kTypeField));
}

const int32_t CMasterFxEditWindow::kPanelSlot = CFxParamLayer::kSlotMaster;

bool CMasterFxEditWindow::Create(const char* title, int32_t x, int32_t y,
                                 const tagWindowParam& param, int32_t program) {
    return CreateChild(title, x, y, param, program, -1, WINKIND_MFX_EDIT, kWidth, kHeight);
}

bool CMasterFxEditWindow::OnCreate() {
    // The layer is created only if the base window succeeded, and the record is attached only once
    // the main layer is in place.
    if (!CBaseWindow::OnCreate() || !MakeMainLayer(new CMasterFxEditLayer()))
        return false;
    AttachInfo(kRecord);
    return true;
}

void CMasterFxEditWindow::OnMessageReceived(CWindowManager* bus, tagWindowMessage message,
                                            CWindowManagerListener* sender) {
    CChildEditWindow::OnMessageReceived(bus, message, sender);
    // m_iP1, m_iP2 and m_iP4 are the library, program and type filled in by SetMFxDim. The
    // comparison keeps an editor of another program from swapping its panel.
    if (message.m_iId == WINMSG_CHANGE_MFX_TYPE &&
        message.m_iP1 == int32_t(m_sWindowId.m_uLibrary) && message.m_iP2 == m_iProgram)
        ChangeParamLayer(message.m_iP4);
}

void CMasterFxEditWindow::GetTitleSuffix(char* buffer, int size) {
    std::snprintf(buffer, size_t(size), " Master FX");
}
