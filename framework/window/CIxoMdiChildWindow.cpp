#include "CIxoMdiChildWindow.h"
#include "CIxoMdiFrameWindow.h"
#include "CIxoMenuBar.h"

CIxoMdiChildWindow::CIxoMdiChildWindow() = default;

CIxoMdiChildWindow::~CIxoMdiChildWindow() = default;

bool CIxoMdiChildWindow::Create(const char* title, int32_t x, int32_t y, int32_t w, int32_t h,
                                uint32_t attributes, CIxoMenuBar* menuBar,
                                CIxoMdiFrameWindow* frame) {
    if (IsCreated() || !frame)
        return false;
    m_pParent = frame;
    if (CIxoWindow::Create(title, x, y, w, h, attributes, menuBar, frame, frame->GetApplication()))
        return true;
    m_pApp = nullptr;
    m_pParent = nullptr;
    return false;
}

int32_t CIxoMdiChildWindow::OnMacActivated() {
    const int32_t status = CIxoWindow::OnMacActivated();
    if (m_pMenuBar)
        m_pMenuBar->SetMenuBar();
    return status;
}

int32_t CIxoMdiChildWindow::OnMacDeactivated() {
    const int32_t status = CIxoWindow::OnMacDeactivated();
    GiveBackFrameMenuBar();
    return status;
}

int32_t CIxoMdiChildWindow::OnMacClosed() {
    const int32_t status = CIxoWindow::OnMacClosed();
    GiveBackFrameMenuBar();
    return status;
}

void CIxoMdiChildWindow::GiveBackFrameMenuBar() {
    auto* frame = dynamic_cast<CIxoMdiFrameWindow*>(m_pParent);
    if (frame && !frame->GetActiveChildWindow() && frame->GetMenuBar())
        frame->GetMenuBar()->SetMenuBar();
}
