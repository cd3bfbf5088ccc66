// The effect parameter panel and the per-type panels, on a test editor window over a program
// made here.
#include "CAppMain.h"
#include "CCustomEditText.h"
#include "CCustomStaticText.h"
#include "CIxoPopupMenu.h"
#include "FxCatalog.h"
#include "FxEditFixture.h"
#include "FxPanels.h"
#include "ParamFuncProg.h"
#include "placement/FxPanelPlacement.h"
#include <cstring>
#include <string>
#include <vector>

namespace {

namespace fp = q7::placement::fx_panel;

constexpr int kRow = 25; // timbre 1's insert effects

// Holds one panel at a time on a window opened for program 0. The fixture owns the panel, so
// TearDown drops it before the base class runs, while m_window can still be used.
class FxPanelTest : public FxEditTest {
protected:
    void SetUp() override {
        FxEditTest::SetUp();
        m_window = Open(0);
        ASSERT_NE(m_window, nullptr);
    }
    void TearDown() override {
        DropPanel();
        FxEditTest::TearDown();
    }
    /// Stores type in the slot (2: the master effect) and opens its panel.
    CFxParamLayer* OpenPanel(int type, int slot, bool store = true) {
        // Slots 0 and 1 share row 25 with their types 48 apart, at indexes 1 and 49; the master
        // type is at row 96, index 1. With store false the record keeps its old type and only the
        // panel is of the new one.
        if (store)
            Set(slot == 2 ? 96 : kRow, slot == 1 ? 49 : 1, type);
        return Reopen(type, slot);
    }
    // Drops the previous panel first, so pointers from an earlier call are dangling afterwards.
    // Null means either that the factory has no panel for the type or that Create failed; in the
    // second case the panel is deleted here.
    CFxParamLayer* Reopen(int type, int slot) {
        DropPanel();
        m_panel = NewFxParamLayer(type);
        if (m_panel && !m_panel->Create(m_window, 0, slot)) {
            delete m_panel;
            m_panel = nullptr;
        }
        return m_panel;
    }
    void DropPanel() {
        if (!m_panel)
            return;
        // The window must let go of the layer before it is destroyed and deleted, or it would keep
        // a pointer to freed memory. Clearing m_panel makes a second call harmless.
        m_window->RemoveLayer(m_panel, false);
        m_panel->Destroy();
        delete m_panel;
        m_panel = nullptr;
    }
    std::string Text(int parameter) {
        char text[64] = {};
        if (CCustomEditText* field = m_panel->GetParamField(parameter))
            field->GetText(text, sizeof text);
        return text;
    }
    // Set changes only the record, so tests follow it with this broadcast to make the panel read
    // the new values. Pump delivers pending events before the checks run.
    void Message7(bool whole = false) {
        m_bus.SendMessageToAllWindow(SetWindowMessage(WINMSG_CHANGE_PARAMETER, 0,
                                                      whole ? WINMSG_PARAM_WHOLE_PROGRAM : -1, -1,
                                                      -1),
                                     nullptr);
        Pump();
    }
    /// Drags the field of parameter from its current value to value, one step at a time, as
    /// the control reports it.
    void DragTo(int parameter, int value) {
        CCustomEditText* field = m_panel->GetParamField(parameter);
        ASSERT_NE(field, nullptr);
        // Going from 40 to 49 reports 41, 42 and so on up to 49. If the field already holds value,
        // the start equals the end, value + 1, and nothing is reported.
        const int step = value >= field->GetValue() ? 1 : -1;
        for (int v = field->GetValue() + step; v != value + step; v += step)
            m_panel->OnIxoCtrlIntValueChanged(field, field->ConvertToIntValue(v));
    }

    CTestEditWindow* m_window = nullptr;
    CFxParamLayer* m_panel = nullptr;
};

TEST_F(FxPanelTest, PlacesAndBindsEachSlot) {
    // Both insert slots use row 25 for both groups, with slot 1 exactly 48 indexes after slot 0: 2
    // becomes 50 and 16 becomes 64. The master effect splits them, with the knob assign in row 96
    // and the parameters in row 97 from index 0.
    struct Case {
        int slot, y, group0, group1, knobIndex, firstParam, layerKind;
    } cases[] = {
        {0, 95, 25, 25, 2, 16, LAYERKIND_IFX1_PARAM},
        {1, 339, 25, 25, 50, 64, LAYERKIND_IFX2_PARAM},
        {2, 95, 96, 97, 2, 0, LAYERKIND_MFX_PARAM},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        CFxParamLayer* panel = OpenPanel(1, c.slot);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->GetRect().left, fp::kX);
        EXPECT_EQ(panel->GetRect().top, c.y);
        EXPECT_EQ(panel->GetGroup(0), c.group0);
        EXPECT_EQ(panel->GetGroup(1), c.group1);
        EXPECT_EQ(panel->GetParamIndex(2), c.knobIndex);
        EXPECT_EQ(panel->GetParamIndex(4), c.firstParam);
        EXPECT_EQ(panel->GetWindowId().m_uLayerKind, uint32_t(c.layerKind));
        // Insert panels keep a hidden second knob assign; the master panel has one.
        EXPECT_TRUE(panel->GetKnobAssignField(0)->m_bVisible);
        if (c.slot == 2) {
            EXPECT_EQ(panel->GetKnobAssignField(1), nullptr);
        } else {
            EXPECT_FALSE(panel->GetKnobAssignField(1)->m_bVisible);
        }
    }
}

