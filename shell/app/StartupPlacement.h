#pragma once
#include "CIxoMdiChildWindow.h"
#include "IxoUtil.h"

// Where the start-up puts the frame and the tool windows. Pure arithmetic, main thread or not.

struct tagFrameRect {
    int x, y, w, h;
};

/// The saved frame rectangle pulled into a width x height desktop: first moved left and up,
/// then not above or left of 0, then cut to the desktop.
tagFrameRect ClampFrameRect(tagFrameRect rect, int width, int height);

/// A tool window's place from the saved value (-1: the default place): min(saved, high), not
/// below low.
int PlaceToolWindow(int saved, int defaultPlace, int low, int high);
/// The status log (594 x 175 under its title bar) at the client's top right corner by default,
/// with the whole of its drawn frame (border) inside the client rectangle; a saved place is
/// pulled inside as well. With the border the window coordinates assume (no sides, the title
/// bar of kIxoWindowTitleHeight) that is (R - 594, 0), within (0, 0) .. (R - 594, B - 197).
tagIxoPoint PlaceLogWindow(int savedX, int savedY, const tagIxoRect& client,
                           const tagIxoFrameBorder& border);
/// The MIDI monitor right under the status log's default place, (R - 594, 197) with the
/// assumed border; a saved place is pulled inside as the status log's is.
tagIxoPoint PlaceMidiMonitorWindow(int savedX, int savedY, const tagIxoRect& client,
                                   const tagIxoFrameBorder& border);
/// The version window near the middle of the client rectangle.
tagIxoPoint PlaceVersionInfoWindow(const tagIxoRect& client);
