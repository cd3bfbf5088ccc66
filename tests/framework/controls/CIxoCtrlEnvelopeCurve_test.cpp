/*
 * Checks an envelope editor control at three levels: the positions it computes for its points, the
 * pixels it draws, and the reports it sends while a point is dragged. The fixture creates a
 * five-point control, places it in a layer and attaches a listener that logs each value as text,
 * so a whole mouse gesture can be compared with one expected list. SetPoints stores values and
 * redraws; the tests then read GetPoints or pixels. Tests that need another size or raw drawing
 * build their own control and bitmap. Curve shapes are compared with a formula kept here,
 * independent of the control's table.
 */
#include "BmpPixels.h"
#include "CIxoCtrlEnvelopeCurve.h"
#include "ControlTestSupport.h"
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

using Value = CIxoCtrlEnvelopeCurve::tagEnvelopeValue;

// The five colours differ, so one pixel tells which part was drawn, and all are opaque, so an
// alpha of 0 means that nothing was drawn there.
constexpr uint32_t kLine = 0xFF0000FF;
constexpr uint32_t kSelectedFill = 0xFFFFFF00;
constexpr uint32_t kSelectedFrame = 0xFFFF00FF;
constexpr uint32_t kFill = 0xFF00FF00;
constexpr uint32_t kFrame = 0xFFFF0000;
constexpr int kTop = 20; // the control's y in the layer

// The curves written out from their rule, for comparison with the control's table.
double CurveRule(int c, int i) {
    // Both forms are scaled to run from 0 at i = 0 to 1 at i = 255. For c = 2 and i = 128, x is
    // 0.50196 and the result is 0.72375 / 0.92291 = 0.7842.
    const double x = i / 255.0;
    const double rise[3] = {7.76710, 4.89162, 2.56284};
    if (c < 3)
        return (1.0 - std::exp(-rise[c] * x)) / (1.0 - std::exp(-rise[c]));
    const double k = 5.04967;
    return (std::exp(k * x) - 1.0) / (std::exp(k) - 1.0);
}

// The values are positional and follow the member order of the parameter struct. With 5 points of
// size 7 in a 200 x 80 box, the points are at most (200 - 7) / 4 = 48 pixels apart and the levels
// span 80 - 7 = 73 pixels; the coordinates expected in the tests rest on these two numbers.
tagIxoCtrlEnvelopeCurveParam Record(int width = 200) {
    return {0,     kTop,          width,          80,    nullptr, 0, 0, 5, 7, 0, 127,
            kLine, kSelectedFill, kSelectedFrame, kFill, kFrame};
}

class CEnvelopeListener : public CReportListener {
public:
    void OnIxoCtrlPtrValueChanged(CIxoControl*, void* data) override {
        auto* v = static_cast<Value*>(data);
        m_log.push_back("value " + std::to_string(v->index) + " " + std::to_string(v->level) + " " +
                        std::to_string(v->time) + " " + std::to_string(v->curve));
    }
};

class EnvelopeTest : public ControlFixture {
protected:
    void SetUp() override {
        ControlFixture::SetUp();
        auto param = Record();
        ASSERT_TRUE(m_env.Create(&param, 0, 0));
        Place(&m_env);
        m_env.m_pListener = &m_reports;
    }

    // {level, time, curve} for points 0..4.
    void SetPoints(std::initializer_list<std::array<int, 3>> points) {
        int i = 0;
        for (const auto& p : points) {
            // The index counts up from 0 with the list, so a shorter list would leave the later
            // points as they were.
            Value v{i++, p[0], p[1], p[2]};
            m_env.SetEnvelopeValue(&v, true);
        }
        m_env.Update(false, false);
    }

    int Alpha(int x, int y) const { return int(Pixel(x, y) >> 24); }

    CIxoCtrlEnvelopeCurve m_env;
    CEnvelopeListener m_reports;
};

