// The program list: grid geometry and views, selection by mouse and keys, and the edits that
// move programs without the synthesizer (clipboard, drops within and between libraries).
#include "LibraryFixture.h"

#include "CBank.h"
#include "CBankList.h"
#include "CFormantRec.h"
#include "CFormantRecList.h"
#include "CGlobal.h"
#include "CIxoClipboard.h"
#include "CIxoDragFlavor.h"
#include "CIxoKey.h"
#include "CPageSelectLayer.h"
#include "CProgram.h"
#include "CProgramList.h"
#include "CProgramListLayer.h"
#include "DragRecords.h"
#include "QtDrag.h"
#include "QtInput.h"
#include "qt/DialogDriver.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// Offset from the list's own coordinates to the window's: the page selector takes the top of the
// window and the list begins below it.
constexpr int kPageTop = CLibraryWindow::kPageSelectHeight;

// Returns a reference into the library itself, so a test both reads and changes the live program.
// The index runs from 0 to 127.
CProgram& Program(CLibraryWindow* w, int i) {
    return w->GetBankList()->GetBank(kBankTypeProgram)->GetProgramList()->m_aProgram[i];
}

// Names every program "P<i>" so a test can read where each one went.
void NameAll(CLibraryWindow* w) {
    // Size 13 allows 12 characters and the closing zero. Writing to the records directly does not
    // set the window's modified mark, so a test can name programs first and still check the mark
    // afterwards.
    for (int i = 0; i < 128; ++i)
        std::snprintf(Program(w, i).m_sData.m_szListName, 13, "P%d", i);
}

// Both ends are included: 0 to 5 gives six names. The strings are copies, so a list taken before a
// drop can be compared with the state after it.
std::vector<std::string> Names(CLibraryWindow* w, int from, int to) {
    std::vector<std::string> names;
    for (int i = from; i <= to; ++i)
        names.emplace_back(Program(w, i).m_sData.m_szListName);
    return names;
}

// A drag as another list would make it: one program item per source, ascending.
struct Drag {
    CIxoDragFlavor flavor;
    // The packed bytes stay here as long as the drag does, so nothing depends on whether the
    // flavor keeps a copy.
    std::vector<std::vector<uint8_t>> items;
    Drag(CLibraryWindow* from, std::vector<int> sources) {
        flavor.Create(10, 10);
        // Each item carries its source index along with the program's data, which lets a drop
        // within the same list know which cells the programs came from.
        for (int s : sources)
            items.push_back(PackProgramItem(s, Program(from, s).m_sData));
        for (const auto& item : items)
            flavor.AddData(g_sGlobal.m_aiClipboardType[1], item.data(), int32_t(item.size()), -1);
    }
};

// Centre of program i's cell on the page showing, in window coordinates.
QPoint CellPoint(CProgramListLayer* list, int i) {
    // Cells run down a column of 32 rows, 12 pixels each, before the next column starts. With 128
    // cells on the page, program 40 is in column 1, row 8; with 64, program 70 becomes k = 6, in
    // column 0, row 6. The 6 added to y is half a row, and 40 pixels from the cell's left edge is
    // inside it.
    const int per = list->GetCellsPerPage();
    const int k = i % per;
    return {CProgramListLayer::kLeft + (k / 32) * list->GetCellWidth() + 40,
            kPageTop + CProgramListLayer::kTop + (k % 32) * 12 + 6};
}

