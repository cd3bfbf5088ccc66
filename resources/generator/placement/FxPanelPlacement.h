#pragma once

// The effect parameter panel (470 × 140), laid over the insert-effect background at (95, 95) and
// (95, 339) and over the master-effect background at (95, 95). Its controls are numbered by their
// binding index: knob-assign captions 0-1, knob-assign fields 2-3, labels 4-23, fields 24-43.
// Which of them exist depends on the effect type; every one has its fixed place.

#include "ImageSizes.h"

#include <array>

namespace q7::placement::fx_panel {

constexpr int kWidth = 470;
constexpr int kHeight = 140;
constexpr int kInsertY[2] = {95, 339};
constexpr int kX = 95;
constexpr int kMasterY = 95;

constexpr int cellX(int cell) {
    return cell < 10 ? 0 : 235;
}
constexpr int cellY(int cell) {
    return 13 + 13 * (cell % 10);
}

constexpr Placement caption(int k) {
    return {k, Kind::StaticText, "LcdCharWhite", text(k == 0 ? 0 : 235, 0, 22), true,
            0, nullptr,          Side::None};
}
constexpr Placement knobAssign(int k) {
    return {2 + k, Kind::EditText, "LcdCharWhiteBack", text(k == 0 ? 140 : 375, 0, 13), true,
            0,     nullptr,        Side::None};
}
constexpr Placement label(int cell) {
    return {4 + cell, Kind::StaticText, "LcdCharWhite", text(cellX(cell), cellY(cell), 22), true,
            0,        nullptr,          Side::None};
}
constexpr Placement value(int cell) {
    return {24 + cell,
            Kind::EditText,
            "LcdCharWhiteBack",
            text(cellX(cell) + 140, cellY(cell), 13),
            true,
            0,
            nullptr,
            Side::None};
}

constexpr int kControlCount = 4 + 2 * 20;

constexpr std::array<Placement, kControlCount> makeControls() {
    std::array<Placement, kControlCount> c{};
    for (int k = 0; k < 2; ++k) {
        c[k] = caption(k);
        c[2 + k] = knobAssign(k);
    }
    for (int cell = 0; cell < 20; ++cell) {
        c[4 + cell] = label(cell);
        c[24 + cell] = value(cell);
    }
    return c;
}

inline constexpr std::array<Placement, kControlCount> kControls = makeControls();

// The panel is one display: its text is LCD characters on the glass below it.
inline constexpr Rect kDisplays[] = {{0, 0, kWidth, kHeight}};

inline constexpr WindowPlacement kWindow = {
    "CFxParamLayer", "BG_InsertFxEdit", nullptr, kWidth, kHeight, kControls, {}, {}, kDisplays,
    false,
};

} // namespace q7::placement::fx_panel
