#include "panels/PanelArt.h"
#include "panels/Panels.h"
#include "placement/ModSeqEditPlacement.h"

namespace q7art {

void DrawBgModSeqEdit(QImage& image) {
    DrawPlacement(image, q7::placement::mod_seq_edit::kWindow);
}

} // namespace q7art
