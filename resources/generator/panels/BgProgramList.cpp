/*
 * Paints the background from program_list::kWindow, which shares a header with page_select.
 */
#include "panels/PanelArt.h"
#include "panels/Panels.h"
#include "placement/LibraryPlacement.h"

namespace q7art {

void DrawBgProgramList(QImage& image) {
    DrawPlacement(image, q7::placement::library::program_list::kWindow);
}

} // namespace q7art
