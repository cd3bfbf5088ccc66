#include "Paint.h"
#include "panels/Panels.h"

namespace q7art {

void DrawBgVocoderEdit(QImage& image) {
    DrawWindowPanel(image);
}

} // namespace q7art
