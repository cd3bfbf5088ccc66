/*
 * Keeps a rectangle of a window in its own off-screen bitmap and passes mouse and drag input on to
 * the controls inside it. Create makes the bitmap and joins the window's stack; Show, Hide, Move,
 * Resize and the copy calls then only tell the window which area to composite again. Input arrives
 * in screen or layer coordinates, is converted once to layer coordinates, and is offered to the
 * controls in array order before the layer itself. The m_bDragInside flag on each control carries
 * drag state from one event to the next, so that enters and leaves pair up.
 */
#include "CIxoWindowLayer.h"
#include "CIxoBmp.h"
#include "CIxoControl.h"
#include "CIxoKey.h"
#include "CIxoMouse.h"
#include "CIxoOffscreenContext.h"
#include "CIxoWindow.h"
#include "IxoUtilMac.h"
#include <algorithm>
#include <new>

CIxoWindowLayer::CIxoWindowLayer() = default;

CIxoWindowLayer::~CIxoWindowLayer() {
    // The derived parts are already destroyed here, so the OnDestroy that Destroy calls is this
    // class's own. A derived OnDestroy runs only if Destroy was called before destruction got this
    // far.
    if (m_bCreated)
        CIxoWindowLayer::Destroy();
    if (m_pOffscreen) {
        // OnDestroy refused and the layer is deleted all the same. Nothing can reach the
        // bitmap once the object is gone, so it is freed rather than leaked.
        IxoMessageBox("Memory is reaked!!", "CIxoWindowLayer");
        delete m_pOffscreen;
    }
}

bool CIxoWindowLayer::Create(int32_t x, int32_t y, int32_t w, int32_t h, CIxoWindow* window) {
    // The new bitmap is made before the old one is deleted, so a failed allocation leaves an
    // existing layer as it was.
    auto* context = new (std::nothrow) CIxoOffscreenContext(w, h);
    if (!context)
        return false;
    delete m_pOffscreen;
    m_pOffscreen = context;
    m_sRect = {x, y, x + w, y + h};
    m_pWindow = window;
    m_bCreated = true;
    // The layer joins the stack before OnCreate runs, so OnCreate can already use the window, the
    // rectangle and the bitmap.
    if (window)
        window->AddLayer(this, false);
    if (OnCreate())
        return true;
    // A refused layer must not stay where the window composites and routes to it: its owner
    // is about to destroy and delete it.
    if (window)
        window->RemoveLayer(this, false);
    // Set again because leaving the stack may clear the pointer, as OnRemoveFromParent does; the
    // refused layer still knows its window until it is destroyed.
    m_pWindow = window;
    return false;
}

bool CIxoWindowLayer::Destroy() {
    if (!m_bCreated)
        return false;
    // Focus and capture go before OnDestroy is asked, so they stay released even when it refuses
    // and the layer lives on.
    ReleaseKeyFocus();
    if (HoldsCapture())
        CIxoMouse::sm_pInstance->ReleaseCapture();
    if (!OnDestroy())
        return false;
    // OnDestroy may have taken the focus again, hence the second release.
    ReleaseKeyFocus();
    // Hide must come before the fields below are cleared: it needs m_bCreated, the window and the
    // old rectangle to queue the redraw of the area the layer covered.
    Hide(false);
    RemoveAllControls();
    delete m_pOffscreen;
    m_pOffscreen = nullptr;
    m_pWindow = nullptr;
    m_sRect = {0, 0, 0, 0};
    m_bCreated = false;
    return true;
}

bool CIxoWindowLayer::SetParentWindow(CIxoWindow* window) {
    if (!window)
        return false;
    m_pWindow = window;
    return true;
}

// The size comes from the bitmap, not from m_sRect, and is 0 while there is no bitmap.
int32_t CIxoWindowLayer::GetWidth() const {
    return m_pOffscreen && m_pOffscreen->GetBmp() ? m_pOffscreen->GetBmp()->GetWidth() : 0;
}

int32_t CIxoWindowLayer::GetHeight() const {
    return m_pOffscreen && m_pOffscreen->GetBmp() ? m_pOffscreen->GetBmp()->GetHeight() : 0;
}

bool CIxoWindowLayer::Show(bool now) {
    if (!m_bCreated)
        return false;
    // The flag changes before the redraw is asked for, because the window composites visible
    // layers only. Hide keeps the same order, so its redraw shows what lies beneath.
    m_bVisible = true;
    if (m_pWindow)
        m_pWindow->DrawLayers(&m_sRect, now);
    return true;
}

