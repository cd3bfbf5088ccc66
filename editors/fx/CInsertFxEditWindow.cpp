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
#include "FxCatalog.h"
#include "FxManager.h"
#include "FxPanels.h"
#include "SGlobal.h"
#include "ValueStrings.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kTypeIndex[2] = {1, 49};
constexpr int kOnIndex[2] = {0, 48};
constexpr int kWideFreeTypes = 29; // effect 2's menu: types 0..28

bool IsWide(int type) {
    const tagFxType* fx = GetFxTypePtr(type, false);
    return fx && fx->m_iWide;
}

} // namespace

// Row 0 here: the layer puts its timbre's row in at creation.
const tagControlParameter CInsertFxEditLayer::sm_mControlParameter[kControlCount] = {
    {0, 0, 0, 0, 0, 0},  {0, 0, 0, 0, 0, 0},     {0, 0, 0, 0, 0, 0},  {0, 0, 0, 0, 0, 0},
    {1, 0, 1, 0, 0, 0},  {1, 0, 49, 0, 0, 0},    {1, 0, 96, 0, 0, 0}, {1, 0, 97, -30, 30, 1},
    {1, 0, 98, 0, 0, 0}, {1, 0, 99, -30, 30, 1}, {0, 0, 0, 0, 0, 0},  {0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0},  {0, 0, 0, 0, 0, 0},     {1, 0, 0, 0, 0, 0},  {1, 0, 48, 0, 0, 0},
};
const ChangedProc CInsertFxEditLayer::sm_pChangedProc[kControlCount] = {
    nullptr,     nullptr,     nullptr,         nullptr,         OnFxTypeChanged, OnFxTypeChanged,
    OnEqChanged, OnEqChanged, OnEqChanged,     OnEqChanged,     nullptr,         nullptr,
    nullptr,     nullptr,     OnSwitchChanged, OnSwitchChanged,
};

namespace {
tagControlParameter s_asBinding[4][CInsertFxEditLayer::kControlCount];
} // namespace

bool CInsertFxEditLayer::Create(CBaseWindow* window) {
    m_ppBmp = g_sGlobal.m_apBmp;
    m_sWindowId.m_uLayerKind = LAYERKIND_LAYER;
    m_iTimbre = window ? std::clamp(window->m_iSub, 0, 3) : 0;
    m_iRow = 25 + 16 * m_iTimbre;
    tagControlParameter* binding = s_asBinding[m_iTimbre];
    for (int i = 0; i < kControlCount; ++i) {
        binding[i] = sm_mControlParameter[i];
        binding[i].m_iRow = m_iRow;
    }
    SetControlBinding(binding, sm_pChangedProc, kControlCount);
    const bool created = CBaseLayer::Create(0, 0, kWidth, kHeight, window);
    if (created)
        RegistToWindowManager();
    m_bReady = true;
    return created;
}

CCustomEditText* CInsertFxEditLayer::GetField(int32_t control) const {
    return control >= kFx1Type && control <= kEqHighGain ? m_apField[control - kFx1Type] : nullptr;
}

int32_t CInsertFxEditLayer::SlotOf(const CIxoControl* control) const {
    if (control == m_apField[0] || control == m_apSwitch[0])
        return 0;
    if (control == m_apField[1] || control == m_apSwitch[1])
        return 1;
    return -1;
}

uint8_t* CInsertFxEditLayer::Block(int32_t slot) {
    if (!m_pProgram)
        return nullptr;
    return m_pProgram->GetParam()->m_asTimb[m_iTimbre].m_asFx[slot & 1].m_aucData;
}

