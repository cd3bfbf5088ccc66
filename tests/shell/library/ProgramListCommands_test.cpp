// The program list's commands as a user gives them, through the toolkit: Initialize and
// Restore from the right-click menu, the Edit menu and the Delete key, the View button's menu,
// a category hold read from the library file, the bank buttons, and Clear Window Position.
#include "LibraryFixture.h"

#include "CBank.h"
#include "CBankList.h"
#include "CCustomButton.h"
#include "CIxoControl.h"
#include "CIxoFile.h"
#include "CIxoKey.h"
#include "CIxoPopupMenu.h"
#include "CLogManager.h"
#include "CProgram.h"
#include "CProgramList.h"
#include "CProgramListLayer.h"
#include "CommonUtil.h"
#include "ParamFuncProg.h"
#include "QtInput.h"
#include "QtMenu.h"

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// Added to every y taken from the list's own layout: the list lies below the page selector, while
// the clicks are given in window coordinates.
constexpr int kPageTop = CLibraryWindow::kPageSelectHeight;
constexpr int kEmptyX = 10, kEmptyY = kPageTop + 90; // on the list, on no cell or control

// Returns a reference into the window's live library, so a test can change a program behind the
// window's back and then see what a command makes of it.
CProgram& Program(CLibraryWindow* w, int i) {
    return w->GetBankList()->GetBank(kBankTypeProgram)->GetProgramList()->m_aProgram[i];
}
std::string Name(CLibraryWindow* w, int i) {
    return Program(w, i).m_sData.m_szListName;
}

// Program i's cell on the page showing, in window coordinates.
QPoint CellPoint(CProgramListLayer* list, int i) {
    // Takes the index within a page, so the page holding i must already be showing. With 64 cells
    // a page, program 97 gives k = 33: second column (33 / 32 = 1), second row (33 % 32 = 1), so y
    // is kPageTop + kTop + 12 + 6, inside a row 12 high.
    const int k = i % list->GetCellsPerPage();
    return {CProgramListLayer::kLeft + (k / 32) * list->GetCellWidth() + 40,
            kPageTop + CProgramListLayer::kTop + (k % 32) * 12 + 6};
}

/// Popups: the item with the wanted text, else the item at the wanted position; what each
/// offered and checked is kept.
struct Popups {
    static std::string& Text() {
        static std::string text;
        return text;
    }
    static int& Position() {
        static int position = -1;
        return position;
    }
    static std::vector<std::string>& Items() {
        static std::vector<std::string> items;
        return items;
    }
    static std::vector<int>& Checked() {
        static std::vector<int> checked;
        return checked;
    }
    // Stands in for the user's choice in a popup. The two lists are emptied on entry, so after a
    // command they describe the last menu opened and no earlier one.
    static int32_t Track(CIxoPopupMenu* menu, int32_t, int32_t, int32_t) {
        Items().clear();
        Checked().clear();
        // A wanted text takes precedence over a position. If no item carries that text the result
        // stays -1, not a leftover position, so a missing menu item shows up as a command that did
        // nothing.
        int32_t chosen = Text().empty() ? Position() : -1;
        for (int32_t i = 0; i < menu->GetItemCount(); ++i) {
            Items().emplace_back(menu->GetItemText(i));
            if (menu->IsItemChecked(i))
                Checked().push_back(i);
            if (!Text().empty() && Text() == menu->GetItemText(i))
                chosen = i;
        }
        return chosen;
    }
};