bool CIxoWindowLayer::Hide(bool now) {
    if (!m_bCreated)
        return false;
    ReleaseKeyFocus();
    m_bVisible = false;
    if (m_pWindow)
        m_pWindow->DrawLayers(&m_sRect, now);
    return true;
}

void CIxoWindowLayer::Move(int32_t x, int32_t y, bool redraw) {
    if (!m_bCreated)
        return;
    // The hook gets pointers and may change the target; the rectangle below uses what it leaves
    // there.
    OnMoving(&x, &y);
    const tagIxoRect old = m_sRect;
    m_sRect = {x, y, x + GetWidth(), y + GetHeight()};
    OnMoved(x, y);
    if (m_pWindow && m_bVisible) {
        // One area covers both the place left and the place taken. A 100 x 50 layer going from
        // (10, 10) to (30, 10) redraws {10, 10, 130, 60}. With redraw false the area is still
        // queued, just not painted at once.
        tagIxoRect area;
        IxoUnionRect(&area, &old, &m_sRect);
        m_pWindow->DrawLayers(&area, redraw);
    }
}

bool CIxoWindowLayer::Resize(int32_t w, int32_t h, bool redraw) {
    if (!m_pOffscreen)
        return false;
    const int32_t oldW = GetWidth();
    const int32_t oldH = GetHeight();
    OnSizeChanging(&w, &h);
    // The rectangle follows only after the bitmap has its new size, so a failed resize leaves
    // m_sRect unchanged.
    if (!m_pOffscreen->Resize(w, h))
        return false;
    m_sRect.right = m_sRect.left + w;
    m_sRect.bottom = m_sRect.top + h;
    OnSizeChanged(w, h);
    if (redraw && m_pWindow) {
        // The larger of each dimension is repainted, so that a shrinking side uncovers what is
        // below. Going from 100 x 80 to 60 x 120 repaints 100 x 120.
        const tagIxoRect area{m_sRect.left, m_sRect.top, m_sRect.left + std::max(oldW, w),
                              m_sRect.top + std::max(oldH, h)};
        m_pWindow->DrawLayers(&area, true);
    }
    return true;
}

bool CIxoWindowLayer::AddControl(CIxoControl* control, bool redraw) {
    if (!control)
        return false;
    // Twice in the array would mean two paints and two routings per event, and a dangling
    // entry after the first RemoveControl.
    if (std::find(m_apControls.begin(), m_apControls.end(), control) != m_apControls.end())
        return false;
    try {
        m_apControls.push_back(control);
    } catch (const std::bad_alloc&) {
        // A failed push_back leaves the array unchanged, and the control has not been linked to
        // this layer yet, so there is nothing to undo.
        return false;
    }
    control->m_pLayer = this;
    control->m_bNeedDraw = true;
    if (redraw)
        control->Update(true, true);
    return true;
}

bool CIxoWindowLayer::RemoveControl(CIxoControl* control, bool) {
    auto found = std::find(m_apControls.begin(), m_apControls.end(), control);
    if (found == m_apControls.end())
        return false;
    // The control is only unlinked, never deleted: it belongs to someone else.
    control->m_pLayer = nullptr;
    m_apControls.erase(found);
    return true;
}

void CIxoWindowLayer::RemoveAllControls() {
    // Works from the last control to the first. Each one leaves the array before its callback
    // runs, and the loop tests the array afresh, so a callback may itself remove controls.
    while (!m_apControls.empty()) {
        CIxoControl* control = m_apControls.back();
        m_apControls.pop_back();
        control->OnRemoveFromParent(this);
    }
    m_apControls.shrink_to_fit();
}

CIxoControl* CIxoWindowLayer::GetControl(int32_t index) const {
    if (index < 0 || index >= GetControlCount())
        return nullptr;
    return m_apControls[static_cast<size_t>(index)];
}

void CIxoWindowLayer::SetControlsDirty(bool dirty) {
    for (CIxoControl* control : m_apControls)
        control->m_bNeedDraw = dirty;
}

// Unsigned, so it wraps to 0 after the largest value: compare two readings for a difference, not
// for which is greater.
uint32_t CIxoWindowLayer::sm_uCopySerial = 0;

void CIxoWindowLayer::CopyToWindow(bool now) {
    if (!m_bCreated || !m_pWindow)
        return;
    // Counted when the copy is requested, even if now is false and the window paints later. Calls
    // that return early above do not count.
    ++sm_uCopySerial;
    m_pWindow->DrawLayers(&m_sRect, now);
}

