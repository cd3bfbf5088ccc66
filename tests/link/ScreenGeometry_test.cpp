/*
 * Checks the desktop rectangle arithmetic, the choice between screen and frame area as the
 * desktop, and where the logo is drawn. The last two tests put local objects into global state and
 * undo that at the end, since the widget and the bitmap die with the test.
 */
#include "ScreenGeometry.h"

#include "BmpPixels.h"
#include "CIxoBmp.h"
#include "CIxoOffscreenContext.h"
#include "IxoMouseQt.h"
#include "SGlobal.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

void ExpectRect(const tagIxoRect& r, int left, int top, int right, int bottom) {
    EXPECT_EQ(r.left, left);
    EXPECT_EQ(r.top, top);
    EXPECT_EQ(r.right, right);
    EXPECT_EQ(r.bottom, bottom);
}

TEST(ScreenGeometry, DesktopEdgesAreTruncatedAfterTheSums) {
    ExpectRect(MakeDesktopRect(0, 22, 640.5, 457.5), 0, 22, 640, 479);
    // Here the order shows: 0.75 + 10.5 = 11.25 gives a right edge of 11, while truncating each
    // part first would give 10.
    ExpectRect(MakeDesktopRect(0.75, 0.5, 10.5, 10.75), 0, 0, 11, 11);
    ExpectRect(MakeDesktopRect(0, 0, 1440, 900), 0, 0, 1440, 900);
}

TEST(ScreenGeometry, DesktopIsTheFrameAreaOnceItExistsElseTheScreen) {
    tagIxoRect rect{};
    GetDesktopRect(&rect);
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    // Edges are built from left plus width because QRect::right() returns one less than that.
    ExpectRect(rect, available.left(), available.top(), available.left() + available.width(),
               available.top() + available.height());

    QWidget area;
    area.resize(700, 450);
    IxoSetScreenWidget(&area);
    GetDesktopRect(&rect);
    ExpectRect(rect, 0, 0, 700, 450);
    tagIxoRect client{};
    GetFrameClientRect(&client);
    ExpectRect(client, 0, 0, 700, 450);
    IxoSetScreenWidget(nullptr);
}

TEST(ScreenGeometry, LogoSitsAt220FromTheRightEdgeAnd4Down) {
    CIxoBmp logo;
    ASSERT_TRUE(logo.Create(6, 3));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 6; ++x)
            BmpSetPixel(&logo, x, y, 0xFF102030);
    CIxoOffscreenContext context(600, 20);
    CIxoBmp* saved = g_sGlobal.m_apBmp[SGlobal::kLogoBitmap];

    g_sGlobal.m_apBmp[SGlobal::kLogoBitmap] = nullptr;
    DrawLogo(&context, 600); // nothing to draw, nothing breaks

    g_sGlobal.m_apBmp[SGlobal::kLogoBitmap] = &logo;
    DrawLogo(&context, 600);
    CIxoBmp* out = context.GetBmp();
    // The 6 by 3 logo starts at 600 - 220 = 380, so it covers columns 380 to 385 and rows 4 to 6;
    // these two are opposite corners.
    EXPECT_EQ(BmpPixel(out, 380, 4), 0xFF102030u);
    EXPECT_EQ(BmpPixel(out, 385, 6), 0xFF102030u);
    // One pixel beyond each of the four sides must still be 0, the value of the untouched context.
    EXPECT_EQ(BmpPixel(out, 379, 4), 0u);
    EXPECT_EQ(BmpPixel(out, 380, 3), 0u);
    EXPECT_EQ(BmpPixel(out, 386, 6), 0u);
    EXPECT_EQ(BmpPixel(out, 385, 7), 0u);
    g_sGlobal.m_apBmp[SGlobal::kLogoBitmap] = saved;
}

} // namespace
