// The effect editors at the synthesizer double: what a type change, a master-effect choice, a
// tempo-synchronised time-ratio drag and the panel's two popups send, message for message.
#include "CCustomEditText.h"
#include "CFxParamLayer.h"
#include "CInsertFxEditWindow.h"
#include "CIxoPopupMenu.h"
#include "CMasterFxEditWindow.h"
#include "EditorJackFixture.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace editortest;

namespace {

using Words = std::vector<std::vector<int>>;

constexpr int kTypeX = 100, kTypeY = 77; // inside effect 1's and the master effect's type field
constexpr int kEqLowGainX = 250, kEqLowGainY = 553;

class FxEditJackTest : public EditorJackTest {
protected:
    CInsertFxEditWindow* OpenInsert(int program) {
        auto* window = new CInsertFxEditWindow();
        if (!window->Create("Insert FX", 10, 10, m_param, program, 0)) {
            delete window;
            return nullptr;
        }
        return Adopt(window);
    }
    CMasterFxEditWindow* OpenMaster(int program) {
        auto* window = new CMasterFxEditWindow();
        if (!window->Create("Master FX", 10, 10, m_param, program)) {
            delete window;
            return nullptr;
        }
        return Adopt(window);
    }
    // A click on a type field, its menu answered with item.
    void ChooseType(CBaseWindow* window, int item) {
        MenuAnswer() = item;
        Mouse(window, QEvent::MouseButtonPress, kTypeX, kTypeY);
        Mouse(window, QEvent::MouseButtonRelease, kTypeX, kTypeY);
        Pump();
    }
    // What the double heard after n parameter changes came, cleared for the next step.
    std::vector<std::vector<int>> Heard(size_t n) {
        auto heard = Changes(n);
        m_synth.ClearMessages();
        return heard;
    }
};

// Effect 1 taking a wide type sends only its type (its on flag has no counterpart); leaving
// it re-sends effect 2 first, and the type already set sends nothing.
TEST_F(FxEditJackTest, AWideEffect1AndBackSendEffect2Again) {
    for (int t2 : {13, 0}) {
        SCOPED_TRACE(t2);
        CProgram& program = m_lib.Program(t2 ? 0 : 1);
        Store(program, 25, 48, 1);
        Store(program, 25, 49, t2);
        CInsertFxEditWindow* editor = OpenInsert(t2 ? 0 : 1);
        ASSERT_NE(editor, nullptr);

        ChooseType(editor, 29);
        EXPECT_EQ(Heard(1), (Words{{19, 1, 29}}));
        EXPECT_EQ(editor->Panel(1), nullptr);

        ChooseType(editor, 5);
        if (t2)
            EXPECT_EQ(Heard(3), (Words{{19, 48, 1}, {19, 49, 13}, {19, 1, 5}}));
        else
            EXPECT_EQ(Heard(2), (Words{{19, 49, 0}, {19, 1, 5}}));

        // The same type again: the next thing heard is the EQ edit that follows it.
        ChooseType(editor, 5);
        Drag(editor, kEqLowGainX, kEqLowGainY, -2);
        Pump();
        const Words eq = Heard(1);
        ASSERT_FALSE(eq.empty());
        for (const auto& words : eq)
            EXPECT_EQ((std::vector<int>{words[0], words[1]}), (std::vector<int>{19, 97}));
    }
}

// "Reverb" chosen while the master effect is off: defaults, on, and only the type is heard.
TEST_F(FxEditJackTest, ReverbWhileOffSendsOnlyItsType) {
    CProgram& program = m_lib.Program(4);
    Store(program, 96, 0, 0);
    Store(program, 96, 1, 0);
    CMasterFxEditWindow* editor = OpenMaster(4);
    ASSERT_NE(editor, nullptr);
    ChooseType(editor, 11);
    EXPECT_EQ(Heard(1), (Words{{80, 1, 11}}));
    EXPECT_EQ(Stored(program, 96, 0), 1);
    EXPECT_EQ(Stored(program, 96, 1), 11);
    ASSERT_NE(editor->Panel(), nullptr);
    EXPECT_EQ(editor->Panel()->GetPanelType(), 11);
}

// With tempo sync on, a drag through one run of ratio positions sends its first position once;
// the record keeps where the drag ended.
TEST_F(FxEditJackTest, ARatioRunIsSentOnce) {
    CProgram& program = m_lib.Program(5);
    Store(program, 25, 0, 1);
    Store(program, 25, 1, 13); // a delay: sync parameter 1, time ratio parameter 2
    Store(program, 25, 16 + 1, 1);
    Store(program, 25, 16 + 2, 41);
    CInsertFxEditWindow* editor = OpenInsert(5);
    ASSERT_NE(editor, nullptr);
    CFxParamLayer* panel = editor->Panel(0);
    ASSERT_NE(panel, nullptr);
    CCustomEditText* ratio = panel->GetParamField(2);
    ASSERT_NE(ratio, nullptr);
    const tagIxoRect& r = ratio->m_sRect;
    const int x = CFxParamLayer::kX + (r.left + r.right) / 2;
    const int y = 95 + (r.top + r.bottom) / 2;

    Drag(editor, x, y, -16); // 41 to 49
    Pump();
    EXPECT_EQ(Stored(program, 25, 16 + 2), 49);
    Drag(editor, x, y, -2); // and on to 50
    Pump();
    EXPECT_EQ(Stored(program, 25, 16 + 2), 50);
    EXPECT_EQ(Heard(2), (Words{Wire(25, 18, 41), Wire(25, 18, 50)}));
}

/// What a panel popup offered, and the item it was answered with: the one whose id is wanted.
struct PopupSeen {
    std::vector<std::string> items;
    int checked = -1;
};
PopupSeen& Seen() {
    static PopupSeen seen;
    return seen;
}
int32_t& WantedId() {
    static int32_t id = -1;
    return id;
}
int32_t ChooseById(CIxoPopupMenu* menu, int32_t, int32_t, int32_t) {
    Seen() = {};
    int32_t chosen = -1;
    for (int32_t i = 0; i < menu->GetItemCount(); ++i) {
        Seen().items.emplace_back(menu->GetItemText(i));
        if (menu->IsItemChecked(i))
            Seen().checked = i;
        if (menu->GetItemId(i) == WantedId())
            chosen = i;
    }
    return chosen;
}

// A value chosen from a field's popup and a parameter chosen from the knob-assign popup: each
// is stored, marks the library, is heard once and is announced with message 7.
TEST_F(FxEditJackTest, PopupChoicesAreStoredMarkedHeardAndAnnounced) {
    struct Case {
        bool master;
        int type;
        int parameter; // -1: the knob-assign field
        int choice;    // a value, or the parameter put on the knob
        int row, index;
        const char* offered; // an item the popup lists
    } cases[] = {
        {false, 13, 1, 1, 25, 17, "On"}, // "Delay Time BPM Sync" on
        {true, 11, 1, 4, 97, 1, "Room"}, // the master reverb's "Type"
        {false, 13, -1, 9, 25, 2, "L Delay Level"},
        {true, 13, -1, 10, 96, 2, "C Delay Level"},
    };
    int program = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + (c.master ? " master " : " insert ") +
                     std::to_string(c.parameter));
        CBaseWindow* editor = c.master ? static_cast<CBaseWindow*>(OpenMaster(program))
                                       : static_cast<CBaseWindow*>(OpenInsert(program));
        ASSERT_NE(editor, nullptr);
        ChooseType(editor, c.type);
        EXPECT_EQ(Heard(1).size(), 1u); // the type: the on flag has no counterpart
        CFxParamLayer* panel = c.master ? static_cast<CMasterFxEditWindow*>(editor)->Panel()
                                        : static_cast<CInsertFxEditWindow*>(editor)->Panel(0);
        ASSERT_NE(panel, nullptr);
        CCustomEditText* field =
            c.parameter < 0 ? panel->GetKnobAssignField(0) : panel->GetParamField(c.parameter);
        ASSERT_NE(field, nullptr);
        // A value's item id is the value + 1; a parameter's in the knob popup is its number + 1.
        CProgram& record = m_lib.Program(program);
        const int before = field->GetValue();
        m_lib.library.SetModified(false);
        m_recorder.heard.clear();
        WantedId() = c.choice + 1;
        CIxoPopupMenu::SetTrackHandler(ChooseById);
        const tagIxoRect& r = field->m_sRect;
        Click(editor, CFxParamLayer::kX + (r.left + r.right) / 2, 95 + (r.top + r.bottom) / 2);
        Pump();
        CIxoPopupMenu::SetTrackHandler(MenuAnswers::Track);

        EXPECT_NE(std::find(Seen().items.begin(), Seen().items.end(), c.offered),
                  Seen().items.end());
        EXPECT_EQ(Seen().checked, c.parameter >= 0 ? before : -1);
        EXPECT_EQ(Stored(record, c.row, c.index), c.choice);
        EXPECT_TRUE(m_lib.library.GetModified());
        EXPECT_EQ(Heard(1), (Words{Wire(c.row, c.index, c.choice)}));
        EXPECT_EQ(m_recorder.Count(WINMSG_CHANGE_PARAMETER), 1);
        Close(editor);
        ++program;
    }
}

} // namespace
