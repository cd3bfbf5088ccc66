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

TEST(StartupPlacement, ToolWindowsFromTheirSavedPlaces) {
    const tagIxoRect client{0, 0, 1000, 700};
    const struct {
        bool monitor;
        int savedX, savedY;
        int x, y;
    } cases[] = {
        {true, -1, -1, 406, 197},                             // the default place
        {true, 900, 600, 406, 503},                           // beyond the edges: pulled back
        {true, -7, -3, 0, 0},                                 // saved off the top left
        {true, 20, 30, 20, 30},      {false, -1, -1, 406, 0}, // the log sits at the top by default
        {false, 900, 600, 406, 503},
    };
    for (const auto& c : cases) {
        const tagIxoPoint p = c.monitor ? PlaceMidiMonitorWindow(c.savedX, c.savedY, client)
                                        : PlaceLogWindow(c.savedX, c.savedY, client);
        EXPECT_EQ(p.x, c.x) << c.monitor << " " << c.savedX;
        EXPECT_EQ(p.y, c.y) << c.monitor << " " << c.savedY;
    }
    // A client narrower than the window: the default stays where it is, a saved place not.
    EXPECT_EQ(PlaceMidiMonitorWindow(-1, -1, {0, 0, 500, 100}).x, -94);
    EXPECT_EQ(PlaceMidiMonitorWindow(10, 10, {0, 0, 500, 100}).x, 0);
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
