/*
 * Paints the background laid out by global_edit::kWindow in the library placement tables.
 */
#include "panels/PanelArt.h"
#include "panels/Panels.h"
#include "placement/LibraryPlacement.h"

namespace q7art {

void DrawBgGlobalEdit(QImage& image) {
    DrawPlacement(image, q7::placement::library::global_edit::kWindow);
}

} // namespace q7art
