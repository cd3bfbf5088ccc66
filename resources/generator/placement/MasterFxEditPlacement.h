/*
 * Places a type field above an area reserved for the shared effect panel, whose controls have
 * their own table. Position and size come from that table's constants, and the glass is derived
 * from them, so both follow a change there.
 */
#pragma once

// The master-effect editor (594 × 275, "BG_MasterFxEdit"): the type field over one parameter
// panel.

#include "FxPanelPlacement.h"

namespace q7::placement::master_fx_edit {

constexpr int kWidth = 594;
constexpr int kHeight = 275;

constexpr Rect kPanel{fx_panel::kX, fx_panel::kMasterY, fx_panel::kWidth, fx_panel::kHeight};

inline constexpr Placement kControls[] = {
    field(0, 95, 73, 25, "TYPE", Side::Left, "LcdCharWhiteBack"),
    hiddenSwitch(1, 24, 85),
    {-1, Kind::Panel, nullptr, kPanel, true, 0, nullptr, Side::None},
};

inline constexpr Frame kFrames[] = {
    {"MASTER FX", {8, 40, 578, 228}},
};

// Gives (92, 93), 476 × 145; the type field's rim ends at 84, clear of it.
inline constexpr Rect kDisplays[] = {kPanel.adjusted(-3, -2, 3, 3)};

inline constexpr WindowPlacement kWindow = {
    "CMasterFxEditWindow",
    "BG_MasterFxEdit",
    "MASTER FX EDIT",
    kWidth,
    kHeight,
    kControls,
    kFrames,
    {},
    kDisplays,
    true,
};

} // namespace q7::placement::master_fx_edit
