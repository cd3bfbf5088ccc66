#include "Paint.h"
#include "panels/Panels.h"

namespace q7art {

void DrawBgProgramEdit(QImage& image) {
    DrawWindowPanel(image);
}

} // namespace q7art
