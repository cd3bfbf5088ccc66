#include "Paint.h"
#include "panels/Panels.h"

namespace q7art {

void DrawBgArpEdit(QImage& image) {
    DrawWindowPanel(image);
}

} // namespace q7art
