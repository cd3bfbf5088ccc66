#include "StartupPlacement.h"

#include <array>
#include <gtest/gtest.h>

#include "CY7460SplashLayer.h"
#include "CY7460SplashWindow.h"

TEST(StartupPlacement, FrameIsPulledIntoTheDesktop) {
    const struct {
        tagFrameRect saved;
        int width, height;
        tagFrameRect clamped;
    } cases[] = {
        {{100, 100, 800, 600}, 1024, 768, {100, 100, 800, 600}},
        {{900, 100, 800, 600}, 1024, 768, {224, 100, 800, 600}},
        {{100, 100, 1200, 600}, 1024, 768, {0, 100, 1024, 600}},
        {{-50, 700, 400, 900}, 1024, 768, {0, 0, 400, 768}},
    };
    for (const auto& c : cases) {
        const tagFrameRect r = ClampFrameRect(c.saved, c.width, c.height);
        EXPECT_EQ((std::array{r.x, r.y, r.w, r.h}),
                  (std::array{c.clamped.x, c.clamped.y, c.clamped.w, c.clamped.h}))
            << c.saved.x << "," << c.saved.y << " " << c.saved.w << "x" << c.saved.h;
    }
}

// The frame the window coordinates assume, and one drawn with 4-pixel borders and a title bar
// two pixels taller.
constexpr tagIxoFrameBorder kAssumed{0, kIxoWindowTitleHeight, 0, 0};
constexpr tagIxoFrameBorder kDrawn{4, kIxoWindowTitleHeight + 2, 4, 4};

TEST(StartupPlacement, ToolWindowsFromTheirSavedPlaces) {
    const tagIxoRect client{0, 0, 1000, 700};
    const struct {
        bool monitor;
        const tagIxoFrameBorder& border;
        int savedX, savedY;
        int x, y;
    } cases[] = {
        {true, kAssumed, -1, -1, 406, 197},   // the default place
        {true, kAssumed, 900, 600, 406, 503}, // beyond the edges: pulled back
        {true, kAssumed, -7, -3, 0, 0},       // saved off the top left
        {true, kAssumed, 20, 30, 20, 30},
        {false, kAssumed, -1, -1, 406, 0}, // the log sits at the top by default
        {false, kAssumed, 900, 600, 406, 503},
        // A drawn frame stays inside as well: the borders and the taller title bar are room
        // the window keeps from the edges.
        {true, kDrawn, -1, -1, 402, 205},
        {true, kDrawn, 900, 600, 402, 499},
        {true, kDrawn, -7, -3, 4, 2},
        {true, kDrawn, 20, 30, 20, 30},
        {false, kDrawn, -1, -1, 402, 2},
        {false, kDrawn, 900, 600, 402, 499},
    };
    for (const auto& c : cases) {
        const tagIxoPoint p = c.monitor
                                  ? PlaceMidiMonitorWindow(c.savedX, c.savedY, client, c.border)
                                  : PlaceLogWindow(c.savedX, c.savedY, client, c.border);
        EXPECT_EQ(p.x, c.x) << c.monitor << " " << c.savedX << " border " << c.border.left;
        EXPECT_EQ(p.y, c.y) << c.monitor << " " << c.savedY << " border " << c.border.left;
    }
    // A client narrower than the window: the default stays where it is, a saved place not.
    EXPECT_EQ(PlaceMidiMonitorWindow(-1, -1, {0, 0, 500, 100}, kAssumed).x, -94);
    EXPECT_EQ(PlaceMidiMonitorWindow(10, 10, {0, 0, 500, 100}, kAssumed).x, 0);
    EXPECT_EQ(PlaceMidiMonitorWindow(-1, -1, {0, 0, 500, 100}, kDrawn).x, -98);
    EXPECT_EQ(PlaceMidiMonitorWindow(10, 10, {0, 0, 500, 100}, kDrawn).x, 4);
}

TEST(StartupPlacement, DefaultToolWindowsAreWhollyInsideOneUnderTheOther) {
    const tagIxoRect client{0, 0, 1580, 1100};
    for (const tagIxoFrameBorder& b :
         {kAssumed, kDrawn, tagIxoFrameBorder{1, 18, 2, 3}, tagIxoFrameBorder{6, 30, 6, 6}}) {
        // The drawn frame of a 594 x 175 window placed at p.
        auto frame = [&b](tagIxoPoint p) {
            const int top = p.y + kIxoWindowTitleHeight;
            return std::array{p.x - b.left, top - b.top, p.x + 594 + b.right, top + 175 + b.bottom};
        };
        const auto log = frame(PlaceLogWindow(-1, -1, client, b));
        const auto monitor = frame(PlaceMidiMonitorWindow(-1, -1, client, b));
        EXPECT_EQ(log[1], 0) << b.top;              // the top edge
        EXPECT_EQ(log[2], client.right) << b.right; // the right edge
        EXPECT_EQ(monitor[2], client.right) << b.right;
        EXPECT_EQ(monitor[1], log[3]) << b.bottom; // frame to frame
        for (const auto& f : {log, monitor})
            EXPECT_GE(f[0], 0) << b.left;
    }
}

TEST(StartupPlacement, VersionWindowNearTheMiddle) {
    const struct {
        tagIxoRect client;
        int x, y;
    } cases[] = {
        {{0, 0, 1000, 700}, 350, 200},
        {{0, 0, 400, 400}, 50, 50},
        {{0, 0, 200, 200}, 0, 0},
        {{0, 0, 1001, 701}, 350, 200}, // halves rounded toward zero
    };
    for (const auto& c : cases) {
        const tagIxoPoint p = PlaceVersionInfoWindow(c.client);
        EXPECT_EQ(p.x, c.x) << c.client.right;
        EXPECT_EQ(p.y, c.y) << c.client.bottom;
    }
}

TEST(SplashWindow, CentredOnTheDesktopWithTheVersionEndingAt395) {
    const tagIxoPoint place = CY7460SplashWindow::PlaceOnDesktop({0, 0, 1280, 800});
    EXPECT_EQ(place.x, 440);
    EXPECT_EQ(place.y, 250);
    EXPECT_EQ(CY7460SplashLayer::TextLeft("Version 1.0.2"), 317);
}
