#include "Paint.h"
#include "panels/Panels.h"

namespace q7art {

void DrawBgProgramList(QImage& image) {
    DrawWindowPanel(image);
}

} // namespace q7art