TEST_F(EnvelopeTest, PointsSitWhereLevelAndTimePutThem) {
    SetPoints({{0, 0, 3}, {127, 127, 3}, {127, 127, 3}, {127, 127, 3}, {127, 127, 3}});
    // Half a square is 7 / 2 = 3, so point 0 sits at x = 3 and each full time of 127 adds 48.
    // Level 127 gives y = 3 and level 0 gives y = 3 + 73 = 76. GetPoints is relative to the
    // control, hence the added kTop when pixels are read.
    const int xs[5] = {3, 51, 99, 147, 195};
    for (int i = 0; i < 5; ++i) {
        const int y = i == 0 ? 76 : 3;
        EXPECT_EQ(m_env.GetPoints()[i].x, xs[i]) << i;
        EXPECT_EQ(m_env.GetPoints()[i].y, y) << i;
        // A 7 x 7 square: frame on its edge, fill inside.
        EXPECT_EQ(Pixel(xs[i], kTop + y), kFill) << i;
        EXPECT_EQ(Pixel(xs[i] - 3, kTop + y - 3), kFrame) << i;
        EXPECT_EQ(Pixel(xs[i] + 3, kTop + y + 3), kFrame) << i;
    }
    EXPECT_EQ(Pixel(xs[0] - 4, kTop + 76), 0u); // nothing left of point 0

    // The index 9 is there to be overwritten: the argument chooses the point, not the struct's own
    // field.
    Value got{9, 0, 0, 0};
    EXPECT_TRUE(m_env.GetEnvelopeValue(&got, 1));
    EXPECT_EQ(got.index, 1);
    EXPECT_EQ(got.time, 127);
    EXPECT_FALSE(m_env.GetEnvelopeValue(&got, 5));
    Value outside{5, 0, 0, 0};
    m_env.SetEnvelopeValue(&outside, true); // ignored
    EXPECT_EQ(m_env.GetPoints()[4].x, 195);
}

TEST(CIxoCtrlEnvelopeCurve, CurveTableHoldsTheRuleToSevenDigits) {
    const auto& t = CIxoCtrlEnvelopeCurve::sm_afCurveTable;
    const int at[5] = {1, 32, 64, 128, 192};
    const double samples[4][5] = {{0.030013, 0.622956, 0.858002, 0.980148, 0.997537},
                                  {0.019144, 0.462208, 0.712384, 0.921088, 0.982231},
                                  {0.010835, 0.297990, 0.514028, 0.784199, 0.926200},
                                  {0.000129, 0.005708, 0.016464, 0.074937, 0.282604}};
    // Row 3 is left out because it holds zeros, which the last loop checks; the fourth sample line
    // therefore belongs to curve 4.
    const int rows[4] = {0, 1, 2, 4};
    for (int r = 0; r < 4; ++r) {
        const int c = rows[r];
        for (int s = 0; s < 5; ++s)
            EXPECT_NEAR(t[c][at[s]], samples[r][s], 1e-6) << c << " " << at[s];
        EXPECT_EQ(t[c][0], 0.0);
        EXPECT_EQ(t[c][255], 1.0);
        // Starts at 1 because the rule gives 0 at i = 0, which has no logarithm.
        for (int i = 1; i < 256; ++i) {
            const double rule = CurveRule(c, i);
            // One step in the seventh significant digit: a rule value of 0.0749 has floor(log10) =
            // -2, so the unit is 1e-8.
            const double unit = std::pow(10.0, std::floor(std::log10(rule)) - 6);
            EXPECT_LE(std::fabs(t[c][i] - rule), unit) << c << " " << i;
            char text[32];
            // Printing seven digits and reading them back must give the same double, which shows
            // that the entry itself is a seven-digit decimal.
            std::snprintf(text, sizeof text, "%.7g", t[c][i]);
            EXPECT_EQ(std::strtod(text, nullptr), t[c][i]) << c << " " << i;
        }
    }
    for (double v : t[3])
        EXPECT_EQ(v, 0.0);
}

