#pragma once
#include "CChildEditWindow.h"
#include <cstdint>

class CProgramEditLayer;

/// The editor of one program of a library and the parent of that program's child editors.
/// Main thread only.
class CProgramEditWindow : public CChildEditWindow {
public:
    static constexpr int32_t kRecord = 0;

    CProgramEditWindow() { m_iTitleNameLength = 8; }

    /// Where it belongs, at (x, y), for program index program of param's library.
    bool Create(const char* title, int32_t x, int32_t y, const tagWindowParam& param,
                int32_t program);
    using CBaseWindow::Create;
    bool OnCreate() override;
    bool OnClose() override;
    void OnParentClose() override;
    void OnChildClose(void* window) override;
    void OpenEditWindows();

    CProgramEditLayer* Layer() const;

protected:
    void GetTitleSuffix(char* buffer, int size) override;
};

/// Makes, creates, shows and activates the editor of program index; null when it could not.
CBaseWindow* MakeProgramEditWindow(const tagWindowParam& param, int32_t index, const char* title,
                                   int32_t x, int32_t y);
