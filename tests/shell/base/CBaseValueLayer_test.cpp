// Value badges: the formatters, the badge size and places, and when they redraw.
#include "CIxoOffscreenContext.h"
#include "ParamFuncProg.h"
#include "ShellWindowFixture.h"
#include "ValueStrings.h"
#include <cstring>
#include <string>

namespace {

// Runs one formatter on a buffer of exactly the badge size and returns its text. The buffer is
// filled with 'x' first, so a formatter that forgets the terminator is caught by the search
// instead of being helped by a stray zero.
std::string Format(ValueFormatter formatter, int value, int user = 0) {
    char out[CBaseValueLayer::kBadgeTextSize];
    std::memset(out, 'x', sizeof out);
    formatter(out, value, user);
    EXPECT_NE(std::memchr(out, '\0', sizeof out), nullptr);
    return out;
}

TEST(CBaseValueLayerFormatters, Texts) {
    using L = CBaseValueLayer;
    EXPECT_EQ(Format(L::GetPanValue, 64), "CNT");
    EXPECT_EQ(Format(L::GetPanValue, 1), "L63");
    EXPECT_EQ(Format(L::GetPanValue, 0), "L63");
    EXPECT_EQ(Format(L::GetPanValue, 127), "R63");
    // The user argument is an offset added before printing: 5 - 3 = 2 here, and 50 + 1 gives "51%"
    // below.
    EXPECT_EQ(Format(L::GetDirectValue, 5, -3), "2");
    EXPECT_EQ(Format(L::GetPercentValue, 50, 1), "51%");
    // 100 is the one gate time here shown as a word; 99 is still a percentage.
    EXPECT_EQ(Format(L::GetArpGateTimeValue, 100), "TIE");
    EXPECT_EQ(Format(L::GetArpGateTimeValue, 99, 0), "99%");
    // Both 0 and 128 mean the word, while values such as 64 between them print as numbers.
    EXPECT_EQ(Format(L::GetArpStepVelocityValue, 0), "KEY");
    EXPECT_EQ(Format(L::GetArpStepVelocityValue, 128), "KEY");
    EXPECT_EQ(Format(L::GetArpStepVelocityValue, 64), "64");
    EXPECT_EQ(Format(L::GetFormantHoldValue, 255), "1");
    // 127 reads as off although it is not zero, so the formatter is no plain test for a nonzero
    // value.
    EXPECT_EQ(Format(L::GetFormantHoldValue, 127), "0");
    // The table is indexed by the distance from 63, and the sign is put in front separately: 70
    // gives "+" and entry 7, 0 gives "-" and entry 63, and 63 itself gives entry 0 without a sign.
    EXPECT_EQ(Format(L::GetFilterKeyTrkValue, 63), g_pStringsFilterKeyTrack[0]);
    EXPECT_EQ(Format(L::GetFilterKeyTrkValue, 70), std::string("+") + g_pStringsFilterKeyTrack[7]);
    EXPECT_EQ(Format(L::GetFilterKeyTrkValue, 0), std::string("-") + g_pStringsFilterKeyTrack[63]);
    EXPECT_EQ(Format(L::GetLfoFrequencyValue, 10), std::string(g_pStringLfoFrequency[10]) + "Hz");
    EXPECT_EQ(Format(L::GetVibratoIntValue, 3),
              std::to_string(g_aiValueTableVibratoInt[3]) + "cent");
    EXPECT_EQ(Format(L::GetFilterBalanceValue, 5), g_pStringsFilter1Balance[5]);
}

TEST(CBaseValueLayerFormatters, ValuesOutsideTheTablesReadTheirEnds) {
    using L = CBaseValueLayer;
    EXPECT_EQ(Format(L::GetFilterBalanceValue, 1000), g_pStringsFilter1Balance[127]);
    EXPECT_EQ(Format(L::GetFilterBalanceValue, -5), g_pStringsFilter1Balance[0]);
    EXPECT_EQ(Format(L::GetLfoFrequencyValue, 500), std::string(g_pStringLfoFrequency[127]) + "Hz");
    // This table ends at 126, one entry earlier than the two above, so 127 is already past it and
    // reads the last entry.
    EXPECT_EQ(Format(L::GetVibratoIntValue, 127),
              std::to_string(g_aiValueTableVibratoInt[126]) + "cent");
    // The distance is limited after the sign is settled: 300 - 63 = 237 becomes 63 and keeps its
    // "+", and -300 likewise keeps its "-".
    EXPECT_EQ(Format(L::GetFilterKeyTrkValue, 300),
              std::string("+") + g_pStringsFilterKeyTrack[63]);
    EXPECT_EQ(Format(L::GetFilterKeyTrkValue, -300),
              std::string("-") + g_pStringsFilterKeyTrack[63]);
}

TEST(CBaseValueLayerPlaces, PositionCodes) {
    const tagIxoRect c{100, 50, 121, 71}; // 21 x 21
    // Badges are 11 high, so for this control code 1 puts the badge at its left, x = 100 - 21 =
    // 79, and code 3 above it, y = 50 - 11 = 39. Codes 4, 5 and 6 go under it, the last two
    // overlapping it by 2 and 5 pixels. Codes 0 and 2 go to its right with the lower edges level,
    // y = 71 - 11 = 60, and the unlisted 42 falls back to the same place.
    const int w = 21;
    struct Case {
        int code, x, y;
    } cases[] = {{1, 79, 50},  {3, 100, 39}, {7, 100, 39}, {4, 100, 71},
                 {5, 100, 69}, {6, 100, 66}, {8, 100, 71}, {13, 100, 71},
                 {9, 119, 55}, {0, 121, 60}, {2, 121, 60}, {42, 121, 60}};
    for (const Case& k : cases) {
        const tagIxoPoint p = CBaseValueLayer::CalcBadgePosition(c, w, k.code);
        EXPECT_EQ(p.x, k.x) << k.code;
        EXPECT_EQ(p.y, k.y) << k.code;
    }
}

class ValueLayerTest : public ShellWindowTest {};

TEST_F(ValueLayerTest, BadgesFollowTheProgramAndMessageThirteenRedrawsThem) {
    CTestEditWindow* window = Open(6);
    ASSERT_NE(window, nullptr);
    CBaseValueLayer* values = window->GetValueLayer();
    ASSERT_NE(values, nullptr);
    EXPECT_EQ(values->GetWindowId().m_uLayerKind, unsigned(LAYERKIND_VALUE));
    EXPECT_EQ(values->GetEditType(), 5);
    // One badge exists for each control of the edited layer, so the control constants serve as
    // badge indices below. A wrong count ends the test here.
    ASSERT_EQ(values->GetCount(), CTestEditLayer::kControlCount);

    // Gate time 100: "TIE", 3 characters, 21 x 11 below the field.
    SetTargetParam(m_lib.Program(6).GetParam());
    // Writes straight into the program chosen by SetTargetParam, past the editor, so nothing is
    // announced and the message has to be sent by hand.
    set_func_prog(kRowCombComposed, 4, 100);
    m_bus.SendMessageToAllWindow(SetWindowMessage(WINMSG_CHANGE_PARAMETER, 6, -1), nullptr);
    m_bus.ExecuteSendMessage();
    const tagIxoRect* gate = values->GetBadgeRect(CTestEditLayer::kGateTime);
    EXPECT_EQ(IxoGetRectWidth(gate), 21);
    EXPECT_EQ(IxoGetRectHeight(gate), 11);
    const tagIxoRect& field = window->Layer()->m_gate.m_sRect;
    EXPECT_EQ(gate->left, field.left);
    EXPECT_EQ(gate->top, field.bottom);
    // The disabled record draws no badge.
    EXPECT_EQ(IxoGetRectWidth(values->GetBadgeRect(CTestEditLayer::kArpOn)), 0);

    // Another program's message redraws nothing; 13 then 7 redraws every badge.
    const tagIxoRect cutoffBefore = *values->GetBadgeRect(CTestEditLayer::kCutoff);
    // The control is moved without telling the value layer. The badge's place is worked out only
    // on drawing, so its left edge now shows whether a redraw took place.
    window->Layer()->m_cutoff.m_sRect.left += 10;
    window->Layer()->m_cutoff.m_sRect.right += 10;
    m_bus.SendMessageToAllWindow(SetWindowMessage(WINMSG_CHANGE_PARAMETER, 7, -1), nullptr);
    m_bus.ExecuteSendMessage();
    EXPECT_EQ(values->GetBadgeRect(CTestEditLayer::kCutoff)->left, cutoffBefore.left);
    // The order matters: this message marks the badges dirty, and the program's own message then
    // redraws them. The cutoff's value has not changed, so the second message alone gives no
    // reason to move its badge.
    m_bus.SendMessageToAllWindow(SetWindowMessage(WINMSG_UPDATE_VALUE_LAYER, -1), nullptr);
    m_bus.SendMessageToAllWindow(SetWindowMessage(WINMSG_CHANGE_PARAMETER, 6, -1), nullptr);
    m_bus.ExecuteSendMessage();
    EXPECT_EQ(values->GetBadgeRect(CTestEditLayer::kCutoff)->left, cutoffBefore.left + 10);
}

TEST_F(ValueLayerTest, HiddenControlLosesItsBadgeWhenMarkedDirty) {
    CTestEditWindow* window = Open(6);
    ASSERT_NE(window, nullptr);
    CBaseValueLayer* values = window->GetValueLayer();
    window->Layer()->m_cutoff.Hide(false);
    // Nothing is dirty yet, so hiding the control does not remove the badge by itself.
    values->UpdateParameter();
    EXPECT_GT(IxoGetRectWidth(values->GetBadgeRect(CTestEditLayer::kCutoff)), 0); // kept
    m_bus.SendMessageToAllWindow(SetWindowMessage(WINMSG_UPDATE_VALUE_LAYER, 0), nullptr);
    m_bus.ExecuteSendMessage();
    // The message only marks the badge; the erasing happens in this update.
    values->UpdateParameter();
    EXPECT_TRUE(window->GetValueLayer()->GetOffscreenContext() != nullptr);
    // Erased: the layer's pixels under the old badge are clear again.
    const tagIxoRect* badge = values->GetBadgeRect(CTestEditLayer::kCutoff);
    CIxoBmp* pixels = values->GetOffscreenContext()->GetBmp();
    uint32_t p;
    // A pixel takes 4 bytes, and rows are stepped by GetRowBytes(), which need not equal width *
    // 4. Copying the bytes avoids reading them through a cast pointer.
    std::memcpy(&p, pixels->GetPixelPtr() + badge->top * pixels->GetRowBytes() + badge->left * 4,
                4);
    // Zero in all four bytes means that the alpha is zero too, so the layer below shows through.
    EXPECT_EQ(p, 0u);
}

// A table shorter than the target's controls: nothing past it is read.
class CShortValueLayer : public CBaseValueLayer {
public:
    static constexpr tagValueParameter sm_mValueParameter[1] = {{1, GetDirectValue, 0, 0}};
    // The table has to be set before the base class creates the layer, because creation already
    // draws the badges: the test finds badge 0 without calling an update.
    bool Create(CBaseWindow* window, CBaseLayer* target) {
        SetValueParameter(sm_mValueParameter, 1);
        return CBaseValueLayer::Create(window, target);
    }
};

TEST_F(ValueLayerTest, ShortTableAndDetachedTargetDrawNothingMore) {
    CTestEditWindow* window = Open(6);
    ASSERT_NE(window, nullptr);
    CShortValueLayer values;
    ASSERT_TRUE(values.Create(window, window->GetMainLayer()));
    EXPECT_GT(IxoGetRectWidth(values.GetBadgeRect(0)), 0);
    // The count follows the target's controls and not the table, so these indices are valid and
    // have empty rectangles.
    for (int i = 1; i < values.GetCount(); ++i)
        EXPECT_EQ(IxoGetRectWidth(values.GetBadgeRect(i)), 0) << i;
    values.ClearTargetLayer();
    // Marks everything dirty so that the update has a reason to read each value; only the missing
    // target stops it.
    values.SetValuesDirty(true);
    values.UpdateParameter(); // no target: nothing read
    EXPECT_EQ(values.GetTargetLayer(), nullptr);
    // The layer is a local object, so the window must give it up before it goes out of scope.
    window->RemoveLayer(&values, false);
    values.Destroy();

    CShortValueLayer orphan;
    // Without a target creation is refused, yet IsReady() still answers true afterwards.
    EXPECT_FALSE(orphan.Create(window, nullptr));
    EXPECT_TRUE(orphan.IsReady());
}

} // namespace
