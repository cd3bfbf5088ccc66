#pragma once
#include "CBaseWindow.h"
#include <cstdint>

class CProgramEditLayer;

/// The editor of one program of a library and the parent of that program's child editors.
/// Main thread only.
class CProgramEditWindow : public CBaseWindow {
public:
    static constexpr int32_t kWidth = 594;
    static constexpr int32_t kHeight = 425;
    static constexpr int32_t kRecord = 0;

    CProgramEditWindow() = default;

    /// Where it belongs, at (x, y), for program index program of param's library.
    bool Create(const char* title, int32_t x, int32_t y, const tagWindowParam& param,
                int32_t program);
    using CBaseWindow::Create;
    bool OnCreate() override;
    void OnDestroy() override;
    bool OnClose() override;
    void OnParentClose() override;
    void OnChildClose(void* window) override;
    void OnMessageReceived(CWindowManager* bus, tagWindowMessage message,
                           CWindowManagerListener* sender) override;
    void SetWindowTitle() override;
    int32_t GetEditType() override { return 2; }
    int32_t GetWindowY4360Mode() override { return 1; }
    void OpenEditWindows();

    CProgramEditLayer* Layer() const;
    const char* GetTitleText() const { return m_acTitle; }

private:
    char m_acTitle[128] = {};
};

/// Makes, creates, shows and activates the editor of program index; null when it could not.
CBaseWindow* MakeProgramEditWindow(const tagWindowParam& param, int32_t index, const char* title,
                                   int32_t x, int32_t y);
