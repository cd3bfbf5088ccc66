#include "Paint.h"
#include "panels/PanelArt.h"
#include "panels/Panels.h"
#include "placement/ModSeqEditPlacement.h"

namespace q7art {

void DrawBgModSeqEdit(QImage& image) {
    using namespace q7::placement;
    DrawPlacement(image, mod_seq_edit::kWindow);
    // The steps swing both ways: a dotted line marks zero across all sixteen.
    const Rect& first = mod_seq_edit::kControls[18].rect;
    const Rect& last = mod_seq_edit::kControls[33].rect;
    QPainter p(&image);
    p.setPen(QPen(colour::kLegendDim, 1, Qt::DotLine));
    const int y = first.y + first.h / 2;
    p.drawLine(first.x - 2, y, last.right() + 1, y);
}

} // namespace q7art
