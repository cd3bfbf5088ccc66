#pragma once

// Frame sizes of the shared images that the placement tables lay out. The strips the generator
// draws have these frame sizes; the table test of the images checks them against this list.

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
constexpr int kLargeGlyphHeight = 12;
constexpr Rect largeText(int x, int y, int columns) {
    return {x, y, columns * 6, kLargeGlyphHeight};
}

constexpr Size kKnob{30, 34};               // Knob, KnobDim, KnobInEdit
constexpr Size kSwitchOnOff{36, 18};        // SwitchOnOff(+Dim)
constexpr Size kButtonFunction{48, 18};     // ButtonFunction(+Dim)
constexpr Size kButtonEdit{30, 16};         // ButtonEdit(+Dim)
constexpr Size kButtonDetail{40, 16};       // ButtonDetail(+Dim)
constexpr Size kButtonArp{30, 13};          // ButtonArp(+Dim)
constexpr Size kButtonVocoder{30, 16};      // ButtonVocoder(+Dim)
constexpr Size kButtonMfx{30, 16};          // ButtonMFX(+Dim)
constexpr Size kButtonCategoryHold{70, 15}; // ButtonCategoryHold
constexpr Size kButtonLcd{56, 20};          // ButtonLcd*, SwitchLcdAutoDump
constexpr Size kButtonModSeq{62, 20}; // ButtonInvert, ButtonReverse, ButtonScale, ButtonRandomize
constexpr Size kTriggerButtonSmall{20, 16}; // TriggerButtonSmall(+Dim)
constexpr Size kButtonArrow{24, 20};        // ButtonArrowUp/Down/Left/Right(+Dim)
constexpr Size kSliderThumb{22, 12};        // VerticalSliderTop(+Dim, +Key)
constexpr int kLedButtonLargeHeight = 11;   // LedButtonLarge(+Dim), 60 wide
constexpr int kLedButtonLargeWidth = 60;
constexpr Size kLedStepRed{14, 14};
constexpr Size kBitmapListTimbreOsc1{150, 34};
constexpr Size kBitmapListFilterRouting{80, 62};
constexpr Size kBitmapListPageSelectTab{148, 34};
constexpr Size kBitmapListVelocityCurve{120, 90};
constexpr Size kBitmapListVoiceMode{136, 70};
constexpr Size kFormantMotionLabel{130, 22}; // FormantMotionLabel, FormantMotionEditLabel
constexpr Size kLogo{kLogoWidth, kLogoHeight};

constexpr Rect led(int x, int y, int width) {
    return {x, y, width, kLedButtonLargeHeight};
}

} // namespace q7::placement
