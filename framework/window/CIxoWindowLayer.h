#pragma once
#include "CIxoDragListener.h"
#include "CIxoKeyListener.h"
#include "CIxoMouseRouter.h"
#include "IxoUtil.h"
#include <cstdint>
#include <vector>

class CIxoControl;
class CIxoOffscreenContext;
class CIxoWindow;

/// A rectangular part of a window with its own off-screen bitmap and an ordered set of controls.
///
/// Controls draw into the layer's bitmap and the window composites the visible layers. Mouse
/// events reach the first visible control under the pointer that takes them, in the order the
/// controls were added, and otherwise the layer itself. The layer owns its bitmap and its control
/// array, not the controls. Main thread only.
class CIxoWindowLayer : public CIxoScreenMouseRouter,
                        public CIxoKeyListener,
                        public CIxoDragListener {
public:
    /// Counts every copy of a layer's pixels to its window (main thread): whoever ticks the
    /// layers tells from it whether a tick drew anything.
    static uint32_t sm_uCopySerial;

    CIxoWindowLayer();
    ~CIxoWindowLayer() override;
    CIxoWindowLayer(const CIxoWindowLayer&) = delete;
    CIxoWindowLayer& operator=(const CIxoWindowLayer&) = delete;

    /// Makes the w x h bitmap and joins the top of window's stack; the layer starts hidden.
    /// When OnCreate refuses, the layer leaves the stack again (it stays created, for its
    /// owner to destroy) and the result is false.
    virtual bool Create(int32_t x, int32_t y, int32_t w, int32_t h, CIxoWindow* window);
    /// False when not created or when OnDestroy refuses. Does not leave the window's stack.
    virtual bool Destroy();
    virtual bool Resize(int32_t w, int32_t h, bool redraw);
    virtual void Move(int32_t x, int32_t y, bool redraw);
    virtual bool Show(bool now);
    virtual bool Hide(bool now);
    /// False for null, for a control that is already here, or without memory.
    virtual bool AddControl(CIxoControl* control, bool redraw);
    virtual bool RemoveControl(CIxoControl* control, bool redraw);
    virtual void RemoveAllControls();
    /// Paints the area (layer coordinates) of the window at once.
    virtual void Update(const tagIxoRect* rect);
    virtual void Update();
    virtual bool OnCreate() { return true; }
    virtual bool OnDestroy() { return true; }
    virtual void OnRemoveFromParent(CIxoWindow*) { m_pWindow = nullptr; }
    virtual void OnSizeChanging(int32_t*, int32_t*) {}
    virtual void OnSizeChanged(int32_t, int32_t) {}
    virtual void OnMoving(int32_t*, int32_t*) {}
    virtual void OnMoved(int32_t, int32_t) {}

    /// Layer coordinates, from the window (topmost layer under the pointer first): offered to
    /// the visible controls under the pointer, then to the layer's own handler of the kind.
    virtual bool PreMouse(EIxoMouseKind kind, const tagIxoMouseHit& event);

    // Screen coordinates, from the window: routed to the controls under the pointer.
    bool OnIxoDragTrackingEnterWindowGlobal(CIxoDrag* drag, CIxoDragFlavor* flavor, int32_t x,
                                            int32_t y, int32_t modifiers, int32_t* effect) override;
    bool OnIxoDragTrackingInWindowGlobal(CIxoDrag* drag, CIxoDragFlavor* flavor, int32_t x,
                                         int32_t y, int32_t modifiers, int32_t* effect) override;
    bool OnIxoDragTrackingLeaveWindowGlobal(CIxoDrag* drag) override;
    bool OnIxoDragReceiveGlobal(CIxoDrag* drag, CIxoDragFlavor* flavor, int32_t x, int32_t y,
                                int32_t modifiers, int32_t* effect) override;

    bool SetParentWindow(CIxoWindow* window);
    int32_t GetWidth() const;
    int32_t GetHeight() const;
    /// Asks the window to redraw (part of) the layer; rect and x, y are layer coordinates.
    void CopyToWindow(bool now);
    void CopyToWindow(const tagIxoRect* rect, bool now);
    void CopyToWindow(int32_t x, int32_t y, int32_t w, int32_t h, bool now);
    bool GlobalToLocal(tagIxoPoint* point) const;
    bool LocalToGlobal(tagIxoPoint* point) const;
    void SetControlsDirty(bool dirty);
    void ReleaseKeyFocus();

    bool IsCreated() const { return m_bCreated; }
    bool IsVisible() const { return m_bVisible; }
    const tagIxoRect& GetRect() const { return m_sRect; }
    CIxoWindow* GetWindow() const { return m_pWindow; }
    CIxoOffscreenContext* GetOffscreenContext() const { return m_pOffscreen; }
    int32_t GetControlCount() const { return static_cast<int32_t>(m_apControls.size()); }
    CIxoControl* GetControl(int32_t index) const;

protected:
    bool m_bCreated = false;
    tagIxoRect m_sRect{0, 0, 0, 0};
    CIxoWindow* m_pWindow = nullptr;
    CIxoOffscreenContext* m_pOffscreen = nullptr;
    bool m_bVisible = false;
    std::vector<CIxoControl*> m_apControls;

    // Screen coordinates (from the mouse capture): converted and handed to PreMouse.
    bool RouteScreenMouse(EIxoMouseKind kind, const tagIxoMouseHit& event) override;

private:
    void ScreenToLayer(int32_t* x, int32_t* y) const;
    bool HoldsKeyFocus() const;
    bool HoldsCapture() const;
};
