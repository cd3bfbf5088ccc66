/*
 * Describes two windows that share one set of fields and one frame, so moving a field moves it in
 * both. They differ in class, background and nameplate.
 */
#pragma once

// The two knob-assign strips (594 × 95): the timbre's ("BG_KnobAssign") and the vocoder's
// ("BG_VcdKnobAssign"), four destination fields each.

#include "ImageSizes.h"

namespace q7::placement::knob_assign {

constexpr int kWidth = 594;
constexpr int kHeight = 95;

// Fields are 120 wide at a pitch of 125. Their rims take two pixels a side, leaving one between
// neighbours; a 21st column would make them overlap.
inline constexpr Placement kControls[] = {
    field(0, 83, 70, 20, "KNOB 1"),
    field(1, 208, 70, 20, "KNOB 2"),
    field(2, 333, 70, 20, "KNOB 3"),
    field(3, 458, 70, 20, "KNOB 4"),
};

inline constexpr Frame kFrames[] = {
    {nullptr, {8, 40, 578, 50}},
};

inline constexpr WindowPlacement kWindow = {
    "CDetailEditWindow",
    "BG_KnobAssign",
    "KNOB ASSIGN",
    kWidth,
    kHeight,
    kControls,
    kFrames,
    {},
    {},
    true,
};

inline constexpr WindowPlacement kVocoderWindow = {
    "CProgramDetailEditWindow",
    "BG_VcdKnobAssign",
    "VOCODER KNOB ASSIGN",
    kWidth,
    kHeight,
    kControls,
    kFrames,
    {},
    {},
    true,
};

} // namespace q7::placement::knob_assign
