#pragma once
#include "CBaseValueLayer.h"
#include "CBaseWindow.h"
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
class CVocoderEditWindow : public CBaseWindow {
public:
    static constexpr int32_t kWidth = 594;
    static constexpr int32_t kHeight = 575;
    static constexpr int32_t kRecord = 18;

    bool Create(const char* title, int32_t x, int32_t y, const tagWindowParam& param,
                int32_t program);
    using CBaseWindow::Create;
    bool OnCreate() override;
    void OnDestroy() override;
    bool OnClose() override;
    void OnParentClose() override {}
    void OnMessageReceived(CWindowManager* bus, tagWindowMessage message,
                           CWindowManagerListener* sender) override;
    void SetWindowTitle() override;
    int32_t GetEditType() override { return 2; }
    int32_t GetWindowY4360Mode() override { return 1; }

    CVocoderEditLayer* Layer() const;
    const char* GetTitleText() const { return m_acTitle; }

private:
    char m_acTitle[128] = {};
};
