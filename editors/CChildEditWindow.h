#pragma once
#include "CBaseWindow.h"
#include <cstdint>

/// What the small child editors of a program editor share: their bus address under the
/// parent, the title "<library> [<number>:<name>]<suffix>", closing through the parent, the
/// window messages that retitle them or follow a program change, and the orderly tear-down of
/// their layers. A subclass makes its layers in OnCreate and calls AttachInfo for its record.
class CChildEditWindow : public CBaseWindow {
public:
    /// Window id {parent's library number, parent's bank word, program, sub, kind, 0}.
    bool CreateChild(const char* title, int32_t x, int32_t y, const tagWindowParam& param,
                     int32_t program, int32_t sub, int32_t kind, int32_t w, int32_t h);
    void OnDestroy() override;
    bool OnClose() override;
    void OnMessageReceived(CWindowManager* bus, tagWindowMessage message,
                           CWindowManagerListener* sender) override;
    void SetWindowTitle() override;
    int32_t GetEditType() override { return 2; }
    int32_t GetWindowY4360Mode() override { return 1; }

protected:
    /// What follows the program in the title (" Arpeggiator").
    virtual void GetTitleSuffix(char* buffer, int size) = 0;
    /// Points the window at window-information record i of its program.
    void AttachInfo(int32_t record);
};
