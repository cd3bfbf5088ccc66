/*
 * Assembles the vocoder editor window for one program: the main layer is created first, and only
 * if that succeeds do the value layer and the final layer setup follow.
 */
#include "CVocoderEditWindow.h"
#include "CVocoderEditLayer.h"
#include "CWindowManager.h"
#include <cstdio>

bool CVocoderEditValueLayer::Create(CBaseWindow* window, CBaseLayer* target) {
    // The badge table is set before the base class creates the layer and covers each control
    // index.
    SetValueParameter(sm_mValueParameter.data(), CVocoderEditLayer::kControlCount);
    return CBaseValueLayer::Create(window, target);
}

bool CVocoderEditWindow::Create(const char* title, int32_t x, int32_t y,
                                const tagWindowParam& param, int32_t program) {
    return CreateChild(title, x, y, param, program, -1, WINKIND_VOCODER_EDIT, kWidth, kHeight);
}

bool CVocoderEditWindow::OnCreate() {
    if (!CBaseWindow::OnCreate() || !MakeMainLayer(new CVocoderEditLayer()))
        return false;
    MakeValueLayer<CVocoderEditValueLayer>();
    FinishLayers(380, 57, kRecord);
    return true;
}

void CVocoderEditWindow::GetTitleSuffix(char* buffer, int size) {
    std::snprintf(buffer, size_t(size), " Vocoder");
}

CVocoderEditLayer* CVocoderEditWindow::Layer() const {
    return static_cast<CVocoderEditLayer*>(m_pMainLayer);
}