TEST_F(LibraryTest, GridGeometryFollowsTheViewMode) {
    Run([&] {
        CLibraryWindow* w = CLibraryWindow::NewLibrary(Frame());
        ASSERT_NE(w, nullptr);
        CProgramListLayer* list = w->GetProgramListLayer();
        struct Case {
            int mode, x, y, index;
        };
        // The points sit on both sides of the grid's edges. Rows start at y = 95: y = 107 is 12
        // lower and gives row 1, while 477 gives 382 / 12 = 31, the last row, and 478 is outside.
        // In view 1 the second column starts at x = 215, so its first program is 32; the point
        // (763, 477) is in the fourth column, 3 * 32 + 31 = 127. View 2 fits all 128 programs into
        // a narrower grid that ends at x = 395.
        const Case cases[] = {
            {1, 33, 95, 0},   {1, 32, 95, -1}, {1, 33, 94, -1},    {1, 214, 95, 0},
            {1, 215, 95, 32}, {1, 33, 107, 1}, {1, 763, 477, 127}, {1, 764, 477, -1},
            {1, 33, 478, -1}, {0, 33, 95, 0},  {0, 398, 95, 32},   {0, 399, 95, 32},
            {0, 764, 95, -1}, {2, 33, 95, 0},  {2, 395, 477, 127}, {2, 396, 95, -1},
            {2, 760, 95, -1},
        };
        for (const Case& c : cases) {
            list->ChangeViewMode(c.mode, false);
            EXPECT_EQ(list->PointToIndex(c.x, c.y), c.index) << c.mode << " " << c.x << "," << c.y;
        }
        list->ChangeViewMode(0, false);
        // View 0 shows 64 programs at a time. Changing the view with true turns to the page of the
        // selected program: 70 / 64 = 1, so the top left cell is then program 64.
        list->SelectCell(70, 0);
        list->ChangeViewMode(0, true);
        EXPECT_EQ(list->GetBankPage(), 1);
        EXPECT_EQ(list->PointToIndex(33, 95), 64);
        EXPECT_EQ(list->PointToBankButton(33 + 76, 490), 1);
        list->ChangeViewMode(2, true);
        // View 2 shows all programs at once and has no bank buttons to hit.
        EXPECT_EQ(list->PointToBankButton(40, 490), -1);
        // The chosen view is also stored in the bank list, the object that is written to the
        // library file.
        EXPECT_EQ(w->GetBankList()->m_iViewMode, 2);
    });
}

TEST_F(LibraryTest, InformationColumnsKeepAtMostThreeInTwoColumnView) {
    Run([&] {
        CLibraryWindow* w = CLibraryWindow::NewLibrary(Frame());
        CProgramListLayer* list = w->GetProgramListLayer();
        // Each information column is one bit of a mask; 1 + 2 + 4 already fills the three places
        // of this view.
        w->GetBankList()->m_iColumns64 = 1 + 2 + 4;
        list->ChangeViewMode(0, true);
        // A fourth column pushes out the highest of the earlier ones: 4 goes, 1 and 2 stay, and 16
        // joins them, which makes 19.
        list->ChangeShowInfo(16);
        EXPECT_EQ(list->GetShowInfo(), 1 + 2 + 16);
        EXPECT_EQ(w->GetBankList()->m_iColumns64, 19);
        // Choosing a column that is already shown takes it away, so 19 becomes 17.
        list->ChangeShowInfo(2);
        EXPECT_EQ(list->GetShowInfo(), 1 + 16);
        list->ChangeViewMode(1, true);
        // View 1 ends up with column 8 alone and nothing of view 0's 1 + 16. Choosing it again
        // leaves no column at all.
        list->ChangeShowInfo(8);
        EXPECT_EQ(list->GetShowInfo(), 8);
        list->ChangeShowInfo(8);
        EXPECT_EQ(list->GetShowInfo(), 0);
    });
}

TEST_F(LibraryTest, MouseAndKeysSelectAsTheUserExpects) {
    Run([&] {
        CLibraryWindow* w = CLibraryWindow::NewLibrary(Frame());
        CProgramListLayer* list = w->GetProgramListLayer();
        ASSERT_NE(QtInput::Prepare(w), nullptr);
        const auto click = [&](int i, Qt::KeyboardModifiers mods = {}) {
            const QPoint p = CellPoint(list, i);
            QtInput::Click(w, p.x(), p.y(), Qt::LeftButton, mods);
            Tick();
        };
        click(3);
        click(10, Qt::ControlModifier); // Command toggles
        // The range runs from 3 to 6 and is added to what is there: 10 stays selected, and 7 to 9
        // are not touched.
        click(6, Qt::ShiftModifier);
        std::vector<int> selected;
        for (int i = 0; i < 128; ++i)
            if (list->GetCellFlags(i) & CProgramListLayer::kFlagSelected)
                selected.push_back(i);
        EXPECT_EQ(selected, (std::vector<int>{3, 4, 5, 6, 10}));

        // A click without modifiers drops the five selected programs and leaves one. It also gives
        // the list the key focus, which the arrow keys below rely on.
        click(20);
        EXPECT_EQ(list->CountSelected(), 1);
        EXPECT_EQ(CIxoKey::sm_pInstance->GetFocus(), static_cast<CIxoKeyListener*>(list));
        // Program 20 is in the first column, so there is nothing to its left: the key counts as
        // handled, yet the selection stays.
        EXPECT_TRUE(QtInput::Key(w, Qt::Key_Left));
        EXPECT_EQ(list->GetFirstSelected(), 20);
        // Left and Right move by a whole column of 32: 40 goes to 8, and after Up to 7, Right
        // gives 39.
        click(40);
        QtInput::Key(w, Qt::Key_Left);
        EXPECT_EQ(list->GetFirstSelected(), 8);
        QtInput::Key(w, Qt::Key_Up);
        EXPECT_EQ(list->GetFirstSelected(), 7);
        QtInput::Key(w, Qt::Key_Right);
        EXPECT_EQ(list->GetFirstSelected(), 39);
        // Programs are labelled in groups of eight: 39 = 4 * 8 + 7 is the eighth of the fifth
        // group, E8.
        EXPECT_STREQ(list->GetProgramLineText(), "E8:INIT Pro");
        // The second argument 1 adds to the selection where 0 replaces it. With 39 and 50 both
        // selected there is no single program to name, so the display shows dashes.
        list->SelectCell(50, 1);
        list->UpdateNameDisplay();
        EXPECT_STREQ(list->GetProgramLineText(), "------------");
        EXPECT_STREQ(list->GetBankLineText(), "Bank:---");
    });
}

