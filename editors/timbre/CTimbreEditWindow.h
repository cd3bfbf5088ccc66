#pragma once
#include "CChildEditWindow.h"
#include "placement/TimbreEditPlacement.h"
#include <cstdint>

class CTimbreEditLayer;

/// The editor of the synth part of one timbre of a program (kind 6).
class CTimbreEditWindow : public CChildEditWindow {
public:
    static constexpr int32_t kWidth = q7::placement::timbre_edit::kWidth;
    static constexpr int32_t kHeight = q7::placement::timbre_edit::kHeight;

    CTimbreEditWindow() = default;
    ~CTimbreEditWindow() override;

    bool Create(const char* title, int32_t x, int32_t y, tagWindowParam param, int32_t program,
                int32_t timbre, int32_t mode);
    using CBaseWindow::Create;
    void SetMode(int32_t mode) { m_iMode = mode; }
    int32_t GetMode() const { return m_iMode; }

    bool OnCreate() override;
    void OnMessageReceived(CWindowManager* bus, tagWindowMessage message,
                           CWindowManagerListener* sender) override;
    int32_t GetEditType() override;
    int32_t GetWindowY4360Mode() override;

    /// What the program editor's table of child kinds calls: mode 0, create, title.
    static bool CreateChild(CBaseWindow* window, const char* title, int32_t x, int32_t y,
                            const tagWindowParam& param, int32_t program, int32_t timbre);

    CTimbreEditLayer* Layer() const;
    int32_t Timbre() const { return m_iSub; }

    /// Set once the layer's controls exist, cleared first when it goes: the oscillator
    /// panel switch does nothing without it.
    bool m_bLayerReady = false;

protected:
    void GetTitleSuffix(char* buffer, int size) override;

private:
    int32_t m_iMode = 0;
};
