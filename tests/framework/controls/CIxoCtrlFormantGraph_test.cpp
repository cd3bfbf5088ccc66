/*
 * Checks a sixteen-band waterfall graph against coordinates worked out by hand. The fixture
 * creates the graph from one record, hands it level bytes, lets Calc turn them into points and
 * draws through a context that logs moves and lines while passing them on to a bitmap. Data is
 * merely stored until Calc runs, and a draw before that gives the axes alone. The remaining tests
 * look at pixels in and around the box and at records on the edge of what Create accepts.
 */
#include "BmpPixels.h"
#include "CIxoCtrlFormantGraph.h"
#include "ControlTestSupport.h"
#include <array>

namespace {

constexpr uint32_t kLine = 0xFFFFFFFF;
constexpr uint32_t kAxis = 0xFFAA2200;
constexpr int kLeft = 10;
constexpr int kTopY = 5;
constexpr int kBottom = kTopY + 296 - 1; // y0, the front baseline

using Levels = std::array<uint8_t, CIxoCtrlFormantGraph::kDataSize>;

// The formant-motion page's record, moved by (10, 5).
tagIxoCtrlFormantGraphParam PageRecord() {
    // Band 15 is shifted by 15 * 5 = 75 columns and 15 * 13 = 195 rows against band 0, which
    // leaves 500 - 75 = 425 columns for the points of a band.
    return {kLeft, kTopY, 500, 296, nullptr, 0, 0, 100, 5, 13, kLine, kAxis};
}

// Draws into its bitmap and logs every move and line with the pen's colour.
class CRecordingContext : public CIxoDrawContext {
public:
    using CIxoDrawContext::CIxoDrawContext;
    using CIxoDrawContext::LineTo;
    using CIxoDrawContext::MoveTo;
    void MoveTo(int x, int y) override {
        // A move is logged with colour 0, so it compares equal whatever pen is set at that moment.
        m_log.push_back({'M', x, y, 0});
        CIxoDrawContext::MoveTo(x, y);
    }
    void LineTo(int x, int y) override {
        m_log.push_back({'L', x, y, GetPenColor()});
        CIxoDrawContext::LineTo(x, y);
    }
    struct Step {
        char what;
        int x, y;
        uint32_t colour;
        bool operator==(const Step&) const = default;
    };
    std::vector<Step> m_log;
};

class FormantTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_bmp.Create(520, 310));
        auto param = PageRecord();
        ASSERT_TRUE(m_graph.Create(&param, 0, 0));
        m_graph.Show(false);
    }
    void Load(const Levels& levels, int frames) {
        // The frame count goes in before the bytes, and Calc comes last because SetPtrValue leaves
        // the points invalid.
        m_graph.SetDataSize(frames);
        m_graph.SetPtrValue(const_cast<uint8_t*>(levels.data()), false);
        m_graph.Calc(false);
    }
    void Draw() {
        m_context.m_log.clear();
        m_graph.Draw(&m_context);
    }
    int Alpha(int x, int y) { return int(BmpPixel(&m_bmp, x, y) >> 24); }

    CIxoBmp m_bmp;
    CRecordingContext m_context{&m_bmp};
    CIxoCtrlFormantGraph m_graph;
};

TEST_F(FormantTest, WaterfallRunsBackToFrontWithFadingBands) {
    EXPECT_EQ(m_graph.GetNumPoints(), 425);
    EXPECT_EQ(m_graph.GetPlotHeight(), 100);
    Levels levels{};
    // Levels are filled in for 750 frames although 375 are loaded, so reading past the frame count
    // would show as heights where baselines are expected.
    for (int f = 0; f < 750; ++f)
        for (int b = 0; b < 16; ++b)
            levels[16 * f + b] = uint8_t((f * 7 + b * 13) % 256);
    Load(levels, 375);
    Draw();

    using Step = CRecordingContext::Step;
    std::vector<Step> expected = {{'M', kLeft + 425, kBottom, 0},
                                  {'L', kLeft, kBottom, kAxis},
                                  {'L', kLeft + 75, kBottom - 195, kAxis}};
    for (int b = 15; b >= 0; --b) {
        // The alpha falls by 12 per band towards the back: 75 + 12 * 15 = 255 for band 0, and 75
        // for band 15.
        const uint32_t pen = (kLine & 0x00FFFFFF) | uint32_t(75 + 12 * (15 - b)) << 24;
        const int xb = kLeft + 5 * b;
        const int yb = kBottom - 13 * b;
        expected.push_back({'M', xb, yb, 0});
        for (int k = 0; k < 425; ++k) {
            // 425 points are spread over 750 frames, so frames are skipped: point 1 takes frame 1,
            // point 2 frame 3, point 424 frame 748.
            const int f = k * 750 / 425;
            const int height = f < 375 ? levels[16 * f + b] * 100 / 255 : 0;
            // Point 0 straight up from the baseline, then one column per point.
            expected.push_back({'L', xb + k, yb - height, pen});
        }
    }
    // Three axis entries and 16 bands of one move and 425 lines make 6819. The size is asserted
    // first, so the fixed indexes below exist.
    ASSERT_EQ(m_context.m_log.size(), expected.size());
    EXPECT_TRUE(m_context.m_log == expected);
    EXPECT_EQ(m_context.m_log[4].colour >> 24, 75u);      // the last band, at the back
    EXPECT_EQ(m_context.m_log.back().colour >> 24, 255u); // band 0, in front
    EXPECT_EQ(m_context.m_log[3].y, kBottom - 195);       // band 15 starts 195 up
}

