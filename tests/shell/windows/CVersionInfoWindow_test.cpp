/*
 * Opens the version window through the application and checks its life and its picture. Opening it
 * again while it is there brings the same window to the front; after a close, the next opening
 * makes a new window with a new number. The drawing test composes the expected picture itself and
 * compares it with the layer pixel by pixel.
 */
#include "AppBitmaps.h"
#include "CIxoDrawContext.h"
#include "CToolLayer.h"
#include "ToolWindowFixture.h"

#include <QApplication>
#include <QMdiArea>

namespace {

using VersionInfoTest = ToolWindowFixture;

TEST_F(VersionInfoTest, TheAboutCommandTwiceLeavesOneWindowInFront) {
    TestApp().OpenVersionInfoWindow();
    CVersionInfoWindow* first = g_sGlobal.m_pVersionInfoWindow;
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetWindowId().m_uWindowKind, uint32_t(WINKIND_OTHER));
    EXPECT_EQ(first->GetMainLayer()->GetWindowId().m_uLayerKind, uint32_t(LAYERKIND_WINDOW));
    // Not on the bus.
    EXPECT_EQ(m_bus.FindWindow(first->GetWindowId(), 0x3F), nullptr);

    TestApp().OpenLogWindow(); // something else in front
    TestApp().OpenVersionInfoWindow();
    EXPECT_EQ(g_sGlobal.m_pVersionInfoWindow, first);
    int versions = 0;
    // The global pointer alone would not reveal a second window, so the sub-windows with this
    // title are counted.
    for (QWidget* w : QApplication::allWidgets())
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w); sub && sub->windowTitle() == "Version") {
            ++versions;
            EXPECT_EQ(sub->mdiArea()->activeSubWindow(), sub);
        }
    EXPECT_EQ(versions, 1);

    // Read before the close, after which first must not be used. If the second command had built a
    // window, it would have taken a number too and the difference below would exceed 2.
    const uint32_t number = first->GetWindowId().m_uLibrary;
    CloseBox("Version");
    EXPECT_EQ(g_sGlobal.m_pVersionInfoWindow, nullptr);
    TestApp().OpenVersionInfoWindow();
    ASSERT_TRUE(g_sGlobal.m_pVersionInfoWindow);
    // The log window took the number after the first version window's.
    EXPECT_EQ(g_sGlobal.m_pVersionInfoWindow->GetWindowId().m_uLibrary, number + 2);
}

TEST_F(VersionInfoTest, DrawsThePictureAndTheVersion) {
    TestApp().OpenVersionInfoWindow();
    ASSERT_TRUE(g_sGlobal.m_pVersionInfoWindow);
    CBaseLayer* layer = g_sGlobal.m_pVersionInfoWindow->GetMainLayer();
    Tick();
    // What the layer should show: the picture with "Version 1.0.2" at (7, 286).
    CIxoBmp expected;
    ASSERT_TRUE(expected.Create(300, 300));
    CIxoDrawContext context(&expected);
    // The picture fills the whole bitmap, so it has to be copied before the text is drawn over it.
    context.CopyBmp(0, 0, 300, 300, AppBitmap("BG_VersionInfo"), 0, 0);
    context.DrawBmpText(7, 286, "Version 1.0.2", 13, AppBitmap("LcdCharWhite"), 0, 0);
    EXPECT_TRUE(SameAs(layer, &expected, 0, 0, 300, 300));
    // Compares the text's 78 x 9 pixels, 13 characters of 6, with a strip 16 pixels higher.
    EXPECT_NE(Area(layer, 7, 286, 78, 9), Area(layer, 7, 270, 78, 9)); // the text is there
}

} // namespace
