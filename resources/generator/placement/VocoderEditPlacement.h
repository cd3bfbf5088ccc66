/*
 * Lays out the vocoder editor, computing the three rows of sixteen bands and writing the rest as
 * literals. Q7_BANDS calls pan, level or hold for bands 1 to 16 inside kControls, and level and
 * hold both build on slider. The three rows share one pitch, so a band's controls stay in line.
 */
#pragma once

// The vocoder editor (594 × 575, "BG_VocoderEdit"): sources, gate, filter and levels on top, the
// 16 bands' pans and levels, then the 16 formant holds.

#include "ImageSizes.h"

namespace q7::placement::vocoder_edit {

constexpr int kWidth = 594;
constexpr int kHeight = 575;
// This only sizes kBandNumber; the macro spells out its sixteen calls, and the control numbers
// assume them.
constexpr int kBands = 16;
// Sliders are 22 wide, so this leaves 10 pixels between neighbours.
constexpr int kBandPitch = 32;

constexpr const char* kBandNumber[kBands] = {"1", "2",  "3",  "4",  "5",  "6",  "7",  "8",
                                             "9", "10", "11", "12", "13", "14", "15", "16"};

// Bands count from 1: numbers 11 to 26, x 46 to 526. Band 0 or 17 would index outside kBandNumber
// and fail to compile in the table.
constexpr Placement pan(int b) {
    return knob(10 + b, 46 + kBandPitch * (b - 1), 230, kBandNumber[b - 1], Side::Above);
}
constexpr Placement slider(int control, int b, int y) {
    return {control,
            Kind::Slider,
            "VerticalSliderTop",
            {50 + kBandPitch * (b - 1), y, 22, 95},
            true,
            0,
            kBandNumber[b - 1],
            Side::Below};
}

// It takes a function of the band alone, which is why slider needs the two wrappers.
#define Q7_BANDS(f)                                                                                \
    f(1), f(2), f(3), f(4), f(5), f(6), f(7), f(8), f(9), f(10), f(11), f(12), f(13), f(14),       \
        f(15), f(16)

// Numbers 36 to 51; the sliders end at y 276 + 95 = 371, leaving room for the band number inside
// the frame ending at 388.
constexpr Placement level(int b) {
    return slider(35 + b, b, 276);
}
// Numbers 52 to 67, ending right before the LEDs at 68.
constexpr Placement hold(int b) {
    return slider(51 + b, b, 455);
}

inline constexpr Placement kControls[] = {
    knob(0, 222, 71, "GATE\nSENS", Side::Above),
    knob(1, 272, 71, "GATE\nTHRESHOLD", Side::Above),
    knob(2, 272, 147, "DIRECT\nLEVEL"),
    knob(3, 272, 107, "VOICE HPF\nLEVEL", Side::Right),
    knob(4, 400, 107, "FC MOD.INT", Side::Above),
    knob(5, 400, 147, "E.F.SENS"),
    knob(6, 350, 147, "RESONANCE"),
    knob(7, 540, 138, "INPUT 2\nLEVEL", Side::Above),
    knob(8, 540, 79, "TIMBRE 1\nLEVEL", Side::Above),
    knob(9, 23, 108, "VOCODER\nLEVEL", Side::Above),
    knob(10, 350, 107, "FC OFFSET", Side::Above),
    Q7_BANDS(pan),
    switchAt(27, 222, 112, "HPF GATE", Side::Below),
    hiddenSwitch(28),
    field(29, 94, 118, 17, "AUDIO SOURCE"),
    field(30, 94, 81, 17, "MODULATOR SELECT"),
    field(31, 345, 81, 15, "FC MOD.SOURCE"),
    hiddenField(32, 11),
    field(33, 94, 155, 17, "FORMANT PLAY MODE"),
    hiddenField(34, 9),
    field(35, 220, 155, 6, "FORMANT\nMOTION NUMBER", Side::Below),
    Q7_BANDS(level),
    Q7_BANDS(hold),
    // Formant shift, top to bottom the values 2, 1, 0, 3, 4.
    ledAt(68, 471, 98, 32, "+2", Side::Inside),
    ledAt(69, 471, 112, 32, "+1", Side::Inside),
    ledAt(70, 471, 128, 32, "0", Side::Inside),
    ledAt(71, 471, 142, 32, "-1", Side::Inside),
    ledAt(72, 471, 158, 32, "-2", Side::Inside),
};

#undef Q7_BANDS

inline constexpr Frame kFrames[] = {
    {"VOCODER", {5, 44, 584, 160}},
    {"BAND", {5, 210, 584, 178}},
    {"FORMANT HOLD", {5, 396, 584, 174}},
};

// The row names must fit between x 12 and the first pan knob at 46 or slider at 50.
inline constexpr Label kLabels[] = {
    {"FORMANT SHIFT", 455, 86},
    {"PAN", 12, 242},
    {"LEVEL", 12, 320},
    {"HOLD", 12, 498},
};

inline constexpr WindowPlacement kWindow = {
    "CVocoderEditWindow",
    "BG_VocoderEdit",
    "VOCODER EDIT",
    kWidth,
    kHeight,
    kControls,
    kFrames,
    kLabels,
    {},
    true,
};

} // namespace q7::placement::vocoder_edit