TEST_F(FormantTest, LevelsScaleToThePlotHeight) {
    Levels levels;
    levels.fill(255);
    // The scaling cuts downwards: 1 * 100 / 255 is 0, so the faintest level stays on the baseline,
    // and 128 * 100 / 255 is 50.
    levels[16 * 0 + 3] = 1;
    levels[16 * 0 + 4] = 128;
    Load(levels, 375);
    EXPECT_EQ(m_graph.GetPointHeight(0, 0), 100);
    EXPECT_EQ(m_graph.GetPointHeight(3, 0), 0);
    EXPECT_EQ(m_graph.GetPointHeight(4, 0), 50);
    // 375 of 750 frames: the left half of the plot, then the baselines.
    EXPECT_EQ(m_graph.GetPointHeight(0, 212), 100);
    // Point 212 maps to frame 212 * 750 / 425 = 374, the last one loaded; point 213 maps to frame
    // 375, which counts as level 0.
    EXPECT_EQ(m_graph.GetPointHeight(0, 213), 0);
    EXPECT_EQ(m_graph.GetPointHeight(15, 424), 0);
    Draw();
    EXPECT_GT(Alpha(kLeft + 100, kBottom - 100), 0);
    EXPECT_EQ(Alpha(kLeft + 100, kBottom - 99), 0);
    // Column 300 lies to the right of the place where the bands drop, which for band 15 is 75 +
    // 213 = 288. Just the baselines are left there, 13 rows apart, and row 100 falls between those
    // at 91 and 104.
    EXPECT_GT(Alpha(kLeft + 300, kBottom), 0);
    EXPECT_EQ(Alpha(kLeft + 300, kBottom - 100), 0);

    Load(levels, 0); // no frames: sixteen flat lines
    for (int b = 0; b < 16; ++b)
        EXPECT_EQ(m_graph.GetPointHeight(b, 0), 0) << b;
}

TEST_F(FormantTest, OnlyNewDataIsTakenAndMarked) {
    Levels levels{};
    levels[100] = 9;
    // Both counts lie outside 0 to 750 and are ignored, so the size stays 0.
    m_graph.SetDataSize(751);
    m_graph.SetDataSize(-1);
    EXPECT_EQ(m_graph.GetDataSize(), 0);
    m_graph.SetDataSize(750);
    EXPECT_EQ(m_graph.GetDataSize(), 750);

    EXPECT_FALSE(m_graph.m_bNeedDraw);
    EXPECT_TRUE(m_graph.NeedRedraw(levels.data(), 750));
    m_graph.SetPtrValue(levels.data(), false); // copied, not marked
    EXPECT_FALSE(m_graph.m_bNeedDraw);
    EXPECT_FALSE(m_graph.NeedRedraw(levels.data(), 750));
    EXPECT_TRUE(m_graph.NeedRedraw(levels.data(), 749));
    EXPECT_FALSE(m_graph.PointsValid()); // left to Calc

    m_graph.SetPtrValue(levels.data(), true); // the same data again
    EXPECT_FALSE(m_graph.m_bNeedDraw);
    // This changes the caller's array alone. The graph notices it because it compares against its
    // own copy of the earlier bytes.
    levels[100] = 10;
    m_graph.SetPtrValue(levels.data(), true);
    EXPECT_TRUE(m_graph.m_bNeedDraw);
    m_graph.Calc(false);
    EXPECT_TRUE(m_graph.PointsValid());
}

TEST_F(FormantTest, WithoutBackgroundTheRectangleIsCleared) {
    // The opaque red ground makes clearing visible: pixels in the box become 0, while the column
    // to its left and the row below stay red.
    FillBmp(&m_bmp, 0, 0, 520, 310, 0xFFFF0000);
    Draw(); // points not computed yet: the axes only
    EXPECT_EQ(m_context.m_log.size(), 3u);
    EXPECT_EQ(BmpPixel(&m_bmp, kLeft + 200, kTopY + 100), 0u);
    EXPECT_EQ(BmpPixel(&m_bmp, kLeft - 1, kTopY + 100), 0xFFFF0000u);
    EXPECT_EQ(BmpPixel(&m_bmp, kLeft + 200, kTopY + 296), 0xFFFF0000u);
    EXPECT_GT(Alpha(kLeft + 200, kBottom), 0);

    auto back = MakeFilled(600, 400, 0xFF00FF00);
    auto param = PageRecord();
    param.backBmp = back.get();
    param.backX = 263;
    param.backY = 100;
    CIxoCtrlFormantGraph graph;
    ASSERT_TRUE(graph.Create(&param, 0, 0));
    graph.Show(false);
    graph.Draw(&m_context);
    EXPECT_EQ(BmpPixel(&m_bmp, kLeft + 200, kTopY + 100), 0xFF00FF00u);
}

