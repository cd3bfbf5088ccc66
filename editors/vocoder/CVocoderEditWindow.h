#pragma once
#include "CBaseValueLayer.h"
#include "CChildEditWindow.h"
#include <cstdint>

class CVocoderEditLayer;

/// The badges of the vocoder editor's knobs and sliders.
class CVocoderEditValueLayer : public CBaseValueLayer {
public:
    static const tagValueParameter sm_mValueParameter[73];
    bool Create(CBaseWindow* window, CBaseLayer* target);
    using CBaseValueLayer::Create;
};

/// The vocoder editor of one program, a child of its program editor. Main thread only.
class CVocoderEditWindow : public CChildEditWindow {
public:
    static constexpr int32_t kWidth = 594;
    static constexpr int32_t kHeight = 575;
    static constexpr int32_t kRecord = 18;

    CVocoderEditWindow() { m_iTitleNameLength = 8; }
    bool Create(const char* title, int32_t x, int32_t y, const tagWindowParam& param,
                int32_t program);
    using CBaseWindow::Create;
    bool OnCreate() override;

    CVocoderEditLayer* Layer() const;

protected:
    void GetTitleSuffix(char* buffer, int size) override;
};
