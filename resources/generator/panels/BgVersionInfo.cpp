#include "Paint.h"
#include "panels/Panels.h"

namespace q7art {

void DrawBgVersionInfo(QImage& image) {
    DrawWindowPanel(image);
}

} // namespace q7art
