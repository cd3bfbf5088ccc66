/*
 * Lays out two like effect sections and an EQ row. Each section reserves a panel area, numbered -1
 * as it is no control here, whose contents have their own table. From the first section to the
 * second, drop area, type field and panel move down by 244 pixels, handle and frame by 246.
 */
#pragma once

// The insert-effect editor (594 × 575, "BG_InsertFxEdit"): effect 1 and 2, each with its type
// field, drag handle and parameter panel, and the timbre's EQ at the bottom.

#include "FxPanelPlacement.h"

namespace q7::placement::insert_fx_edit {

constexpr int kWidth = 594;
constexpr int kHeight = 575;

// slot is 0 or 1, the index into the two panel heights; slot 1 gives (95, 339), 470 × 140.
constexpr Rect panelRect(int slot) {
    return {fx_panel::kX, fx_panel::kInsertY[slot], fx_panel::kWidth, fx_panel::kHeight};
}

// The EQ row is tight: HIGH FREQ is 45 wide and starts at 341 - 5 - 45 = 291, just where the rim
// of field 7 ends.
inline constexpr Placement kControls[] = {
    {0, Kind::DropArea, nullptr, {5, 36, 584, 242}, true, 0, nullptr, Side::None},
    {1, Kind::DropArea, nullptr, {5, 280, 584, 242}, true, 0, nullptr, Side::None},
    {2, Kind::DragHandle, nullptr, {70, 32, 30, 28}, true, 0, nullptr, Side::None},
    {3, Kind::DragHandle, nullptr, {70, 278, 30, 22}, true, 0, nullptr, Side::None},
    field(4, 95, 73, 22, "TYPE", Side::Left, "LcdCharWhiteBack"),
    field(5, 95, 317, 22, "TYPE", Side::Left, "LcdCharWhiteBack"),
    field(6, 161, 549, 8, "LOW FREQ", Side::Left),
    field(7, 241, 549, 8, "GAIN", Side::Left),
    field(8, 341, 549, 8, "HIGH FREQ", Side::Left),
    field(9, 421, 549, 8, "GAIN", Side::Left),
    hiddenField(10, 22),
    hiddenField(11, 22),
    hiddenField(12, 22),
    hiddenField(13, 22),
    hiddenSwitch(14, 24, 70),
    hiddenSwitch(15, 24, 314),
    {-1, Kind::Panel, nullptr, panelRect(0), true, 0, nullptr, Side::None},
    {-1, Kind::Panel, nullptr, panelRect(1), true, 0, nullptr, Side::None},
};

inline constexpr Frame kFrames[] = {
    {"IFX 1", {8, 40, 578, 232}},
    {"IFX 2", {8, 286, 578, 232}},
    {"EQ", {8, 528, 578, 43}},
};

// The glass reaches past each panel, so slot 0 gets (92, 93), 476 × 145. The type fields lie above
// it and keep their own windows.
inline constexpr Rect kDisplays[] = {
    panelRect(0).adjusted(-3, -2, 3, 3),
    panelRect(1).adjusted(-3, -2, 3, 3),
};

inline constexpr WindowPlacement kWindow = {
    "CInsertFxEditWindow",
    "BG_InsertFxEdit",
    "INSERT FX EDIT",
    kWidth,
    kHeight,
    kControls,
    kFrames,
    {},
    kDisplays,
    true,
};

} // namespace q7::placement::insert_fx_edit