// Rising from point 0 (3, 76) to (51, 3), then falling to (99, 76): per column the curve's
// vertex pixel is drawn and the straight line's is not, or the other way round.
TEST_F(EnvelopeTest, SegmentsFollowTheirCurveOrRunStraight) {
    struct Segment {
        int x0, y0, x1, y1;
    };
    const Segment segments[2] = {{3, 76, 51, 3}, {51, 3, 99, 76}};
    for (int curve : {0, 1, 2, 4, 3, 5}) {
        // A segment takes the curve of the point at its right end, so points 1 and 2 carry the one
        // under test. Points 3 and 4 have time 0 and fall on point 2, adding no segment of their
        // own.
        SetPoints({{0, 0, 3}, {127, 127, curve}, {0, 127, curve}, {0, 0, 3}, {0, 0, 3}});
        // Straight curves are compared with the shape of curve 0.
        const int shape = (curve == 3 || curve == 5) ? 0 : curve;
        const bool curved = shape == curve;
        int compared = 0;
        for (const auto& s : segments) {
            const int w = s.x1 - s.x0;
            const int d = s.y1 - s.y0;
            // The column is mapped to a table index by integer division, and the height is
            // truncated towards zero: for curve 0 on the rising segment, k = 24 gives index 127
            // and y = 76 - 71 = 5, while the straight line is at 40.
            auto curveY = [&](int k) { return s.y0 + int(d * CurveRule(shape, (k * 255) / w)); };
            // Clear of the two 7 x 7 point squares.
            for (int k = 4; k < w - 3; ++k) {
                const int straightY = int(std::floor(s.y0 + 0.5 + double(d) * k / w));
                // The neighbouring columns are included because a steep curve crosses several rows
                // within one column; the 2 extra pixels keep near misses out of the comparison.
                const int lo = std::min(curveY(k - 1), curveY(k + 1)) - 2;
                const int hi = std::max(curveY(k - 1), curveY(k + 1)) + 2;
                if (straightY >= lo && straightY <= hi)
                    continue; // the two shapes meet here
                ++compared;
                const int onCurve = Alpha(s.x0 + k, kTop + curveY(k));
                const int onStraight = Alpha(s.x0 + k, kTop + straightY);
                if (curved) {
                    EXPECT_GT(onCurve, 0) << curve << " k " << k;
                    EXPECT_EQ(onStraight, 0) << curve << " k " << k;
                } else {
                    EXPECT_EQ(onCurve, 0) << curve << " k " << k;
                    EXPECT_GT(onStraight, 0) << curve << " k " << k;
                }
            }
        }
        // Each segment offers 41 columns, 82 in all. Without this floor, the test would pass even
        // if every column had been skipped.
        EXPECT_GT(compared, 30) << curve;
    }
}

TEST_F(EnvelopeTest, FlatAndWideSegmentsAreStraight) {
    SetPoints({{0, 0, 3}, {0, 127, 0}, {0, 0, 3}, {0, 0, 3}, {0, 0, 3}});
    // Point 1 is at x = 51, so its square starts at 48 and that of point 0 ends at 6; only the
    // line lies between them.
    for (int x = 7; x < 48; ++x)
        EXPECT_EQ(Pixel(x, kTop + 76), kLine) << x;

    // 600 wide with two points: one segment of 593 pixels.
    CIxoBmp bmp;
    ASSERT_TRUE(bmp.Create(620, 120));
    CIxoDrawContext context(&bmp);
    CIxoCtrlEnvelopeCurve wide;
    auto param = Record(600);
    param.numPoints = 2;
    ASSERT_TRUE(wide.Create(&param, 0, 0));
    wide.Show(false);
    Value v{1, 127, 127, 0};
    wide.SetEnvelopeValue(&v, true);
    ASSERT_EQ(wide.GetPoints()[1].x, 596);
    wide.Draw(&context);
    const int k = 100; // the curve would be near the top by now
    // For k = 100 this is floor(76.5 - 12.3) = 64. The span of 593 is the width of 600 less the
    // point size.
    const int straightY = int(std::floor(76.5 - 73.0 * k / 593));
    EXPECT_GT(BmpPixel(&bmp, 3 + k, kTop + straightY) >> 24, 0u);
    EXPECT_EQ(BmpPixel(&bmp, 3 + k, kTop + 3 + 1) >> 24, 0u);
}

