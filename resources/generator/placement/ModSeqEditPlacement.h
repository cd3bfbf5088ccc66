/*
 * Lays out a settings column beside a drop area that holds the steps and the buttons. The sixteen
 * sliders come from one formula, spelled out by a macro because the table is a plain array. They
 * follow control 17, which keeps the list in control order.
 */
#pragma once

// The mod-sequence editor (594 × 215, "BG_ModSeqEdit"): settings on the left, the 16 steps and
// their operations in the drop area on the right.

#include "ImageSizes.h"

namespace q7::placement::mod_seq_edit {

constexpr int kWidth = 594;
constexpr int kHeight = 215;

// n counts from 1 to 16 and gives controls 18 to 33. Sliders touch: step 16 starts at 547 and ends
// at 569, inside the drop area's right edge at 589.
constexpr Placement stepSlider(int n) {
    return {17 + n, Kind::Slider, "VerticalSliderTop", {217 + 22 * (n - 1), 102, 22, 103}, true,
            0,      nullptr,      Side::None};
}

#define Q7_STEPS(f)                                                                                \
    f(1), f(2), f(3), f(4), f(5), f(6), f(7), f(8), f(9), f(10), f(11), f(12), f(13), f(14),       \
        f(15), f(16)

// The arrows form a cross: up ends at 76 where down begins, and left and right start at 65,
// halfway down the up arrow.
inline constexpr Placement kControls[] = {
    {0, Kind::DropArea, nullptr, {126, 36, 463, 176}, true, 0, nullptr, Side::None},
    {1, Kind::DragHandle, nullptr, {181, 30, 28, 28}, true, 0, nullptr, Side::None},
    switchAt(2, 23, 89, "MOD SEQ"),
    button(3, "ButtonInvert", kButtonModSeq, 146, 110),
    button(4, "ButtonReverse", kButtonModSeq, 146, 133),
    button(5, "ButtonScale", kButtonModSeq, 146, 156),
    button(6, "ButtonRandomize", kButtonModSeq, 146, 179),
    button(7, "ButtonFunction", kButtonFunction, 531, 65, "CLEAR ALL", Side::Inside),
    button(8, "ButtonArrowUp", kButtonArrow, 443, 54),
    button(9, "ButtonArrowDown", kButtonArrow, 443, 76),
    button(10, "ButtonArrowLeft", kButtonArrow, 416, 65),
    button(11, "ButtonArrowRight", kButtonArrow, 470, 65),
    field(12, 71, 92, 5, "LAST STEP"),
    field(13, 71, 122, 5, "RESOLUTION"),
    field(14, 28, 151, 12, "SEQ TYPE"),
    field(15, 28, 181, 12, "KEY SYNC"),
    field(16, 217, 55, 25, "DESTINATION"),
    field(17, 217, 81, 9, "MOTION"),
    Q7_STEPS(stepSlider),
};

#undef Q7_STEPS

// The plain frame repeats the drop area's rectangle, so the two must change together to keep the
// outline on the area that takes drops.
inline constexpr Frame kFrames[] = {
    {"MOD SEQ", {5, 40, 117, 170}},
    {nullptr, {126, 36, 463, 176}},
};

inline constexpr WindowPlacement kWindow = {
    "CModSeqEditWindow",
    "BG_ModSeqEdit",
    "MOD SEQ EDIT",
    kWidth,
    kHeight,
    kControls,
    kFrames,
    {},
    {},
    true,
};

} // namespace q7::placement::mod_seq_edit