// Every type in every slot: a label and a field per admitted parameter, where the artwork's
// placement puts its cell, with a drag scale that keeps the whole range within 300 pixels.
TEST_F(FxPanelTest, EveryTypeBuildsItsCellsWhereTheArtworkHasThem) {
    for (int slot = 0; slot < 3; ++slot) {
        const bool master = slot == 2;
        for (int type = 1; type <= 30; ++type) {
            SCOPED_TRACE(std::to_string(type) + " slot " + std::to_string(slot));
            // Nothing is stored: the panel is built from the type passed to the factory, so all 30
            // types can be tried in each slot without touching the record.
            CFxParamLayer* panel = OpenPanel(type, slot, false);
            ASSERT_NE(panel, nullptr);
            const tagFxPanelLayout* layout = GetFxPanelLayout(type);
            for (int p = 0; p < 20; ++p) {
                const tagFxParameter* desc = GetFxParameterPtr(type, p, master);
                // A parameter gets a cell only if the layout uses it, the catalogue describes it
                // and its slot mask admits the slot: bit 0 for insert, bit 1 for master.
                const bool admitted = layout->m_asControlInfo[size_t(p)].m_bUsed && desc &&
                                      (desc->m_iSlotMask & (master ? 2 : 1));
                CCustomEditText* field = panel->GetParamField(p);
                ASSERT_EQ(field != nullptr, admitted) << p;
                ASSERT_EQ(panel->GetParamLabel(p) != nullptr, admitted) << p;
                if (!admitted)
                    continue;
                const int cell = layout->m_asControlInfo[size_t(p)].m_iCell;
                // Labels start at entry 4 of the placement table and fields at entry 24, both
                // ordered by cell and not by parameter. Cell 3 therefore has its label at 7 and
                // its field at 27.
                const q7::placement::Placement& at = fp::kControls[24 + cell];
                EXPECT_EQ(field->m_sRect.left, at.rect.x);
                EXPECT_EQ(field->m_sRect.top, at.rect.y);
                const q7::placement::Placement& labelAt = fp::kControls[4 + cell];
                EXPECT_EQ(panel->GetParamLabel(p)->m_sRect.left, labelAt.rect.x);
                EXPECT_STREQ(panel->GetParamLabel(p)->GetText(), desc->m_szName);
                const int scale = field->GetCustomParam().m_iScale;
                // The limit is 2 * scale * count <= 300. For 128 values scale 1 gives 256 and
                // scale 2 would give 512; for 17 values scale 8 gives 272 and 9 would give 306.
                if (desc->m_iValueCount > 0) {
                    EXPECT_LE(2 * scale * desc->m_iValueCount, 300);
                }
                if (desc->m_iValueCount == 128) {
                    EXPECT_EQ(scale, 1);
                }
                if (desc->m_iValueCount == 17) {
                    EXPECT_EQ(scale, 8);
                }
            }
        }
    }
}

TEST_F(FxPanelTest, ReverbShowsItsSlotsParametersAndLimitsTimeInARoom) {
    // Master: "Hall" hides the two room levels; "Room" shows them and caps the time at 29.
    CFxParamLayer* panel = OpenPanel(11, 2);
    Set(97, 1, 0);
    Message7();
    for (int p = 0; p <= 8; ++p)
        EXPECT_TRUE(panel->GetFxControlVisible(p)) << p;
    EXPECT_FALSE(panel->GetFxControlVisible(9));
    EXPECT_FALSE(panel->GetFxControlVisible(10));
    EXPECT_EQ(panel->GetFxParameterMax(2), 99);
    Set(97, 1, 4);
    Message7();
    EXPECT_TRUE(panel->GetFxControlVisible(9));
    EXPECT_TRUE(panel->GetFxControlVisible(10));
    EXPECT_EQ(panel->GetFxParameterMax(2), 29);
    // Insert: only 0-3; its room is value 2.
    panel = OpenPanel(11, 0);
    for (int p = 0; p < 20; ++p)
        EXPECT_EQ(panel->GetParamField(p) != nullptr, p <= 3) << p;
    // Insert parameters start at index 16, so index 17 is parameter 1, the same one that the
    // master case sets at row 97, index 1.
    Set(kRow, 17, 2);
    Message7();
    EXPECT_EQ(panel->GetFxParameterMax(2), 29);
}

