/*
 * Paints the background from page_select::kWindow, which sits among the library tables.
 */
#include "panels/PanelArt.h"
#include "panels/Panels.h"
#include "placement/LibraryPlacement.h"

namespace q7art {

void DrawBgPageSelect(QImage& image) {
    DrawPlacement(image, q7::placement::library::page_select::kWindow);
}

} // namespace q7art
