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
#include "FxCatalog.h"
#include "FxManager.h"
#include "FxPanels.h"
#include "SGlobal.h"

#include <algorithm>
#include <cstdio>

const tagControlParameter CMasterFxEditLayer::sm_mControlParameter[kControlCount] = {
    {1, kRow, 1, 0, 0, 0},
    {1, kRow, 0, 0, 0, 0},
};
const ChangedProc CMasterFxEditLayer::sm_pChangedProc[kControlCount] = {
    CMasterFxEditLayer::OnFxTypeChanged,
    CMasterFxEditLayer::OnSwitchChanged,
};

bool CMasterFxEditLayer::Create(CBaseWindow* window) {
    m_ppBmp = g_sGlobal.m_apBmp;
    m_sWindowId.m_uLayerKind = LAYERKIND_LAYER;
    SetControlBinding(sm_mControlParameter, sm_pChangedProc, kControlCount);
    const bool created = CBaseLayer::Create(0, 0, kWidth, kHeight, window);
    if (created)
        RegistToWindowManager();
    m_bReady = true;
    return created;
}

bool CMasterFxEditLayer::OnCreate() {
    CIxoBmp* back = AppBitmap("BG_MasterFxEdit");
    tagCustomEditTextParam type{95,
                                73,
                                AppBitmap("LcdCharWhiteBack"),
                                back,
                                25,
                                0,
                                kFxCatalogTypeCount - 1,
                                AppBitmap("LcdCharSelected"),
                                0,
                                AppBitmap("LcdCharWhiteDim")};
    tagCustomSwitchParam on{24, 85, AppBitmap("SwitchOnOff"), back, AppBitmap("SwitchOnOffDim")};
    m_pTypeField = new CCustomEditText();
    m_pTypeField->Create(&type, kTypeField, 0);
    m_pSwitch = new CCustomSwitch();
    m_pSwitch->Create(&on, kOnSwitch, 0);
    CIxoControl* controls[] = {m_pTypeField, m_pSwitch};
    CCustomControl* customs[] = {m_pTypeField, m_pSwitch};
    for (int i = 0; i < kControlCount; ++i) {
        controls[i]->m_pListener = this;
        AddControl(controls[i], false);
        AddCustomControl(customs[i]);
        controls[i]->Show(false);
    }
    m_pSwitch->Hide(false);
    m_pMenu = new CIxoPopupMenu();
    if (m_pMenu->Create(0))
        for (int t = 0; t < kFxCatalogTypeCount; ++t)
            if (const tagFxType* fx = GetFxTypePtr(t, true))
                m_pMenu->InsertItem(t, t + 1, fx->m_szName);
    ValueInitialize();
    Refresh();
    if (m_pBaseWindow)
        m_pBaseWindow->m_bTimerDraw = true;
    return true;
}

bool CMasterFxEditLayer::OnDestroy() {
    WaitInitializing();
    DeleteFromWindowManager();
    if (m_pBaseWindow)
        m_pBaseWindow->m_bTimerDraw = false;
    RemoveAllControls();
    for (CIxoControl* c :
         {static_cast<CIxoControl*>(m_pTypeField), static_cast<CIxoControl*>(m_pSwitch)})
        if (c) {
            c->Destroy();
            delete c;
        }
    m_pTypeField = nullptr;
    m_pSwitch = nullptr;
    if (m_pMenu) {
        m_pMenu->Destroy();
        delete m_pMenu;
        m_pMenu = nullptr;
    }
    return CBaseLayer::OnDestroy();
}

void CMasterFxEditLayer::OnTimer() {
    CSemaphoreLock lock(g_sGlobal.m_pSemaphore);
    if (!lock.IsHeld())
        return;
    if (m_bFullRedraw) {
        m_bFullRedraw = false;
        RedrawFxLayer(this, AppBitmap("BG_MasterFxEdit"), 0, 0, true, true);
        return;
    }
    UpdateAllControls(false, true);
}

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
    const uint8_t on = block->m_aucData[0] & 0x80;
    InitMFxParameter(block, type);
    if (type != 0)
        SetParameter(kRow, 0, 1);
    block->m_aucData[0] = uint8_t((block->m_aucData[0] & 0x80) | (type & 0x7F));
    if (type == 0)
        block->m_aucData[0] = uint8_t(on | (type & 0x7F));
    m_pProgram->InitializeDelayTimeRatioValueByFxTypeChanged(4, 0);
}

