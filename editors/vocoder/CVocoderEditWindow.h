#pragma once
#include "CBaseValueLayer.h"
#include "CChildEditWindow.h"
#include "CVocoderEditLayer.h"
#include <array>
#include <cstdint>

/// The badges of the vocoder editor's knobs and sliders.
class CVocoderEditValueLayer : public CBaseValueLayer {
public:
    static const std::array<tagValueParameter, CVocoderEditLayer::kControlCount> sm_mValueParameter;
    bool Create(CBaseWindow* window, CBaseLayer* target);
    using CBaseValueLayer::Create;
};

/// The vocoder editor of one program, a child of its program editor. Main thread only.
class CVocoderEditWindow : public CChildEditWindow {
public:
    static constexpr int32_t kWidth = CVocoderEditLayer::kWidth;
    static constexpr int32_t kHeight = CVocoderEditLayer::kHeight;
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
