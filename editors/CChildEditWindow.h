#pragma once
#include "CBaseWindow.h"
#include <cstdint>

class CBaseValueLayer;

/// What the editors of a program share: their bus address under the parent, the title
/// "<library> [<number>:<name>]<suffix>", closing through the parent, the window messages that
/// retitle them or follow a program change, making their main layer, badges and message window,
/// and the orderly tear-down of their layers. A subclass makes its layers in OnCreate with
/// MakeMainLayer / MakeValueLayer / FinishLayers.
class CChildEditWindow : public CBaseWindow {
public:
    /// Window id {parent's library number, bank (-1: the parent's bank word, 1 without a
    /// parent), program, sub, kind, 0}.
    bool CreateChild(const char* title, int32_t x, int32_t y, const tagWindowParam& param,
                     int32_t program, int32_t sub, int32_t kind, int32_t w, int32_t h,
                     int32_t bank = -1);
    void OnDestroy() override;
    bool OnClose() override;
    void OnMessageReceived(CWindowManager* bus, tagWindowMessage message,
                           CWindowManagerListener* sender) override;
    void SetWindowTitle() override;
    int32_t GetEditType() override { return kEditTypeProgram; }
    int32_t GetWindowY4360Mode() override { return 1; }

    const char* GetTitleText() const { return m_acTitle; }

protected:
    /// What follows the program in the title (" Arpeggiator").
    virtual void GetTitleSuffix(char* buffer, int size) = 0;
    /// Points the window at window-information record i of its program.
    void AttachInfo(int32_t record);
    /// Detaches the layers and the window-information record and deletes the main layer;
    /// CBaseWindow::OnDestroy deletes the value layer and the message window afterwards.
    virtual void TearDownLayers();

    /// Makes layer the main layer and creates it on this window seen as a Window; a layer that
    /// fails is removed and deleted.
    template <class Layer, class Window = CBaseWindow>
    Layer* MakeMainLayer(Layer* layer, bool redraw = true) {
        m_pMainLayer = layer;
        if (!layer->Create(static_cast<Window*>(this))) {
            DropMainLayer();
            return nullptr;
        }
        layer->Show(redraw);
        return layer;
    }
    /// Badges over the main layer; a window without them goes on.
    template <class Values> void MakeValueLayer() {
        auto* values = new Values();
        if (values->Create(this, m_pMainLayer))
            m_pValueLayer = values;
        else
            delete values;
    }
    /// The message window at (x, y) and the window-information record.
    void FinishLayers(int32_t messageX, int32_t messageY, int32_t record);

    /// How many characters of the list name the title shows.
    int32_t m_iTitleNameLength = 12;
    char m_acTitle[128] = {};

private:
    void DropMainLayer();
};
