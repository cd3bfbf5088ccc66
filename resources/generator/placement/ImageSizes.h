#pragma once

// Frame sizes of the shared images that the placement tables lay out; the generator draws each
// strip at these frame sizes. Where a window leaves little room the size is what its positions
// allow: ButtonEdit sits between the program editor's drag handles and above its summary lines
// (at most 31 × 16), ButtonArp above the arpeggiator's display line (at most 14 high); the
// bitmap-list pictures lie beside the controls around them, not under them, and the page-select
// picture at (6, 3) spans both tabs.

#include "Placement.h"

namespace q7::placement {

struct Size {
    int w;
    int h;
};

constexpr Rect at(Size s, int x, int y) {
    return {x, y, s.w, s.h};
}

// A text field of n columns in a 6 × 9 font.
constexpr Rect text(int x, int y, int columns) {
    return {x, y, columns * 6, 9};
}
// The same in the taller Large fonts.
constexpr int kLargeGlyphHeight = 16;
constexpr Rect largeText(int x, int y, int columns) {
    return {x, y, columns * 6, kLargeGlyphHeight};
}

// clang-format off
constexpr Size kKnob{30, 34};               // Knob, KnobDim, KnobInEdit
constexpr Size kSwitchOnOff{30, 16};        // SwitchOnOff(+Dim)
constexpr Size kSwitchLcdAutoDump{76, 21};  // room for its name, as high as the keys beside it
constexpr Size kButtonCategoryHold{40, 16};
constexpr Size kButtonFunction{50, 18};     // ButtonFunction(+Dim)
constexpr Size kButtonEdit{30, 16};         // ButtonEdit(+Dim)
constexpr Size kButtonDetail{40, 14};       // ButtonDetail(+Dim)
constexpr Size kButtonArp{30, 13};          // ButtonArp(+Dim)
constexpr Size kButtonVocoder{30, 16};      // ButtonVocoder(+Dim)
constexpr Size kButtonMfx{30, 16};          // ButtonMFX(+Dim)
constexpr Size kButtonModSeq{50, 18};       // ButtonInvert, ButtonReverse, ButtonScale, ButtonRandomize
constexpr Size kButtonLcd{58, 21};          // ButtonLcdReceive ... ButtonLcdUndo
constexpr Size kTriggerButtonSmall{22, 14}; // TriggerButtonSmall(+Dim)
constexpr Size kButtonArrow{26, 22};        // ButtonArrowUp/Down/Left/Right(+Dim)
constexpr Size kSliderThumb{22, 12};        // VerticalSliderTop(+Dim, +Key)
constexpr int kLedButtonLargeWidth = 60;    // LedButtonLarge(+Dim); narrower LEDs show its left
constexpr int kLedButtonLargeHeight = 11;
constexpr Size kLedStepRed{23, 8};
constexpr Size kBitmapListTimbreOsc1{140, 20};
constexpr Size kBitmapListFilterRouting{80, 62};
constexpr Size kBitmapListPageSelectTab{140, 33};
constexpr Size kBitmapListVelocityCurve{120, 80};
constexpr Size kBitmapListVoiceMode{104, 70};
constexpr Size kFormantMotionLabel{120, 14}; // FormantMotionLabel, FormantMotionEditLabel
constexpr Size kLogo{kLogoWidth, kLogoHeight};
// clang-format on

constexpr Rect led(int x, int y, int width) {
    return {x, y, width, kLedButtonLargeHeight};
}

// Builders for the common entries of the tables.
constexpr Placement knob(int control, int x, int y, const char* legend = nullptr,
                         Side side = Side::Below, int stack = 0) {
    return {control, Kind::Knob, "Knob", at(kKnob, x, y), true, stack, legend, side};
}
constexpr Placement hiddenKnob(int control) {
    return {control, Kind::Knob, "Knob", at(kKnob, 0, 0), false, 0, nullptr, Side::None};
}
constexpr Placement field(int control, int x, int y, int columns, const char* legend = nullptr,
                          Side side = Side::Above, const char* font = "LcdCharWhite") {
    return {control, Kind::EditText, font, text(x, y, columns), true, 0, legend, side};
}
constexpr Placement hiddenField(int control, int columns, int x = 0, int y = 0) {
    return {control, Kind::EditText, "LcdCharWhite", text(x, y, columns), false,
            0,       nullptr,        Side::None};
}
constexpr Placement ledAt(int control, int x, int y, int width, const char* legend,
                          Side side = Side::Right) {
    return {control, Kind::Led, "LedButtonLarge", led(x, y, width), true, 0, legend, side};
}
constexpr Placement switchAt(int control, int x, int y, const char* legend = nullptr,
                             Side side = Side::Above, const char* image = "SwitchOnOff") {
    return {control, Kind::Switch, image, at(kSwitchOnOff, x, y), true, 0, legend, side};
}
constexpr Placement hiddenSwitch(int control, int x = 0, int y = 0) {
    return {control, Kind::Switch, "SwitchOnOff", at(kSwitchOnOff, x, y), false,
            0,       nullptr,      Side::None};
}
constexpr Placement button(int control, const char* image, Size size, int x, int y,
                           const char* legend = nullptr, Side side = Side::None) {
    return {control, Kind::Button, image, at(size, x, y), true, 0, legend, side};
}

} // namespace q7::placement
