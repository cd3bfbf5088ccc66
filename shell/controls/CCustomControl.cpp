/*
 * Shared helpers with which the application controls fill or clear their background, show or hide
 * themselves, ask for a redraw and turn wheel notches into a report. The wheel helper only tells
 * the listener the new value; it does not store it in the control.
 */
#include "CCustomControl.h"
#include "CIxoControl.h"
#include "CIxoControlListener.h"
#include "CIxoDrawContext.h"
#include <algorithm>

void CCustomControl::EraseFromBack(CIxoControl* control, CIxoDrawContext* context, CIxoBmp* back,
                                   int32_t sx, int32_t sy) {
    if (!context)
        return;
    const tagIxoRect& r = control->m_sRect;
    if (back)
        context->CopyBmp(r.left, r.top, IxoGetRectWidth(&r), IxoGetRectHeight(&r), back, sx, sy);
    else
        context->ClearRect(r.left, r.top, IxoGetRectWidth(&r), IxoGetRectHeight(&r));
}

void CCustomControl::ShowEnabled(CIxoControl* control, bool enabled) {
    if (enabled)
        control->Show(false);
    else
        control->Hide(false);
}

void CCustomControl::MarkForRedraw(CIxoControl* control) {
    control->m_bNeedDraw = true;
}

bool CCustomControl::ReportWheelValue(CIxoControl* control, int32_t start, int32_t notches,
                                      int32_t step) {
    const int32_t high = control->m_iMaxValue;
    // The lower bound is capped at the maximum because std::clamp is undefined when low exceeds
    // high: minimum 50 with maximum 20 gives 20 for both.
    const int32_t value =
        std::clamp(start + notches * step, std::min(control->m_iMinValue, high), high);
    if (value != control->m_iValue && control->m_pListener)
        control->m_pListener->OnIxoCtrlIntValueChanged(control, value);
    return true;
}
