#include "CChildEditWindow.h"

#include "CBank.h"
#include "CBankList.h"
#include "CBaseLayer.h"
#include "CBaseValueLayer.h"
#include "CProgram.h"
#include "CProgramList.h"
#include "CommonUtil.h"
#include "SGlobal.h"

#include <cstdio>

bool CChildEditWindow::CreateChild(const char* title, int32_t x, int32_t y,
                                   const tagWindowParam& param, int32_t program, int32_t sub,
                                   int32_t kind, int32_t w, int32_t h) {
    m_sWindowParam = param;
    m_iX = x;
    m_iY = y;
    m_iProgram = program;
    m_iSub = sub;
    // Without a parent (opened on its own) the window sits in library 0's program bank.
    uint32_t library = 0;
    uint32_t bank = 1;
    if (param.m_pParent) {
        library = param.m_pParent->GetWindowId().m_uLibrary;
        bank = param.m_pParent->GetWindowId().m_uBank;
    }
    m_sWindowId = SetWindowId(library, bank, uint32_t(program), uint32_t(sub), uint32_t(kind), 0);
    const bool created = CBaseWindow::Create(title, x, y, w, h, kChildAttributes,
                                             g_sGlobal.m_apMenuBar[1], param.m_pFrame);
    if (created) {
        SetWindowTitle();
        RegistToWindowManager();
    }
    m_bReady = true;
    return created;
}

void CChildEditWindow::AttachInfo(int32_t record) {
    CBankList* library = m_sWindowParam.m_pBankList;
    CBank* bank = library ? library->GetBank(kBankTypeProgram) : nullptr;
    if (bank && m_iProgram >= 0 && m_iProgram < CBaseLayer::kProgramCount && record >= 0 &&
        record < kProgramWindowInfoCount)
        SetWindowInfo(
            &bank->GetProgramList()->m_aProgram[m_iProgram].m_sData.m_asWindowInfo[record]);
}

void CChildEditWindow::OnDestroy() {
    WaitInitializing();
    DeleteFromWindowManager();
    RemoveAllLayers(false);
    SetWindowInfo(nullptr);
    if (m_pValueLayer)
        m_pValueLayer->ClearTargetLayer();
    if (CBaseLayer* layer = m_pMainLayer) {
        m_pMainLayer = nullptr;
        layer->Destroy(false);
        delete layer;
    }
    CBaseWindow::OnDestroy();
}

bool CChildEditWindow::OnClose() {
    if (m_sWindowParam.m_pParent)
        m_sWindowParam.m_pParent->OnChildClose(this);
    return CBaseWindow::OnClose();
}

void CChildEditWindow::OnMessageReceived(CWindowManager* bus, tagWindowMessage message,
                                         CWindowManagerListener* sender) {
    CBaseWindow::OnMessageReceived(bus, message, sender);
    switch (message.m_iId) {
    case WINMSG_CHANGE_FILE_NAME:
    case WINMSG_CHANGE_BANK_NAME:
    case WINMSG_CHANGE_PROGRAM_NAME:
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
        break;
    }
}

void CChildEditWindow::SetWindowTitle() {
    const char* library = "";
    const char* name = "";
    if (CBankList* list = m_sWindowParam.m_pBankList) {
        library = list->m_szDisplayName;
        if (CBank* bank = list->GetBank(kBankTypeProgram))
            if (m_iProgram >= 0 && m_iProgram < CBaseLayer::kProgramCount)
                name = bank->GetProgramList()->m_aProgram[m_iProgram].m_sData.m_szListName;
    }
    char number[16] = {};
    GetProgramNumberString(m_iProgram, number, sizeof number);
    char suffix[64] = {};
    GetTitleSuffix(suffix, sizeof suffix);
    char title[400];
    std::snprintf(title, sizeof title, "%s [%s:%.12s]%s", library, number, name, suffix);
    SetTitle(title);
}