TEST_F(FxPanelTest, ShowAndHideRulesFollowTheSwitches) {
    // St.Wah: "Ctrl" shows only the control source in cell 13; "Auto" shows cells 13 and 14
    // as the envelope pair.
    CFxParamLayer* panel = OpenPanel(5, 0);
    // Parameter 4 is the switch here. At 2 only parameter 16 stays visible out of 7 to 16; at 0 it
    // gives way to 7 and 8.
    Set(kRow, 16 + 4, 2);
    Message7();
    EXPECT_TRUE(panel->GetFxControlVisible(16));
    for (int p = 7; p <= 15; ++p)
        EXPECT_FALSE(panel->GetFxControlVisible(p)) << p;
    Set(kRow, 16 + 4, 0);
    Message7();
    EXPECT_TRUE(panel->GetFxControlVisible(7));
    EXPECT_TRUE(panel->GetFxControlVisible(8));
    EXPECT_FALSE(panel->GetFxControlVisible(16));
    // L/C/R Delay: the sync switch swaps the free and the synchronised times.
    panel = OpenPanel(13, 0);
    Set(kRow, 16 + 1, 1);
    Message7();
    for (int p : {6, 7, 8})
        EXPECT_TRUE(panel->GetFxControlVisible(p));
    for (int p : {3, 4, 5})
        EXPECT_FALSE(panel->GetFxControlVisible(p));
}

TEST_F(FxPanelTest, KnobPopupGreysTheUnselectedMemberAndListsOnlyAssignables) {
    // Static, so that the handler lambda can fill it without a capture.
    static std::vector<std::pair<std::string, bool>> s_items;
    CIxoPopupMenu::SetTrackHandler([](CIxoPopupMenu* menu, int, int, int) {
        s_items.clear();
        for (int i = 0; i < menu->GetItemCount(); ++i)
            s_items.emplace_back(menu->GetItemText(i), menu->IsItemEnabled(i));
        // The answer -1 dismisses the menu, which the comparison of the record at the end relies
        // on.
        return -1;
    });
    CFxParamLayer* panel = OpenPanel(22, 0);
    Set(kRow, 16 + 1, 0); // Flanger
    Message7();
    const auto before = std::vector<uint8_t>((uint8_t*)Record(), (uint8_t*)(Record() + 1));
    // The handler runs inside this call, so s_items holds the menu's items as soon as it returns.
    panel->OnIxoCtrlMouseLButtonDown(panel->GetKnobAssignField(0), 0, 0, 0);
    // Without this flag the test would also pass if Cutoff were missing from the menu. It has to
    // be listed but disabled, whereas Dry/Wet must not be listed at all.
    bool sawCutoff = false;
    for (const auto& [text, enabled] : s_items) {
        if (text == "Cutoff") {
            sawCutoff = true;
            EXPECT_FALSE(enabled);
        }
        EXPECT_NE(text, "Dry/Wet");
    }
    EXPECT_TRUE(sawCutoff);
    // Choosing nothing changes nothing.
    EXPECT_EQ(before, std::vector<uint8_t>((uint8_t*)Record(), (uint8_t*)(Record() + 1)));
}

TEST_F(FxPanelTest, SyncSwitchRepointsKnobAssignOnlyForTypesThatFollowIt) {
    // The last three columns are parameter numbers. For type 4 the knob assign at index 2 starts
    // at 9, the free frequency; switching parameter 8 on must move it to 10, and switching it off
    // must bring back 9.
    struct Case {
        int type, modSourceParam, modSourceLfo, sync, freq, note;
    } cases[] = {{4, 5, 0, 8, 9, 10}, {5, 4, 1, 9, 10, 11}, {30, 7, 1, 12, 13, 14}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        ASSERT_NE(OpenPanel(c.type, 0), nullptr);
        Set(kRow, 16 + c.modSourceParam, c.modSourceLfo);
        Set(kRow, 16 + c.sync, 0);
        Set(kRow, 2, c.freq);
        Message7();
        // The switch is moved through the panel's change handler and not with Set, because the
        // handler is what rewrites the knob assign.
        DragTo(c.sync, 1);
        EXPECT_EQ(Get(kRow, 2), c.note);
        DragTo(c.sync, 0);
        EXPECT_EQ(Get(kRow, 2), c.freq);
    }
    // Tremolo's field shows the member that the switch selects.
    CFxParamLayer* panel = OpenPanel(24, 0);
    Set(kRow, 16 + 2, 0);
    Set(kRow, 2, 3);
    Message7();
    // For this type the check is on the field and not on the record: 3 was stored, and with the
    // switch at 1 the field must show 4.
    DragTo(2, 1);
    Message7();
    EXPECT_EQ(panel->GetKnobAssignField(0)->GetValue(), 4);
}