void CMasterFxEditLayer::WriteType(int32_t type) {
    // The type byte is written directly, but like every store only while writes are enabled.
    if (!m_pProgram || !m_bWritesEnabled)
        return;
    uint8_t& byte = m_pProgram->GetParam()->m_sMFx.m_aucData[0];
    byte = uint8_t((byte & 0x80) | (type & 0x7F));
}

void CMasterFxEditLayer::SendType(int32_t type) {
    if (!g_sGlobal.m_pMidiManager || !m_pTarget)
        return;
    if (type != 0)
        g_sGlobal.m_pMidiManager->SendParameterChange(kRow, 0, 1);
    g_sGlobal.m_pMidiManager->SendParameterChange(kRow, 1, type);
}

void CMasterFxEditLayer::SetMFxDim() {
    int32_t type = GetParameter(kRow, 1);
    if (GetParameter(kRow, 0) == 0)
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
    value = std::clamp(value, field->GetMinValue(), field->GetMaxValue());
    field->SetValue(value);
    // Marked for the next tick: the field would go on showing the old type's name.
    if (const tagFxType* fx = GetFxTypePtr(value, true))
        field->SetPtrValue(const_cast<char*>(fx->m_szName), true);
    self->WriteType(value);
    self->SetMFxDim();
    self->Modified();
}

void CMasterFxEditLayer::OnSwitchChanged(CIxoControl* control, int32_t value, CBaseLayer* layer) {
    auto* self = static_cast<CMasterFxEditLayer*>(layer);
    value = std::clamp(value, 0, 1);
    if (self->m_pSwitch)
        self->m_pSwitch->SetValue(value);
    self->SetParameter(kRow, 0, value);
    (void)control;
    self->SetMFxDim();
    self->Modified();
}

bool CMasterFxEditLayer::EditValue(int32_t, CIxoControl* control, int32_t reported,
                                   int32_t& value) {
    if (control != m_pTypeField)
        return false;
    m_pTypeField->SetIntValue(reported, true);
    value = std::clamp(m_pTypeField->GetValue(), 0, m_pTypeField->GetMaxValue());
    return true;
}

bool CMasterFxEditLayer::StoreEdit(int32_t i, CIxoControl* control, int32_t value) {
    // A new type starts from its defaults.
    if (control == m_pTypeField)
        InitFx(value);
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
    if (control != m_pTypeField || !m_pMenu)
        return false;
    const int32_t current = GetControlParameter(kTypeField);
    m_pMenu->CheckAllItems(false);
    m_pMenu->CheckItem(current, true);
    const int32_t chosen =
        m_pMenu->TrackPopup(control->m_sRect.left, control->m_sRect.top, GetWindow(), -1);
    if (chosen >= 0 && chosen != current)
        CommitUserEdit(kTypeField, m_pTypeField, chosen, false);
    SetWheelFocus();
    return true;
}

const int32_t CMasterFxEditWindow::kPanelSlot = CFxParamLayer::kSlotMaster;

bool CMasterFxEditWindow::Create(const char* title, int32_t x, int32_t y,
                                 const tagWindowParam& param, int32_t program) {
    return CreateChild(title, x, y, param, program, -1, WINKIND_MFX_EDIT, kWidth, kHeight);
}

bool CMasterFxEditWindow::OnCreate() {
    if (!CBaseWindow::OnCreate() || !MakeMainLayer(new CMasterFxEditLayer()))
        return false;
    AttachInfo(kRecord);
    return true;
}

void CMasterFxEditWindow::OnMessageReceived(CWindowManager* bus, tagWindowMessage message,
                                            CWindowManagerListener* sender) {
    CChildEditWindow::OnMessageReceived(bus, message, sender);
    if (message.m_iId == WINMSG_CHANGE_MFX_TYPE &&
        message.m_iP1 == int32_t(m_sWindowId.m_uLibrary) && message.m_iP2 == m_iProgram)
        ChangeParamLayer(message.m_iP4);
}

void CMasterFxEditWindow::GetTitleSuffix(char* buffer, int size) {
    std::snprintf(buffer, size_t(size), " Master FX");
}
