/*
 * Places a program's editor under its parent: CreateChild builds the bus id from the parent's
 * library and bank words, creates the window, then titles and registers it. The window information
 * points straight into the program's own record and the value layer refers to the main layer, so
 * tear-down undoes both links before the main layer is deleted. Name changes on the bus rebuild
 * the title, and a close is reported to the parent first.
 */
#include "CChildEditWindow.h"

#include "CBank.h"
#include "CBankList.h"
#include "CBaseLayer.h"
#include "CBaseValueLayer.h"
#include "CMessageWindowLayer.h"
#include "CProgram.h"
#include "CProgramList.h"
#include "CommonUtil.h"
#include "SGlobal.h"

#include <cstdio>

bool CChildEditWindow::CreateChild(const char* title, int32_t x, int32_t y,
                                   const tagWindowParam& param, int32_t program, int32_t sub,
                                   int32_t kind, int32_t w, int32_t h, int32_t bank) {
    m_sWindowParam = param;
    m_iX = x;
    m_iY = y;
    m_iProgram = program;
    m_iSub = sub;
    // Without a parent (opened on its own) the window sits in library 0's program bank.
    uint32_t libraryWord = 0;
    uint32_t bankWord = 1;
    if (param.m_pParent) {
        libraryWord = param.m_pParent->GetWindowId().m_uLibrary;
        bankWord = param.m_pParent->GetWindowId().m_uBank;
    }
    // A bank of 0 or more replaces the parent's word, while the default -1 keeps it: a parent at
    // library 2, bank 1 with bank = 3 gives library 2, bank 3.
    if (bank >= 0)
        bankWord = uint32_t(bank);
    m_sWindowId =
        SetWindowId(libraryWord, bankWord, uint32_t(program), uint32_t(sub), uint32_t(kind), 0);
    if (!CBaseWindow::Create(title, x, y, w, h, kChildAttributes, g_sGlobal.m_apMenuBar[1],
                             param.m_pFrame))
        return false;
    SetWindowTitle();
    RegistToWindowManager();
    m_bReady = true;
    return true;
}

// The main layer's program record comes first; without one the program is looked up in the
// library's program bank. When neither gives a program, or the record number is out of range, the
// window information stays as it was.
void CChildEditWindow::AttachInfo(int32_t record) {
    if (record < 0 || record >= kProgramWindowInfoCount)
        return;
    CProgram* program = m_pMainLayer ? m_pMainLayer->GetProgramRecord() : nullptr;
    if (!program) {
        CBankList* library = m_sWindowParam.m_pBankList;
        CBank* bank = library ? library->GetBank(kBankTypeProgram) : nullptr;
        if (bank && m_iProgram >= 0 && m_iProgram < kProgramCount)
            program = &bank->GetProgramList()->m_aProgram[m_iProgram];
    }
    if (program)
        SetWindowInfo(&program->m_sData.m_asWindowInfo[record]);
}

void CChildEditWindow::FinishLayers(int32_t messageX, int32_t messageY, int32_t record) {
    tagMessageWindowParam message{messageX, messageY, 0, 0, 1, 1, 0, nullptr};
    CreateMessageWindow(&message);
    AttachInfo(record);
}

// Call it only with a main layer set. The member is cleared first, so nothing reached during the
// removal finds a layer about to be deleted.
void CChildEditWindow::DropMainLayer() {
    CBaseLayer* layer = m_pMainLayer;
    m_pMainLayer = nullptr;
    RemoveLayer(layer, false);
    layer->Destroy();
    delete layer;
}

void CChildEditWindow::OnDestroy() {
    // Waits for a creation still running, then stops the drawing and leaves the bus before the
    // layers are taken apart.
    WaitInitializing();
    m_bTimerDraw = false;
    m_bEnabled = false;
    DeleteFromWindowManager();
    TearDownLayers();
    CBaseWindow::OnDestroy();
}

void CChildEditWindow::TearDownLayers() {
    RemoveAllLayers(false);
    SetWindowInfo(nullptr);
    // The value layer outlives the main layer here, so it must let go of its target before that is
    // deleted.
    if (m_pValueLayer)
        m_pValueLayer->ClearTargetLayer();
    if (CBaseLayer* layer = m_pMainLayer) {
        m_pMainLayer = nullptr;
        layer->Destroy(false);
        delete layer;
    }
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
    CBankList* list = m_sWindowParam.m_pBankList;
    const char* file = list ? list->GetFileName() : "";
    CBank* bank = list ? list->GetBank(kBankTypeProgram) : nullptr;
    if (!bank)
        bank = m_sWindowParam.m_pBank;
    const char* name = "";
    if (bank && bank->GetProgramList() && m_iProgram >= 0 && m_iProgram < kProgramCount)
        name = bank->GetProgramList()->m_aProgram[m_iProgram].m_sData.m_szListName;
    char number[16] = {};
    GetProgramNumberString(m_iProgram, number, sizeof number);
    char suffix[64] = {};
    GetTitleSuffix(suffix, sizeof suffix);
    // The precision cuts the name to m_iTitleNameLength characters: with 12, "Warm Strings Pad"
    // shows as "Warm Strings".
    std::snprintf(m_acTitle, sizeof m_acTitle, "%s [%s:%.*s]%s", file, number,
                  int(m_iTitleNameLength), name, suffix);
    SetTitle(m_acTitle);
}
