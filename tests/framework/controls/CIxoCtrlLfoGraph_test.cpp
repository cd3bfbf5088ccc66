/*
 * Checks an oscillator graph by computing the expected curve a second time. Wave and ExpectedRows
 * rebuild the six waveforms column by column from a phase that grows by a fixed step, and the
 * tests compare these rows with the graph's points and with drawn pixels. The graph's setters only
 * store wave, frequency, shape and phase; Calc makes the points and Update draws them, which is
 * why Show runs the three stages in this order.
 */
#include "CIxoCtrlLfoGraph.h"
#include "ControlTestSupport.h"
#include <algorithm>
#include <cmath>

namespace {

constexpr uint32_t kLine = 0xFF0000FF;
constexpr int kLeft = 10;
constexpr int kTop = 20;
constexpr int kWidth = 136;
constexpr int kHalf = 33; // (67 - 1) / 2

tagIxoCtrlLfoGraphParam Record(bool sync) {
    return {kLeft, kTop, kWidth, 67, nullptr, 0, 0, kLine, sync, 2.0f, 0.3f, 20.0f};
}

// The phase steps and the shape-0 generators written out from their rules.
float NextPhase(float p, float step) {
    return static_cast<float>(std::fmod(double(p) + double(step), 1.0));
}

float Wave(int wave, float p, int cycle) {
    static const float hold[9] = {-1.0f, 1.0f, -0.2f, 0.1f, 0.5f, -0.8f, 0.0f, -0.3f, 0.6f};
    switch (wave) {
    case 0:
        // 1e-32f is far too small to change -1.0f, so the factor is -1 and the line is 1 - 2p: 1
        // at phase 0 and 0 at phase 0.5.
        return 2.0f * (1.0f / (0.0f - 1.0f + 1e-32f) * p) + 1.0f;
    case 1:
        return 1.0f - 2.0f * p >= 0.0f ? 1.0f : -1.0f;
    case 2:
        return 1.0f - 2.0f * p >= 0.0f ? 1.0f : 0.0f;
    case 3: {
        // t rises from 0 at phase 0 to 1 at phase 0.5 and falls again, so the result runs from -1
        // to 1 and back.
        const float t = float(2.0 * (0.5 - std::fabs(0.5 - double(p))));
        return (t - 0.5f) * 2.0f;
    }
    case 4: {
        // Two parabolas stand in for the sine. At phase 0.25, a is 0.25 and t is 0.5, which gives
        // 0.5 * 0.25 * 8 = 1; past 0.5, a turns negative and the curve dips below the centre.
        const float a = 0.5f - p;
        const float t = float(2.0 * (0.5 - std::fabs(double(a))));
        return t * a * 8.0f;
    }
    default:
        return hold[cycle % 9];
    }
}

std::vector<int> ExpectedRows(int wave, float phase, float step) {
    std::vector<int> rows;
    // The triangle formula starts at -1. A quarter cycle ahead it is at 0, so the drawn curve
    // begins on the centre line.
    float p = wave == 3 ? phase + 0.25f : phase;
    if (p >= 1.0f)
        p = float(std::fmod(double(p), 1.0));
    int cycle = 0;
    for (int i = 0; i < kWidth; ++i) {
        // The offset is cut towards zero before it is subtracted, so both halves shrink towards
        // the centre: 0.1 gives row 33 - 3 = 30 and -0.2 gives 33 + 6 = 39.
        rows.push_back(kTop + kHalf - int(Wave(wave, p, cycle) * kHalf));
        const float next = NextPhase(p, step);
        // A phase smaller than the one before means it has wrapped, and the next hold value is
        // due. This relies on a step below 1.
        if (next < p)
            ++cycle;
        p = next;
    }
    return rows;
}

class LfoTest : public ControlFixture {
protected:
    void Make(bool sync) {
        if (m_lfo.m_bCreated)
            m_lfo.Destroy();
        auto param = Record(sync);
        ASSERT_TRUE(m_lfo.Create(&param, 0, 0));
        Place(&m_lfo);
    }
    void Show(int wave, int frequency, int shape, int phase) {
        m_lfo.SetWave(wave);
        m_lfo.SetFrequency(frequency);
        m_lfo.SetShape(shape);
        m_lfo.SetInitPhase(phase);
        m_lfo.Calc(true);
        m_lfo.Update(false, false);
    }
    std::vector<int> Rows() const {
        std::vector<int> rows;
        for (const auto& p : m_lfo.GetPoints())
            rows.push_back(p.y);
        return rows;
    }
    int Alpha(int x, int y) const { return int(Pixel(x, y) >> 24); }

