/*
 * Checks the tables that say where each window puts its controls, without opening a window. Sizes
 * and control counts are compared with fixed lists, and the drag and drop areas of the program
 * editor are probed with points. Each table also goes through checkPlacement(), which returns its
 * findings as lines of text, an empty list meaning none. The last test turns this round and hands
 * the checker small made-up windows, to show that it reports faults and accepts the arrangements
 * that are allowed.
 */
#include "placement/PlacementCheck.h"
#include "placement/Windows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

using namespace q7::placement;

namespace {

// Puts each finding on its own indented line for the failure messages; an empty list gives an
// empty string.
std::string joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines) {
        s += "  " + l + "\n";
    }
    return s;
}

// Looks a window up by the name of its background, comparing the text and not the pointers. If two
// tables shared a background the first would be found; null means none has it.
const WindowPlacement* findWindow(const char* background) {
    for (const WindowPlacement* w : kWindowPlacements) {
        if (std::strcmp(w->background, background) == 0) {
            return w;
        }
    }
    return nullptr;
}

} // namespace

// The client sizes the windows are created with.
TEST(WindowPlacement, BackgroundsHaveTheirWindowsSize) {
    struct Expected {
        const char* background;
        int w, h;
    };
    // The same sizes are asked of the drawn images in Artwork_test.cpp, so the picture and the
    // window can't drift apart unnoticed.
    const Expected expected[] = {
        {"BG_ProgramEdit", 594, 425},  {"BG_TimbreEdit", 794, 575},   {"BG_VocoderEdit", 594, 575},
        {"BG_InsertFxEdit", 594, 575}, {"BG_MasterFxEdit", 594, 275}, {"BG_ArpEdit", 294, 226},
        {"BG_KnobAssign", 594, 95},    {"BG_VcdKnobAssign", 594, 95}, {"BG_ModSeqEdit", 594, 215},
        {"BG_PageSelect", 794, 55},    {"BG_ProgramList", 794, 520},  {"BG_GlobalEdit", 794, 520},
        {"BG_MidiMonitor", 594, 175},  {"BG_StatusLog", 594, 175},    {"BG_VersionInfo", 300, 300},
        {"BG_SplashWindow", 400, 300},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.background);
        const WindowPlacement* w = findWindow(e.background);
        // Ends the test before the null pointer would be used in the next lines.
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->width, e.w);
        EXPECT_EQ(w->height, e.h);
    }
}

TEST(WindowPlacement, EveryWindowIsConsistent) {
    for (const WindowPlacement* w : kWindowPlacements) {
        // The findings are kept in a variable so that a failure can print them all at once, not
        // just that there are some.
        const auto problems = checkPlacement(*w);
        EXPECT_TRUE(problems.empty()) << w->background << ":\n" << joined(problems);
    }
}

// How many controls each layer creates; the checker already sees that they run without gaps.
TEST(WindowPlacement, EachLayerHasAllItsControls) {
    struct Expected {
        // A reference to the window's own table, which therefore isn't copied into the list.
        const WindowPlacement& window;
        int controls;
    };
    const Expected expected[] = {
        {program_edit::kWindow, 73},
        {timbre_edit::kWindow, 105},
        {vocoder_edit::kWindow, 73},
        {insert_fx_edit::kWindow, 16},
        {master_fx_edit::kWindow, 2},
        {fx_panel::kWindow, 44},
        {arp_edit::kWindow, 19},
        {knob_assign::kWindow, 4},
        {knob_assign::kVocoderWindow, 4},
        {mod_seq_edit::kWindow, 34},
        {library::page_select::kWindow, 2},
        {library::program_list::kWindow, 9},
        {library::global_edit::kWindow, 5},
        {library::global_edit::kGlobalPage, 53},
        {library::global_edit::kCcMapPage, 2},
        {library::global_edit::kFormantPage, 11},
        {tool_windows::status_log::kWindow, 10},
        {tool_windows::midi_monitor::kWindow, 2},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.window.window);
        // Starts at -1 so that a window without controls comes out as 0.
        int highest = -1;
        for (const Placement& p : e.window.controls) {
            highest = std::max(highest, p.control);
        }
        // Control numbers start at 0 and have no gaps, so the highest plus one is the count: 73
        // controls end at number 72.
        EXPECT_EQ(highest + 1, e.controls);
    }
}

