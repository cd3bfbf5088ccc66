/*
 * Paints the background laid out by midi_monitor::kWindow, one of the tool window tables.
 */
#include "panels/PanelArt.h"
#include "panels/Panels.h"
#include "placement/ToolWindowsPlacement.h"

namespace q7art {

void DrawBgMidiMonitor(QImage& image) {
    DrawPlacement(image, q7::placement::tool_windows::midi_monitor::kWindow);
}

} // namespace q7art
