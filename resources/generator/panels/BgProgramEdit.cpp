/*
 * Paints the background from program_edit::kWindow and adds nothing of its own.
 */
#include "panels/PanelArt.h"
#include "panels/Panels.h"
#include "placement/ProgramEditPlacement.h"

namespace q7art {

void DrawBgProgramEdit(QImage& image) {
    DrawPlacement(image, q7::placement::program_edit::kWindow);
}

} // namespace q7art
