#pragma once
// Where a window's controls sit on its background: one table per window, plain data that both
// the artwork generator (to print the legends in the right places) and the window tests (to
// compare the real controls with it) read.

#include <cstddef>
#include <span>

namespace q7art {

/// One control: its name in the window, the shared image it shows (empty for text and drawn
/// controls) and its rectangle in the window's client coordinates.
struct PlacementItem {
    const char* control;
    const char* image;
    int x, y, w, h;
};

/// A window's background with the controls on it.
struct WindowPlacement {
    const char* window;     // the window's class
    const char* background; // its background image
    int width, height;      // client size
    std::span<const PlacementItem> items;
};

} // namespace q7art