class ProgramListCommandsTest : public LibraryTest {
protected:
    // The wanted text and position are static and outlive a test, so they are reset here. The item
    // and check lists need no reset, because Track empties them itself.
    void SetUp() override {
        LibraryTest::SetUp();
        CIxoPopupMenu::SetTrackHandler(Popups::Track);
        Popups::Text().clear();
        Popups::Position() = -1;
    }
    /// A library file of new-library defaults, changed by edit, opened in a window.
    CLibraryWindow* OpenFile(const std::function<void(CBankList&)>& edit) {
        // The library is built in memory, written out and read back by the window, so the tests
        // start from values that went through the file format. The edit runs before the save; what
        // it sets is therefore also what Restore later brings back.
        CBankList library;
        library.MakeNewLibrary();
        edit(library);
        CIxoFile file;
        EXPECT_TRUE(
            file.MacCreateOpen(m_dir.Path().c_str(), "Programs.q7l", CIxoFile::kModeWrite, 0, 0));
        EXPECT_TRUE(library.SaveToFile(file));
        // The file is closed before the window opens it by name, so the whole content is written
        // by then.
        EXPECT_TRUE(file.Close());
        CLibraryWindow* w =
            CLibraryWindow::OpenLibraryFile(Frame(), m_dir.File("Programs.q7l").c_str());
        // A failed open is passed on as null, and the callers assert on it before they use the
        // window.
        if (w)
            QtInput::Prepare(w);
        Tick();
        return w;
    }
    static void NameRecord(CBankList& library, int i, const char* name) {
        // Writes the name into the parameter record and leaves m_szListName alone. A name the
        // tests then read through Name has therefore come from the record by way of saving and
        // loading.
        FillSpaceString(reinterpret_cast<char*>(library.GetBank(kBankTypeProgram)
                                                    ->GetProgramList()
                                                    ->m_aProgram[i]
                                                    .GetParam()
                                                    ->m_aucCommon),
                        name, 12);
    }
    static void Click(CLibraryWindow* w, int i, Qt::KeyboardModifiers mods = {},
                      Qt::MouseButton button = Qt::LeftButton) {
        // The point is computed at the moment of the click, since the cell width can change with
        // the view mode.
        const QPoint p = CellPoint(w->GetProgramListLayer(), i);
        QtInput::Click(w, p.x(), p.y(), button, mods);
        // Delivers the messages the click has queued, so the caller can check results straight
        // away.
        Tick();
    }
    /// A right click on cell i, its menu answered with the item named item.
    static void RightMenu(CLibraryWindow* w, int i, const char* item) {
        // The text is set only around the click, and Click ticks before it returns, so the menu is
        // answered while it is set. Clearing it afterwards lets later menus be answered by
        // position again.
        Popups::Text() = item;
        Click(w, i, {}, Qt::RightButton);
        Popups::Text().clear();
    }
    // Collects indices in ascending order, so expected lists are written sorted, whatever order
    // the cells were clicked in.
    static std::vector<int> Selected(CProgramListLayer* list) {
        std::vector<int> selected;
        for (int i = 0; i < kProgramCount; ++i)
            if (list->GetCellFlags(i) & CProgramListLayer::kFlagSelected)
                selected.push_back(i);
        return selected;
    }
    static std::vector<int> Held(CProgramListLayer* list) {
        std::vector<int> held;
        for (int i = 0; i < kProgramCount; ++i)
            if (list->GetCellFlags(i) & CProgramListLayer::kFlagCategoryHold)
                held.push_back(i);
        return held;
    }
    /// Opens program i's editor with a double click, then brings the library forward again.
    static CBaseWindow* OpenEditor(CLibraryWindow* w, int i) {
        // Works for a program on the page showing only, as CellPoint does.
        const QPoint p = CellPoint(w->GetProgramListLayer(), i);
        QtInput::DoubleClick(w, p.x(), p.y());
        Tick();
        QtInput::Click(w, kEmptyX, kEmptyY);
        Tick();
        // Asks the list for the editor it has on record for i, which is null if the double click
        // opened none. The tests use the same query later to see that a command closed it.
        return w->GetProgramListLayer()->GetEditWindow(i);
    }
};

