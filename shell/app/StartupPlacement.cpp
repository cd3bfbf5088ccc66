#include "StartupPlacement.h"

#include <algorithm>

namespace {
// The tool windows' box in window coordinates: 594 wide, 175 high under the title bar.
constexpr int kToolWindowWidth = 594;
constexpr int kToolWindowHeight = 175 + kIxoWindowTitleHeight;

// How far the drawn frame reaches out of that box on each side.
tagIxoFrameBorder Overhang(const tagIxoFrameBorder& border) {
    return {border.left, border.top - kIxoWindowTitleHeight, border.right, border.bottom};
}

int DefaultToolWindowX(const tagIxoRect& client, const tagIxoFrameBorder& out) {
    return client.right - kToolWindowWidth - out.right;
}

// Where a saved place is pulled to: the whole frame inside the client rectangle.
tagIxoPoint ClampToolWindow(int savedX, int savedY, tagIxoPoint byDefault, const tagIxoRect& client,
                            const tagIxoFrameBorder& out) {
    return {PlaceToolWindow(savedX, byDefault.x, client.left + out.left,
                            DefaultToolWindowX(client, out)),
            PlaceToolWindow(savedY, byDefault.y, client.top + out.top,
                            client.bottom - kToolWindowHeight - out.bottom)};
}
} // namespace

tagFrameRect ClampFrameRect(tagFrameRect r, int width, int height) {
    if (r.x + r.w > width)
        r.x = width - r.w;
    if (r.y + r.h > height)
        r.y = height - r.h;
    r.x = std::max(r.x, 0);
    r.y = std::max(r.y, 0);
    if (r.x + r.w > width)
        r.w = width - r.x;
    if (r.y + r.h > height)
        r.h = height - r.y;
    return r;
}

int PlaceToolWindow(int saved, int defaultPlace, int low, int high) {
    if (saved == -1)
        return defaultPlace;
    return std::max(std::min(saved, high), low);
}

tagIxoPoint PlaceLogWindow(int savedX, int savedY, const tagIxoRect& client,
                           const tagIxoFrameBorder& border) {
    const tagIxoFrameBorder out = Overhang(border);
    // The top right corner of the client rectangle.
    const tagIxoPoint byDefault{DefaultToolWindowX(client, out), client.top + out.top};
    return ClampToolWindow(savedX, savedY, byDefault, client, out);
}

tagIxoPoint PlaceMidiMonitorWindow(int savedX, int savedY, const tagIxoRect& client,
                                   const tagIxoFrameBorder& border) {
    const tagIxoFrameBorder out = Overhang(border);
    // Right under the status log's default place, frame to frame.
    const int logBottom = client.top + out.top + kToolWindowHeight + out.bottom;
    const tagIxoPoint byDefault{DefaultToolWindowX(client, out), logBottom + out.top};
    return ClampToolWindow(savedX, savedY, byDefault, client, out);
}

tagIxoPoint PlaceVersionInfoWindow(const tagIxoRect& client) {
    const int x = std::min(client.right - 300, (client.right - client.left) / 2 - 150);
    const int y = std::min(client.bottom - 322, (client.bottom - client.top) / 2 - 150);
    return {std::max(x, 0), std::max(y, 0)};
}
