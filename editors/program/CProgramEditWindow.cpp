#include "CProgramEditWindow.h"
#include "CBank.h"
#include "CBankList.h"
#include "CMessageWindowLayer.h"
#include "CProgram.h"
#include "CProgramEditLayer.h"
#include "CProgramList.h"
#include "CWindowManager.h"
#include "CommonUtil.h"
#include "ProgramWindowCommon.h"
#include "SGlobal.h"
#include <cstdio>

bool CProgramEditWindow::Create(const char* title, int32_t x, int32_t y,
                                const tagWindowParam& param, int32_t program) {
    m_sWindowParam = param;
    m_iX = x;
    m_iY = y;
    m_iProgram = program;
    m_iSub = -1;
    const uint32_t library = param.m_pParent ? param.m_pParent->GetWindowId().m_uLibrary : 0;
    m_sWindowId = SetWindowId(library, 1, uint32_t(program), uint32_t(-1), WINKIND_PROGRAM_EDIT, 0);
    const bool created = CBaseWindow::Create(title, x, y, kWidth, kHeight, kChildAttributes,
                                             g_sGlobal.m_apMenuBar[1], param.m_pFrame);
    if (!created)
        return false;
    SetWindowTitle();
    m_bEnabled = true;
    RegistToWindowManager();
    m_bReady = true;
    return created;
}

bool CProgramEditWindow::OnCreate() {
    if (!CBaseWindow::OnCreate())
        return false;
    auto* layer = new CProgramEditLayer();
    m_pMainLayer = layer;
    if (!layer->Create(this)) {
        m_pMainLayer = nullptr;
        RemoveLayer(layer, false);
        layer->Destroy();
        delete layer;
        return false;
    }
    layer->Show(true);
    tagMessageWindowParam message{22, 368, 0, 0, 1, 1, 0, nullptr};
    CreateMessageWindow(&message);
    if (CProgram* program = layer->GetProgramRecord())
        SetWindowInfo(&program->m_sData.m_asWindowInfo[kRecord]);
    return true;
}

void CProgramEditWindow::OnDestroy() {
    WaitInitializing();
    m_bEnabled = false;
    DeleteFromWindowManager();
    SetWindowInfo(nullptr);
    CBaseWindow::OnDestroy();
}

bool CProgramEditWindow::OnClose() {
    if (CProgramEditLayer* layer = Layer())
        layer->CloseAllChildren();
    if (m_sWindowParam.m_pParent)
        m_sWindowParam.m_pParent->OnChildClose(this);
    return CBaseWindow::OnClose();
}

void CProgramEditWindow::OnParentClose() {
    if (CProgramEditLayer* layer = Layer())
        layer->CloseAllChildren();
}

void CProgramEditWindow::OnChildClose(void* window) {
    if (CProgramEditLayer* layer = Layer())
        layer->ForgetChild(window);
}

void CProgramEditWindow::OnMessageReceived(CWindowManager* bus, tagWindowMessage message,
                                           CWindowManagerListener* sender) {
    CBaseWindow::OnMessageReceived(bus, message, sender);
    OnProgramWindowMessage(*this, message);
}

void CProgramEditWindow::SetWindowTitle() {
    FormatProgramWindowTitle(*this, "", m_acTitle, sizeof(m_acTitle));
    SetTitle(m_acTitle);
}

void CProgramEditWindow::OpenEditWindows() {
    if (CProgramEditLayer* layer = Layer())
        layer->OpenEditWindows();
}

CProgramEditLayer* CProgramEditWindow::Layer() const {
    return static_cast<CProgramEditLayer*>(m_pMainLayer);
}

CBaseWindow* MakeProgramEditWindow(const tagWindowParam& param, int32_t index, const char* title,
                                   int32_t x, int32_t y) {
    auto* window = new CProgramEditWindow();
    if (!window->Create(title, x, y, param, index)) {
        delete window;
        return nullptr;
    }
    window->Show();
    window->Activate();
    window->OpenEditWindows();
    return window;
}
