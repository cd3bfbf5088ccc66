/*
 * Paints the background from vocoder_edit::kWindow, so layout changes belong in that table.
 */
#include "panels/PanelArt.h"
#include "panels/Panels.h"
#include "placement/VocoderEditPlacement.h"

namespace q7art {

void DrawBgVocoderEdit(QImage& image) {
    DrawPlacement(image, q7::placement::vocoder_edit::kWindow);
}

} // namespace q7art