// The program editor's drag handles and drop areas, with a point inside each: the first area
// that holds a point is the one that counts.
TEST(WindowPlacement, ProgramEditorAreasHoldTheirPoints) {
    // Walks the controls in table order and returns the first area of the wanted kind that holds
    // the point. right() and bottom() lie just outside: an area 585 wide from x 5 covers 5 to 589,
    // so 589 is in and 590 is out.
    auto firstArea = [](Kind kind, int x, int y) -> const Placement* {
        for (const Placement& p : program_edit::kControls) {
            const Rect& r = p.rect;
            if (p.kind == kind && x >= r.x && x < r.right() && y >= r.y && y < r.bottom()) {
                return &p;
            }
        }
        return nullptr;
    };
    struct Point {
        Kind kind;
        int x, y;
        Rect area; // the area that must hold it, inclusive bounds turned into a size
    };
    // The point 200, 200 lies in both the synth part (x 106 to 308) and the whole row (x 5 to
    // 589). It must find the smaller one, so the table has to list the part before the row.
    const Point points[] = {
        {Kind::DragHandle, 450, 170, {443, 163, 26, 21}}, // timbre 1's insert effects
        {Kind::DropArea, 500, 290, {446, 250, 135, 76}},  // timbre 2's insert effects
        {Kind::DropArea, 50, 200, {5, 163, 585, 81}},     // the rest of timbre 1's row
        {Kind::DropArea, 200, 200, {106, 166, 203, 76}},  // timbre 1's synth part first
        {Kind::DropArea, 589, 243, {5, 163, 585, 81}},    // the bounds include the corner
        {Kind::DropArea, 586, 413, {408, 333, 179, 81}},  // the master effect
    };
    for (const Point& pt : points) {
        SCOPED_TRACE(std::to_string(pt.x) + ", " + std::to_string(pt.y));
        const Placement* p = firstArea(pt.kind, pt.x, pt.y);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->rect.x, pt.area.x);
        EXPECT_EQ(p->rect.y, pt.area.y);
        EXPECT_EQ(p->rect.w, pt.area.w);
        EXPECT_EQ(p->rect.h, pt.area.h);
    }
    // The first row's area ends at y 243, so y 245 is already below it.
    EXPECT_EQ(firstArea(Kind::DropArea, 300, 245), nullptr); // between the two rows
}

// The checker itself: each fixture holds one fault it must report.
TEST(WindowPlacement, CheckerReportsEachFault) {
    struct Fixture {
        // A piece of the message the checker must give, not the whole line.
        const char* fault;
        std::vector<Placement> controls;
        std::vector<Frame> frames;
    };
    // Covers x 10 to 39 and y 10 to 43; the fixtures shift it to make their faults.
    const Rect knob{10, 10, 30, 34};
    // The numbers make each fault plain in a window of 100 by 100. A knob at x 80 ends at 110,
    // outside. Shifted by 20, the second knob starts at 30 and covers ten columns of the first.
    // Shifted down by 40, it starts at 50, which leaves its caption only six rows below the upper
    // knob. The frame's left edge at x 20 runs through the knob. A lone control number 1 leaves
    // number 0 unlisted.
    const std::vector<Fixture> fixtures = {
        {"outside", {{0, Kind::Knob, "Knob", {80, 10, 30, 34}, true, 0, nullptr, Side::None}}, {}},
        {"overlaps",
         {{0, Kind::Knob, "Knob", knob, true, 0, nullptr, Side::None},
          {1, Kind::Knob, "Knob", knob.translated(20, 0), true, 0, nullptr, Side::None}},
         {}},
        {"share a stack but not a place",
         {{0, Kind::Knob, "Knob", knob, true, 1, nullptr, Side::None},
          {1, Kind::Knob, "Knob", knob.translated(0, 5), true, 1, nullptr, Side::None}},
         {}},
        {"listed 0 times", {{1, Kind::Knob, "Knob", knob, true, 0, nullptr, Side::None}}, {}},
        {"lies under",
         {{0, Kind::Knob, "Knob", knob, true, 0, nullptr, Side::None},
          {1, Kind::Knob, "Knob", knob.translated(0, 40), true, 0, "CUTOFF", Side::Above}},
         {}},
        {"cuts through",
         {{0, Kind::Knob, "Knob", knob, true, 0, nullptr, Side::None}},
         {{nullptr, {20, 0, 50, 50}}}},
    };
    for (const Fixture& f : fixtures) {
        SCOPED_TRACE(f.fault);
        const WindowPlacement w = {"CTest",    "BG_Test", nullptr, 100, 100,
                                   f.controls, f.frames,  {},      {},  false};
        const auto problems = checkPlacement(w);
        ASSERT_FALSE(problems.empty());
        // Only the expected text has to be among the findings, so a fixture may cause others as
        // well.
        EXPECT_NE(joined(problems).find(f.fault), std::string::npos) << joined(problems);
    }
    // Stacked knobs, a picture under a control and a hidden control are no faults.
    const std::vector<Placement> fine = {
        {0, Kind::Knob, "Knob", knob, true, 1, nullptr, Side::None},
        {1, Kind::Knob, "Knob", knob, true, 1, nullptr, Side::None},
        {2, Kind::BitmapList, "Picture", {0, 0, 60, 60}, true, 0, nullptr, Side::None},
        {3, Kind::Knob, "Knob", knob, false, 0, nullptr, Side::None},
    };
    // The hidden knob, the one with false after its rectangle, lies exactly on the two stacked
    // ones but has stack 0. Were it visible, it would count as an overlap like the one in the
    // fixtures above.
    const WindowPlacement ok = {"CTest", "BG_Test", nullptr, 100, 100, fine, {}, {}, {}, false};
    EXPECT_TRUE(checkPlacement(ok).empty()) << joined(checkPlacement(ok));
}
