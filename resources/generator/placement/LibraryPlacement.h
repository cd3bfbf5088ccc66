#pragma once

// The library window (794 × 575): the page selector on top (794 × 55, "BG_PageSelect") and, below
// it, the program list or the global editor (794 × 520, "BG_ProgramList", "BG_GlobalEdit"), each
// in its own layer coordinates. The global editor's pages lie at (28, 121) of its background and
// read it there; their tables below are in the global editor's coordinates.

#include "ImageSizes.h"

namespace q7::placement::library {

constexpr int kWidth = 794;
constexpr int kPageSelectHeight = 55;
constexpr int kPageHeight = 520;

namespace page_select {
inline constexpr Placement kControls[] = {
    {0, Kind::BitmapList, "BitmapListPageSelectTab", at(kBitmapListPageSelectTab, 6, 3), true, 0,
     nullptr, Side::None},
    // The tabs draw nothing: two hit areas of 51 × 29 at (24, 5) and (90, 5) over the picture.
    {1, Kind::PageButton, nullptr, {24, 5, 249, 30}, true, 0, nullptr, Side::None},
};
inline constexpr WindowPlacement kWindow = {
    "CPageSelectLayer",
    "BG_PageSelect",
    nullptr,
    kWidth,
    kPageSelectHeight,
    kControls,
    {},
    {},
    {},
    true,
};
} // namespace page_select

namespace program_list {
// The grid: 32 rows of 12 from (32, 94), 732 wide in every view mode; the bank buttons below.
constexpr Rect kGrid{32, 94, 732, 384};
constexpr Rect kBankButtons{32, 483, 152, 15};
// The bank and program lines are edit texts used as one display.
constexpr Rect kNameDisplay{20, 20, 156, 32};

inline constexpr Placement kControls[] = {
    button(0, "ButtonFunction", kButtonFunction, 285, 37, "RECEIVE", Side::Inside),
    button(1, "ButtonFunction", kButtonFunction, 336, 37, "TRANSMIT", Side::Inside),
    button(2, "ButtonFunction", kButtonFunction, 513, 37, "VIEW", Side::Inside),
    button(3, "ButtonFunction", kButtonFunction, 459, 37, "INFO", Side::Inside),
    button(4, "ButtonEdit", kButtonEdit, 217, 37),
    {5, Kind::Switch, "ButtonCategoryHold", at(kButtonCategoryHold, 691, 483), false, 0, nullptr,
     Side::None},
    switchAt(6, 388, 37, "AUTO DUMP"),
    {7, Kind::EditText, "LcdCharLargeWhite", largeText(23, 33, 25), true, 0, nullptr, Side::None},
    {8, Kind::EditText, "LcdCharWhite", text(23, 23, 24), true, 0, nullptr, Side::None},
    // Cells and bank buttons, drawn by the layer itself.
    {-1, Kind::List, nullptr, kGrid, true, 0, nullptr, Side::None},
    {-1, Kind::List, nullptr, kBankButtons, true, 0, nullptr, Side::None},
};

inline constexpr Rect kDisplays[] = {kNameDisplay, kGrid.adjusted(-3, -3, 3, 3)};

inline constexpr Frame kFrames[] = {
    {nullptr, {8, 12, 778, 52}},
};

inline constexpr WindowPlacement kWindow = {
    "CProgramListLayer", "BG_ProgramList", nullptr, kWidth,    kPageHeight,
    kControls,           kFrames,          {},      kDisplays, false,
};
} // namespace program_list

namespace global_edit {
// Where the pages lie in the global editor's background.
constexpr int kPageX = 28;
constexpr int kPageY = 121;
constexpr Rect kPage{kPageX, kPageY, 735, 380};

inline constexpr Placement kControls[] = {
    {0, Kind::PageButton, "LcdCharWhite", {27, 96, 400, 20}, true, 0, nullptr, Side::None},
    button(1, "ButtonFunction", kButtonFunction, 408, 37, "LOAD", Side::Inside),
    button(2, "ButtonFunction", kButtonFunction, 459, 37, "SAVE", Side::Inside),
    button(3, "ButtonFunction", kButtonFunction, 285, 37, "RECEIVE", Side::Inside),
    button(4, "ButtonFunction", kButtonFunction, 336, 37, "TRANSMIT", Side::Inside),
    {-1, Kind::Panel, nullptr, kPage, true, 0, nullptr, Side::None},
};

inline constexpr Rect kDisplays[] = {kPage.adjusted(-3, -3, 3, 3)};

inline constexpr Frame kFrames[] = {
    {nullptr, {8, 12, 778, 52}},
};

inline constexpr WindowPlacement kWindow = {
    "CGlobalEditLayer", "BG_GlobalEdit", nullptr, kWidth,    kPageHeight,
    kControls,          kFrames,         {},      kDisplays, false,
};

// The GLOBAL page: a label and a value field per entry of the global parameter table, on a grid
// of 245 × 14 with the value 147 to the right; headings have no field.
struct GridEntry {
    int column;
    int row;
    bool heading;
};
inline constexpr GridEntry kGlobalGrid[26] = {
    {0, 0, true},   {1, 0, true},   {1, 9, true},   {2, 0, true},   {0, 1, false}, {0, 2, false},
    {0, 3, false},  {0, 7, false},  {0, 4, false},  {0, 5, false},  {0, 6, false}, {1, 1, false},
    {1, 2, false},  {1, 3, false},  {1, 4, false},  {1, 5, false},  {1, 6, false}, {1, 7, false},
    {1, 10, false}, {1, 11, false}, {1, 12, false}, {1, 13, false}, {2, 1, false}, {2, 2, false},
    {2, 3, false},  {2, 4, false},
};
constexpr Placement globalLabel(int i) {
    const GridEntry& e = kGlobalGrid[i];
    return {2 * i,
            Kind::StaticText,
            e.heading ? "LcdCharStrong" : "LcdCharWhite",
            text(kPageX + 245 * e.column, kPageY + 14 * e.row, 24),
            true,
            0,
            nullptr,
            Side::None};
}
constexpr Placement globalValue(int i) {
    const GridEntry& e = kGlobalGrid[i];
    return {2 * i + 1,
            Kind::EditText,
            "LcdCharWhiteBack",
            text(kPageX + 245 * e.column + 147, kPageY + 14 * e.row, 14),
            !e.heading,
            0,
            nullptr,
            Side::None};
}

#define Q7_ENTRIES(f)                                                                              \
    f(0), f(1), f(2), f(3), f(4), f(5), f(6), f(7), f(8), f(9), f(10), f(11), f(12), f(13), f(14), \
        f(15), f(16), f(17), f(18), f(19), f(20), f(21), f(22), f(23), f(24), f(25)
#define Q7_PAIR(i) globalLabel(i), globalValue(i)

inline constexpr Placement kGlobalPageControls[] = {
    Q7_ENTRIES(Q7_PAIR),
    {52, Kind::BitmapList, "BitmapListVelocityCurve",
     at(kBitmapListVelocityCurve, kPageX + 45, kPageY + 150), true, 0, nullptr, Side::None},
};

#undef Q7_PAIR
#undef Q7_ENTRIES

inline constexpr WindowPlacement kGlobalPage = {
    "CGlobalEditGlobalPageLayer",
    "BG_GlobalEdit",
    nullptr,
    kWidth,
    kPageHeight,
    kGlobalPageControls,
    {},
    {},
    kDisplays,
    false,
};

inline constexpr Placement kCcMapPageControls[] = {
    {0, Kind::List, "LcdCharWhite", {kPageX, kPageY, 735, 370}, true, 0, nullptr, Side::None},
    {1,
     Kind::PageButton,
     "LcdCharWhite",
     {kPageX, kPageY + 357, 165, 16},
     false,
     0,
     nullptr,
     Side::None},
};

inline constexpr WindowPlacement kCcMapPage = {
    "CGlobalEditCcMapPageLayer",
    "BG_GlobalEdit",
    nullptr,
    kWidth,
    kPageHeight,
    kCcMapPageControls,
    {},
    {},
    kDisplays,
    false,
};

constexpr Placement lcdButton(int control, const char* image, int x) {
    return {control, Kind::Button, image,     at(kButtonLcd, kPageX + x, kPageY + 332), true,
            0,       nullptr,      Side::None};
}

inline constexpr Placement kFormantPageControls[] = {
    lcdButton(0, "ButtonLcdReceive", 0),
    lcdButton(1, "ButtonLcdTransmit", 60),
    {2, Kind::Switch, "SwitchLcdAutoDump", at(kSwitchLcdAutoDump, kPageX + 120, kPageY + 332), true,
     0, nullptr, Side::None},
    lcdButton(3, "ButtonLcdClear", 200),
    lcdButton(4, "ButtonLcdLoad", 280),
    lcdButton(5, "ButtonLcdSave", 340),
    lcdButton(6, "ButtonLcdNormalize", 420),
    lcdButton(7, "ButtonLcdTrancate", 480),
    lcdButton(8, "ButtonLcdUndo", 540),
    {9, Kind::Graph, nullptr, {kPageX + 235, kPageY + 15, 500, 296}, true, 0, nullptr, Side::None},
    {10, Kind::List, "LcdCharWhite", {kPageX, kPageY + 15, 200, 305}, true, 0, nullptr, Side::None},
    // Drawn by the page over its background.
    {-1, Kind::BitmapList, "FormantMotionLabel",
     at(kFormantMotionLabel, kPageX + 280, kPageY + 353), true, 0, nullptr, Side::None},
    {-1, Kind::BitmapList, "FormantMotionEditLabel",
     at(kFormantMotionLabel, kPageX + 420, kPageY + 353), true, 0, nullptr, Side::None},
    {-1, Kind::StaticText, "LcdCharWhite", text(kPageX + 142, kPageY + 3, 8), true, 0, nullptr,
     Side::None},
};

inline constexpr WindowPlacement kFormantPage = {
    "CGlobalEditFormantRecPageLayer",
    "BG_GlobalEdit",
    nullptr,
    kWidth,
    kPageHeight,
    kFormantPageControls,
    {},
    {},
    kDisplays,
    false,
};
} // namespace global_edit

} // namespace q7::placement::library
