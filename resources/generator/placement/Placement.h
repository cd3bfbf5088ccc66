#pragma once

// Where every control of a window sits, as plain data. The generator prints the legends, LCD
// windows and section frames of a background from these tables, the placement tests check them,
// and each window's own test compares the controls it builds with them. Plain C++: no Qt here.

#include <cstddef>
#include <span>

namespace q7::placement {

struct Rect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;

    constexpr int right() const { return x + w; }
    constexpr int bottom() const { return y + h; }
    constexpr bool intersects(const Rect& o) const {
        return x < o.right() && o.x < right() && y < o.bottom() && o.y < bottom();
    }
    constexpr bool contains(const Rect& o) const {
        return o.x >= x && o.y >= y && o.right() <= right() && o.bottom() <= bottom();
    }
    constexpr Rect adjusted(int dx1, int dy1, int dx2, int dy2) const {
        return {x + dx1, y + dy1, w - dx1 + dx2, h - dy1 + dy2};
    }
    constexpr Rect translated(int dx, int dy) const { return {x + dx, y + dy, w, h}; }
};

constexpr int textLength(const char* s) {
    int n = 0;
    while (s != nullptr && s[n] != '\0') {
        ++n;
    }
    return n;
}

enum class Kind {
    Knob,
    Switch,
    Button,
    Led,
    EditText,   // a value field; the background gives it a recessed LCD window
    StaticText, // a display line; also gets an LCD window
    BitmapList, // a picture that other controls may lie on
    Overlay,    // a picture on clear ground that prints over the background (changing names)
    Slider,
    AnalogLed,
    PageButton,
    List,
    Graph,      // envelope, LFO and formant graphs
    DropArea,   // a drop receiver; handles and controls may lie inside it
    DragHandle, // a grip the user drags a part of the program by
    Panel       // a layer of its own laid over this background (the effect panels)
};

// Where the printed legend of a control goes.
// Inside: on the control's own face, which is clear there (an LED right of its lamp, a shared
// plain button's tinted face).
enum class Side { None, Above, Below, Left, Right, Inside };

struct Placement {
    int control; // index in the layer's control list, -1 for an area that is no control
    Kind kind;
    const char* image; // the shared image or font it draws with, nullptr for none
    Rect rect;
    bool visible;       // false: created hidden, never shown, always empty or outside the layer
    int stack;          // non-zero: shares its place with the entries of the same stack
    const char* legend; // printed on the background; nullptr for none
    Side side;
};

// A printed frame around a section, its title cut into the top edge.
struct Frame {
    const char* title; // nullptr: a plain frame
    Rect rect;
};

// Text printed on a background that belongs to no control (headings, units, scale marks).
struct Label {
    const char* text;
    int x;
    int y; // top left of a box of 6 pixels per character and 9 high
};

struct WindowPlacement {
    const char* window; // the window or layer class that shows the background
    const char* background;
    const char* title; // the nameplate at the top left, nullptr for none
    int width;
    int height;
    std::span<const Placement> controls;
    std::span<const Frame> frames;
    std::span<const Label> labels;
    std::span<const Rect> displays; // LCD windows that hold several display lines
    bool logo;                      // the layer draws the shared logo at the top right
};

// The nameplate's box: large capitals at the top left.
constexpr int kTitleCharWidth = 9;
constexpr int kTitleHeight = 14;
constexpr Rect titleRect(const char* title) {
    return {12, 8, textLength(title) * kTitleCharWidth, kTitleHeight};
}

// A legend box is five pixels a character and nine high; the renderer keeps the text inside it.
constexpr int kLegendCharWidth = 5;
constexpr int kLegendHeight = 9;
// Gap between a control and its legend: a legend beside a field just clears its LCD rim.
constexpr int kLegendGap = 3;