TEST_F(LibraryTest, ProgramInformationMarksTheLibraryOnEveryOk) {
    Run([&] {
        CLibraryWindow* w = CLibraryWindow::NewLibrary(Frame());
        CProgramListLayer* list = w->GetProgramListLayer();
        ASSERT_NE(QtInput::Prepare(w), nullptr);
        NameAll(w);
        const QPoint p = CellPoint(list, 3);
        QtInput::Click(w, p.x(), p.y());
        Tick();
        struct Case {
            const char* button;
            bool marked;
        };
        // Nothing typed in either case: OK marks all the same, Cancel does not.
        for (const Case& c : {Case{"Y436_501", false}, Case{"Y436_500", true}}) {
            SCOPED_TRACE(c.button);
            // Cleared in each round so that the mark can only come from this round's dialog.
            w->SetModified(false);
            // The script must be in place before the key is sent, because the dialog is opened and
            // answered during that call; Done is checked right after it.
            DialogDriver::Script script("DialogProgramInfo", {[&](QWidget* dialog) {
                                            DialogDriver::Click(dialog, c.button);
                                        }});
            EXPECT_TRUE(QtInput::Key(w, Qt::Key_I, "i"));
            EXPECT_TRUE(script.Done());
            EXPECT_EQ(w->GetModified(), c.marked);
            EXPECT_EQ(Names(w, 3, 3), (std::vector<std::string>{"P3"}));
        }
        w->SetModified(false);
    });
}

TEST_F(LibraryTest, DropsWithinTheListKeepEveryProgram) {
    Run([&] {
        CLibraryWindow* w = CLibraryWindow::NewLibrary(Frame());
        CProgramListLayer* list = w->GetProgramListLayer();
        NameAll(w);
        {
            Drag drag(w, {2, 3});
            // The dragged pair takes cells 3 and 4. P4 is the only program pushed out that is not
            // itself being dragged, and it goes to cell 2, the only one left empty.
            ASSERT_TRUE(list->DropExchangeFlavor(&drag.flavor, 3));
            EXPECT_EQ(Names(w, 0, 5),
                      (std::vector<std::string>{"P0", "P1", "P4", "P2", "P3", "P5"}));
            EXPECT_TRUE(w->GetModified());
        }
        // Puts the names back in order, so that the next drop is traced from a known start.
        NameAll(w);
        {
            Drag drag(w, {2, 10});
            // P2 and P10 land together in cells 5 and 6. P3 to P5 close the gap at 2, P6 to P9
            // move one cell down, and from 11 on nothing changes.
            ASSERT_TRUE(list->DropInsertFlavor(&drag.flavor, 5));
            EXPECT_EQ(Names(w, 0, 12),
                      (std::vector<std::string>{"P0", "P1", "P3", "P4", "P5", "P2", "P10", "P6",
                                                "P7", "P8", "P9", "P11", "P12"}));
        }
        NameAll(w);
        {
            Drag drag(w, {1, 2, 127});
            // Three programs from cell 126 on would need cell 128, past the last one. An insert
            // that does not fit is refused as a whole, before anything has moved.
            EXPECT_FALSE(list->DropInsertFlavor(&drag.flavor, 126));
            EXPECT_EQ(Names(w, 0, 2), (std::vector<std::string>{"P0", "P1", "P2"}));
        }
        {
            Drag drag(w, {126, 127});
            // A copy is not refused for lack of room: the first program goes into cell 127 and the
            // second, which would need 128, is left out. A copy overwrites its target, so P127 is
            // gone.
            ASSERT_TRUE(list->DropCopyFlavor(&drag.flavor, 127));
            EXPECT_EQ(Names(w, 126, 127), (std::vector<std::string>{"P126", "P126"}));
        }
    });
}

