/*
 * Draws the title art, passing it the rectangle of control 0 grown by 2 pixels sideways and 1
 * vertically.
 */
#include "panels/Panels.h"
#include "panels/TitleArt.h"
#include "placement/ToolWindowsPlacement.h"

namespace q7art {

void DrawBgVersionInfo(QImage& image) {
    const auto& line = q7::placement::tool_windows::version_info::kControls[0].rect;
    DrawTitleArt(image, QRect(line.x - 2, line.y - 1, line.w + 4, line.h + 2));
}

} // namespace q7art
