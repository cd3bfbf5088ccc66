/*
 * Makes a document window under an MDI frame and switches the application's menu bar as such
 * windows come and go. Create records the frame as the parent, and GiveBackFrameMenuBar later goes
 * through that parent to find the menu bar to restore. Activation, deactivation and closing run
 * the base class's handling first, then touch the menu bar, and return the base status unchanged.
 */
#include "CIxoMdiChildWindow.h"
#include "CIxoMdiFrameWindow.h"
#include "CIxoMenuBar.h"
#include "CIxoWindowWidget.h"
#include <QLayout>
#include <QMdiSubWindow>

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

tagIxoFrameBorder CIxoMdiChildWindow::GetFrameBorder(uint32_t attributes,
                                                     CIxoMdiFrameWindow* frame) {
    QMdiArea* area = frame ? IxoGetFrameArea(frame) : nullptr;
    if (!area)
        return {0, kIxoWindowTitleHeight, 0, 0};
    // Measured on a sub-window made as Create makes one, under a parent that is never shown:
    // the style's metrics and the title font decide, not constants.
    QWidget host;
    auto* content = new QWidget();
    content->setFixedSize(100, 100);
    QMdiSubWindow* sub = IxoMakeSubWindow(attributes, content, &host);
    // Qt normally lays a window out when it is shown. This one never is, so the layout and the
    // size have to be forced before measuring.
    if (sub->layout())
        sub->layout()->activate();
    sub->adjustSize();
    const QPoint offset = content->mapTo(sub, QPoint(0, 0));
    // For example, content found at (4, 26) in a sub-window of 108 by 130 gives left 4, top 26,
    // right 108 - 4 - 100 = 4 and bottom 130 - 26 - 100 = 4.
    return {offset.x(), offset.y(), sub->width() - offset.x() - content->width(),
            sub->height() - offset.y() - content->height()};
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
    // When one document window replaces another, the frame already reports the new one as active
    // here, so its bar is not put up in between.
    if (frame && !frame->GetActiveChildWindow() && frame->GetMenuBar())
        frame->GetMenuBar()->SetMenuBar();
}
