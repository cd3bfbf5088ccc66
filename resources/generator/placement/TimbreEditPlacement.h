/*
 * Describes the timbre editor's panel in constexpr tables gathered by kWindow. Most controls come
 * from short helpers called with literal coordinates, while the six patch rows are computed from a
 * patch number by patchKnob, patchSource and patchDestination. Controls that share a spot carry a
 * stack number, which tells checkPlacement that their overlap is intended. Graph rectangles appear
 * twice, once as controls and once as display windows, and the two copies have to be changed
 * together.
 */
#pragma once

// The timbre editor (794 × 575, "BG_TimbreEdit"): voice, oscillators, mixer, filters, amplifier
// in the top row; the three envelopes, two LFOs and six virtual patches below.

#include "ImageSizes.h"

namespace q7::placement::timbre_edit {

constexpr int kWidth = 794;
// The patch frame ends exactly here, at 259 + 316 = 575. That still counts as inside, since the
// bounds test accepts an edge equal to the window's size.
constexpr int kHeight = 575;

// Stacks: oscillator 1's control-1 knobs, its control-2 knobs, the Vabe and drum PCM fields.
constexpr int kStackOscControl1 = 1;
// Members of a positive stack must have the same x and y, or the check reports them. Knobs 11, 12
// and 13 all sit at 314, 107, and only the first carries a legend, so the text is printed once.
constexpr int kStackOscControl2 = 2;
// Field 73 of this stack is hidden at first, so only field 72 takes part in the checks. Both must
// keep the position 174, 105 for the stack to stay valid if 73 is shown.
constexpr int kStackOscWaveList = 3;
// The routing LEDs of the left column are one pixel wider than the gap to the right column.
constexpr int kTouchRouting = -1;

// Patches count from 1 to 6, giving numbers 52 to 57 and y 270 to 540 in steps of 54. Patch 0
// would repeat number 51, the second FREQ knob, and patch 7 would repeat 58, a BPM SYNC switch.
constexpr Placement patchKnob(int n) {
    return knob(51 + n, 750, 216 + 54 * n, "INTENSITY", Side::Above);
}
// Numbers 84 to 89, at y 263 to 533. All sources come before all destinations in the numbering, so
// the two fields of one patch are six numbers apart: patch 2 has source 85 and destination 91.
constexpr Placement patchSource(int n) {
    return field(83 + n, 635, 209 + 54 * n, 15, "SOURCE", Side::Left);
}
// Numbers 90 to 95, each 22 pixels below the source of the same patch. The last one starts at y
// 231 + 54 * 6 = 555, within the frame that ends at 575.
constexpr Placement patchDestination(int n) {
    return field(89 + n, 635, 231 + 54 * n, 18, "DESTINATION", Side::Left);
}

// Numbers 0 to 104 each occur once, with 8, 70 and 73 hidden but still needed to keep the sequence
// whole. The envelope rows are written out because their spacing is uneven: the lower knobs sit at
// y 314, 422 and 529, so the steps are 108 and 107, whereas the velocity knobs above them step by
// 108 both times. The LFO sections differ likewise, by 161 for the knobs and 162 for the fields,
// switches and graphs.
inline constexpr Placement kControls[] = {
    {0, Kind::BitmapList, "BitmapListTimbreOsc1", at(kBitmapListTimbreOsc1, 160, 37), true, 0,
     nullptr, Side::None},
    {1, Kind::BitmapList, "BitmapListFilterRouting", at(kBitmapListFilterRouting, 456, 56), true, 0,
     nullptr, Side::None},
    // Voice and pitch.
    knob(2, 13, 107, "UNISON\nDETUNE"),
    knob(3, 63, 107, "UNISON\nSPREAD"),
    knob(4, 114, 107, "ANALOG\nTUNING"),
    knob(5, 13, 211, "TUNE", Side::Above),
    knob(6, 63, 211, "VIBRATO\nINTENSITY", Side::Above),
    knob(7, 114, 211, "PORTAMENTO\nTIME", Side::Above),
    hiddenKnob(8),
    // Oscillator 1 and 2.
    knob(9, 314, 63, "CONTROL 1", Side::Above, kStackOscControl1),
    knob(10, 314, 63, nullptr, Side::None, kStackOscControl1),
    knob(11, 314, 107, "CONTROL 2", Side::Below, kStackOscControl2),
    knob(12, 314, 107, nullptr, Side::None, kStackOscControl2),
    knob(13, 314, 107, nullptr, Side::None, kStackOscControl2),
    knob(14, 314, 168, "SEMITONE"),
    knob(15, 314, 211, "TUNE", Side::Left),
    // Filters.
    knob(16, 450, 125, "BALANCE"),
    knob(17, 450, 168, "CUTOFF"),
    knob(18, 450, 211, "RESONANCE"),
    knob(19, 500, 125, "EG 1 INT"),
    knob(20, 500, 168, "KEY TRACK"),
    knob(21, 500, 211, "VELO SENS"),
    knob(22, 566, 168, "CUTOFF"),
    knob(23, 566, 211, "RESONANCE"),
    knob(24, 611, 125, "EG 1 INT"),
    knob(25, 611, 168, "KEY TRACK"),
    knob(26, 611, 211, "VELO SENS"),
    // Mixer and amplifier.
    knob(27, 379, 76, "OSC 1", Side::Right),
    knob(28, 379, 119, "OSC 2", Side::Right),
    knob(29, 379, 162, "NOISE", Side::Right),
    knob(30, 735, 82, "LEVEL", Side::Above),
    knob(31, 685, 82, "PAN", Side::Above),
    knob(32, 685, 125, "DEPTH", Side::Above),
    knob(33, 735, 125, "KEY TRACK", Side::Above),
    knob(34, 379, 209, "PUNCH\nLEVEL", Side::Right),
    // Envelopes: attack, decay, sustain, release, level velocity intensity.
    knob(35, 12, 314, "ATTACK"),
    knob(36, 52, 314, "DECAY"),
    knob(37, 92, 314, "SUSTAIN"),
    knob(38, 133, 314, "RELEASE"),
    knob(39, 133, 272, "LEVEL VELO. INT.", Side::Left),
    knob(40, 12, 422, "ATTACK"),
    knob(41, 52, 422, "DECAY"),
    knob(42, 92, 422, "SUSTAIN"),
    knob(43, 133, 422, "RELEASE"),
    knob(44, 133, 380, "LEVEL VELO. INT.", Side::Left),
    knob(45, 12, 529, "ATTACK"),
    knob(46, 52, 529, "DECAY"),
    knob(47, 92, 529, "SUSTAIN"),
    knob(48, 133, 529, "RELEASE"),
    knob(49, 133, 488, "LEVEL VELO. INT.", Side::Left),
    // LFO frequencies, patch intensities.
    knob(50, 476, 283, "FREQ", Side::Above),
    knob(51, 476, 444, "FREQ", Side::Above),
    patchKnob(1),
    patchKnob(2),
    patchKnob(3),
    patchKnob(4),
    patchKnob(5),
    patchKnob(6),
    switchAt(58, 515, 277, "BPM SYNC"),
    switchAt(59, 515, 439, "BPM SYNC"),
    // Filter routing, oscillator 1 and 2 modulation.
    {60, Kind::Led, "LedButtonLarge", led(540, 61, 50), true, kTouchRouting, "SINGLE",
     Side::Inside},
    {61, Kind::Led, "LedButtonLarge", led(540, 75, 50), true, kTouchRouting, "SERIAL",
     Side::Inside},
    {62, Kind::Led, "LedButtonLarge", led(589, 61, 60), true, kTouchRouting, "PARALLEL",
     Side::Inside},
    {63, Kind::Led, "LedButtonLarge", led(589, 75, 60), true, kTouchRouting, "INDIVIDUAL",
     Side::Inside},
    ledAt(64, 242, 74, 40, "WAVEFORM", Side::Above),
    ledAt(65, 242, 89, 40, "CROSS", Side::Inside),
    ledAt(66, 242, 105, 40, "UNISON", Side::Inside),
    ledAt(67, 242, 121, 40, "VPM", Side::Inside),
    ledAt(68, 242, 177, 40, "RING", Side::Inside),
    ledAt(69, 242, 193, 40, "SYNC", Side::Inside),
    hiddenField(70, 12, 22, 20),
    // Value fields.
    field(71, 174, 73, 8, "WAVE"),
    {72, Kind::EditText, "LcdCharWhite", text(174, 105, 8), true, kStackOscWaveList, "VABE",
     Side::Above},
    {73, Kind::EditText, "LcdCharWhite", text(174, 105, 8), false, kStackOscWaveList, nullptr,
     Side::None},
    field(74, 174, 178, 8, "WAVE"),
    field(75, 21, 178, 8, "TRANSPOSE"),
    field(76, 565, 137, 5, "TYPE"),
    field(77, 676, 203, 16, "WAVE SHAPE POSITION"),
    field(78, 410, 280, 8, "WAVE"),
    field(79, 522, 310, 5, "SYNC NOTE"),
    field(80, 410, 310, 8, "KEY SYNC"),
    field(81, 410, 442, 8, "WAVE"),
    field(82, 522, 472, 5, "SYNC NOTE"),
    field(83, 410, 472, 8, "KEY SYNC"),
    patchSource(1),
    patchSource(2),
    patchSource(3),
    patchSource(4),
    patchSource(5),
    patchSource(6),
    patchDestination(1),
    patchDestination(2),
    patchDestination(3),
    patchDestination(4),
    patchDestination(5),
    patchDestination(6),
    field(96, 91, 74, 8, "UNISON SW"),
    field(97, 677, 172, 16, "WAVE SHAPE TYPE"),
    field(98, 21, 74, 8, "VOICE ASSIGN"),
    field(99, 90, 178, 8, "BEND RANGE"),
    // Envelope curves and LFO graphs.
    {100, Kind::Graph, nullptr, {183, 261, 200, 80}, true, 0, nullptr, Side::None},
    {101, Kind::Graph, nullptr, {183, 369, 200, 80}, true, 0, nullptr, Side::None},
    {102, Kind::Graph, nullptr, {183, 477, 200, 80}, true, 0, nullptr, Side::None},
    {103, Kind::Graph, nullptr, {410, 329, 136, 67}, true, 0, nullptr, Side::None},
    {104, Kind::Graph, nullptr, {410, 491, 136, 67}, true, 0, nullptr, Side::None},
};

// A frame without a title adds no title strip to the collision test. With a title, the strip
// straddles the top edge, so controls need to stay clear of it above the edge as well as below.
inline constexpr Frame kFrames[] = {
    {"VOICE", {5, 52, 152, 198}},    {nullptr, {159, 28, 195, 124}},
    {"OSC 2", {159, 158, 195, 90}},  {"MIXER", {357, 58, 82, 192}},
    {"FILTER", {442, 40, 212, 215}}, {"AMP", {657, 40, 132, 215}},
    {"EG 1", {5, 255, 384, 106}},    {"EG 2", {5, 366, 384, 103}},
    {"EG 3", {5, 474, 384, 100}},    {"LFO 1", {401, 262, 166, 138}},
    {"LFO 2", {401, 424, 166, 140}}, {nullptr, {572, 259, 218, 316}},
};

// Each patch label lies at 220 + 54 * n, midway between the source at 209 + 54 * n and the
// destination at 231 + 54 * n. These are literals, so a change to the patch spacing has to be
// repeated here.
inline constexpr Label kLabels[] = {
    {"OSC MOD", 245, 165},
    // The virtual patches, between each one's source and destination.
    {"PATCH 1", 578, 274},
    {"PATCH 2", 578, 328},
    {"PATCH 3", 578, 382},
    {"PATCH 4", 578, 436},
    {"PATCH 5", 578, 490},
    {"PATCH 6", 578, 544},
};

// The envelope curves and LFO graphs draw their lines on display glass.
inline constexpr Rect kDisplays[] = {
    {183, 261, 200, 80}, {183, 369, 200, 80}, {183, 477, 200, 80},
    {410, 329, 136, 67}, {410, 491, 136, 67},
};

// The display table passed here has to contain each graph completely; a graph that only partly
// covers a display is reported.
inline constexpr WindowPlacement kWindow = {
    "CTimbreEditWindow", "BG_TimbreEdit", "TIMBRE EDIT", kWidth,    kHeight,
    kControls,           kFrames,         kLabels,       kDisplays, true,
};

} // namespace q7::placement::timbre_edit
