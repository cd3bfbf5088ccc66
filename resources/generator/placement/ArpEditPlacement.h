/*
 * Lays out a window whose step switches come from a formula and whose other controls are placed by
 * hand. Entries stand in control order, 0 to 18, and no display is listed, so each visible field
 * gets its own LCD window.
 */
#pragma once

// The arpeggiator editor (294 × 226, "BG_ArpEdit").

#include "ImageSizes.h"

namespace q7::placement::arp_edit {

constexpr int kWidth = 294;
constexpr int kHeight = 226;

constexpr const char* kStepNumber[8] = {"1", "2", "3", "4", "5", "6", "7", "8"};

// n counts from 1 to 8 and gives controls 11 to 18. The pitch equals the switch width, so the row
// has no gaps: step 8 starts at 251 and ends at 273.
constexpr Placement step(int n) {
    return {10 + n,
            Kind::Switch,
            "TriggerButtonSmall",
            at(kTriggerButtonSmall, 97 + 22 * (n - 1), 186),
            true,
            0,
            kStepNumber[n - 1],
            Side::Above};
}

inline constexpr Placement kControls[] = {
    knob(0, 241, 111, "SWING"),
    knob(1, 191, 111, "GATE TIME"),
    switchAt(2, 190, 76, "LATCH"),
    switchAt(3, 240, 76, "KEY SYNC"),
    button(4, "ButtonArrowLeft", kButtonArrow, 32, 193),
    button(5, "ButtonArrowRight", kButtonArrow, 60, 193),
    {6, Kind::Button, "ButtonArrowLeft", at(kButtonArrow, 0, 0), false, 0, nullptr, Side::None},
    field(7, 19, 77, 10, "TYPE"),
    field(8, 19, 119, 10, "RESOLUTION"),
    field(9, 101, 77, 10, "OCTAVE"),
    field(10, 101, 119, 10, "LAST STEP"),
    step(1),
    step(2),
    step(3),
    step(4),
    step(5),
    step(6),
    step(7),
    step(8),
};

inline constexpr Frame kFrames[] = {
    {"ARPEGGIATOR", {5, 44, 284, 177}},
};

// A label because it serves both arrows; its box ends at 190, three pixels above them.
inline constexpr Label kLabels[] = {
    {"ROTATE", 44, 181},
};

inline constexpr WindowPlacement kWindow = {
    "CArpEditWindow", "BG_ArpEdit", nullptr, kWidth, kHeight, kControls, kFrames, kLabels, {}, true,
};

} // namespace q7::placement::arp_edit
