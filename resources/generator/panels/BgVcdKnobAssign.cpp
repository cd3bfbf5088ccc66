/*
 * Paints the background from kVocoderWindow, the second window in the knob_assign placement
 * tables.
 */
#include "panels/PanelArt.h"
#include "panels/Panels.h"
#include "placement/KnobAssignPlacement.h"

namespace q7art {

void DrawBgVcdKnobAssign(QImage& image) {
    DrawPlacement(image, q7::placement::knob_assign::kVocoderWindow);
}

} // namespace q7art
