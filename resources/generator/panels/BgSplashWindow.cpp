#include "panels/Panels.h"
#include "panels/TitleArt.h"

namespace q7art {

void DrawBgSplashWindow(QImage& image) {
    // The version line ends 5 pixels from the corner: no room for a window's rim, so it is
    // printed on the panel.
    DrawTitleArt(image);
}

} // namespace q7art