TEST(CIxoCtrlFormantGraph, DrawsNothingOutsideItsBox) {
    // A plot height taken from the box reaches one row above it at full level, the axes of an
    // empty box stand there too, and the stroke of a flat front band spills one pixel below.
    struct Case {
        const char* what;
        int height, graphHeight, dy, level;
    } cases[] = {{"plot height from the box", 296, 0, 13, 255},
                 {"zero-height box", 0, 0, 0, 255},
                 {"the page's record, flat", 296, 100, 13, 0}};
    constexpr uint32_t kOutside = 0xFFFF0000;
    // In numbers: the first case has a plot height of 296 - 195 = 101, so band 15 at full level
    // reaches row 300 - 195 - 101 = 4, above the top row 5. The empty box has its baseline at 5 +
    // 0 - 1 = 4. The flat band 0 lies in row 300, the last one inside.
    for (const auto& c : cases) {
        CIxoBmp bmp;
        ASSERT_TRUE(bmp.Create(520, 310));
        FillBmp(&bmp, 0, 0, 520, 310, kOutside);
        CIxoDrawContext context(&bmp);
        tagIxoCtrlFormantGraphParam param{kLeft, kTopY,         500, c.height, nullptr, 0,
                                          0,     c.graphHeight, 5,   c.dy,     kLine,   kAxis};
        CIxoCtrlFormantGraph graph;
        ASSERT_TRUE(graph.Create(&param, 0, 0)) << c.what;
        graph.Show(false);
        Levels levels;
        levels.fill(uint8_t(c.level));
        graph.SetDataSize(750);
        graph.SetPtrValue(levels.data(), false);
        graph.Calc(false);
        graph.Draw(&context);
        int changed = 0;
        for (int y = 0; y < 310; ++y)
            for (int x = 0; x < 520; ++x) {
                const bool inside =
                    x >= kLeft && x < kLeft + 500 && y >= kTopY && y < kTopY + c.height;
                if (!inside && BmpPixel(&bmp, x, y) != kOutside)
                    ++changed;
            }
        EXPECT_EQ(changed, 0) << c.what;
    }
}

TEST(CIxoCtrlFormantGraph, CreateRefusesPlotsThePointsCannotHold) {
    // N is the number of points, width - 15 * dx, accepted from 0 to 750. H is graphHeight or,
    // when that is 0, height - 15 * dy, and must not be negative. A negative dx adds columns: 500
    // + 450 = 950 is too many.
    struct Case {
        int width, height, graphHeight, dx, dy;
        bool ok;
    } cases[] = {
        {500, 296, 100, 5, 13, true},    {825, 296, 100, 5, 13, true}, // N 750
        {826, 296, 100, 5, 13, false},   {75, 296, 100, 5, 13, true},  // N 751, N 0
        {74, 296, 100, 5, 13, false},    {500, 296, 0, 5, 13, true},   // N -1, H from height
        {500, 194, 0, 5, 13, false},     {500, 296, -1, 5, 13, false}, // H -1 both ways
        {500, 296, 100, -30, 13, false},                               // N 950
    };
    for (const auto& c : cases) {
        tagIxoCtrlFormantGraphParam param{
            0, 0, c.width, c.height, nullptr, 0, 0, c.graphHeight, c.dx, c.dy, kLine, kAxis};
        CIxoCtrlFormantGraph graph;
        EXPECT_EQ(graph.Create(&param, 0, 0), c.ok) << c.width << " " << c.graphHeight;
        EXPECT_EQ(graph.m_bCreated, c.ok);
    }
    CIxoCtrlFormantGraph graph;
    EXPECT_FALSE(graph.Create(nullptr, 0, 0));
    auto param = PageRecord();
    param.graphHeight = 0;
    ASSERT_TRUE(graph.Create(&param, 7, 0));
    EXPECT_EQ(graph.GetPlotHeight(), 296 - 15 * 13);
    EXPECT_EQ(graph.GetMaxIntValue(), 750);
    graph.Destroy();
    // Destroy returns the record to its defaults, which are not all zero.
    EXPECT_EQ(graph.GetParam().dx, 10);
    EXPECT_EQ(graph.GetParam().width, 0);
    EXPECT_EQ(graph.GetParam().axisColor, 0xFF000000u);
}

} // namespace
