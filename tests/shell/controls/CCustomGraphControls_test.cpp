/*
 * Creates an envelope, an LFO and a formant graph control from filled-in parameter records and
 * checks that chosen fields can be read back unchanged. Each control then goes through
 * ExpectDefaults, which works on the common base class and so holds all three to the same
 * behaviour. Parameter records are positional, so a change in field order changes what these tests
 * pass.
 */
#include "CCustomEnvelopeCurve.h"
#include "CCustomFormantGraph.h"
#include "CCustomLfoGraph.h"

#include <gtest/gtest.h>

namespace {

// The graph wrappers pass their record through and keep the interface's defaults.
void ExpectDefaults(CCustomControl& control, int32_t type) {
    EXPECT_EQ(control.GetControlType(), type);
    // The value is not stored: GetValue answers 0 afterwards, and the range stays 0 to 127
    // whatever the graph shows. The enabled state, in contrast, is kept.
    control.SetValue(55);
    EXPECT_EQ(control.GetValue(), 0);
    EXPECT_EQ(control.GetMinValue(), 0);
    EXPECT_EQ(control.GetMaxValue(), 127);
    EXPECT_TRUE(control.GetEnabled());
    control.SetEnabled(false);
    EXPECT_FALSE(control.GetEnabled());
    EXPECT_TRUE(control.GetIxoControl()->m_bCreated);
}

TEST(CCustomGraphControls, RecordsPassThroughAndTheInterfaceKeepsItsDefaults) {
    CCustomEnvelopeCurve envelope;
    tagIxoCtrlEnvelopeCurveParam e{
        1, 2, 200, 80,         nullptr,    0,          0,          5,
        7, 0, 127, 0xFFD7D7D7, 0xFFE61A1A, 0xFFD7D7D7, 0xFFD7D7D7, 0xFFD7D7D7};
    ASSERT_TRUE(envelope.Create(&e, 100, 0));
    EXPECT_EQ(envelope.GetParam().selectedFillColor, 0xFFE61A1Au);
    EXPECT_EQ(envelope.m_iId, 100);
    ExpectDefaults(envelope, CUSTOMCTRL_ENVELOPE_CURVE);
    // The record that just worked is spoilt in this one field, so the refusal can only come from
    // the point count. A null record is refused too, with false as the answer.
    e.numPoints = 1;
    CCustomEnvelopeCurve refused;
    EXPECT_FALSE(refused.Create(&e, 0, 0));
    EXPECT_FALSE(refused.Create(nullptr, 0, 0));

    CCustomLfoGraph lfo;
    tagIxoCtrlLfoGraphParam l{3, 4, 136, 67, nullptr, 0, 0, 0xFFD7D7D7, false, 2.0f, 0.3f, 20.0f};
    ASSERT_TRUE(lfo.Create(&l, 103, 0));
    EXPECT_EQ(lfo.GetParam().maxCycles, 20.0f);
    EXPECT_FALSE(lfo.GetParam().tempoSync);
    ExpectDefaults(lfo, CUSTOMCTRL_LFO_GRAPH);

    CCustomFormantGraph formant;
    tagIxoCtrlFormantGraphParam f{235, 15,  500, 296, nullptr,    263,
                                  136, 100, 5,   13,  0xFFFFFFFF, 0xFFAA2200};
    ASSERT_TRUE(formant.Create(&f, 0, 0));
    EXPECT_EQ(formant.GetNumPoints(), 425);
    ExpectDefaults(formant, CUSTOMCTRL_FORMANT_GRAPH);
}

} // namespace
