/*
 * Paints the background from knob_assign::kWindow; the header also holds kVocoderWindow.
 */
#include "panels/PanelArt.h"
#include "panels/Panels.h"
#include "placement/KnobAssignPlacement.h"

namespace q7art {

void DrawBgKnobAssign(QImage& image) {
    DrawPlacement(image, q7::placement::knob_assign::kWindow);
}

} // namespace q7art
