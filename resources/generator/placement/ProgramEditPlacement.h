/*
 * Builds the program editor's panel as compile-time tables that end in kWindow, the record a
 * consumer such as checkPlacement walks. The summary text of the two timbres is computed:
 * displayLine turns timbre, column and line into a rectangle, line wraps it into a numbered
 * placement, and a macro lists the fifteen results per timbre inside kControls. The other entries
 * are written out with literal coordinates. Numbers, text lines and display windows depend on each
 * other, so moving a summary line means checking kDisplays and kFrames too.
 */
#pragma once

// The program editor (594 × 425, "BG_ProgramEdit"): the program's common settings, a summary row
// per timbre with its drag handles, and the arpeggiator, vocoder and master-effect corner.

#include "ImageSizes.h"

namespace q7::placement::program_edit {

constexpr int kWidth = 594;
// The lowest frames end at y 336 + 78 = 414, which leaves 11 pixels below them.
constexpr int kHeight = 425;

// Display lines of timbre t: three columns of five lines, 10 apart.
constexpr int kColumnX[3] = {110, 317, 455};
// Characters per line of each column, matched by index with kColumnX. A longer line must still fit
// its column's window in kDisplays, because text that sticks out of a display is reported as a
// collision.
constexpr int kColumnChars[3] = {32, 19, 13};
// The first lines are 85 apart while the timbres' frames and display windows are 84 apart. Timbre
// 1's text therefore starts 1 pixel below its display's top (185 against 184) and timbre 2's
// starts 2 below (270 against 268), so one shift cannot derive both.
constexpr int kTimbreTop[2] = {185, 270};
// Timbre, column and line all count from 0. The first line of timbre 2's middle column,
// displayLine(1, 1, 0), lies at x 317, y 270 and holds 19 characters. The tables are constexpr, so
// a timbre or column outside the arrays stops the build instead of reading past them.
constexpr Rect displayLine(int t, int column, int line) {
    // Timbre 2's last line of the third column sits at y 330, not 310.
    const int y = (t == 1 && column == 2 && line == 4) ? 330 : kTimbreTop[t] + 10 * line;
    return text(kColumnX[column], y, kColumnChars[column]);
}
// Only these lines are ever filled: column 1 lines 0-3, column 2 line 0, column 3 lines 0-1.
constexpr bool lineUsed(int column, int line) {
    // This accepts seven of the fifteen lines of a timbre. The result becomes the visible flag in
    // line(), so a line added here is drawn and also starts to take part in the overlap checks.
    return (column == 0 && line < 4) || (column == 1 && line == 0) || (column == 2 && line < 2);
}
// An unused line stays in the table as a hidden entry, because its number must still exist for the
// numbering to run without gaps.
constexpr Placement line(int t, int column, int lineIndex) {
    // Each timbre takes 15 numbers and each column 5, starting at 33. Timbre 1 fills 33 to 47 and
    // timbre 2 fills 48 to 62; the last line is 33 + 15 + 10 + 4 = 62, directly before the literal
    // entry 63.
    return {33 + 15 * t + 5 * column + lineIndex,
            Kind::StaticText,
            "LcdCharWhite",
            displayLine(t, column, lineIndex),
            lineUsed(column, lineIndex),
            0,
            nullptr,
            Side::None};
}

// A macro is used because an initializer list cannot splice in an array. It lists column by
// column, so the numbers rise in table order, and it leaves out the final comma, which the place
// of use supplies. Macros ignore namespaces, hence the #undef after the table.
#define Q7_TIMBRE_LINES(t)                                                                         \
    line(t, 0, 0), line(t, 0, 1), line(t, 0, 2), line(t, 0, 3), line(t, 0, 4), line(t, 1, 0),      \
        line(t, 1, 1), line(t, 1, 2), line(t, 1, 3), line(t, 1, 4), line(t, 2, 0), line(t, 2, 1),  \
        line(t, 2, 2), line(t, 2, 3), line(t, 2, 4)

// Numbers 0 to 72 must each occur once, hidden entries included: the number check counts an entry
// before visibility matters. Entries with -1 are not numbered controls and are left out of that
// count. Hidden controls skip the geometry checks, which is why many can share 0, 0 and three
// fields can sit at y 471, beyond the window's height of 425. Making one visible requires a real
// position first.
inline constexpr Placement kControls[] = {
    // Bound but never visible.
    {0, Kind::Knob, "Knob", at(kKnob, 0, 0), false, 0, nullptr, Side::None},
    {1, Kind::Knob, "Knob", at(kKnob, 0, 0), false, 0, nullptr, Side::None},
    {2, Kind::Knob, "Knob", at(kKnob, 0, 0), false, 0, nullptr, Side::None},
    {3, Kind::Knob, "Knob", at(kKnob, 0, 0), false, 0, nullptr, Side::None},
    {4, Kind::Switch, "SwitchOnOff", at(kSwitchOnOff, 0, 0), false, 0, nullptr, Side::None},
    {5, Kind::Switch, "SwitchOnOff", at(kSwitchOnOff, 0, 0), false, 0, nullptr, Side::None},
    {6, Kind::Switch, "SwitchOnOff", at(kSwitchOnOff, 20, 364), true, 0, "ON/OFF", Side::Above},
    {7, Kind::Switch, "SwitchOnOff", at(kSwitchOnOff, 0, 0), false, 0, nullptr, Side::None},
    {8, Kind::Switch, "SwitchOnOff", at(kSwitchOnOff, 235, 368), true, 0, "ON/OFF", Side::Above},
    {9, Kind::Switch, "SwitchOnOff", at(kSwitchOnOff, 0, 0), false, 0, nullptr, Side::None},
    // Child-editor buttons.
    {10, Kind::Button, "ButtonEdit", at(kButtonEdit, 274, 168), true, 0, nullptr, Side::None},
    {11, Kind::Button, "ButtonEdit", at(kButtonEdit, 274, 252), true, 0, nullptr, Side::None},
    {12, Kind::Button, "ButtonEdit", at(kButtonEdit, 544, 168), true, 0, nullptr, Side::None},
    {13, Kind::Button, "ButtonEdit", at(kButtonEdit, 544, 252), true, 0, nullptr, Side::None},
    {14, Kind::Button, "ButtonEdit", at(kButtonEdit, 412, 168), true, 0, nullptr, Side::None},
    {15, Kind::Button, "ButtonEdit", at(kButtonEdit, 412, 252), true, 0, nullptr, Side::None},
    {16, Kind::Button, "ButtonDetail", at(kButtonDetail, 17, 188), true, 0, "KNOB", Side::Above},
    {17, Kind::Button, "ButtonDetail", at(kButtonDetail, 17, 272), true, 0, "KNOB", Side::Above},
    {18, Kind::Button, "ButtonArp", at(kButtonArp, 178, 355), true, 0, nullptr, Side::None},
    {19, Kind::Button, "ButtonVocoder", at(kButtonVocoder, 348, 356), true, 0, nullptr, Side::None},
    {20, Kind::Button, "ButtonMFX", at(kButtonMfx, 533, 356), true, 0, nullptr, Side::None},
    {21, Kind::Button, "ButtonDetail", at(kButtonDetail, 359, 338), true, 0, "KNOB", Side::Left},
    // Value fields.
    {22, Kind::EditText, "LcdCharWhite", text(21, 77, 14), true, 0, "PROGRAM NAME", Side::Above},
    {23, Kind::EditText, "LcdCharWhite", text(0, 0, 14), false, 0, nullptr, Side::None},
    {24, Kind::EditText, "LcdCharWhite", text(0, 0, 3), false, 0, nullptr, Side::None},
    {25, Kind::EditText, "LcdCharWhite", text(20, 399, 6), true, 0, "BPM", Side::Above},
    // Programmer, priority and comment lie below the layer: the information dialog edits them.
    {26, Kind::EditText, "LcdCharWhite", text(16, 471, 24), false, 0, nullptr, Side::None},
    {27, Kind::EditText, "LcdCharWhite", text(185, 471, 5), false, 0, nullptr, Side::None},
    {28, Kind::EditText, "LcdCharWhite", text(230, 471, 60), false, 0, nullptr, Side::None},
    {29, Kind::EditText, "LcdCharWhite", text(229, 140, 10), true, 0, "TIMBRE 2 MIDI CHANNEL",
     Side::Left},
    {30, Kind::EditText, "LcdCharWhite", text(341, 140, 10), true, 0, "SPLIT KEY", Side::Right},
    {31, Kind::EditText, "LcdCharWhite", text(21, 109, 14), true, 0, "OCTAVE SWITCH", Side::Above},
    {32, Kind::EditText, "LcdCharWhite", text(95, 399, 18), true, 0, "ARP TIMBRE ASSIGN",
     Side::Above},
    // Summary lines of both timbres, then arpeggiator, vocoder and master effect.
    Q7_TIMBRE_LINES(0),
    Q7_TIMBRE_LINES(1),
    {63, Kind::StaticText, "LcdCharWhite", text(95, 369, 20), true, 0, nullptr, Side::None},
    {64, Kind::StaticText, "LcdCharWhite", text(283, 374, 20), true, 0, nullptr, Side::None},
    {65, Kind::StaticText, "LcdCharWhite", text(283, 384, 20), false, 0, nullptr, Side::None},
    {66, Kind::StaticText, "LcdCharWhite", text(428, 374, 25), true, 0, nullptr, Side::None},
    {67, Kind::StaticText, "LcdCharWhite", text(428, 384, 25), true, 0, nullptr, Side::None},
    // Voice mode.
    {68, Kind::Led, "LedButtonLarge", led(143, 79, 55), true, 0, "SINGLE", Side::Inside},
    {69, Kind::Led, "LedButtonLarge", led(143, 95, 55), true, 0, "LAYER", Side::Inside},
    {70, Kind::Led, "LedButtonLarge", led(143, 112, 55), true, 0, "SPLIT", Side::Inside},
    {71, Kind::Led, "LedButtonLarge", led(143, 127, 55), true, 0, "MULTI", Side::Inside},
    {72, Kind::BitmapList, "BitmapListVoiceMode", at(kBitmapListVoiceMode, 228, 64), true, 0,
     nullptr, Side::None},
    // Drag handles and drop areas of the layer (bounds inclusive in the layer's tables).
    {-1, Kind::DragHandle, nullptr, {100, 163, 26, 21}, true, 0, "SYNTH", Side::Right},
    {-1, Kind::DragHandle, nullptr, {100, 247, 26, 21}, true, 0, "SYNTH", Side::Right},
    {-1, Kind::DragHandle, nullptr, {306, 163, 26, 21}, true, 0, "MOD SEQ", Side::Right},
    {-1, Kind::DragHandle, nullptr, {306, 247, 26, 21}, true, 0, "MOD SEQ", Side::Right},
    {-1, Kind::DragHandle, nullptr, {443, 163, 26, 21}, true, 0, "INSERT FX", Side::Right},
    {-1, Kind::DragHandle, nullptr, {443, 247, 26, 21}, true, 0, "INSERT FX", Side::Right},
    {-1, Kind::DragHandle, nullptr, {64, 162, 23, 22}, true, 0, nullptr, Side::None},
    {-1, Kind::DragHandle, nullptr, {64, 244, 23, 22}, true, 0, nullptr, Side::None},
    {-1, Kind::DragHandle, nullptr, {465, 329, 24, 40}, true, 0, nullptr, Side::None},
    {-1, Kind::DropArea, nullptr, {106, 166, 203, 76}, true, 0, nullptr, Side::None},
    {-1, Kind::DropArea, nullptr, {106, 250, 203, 76}, true, 0, nullptr, Side::None},
    {-1, Kind::DropArea, nullptr, {310, 166, 135, 76}, true, 0, nullptr, Side::None},
    {-1, Kind::DropArea, nullptr, {310, 250, 135, 76}, true, 0, nullptr, Side::None},
    {-1, Kind::DropArea, nullptr, {446, 166, 135, 76}, true, 0, nullptr, Side::None},
    {-1, Kind::DropArea, nullptr, {446, 250, 135, 76}, true, 0, nullptr, Side::None},
    {-1, Kind::DropArea, nullptr, {5, 163, 585, 81}, true, 0, nullptr, Side::None},
    {-1, Kind::DropArea, nullptr, {5, 247, 585, 82}, true, 0, nullptr, Side::None},
    {-1, Kind::DropArea, nullptr, {408, 333, 179, 81}, true, 0, nullptr, Side::None},
};

#undef Q7_TIMBRE_LINES

// The three bottom frames span the same width as the full rows: the last one ends at 408 + 181 =
// 589, as does 5 + 584. A visible control or printed text must lie inside a frame's rim or clear
// of it; drag handles and drop areas are exempt, so a handle may start at y 162 across the edge at
// 163. Frames are not compared with each other.
inline constexpr Frame kFrames[] = {
    {nullptr, {5, 58, 584, 100}},     {"TIMBRE 1", {5, 163, 584, 80}},
    {"TIMBRE 2", {5, 247, 584, 81}},  {"ARPEGGIATOR", {5, 336, 221, 78}},
    {"VOCODER", {229, 336, 177, 78}}, {"MASTER FX", {408, 336, 181, 78}},
};

// A label belongs to no control, so it may not touch any visible one except drop areas and
// overlays. This one heads the LED column that starts at y 79.
inline constexpr Label kLabels[] = {
    {"VOICE MODE", 145, 66},
};

// One display window per summary column and for the lines of the bottom row.
inline constexpr Rect kDisplays[] = {
    {107, 184, 198, 52}, {314, 184, 120, 52}, {452, 184, 84, 52},
    {107, 268, 198, 52}, {314, 268, 120, 52}, {452, 268, 84, 52},
    {92, 369, 126, 10},  {281, 374, 124, 20}, {425, 374, 156, 20},
};

// The members are filled by position, so the order of the four tables matters.
inline constexpr WindowPlacement kWindow = {
    "CProgramEditWindow",
    "BG_ProgramEdit",
    "PROGRAM EDIT",
    kWidth,
    kHeight,
    kControls,
    kFrames,
    kLabels,
    kDisplays,
    true,
};

} // namespace q7::placement::program_edit