    CIxoCtrlLfoGraph m_lfo;
};

TEST_F(LfoTest, StepsComeFromFrequencyOrTempo) {
    Make(false);
    m_lfo.SetFrequency(0);
    EXPECT_FLOAT_EQ(m_lfo.GetStep(), 0.3f / kWidth);
    m_lfo.SetFrequency(127);
    EXPECT_FLOAT_EQ(m_lfo.GetStep(), 20.0f / kWidth);
    m_lfo.SetIntValue(64, false);
    EXPECT_FLOAT_EQ(m_lfo.GetStep(), (0.3f + 19.7f * 64 / 127) / kWidth);
    m_lfo.SetFloatFrequency(1.0f, 4.0f);
    // The first argument picks the place in the range, with 1.0 for 20.0, and the second divides
    // the resulting step.
    EXPECT_FLOAT_EQ(m_lfo.GetStep(), 20.0f / kWidth / 4.0f);
    m_lfo.SetShape(63);
    m_lfo.SetInitPhase(127);
    // A shape of 63 already counts as 1.0, so the 127 and 200 used further down lie well beyond
    // full scale.
    EXPECT_EQ(m_lfo.GetShapeFactor(), 1.0f);
    EXPECT_EQ(m_lfo.GetPhase(), 1.0f);

    Make(true);
    for (int f : {0, 64, 127}) {
        m_lfo.SetFrequency(f);
        EXPECT_FLOAT_EQ(m_lfo.GetStep(), 2.0f / kWidth) << f;
    }
    m_lfo.SetFloatFrequency(1.0f, 4.0f);
    EXPECT_FLOAT_EQ(m_lfo.GetStep(), 2.0f / kWidth);

    m_lfo.SetWave(4);
    m_lfo.SetWave(6);
    m_lfo.SetWave(-1);
    EXPECT_EQ(m_lfo.GetWave(), 4);
    EXPECT_TRUE(m_lfo.GetPoints().empty()); // the setters leave the points to Calc
}

TEST_F(LfoTest, WavesStartAndRunAsDrawn) {
    Make(true); // two cycles across
    // Two cycles over 136 columns make 68 columns per cycle, so half a cycle is 34 columns and a
    // quarter is 17. The saw at column 17 is 1 - 2 * 0.25 = 0.5, and 33 - trunc(16.5) gives row
    // 17.
    const float step = 2.0f / kWidth;
    struct Case {
        int wave;
        int firstRow; // point 0
        int peakRow;  // the highest point of the first half cycle
        int laterRow; // a quarter cycle (17 columns) later
    } cases[] = {
        {0, kTop, kTop, kTop + 17},            // saw from the top, falling
        {1, kTop, kTop, kTop},                 // square high over the first half
        {2, kTop, kTop, kTop},                 // square plus
        {3, kTop + kHalf, kTop + 1, kTop + 1}, // triangle from the centre, just short of the top
        {4, kTop + kHalf, kTop, kTop},         // sine from the centre to the top
    };
    for (const auto& c : cases) {
        Show(c.wave, 0, 0, 0);
        const auto rows = Rows();
        EXPECT_EQ(rows, ExpectedRows(c.wave, 0.0f, step)) << c.wave;
        EXPECT_EQ(rows[0], c.firstRow) << c.wave;
        EXPECT_EQ(rows[17], c.laterRow) << c.wave;
        EXPECT_EQ(*std::min_element(rows.begin(), rows.begin() + 34), c.peakRow) << c.wave;
        for (int i = 0; i < kWidth; ++i) {
            EXPECT_EQ(m_lfo.GetPoints()[i].x, kLeft + i);
            EXPECT_GT(Alpha(kLeft + i, rows[i]), 0) << c.wave << " column " << i;
        }
    }
    // Square: the top row inside the high half, the bottom row inside the low half; square plus
    // falls to the centre line only.
    Show(1, 0, 0, 0);
    EXPECT_GT(Alpha(kLeft + 10, kTop), 0);
    EXPECT_EQ(Alpha(kLeft + 10, kTop + 66), 0);
    EXPECT_GT(Alpha(kLeft + 50, kTop + 66), 0);
    EXPECT_EQ(Alpha(kLeft + 50, kTop), 0);
    Show(2, 0, 0, 0);
    EXPECT_GT(Alpha(kLeft + 50, kTop + kHalf), 0);
    EXPECT_EQ(Alpha(kLeft + 50, kTop + 66), 0);
}

TEST_F(LfoTest, SampleAndHoldStepsThroughTheHoldValues) {
    Make(false);
    // A cycle is 136 / 20 = 6.8 columns wide, so a value is held for six or seven points. Runs of
    // equal rows are folded into one entry before the comparison.
    Show(5, 127, 0, 0); // 20 cycles across
    std::vector<int> levels;
    for (int row : Rows())
        if (levels.empty() || levels.back() != row)
            levels.push_back(row);
    // -1, 1, -0.2, 0.1, 0.5, -0.8, 0, -0.3, 0.6, then -1 again (33 - trunc(v x 33) below top).
    const std::vector<int> expected = {66, 0, 39, 30, 17, 59, 33, 42, 14, 66};
    ASSERT_GE(levels.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(levels[i], kTop + expected[i]) << i;
    EXPECT_EQ(Rows(), ExpectedRows(5, 0.0f, 20.0f / kWidth));
}

TEST_F(LfoTest, NothingIsDrawnOutsideTheRectangle) {
    Make(true);
    // A start phase past 1 (with the triangle's quarter), and shapes far beyond +-1.
    struct Case {
        // Shapes of either sign must not push points beyond the 67 rows, and phases above 127 or
        // below 0 must not upset the curve.
        int wave, shape, phase;
    } cases[] = {{3, 0, 114},  {3, 127, 114}, {3, -127, 60}, {4, 127, 0},
                 {4, -127, 0}, {0, 200, 300}, {5, 127, 0},   {5, -127, -40}};
    for (const auto& c : cases) {
        // The layer is wiped for each case, so a stroke found outside the box belongs to the case
        // being tested.
        m_layer.GetOffscreenContext()->ClearRect(0, 0, 200, 200);
        Show(c.wave, 0, c.shape, c.phase);
        for (const auto& p : m_lfo.GetPoints()) {
            EXPECT_GE(p.y, kTop) << c.wave << " " << c.shape;
            EXPECT_LE(p.y, kTop + 66) << c.wave << " " << c.shape;
        }
        for (int x = 0; x < 200; ++x) {
            EXPECT_EQ(Alpha(x, kTop - 1), 0) << c.wave << " " << c.shape << " x " << x;
            EXPECT_EQ(Alpha(x, kTop + 67), 0) << c.wave << " " << c.shape << " x " << x;
        }
    }
    // The triangle's wrapped start: phase 114 / 127 + 0.25 begins at 0.1476...
    Show(3, 0, 0, 114);
    EXPECT_EQ(Rows(), ExpectedRows(3, 114.0f / 127.0f, 2.0f / kWidth));
}

} // namespace
