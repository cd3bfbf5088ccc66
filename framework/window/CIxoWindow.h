#pragma once
#include "CIxoDragListener.h"
#include "CIxoMouseRouter.h"
#include "IxoEventStatus.h"
#include "IxoUtil.h"
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CIxoApp;
class CIxoBmp;
class CIxoDrawContext;
class CIxoMenuBar;
class CIxoOffscreenContext;
class CIxoWindowLayer;
struct IxoWindowPlatform;

// Creation attribute bits the window understands.
constexpr uint32_t kIxoWindowCloseBox = 1u << 0;
constexpr uint32_t kIxoWindowHorizontalZoom = 1u << 1;
constexpr uint32_t kIxoWindowVerticalZoom = 1u << 2;
constexpr uint32_t kIxoWindowCollapseBox = 1u << 3;
constexpr uint32_t kIxoWindowResizable = 1u << 4;
constexpr uint32_t kIxoWindowStandardHandler = 1u << 25;
constexpr uint32_t kIxoWindowModal = 1u << 29;

/// Room left above a window's content for its title bar: Create(x, y) puts the content's
/// top-left corner at (x, y + kIxoWindowTitleHeight) on the desktop.
constexpr int32_t kIxoWindowTitleHeight = 22;

/// A mouse or key event as the window's handlers read it from the platform.
struct tagIxoWindowEvent {
    int32_t x = 0; ///< pointer, screen coordinates
    int32_t y = 0;
    int32_t modifiers = 0;  ///< key-modifier set
    int32_t button = 0;     ///< 1 left, 2 right, 3 middle
    int32_t clickCount = 1; ///< 2 for the platform's double click, counting on after it
    int32_t axis = 0;       ///< wheel: 0 horizontal, 1 vertical
    int32_t delta = 0;      ///< wheel: signed notches
    int32_t key = 0;        ///< the key's identity (the toolkit's key number)
    int32_t character = -1; ///< the typed character in Latin-1, -1 when none or outside it
};

/// The drag messages the window's drag handlers serve.
enum class EIxoDragMessage { Enter, In, Leave, Receive };

/// The framework's top-level window: one platform window showing a stack of layers.
///
/// The window draws nothing of its own: it composites the off-screen bitmaps of its visible
/// layers, bottom to top, into its image and shows that. It routes mouse events to the capture
/// holder or to its layers (top first), typed keys to the keyboard focus and drags to every
/// visible layer. A created window belongs to itself: its dispose notification runs OnDestroy
/// and OnPostDestroy, whose default deletes it. It owns its platform window and layer array,
/// not its layers, menu bar, application or parent.
///
/// Screen coordinates are desktop coordinates: the MDI frame's client area once a frame
/// exists, the real screen before that. Main thread only.
class CIxoWindow : public CIxoMouseRouter, public CIxoDragListener {
public:
    CIxoWindow();
    ~CIxoWindow() override;
    CIxoWindow(const CIxoWindow&) = delete;
    CIxoWindow& operator=(const CIxoWindow&) = delete;

