/*
 * Lets DrawPlacement paint the whole background as master_fx_edit::kWindow lays it out.
 */
#include "panels/PanelArt.h"
#include "panels/Panels.h"
#include "placement/MasterFxEditPlacement.h"

namespace q7art {

void DrawBgMasterFxEdit(QImage& image) {
    DrawPlacement(image, q7::placement::master_fx_edit::kWindow);
}

} // namespace q7art
