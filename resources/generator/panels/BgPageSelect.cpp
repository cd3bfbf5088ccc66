#include "Paint.h"
#include "panels/Panels.h"

namespace q7art {

void DrawBgPageSelect(QImage& image) {
    DrawWindowPanel(image);
}

} // namespace q7art
