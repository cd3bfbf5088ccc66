/*
 * Paints the background from timbre_edit::kWindow, with no drawing beyond the table.
 */
#include "panels/PanelArt.h"
#include "panels/Panels.h"
#include "placement/TimbreEditPlacement.h"

namespace q7art {

void DrawBgTimbreEdit(QImage& image) {
    DrawPlacement(image, q7::placement::timbre_edit::kWindow);
}

} // namespace q7art
