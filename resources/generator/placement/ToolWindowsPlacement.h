/*
 * Holds four independent small layouts, each in its own namespace so that the names kControls and
 * kWindow can repeat. Each namespace ends in a kWindow that ties its tables together, with empty
 * braces for a table the window does not need.
 */
#pragma once

// The small windows: status log and MIDI monitor (594 × 175), version (300 × 300) and the splash
// window (400 × 300).

#include "ImageSizes.h"

namespace q7::placement::tool_windows {

namespace status_log {
// The index is both control number and row. Nine lines run from y 65 to 145; a tenth would take
// number 9, which the LED holds, and start at y 155, just 3 pixels above the display's lower edge
// at 158.
constexpr Placement line(int n) {
    return {n, Kind::StaticText, "LcdCharWhite", text(19, 65 + 10 * n, 92), true,
            0, nullptr,          Side::None};
}
inline constexpr Placement kControls[] = {
    line(0),
    line(1),
    line(2),
    line(3),
    line(4),
    line(5),
    line(6),
    line(7),
    line(8),
    {9, Kind::AnalogLed, "LedStepRed", at(kLedStepRed, 571, 49), true, 0, nullptr, Side::None},
};
inline constexpr Rect kDisplays[] = {{15, 62, 560, 96}};
inline constexpr WindowPlacement kWindow = {
    "CStatusLogWindow", "BG_StatusLog", "STATUS LOG", 594, 175, kControls, {}, {}, kDisplays, true,
};
} // namespace status_log

namespace midi_monitor {
inline constexpr Placement kControls[] = {
    {0, Kind::EditText, "LcdCharWhite", text(20, 88, 94), true, 0, nullptr, Side::None},
    {1, Kind::EditText, "LcdCharWhite", text(20, 130, 94), true, 0, nullptr, Side::None},
};
// Each label starts 14 pixels above its text field, 74 over 88 and 116 over 130.
inline constexpr Label kLabels[] = {
    {"MIDI IN", 20, 74},
    {"MIDI OUT", 20, 116},
};
inline constexpr WindowPlacement kWindow = {
    "CMidiMonitorWindow",
    "BG_MidiMonitor",
    "MIDI MONITOR",
    594,
    175,
    kControls,
    {},
    kLabels,
    {},
    true,
};
} // namespace midi_monitor

namespace version_info {
// "Version 1.0.2", drawn by the layer.
inline constexpr Placement kControls[] = {
    {-1, Kind::StaticText, "LcdCharWhite", text(7, 286, 13), true, 0, nullptr, Side::None},
};
// A null title means that no nameplate enters the collision test.
inline constexpr WindowPlacement kWindow = {
    "CVersionInfoWindow", "BG_VersionInfo", nullptr, 300, 300, kControls, {}, {}, {}, false,
};
} // namespace version_info

namespace splash {
// "Version 1.0.2", drawn so that it ends at x 395.
inline constexpr Placement kControls[] = {
    {-1, Kind::StaticText, "LcdCharWhite", text(395 - 6 * 13, 289, 13), true, 0, nullptr,
     Side::None},
};
// The version text starts at 395 - 6 * 13 = 317, so a change in its length must change both 13s.
inline constexpr WindowPlacement kWindow = {
    "CY7460SplashWindow", "BG_SplashWindow", nullptr, 400, 300, kControls, {}, {}, {}, false,
};
} // namespace splash

} // namespace q7::placement::tool_windows
