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
        for (int32_t i = 0; i < GetControlCount(); ++i)
            if (CIxoControl* control = CIxoWindowLayer::GetControl(i))
                control->m_bNeedDraw = true;
        UpdateAllControls(false, false);
        CopyToWindow(true);
        return;
    }
    UpdateAllControls(false, true);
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
    if (const tagFxType* fx = GetFxTypePtr(value, true))
        field->SetPtrValue(const_cast<char*>(fx->m_szName), false);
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

void CMasterFxEditLayer::ChooseType(int32_t type) {
    InitFx(type);
    OnFxTypeChanged(m_pTypeField, type, this);
    SendType(std::clamp(type, 0, kFxCatalogTypeCount - 1));
    SendChangeParameterMessage(false);
}

void CMasterFxEditLayer::OnIxoCtrlIntValueChanged(CIxoControl* control, int32_t value) {
    if (control != m_pTypeField)
        return;
    m_pTypeField->SetIntValue(value, true);
    ChooseType(std::clamp(m_pTypeField->GetValue(), 0, m_pTypeField->GetMaxValue()));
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
        ChooseType(chosen);
    SetWheelFocus();
    return true;
}

CMasterFxEditWindow::CMasterFxEditWindow()
    : m_pDestroySemaphore(new CIxoSemaphore(0, 1, "MfxDestroySemaphore")) {}

CMasterFxEditWindow::~CMasterFxEditWindow() {
    delete m_pDestroySemaphore;
}

bool CMasterFxEditWindow::Create(const char* title, int32_t x, int32_t y,
                                 const tagWindowParam& param, int32_t program) {
    m_sWindowParam = param;
    m_iX = x;
    m_iY = y;
    m_iProgram = program;
    m_iSub = -1;
    const tagWindowId parent = param.m_pParent ? param.m_pParent->GetWindowId() : tagWindowId{};
    m_sWindowId = SetWindowId(parent.m_uLibrary, param.m_pParent ? parent.m_uBank : 1,
                              uint32_t(program), uint32_t(-1), WINKIND_MFX_EDIT, 0);
    if (!CBaseWindow::Create(title, x, y, kWidth, kHeight, kChildAttributes,
                             g_sGlobal.m_apMenuBar[1], param.m_pFrame))
        return false;
    SetWindowTitle();
    m_bEnabled = true;
    RegistToWindowManager();
    m_bReady = true;
    return true;
}

bool CMasterFxEditWindow::OnCreate() {
    if (!CBaseWindow::OnCreate())
        return false;
    auto* layer = new CMasterFxEditLayer();
    m_pMainLayer = layer;
    if (!layer->Create(this)) {
        m_pMainLayer = nullptr;
        RemoveLayer(layer, false);
        layer->Destroy();
        delete layer;
        return false;
    }
    layer->Show(true);
    if (CProgram* program = layer->GetProgramRecord())
        SetWindowInfo(&program->m_sData.m_asWindowInfo[kRecord]);
    return true;
}

void CMasterFxEditWindow::OnDestroy() {
    WaitInitializing();
    m_bEnabled = false;
    DeleteFromWindowManager();
    {
        CSemaphoreLock destroying(m_pDestroySemaphore);
        m_bBeingDestroyed = true;
    }
    {
        CSemaphoreLock timer(g_sGlobal.m_pTimerSemaphore);
        SetWindowInfo(nullptr);
        RemoveAllLayers(false);
        if (m_pMainLayer) {
            m_pMainLayer->Destroy(false);
            delete m_pMainLayer;
            m_pMainLayer = nullptr;
        }
        if (m_pPanel) {
            m_pPanel->Destroy(false);
            delete m_pPanel;
            m_pPanel = nullptr;
        }
    }
    CBaseWindow::OnDestroy();
}

bool CMasterFxEditWindow::OnClose() {
    if (m_sWindowParam.m_pParent)
        m_sWindowParam.m_pParent->OnChildClose(this);
    return CBaseWindow::OnClose();
}

void CMasterFxEditWindow::OnMMTimer(CMMTimer*) {
    if (!m_bTimerDraw || !m_bShown)
        return;
    CSemaphoreLock timer(g_sGlobal.m_pTimerSemaphore);
    if (!timer.IsHeld())
        return;
    if (m_pMainLayer)
        m_pMainLayer->OnTimer();
    if (m_pPanel && m_pPanel->IsPanelCreated())
        m_pPanel->OnTimer();
    FlushUpdateRect();
}

void CMasterFxEditWindow::OnMessageReceived(CWindowManager*, tagWindowMessage message,
                                            CWindowManagerListener*) {
    switch (message.m_iId) {
    case WINMSG_CHANGE_FILE_NAME:
    case WINMSG_CHANGE_BANK_NAME:
    case WINMSG_CHANGE_PROGRAM_NAME:
        SetWindowTitle();
        break;
    case WINMSG_CHANGE_TARGET_PROGRAM:
        if (message.m_iP1 == int32_t(m_sWindowId.m_uLibrary) && message.m_iP2 == 1 &&
            message.m_iP3 == m_iProgram)
            OnReceiveChangeTargetProgram(message.m_iP4);
        break;
    case WINMSG_CHANGE_MFX_TYPE:
        if (message.m_iP1 == int32_t(m_sWindowId.m_uLibrary) && message.m_iP2 == m_iProgram)
            ChangeParamLayer(message.m_iP4);
        break;
    default:
        break;
    }
}

void CMasterFxEditWindow::SetWindowTitle() {
    const char* file = m_sWindowParam.m_pBankList ? m_sWindowParam.m_pBankList->GetFileName() : "";
    char number[8] = {};
    GetProgramNumberString(m_iProgram, number, sizeof(number));
    char name[16] = {};
    if (CBank* bank = m_sWindowParam.m_pBank)
        if (CProgramList* list = bank->GetProgramList())
            if (m_iProgram >= 0 && m_iProgram < 128)
                std::snprintf(name, sizeof(name), "%.8s",
                              list->m_aProgram[m_iProgram].m_sData.m_szListName);
    std::snprintf(m_acTitle, sizeof(m_acTitle), "%s [%s:%s] Master FX", file, number, name);
    SetTitle(m_acTitle);
}

void CMasterFxEditWindow::ChangeParamLayer(int32_t type) {
    CSemaphoreLock destroying(m_pDestroySemaphore);
    if (m_bBeingDestroyed)
        return;
    CSemaphoreLock timer(g_sGlobal.m_pTimerSemaphore);
    if (type == m_iPanelType)
        return;
    bool removed = false;
    tagIxoRect old{};
    if (m_pPanel) {
        old = m_pPanel->GetRect();
        RemoveLayer(m_pPanel, false);
        m_pPanel->Destroy(false);
        delete m_pPanel;
        m_pPanel = nullptr;
        removed = true;
    }
    m_pPanel = NewFxParamLayer(type);
    if (m_pPanel) {
        if (m_pPanel->Create(this, -1, CFxParamLayer::kSlotMaster)) {
            m_pPanel->Show(false);
        } else {
            RemoveLayer(m_pPanel, false);
            m_pPanel->Destroy(false);
            delete m_pPanel;
            m_pPanel = nullptr;
        }
    } else if (removed && m_pMainLayer) {
        m_pMainLayer->CopyToWindow(&old, true);
    }
    m_iPanelType = type;
}