// Legends may hold two lines, split by '\n'.
constexpr int legendLines(const char* s) {
    int lines = (s != nullptr && s[0] != '\0') ? 1 : 0;
    for (int i = 0; s != nullptr && s[i] != '\0'; ++i) {
        lines += s[i] == '\n' ? 1 : 0;
    }
    return lines;
}

constexpr int legendColumns(const char* s) {
    int longest = 0;
    int n = 0;
    for (int i = 0; s != nullptr && s[i] != '\0'; ++i) {
        n = s[i] == '\n' ? 0 : n + 1;
        longest = n > longest ? n : longest;
    }
    return longest;
}

constexpr Rect legendBox(const char* text, int x, int y) {
    return {x, y, legendColumns(text) * kLegendCharWidth, legendLines(text) * kLegendHeight};
}

// A knob's frame has its own margin round the scale, so its legend sits right against it; an
// LED's legend sits close beside it; everything else keeps clear of the LCD windows' rims.
constexpr int legendGap(Kind k, Side side) {
    const bool beside = side == Side::Left || side == Side::Right;
    if (k == Kind::Knob) {
        return beside ? kLegendGap : 0;
    }
    if (k == Kind::Led) {
        return 2;
    }
    // Beside a field the legend keeps a little more air than its rim.
    return beside ? kLegendGap + 2 : kLegendGap;
}

// The clear part of a control's face that an inside legend is printed on.
constexpr int kLampWidth = 12;
constexpr Rect insideRect(Kind k, const Rect& r) {
    if (k == Kind::Led) {
        return {r.x + kLampWidth, r.y + (r.h - kLegendHeight) / 2, r.w - kLampWidth - 1,
                kLegendHeight};
    }
    return {r.x + 2, r.y + (r.h - kLegendHeight) / 2, r.w - 4, kLegendHeight};
}
// An inside legend may be squeezed to this many pixels a character, no narrower.
constexpr int kSqueezedCharWidth = 4;

// The box the legend of p is printed in: centred above or below the control, or beside it,
// vertically centred.
constexpr Rect legendRect(const Placement& p) {
    const int w = legendColumns(p.legend) * kLegendCharWidth;
    const int h = legendLines(p.legend) * kLegendHeight;
    const int gap = legendGap(p.kind, p.side);
    const Rect& r = p.rect;
    switch (p.side) {
    case Side::Above:
        return {r.x + (r.w - w) / 2, r.y - gap - h, w, h};
    case Side::Below:
        return {r.x + (r.w - w) / 2, r.bottom() + gap, w, h};
    case Side::Left:
        return {r.x - gap - w, r.y + (r.h - h) / 2, w, h};
    case Side::Right:
        return {r.right() + gap, r.y + (r.h - h) / 2, w, h};
    case Side::Inside:
        return insideRect(p.kind, r);
    case Side::None:
        break;
    }
    return {r.x, r.y, 0, 0};
}

// The recessed window printed around a text field.
constexpr Rect lcdWindowRect(const Rect& field) {
    return field.adjusted(-2, -2, 2, 2);
}

// Controls the Parts lay on top of others: pictures and drop areas lie under what they hold.
constexpr bool isUnderlay(Kind k) {
    return k == Kind::BitmapList || k == Kind::Overlay || k == Kind::DropArea;
}

// The logo's place: right edge − 220, y 4.
constexpr int kLogoWidth = 200;
constexpr int kLogoHeight = 24;
constexpr Rect logoRect(int windowWidth) {
    return {windowWidth - 220, 4, kLogoWidth, kLogoHeight};
}

// Value fields get a window each, unless they sit in one of the window's displays.
constexpr bool insideDisplay(const WindowPlacement& w, const Rect& r) {
    for (const Rect& d : w.displays) {
        if (d.contains(r)) {
            return true;
        }
    }
    return false;
}
constexpr bool hasLcdWindow(const WindowPlacement& w, const Placement& p) {
    return p.visible && p.kind == Kind::EditText && !insideDisplay(w, p.rect);
}

} // namespace q7::placement
