#pragma once

// Frame sizes of the shared images that the placement tables lay out; the strips the generator
// draws must have these frame sizes. Two are what the windows leave room for: ButtonEdit sits
// between the program editor's drag handles at (274, 168), (412, 168) and (443, 163), and above its
// summary lines, so it is at most 31 wide and 16 high; ButtonArp at (178, 355) lies above the
// arpeggiator's display line at y 369 and inside its section, so it is at most 14 high and 47 wide.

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
constexpr int kLargeGlyphHeight = 17;
constexpr Rect largeText(int x, int y, int columns) {
    return {x, y, columns * 6, kLargeGlyphHeight};
}

// clang-format off
constexpr Size kKnob{30, 34};               // Knob, KnobDim, KnobInEdit
constexpr Size kSwitchOnOff{36, 18};        // SwitchOnOff(+Dim)
constexpr Size kSwitchLcdAutoDump{76, 21};
constexpr Size kButtonCategoryHold{60, 15};
constexpr Size kButtonFunction{50, 18};     // ButtonFunction(+Dim): its name is printed under it
constexpr Size kButtonEdit{30, 16};         // ButtonEdit(+Dim): between the program editor's handles
constexpr Size kButtonDetail{46, 16};       // ButtonDetail(+Dim)
constexpr Size kButtonArp{46, 14};          // ButtonArp(+Dim): above the arpeggiator's line
constexpr Size kButtonVocoder{50, 18};      // ButtonVocoder(+Dim)
constexpr Size kButtonMfx{50, 18};          // ButtonMFX(+Dim)
constexpr Size kButtonModSeq{64, 20};       // ButtonInvert, ButtonReverse, ButtonScale, ButtonRandomize
constexpr Size kButtonLcd{58, 21};          // ButtonLcdReceive ... ButtonLcdUndo
constexpr Size kTriggerButtonSmall{20, 24}; // TriggerButtonSmall(+Dim)
constexpr Size kButtonArrow{26, 22};        // ButtonArrowUp/Down/Left/Right(+Dim)
constexpr Size kSliderThumb{22, 11};        // VerticalSliderTop(+Dim, +Key)
constexpr int kLedButtonLargeWidth = 60;    // LedButtonLarge(+Dim): a lamp at the left, the name
constexpr int kLedButtonLargeHeight = 11;   // printed under the rest; narrower LEDs show its left
constexpr int kLedLampWidth = 12;
constexpr Size kLedStepRed{22, 12};
constexpr Size kBitmapListTimbreOsc1{212, 130}; // names of the oscillator knobs on clear ground
constexpr Size kBitmapListFilterRouting{80, 62};
constexpr Size kBitmapListPageSelectTab{150, 34};
constexpr Size kBitmapListVelocityCurve{60, 44};
constexpr Size kBitmapListVoiceMode{104, 70};
constexpr Size kFormantMotionLabel{118, 14};
constexpr Size kFormantMotionEditLabel{178, 14};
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