bool CInsertFxEditLayer::OnCreate() {
    CIxoBmp* back = AppBitmap("BG_InsertFxEdit");
    CIxoBmp* white = AppBitmap("LcdCharWhite");
    CIxoBmp* whiteBack = AppBitmap("LcdCharWhiteBack");
    CIxoBmp* dim = AppBitmap("LcdCharWhiteDim");
    CIxoBmp* selected = AppBitmap("LcdCharSelected");
    const tagCustomEditTextParam fields[6] = {
        {95, 73, whiteBack, back, 22, 0, 30, selected, 0, dim},
        {95, 317, whiteBack, back, 22, 0, kWideFreeTypes - 1, selected, 0, dim},
        {161, 549, white, back, 8, 0, kValueTextEqLowFrequencyCount - 1, selected, 7, dim},
        {241, 549, white, back, 8, 0, 60, selected, 4, dim},
        {341, 549, white, back, 8, 0, kValueTextEqHighFrequencyCount - 1, selected, 7, dim},
        {421, 549, white, back, 8, 0, 60, selected, 4, dim},
    };
    const tagCustomSwitchParam switches[2] = {
        {24, 70, AppBitmap("SwitchOnOff"), back, AppBitmap("SwitchOnOffDim")},
        {24, 314, AppBitmap("SwitchOnOff"), back, AppBitmap("SwitchOnOffDim")},
    };
    const tagCustomStaticTextParam label{0, 0, 22, white, back, dim};
    auto add = [&](CIxoControl* control, CCustomControl* custom) {
        control->m_pListener = this;
        AddControl(control, false);
        AddCustomControl(custom);
        control->Show(false);
    };
    // Drop areas cover each effect's half of the window; the handles sit by the effect names.
    const tagIxoCtrlDragReceiverParam receivers[4] = {
        {5, 36, 584, 242, 0, 0, 0},
        {5, 280, 584, 242, 0, 1, 0},
        {70, 32, 30, 28, 0, 0, 0},
        {70, 278, 30, 22, 0, 1, 0},
    };
    CCustomDragReceiver** const slots[4] = {&m_apDropArea[0], &m_apDropArea[1], &m_apDragHandle[0],
                                            &m_apDragHandle[1]};
    for (int i = 0; i < 4; ++i) {
        auto* receiver = new CCustomDragReceiver();
        receiver->Create(&receivers[i], i, 0);
        add(receiver, receiver);
        *slots[i] = receiver;
    }
    for (int i = 0; i < 6; ++i) {
        m_apField[i] = new CCustomEditText();
        m_apField[i]->Create(&fields[i], kFx1Type + i, 0);
        add(m_apField[i], m_apField[i]);
    }
    for (int i = 0; i < 4; ++i) {
        m_apLabel[i] = new CCustomStaticText();
        m_apLabel[i]->Create(&label, 10 + i, 0);
        add(m_apLabel[i], m_apLabel[i]);
    }
    for (int i = 0; i < 2; ++i) {
        m_apSwitch[i] = new CCustomSwitch();
        m_apSwitch[i]->Create(&switches[i], kFx1On + i, 0);
        add(m_apSwitch[i], m_apSwitch[i]);
    }
    for (CCustomStaticText* label : m_apLabel)
        label->Hide(false);
    m_apSwitch[0]->Hide(false);
    m_apSwitch[1]->Hide(false);
    for (int s = 0; s < 2; ++s) {
        m_apMenu[s] = new CIxoPopupMenu();
        if (m_apMenu[s]->Create(0))
            for (int t = 0; t < (s == 0 ? kFxCatalogTypeCount : kWideFreeTypes); ++t)
                if (const tagFxType* fx = GetFxTypePtr(t, false))
                    m_apMenu[s]->InsertItem(t, t + 1, fx->m_szName);
    }
    ValueInitialize();
    NoteWide();
    Refresh();
    if (m_pBaseWindow)
        m_pBaseWindow->m_bTimerDraw = true;
    return true;
}

bool CInsertFxEditLayer::OnDestroy() {
    WaitInitializing();
    DeleteFromWindowManager();
    if (m_pBaseWindow)
        m_pBaseWindow->m_bTimerDraw = false;
    std::vector<CIxoControl*> controls;
    for (int32_t i = 0; i < GetControlCount(); ++i)
        controls.push_back(CIxoWindowLayer::GetControl(i));
    RemoveAllControls();
    for (CIxoControl* c : controls) {
        c->Destroy();
        delete c;
    }
    for (CIxoPopupMenu*& menu : m_apMenu) {
        if (menu) {
            menu->Destroy();
            delete menu;
        }
        menu = nullptr;
    }
    return CBaseLayer::OnDestroy();
}

void CInsertFxEditLayer::OnTimer() {
    CSemaphoreLock lock(g_sGlobal.m_pSemaphore);
    if (!lock.IsHeld())
        return;
    CountDragHover();
    if (m_bFullRedraw) {
        m_bFullRedraw = false;
        RedrawFxLayer(this, AppBitmap("BG_InsertFxEdit"), 0, 0, true, true);
        return;
    }
    UpdateAllControls(false, true);
}

void CInsertFxEditLayer::NoteWide() {
    // Taken from the record, so an editor opened on a wide effect 1 re-sends effect 2 when
    // effect 1 becomes normal.
    m_bFx1WasWide = IsWide(GetParameter(m_iRow, kTypeIndex[0]));
}

