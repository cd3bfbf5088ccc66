/*
 * Implements the shared behaviour of a control: leaving its layer, converting coordinates, timing
 * a long press and painting. State changes set the draw or erase mark, and Update turns a mark
 * into a call to Draw or Erase on the layer's offscreen context, followed by a copy of the
 * rectangle to the window. Moving and resizing both go through MoveTo, which clears the old area
 * before the new one is painted. Painting needs a layer; without one the marks stay set.
 */
#include "CIxoControl.h"
#include "CIxoControlListener.h"
#include "CIxoDrawContext.h"
#include "CIxoKey.h"
#include "CIxoMouse.h"
#include "CIxoOffscreenContext.h"
#include "CIxoWindowLayer.h"

int32_t CIxoControl::sm_iGlobalKnobMode = 2;

namespace {
// Both the threshold for the report and the limit at which counting ends, which is why one press
// reports only once.
constexpr int32_t kLongPressMs = 500;
}

CIxoControl::CIxoControl() = default;

CIxoControl::~CIxoControl() {
    // The qualified name makes plain that the base version runs: during destruction the derived
    // part is already gone, so its override can't be reached from here.
    if (m_bCreated)
        CIxoControl::Destroy();
}

void CIxoControl::Destroy() {
    // Focus and capture are given up only if this control holds them, so destroying one control
    // doesn't take them from another.
    CIxoKey* key = CIxoKey::sm_pInstance;
    if (key && key->GetFocus() == this)
        key->ReleaseFocus();
    CIxoMouse* mouse = CIxoMouse::sm_pInstance;
    if (mouse && mouse->GetCapture() == this)
        mouse->ReleaseCapture();
    if (m_pLayer)
        m_pLayer->RemoveControl(this, false);
    m_sRect = {0, 0, 0, 0};
    m_bCreated = false;
}

void CIxoControl::GetRect(tagIxoRect* rect) const {
    if (rect)
        *rect = m_sRect;
}

bool CIxoControl::GlobalToLocal(tagIxoPoint* point) const {
    if (!point)
        return false;
    // The layer's offset comes off first, then the control's own; LocalToGlobal undoes the two in
    // reverse order. Without a layer only the control's offset counts.
    if (m_pLayer)
        m_pLayer->GlobalToLocal(point);
    point->x -= m_sRect.left;
    point->y -= m_sRect.top;
    return true;
}

bool CIxoControl::LocalToGlobal(tagIxoPoint* point) const {
    if (!point)
        return false;
    point->x += m_sRect.left;
    point->y += m_sRect.top;
    if (m_pLayer)
        m_pLayer->LocalToGlobal(point);
    return true;
}

bool CIxoControl::ScreenToControl(int32_t* x, int32_t* y) const {
    tagIxoPoint point{*x, *y};
    GlobalToLocal(&point);
    *x = point.x;
    *y = point.y;
    return true;
}

bool CIxoControl::RouteScreenMouse(EIxoMouseKind kind, const tagIxoMouseHit& event) {
    switch (kind) {
    case EIxoMouseKind::LDown:
    case EIxoMouseKind::LDouble:
    case EIxoMouseKind::LUp:
    case EIxoMouseKind::Move: {
        // Works on a copy, so the caller's event keeps its screen coordinates.
        tagIxoMouseHit local = event;
        ScreenToControl(&local.x, &local.y);
        return IxoDeliverMouse(this, kind, local, false);
    }
    default:
        return false;
    }
}

void CIxoControl::Show(bool redraw) {
    if (!m_bCreated)
        return;
    m_bVisible = true;
    if (redraw)
        Update(false, true);
}

void CIxoControl::Hide(bool redraw) {
    if (!m_bCreated)
        return;
    // Only the step from visible to hidden asks for an erase; hiding a hidden control again adds
    // none.
    if (m_bVisible) {
        m_bVisible = false;
        m_bNeedErase = true;
    }
    if (redraw)
        Update(false, true);
}

void CIxoControl::SetBackColor(uint32_t colour, bool redraw) {
    m_uBackColor = colour;
    if (redraw)
        m_bNeedDraw = true;
}

void CIxoControl::SetMouseCursorForMouseDown() {
    if (m_iMouseDownCursor >= 0)
        CIxoMouse::SetCursorById(m_iMouseDownCursor);
}

void CIxoControl::UpdateMouseDownCounter(int32_t elapsed) {
    if (m_iMouseDownCounter >= kLongPressMs)
        return;
    // Saturate rather than wrap: a stopped counter must stay stopped.
    const int64_t sum = static_cast<int64_t>(m_iMouseDownCounter) + elapsed;
    // For example, 480 plus 30 gives 510 and reports; the next call returns at the top. The sum is
    // 64 bits wide because 400 plus 2147483647 would overflow 32 bits.
    m_iMouseDownCounter =
        sum > kMouseDownCounterStopped ? kMouseDownCounterStopped : static_cast<int32_t>(sum);
    if (m_iMouseDownCounter >= kLongPressMs && m_pListener)
        m_pListener->OnIxoCtrlMouseLButtonLongDown(this, 0, 0, 0);
}

void CIxoControl::Draw(CIxoDrawContext* context) {
    if (context && m_bVisible)
        context->ClearRect(m_sRect.left, m_sRect.top, IxoGetRectWidth(&m_sRect),
                           IxoGetRectHeight(&m_sRect));
}

bool CIxoControl::Update(bool force, bool now) {
    if (m_bVisible) {
        if (!force && !m_bNeedDraw)
            return false;
        if (!m_pLayer)
            return false;
        // The mark is cleared before Draw, so a Draw that sets it again gets another paint at the
        // next Update. The context is passed on unchecked, so an override must cope with null as
        // the base Draw does.
        m_bNeedDraw = false;
        Draw(m_pLayer->GetOffscreenContext());
    } else {
        if (!m_bNeedErase)
            return false;
        if (!m_pLayer)
            return false;
        m_bNeedErase = false;
        Erase(m_pLayer->GetOffscreenContext());
    }
    m_pLayer->CopyToWindow(&m_sRect, now);
    return true;
}

void CIxoControl::OnIdle(int32_t) {
    Update(false, false);
}

bool CIxoControl::MoveTo(const tagIxoRect& rect, bool redraw) {
    if (!m_bCreated)
        return false;
    const tagIxoRect old = m_sRect;
    m_sRect = rect;
    // Without a layer the new rectangle is already stored, although the result is false.
    if (!m_pLayer)
        return false;
    if (CIxoOffscreenContext* context = m_pLayer->GetOffscreenContext())
        context->ClearRect(old.left, old.top, IxoGetRectWidth(&old), IxoGetRectHeight(&old));
    m_pLayer->CopyToWindow(&old, redraw);
    // Forced, because a visible control with no draw mark would otherwise be skipped; a hidden one
    // still paints nothing.
    if (redraw)
        Update(true, true);
    return true;
}

bool CIxoControl::Move(int32_t x, int32_t y, bool redraw) {
    return MoveTo({x, y, x + IxoGetRectWidth(&m_sRect), y + IxoGetRectHeight(&m_sRect)}, redraw);
}

bool CIxoControl::Resize(int32_t w, int32_t h, bool redraw) {
    // With left 10 and top 20, a size of 50 by 30 gives the rectangle 10, 20, 60, 50.
    return MoveTo({m_sRect.left, m_sRect.top, m_sRect.left + w, m_sRect.top + h}, redraw);
}
