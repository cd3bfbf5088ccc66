#pragma once
// Helpers shared by the controls: focus and capture on a press, the events left to the listener,
// and the blits of a strip.
#include "CIxoControl.h"
#include "CIxoControlListener.h"
#include "CIxoDrawContext.h"
#include "CIxoKey.h"
#include "CIxoMouse.h"
#include "CIxoWindowLayer.h"
#include <cstdint>
#include <type_traits>

/// Set in a reported value while the press that reports it lasts.
constexpr int32_t kIxoCtrlPressBit = INT32_MIN;

/// Takes the keyboard focus from whoever holds it, as a press on any control does.
inline void IxoCtrlReleaseKeyFocus() {
    if (CIxoKey::sm_pInstance)
        CIxoKey::sm_pInstance->ReleaseFocus();
}

/// Gives the mouse capture to control (with its layer's window).
inline void IxoCtrlSetCapture(CIxoControl* control) {
    if (CIxoMouse::sm_pInstance)
        CIxoMouse::sm_pInstance->SetCapture(
            control, control->m_pLayer ? control->m_pLayer->GetWindow() : nullptr);
}

inline bool IxoCtrlHoldsCapture(const CIxoControl* control) {
    return CIxoMouse::sm_pInstance &&
           CIxoMouse::sm_pInstance->GetCapture() == static_cast<const CIxoMouseListener*>(control);
}

/// Releases the capture when control holds it; its lost-capture handler runs first.
inline void IxoCtrlReleaseCapture(const CIxoControl* control) {
    if (IxoCtrlHoldsCapture(control))
        CIxoMouse::sm_pInstance->ReleaseCapture();
}

/// Starts a drag: control takes the capture and shows its press cursor, and the keyboard focus
/// goes.
inline void IxoCtrlStartDrag(CIxoControl* control) {
    IxoCtrlSetCapture(control);
    control->SetMouseCursorForMouseDown();
    IxoCtrlReleaseKeyFocus();
}

/// A press with Command sets control to the listener's default value, when it gives one.
inline void IxoCtrlApplyDefaultOnCommand(CIxoControl* control, int32_t modifiers) {
    if (!(modifiers & kIxoModifierCommand) || !control->m_pListener)
        return;
    int32_t value = 0;
    if (control->m_pListener->OnIxoCtrlDefaultIntValueRequired(control, &value))
        control->SetIntValue(value, true);
}

/// Reports a value to the listener: a number, or a record the listener reads.
inline void IxoCtrlReportValue(CIxoControl* control, int32_t value) {
    if (control->m_pListener)
        control->m_pListener->OnIxoCtrlIntValueChanged(control, value);
}
inline void IxoCtrlReportValue(CIxoControl* control, void* value) {
    if (control->m_pListener)
        control->m_pListener->OnIxoCtrlPtrValueChanged(control, value);
}

/// Opens an edit, then reports its first value when one is given.
template <class... tValue> void IxoCtrlReportBeginEdit(CIxoControl* control, tValue... value) {
    static_assert(sizeof...(value) <= 1);
    if (!control->m_pListener)
        return;
    control->m_pListener->OnIxoCtrlBeginEdit(control);
    (IxoCtrlReportValue(control, value), ...);
}

/// Reports the last value when one is given, then closes the edit.
template <class... tValue> void IxoCtrlReportEndEdit(CIxoControl* control, tValue... value) {
    static_assert(sizeof...(value) <= 1);
    if (!control->m_pListener)
        return;
    (IxoCtrlReportValue(control, value), ...);
    control->m_pListener->OnIxoCtrlEndEdit(control);
}

/// Handlers of controls that leave moves and right presses to their listener and take them.
inline bool IxoCtrlPassMouseMove(CIxoControl* control, int x, int y, int32_t modifiers) {
    if (control->m_pListener)
        control->m_pListener->OnIxoCtrlMouseMove(control, x, y, modifiers);
    return true;
}

inline bool IxoCtrlPassRButtonDown(CIxoControl* control, int x, int y, int32_t modifiers) {
    if (control->m_pListener)
        control->m_pListener->OnIxoCtrlMouseRButtonDown(control, x, y, modifiers);
    return true;
}

/// Stores what control shows (its value, press, strip or font) in slot; marks the control for
/// redraw only when it changed and redraw is set, so that repeated setting paints nothing.
template <class T>
void IxoCtrlStoreShown(CIxoControl* control, T& slot, std::type_identity_t<T> shown,
                       bool redraw = true) {
    if (slot == shown)
        return;
    slot = shown;
    if (redraw)
        control->m_bNeedDraw = true;
}

/// Copies the background area under rect (when there is a background), then frame f of strip,
/// the rect-sized area at source (0, f x rect height) (when there is a strip).
inline void IxoCtrlDrawFrame(CIxoDrawContext* context, const tagIxoRect& rect, CIxoBmp* backBmp,
                             int32_t backX, int32_t backY, CIxoBmp* strip, int32_t frame) {
    const int32_t w = IxoGetRectWidth(&rect);
    const int32_t h = IxoGetRectHeight(&rect);
    if (backBmp)
        context->CopyBmp(rect.left, rect.top, w, h, backBmp, backX, backY);
    if (strip)
        context->CopyBmp(rect.left, rect.top, w, h, strip, 0, frame * h);
}

/// Copies the background area under rect, or clears rect when there is no background.
inline void IxoCtrlDrawBackground(CIxoDrawContext* context, const tagIxoRect& rect,
                                  CIxoBmp* backBmp, int32_t backX, int32_t backY) {
    const int32_t w = IxoGetRectWidth(&rect);
    const int32_t h = IxoGetRectHeight(&rect);
    if (backBmp)
        context->CopyBmp(rect.left, rect.top, w, h, backBmp, backX, backY);
    else
        context->ClearRect(rect.left, rect.top, w, h);
}
