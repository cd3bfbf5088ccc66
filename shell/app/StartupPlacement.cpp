#include "StartupPlacement.h"

#include <algorithm>

namespace {
// The tool windows' default distance from the client's right and bottom edges.
constexpr int kToolWindowRight = 594;
constexpr int kToolWindowBottom = 197;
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

int PlaceToolWindow(int saved, int defaultPlace, int limit) {
    if (saved == -1)
        return defaultPlace;
    return std::max(std::min(saved, limit), 0);
}

tagIxoPoint PlaceMidiMonitorWindow(int savedX, int savedY, const tagIxoRect& client) {
    return {
        PlaceToolWindow(savedX, client.right - kToolWindowRight, client.right - kToolWindowRight),
        PlaceToolWindow(savedY, kToolWindowBottom, client.bottom - kToolWindowBottom)};
}

tagIxoPoint PlaceLogWindow(int savedX, int savedY, const tagIxoRect& client) {
    return {
        PlaceToolWindow(savedX, client.right - kToolWindowRight, client.right - kToolWindowRight),
        PlaceToolWindow(savedY, 0, client.bottom - kToolWindowBottom)};
}

tagIxoPoint PlaceVersionInfoWindow(const tagIxoRect& client) {
    const int x = std::min(client.right - 300, (client.right - client.left) / 2 - 150);
    const int y = std::min(client.bottom - 322, (client.bottom - client.top) / 2 - 150);
    return {std::max(x, 0), std::max(y, 0)};
}