void CIxoWindowLayer::CopyToWindow(const tagIxoRect* rect, bool now) {
    if (!m_bCreated || !m_pWindow || !rect)
        return;
    ++sm_uCopySerial;
    // Shifts layer coordinates to content coordinates: {5, 5, 15, 15} in a layer at (100, 40)
    // becomes {105, 45, 115, 55}. The area is not clipped to the layer.
    const tagIxoRect area{rect->left + m_sRect.left, rect->top + m_sRect.top,
                          rect->right + m_sRect.left, rect->bottom + m_sRect.top};
    m_pWindow->DrawLayers(&area, now);
}

void CIxoWindowLayer::CopyToWindow(int32_t x, int32_t y, int32_t w, int32_t h, bool now) {
    const tagIxoRect rect{x, y, x + w, y + h};
    CopyToWindow(&rect, now);
}

// Goes to the window's immediate repaint and leaves sm_uCopySerial alone, unlike CopyToWindow.
void CIxoWindowLayer::Update(const tagIxoRect* rect) {
    if (!m_bCreated || !m_pWindow || !rect)
        return;
    const tagIxoRect area{rect->left + m_sRect.left, rect->top + m_sRect.top,
                          rect->right + m_sRect.left, rect->bottom + m_sRect.top};
    m_pWindow->Update(&area);
}

void CIxoWindowLayer::Update() {
    if (!m_bCreated || !m_pWindow)
        return;
    m_pWindow->Update(&m_sRect);
}

bool CIxoWindowLayer::GlobalToLocal(tagIxoPoint* point) const {
    if (!m_bCreated || !point)
        return false;
    // The window takes the point from screen to content coordinates, then the layer's corner is
    // subtracted. Without a window the point is taken as content coordinates already.
    // LocalToGlobal undoes the two steps in reverse order.
    if (m_pWindow)
        m_pWindow->GlobalToLocal(point);
    point->x -= m_sRect.left;
    point->y -= m_sRect.top;
    return true;
}

bool CIxoWindowLayer::LocalToGlobal(tagIxoPoint* point) const {
    if (!m_bCreated || !point)
        return false;
    point->x += m_sRect.left;
    point->y += m_sRect.top;
    if (m_pWindow)
        m_pWindow->LocalToGlobal(point);
    return true;
}

bool CIxoWindowLayer::HoldsKeyFocus() const {
    const CIxoKey* key = CIxoKey::sm_pInstance;
    // A layer has several base classes whose addresses can differ, so the cast picks the listener
    // part that the focus is compared with.
    return key && key->GetFocus() == static_cast<const CIxoKeyListener*>(this);
}

bool CIxoWindowLayer::HoldsCapture() const {
    const CIxoMouse* mouse = CIxoMouse::sm_pInstance;
    return mouse && mouse->GetCapture() == static_cast<const CIxoMouseListener*>(this);
}

// Does nothing unless this very layer has the focus, so another listener's focus is never taken
// away.
void CIxoWindowLayer::ReleaseKeyFocus() {
    if (HoldsKeyFocus())
        CIxoKey::sm_pInstance->ReleaseFocus();
}

// Mouse routing ---------------------------------------------------------------------------

bool CIxoWindowLayer::PreMouse(EIxoMouseKind kind, const tagIxoMouseHit& event) {
    // While the layer holds the capture its controls are passed over and the event goes straight
    // to the layer's own handler.
    if (!HoldsCapture()) {
        // Index loop: a handler may add or remove controls while we walk.
        for (size_t i = 0; i < m_apControls.size(); ++i) {
            CIxoControl* control = m_apControls[i];
            if (!control->m_bVisible || !IxoPtInRect(&control->m_sRect, event.x, event.y))
                continue;
            // Each control gets its own copy relative to its corner: x 35 over a control whose
            // left is 20 arrives as 15. A control that declines leaves the original event intact
            // for the next one.
            tagIxoMouseHit local = event;
            local.x -= control->m_sRect.left;
            local.y -= control->m_sRect.top;
            if (IxoDeliverMouse(control, kind, local, false))
                return true;
        }
    }
    return IxoDeliverMouse(this, kind, event, false);
}

// Leaves both values as they are when the layer is not created.
void CIxoWindowLayer::ScreenToLayer(int32_t* x, int32_t* y) const {
    tagIxoPoint point{*x, *y};
    if (GlobalToLocal(&point)) {
        *x = point.x;
        *y = point.y;
    }
}

bool CIxoWindowLayer::RouteScreenMouse(EIxoMouseKind kind, const tagIxoMouseHit& event) {
    tagIxoMouseHit local = event;
    ScreenToLayer(&local.x, &local.y);
    return PreMouse(kind, local);
}

