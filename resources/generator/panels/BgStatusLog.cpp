/*
 * Paints the background from status_log::kWindow, which shares its header with the MIDI monitor's.
 */
#include "panels/PanelArt.h"
#include "panels/Panels.h"
#include "placement/ToolWindowsPlacement.h"

namespace q7art {

void DrawBgStatusLog(QImage& image) {
    DrawPlacement(image, q7::placement::tool_windows::status_log::kWindow);
}

} // namespace q7art
