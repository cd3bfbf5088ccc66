#include "Paint.h"
#include "panels/Panels.h"

namespace q7art {

void DrawBgMidiMonitor(QImage& image) {
    DrawWindowPanel(image);
}

} // namespace q7art
