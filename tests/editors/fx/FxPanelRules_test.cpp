// Which parameters an effect panel shows, for every effect type in the insert and the master
// editor: the type chosen from the editor's menu, each switch from its field's value popup,
// all through the toolkit's delivery.
#include "CCustomEditText.h"
#include "CCustomStaticText.h"
#include "CFxParamLayer.h"
#include "CInsertFxEditWindow.h"
#include "CIxoPopupMenu.h"
#include "CMasterFxEditWindow.h"
#include "FxEditFixture.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kTypeX = 100, kTypeY = 77; // inside effect 1's and the master effect's type field
constexpr int kPanelTop = 95;            // effect 1's panel and the master effect's
constexpr uint8_t kInsert = 1, kMaster = 2, kBoth = 3;

struct Row {
    int type;
    uint8_t where;
    std::vector<std::pair<int, int>> settings; // parameter, value: chosen in this order
    std::vector<int> hidden;                   // every other parameter with a field is shown
};

// clang-format off
const Row kRows[] = {
    {1, kBoth, {}, {}},  {2, kBoth, {}, {}},  {3, kBoth, {}, {}},  {7, kBoth, {}, {}},
    {8, kBoth, {}, {}},  {9, kBoth, {}, {}},  {12, kBoth, {}, {}}, {20, kBoth, {}, {}},
    {21, kBoth, {}, {}},
    // St.Filter: "Mod Source" 5 is LFO (0) or Ctrl (1).
    {4, kBoth, {{5, 0}, {8, 0}, {13, 0}}, {10, 14, 15}},
    {4, kBoth, {{5, 0}, {8, 1}, {13, 1}}, {9, 15}},
    {4, kBoth, {{5, 1}}, {8, 9, 10, 11, 12, 13, 14}},
    // St.Wah: "Mod Source" 4 is Auto, LFO or Ctrl.
    {5, kBoth, {{4, 0}}, {9, 10, 11, 12, 13, 14, 15, 16}},
    {5, kBoth, {{4, 1}, {9, 0}, {14, 0}}, {7, 8, 11, 15, 16}},
    {5, kBoth, {{4, 1}, {9, 1}, {14, 1}}, {7, 8, 10, 16}},
    {5, kBoth, {{4, 2}}, {7, 8, 9, 10, 11, 12, 13, 14, 15}},
    // Band EQ: band 2's gain on the insert panel, band 4's on the master panel.
    {6, kBoth, {{2, 0}, {3, 0}}, {}},
    {6, kInsert, {{2, 1}, {3, 1}}, {5, 8}},
    {6, kMaster, {{2, 1}, {3, 1}}, {5, 14}},
    {10, kBoth, {{7, 0}, {12, 0}}, {9, 13}},
    {10, kBoth, {{7, 1}, {12, 1}}, {8}},
    // Reverb: the master panel's room levels only in "Room" (4) and "BrightRoom" (5).
    {11, kMaster, {{1, 0}}, {9, 10}},
    {11, kMaster, {{1, 4}}, {}},
    {11, kMaster, {{1, 5}}, {}},
    {11, kInsert, {{1, 2}}, {}},
    {13, kBoth, {{1, 0}}, {6, 7, 8}},
    {13, kBoth, {{1, 1}}, {3, 4, 5}},
    {14, kBoth, {{2, 0}}, {6, 7}},
    {14, kBoth, {{2, 1}}, {4, 5}},
    {15, kBoth, {{1, 0}, {9, 0}, {14, 0}}, {5, 6, 11, 15}},
    {15, kBoth, {{1, 1}, {9, 1}, {14, 1}}, {3, 4, 10}},
    {16, kBoth, {{1, 0}, {9, 0}, {14, 0}}, {5, 6, 11, 15}},
    {16, kBoth, {{1, 1}, {9, 1}, {14, 1}}, {3, 4, 10}},
    {17, kBoth, {{1, 0}}, {5, 6}},
    {17, kBoth, {{1, 1}}, {3, 4}},
    {18, kBoth, {{1, 0}}, {5, 6}},
    {18, kBoth, {{1, 1}}, {3, 4}},
    {19, kBoth, {{1, 0}}, {5, 6}},
    {19, kBoth, {{1, 1}}, {3, 4}},
    {22, kBoth, {{1, 0}, {7, 0}, {12, 0}}, {3, 9, 13}},
    {22, kBoth, {{1, 1}, {7, 1}, {12, 1}}, {2, 6, 8, 15}},
    {23, kBoth, {{6, 0}, {11, 0}}, {8, 12}},
    {23, kBoth, {{6, 1}, {11, 1}}, {7}},
    {24, kBoth, {{2, 0}, {7, 0}}, {4, 8}},
    {24, kBoth, {{2, 1}, {7, 1}}, {3}},
    {25, kBoth, {{1, 0}, {7, 0}, {12, 0}}, {3, 4, 9, 13}},
    {25, kBoth, {{1, 1}, {7, 1}, {12, 1}}, {2, 8}},
    // Pitch Shifter: the delay and its sync switch exist on the master panel only.
    {26, kInsert, {}, {}},
    {26, kMaster, {{3, 0}}, {6}},
    {26, kMaster, {{3, 1}}, {5}},
    {27, kBoth, {{1, 0}, {5, 0}, {8, 0}}, {4, 7, 9}},
    {27, kBoth, {{1, 1}, {5, 1}, {8, 1}}, {3, 6}},
    {28, kBoth, {{2, 0}, {7, 0}}, {4, 8}},
    {28, kBoth, {{2, 1}, {7, 1}}, {3}},
    {29, kBoth, {{4, 0}}, {8, 9, 10}},
    {29, kBoth, {{4, 1}}, {5, 6, 7}},
    // Talking Modulator: "Mod Source" 7 is Auto, LFO or Ctrl.
    {30, kBoth, {{7, 0}}, {12, 13, 14, 15, 16, 17, 18, 19}},
    {30, kBoth, {{7, 1}, {12, 0}, {17, 0}}, {10, 11, 14, 18, 19}},
    {30, kBoth, {{7, 1}, {12, 1}, {17, 1}}, {10, 11, 13, 19}},
    {30, kBoth, {{7, 2}}, {10, 11, 12, 13, 14, 15, 16, 17, 18}},
};
// clang-format on

