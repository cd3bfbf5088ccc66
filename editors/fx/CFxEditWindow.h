#pragma once
#include "CChildEditWindow.h"
#include <cstdint>

class CFxParamLayer;
class CIxoSemaphore;

/// What the insert-effect and master-effect editors share: up to two parameter panels under
/// the type fields, replaced when the type they must show changes, drawn by the window's timer
/// and torn down under "TimerSemaphore". No message window. Main thread only.
class CFxEditWindow : public CChildEditWindow {
public:
    ~CFxEditWindow() override;
    void OnMMTimer(CMMTimer* timer) override;
    /// True when a shown panel covers window point (x, y): the panel owns the pointer there.
    bool PanelAt(int32_t x, int32_t y) const;

protected:
    /// The being-destroyed flag is guarded by a semaphore of that name, or by the global
    /// "Semaphore" without one.
    explicit CFxEditWindow(const char* destroyingName);
    /// Replaces panel slot (0 or 1) when type differs from the one it shows (0: no panel);
    /// the new one edits fxSlot of timbre.
    void SwapPanel(int32_t slot, int32_t type, int32_t timbre, int32_t fxSlot);
    void TearDownLayers() override;

    CFxParamLayer* m_apPanel[2] = {};
    int32_t m_aiPanelType[2] = {};

private:
    CIxoSemaphore* Destroying() const;

    CIxoSemaphore* m_pOwnDestroying = nullptr;
};
