/*
 * Opens a fixed-size window in the middle of the desktop and owns the one layer that draws its
 * picture. OnCreate makes the layer and OnDestroy takes it down; the destructor deletes a layer
 * that OnDestroy did not get to.
 */
#include "CY7460SplashWindow.h"

#include "CY7460SplashLayer.h"
#include "ScreenGeometry.h"

namespace {
constexpr uint32_t kSplashAttributes = 0x20000000;
}

CY7460SplashWindow::~CY7460SplashWindow() {
    delete m_pLayer;
}

// A desktop from 0, 0 to 1920, 1080 gives 960 - 200 = 760 and 540 - 150 = 390.
tagIxoPoint CY7460SplashWindow::PlaceOnDesktop(const tagIxoRect& desktop) {
    return {(desktop.right - desktop.left) / 2 - kWidth / 2,
            (desktop.bottom - desktop.top) / 2 - kHeight / 2};
}

bool CY7460SplashWindow::Create(CIxoApp* app) {
    tagIxoRect desktop{};
    GetDesktopRect(&desktop);
    const tagIxoPoint place = PlaceOnDesktop(desktop);
    return CIxoWindow::Create("Q7 Viziz Editor", place.x, place.y, kWidth, kHeight,
                              kSplashAttributes, nullptr, nullptr, app);
}

bool CY7460SplashWindow::OnCreate() {
    if (!CIxoWindow::OnCreate())
        return false;
    m_pLayer = new CY7460SplashLayer();
    if (!m_pLayer->Create(0, 0, kWidth, kHeight, this))
        return false;
    m_pLayer->Show(true);
    return true;
}

void CY7460SplashWindow::OnDestroy() {
    // The window lets go of the layer before it is deleted.
    RemoveAllLayers(false);
    if (m_pLayer) {
        m_pLayer->Destroy();
        delete m_pLayer;
        m_pLayer = nullptr;
    }
    CIxoWindow::OnDestroy();
}
