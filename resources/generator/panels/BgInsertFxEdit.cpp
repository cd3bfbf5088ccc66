/*
 * Hands insert_fx_edit::kWindow to DrawPlacement, which paints the whole background from it.
 */
#include "panels/PanelArt.h"
#include "panels/Panels.h"
#include "placement/InsertFxEditPlacement.h"

namespace q7art {

void DrawBgInsertFxEdit(QImage& image) {
    DrawPlacement(image, q7::placement::insert_fx_edit::kWindow);
}

} // namespace q7art
