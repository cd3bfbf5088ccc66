#include "panels/Panels.h"
#include "panels/TitleArt.h"
#include "placement/ToolWindowsPlacement.h"

namespace q7art {

void DrawBgSplashWindow(QImage& image) {
    const auto& line = q7::placement::tool_windows::splash::kControls[0].rect;
    DrawTitleArt(image, QRect(line.x - 2, line.y - 1, line.w + 4, line.h + 2));
}

} // namespace q7art