    /// Makes the hidden platform window with a w x h content area. False when it exists
    /// already, when the platform refuses, or when OnCreate refuses; in the last case the
    /// platform window is gone again but the object is not deleted: the caller still owns it.
    virtual bool Create(const char* title, int32_t x, int32_t y, int32_t w, int32_t h,
                        uint32_t attributes, CIxoMenuBar* menuBar, CIxoWindow* parent,
                        CIxoApp* app);
    /// Disposes of the platform window; the dispose notification deletes the object (unless
    /// OnPostDestroy is overridden), so the caller must not touch it afterwards.
    virtual bool Destroy();
    virtual bool Show();
    virtual bool Hide();
    virtual void Activate();
    virtual bool Collapse();
    virtual bool Expand();
    /// Repaints an area (content coordinates; null: the whole client area) at once.
    virtual void Update(const tagIxoRect* rect);
    /// Merges an area (null: the client area) into the pending update rectangle.
    virtual void AddUpdateRect(const tagIxoRect* rect);
    /// For a caller that blocks next (loading, a wait for the synthesizer): what the window
    /// holds is on the screen when this returns.
    void PaintNow();
    virtual void FlushUpdateRect();
    /// The content area in screen coordinates.
    virtual void GetWindowRect(tagIxoRect* rect);
    /// (0, 0, content width, content height).
    virtual void GetClientRect(tagIxoRect* rect);
    virtual bool Resize(int32_t w, int32_t h, bool redraw);
    virtual bool OnCreate() { return true; }
    /// Takes every layer out of the stack.
    virtual void OnDestroy();
    /// Deletes the window object.
    virtual void OnPostDestroy();
    /// Composites the visible layers, bottom to top, over rect of context.
    virtual void OnUpdate(CIxoDrawContext* context, const tagIxoRect* rect);
    virtual void OnUpdateWithoutFlushBuffer(CIxoDrawContext*, const tagIxoRect*) {}
    virtual void OnPostUpdate(CIxoDrawContext* context, const tagIxoRect* rect);
    virtual void OnActivated() {}
    virtual void OnDeactivated() {}
    virtual void OnSizeChanging(int32_t*, int32_t*) {}
    virtual void OnSizeChanged(int32_t, int32_t) {}
    virtual void OnMoving(int32_t*, int32_t*) {}
    virtual void OnMoved(int32_t, int32_t) {}
    virtual bool OnCollapse() { return true; }
    virtual bool OnExpand() { return true; }
    /// Whether a close request closes the window.
    virtual bool OnClose() { return true; }
    virtual bool OnGetMinSize(int32_t*, int32_t*) { return false; }
    virtual bool OnGetMaxSize(int32_t*, int32_t*) { return false; }
    virtual bool OnMenuBeginTracking() { return false; }
    virtual bool OnMenuEndTracking() { return false; }
    virtual bool OnTimer() { return true; }

    // Drags: screen coordinates, handed to every visible layer and then to the window itself.
    bool OnIxoDragTrackingEnterWindowGlobal(CIxoDrag* drag, CIxoDragFlavor* flavor, int32_t x,
                                            int32_t y, int32_t modifiers, int32_t* effect) override;
    bool OnIxoDragTrackingInWindowGlobal(CIxoDrag* drag, CIxoDragFlavor* flavor, int32_t x,
                                         int32_t y, int32_t modifiers, int32_t* effect) override;
    bool OnIxoDragTrackingLeaveWindowGlobal(CIxoDrag* drag) override;
    bool OnIxoDragReceiveGlobal(CIxoDrag* drag, CIxoDragFlavor* flavor, int32_t x, int32_t y,
                                int32_t modifiers, int32_t* effect) override;

    /// The first window, front to back, whose title is exactly title; null when none.
    virtual CIxoWindow* FindChildWindow(const char* title);
    virtual bool OnEnumChildWindow(CIxoWindow*) { return true; }
    virtual bool EnumChildWindows() { return false; }
    /// Keeps only the attribute bits the window understands, plus standard handling; the
    /// modal bit keeps nothing else.
    virtual uint32_t MacAttrToWindowAttributes(uint32_t attributes);

    // Platform event handlers; each answers kIxoEventHandled or kIxoEventNotHandled.
    virtual int32_t OnMacDrawContent(const tagIxoRect* rect);
    virtual int32_t OnMacActivated();
    virtual int32_t OnMacDeactivated();
    /// A click arrived while the window was inactive: it only activates the window.
    virtual int32_t OnMacGetClickActivation();
    virtual int32_t OnMacBoundsChanging(tagIxoRect* bounds, bool sizeChanged, bool originChanged);
    virtual int32_t OnMacBoundsChanged(const tagIxoRect* bounds, bool sizeChanged,
                                       bool originChanged);
    virtual int32_t OnMacCollapse();
    virtual int32_t OnMacExpand();
    virtual int32_t OnMacClose();
    virtual int32_t OnMacClosed() { return kIxoEventNotHandled; }
    virtual int32_t OnMacGetMinimumSize(int32_t* w, int32_t* h);
    virtual int32_t OnMacGetMaximumSize(int32_t* w, int32_t* h);
    virtual int32_t OnMacDispose();
    virtual int32_t OnMacMouseDown(const tagIxoWindowEvent* event);
    virtual int32_t OnMacMouseUp(const tagIxoWindowEvent* event);
    virtual int32_t OnMacMouseMoved(const tagIxoWindowEvent* event);
    virtual int32_t OnMacMouseDragged(const tagIxoWindowEvent* event);
    virtual int32_t OnMacMouseWheelMoved(const tagIxoWindowEvent* event);
    virtual int32_t OnMacRawKeyDown(const tagIxoWindowEvent* event);
    virtual int32_t OnMacRawKeyRepeat(const tagIxoWindowEvent* event);
    virtual int32_t OnMacRawKeyUp(const tagIxoWindowEvent*) { return kIxoEventNotHandled; }

