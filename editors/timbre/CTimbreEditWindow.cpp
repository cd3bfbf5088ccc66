/*
 * Hosts the timbre layer in a child window and answers for its title, edit type and mode. The mode
 * is stored before the window is created, because OnCreate passes it to the layer, which picks its
 * record rows by it. Later questions about the edit type combine that mode with the bank type of
 * the layer.
 */
#include "CTimbreEditWindow.h"

#include "CBaseValueLayer.h"
#include "CTimbreEditLayer.h"
#include "CWindowManagerListener.h"
#include <cstdio>

CTimbreEditWindow::~CTimbreEditWindow() = default;

bool CTimbreEditWindow::Create(const char* title, int32_t x, int32_t y, tagWindowParam param,
                               int32_t program, int32_t timbre, int32_t mode) {
    m_iMode = mode;
    if (!CChildEditWindow::CreateChild(title, x, y, param, program, timbre, WINKIND_TIMBRE_EDIT,
                                       kWidth, kHeight))
        return false;
    m_bTimerDraw = true;
    return true;
}

bool CTimbreEditWindow::CreateChild(CBaseWindow* window, const char* title, int32_t x, int32_t y,
                                    const tagWindowParam& param, int32_t program, int32_t timbre) {
    // The cast is unchecked, so the caller must pass a window that really is a CTimbreEditWindow.
    auto* timbreWindow = static_cast<CTimbreEditWindow*>(window);
    timbreWindow->SetMode(0);
    return timbreWindow->Create(title, x, y, param, program, timbre, 0);
}

CTimbreEditLayer* CTimbreEditWindow::Layer() const {
    return static_cast<CTimbreEditLayer*>(m_pMainLayer);
}

bool CTimbreEditWindow::OnCreate() {
    if (!CBaseWindow::OnCreate())
        return false;
    auto* layer = new CTimbreEditLayer();
    // Set before MakeMainLayer, since the layer resolves its rows while it is being created.
    layer->m_iMode = m_iMode;
    if (!MakeMainLayer<CTimbreEditLayer, CTimbreEditWindow>(layer, false))
        return false;
    MakeValueLayer<CTimbreEditValueLayer>();
    FinishLayers(320, 6, 1 + m_iSub);
    return true;
}

void CTimbreEditWindow::OnMessageReceived(CWindowManager* bus, tagWindowMessage message,
                                          CWindowManagerListener* sender) {
    if (message.m_iId == WINMSG_TIMBRE_TITLE)
        SetWindowTitle();
    else
        CChildEditWindow::OnMessageReceived(bus, message, sender);
}

void CTimbreEditWindow::GetTitleSuffix(char* buffer, int size) {
    // Timbres count from 0 inside and from 1 in the title, so timbre 0 reads "Timbre 1".
    std::snprintf(buffer, size_t(size), " Timbre %d", m_iSub + 1);
}

int32_t CTimbreEditWindow::GetEditType() {
    // Mode 1 is answered without looking at the layer; the other modes need its bank type and give
    // kEditTypeNone until it exists.
    if (m_iMode == 1)
        return kEditTypeTimbre;
    if (!m_pMainLayer)
        return kEditTypeNone;
    return m_pMainLayer->m_iBankType == kBankTypeTimbre ? kEditTypeTimbreBank : kEditTypeProgram;
}

int32_t CTimbreEditWindow::GetWindowY4360Mode() {
    return m_iMode == 0 ? 1 : m_iMode == 1 ? 3 : -1;
}
