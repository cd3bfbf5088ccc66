/*
 * Keeps the list of open library windows and mirrors the frame's rectangle into the application
 * object. Library windows add and remove themselves; the frame holds plain pointers and deletes
 * none of them. Quitting takes two steps: CloseAllWindow puts the question to the windows, and
 * DestroyLibraryWindowsAtExit then takes them down without asking. Both walk a copy, since the
 * list can shrink on the way.
 */
#include "CMdiFrameWindow.h"

#include <algorithm>

#include "CAppMain.h"
#include "CDialogFlag.h"
#include "CLibraryWindow.h"

namespace {
// A static inside a function is built on first use, so the check can be installed at any point of
// start-up.
CMdiFrameWindow::SaveChangesCheck& Check() {
    static CMdiFrameWindow::SaveChangesCheck check;
    return check;
}
} // namespace

void CMdiFrameWindow::SetSaveChangesCheck(SaveChangesCheck check) {
    Check() = std::move(check);
}

bool CMdiFrameWindow::Create(const char* title, int32_t x, int32_t y, int32_t w, int32_t h,
                             uint32_t attributes, CIxoMenuBar* menuBar) {
    // Position and size are stored first, so that a size change arriving during creation is
    // reported with the right corner.
    m_iX = x;
    m_iY = y;
    m_iWidth = w;
    m_iHeight = h;
    ReportRect();
    const bool created = CIxoMdiFrameWindow::Create(title, x, y, w, h, attributes, menuBar);
    Resize(w, h, true);
    return created;
}

void CMdiFrameWindow::OnSizeChanged(int32_t w, int32_t h) {
    m_iWidth = w;
    m_iHeight = h;
    ReportRect();
}

void CMdiFrameWindow::ReportRect() {
    if (m_pAppMain)
        m_pAppMain->SetWindowRect(m_iX, m_iY, m_iWidth, m_iHeight);
}

void CMdiFrameWindow::GetFrameRect(int* x, int* y, int* w, int* h) const {
    if (x)
        *x = m_iX;
    if (y)
        *y = m_iY;
    if (w)
        *w = m_iWidth;
    if (h)
        *h = m_iHeight;
}

bool CMdiFrameWindow::CloseAllWindow() {
    if (CDialogFlag::IsDialogShown())
        return false;
    // A library may close its own window while it is asked; ask a copy of the list.
    const std::vector<CLibraryWindow*> windows = m_apLibraryWindow;
    for (CLibraryWindow* window : windows)
        if (Check() && !Check()(window))
            return false;
    return true;
}

void CMdiFrameWindow::DestroyLibraryWindowsAtExit() {
    // Each window takes itself out of the list as it goes.
    const std::vector<CLibraryWindow*> windows = m_apLibraryWindow;
    for (CLibraryWindow* window : windows)
        window->DestroyAtExit();
}

CLibraryWindow* CMdiFrameWindow::GetLibraryWindow(int index) const {
    if (index < 0 || index >= GetLibraryWindowCount())
        return nullptr;
    return m_apLibraryWindow[static_cast<size_t>(index)];
}

void CMdiFrameWindow::AddLibraryWindow(CLibraryWindow* window) {
    m_apLibraryWindow.push_back(window);
}

void CMdiFrameWindow::DeleteLibraryWindow(CLibraryWindow* window) {
    // A window that is not in the list is ignored, which makes a second removal harmless.
    auto found = std::find(m_apLibraryWindow.begin(), m_apLibraryWindow.end(), window);
    if (found != m_apLibraryWindow.end())
        m_apLibraryWindow.erase(found);
}
