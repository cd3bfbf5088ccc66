#pragma once
#include "CBoundEditLayer.h"
#include <cstdint>

/// What the small program-child editor layers add to the bound layer: one named background,
/// the controls counted in creation order and drawing on the window's timer.
class CChildEditLayer : public CBoundEditLayer {
public:
    using CBaseLayer::Create;
    bool OnDestroy() override;
    /// Under "Semaphore": BeforeDraw, then the whole layer after Refresh, else only what
    /// changed.
    void OnTimer() override;
    int32_t GetEditType() override { return kEditTypeProgram; }

protected:
    /// The binding tables, then the layer at (0, 0) of window, w x h, on the bus.
    bool CreateLayer(CIxoWindow* window, int32_t w, int32_t h, const tagControlParameter* table,
                     const ChangedProc* procs, int32_t count);
    /// The next control in creation order.
    void AddEditorControl(CIxoControl* control, CCustomControl* custom);
    /// The end of OnCreate: a full redraw and the window's timer drawing on.
    void FinishFilling();
    /// Each tick, before anything is drawn.
    virtual void BeforeDraw() {}

    const char* m_pBackground = nullptr; ///< shared picture name
    int32_t m_iControlCount = 0;
};