TEST_F(ProgramListCommandsTest, InitializeAndRestoreActOnEverySelectedProgram) {
    Run([&] {
        CLibraryWindow* w = OpenFile([](CBankList& library) {
            for (int i = 2; i <= 6; ++i)
                NameRecord(library, i, ("Saved " + std::to_string(i)).c_str());
        });
        ASSERT_NE(w, nullptr);
        CProgramListLayer* list = w->GetProgramListLayer();
        ASSERT_NE(OpenEditor(w, 3), nullptr);
        Click(w, 3);
        Click(w, 5, Qt::ControlModifier);
        // Marks program 3 of this window as the one now in the edit buffer. Initializing it must
        // make that record invalid, which is checked below.
        g_sGlobal.m_sCurrentProgramInfo = {true, int(w->GetWindowNumber()), 3, w->GetBankList()};
        // Cleared after the setup, so that a modified flag seen later can come from the command
        // alone.
        w->SetModified(false);

        // Cancelled, nothing happens.
        m_button = "Cancel";
        RightMenu(w, 5, "Initialize");
        EXPECT_EQ(Name(w, 3), "Saved 3");
        EXPECT_FALSE(w->GetModified());

        m_button = "OK";
        m_alerts.clear();
        // The right click lands on a cell that is already selected and must leave the selection of
        // 3 and 5 as it is; otherwise program 3 would keep its name.
        RightMenu(w, 5, "Initialize");
        EXPECT_EQ(m_alerts, std::vector<std::string>{"Initialize Program: Are you sure ?"});
        EXPECT_EQ(Name(w, 3), "INIT Pro");
        // Program 4 lies between the two selected ones, so its unchanged name shows that the
        // command goes by the selection and not by a range.
        EXPECT_EQ(Name(w, 4), "Saved 4");
        EXPECT_EQ(Name(w, 5), "INIT Pro");
        EXPECT_EQ(list->GetEditWindow(3), nullptr);
        EXPECT_TRUE(w->GetModified());
        EXPECT_FALSE(g_sGlobal.m_sCurrentProgramInfo.m_bValid);
        EXPECT_EQ(Selected(list), (std::vector<int>{3, 5}));

        // The Delete key initializes too; the Edit menu's Restore brings back what was loaded.
        Program(w, 6).m_sData.m_szListName[0] = 'X';
        // Adds 6 to the 3 and 5 still selected, so Delete and the Restore after it act on three
        // programs. Program 6 is called "Xaved 6" just before Delete, yet must come back as "Saved
        // 6": Restore takes the loaded copy, not the state before the last command.
        Click(w, 6, Qt::ControlModifier);
        m_alerts.clear();
        QtInput::Key(w, Qt::Key_Delete);
        Tick();
        EXPECT_EQ(Name(w, 6), "INIT Pro");
        ASSERT_TRUE(QtMenu::Choose("EdRs"));
        Tick();
        EXPECT_EQ(m_alerts.back(),
                  "Restore Program: Restore selected programs from archived program.\n"
                  "Are you sure ?");
        for (int i : {3, 5, 6})
            EXPECT_EQ(Name(w, i), "Saved " + std::to_string(i)) << i;

        // Restore from the right-click menu, on a program renamed since it was loaded.
        std::memcpy(Program(w, 4).m_sData.m_szListName, "Renamed ", 8);
        w->SetModified(false);
        ASSERT_NE(OpenEditor(w, 4), nullptr);
        // A plain click drops 3, 5 and 6 from the selection, leaving 4 as the sole program to
        // restore.
        Click(w, 4);
        RightMenu(w, 4, "Restore from saved program");
        EXPECT_EQ(Name(w, 4), "Saved 4");
        EXPECT_EQ(list->GetEditWindow(4), nullptr);
        EXPECT_TRUE(w->GetModified());
        EXPECT_EQ(Popups::Items(),
                  (std::vector<std::string>{"Cut", "Copy", "Paste", "Initialize",
                                            "Receive Selected", "Write Selected", "Open...",
                                            "Save...", "Restore from saved program"}));
    });
}

