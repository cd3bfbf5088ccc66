#pragma once
#include "CBaseLayer.h"
#include <cstdint>

class CIxoBmp;

/// The drawing the tool windows' layers share: a background picture, repainted whole when a
/// refresh is pending and otherwise only where controls changed, on every timer tick under
/// "Semaphore".
///
/// A tick whose bounded wait for a lock runs out draws nothing: it never draws unguarded and
/// never releases a lock it did not get. Main thread only.
class CToolLayer : public CBaseLayer {
public:
    /// Layer kind, then CBaseLayer::Create at (0, 0) over the whole window; joins the bus when
    /// asked.
    bool CreateToolLayer(int32_t w, int32_t h, uint32_t layerKind, bool onBus, CBaseWindow* window);
    bool OnCreate() override;
    bool OnDestroy() override;
    void OnTimer() override;

    bool IsRefreshPending() const { return m_bRefresh; }
    /// How many ticks drew (for tests: a skipped tick does not count).
    int32_t GetDrawnTicks() const { return m_iDrawnTicks; }

protected:
    explicit CToolLayer(const char* background) : m_pBackgroundName(background) {}

    /// The layer's controls, made in OnCreate after the background.
    virtual bool MakeControls() { return true; }
    virtual void DestroyControls() {}
    /// Work of a tick before the drawing, under "Semaphore"; false skips the tick's drawing.
    virtual bool BeforeDraw() { return true; }
    /// What a full repaint draws over the background.
    virtual void DrawContent() {}

    CIxoBmp* m_pBackground = nullptr;

private:
    const char* m_pBackgroundName;
    bool m_bOnBus = false;
    bool m_bRefresh = false;
    int32_t m_iDrawnTicks = 0;
};
