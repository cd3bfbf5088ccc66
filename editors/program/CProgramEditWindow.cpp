#include "CProgramEditWindow.h"
#include "CProgramEditLayer.h"
#include "CWindowManagerListener.h"

bool CProgramEditWindow::Create(const char* title, int32_t x, int32_t y,
                                const tagWindowParam& param, int32_t program) {
    // The parent is the library window; the editor sits in its program bank.
    return CreateChild(title, x, y, param, program, -1, WINKIND_PROGRAM_EDIT,
                       CProgramEditLayer::kWidth, CProgramEditLayer::kHeight, 1);
}

bool CProgramEditWindow::OnCreate() {
    if (!CBaseWindow::OnCreate() || !MakeMainLayer(new CProgramEditLayer()))
        return false;
    FinishLayers(22, 368, kRecord);
    return true;
}

bool CProgramEditWindow::OnClose() {
    if (CProgramEditLayer* layer = Layer())
        layer->CloseAllChildren();
    return CChildEditWindow::OnClose();
}

void CProgramEditWindow::OnParentClose() {
    if (CProgramEditLayer* layer = Layer())
        layer->CloseAllChildren();
}

void CProgramEditWindow::OnChildClose(void* window) {
    if (CProgramEditLayer* layer = Layer())
        layer->ForgetChild(window);
}

void CProgramEditWindow::GetTitleSuffix(char* buffer, int size) {
    if (size > 0)
        buffer[0] = 0;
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
