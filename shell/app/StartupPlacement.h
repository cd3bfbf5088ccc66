#pragma once
#include "IxoUtil.h"

// Where the start-up puts the frame and the tool windows. Pure arithmetic, main thread or not.

struct tagFrameRect {
    int x, y, w, h;
};

/// The saved frame rectangle pulled into a width x height desktop: first moved left and up,
/// then not above or left of 0, then cut to the desktop.
tagFrameRect ClampFrameRect(tagFrameRect rect, int width, int height);

/// Monitor and status-log place from the saved value (-1: the default place) against the frame
/// client rectangle: min(saved, limit), not below 0.
int PlaceToolWindow(int saved, int defaultPlace, int limit);
/// The MIDI monitor at (R - 594, 197) by default, within (R - 594, B - 197).
tagIxoPoint PlaceMidiMonitorWindow(int savedX, int savedY, const tagIxoRect& client);
/// The status log at (R - 594, 0) by default, within (R - 594, B - 197).
tagIxoPoint PlaceLogWindow(int savedX, int savedY, const tagIxoRect& client);
/// The version window near the middle of the client rectangle.
tagIxoPoint PlaceVersionInfoWindow(const tagIxoRect& client);