TEST_F(ProgramListCommandsTest, TheViewMenuSwitchesModesAndColumnsAndKeepsThemInTheLibrary) {
    Run([&] {
        CLibraryWindow* w = CLibraryWindow::NewLibrary(Frame());
        ASSERT_NE(QtInput::Prepare(w), nullptr);
        CProgramListLayer* list = w->GetProgramListLayer();
        // The control's rectangle is relative to the list, hence the kPageTop added to the y of
        // its centre below.
        CIxoControl* view = list->GetButton(CProgramListLayer::kButtonView)->GetIxoControl();
        const auto choose = [&](int item) {
            // Position counts only while the wanted text is empty, as SetUp leaves it.
            Popups::Position() = item;
            const tagIxoRect& r = view->m_sRect;
            QtInput::Click(w, (r.left + r.right) / 2, kPageTop + (r.top + r.bottom) / 2);
            Tick();
        };
        ASSERT_EQ(list->GetViewMode(), 1);
        ASSERT_EQ(list->GetShowInfo(), 1);
        // The steps form one sequence: each starts from the state the step before left, so they
        // can't be reordered or dropped singly.
        struct Step {
            int item;
            std::vector<int> checkedBefore; // the column items checked as the menu opens
            // In info, item 3 + n stands for bit 1 << n: 7 is items 3, 4 and 5. Choosing item 7
            // then adds 16 and drops 4, giving 19. columns64 belongs to mode 0 and columns128 to
            // mode 1; the one not in use keeps its value, as when step four switches to mode 1 and
            // leaves 17 in columns64.
            int mode, info, columns64, columns128;
        } steps[] = {
            {0, {3}, 0, 7, 39, 1},        // two columns: the library's three columns
            {7, {3, 4, 5}, 0, 19, 19, 1}, // comment: the third column gives way
            {4, {3, 4, 7}, 0, 17, 17, 1}, // the arpeggiator column off
            {1, {3, 7}, 1, 1, 17, 1},     // four columns: one column
            {6, {3}, 1, 8, 17, 8},        // programmer instead of voice mode
            {6, {6}, 1, 0, 17, 0},        // and off again
            {2, {}, 1, 0, 17, 0},         // no action
        };
        for (const Step& s : steps) {
            SCOPED_TRACE(s.item);
            choose(s.item);
            // Track recorded the check marks before the choice took effect, so they are compared
            // with the state before the step; the expectations that follow concern the state after
            // it.
            EXPECT_EQ(Popups::Checked(), s.checkedBefore);
            EXPECT_EQ(list->GetViewMode(), s.mode);
            EXPECT_EQ(list->GetShowInfo(), s.info);
            EXPECT_EQ(w->GetBankList()->m_iViewMode, s.mode);
            EXPECT_EQ(w->GetBankList()->m_iColumns64, s.columns64);
            EXPECT_EQ(w->GetBankList()->m_iColumns128, s.columns128);
            // The menu must hand the keyboard focus back to the list, or arrow keys would no
            // longer reach it.
            EXPECT_EQ(CIxoKey::sm_pInstance->GetFocus(), static_cast<CIxoKeyListener*>(list));
        }
        EXPECT_EQ(g_sGlobal.m_iProgramListMode, 1);
    });
}

