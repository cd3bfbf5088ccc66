/*
 * Paints this window's background wholly from the table arp_edit::kWindow, through DrawPlacement.
 */
#include "panels/PanelArt.h"
#include "panels/Panels.h"
#include "placement/ArpEditPlacement.h"

namespace q7art {

void DrawBgArpEdit(QImage& image) {
    DrawPlacement(image, q7::placement::arp_edit::kWindow);
}

} // namespace q7art
