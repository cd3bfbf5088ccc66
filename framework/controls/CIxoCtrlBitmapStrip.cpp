/*
 * Works out a control's rectangle from its record, taking a missing size from the bitmap.
 */
#include "CIxoCtrlBitmapStrip.h"
#include "CIxoBmp.h"

bool IxoCtrlStripRect(int32_t x, int32_t y, int32_t width, int32_t height, const CIxoBmp* strip,
                      int32_t count, int32_t perCount, tagIxoRect* rect) {
    if (!height) {
        if (count <= 0)
            return false; // nothing to divide the strip by
        // A strip 120 pixels high with 3 states of 2 frames gives 120 / 3 / 2 = 20.
        height = strip ? strip->GetHeight() / count / perCount : 0;
    }
    if (!width)
        width = strip ? strip->GetWidth() : 0;
    *rect = {x, y, x + width, y + height};
    return true;
}
