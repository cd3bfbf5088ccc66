#include "CTimbreEditWindow.h"

#include "CBank.h"
#include "CBankList.h"
#include "CBaseValueLayer.h"
#include "CMessageWindowLayer.h"
#include "CProgram.h"
#include "CProgramList.h"
#include "CTimbreEditLayer.h"
#include "CommonUtil.h"
#include "SGlobal.h"
#include <cstdio>

CTimbreEditWindow::~CTimbreEditWindow() = default;

bool CTimbreEditWindow::Create(const char* title, int32_t x, int32_t y, tagWindowParam param,
                               int32_t program, int32_t timbre, int32_t mode) {
    m_sWindowParam = param;
    m_iX = x;
    m_iY = y;
    m_iProgram = program;
    m_iSub = timbre;
    m_iMode = mode;
    uint32_t library = 0;
    uint32_t bank = 1;
    if (param.m_pParent) {
        library = param.m_pParent->GetWindowId().m_uLibrary;
        bank = param.m_pParent->GetWindowId().m_uBank;
    }
    m_sWindowId = SetWindowId(library, bank, uint32_t(program), uint32_t(timbre),
                              WINKIND_TIMBRE_EDIT, LAYERKIND_WINDOW);
    if (!CBaseWindow::Create(title, x, y, kWidth, kHeight, kChildAttributes, nullptr,
                             param.m_pFrame))
        return false;
    m_bTimerDraw = true;
    m_bEnabled = true;
    RegistToWindowManager();
    m_bReady = true;
    return true;
}

bool CTimbreEditWindow::CreateChild(CBaseWindow* window, const char* title, int32_t x, int32_t y,
                                    const tagWindowParam& param, int32_t program, int32_t timbre) {
    auto* timbreWindow = static_cast<CTimbreEditWindow*>(window);
    timbreWindow->SetMode(0);
    if (!timbreWindow->Create(title, x, y, param, program, timbre, 0))
        return false;
    timbreWindow->SetWindowTitle();
    return true;
}

CTimbreEditLayer* CTimbreEditWindow::Layer() const {
    return static_cast<CTimbreEditLayer*>(m_pMainLayer);
}

bool CTimbreEditWindow::OnCreate() {
    if (!CBaseWindow::OnCreate())
        return false;
    auto* layer = new CTimbreEditLayer();
    layer->m_iMode = m_iMode;
    m_pMainLayer = layer;
    if (!layer->Create(this)) {
        m_pMainLayer = nullptr;
        RemoveLayer(layer, false);
        layer->Destroy();
        delete layer;
        return false;
    }
    layer->Show(false);
    auto* values = new CTimbreEditValueLayer();
    if (values->Create(this, layer))
        m_pValueLayer = values;
    else
        delete values;
    tagMessageWindowParam message{320, 6, 0, 0, 1, 1, 0, nullptr};
    CreateMessageWindow(&message);
    if (CBankList* library = m_sWindowParam.m_pBankList)
        if (CBank* bank = library->GetBank(kBankTypeProgram))
            if (m_iProgram >= 0 && m_iProgram < 128 && m_iSub >= 0 && m_iSub < 22)
                SetWindowInfo(&bank->GetProgramList()
                                   ->m_aProgram[m_iProgram]
                                   .m_sData.m_asWindowInfo[1 + m_iSub]);
    return true;
}

void CTimbreEditWindow::OnDestroy() {
    WaitInitializing();
    m_bTimerDraw = false;
    m_bEnabled = false;
    DeleteFromWindowManager();
    RemoveAllLayers(false);
    if (m_pValueLayer)
        m_pValueLayer->ClearTargetLayer();
    SetWindowInfo(nullptr);
    CBaseWindow::OnDestroy();
}

bool CTimbreEditWindow::OnClose() {
    if (m_sWindowParam.m_pParent)
        m_sWindowParam.m_pParent->OnChildClose(this);
    return CBaseWindow::OnClose();
}

void CTimbreEditWindow::OnMessageReceived(CWindowManager* bus, tagWindowMessage message,
                                          CWindowManagerListener* sender) {
    switch (message.m_iId) {
    case WINMSG_CHANGE_FILE_NAME:
    case WINMSG_CHANGE_BANK_NAME:
    case WINMSG_CHANGE_PROGRAM_NAME:
    case WINMSG_TIMBRE_TITLE:
        SetWindowTitle();
        break;
    case WINMSG_SHOW_VALUE_LAYER:
        ShowValueLayer(true);
        break;
    case WINMSG_CHANGE_TARGET_PROGRAM:
        if (message.m_iP1 == int32_t(m_sWindowId.m_uLibrary) && message.m_iP2 == 1 &&
            message.m_iP3 == m_iProgram)
            OnReceiveChangeTargetProgram(message.m_iP4);
        break;
    default:
        CBaseWindow::OnMessageReceived(bus, message, sender);
        break;
    }
}

void CTimbreEditWindow::SetWindowTitle() {
    CBankList* library = m_sWindowParam.m_pBankList;
    const char* file = library ? library->GetFileName() : "";
    char number[8] = {};
    GetProgramNumberString(m_iProgram, number, sizeof number);
    char name[14] = {};
    if (library && m_iProgram >= 0 && m_iProgram < 128)
        if (CBank* bank = library->GetBank(kBankTypeProgram))
            std::snprintf(name, sizeof name, "%s",
                          bank->GetProgramList()->m_aProgram[m_iProgram].m_sData.m_szListName);
    char title[256];
    std::snprintf(title, sizeof title, "%s [%s:%s] Timbre %d", file ? file : "", number, name,
                  m_iSub + 1);
    SetTitle(title);
}

int32_t CTimbreEditWindow::GetEditType() {
    if (m_iMode == 1)
        return 3;
    if (!m_pMainLayer)
        return 0;
    return m_pMainLayer->m_iBankType == 5 ? 4 : 2;
}

int32_t CTimbreEditWindow::GetWindowY4360Mode() {
    return m_iMode == 0 ? 1 : m_iMode == 1 ? 3 : -1;
}