/// Popups take the item whose id is wanted, or the item at the wanted position.
struct Chooser {
    static int32_t& Id() {
        static int32_t id = -1;
        return id;
    }
    static int32_t& Position() {
        static int32_t position = -1;
        return position;
    }
    static int32_t Track(CIxoPopupMenu* menu, int32_t, int32_t, int32_t) {
        if (Id() < 0)
            return Position();
        for (int32_t i = 0; i < menu->GetItemCount(); ++i)
            if (menu->GetItemId(i) == Id())
                return i;
        return -1;
    }
};

class FxPanelRulesTest : public FxEditTest {
protected:
    void SetUp() override {
        FxEditTest::SetUp();
        CIxoPopupMenu::SetTrackHandler(Chooser::Track);
    }
    /// An editor of the slot over program 0, its effect off and of no type.
    CBaseWindow* OpenEditor(bool master) {
        Set(master ? 96 : 25, 0, 0);
        Set(master ? 96 : 25, 1, 0);
        CBaseWindow* window = nullptr;
        if (master) {
            auto* editor = new CMasterFxEditWindow();
            if (editor->Create("Master FX", 10, 10, m_param, 0))
                window = editor;
            else
                delete editor;
        } else {
            auto* editor = new CInsertFxEditWindow();
            if (editor->Create("Insert FX", 10, 10, m_param, 0, 0))
                window = editor;
            else
                delete editor;
        }
        return window ? Own(window, master ? "Master FX" : "Insert FX") : nullptr;
    }
    static CFxParamLayer* PanelOf(CBaseWindow* window, bool master) {
        return master ? static_cast<CMasterFxEditWindow*>(window)->Panel()
                      : static_cast<CInsertFxEditWindow*>(window)->Panel(0);
    }
    void ChooseType(CBaseWindow* window, int type) {
        Chooser::Id() = -1;
        Chooser::Position() = type;
        Click(window, kTypeX, kTypeY);
        Pump();
    }
    /// A click on the parameter's field, its popup answered with value.
    void ChooseValue(CBaseWindow* window, CFxParamLayer* panel, int parameter, int value) {
        CCustomEditText* field = panel->GetParamField(parameter);
        ASSERT_NE(field, nullptr) << parameter;
        ASSERT_TRUE(field->m_bVisible) << parameter << " is hidden when it is to be chosen";
        const tagIxoRect& r = field->m_sRect;
        Chooser::Id() = value + 1;
        Click(window, CFxParamLayer::kX + (r.left + r.right) / 2,
              kPanelTop + (r.top + r.bottom) / 2);
        Pump();
        EXPECT_EQ(panel->GetFxParameterValue(parameter), value) << parameter;
    }
};

TEST_F(FxPanelRulesTest, EachTypeShowsWhatItsSwitchesSelect) {
    for (const Row& row : kRows) {
        for (const bool master : {false, true}) {
            if (!(row.where & (master ? kMaster : kInsert)))
                continue;
            std::string trace = "type " + std::to_string(row.type) + (master ? " master" : "");
            for (const auto& [p, v] : row.settings)
                trace += " " + std::to_string(p) + "=" + std::to_string(v);
            SCOPED_TRACE(trace);
            CBaseWindow* window = OpenEditor(master);
            ASSERT_NE(window, nullptr);
            ChooseType(window, row.type);
            CFxParamLayer* panel = PanelOf(window, master);
            ASSERT_NE(panel, nullptr);
            ASSERT_EQ(panel->GetPanelType(), row.type);
            for (const auto& [p, v] : row.settings)
                ChooseValue(window, panel, p, v);
            for (int p : row.hidden)
                EXPECT_NE(panel->GetParamField(p), nullptr) << p << " has no field to hide";
            for (int p = 0; p < CFxParamLayer::kParamCount; ++p) {
                CCustomEditText* field = panel->GetParamField(p);
                if (!field)
                    continue;
                const bool shown =
                    std::find(row.hidden.begin(), row.hidden.end(), p) == row.hidden.end();
                EXPECT_EQ(field->m_bVisible, shown) << p;
                EXPECT_EQ(panel->GetParamLabel(p)->m_bVisible, shown) << p;
            }
            Close(window);
        }
    }
}

} // namespace