// Opening, refreshing and a whole-program message write nothing, even where the remembered
// ratio of the current sync state differs from the stored one.
TEST_F(FxPanelTest, OpeningAndRefreshingLeaveTheRecordAlone) {
    Set(kRow, 1, 13);
    Set(kRow, 16 + 1, 0);
    Set(kRow, 16 + 2, 90);
    // The remembered ratio 64 differs from the stored 90, so a panel that copied it into the
    // record on opening would be caught.
    m_lib.Program(0).m_sData.m_aiDelayTimeRatio[0][0] = 64;
    m_lib.Program(0).m_sData.m_aiDelayTimeRatio[0][1] = 0;
    // The flag is cleared after the test's own writes; if it is set at the end, the panel set it.
    m_lib.library.SetModified(false);
    const auto before = std::vector<uint8_t>((uint8_t*)Record(), (uint8_t*)(Record() + 1));
    ASSERT_NE(Reopen(13, 0), nullptr);
    EXPECT_EQ(before, std::vector<uint8_t>((uint8_t*)Record(), (uint8_t*)(Record() + 1)));
    Message7();
    Message7(true);
    EXPECT_EQ(before, std::vector<uint8_t>((uint8_t*)Record(), (uint8_t*)(Record() + 1)));
    EXPECT_FALSE(m_lib.library.GetModified());
}

TEST_F(FxPanelTest, TimeRatioRunsMatchTheTempoSyncTexts) {
    SetDelayTempoSync(true);
    char first[64] = {};
    int runStart = 0;
    for (int v = 0; v < 128; ++v) {
        char text[64] = {};
        ASSERT_TRUE(GetFxParameterValueString(13, 2, v, text, sizeof text, false));
        // A changed text starts a new run, and the table must map each value to the first value of
        // its run. If 10 to 12 shared one text, all three entries would have to be 10.
        if (v == 0 || std::strcmp(text, first) != 0) {
            runStart = v;
            std::strcpy(first, text);
        }
        EXPECT_EQ(CFxParamLayer::sm_aiTimeRatioParamChangeTable[v], runStart) << v;
    }
    // The tempo sync setting is not part of the fixture, so it is switched off again for the tests
    // that follow.
    SetDelayTempoSync(false);
}

TEST_F(FxPanelTest, DraggingARatioInOneRunSendsOnceAndKeepsThePosition) {
    CFxParamLayer* panel = OpenPanel(13, 0);
    Set(kRow, 16 + 1, 1);
    Set(kRow, 16 + 2, 40);
    Message7();
    EXPECT_EQ(panel->GetLastSentTimeRatio(), -1);
    DragTo(2, 49);
    // The drag reports 41 to 49, but only 41 is sent because the rest fall in the same run. The
    // record still takes every step and ends at 49; 50 begins another run and is sent again.
    EXPECT_EQ(panel->GetLastSentTimeRatio(), 41);
    EXPECT_EQ(Get(kRow, 16 + 2), 49);
    DragTo(2, 50);
    EXPECT_EQ(panel->GetLastSentTimeRatio(), 50);
    // A change made elsewhere forgets what was sent.
    Set(kRow, 16 + 2, 20);
    Message7();
    EXPECT_EQ(panel->GetLastSentTimeRatio(), -1);
}

TEST_F(FxPanelTest, UnknownTypeGivesTheKnobAssignOnlyPanel) {
    // Type 40 lies outside the 1 to 30 built above and gets the fallback panel with no parameter
    // fields, whereas type 0 gets no panel at all.
    CFxParamLayer* panel = OpenPanel(40, 0, false);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetPanelType(), CFxParamLayer::kFallbackType);
    EXPECT_STREQ(panel->GetKnobAssignCaption(0)->GetText(), "Knob Assign");
    for (int p = 0; p < 20; ++p)
        EXPECT_EQ(panel->GetParamField(p), nullptr);
    EXPECT_EQ(NewFxParamLayer(0), nullptr);
}

} // namespace
