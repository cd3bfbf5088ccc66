#include "Paint.h"
#include "panels/Panels.h"

namespace q7art {

void DrawBgVcdKnobAssign(QImage& image) {
    DrawWindowPanel(image);
}

} // namespace q7art