// Drag routing ----------------------------------------------------------------------------

bool CIxoWindowLayer::OnIxoDragTrackingEnterWindowGlobal(CIxoDrag* drag, CIxoDragFlavor* flavor,
                                                         int32_t x, int32_t y, int32_t modifiers,
                                                         int32_t* effect) {
    ScreenToLayer(&x, &y);
    for (size_t i = 0; i < m_apControls.size(); ++i) {
        CIxoControl* control = m_apControls[i];
        if (!control->m_bVisible || !IxoPtInRect(&control->m_sRect, x, y))
            continue;
        // Set before the control answers, so even one that declines the enter is told later that
        // the drag left. Controls behind a taker are not marked; they get their enter from a later
        // move if they are still under the pointer.
        control->m_bDragInside = true;
        if (control->OnIxoDragTrackingEnterWindow(drag, flavor, x - control->m_sRect.left,
                                                  y - control->m_sRect.top, modifiers, effect))
            return true;
    }
    return OnIxoDragTrackingEnterWindow(drag, flavor, x, y, modifiers, effect);
}

bool CIxoWindowLayer::OnIxoDragTrackingInWindowGlobal(CIxoDrag* drag, CIxoDragFlavor* flavor,
                                                      int32_t x, int32_t y, int32_t modifiers,
                                                      int32_t* effect) {
    // Turns moves into enter, in and leave for each control. When the pointer passes from one
    // control to its neighbour, a single call sends a leave to the first and an enter to the
    // second.
    ScreenToLayer(&x, &y);
    bool taken = false;
    for (size_t i = 0; i < m_apControls.size(); ++i) {
        CIxoControl* control = m_apControls[i];
        if (!control->m_bVisible)
            continue;
        const bool inside = IxoPtInRect(&control->m_sRect, x, y);
        if (!inside) {
            if (control->m_bDragInside) {
                control->OnIxoDragTrackingLeaveWindow(drag);
                control->m_bDragInside = false;
            }
            continue;
        }
        // The walk goes on after a control has taken the move, because later controls may still
        // need their leave. Those under the pointer are just skipped and keep their flag.
        if (taken)
            continue;
        const int32_t cx = x - control->m_sRect.left;
        const int32_t cy = y - control->m_sRect.top;
        if (control->m_bDragInside) {
            taken = control->OnIxoDragTrackingInWindow(drag, flavor, cx, cy, modifiers, effect);
        } else {
            taken = control->OnIxoDragTrackingEnterWindow(drag, flavor, cx, cy, modifiers, effect);
            control->m_bDragInside = true;
        }
    }
    if (taken)
        return true;
    return OnIxoDragTrackingInWindow(drag, flavor, x, y, modifiers, effect);
}

bool CIxoWindowLayer::OnIxoDragTrackingLeaveWindowGlobal(CIxoDrag* drag) {
    for (size_t i = 0; i < m_apControls.size(); ++i) {
        CIxoControl* control = m_apControls[i];
        // Hidden controls are not called, but their flag is cleared too, so that the next drag
        // starts fresh.
        if (control->m_bVisible && control->m_bDragInside)
            control->OnIxoDragTrackingLeaveWindow(drag);
        control->m_bDragInside = false;
    }
    return OnIxoDragTrackingLeaveWindow(drag);
}

bool CIxoWindowLayer::OnIxoDragReceiveGlobal(CIxoDrag* drag, CIxoDragFlavor* flavor, int32_t x,
                                             int32_t y, int32_t modifiers, int32_t* effect) {
    ScreenToLayer(&x, &y);
    bool taken = false;
    for (size_t i = 0; i < m_apControls.size(); ++i) {
        CIxoControl* control = m_apControls[i];
        if (!control->m_bVisible || !IxoPtInRect(&control->m_sRect, x, y))
            continue;
        if (control->OnIxoDragReceive(drag, flavor, x - control->m_sRect.left,
                                      y - control->m_sRect.top, modifiers, effect)) {
            // Cleared so that the loop below does not send a leave to the control that has just
            // received the drop.
            control->m_bDragInside = false;
            taken = true;
            break;
        }
    }
    // Every other control still marked, including those that declined the drop, learns that the
    // drag is over.
    for (size_t i = 0; i < m_apControls.size(); ++i) {
        CIxoControl* control = m_apControls[i];
        if (control->m_bDragInside) {
            control->OnIxoDragTrackingLeaveWindow(drag);
            control->m_bDragInside = false;
        }
    }
    if (taken)
        return true;
    return OnIxoDragReceive(drag, flavor, x, y, modifiers, effect);
}