TEST_F(LibraryTest, RefusedItemsChangeAndMarkNothing) {
    Run([&] {
        CLibraryWindow* w = CLibraryWindow::NewLibrary(Frame());
        CProgramListLayer* list = w->GetProgramListLayer();
        NameAll(w);
        // Starts from a valid item and spoils a single byte, so a refusal can only come from that
        // value.
        std::vector<uint8_t> bad = PackProgramItem(3, Program(w, 3).m_sData);
        bad[1928] = 9; // priority out of range
        CIxoDragFlavor flavor;
        flavor.Create(1, 1);
        flavor.AddData(g_sGlobal.m_aiClipboardType[1], bad.data(), int32_t(bad.size()), -1);
        EXPECT_FALSE(list->DropCopyFlavor(&flavor, 0));
        EXPECT_FALSE(list->DropExchangeFlavor(&flavor, 0));
        EXPECT_EQ(Names(w, 0, 0), (std::vector<std::string>{"P0"}));

        // The same bytes now come by way of the clipboard, since a paste has to refuse them just
        // as a drop does.
        g_sGlobal.m_pClipboard->SetData(g_sGlobal.m_aiClipboardType[1], bad.data(),
                                        int32_t(bad.size()));
        list->SelectCell(0, 0);
        list->ExecutePaste();
        EXPECT_EQ(Names(w, 0, 0), (std::vector<std::string>{"P0"}));
        EXPECT_FALSE(w->GetModified());

        // Copy takes the lowest selected program only; paste puts it back elsewhere.
        list->SelectCell(5, 0);
        list->SelectCell(9, 1);
        list->ExecuteCopy();
        // The selected cell is the target of the paste, so the selection is moved between copy and
        // paste.
        list->SelectCell(20, 0);
        list->ExecutePaste();
        EXPECT_EQ(Names(w, 20, 20), (std::vector<std::string>{"P5"}));
        EXPECT_TRUE(w->GetModified());
    });
}

// Inside page tab 0 (PROGRAM) or 1 (GLOBAL), in window coordinates: 51 x 29 at (24, 5) and
// (90, 5).
QPoint TabPoint(int tab) {
    // Half a tab's width in from its left edge: 24 + 25 = 49 for tab 0, and 66 further on, at 115
    // = 90 + 25, for tab 1. Row 20 lies within rows 5 to 33.
    return {24 + 25 + 66 * tab, 20};
}

CGlobal& GlobalRecord(CLibraryWindow* w) {
    return *w->GetBankList()->GetBank(kBankTypeGlobal)->GetGlobal();
}
// Motions have a bank of their own, but a drag of the GLOBAL tab carries them along with the
// global record.
CFormantRec& Motion(CLibraryWindow* w, int m) {
    return w->GetBankList()->GetBank(kBankTypeFormantRec)->GetFormantRecList()->m_aFormantRec[m];
}

// Adds simulated drags to the library tests. They are installed after the base class is set up and
// removed before it is torn down, so they exist only while the base is ready.
class BankDragTest : public LibraryTest {
protected:
    void SetUp() override {
        LibraryTest::SetUp();
        QtDrag::Install();
    }
    void TearDown() override {
        QtDrag::Uninstall();
        LibraryTest::TearDown();
    }

    // A whole bank as the user moves it: press on one library's tab, move the pointer on (the
    // drag starts), and let the toolkit carry the drag to a tab of a library window.
    static void DragTab(CLibraryWindow* from, int tab, CLibraryWindow* to, int onto) {
        // The target is set before the press, because the moves below already start the drag and
        // carry it through.
        QtDrag::Aim(to, TabPoint(onto).x(), TabPoint(onto).y());
        QtInput::Prepare(from);
        from->Activate(); // a press on a window behind would only bring it to the front
        Tick();
        const QPoint p = TabPoint(tab);
        QtInput::Press(from, p.x(), p.y());
        // The pointer moves on in two steps, to 2 and then 5 pixels from the press, and both
        // points are still on the tab.
        QtInput::Move(from, p.x() + 2, p.y());
        QtInput::Move(from, p.x() + 5, p.y());
        QtInput::Release(from, p.x() + 5, p.y());
        Tick();
    }
};

