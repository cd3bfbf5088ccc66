// Renders a window with two layers and a few controls to a PNG in the build folder
// (bin/screenshots/window_layers.png), for a person to look at.
#include "CIxoBmp.h"
#include "CIxoDrawContext.h"
#include "CIxoOffscreenContext.h"
#include "RecordingControl.h"
#include "TestWindow.h"
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <gtest/gtest.h>

namespace {

// A round control for the picture, drawn in the coordinates of the layer it is added to.
class CDial : public CIxoControl {
public:
    CDial(tagIxoRect rect, uint32_t colour) : m_uColour(colour) {
        m_sRect = rect;
        m_bCreated = m_bVisible = true;
    }
    void Draw(CIxoDrawContext* context) override {
        // The radius comes from the width alone, so the rectangle should be square. At 40 by 40, r
        // is 20 and the circle gets radius 19, which leaves a pixel for the frame drawn after it.
        const float r = static_cast<float>(m_sRect.right - m_sRect.left) / 2.0f;
        context->SetBrushColor(m_uColour);
        context->FillCircle(static_cast<float>(m_sRect.left) + r,
                            static_cast<float>(m_sRect.top) + r, r - 1.0f);
        context->SetPenColor(0xFFFFFFFF);
        context->FrameRect(m_sRect.left, m_sRect.top, m_sRect.right - m_sRect.left,
                           m_sRect.bottom - m_sRect.top);
    }

private:
    uint32_t m_uColour;
};

TEST(WindowScreenshotTest, TwoLayersAndControls) {
    EventLog log;
    auto* window = new CTestWindow(&log);
    ASSERT_TRUE(window->Create("Screenshot", 0, 0, 240, 160, 9, nullptr, nullptr, nullptr));
    CRecordingLayer back(&log, "back"), panel(&log, "panel");
    ASSERT_TRUE(back.Create(0, 0, 240, 160, window));
    ASSERT_TRUE(panel.Create(120, 20, 100, 120, window));
    CIxoOffscreenContext* bg = back.GetOffscreenContext();
    for (int y = 0; y < 160; y += 8) {
        // Twenty bands, each 8 rows high, run from grey to teal. Red stays 0x20, while green and
        // blue grow with y up to 0x20 + 0x98 = 0xB8 in the last band, so no channel carries into
        // the next.
        bg->SetBrushColor(0xFF000000u | static_cast<uint32_t>(y * 0x000101 + 0x202020));
        bg->FillRect(0, y, 240, 8);
    }
    // Alpha 0xA0 is 160 of 255, about 63 percent, so the bands stay visible through the panel.
    panel.GetOffscreenContext()->SetBrushColor(0xA0203080);
    panel.GetOffscreenContext()->FillRect(0, 0, 100, 120);

    CRecordingControl led(&log, "led", {20, 20, 60, 40}, 0xFFE03020);
    CDial dial1({20, 60, 60, 100}, 0xFF30C060);
    // Panel coordinates: with the panel at 120,20 this dial covers 140..179 by 60..99 in the
    // window.
    CDial dial2({20, 40, 60, 80}, 0xFFF0D040);
    CRecordingControl hidden(&log, "hidden", {70, 20, 110, 40}, 0xFF00FFFF);
    back.AddControl(&led, false);
    back.AddControl(&dial1, false);
    panel.AddControl(&dial2, false);
    back.AddControl(&hidden, false);
    // Hidden before the loop below, which updates this control along with the others; its cyan
    // must still not reach the picture.
    hidden.Hide(false);
    for (CIxoControl* c : {static_cast<CIxoControl*>(&led), static_cast<CIxoControl*>(&dial1),
                           static_cast<CIxoControl*>(&dial2), static_cast<CIxoControl*>(&hidden)})
        c->Update(false, false);
    back.Show(false);
    panel.Show(false);
    window->FlushUpdateRect();
    window->Update(nullptr);

    CIxoBmp* image = window->GetImage();
    // This QImage constructor only borrows the window's pixels. The copy gives the shot its own
    // memory, independent of later changes to the window image.
    const QImage shot = QImage(image->GetPixelPtr(), image->GetWidth(), image->GetHeight(),
                               image->GetRowBytes(), QImage::Format_ARGB32)
                            .copy();
    const QString folder = QCoreApplication::applicationDirPath() + "/screenshots";
    QDir().mkpath(folder);
    const QString path = folder + "/window_layers.png";
    ASSERT_TRUE(shot.save(path));
    // Reads the file back, so the checks below cover what was saved and not just what was in
    // memory.
    const QImage reread(path);
    EXPECT_EQ(reread.size(), QSize(240, 160));
    EXPECT_EQ(reread.pixel(40, 30), 0xFFE03020u);          // the LED on the back layer
    EXPECT_NE(reread.pixel(90, 30), 0xFF00FFFFu);          // the hidden control drew nothing
    // Both points lie in row 100 and so in the same band; the first is under the panel, just below
    // the dial, and the second is bare background. A difference can therefore come only from the
    // panel.
    EXPECT_NE(reread.pixel(150, 100), shot.pixel(0, 100)); // the panel tints what is under it

    // The layers are locals and go out of scope before the log does, so the window releases them
    // first, then they are destroyed, and the window last.
    window->RemoveAllLayers(false);
    back.Destroy();
    panel.Destroy();
    window->Destroy();
}

} // namespace