TEST_F(ProgramListCommandsTest, ACategoryHoldFromTheFileLimitsWhatClicksAndKeysSelect) {
    struct Case {
        int hold;
        std::function<void(CProgram&)> key; // makes a program share the held key
    } cases[] = {
        {1,
         [](CProgram& p) {
             // set_func_prog takes no program, so the record it writes to has to be chosen first.
             SetTargetParam(p.GetParam());
             set_func_prog(0, 16, 7);
         }},
        {3, [](CProgram& p) { std::strcpy(p.m_sData.m_szProgrammer, "Held"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hold);
        // Each hold gets a run of its own: the application quits in between, and the second case
        // opens a newly written library.
        Run([&] {
            CLibraryWindow* w = OpenFile([&](CBankList& library) {
                // Stored in the library before saving, so the window must pick the hold up while
                // loading, without any command.
                library.m_iCategoryHold = c.hold;
                for (int i : {2, 5, 9})
                    c.key(library.GetBank(kBankTypeProgram)->GetProgramList()->m_aProgram[i]);
            });
            ASSERT_NE(w, nullptr);
            CProgramListLayer* list = w->GetProgramListLayer();
            EXPECT_EQ(list->GetCategoryHoldMode(), c.hold);
            Click(w, 5);
            EXPECT_EQ(Held(list), (std::vector<int>{2, 5, 9}));
            // From 5 the key skips 6, 7 and 8, which don't share the held key, and lands on 9.
            QtInput::Key(w, Qt::Key_Down);
            EXPECT_EQ(Selected(list), std::vector<int>{9});
            QtInput::Key(w, Qt::Key_Down); // no held program further down
            EXPECT_EQ(Selected(list), std::vector<int>{9});
            QtInput::Key(w, Qt::Key_Left); // not an arrow under hold
            EXPECT_EQ(Selected(list), std::vector<int>{9});
            QtInput::Key(w, Qt::Key_Up);
            EXPECT_EQ(Selected(list), std::vector<int>{5});
            Click(w, 4, Qt::ControlModifier); // not held: not toggled
            Click(w, 9, Qt::ControlModifier);
            EXPECT_EQ(Selected(list), (std::vector<int>{5, 9}));
            // Sets the start of the range for the shift click. Its other end, 12, isn't held
            // itself but still bounds the range, which leaves 2, 5 and 9.
            Click(w, 2);
            Click(w, 12, Qt::ShiftModifier); // the range takes the held programs only
            EXPECT_EQ(Selected(list), (std::vector<int>{2, 5, 9}));
            w->SetModified(false);
        });
    }
}

TEST_F(ProgramListCommandsTest, BankButtonsTurnThePageOfTheTwoColumnView) {
    Run([&] {
        // View mode 0 is the one with 64 cells a page, so the programs need two pages.
        CLibraryWindow* w = OpenFile([](CBankList& library) { library.m_iViewMode = 0; });
        ASSERT_NE(w, nullptr);
        CProgramListLayer* list = w->GetProgramListLayer();
        ASSERT_EQ(list->GetCellsPerPage(), 64);
        // Computes the place from the pitch alone, so it can also click where a third button would
        // be.
        const auto bankButton = [&](int b) {
            QtInput::Click(w,
                           CProgramListLayer::kLeft + CProgramListLayer::kBankButtonPitch * b + 35,
                           kPageTop + CProgramListLayer::kBankButtonTop + 7);
            Tick();
        };
        bankButton(1);
        EXPECT_EQ(list->GetBankPage(), 1);
        Click(w, 64 + 33); // the page's second column: program I2 + 32
        EXPECT_EQ(Selected(list), std::vector<int>{97});
        // A letter covers eight programs: 97 = 12 * 8 + 1, which is the second program of the
        // thirteenth letter, M.
        EXPECT_STREQ(list->GetProgramLineText(), "M2:INIT Pro");
        bankButton(0);
        EXPECT_EQ(list->GetBankPage(), 0);
        Click(w, 1);
        EXPECT_EQ(Selected(list), std::vector<int>{1});
        bankButton(2); // there is no third
        EXPECT_EQ(list->GetBankPage(), 0);
        // A key that leaves the page shows the other one.
        Click(w, 63);
        // 63 is the last cell of the first page, so Down moves to 64, the first cell of the
        // second, and the page has to follow.
        QtInput::Key(w, Qt::Key_Down);
        EXPECT_EQ(list->GetBankPage(), 1);
    });
}

TEST_F(ProgramListCommandsTest, ClearWindowPositionClosesAndForgetsTheSelectedEditorsOnly) {
    Run([&] {
        CLibraryWindow* w = OpenFile([](CBankList&) {});
        ASSERT_NE(w, nullptr);
        CProgramListLayer* list = w->GetProgramListLayer();
        // Each editor where it was left, and a child editor's place, closed.
        for (int i : {3, 4, 5}) {
            Program(w, i).m_sData.m_asWindowInfo[0] = {0, 200 + i, 100};
            Program(w, i).m_sData.m_asWindowInfo[5] = {0, 300, 40};
        }
        ASSERT_NE(OpenEditor(w, 3), nullptr);
        ASSERT_NE(OpenEditor(w, 4), nullptr);
        // With 3 and 5 selected, the three programs cover an open editor that is selected (3), an
        // open one that isn't (4), and a selected program with only a remembered place (5).
        Click(w, 3);
        Click(w, 5, Qt::ControlModifier);
        w->SetModified(false);
        ASSERT_TRUE(QtMenu::Choose("ClWP"));
        Tick();
        EXPECT_EQ(list->GetEditWindow(3), nullptr);
        EXPECT_NE(list->GetEditWindow(4), nullptr);
        for (int i : {3, 5})
            for (const tagProgramWindowInfo& info : Program(w, i).m_sData.m_asWindowInfo) {
                // Every slot is checked, so the child editor's place in slot 5 has to go along
                // with the main editor's in slot 0.
                EXPECT_EQ(info.m_iOpen, 0) << i;
                EXPECT_EQ(info.m_iX, -1) << i;
            }
        EXPECT_EQ(Program(w, 4).m_sData.m_asWindowInfo[5].m_iX, 300);
        // Unlike Initialize and Restore, forgetting window places doesn't count as a change to the
        // library.
        EXPECT_FALSE(w->GetModified());
        char line[CLogManager::kLineSize];
        ASSERT_TRUE(g_sGlobal.m_pLogManager->GetLog(line, sizeof line, 0));
        // The first ten characters of the log line come before the message and are skipped.
        EXPECT_STREQ(line + 10, "Initialize window position.");
    });
}

} // namespace