void CInsertFxEditLayer::CheckParameter() {
    CBaseLayer::CheckParameter();
    NoteWide();
}

int32_t CInsertFxEditLayer::GetFxType(int32_t slot) {
    return GetParameter(m_iRow, kTypeIndex[std::clamp(slot, 0, 1)]);
}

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
    block[0] = uint8_t((block[0] & 0x80) | (type & 0x7F));
}

void CInsertFxEditLayer::SendType(int32_t slot, int32_t type) {
    if (!g_sGlobal.m_pMidiManager || !m_pTarget)
        return;
    if (type != 0)
        g_sGlobal.m_pMidiManager->SendParameterChange(m_iRow, kOnIndex[slot], 1);
    g_sGlobal.m_pMidiManager->SendParameterChange(m_iRow, kTypeIndex[slot], type);
}

void CInsertFxEditLayer::InitFxSendParameterChange() {
    if (IsWide(GetFxType(0))) {
        m_bFx1WasWide = true;
        return;
    }
    if (m_bFx1WasWide)
        SendType(1, GetFxType(1));
    m_bFx1WasWide = false;
}

void CInsertFxEditLayer::SetIFxDim() {
    int32_t t1 = GetFxType(0);
    int32_t t2 = GetFxType(1);
    const bool wide = IsWide(t1);
    m_apField[1]->SetEnabled(!wide);
    m_apSwitch[1]->SetEnabled(!wide);
    if (wide)
        t2 = 0;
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

void CInsertFxEditLayer::OnFxTypeChanged(CIxoControl* control, int32_t value, CBaseLayer* layer) {
    auto* self = static_cast<CInsertFxEditLayer*>(layer);
    const int32_t slot = self->SlotOf(control);
    if (slot < 0)
        return;
    CCustomEditText* field = self->m_apField[slot];
    value = std::clamp(value, field->GetMinValue(), field->GetMaxValue());
    field->SetValue(value);
    // Marked for the next tick: the field would go on showing the old type's name.
    if (const tagFxType* fx = GetFxTypePtr(value, false))
        field->SetPtrValue(const_cast<char*>(fx->m_szName), true);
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
    CCustomEditText* field = GetField(i);
    if (!field)
        return false;
    field->SetIntValue(reported, true);
    value = std::clamp(field->GetValue(), 0, field->GetMaxValue());
    return true;
}

bool CInsertFxEditLayer::StoreEdit(int32_t i, CIxoControl* control, int32_t value) {
    // A new type starts from its defaults; effect 1 leaving a wide type brings effect 2 back.
    if (i == kFx1Type || i == kFx2Type) {
        InitFx(i - kFx1Type, value);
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
    SendType(slot, std::clamp(value, 0, m_apField[slot]->GetMaxValue()));
}

bool CInsertFxEditLayer::OnIxoCtrlMouseLButtonDown(CIxoControl* control, int32_t, int32_t,
                                                   int32_t) {
    const int32_t slot = control == m_apField[0] ? 0 : control == m_apField[1] ? 1 : -1;
    if (slot < 0 || !m_apMenu[slot])
        return false;
    const int32_t current = GetFxType(slot);
    m_apMenu[slot]->CheckAllItems(false);
    m_apMenu[slot]->CheckItem(current, true);
    const int32_t chosen =
        m_apMenu[slot]->TrackPopup(control->m_sRect.left, control->m_sRect.top, GetWindow(), -1);
    if (chosen >= 0 && chosen != current)
        CommitUserEdit(kFx1Type + slot, m_apField[slot], chosen, false);
    SetWheelFocus();
    return true;
}

bool CInsertFxEditWindow::Create(const char* title, int32_t x, int32_t y,
                                 const tagWindowParam& param, int32_t program, int32_t timbre) {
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
    if (message.m_iId == WINMSG_CHANGE_IFX_TYPE &&
        message.m_iP1 == int32_t(m_sWindowId.m_uLibrary) && message.m_iP2 == m_iProgram &&
        (message.m_iP3 / 16) % 16 == m_iSub)
        ChangeParamLayer(message.m_iP3 % 16, message.m_iP4);
}

void CInsertFxEditWindow::GetTitleSuffix(char* buffer, int size) {
    std::snprintf(buffer, size_t(size), " Timbre %d Insert FX", m_iSub + 1);
}