    /// The key code a typed key is delivered with, from the key's identity; false when the
    /// key is not delivered (no character, or a character that would read as a control key).
    static bool MacKeyToCode(const tagIxoWindowEvent* event, int32_t* code);

    bool SetTitle(const char* title);
    /// The title as shown, UTF-8; empty without a platform window.
    std::string GetTitle() const;
    bool GlobalToLocal(tagIxoPoint* point);
    bool LocalToGlobal(tagIxoPoint* point);

    /// False for null or a layer already in the stack; puts the layer on top.
    bool AddLayer(CIxoWindowLayer* layer, bool redraw);
    bool RemoveLayer(CIxoWindowLayer* layer, bool redraw);
    void RemoveAllLayers(bool redraw);
    int32_t GetLayerIndex(const CIxoWindowLayer* layer) const;
    int32_t GetLayerCount() const { return static_cast<int32_t>(m_apLayers.size()); }
    CIxoWindowLayer* GetLayer(int32_t index) const;
    /// Repaints rect (content coordinates) at once, or only adds it to the pending area.
    void DrawLayers(const tagIxoRect* rect, bool now);
    void DrawLayers(bool now);

    /// Whether the platform window exists.
    bool IsCreated() const;
    /// How many windows have a platform window now: made and not yet disposed of.
    static int32_t GetLiveWindowCount();
    bool IsActive() const;
    /// The composited content, the size of the client area; null without a platform window.
    CIxoBmp* GetImage() const;
    const tagIxoRect& GetPendingUpdateRect() const { return m_sUpdateRect; }
    CIxoApp* GetApp() const { return m_pApp; }
    CIxoWindow* GetParentWindow() const { return m_pParent; }
    CIxoMenuBar* GetMenuBar() const { return m_pMenuBar; }
    IxoWindowPlatform* MacGetPlatform() const { return m_pPlatform.get(); }
    /// What holds the keyboard focus for this window, as CIxoKey::SetFocus takes it; null
    /// without a platform window.
    void* MacGetKeyFocusTarget() const;
    /// The platform reports that the window became active or inactive.
    void MacNotifyActivation(bool active);
    /// One drag event from the platform (screen coordinates): the drop effect starts at 0,
    /// the event is routed, and the effect the receivers left is returned.
    int32_t MacDispatchDrag(EIxoDragMessage message, CIxoDragFlavor* flavor, int32_t x, int32_t y,
                            int32_t modifiers);

protected:
    CIxoApp* m_pApp = nullptr;
    CIxoWindow* m_pParent = nullptr;
    CIxoMenuBar* m_pMenuBar = nullptr;
    std::vector<CIxoWindowLayer*> m_apLayers;
    tagIxoRect m_sUpdateRect{0, 0, 0, 0};
    bool m_bDoubleClickArmed = false;
    int32_t m_iDropEffect = 0;

    /// Disposes of the platform window: the closed notification, OnDestroy, and with
    /// postDestroy OnPostDestroy (which by default deletes the object).
    void MacDisposeWindow(bool postDestroy);

protected:
    // Content coordinates: offered to the layers from the top down.
    bool RouteMouse(EIxoMouseKind kind, const tagIxoMouseHit& event) override;
    // Screen coordinates: converted and handed to the window's own handler of the kind.
    bool RouteScreenMouse(EIxoMouseKind kind, const tagIxoMouseHit& event) override;

private:
    CIxoMouseListener* MouseReceiver();
    void ClientRect(tagIxoRect* rect) const;

    std::unique_ptr<IxoWindowPlatform> m_pPlatform;
    friend struct IxoWindowPlatform;
};