TEST(CIxoCtrlEnvelopeCurve, NothingIsDrawnOutsideTheBoxWhateverTheValues) {
    // A 100 x 50 box in the middle of a 200 x 200 image; values far out of 0..127, negative
    // ones wrapping as the arithmetic does.
    const tagIxoRect box{40, 70, 140, 120};
    const struct {
        int level, time, curve;
    } cases[] = {{255, 255, 3}, {200, 127, 0}, {127, 1000, 4},
                 {-5, 64, 2},   {64, -1, 1},   {-128, -128, 3}};
    for (const auto& c : cases) {
        CIxoBmp bmp;
        ASSERT_TRUE(bmp.Create(200, 200));
        CIxoDrawContext context(&bmp);
        CIxoCtrlEnvelopeCurve env;
        auto param = Record(box.right - box.left);
        param.x = box.left;
        param.y = box.top;
        param.height = box.bottom - box.top;
        ASSERT_TRUE(env.Create(&param, 0, 0));
        env.Show(false);
        for (int i = 0; i < 5; ++i) {
            // Odd points take the extreme level and even ones stay at 64, so the segments run
            // between ordinary and extreme heights. Point 0 keeps time 0.
            Value v{i, i % 2 ? c.level : 64, i ? c.time : 0, c.curve};
            env.SetEnvelopeValue(&v, true);
        }
        env.Draw(&context);
        int inside = 0, outside = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x) {
                // Right and bottom are exclusive. In the sum below, the shift binds before the
                // comparison, so each pixel with a non-zero alpha adds 1.
                const bool in = x >= box.left && x < box.right && y >= box.top && y < box.bottom;
                (in ? inside : outside) += BmpPixel(&bmp, x, y) >> 24 != 0;
            }
        EXPECT_EQ(outside, 0) << c.level << " " << c.time;
        EXPECT_GT(inside, 0) << c.level << " " << c.time; // what lies inside is still drawn
    }
}

TEST_F(EnvelopeTest, HitTestPrefersTheLaterPoint) {
    // Points 3 and 4 both at (99, 76); the hit box reaches 5 pixels beyond the square's centre.
    SetPoints({{0, 0, 3}, {127, 127, 3}, {0, 127, 3}, {0, 0, 3}, {0, 0, 3}});
    // Point 2 is at (99, 76) as well, so the highest index wins among three. In x the hits run
    // from 94 to 105, with 93 and 106 just outside; -2 is the result for a miss.
    struct Case {
        int x, y, hit;
    } cases[] = {{99, 76, 4},   {94, 71, 4},  {105, 81, 4}, {93, 76, -2},
                 {106, 76, -2}, {99, 70, -2}, {51, 3, 1},   {120, 40, -2}};
    for (const auto& c : cases) {
        tagIxoPoint p{c.x, c.y};
        EXPECT_EQ(m_env.GetPointNumberFromPosition(&p), c.hit) << c.x << "," << c.y;
    }
    EXPECT_TRUE(m_env.OnIxoMouseLButtonDown(Mouse(), 99, 76, 0));
    // The press itself reports the stored value of the point, before any move.
    EXPECT_EQ(m_reports.Take(), (ReportLog{"begin", "value 4 0 0 3"}));
    m_env.OnIxoMouseLButtonUp(Mouse(), 99, 76, 0);
    // Clears the log of the release, so that the empty check below sees only the press that
    // misses.
    m_reports.Take();

    EXPECT_FALSE(m_env.OnIxoMouseLButtonDown(Mouse(), 120, 40, 0));
    EXPECT_TRUE(m_reports.Take().empty());
    EXPECT_FALSE(Holds(&m_env));
}

