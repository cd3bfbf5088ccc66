#include "CCustomControl.h"
#include "CIxoControl.h"
#include "CIxoDrawContext.h"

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