TEST_F(BankDragTest, ATabDraggedOntoAnotherLibraryReplacesItsBankOnEitherPage) {
    struct Case {
        int tab;        // dragged from library one, onto the same tab of library two
        int targetPage; // what library two shows
    };
    const Case cases[] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    Run([&] {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "tab " << c.tab << ", page " << c.targetPage);
            CLibraryWindow* one = CLibraryWindow::NewLibrary(Frame());
            CLibraryWindow* two = CLibraryWindow::NewLibrary(Frame());
            ASSERT_TRUE(one && two);
            Tick();
            NameAll(one);
            // Library one gets values that can be recognised later: 77 in the global record, and a
            // motion of 123 bytes with 66 at index 3. The motion must have its size before the
            // byte can be written.
            GlobalRecord(one).m_sData.m_aucData[5] = 77;
            ASSERT_TRUE(Motion(one, 15).SetDataSize(123));
            Motion(one, 15).GetData()[3] = 66;
            // Library two gets a backup of its own that differs from its live data. The drop must
            // replace the live data and leave the backup, so that Restore can still bring the old
            // state back.
            std::strcpy(Program(two, 4).m_sBackup.m_szListName, "Own");
            GlobalRecord(two).m_aucBackup[5] = 11;
            if (c.targetPage == 1) {
                two->Activate();
                Tick();
                QtInput::Click(two, TabPoint(1).x(), TabPoint(1).y());
                Tick();
            }
            ASSERT_EQ(two->GetCurrentPage(), c.targetPage);
            // An open editor would go on showing a program of the old bank. The drop is expected
            // to close it, whichever of the two tabs was dragged.
            two->GetProgramListLayer()->OpenEditWindow(4);
            Tick();
            ASSERT_NE(two->GetProgramListLayer()->GetEditWindow(4), nullptr);
            const std::vector<std::string> oneNames = Names(one, 0, 127);

            DragTab(one, c.tab, two, c.tab);

            // Both the action offered during the move and the final one are copies, so the source
            // library keeps its bank and stays unmarked.
            EXPECT_EQ(QtDrag::Last().move, Qt::CopyAction);
            EXPECT_EQ(QtDrag::Last().action, Qt::CopyAction);
            EXPECT_TRUE(two->GetModified());
            EXPECT_FALSE(one->GetModified());
            EXPECT_EQ(Names(one, 0, 127), oneNames);
            EXPECT_EQ(two->GetProgramListLayer()->GetEditWindow(4), nullptr);
            if (c.tab == 0) {
                EXPECT_EQ(Names(two, 0, 127), oneNames);
                Program(two, 4).Restore();
                EXPECT_STREQ(Program(two, 4).m_sData.m_szListName, "Own");
            } else {
                EXPECT_EQ(GlobalRecord(two).m_sData.m_aucData[5], 77);
                EXPECT_EQ(GlobalRecord(two).m_aucBackup[5], 11);
                EXPECT_EQ(Motion(two, 15).GetDataSize(), 123);
                EXPECT_EQ(Motion(two, 15).GetData()[3], 66);
                // The GLOBAL tab must not bring the programs along.
                EXPECT_NE(Names(two, 0, 0), Names(one, 0, 0));
            }
            for (CLibraryWindow* w : {one, two}) {
                // Without the mark Destroy asks nothing, and the next case starts with two fresh
                // libraries.
                w->SetModified(false);
                w->Destroy(false);
            }
            Tick();
        }
    });
}

TEST_F(BankDragTest, NoDropIsOfferedOnTheLibrarysOwnTabsOrTheOtherKindsTab) {
    Run([&] {
        CLibraryWindow* one = CLibraryWindow::NewLibrary(Frame());
        CLibraryWindow* two = CLibraryWindow::NewLibrary(Frame());
        ASSERT_TRUE(one && two);
        Tick();
        NameAll(one);
        struct Case {
            CLibraryWindow* to;
            int tab, onto;
        };
        // The first two cases drop a tab on itself in the same window; the other two go to the
        // second library, but onto the tab of the other kind.
        const Case cases[] = {{one, 0, 0}, {one, 1, 1}, {two, 0, 1}, {two, 1, 0}};
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message()
                         << (c.to == one ? "own " : "other ") << c.tab << " on " << c.onto);
            DragTab(one, c.tab, c.to, c.onto);
            // One drag did start, so the missing drop means that the target refused it, not that
            // the pointer failed to begin a drag.
            EXPECT_EQ(QtDrag::Last().drags, 1);
            EXPECT_FALSE(QtDrag::Last().dropped);
            EXPECT_FALSE(one->GetModified());
            EXPECT_FALSE(two->GetModified());
        }
        // The std::string makes this a comparison of the text, not of two addresses. Only library
        // one was given the name "P0".
        EXPECT_NE(Program(two, 0).m_sData.m_szListName, std::string("P0"));
    });
}

} // namespace