TEST_F(EnvelopeTest, DragReportsClippedValuesAndTheStoredOneAtTheEnd) {
    SetPoints({{0, 0, 3}, {127, 127, 2}, {0, 127, 1}, {0, 0, 3}, {0, 0, 3}});
    // Without the press the control does not answer a move.
    EXPECT_FALSE(m_env.OnIxoMouseMove(Mouse(), 40, 40, 0));

    m_reports.m_bHasDefault = true;
    m_reports.m_iDefault = 42;
    // With this modifier, the press puts the listener's default of 42 into the control's int
    // value; the envelope point is untouched and is still reported as 127 127 2.
    EXPECT_TRUE(m_env.OnIxoMouseLButtonDown(Mouse(), 51, 3, kIxoModifierCommand));
    EXPECT_EQ(m_env.GetIntValue(), 42);
    EXPECT_TRUE(Holds(&m_env));
    EXPECT_EQ(m_env.GetSelectedPoint(), 1);
    m_env.Update(false, false);
    EXPECT_EQ(Pixel(51, kTop + 3), kSelectedFill);
    EXPECT_EQ(Pixel(48, kTop + 0), kSelectedFrame);

    // Time from the previous point's x (3), level from the top at s / 2 over H = 73.
    auto time = [](int x) { return std::clamp((x - 3) * 127 / 48, 0, 127); };
    auto level = [](int y) { return std::clamp(127 - (y - 3) * 127 / 73, 0, 127); };
    EXPECT_TRUE(m_env.OnIxoMouseMove(Mouse(), 0, -10, 0)); // left of point 0, above the top
    EXPECT_TRUE(m_env.OnIxoMouseMove(Mouse(), 27, 40, 0));
    EXPECT_TRUE(m_env.OnIxoMouseMove(Mouse(), 300, 200, 0));
    EXPECT_TRUE(m_env.OnIxoMouseLButtonUp(Mouse(), 300, 200, 0));
    // At (27, 40), time is 24 * 127 / 48 = 63 and level is 127 - 37 * 127 / 73 = 127 - 64 = 63.
    // Moves only report such values and do not store them: the release at (300, 200) reports the
    // old 127 127 again, so a listener that wants the change has to set it itself.
    const std::string v27 =
        "value 1 " + std::to_string(level(40)) + " " + std::to_string(time(27)) + " 2";
    EXPECT_EQ(m_reports.Take(), (ReportLog{"begin", "value 1 127 127 2", "value 1 127 0 2", v27,
                                           "value 1 0 127 2", "value 1 127 127 2", "end"}));
    EXPECT_EQ(v27, "value 1 63 63 2");
    EXPECT_FALSE(Holds(&m_env));
    EXPECT_EQ(m_env.GetSelectedPoint(), CIxoCtrlEnvelopeCurve::kNoPoint);

    // A listener that takes the press leaves the drag unstarted.
    m_reports.m_bTakeDown = true;
    EXPECT_TRUE(m_env.OnIxoMouseLButtonDown(Mouse(), 51, 3, 0));
    EXPECT_TRUE(m_reports.Take().empty());
    EXPECT_FALSE(Holds(&m_env));
}

TEST(CIxoCtrlEnvelopeCurve, CreateRefusesRecordsItCannotDivideBy) {
    struct Case {
        const char* what;
        void (*change)(tagIxoCtrlEnvelopeCurveParam&);
    } cases[] = {
        {"width 0", [](tagIxoCtrlEnvelopeCurveParam& p) { p.width = 0; }},
        {"height 0", [](tagIxoCtrlEnvelopeCurveParam& p) { p.height = 0; }},
        {"one point", [](tagIxoCtrlEnvelopeCurveParam& p) { p.numPoints = 1; }},
        {"max = min", [](tagIxoCtrlEnvelopeCurveParam& p) { p.max = p.min = 5; }},
        {"max 0", [](tagIxoCtrlEnvelopeCurveParam& p) { p.max = 0; }},
        {"min < 0", [](tagIxoCtrlEnvelopeCurveParam& p) { p.min = -1; }},
        {"point size < 0", [](tagIxoCtrlEnvelopeCurveParam& p) { p.pointSize = -1; }},
        {"no step width", [](tagIxoCtrlEnvelopeCurveParam& p) { p.numPoints = 200; }},
        {"height = point size", [](tagIxoCtrlEnvelopeCurveParam& p) { p.height = 7; }},
    };
    for (const auto& c : cases) {
        // A fresh record and a fresh control per case mean that neither an earlier change nor an
        // earlier Create can affect the result.
        auto param = Record();
        c.change(param);
        CIxoCtrlEnvelopeCurve env;
        EXPECT_FALSE(env.Create(&param, 0, 0)) << c.what;
        EXPECT_FALSE(env.m_bCreated) << c.what;
        EXPECT_EQ(env.GetParam().width, 250) << c.what; // still the defaults
    }
    CIxoCtrlEnvelopeCurve env;
    EXPECT_FALSE(env.Create(nullptr, 0, 0));
    auto param = Record();
    param.height = 8; // H = 1 still divides
    EXPECT_TRUE(env.Create(&param, 3, 4));
    EXPECT_EQ(env.GetMaxIntValue(), 127);
    EXPECT_EQ(env.m_iId, 3);
    // The curve starts as 0 here, so the 3 read back must come from the control's initial values.
    Value v{0, 0, 0, 0};
    EXPECT_TRUE(env.GetEnvelopeValue(&v, 0));
    EXPECT_EQ(v.curve, 3);
    env.Destroy();
    EXPECT_EQ(env.GetParam().pointSize, 5);
    EXPECT_EQ(env.GetParam().selectedFillColor, 0xFFFF0000u);
    // Destroy leaves no points behind, so even index 0 is refused.
    EXPECT_FALSE(env.GetEnvelopeValue(&v, 0));
}

} // namespace
