// The FORMANT MOT page offscreen: its controls against the artwork, the list's durations, the
// button states, the edits, the clipboard, Delete and the right-click menu.
#include "BusRecorder.h"
#include "FormantPageFixture.h"

#include "../../../resources/generator/placement/LibraryPlacement.h"
#include "CBank.h"
#include "CBankList.h"
#include "CCustomButton.h"
#include "CCustomFormantGraph.h"
#include "CCustomList.h"
#include "CCustomSwitch.h"
#include "CFormantRecList.h"
#include "CGlobalEditFormantRecPageLayer.h"
#include "CGlobalEditLayer.h"
#include "CIxoClipboard.h"
#include "CIxoCtrlListItem.h"
#include "CIxoFileDialog.h"
#include "CIxoPopupMenu.h"
#include "DragRecords.h"
#include "qt/DialogDriver.h"
#include "qt/QtInput.h"

#include <QLineEdit>

#include <cstring>
#include <string>
#include <vector>

namespace {

namespace place = q7::placement::library::global_edit;

// The popup stands in for the user: it records what it offered and chooses s_choice.
int32_t s_choice = -1;
// Holds the item texts of the last popup only, as Choose empties it before refilling it.
std::vector<std::string> s_items;
// Installed by SetUp in place of the real popup tracking. The result is an item's position counted
// from 0, so 3 picks the fourth item; SetUp puts it back to -1 before each test.
int32_t Choose(CIxoPopupMenu* menu, int32_t, int32_t, int32_t) {
    s_items.clear();
    for (int32_t i = 0; i < menu->GetItemCount(); ++i)
        s_items.push_back(menu->GetItemText(i));
    return s_choice;
}

// A motion whose level at frame f, band b is (f + 3 b) % 200 + 1, frames long.
void Fill(CFormantRec& motion, int frames) {
    // Clear also drops the data size to 0, so the size has to be set after it.
    motion.Clear();
    motion.SetDataSize(frames);
    // Fills every frame up to kMaxFrames, not only the frames in use, so that a comparison of all
    // levels also notices a change beyond the count. The levels run from 1 to 200, never 0 or 255:
    // frame 2, band 3 gets (2 + 9) % 200 + 1 = 12, and in band 0 frame 199 gets 200 and frame 200
    // starts again at 1.
    for (int f = 0; f < CFormantRec::kMaxFrames; ++f)
        for (int b = 0; b < CFormantRec::kBands; ++b)
            motion.GetData()[16 * f + b] = uint8_t((f + 3 * b) % 200 + 1);
}

// A copy of all kLevelCount levels whatever the data size, so it stays as a snapshot while the
// motion is edited.
std::vector<uint8_t> Levels(const CFormantRec& motion) {
    return {motion.GetData(), motion.GetData() + CFormantRec::kLevelCount};
}

// Answers the value dialog named name once it shows, from whatever opens it: reads what its
// field shows, types typed there (empty: leaves it), then presses OK (or Cancel).
class DialogAnswer {
public:
    // Must be constructed before the action that opens the dialog: that action returns only once
    // the dialog is closed, and the timer does its work from the event loop running meanwhile. The
    // lambda keeps the three pointers, not copies of the text, so they must outlive the object;
    // the tests pass literals. The timer is a member, so no timeout comes after the object is
    // gone.
    DialogAnswer(const char* name, const char* item, const char* typed, bool ok = true) {
        QObject::connect(&m_timer, &QTimer::timeout, [=, this] {
            QWidget* w = DialogDriver::FindWindow(name);
            if (!w)
                return;
            // The answer takes two timeouts: the first reads and types, a later one presses the
            // button, which leaves the event loop a turn to deal with the typed text.
            if (!m_typed) {
                // If the dialog has no such field, shown stays empty and the caller's comparison
                // fails.
                if (auto* edit = w->findChild<QLineEdit*>(item))
                    shown = edit->text().toStdString();
                if (*typed)
                    DialogDriver::Type(w, item, QString::fromLatin1(typed));
                // Set even when nothing was typed, otherwise an empty text would keep the dialog
                // open for ever.
                m_typed = true;
                return;
            }
            // Stopped before the click, so that events handled while the dialog closes cannot
            // bring a second click.
            m_timer.stop();
            DialogDriver::Click(w, ok ? "Y436_500" : "Y436_501");
            // Stays false if the dialog never showed, which is how the tests tell a missing dialog
            // from one that was answered.
            done = true;
        });
        m_timer.start(5);
    }
    std::string shown;
    bool done = false;

private:
    QTimer m_timer;
    bool m_typed = false;
};

// Adds the scripted popup to the page fixture, with two helpers: one reads the edit buttons'
// states in one go, the other tells the page about data a test has written behind its back.
class FormantPageTest : public FormantPageFixture {
protected:
    // The choice and the recorded items are globals that outlive a test, so each test starts by
    // resetting them.
    void SetUp() override {
        FormantPageFixture::SetUp();
        CIxoPopupMenu::SetTrackHandler(&Choose);
        s_choice = -1;
        s_items.clear();
    }
    // The order is Normalize, Truncate, Undo, and the expected vectors in the tests rely on it.
    static std::vector<bool> Enabled(Page* page) {
        return {page->GetButton(Page::kNormalize)->GetEnabled(),
                page->GetButton(Page::kTruncate)->GetEnabled(),
                page->GetButton(Page::kUndo)->GetEnabled()};
    }
    // Fill writes straight into the library's data and the page does not learn of it. This
    // message, with -1 for each parameter and no sender to leave out, makes the page read the data
    // again, and Tick lets the result settle before it is checked.
    void Announce() {
        g_sGlobal.m_pWindowManager->SendMessageToAllWindow(
            SetWindowMessage(WINMSG_CHANGE_GLOBAL_PARAMETER, -1, -1, -1), nullptr);
        Tick();
    }
};

TEST_F(FormantPageTest, ControlsLieWhereTheArtworkPutsThem) {
    Run([&] {
        Page* page = Open();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->GetGlobalType(), 4);
        // In the placement table's order.
        const CIxoControl* controls[] = {page->GetButton(Page::kReceive),
                                         page->GetButton(Page::kTransmit),
                                         page->GetAutoDumpSwitch(),
                                         page->GetButton(Page::kClear),
                                         page->GetButton(Page::kLoad),
                                         page->GetButton(Page::kSave),
                                         page->GetButton(Page::kNormalize),
                                         page->GetButton(Page::kTruncate),
                                         page->GetButton(Page::kUndo),
                                         page->GetGraph(),
                                         page->GetList()};
        // The index k is shared with the placement table, so the array above must keep the table's
        // order and its eleven entries.
        for (int k = 0; k < 11; ++k) {
            tagIxoRect r{};
            controls[k]->GetRect(&r);
            const auto& want = place::kFormantPageControls[k].rect;
            // A control's rectangle is relative to the page while the table counts from the
            // window, so the page's origin is added to the position but not to the size.
            EXPECT_EQ(r.left + place::kPageX, want.x) << k;
            EXPECT_EQ(r.top + place::kPageY, want.y) << k;
            EXPECT_EQ(r.right - r.left, want.w) << k;
            EXPECT_EQ(r.bottom - r.top, want.h) << k;
        }
        // The state of a freshly opened page: sixteen motions, the first one alone selected, and
        // the truncate threshold at its starting value.
        EXPECT_EQ(page->GetList()->GetNumItems(), 16);
        EXPECT_EQ(page->GetFirstSelected(), 0);
        EXPECT_EQ(page->GetSelectedCount(), 1);
        EXPECT_EQ(page->GetThreshold(), 40);
    });
}

// One frame lasts a hundredth of a second, so 750 frames read 7.50 and 29 read 0.29. The cases
// cover the first and last slot, the longest motion, an empty one and a single frame.
TEST_F(FormantPageTest, CaptionsShowEachDurationAndFollowMessage17) {
    Run([&] {
        Page* page = Open();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(Caption(page, 0), "Formant Motion 01  :  0.00 sec");
        const struct {
            int slot;
            int frames;
            const char* caption;
        } cases[] = {
            {0, 750, "Formant Motion 01  :  7.50 sec"}, {1, 0, "Formant Motion 02  :  0.00 sec"},
            {8, 29, "Formant Motion 09  :  0.29 sec"},  {9, 230, "Formant Motion 10  :  2.30 sec"},
            {15, 1, "Formant Motion 16  :  0.01 sec"},
        };
        for (const auto& c : cases)
            Fill(Motion(c.slot), c.frames);
        // A single message after all the fills: it has to refresh every caption, not just the
        // selected one's.
        Announce();
        for (const auto& c : cases)
            EXPECT_EQ(Caption(page, c.slot), c.caption);
        // The graph shows the selected motion.
        EXPECT_EQ(page->GetGraph()->GetDataSize(), 750);
        // Selecting another motion is enough to change the graph; no message is sent here.
        Click(9);
        EXPECT_EQ(page->GetGraph()->GetDataSize(), 230);
    });
}

TEST_F(FormantPageTest, OnlyOneSelectedMotionCanBeEdited) {
    Run([&] {
        Page* page = Open();
        ASSERT_NE(page, nullptr);
        Fill(Motion(2), 100);
        Fill(Motion(3), 100);
        Click(2);
        // Undo is off because motion 2 has not been edited yet; filling it leaves no undo copy.
        EXPECT_EQ(Enabled(page), (std::vector<bool>{true, true, false}));
        ClickButton(page, Page::kNormalize);
        EXPECT_EQ(Enabled(page), (std::vector<bool>{true, true, true}));
        // With two motions selected all three buttons go off, even though motion 2 has an undo
        // copy by now.
        Click(3, Qt::ShiftModifier);
        EXPECT_EQ(page->GetSelectedCount(), 2);
        EXPECT_EQ(Enabled(page), (std::vector<bool>{false, false, false}));
        // A disabled button does nothing.
        const std::vector<uint8_t> before = Levels(Motion(2));
        // Normalize left motion 2 an undo copy, so a click that got through would have something
        // to swap back.
        ClickButton(page, Page::kUndo);
        EXPECT_EQ(Levels(Motion(2)), before);
        Click(2);
        // The undo copy belongs to the motion and not to the page: it is offered again on
        // returning to motion 2, and motion 3, never edited, has none.
        EXPECT_EQ(Enabled(page), (std::vector<bool>{true, true, true}));
        Click(3);
        EXPECT_EQ(Enabled(page), (std::vector<bool>{true, true, false}));
        m_window->SetModified(false);
    });
}

TEST_F(FormantPageTest, NormalizeThenUndoTwiceSwapsBackAndForth) {
    Run([&] {
        Page* page = Open();
        ASSERT_NE(page, nullptr);
        CFormantRec& m = Motion(4);
        m.Clear();
        // Two frames of 16 bands are in use, so offsets 0 to 31 count. The scale is 255 / 51 = 5,
        // which takes 10 to 50. Offset 40 is frame 2, band 8: had its 90 been considered, the
        // scale would have been smaller and offset 0 would not reach 255.
        m.SetDataSize(2);
        m.GetData()[0] = 51;  // largest within the count: scale 5
        m.GetData()[17] = 10; // frame 1, band 1
        m.GetData()[40] = 90; // frame 2: beyond the count, left alone
        const std::vector<uint8_t> original = Levels(m);
        Click(4);
        BusRecorder messages({WINMSG_CHANGE_GLOBAL_PARAMETER});
        ClickButton(page, Page::kNormalize);
        EXPECT_EQ(m.GetData()[0], 255);
        EXPECT_EQ(m.GetData()[17], 50);
        EXPECT_EQ(m.GetData()[40], 90);
        EXPECT_TRUE(m_window->GetModified());
        // Normalize puts no message on the bus, so the graph checked below has to be refreshed by
        // the page itself.
        EXPECT_EQ(messages.Count(WINMSG_CHANGE_GLOBAL_PARAMETER), 0);
        const std::vector<uint8_t> normalized = Levels(m);
        EXPECT_EQ(page->GetGraph()->GetPointHeight(0, 0), 100); // the graph follows

        ClickButton(page, Page::kUndo);
        EXPECT_EQ(Levels(m), original);
        // Undo exchanges the motion with its undo copy, so the second press acts as a redo and
        // brings the normalized levels back.
        ClickButton(page, Page::kUndo);
        EXPECT_EQ(Levels(m), normalized);
        EXPECT_EQ(page->GetGraph()->GetPointHeight(0, 0), 100);
        m_window->SetModified(false);
    });
}

TEST_F(FormantPageTest, TruncateStartsAt40AndRemembersTheLastThreshold) {
    Run([&] {
        Page* page = Open();
        ASSERT_NE(page, nullptr);
        CFormantRec& m = Motion(6);
        m.Clear();
        m.SetDataSize(5);
        m.GetData()[16 * 2 + 3] = 255; // frame 2 holds the first 255
        m.GetData()[16 * 4] = 7;
        Click(6);
        const std::vector<uint8_t> before = Levels(m);
        // Runs one Truncate through its dialog and returns the threshold the dialog offered before
        // anything was typed. An empty text confirms that offer as it stands.
        const auto truncate = [&](const char* typed, bool ok = true) {
            DialogAnswer answer("DialogThresholdInput", "Y436_1039", typed, ok);
            ClickButton(page, Page::kTruncate);
            EXPECT_TRUE(answer.done);
            return answer.shown;
        };
        // 255 cuts nothing, and still counts as an edit.
        EXPECT_EQ(truncate("255"), "40");
        // No level can exceed 255, yet the motion is kept whole, unlike the later case where no
        // level exceeds 254 and the motion empties.
        EXPECT_EQ(m.GetDataSize(), 5);
        EXPECT_EQ(Levels(m), before);
        EXPECT_TRUE(m_window->GetModified());
        m_window->SetModified(false);

        // The first level above 254 is in frame 2, so frames 0 and 1 go and 5 - 2 = 3 frames
        // remain. The 255 moves from offset 35 to 3, and the 7 from frame 4 to frame 2. The dialog
        // offers 255, the last value confirmed.
        EXPECT_EQ(truncate("254"), "255");
        EXPECT_EQ(m.GetDataSize(), 3);
        EXPECT_EQ(m.GetData()[3], 255);
        EXPECT_EQ(m.GetData()[16 * 2], 7);
        EXPECT_EQ(Caption(page, 6), "Formant Motion 07  :  0.03 sec");
        EXPECT_TRUE(m_window->GetModified());

        // Without a level above it the motion empties; the dialog offers 254 now.
        m.GetData()[3] = 200;
        // The largest level left is 200, below the offered 254, so no frame is found to start
        // from.
        EXPECT_EQ(truncate(""), "254");
        EXPECT_EQ(Caption(page, 6), "Formant Motion 07  :  0.00 sec");

        // Cancel changes nothing, the threshold neither.
        Fill(m, 20);
        // A threshold of 0 would differ from the remembered 254, so an entry kept in spite of
        // Cancel would show.
        truncate("0", false);
        EXPECT_EQ(m.GetDataSize(), 20);
        EXPECT_EQ(page->GetThreshold(), 254);
        m_window->SetModified(false);
    });
}

TEST_F(FormantPageTest, ADurationConfirmedUnchangedStaysAsItWas) {
    Run([&] {
        Page* page = Open();
        ASSERT_NE(page, nullptr);
        // Opens the duration dialog by a double click on motion 6, which also selects it, and
        // returns the duration the dialog offered.
        const auto duration = [&](const char* typed) {
            DialogAnswer answer("DialogDurationInput", "Y436_1041", typed);
            QtInput::DoubleClick(m_window, ItemX(), ItemY(5));
            Tick();
            EXPECT_TRUE(answer.done);
            return answer.shown;
        };
        // Several of these counts are awkward in binary floating point: 0.29 * 100 comes out just
        // under 29, and 2.30, 0.57 and 1.15 behave alike, so cutting off the fraction would lose a
        // frame on each confirmation. The others are the shortest, the longest and the empty
        // motion.
        for (int frames : {29, 230, 57, 115, 1, 750, 0}) {
            SCOPED_TRACE(frames);
            Fill(Motion(5), frames);
            Announce();
            const std::string shown = duration("");
            EXPECT_EQ(Motion(5).GetDataSize(), frames);
            // The caption is built from the dialog's own text, so both must format the duration
            // alike.
            EXPECT_EQ(Caption(page, 5), "Formant Motion 06  :  " + shown + " sec");
        }
        // A new duration keeps the levels and can be undone.
        Fill(Motion(5), 100);
        const std::vector<uint8_t> levels = Levels(Motion(5));
        // The text may leave out the trailing zero: 2.3 seconds are 230 frames. Lengthening from
        // 100 frames brings frames 100 to 229 into use with the levels Fill left there, as only
        // the count changes.
        EXPECT_EQ(duration("2.3"), "1.00");
        EXPECT_EQ(Motion(5).GetDataSize(), 230);
        EXPECT_EQ(Levels(Motion(5)), levels);
        EXPECT_EQ(Caption(page, 5), "Formant Motion 06  :  2.30 sec");
        EXPECT_TRUE(Motion(5).IsUndoValid());
        EXPECT_TRUE(page->GetButton(Page::kUndo)->GetEnabled());
        m_window->SetModified(false);
    });
}

TEST_F(FormantPageTest, CopyCutAndPasteCarryOneMotion) {
    Run([&] {
        Page* page = Open();
        ASSERT_NE(page, nullptr);
        Fill(Motion(2), 321);
        Fill(Motion(7), 12);
        // Called on the motion directly, so the undo copy exists before the page touches motion 8.
        // It also shortens the motion to 11 frames.
        Motion(7).ExecuteDurationEdit(11); // an undo copy the paste keeps
        const std::vector<uint8_t> two = Levels(Motion(2));
        Click(2);
        Click(9, Qt::ShiftModifier);
        // With several motions selected, Copy takes the first and narrows the selection to it. It
        // does not mark the library as modified.
        m_window->OnCommandCopy();
        EXPECT_EQ(page->GetSelectedCount(), 1); // the copied motion alone
        EXPECT_EQ(page->GetFirstSelected(), 2);
        EXPECT_FALSE(m_window->GetModified());

        Click(7);
        // The caption follows without Announce, so the paste refreshes the list itself.
        m_window->OnCommandPaste();
        EXPECT_EQ(Motion(7).GetDataSize(), 321);
        EXPECT_EQ(Levels(Motion(7)), two);
        EXPECT_TRUE(Motion(7).IsUndoValid());
        EXPECT_EQ(Caption(page, 7), "Formant Motion 08  :  3.21 sec");
        EXPECT_TRUE(m_window->GetModified());
        m_window->SetModified(false);

        // Cut copies the first selected motion, then clears it once confirmed.
        Fill(Motion(3), 44);
        Click(3);
        Click(4, Qt::ShiftModifier);
        Fill(Motion(4), 55);
        // Motion 5 is selected too and has data, but only the first selected motion is cleared.
        m_window->OnCommandCut();
        EXPECT_EQ(Motion(3).GetDataSize(), 0);
        EXPECT_EQ(Motion(4).GetDataSize(), 55);
        EXPECT_EQ(m_alerts.back(), "Initialize Formant Motion Data: Are you sure ?");
        Click(10);
        m_window->OnCommandPaste();
        // The 44 frames arrive although motion 4 is empty by now, so the clipboard was filled
        // before the clearing.
        EXPECT_EQ(Motion(10).GetDataSize(), 44);
        m_window->SetModified(false);
    });
}

TEST_F(FormantPageTest, ARefusedPasteChangesAndMarksNothing) {
    Run([&] {
        Page* page = Open();
        ASSERT_NE(page, nullptr);
        Fill(Motion(1), 100);
        Click(1);
        const std::vector<uint8_t> before = Levels(Motion(1));
        // Must be the name the page registers for its own records. Otherwise every record would be
        // refused for its type and the cases would prove nothing.
        const uint32_t type = CIxoClipboard::RegisterType("y7300FormantRec");
        // Slot and frame count at offsets 0 and 4.
        const struct {
            int32_t slot;
            int32_t frames;
            size_t size;
        } cases[] = {{16, 10, kFormantRecItemSize},
                     {-1, 10, kFormantRecItemSize},
                     {3, 751, kFormantRecItemSize},
                     {3, -1, kFormantRecItemSize},
                     {3, 10, kFormantRecItemSize - 1}};
        for (const auto& c : cases) {
            // Starts from a well-formed record and spoils one thing at a time: a slot outside 0 to
            // 15, a frame count outside 0 to 750, or a size one byte short.
            std::vector<uint8_t> record = PackFormantRecItem(3, Motion(9));
            std::memcpy(record.data(), &c.slot, 4);
            std::memcpy(record.data() + 4, &c.frames, 4);
            // Done last, as the slot and the count are written into the full record first; the
            // short case loses only its final byte.
            record.resize(c.size);
            g_sGlobal.m_pClipboard->SetData(type, record.data(), int32_t(record.size()));
            EXPECT_FALSE(page->Paste()) << c.slot << " " << c.frames << " " << c.size;
            EXPECT_EQ(Motion(1).GetDataSize(), 100);
            EXPECT_EQ(Levels(Motion(1)), before);
            EXPECT_FALSE(m_window->GetModified());
        }
        // The limits themselves are taken.
        std::vector<uint8_t> record = PackFormantRecItem(15, Motion(9));
        const int32_t frames = 750;
        std::memcpy(record.data() + 4, &frames, 4);
        g_sGlobal.m_pClipboard->SetData(type, record.data(), int32_t(record.size()));
        EXPECT_TRUE(page->Paste());
        // The record names slot 15, but the paste goes into the selected motion, here index 1.
        EXPECT_EQ(Motion(1).GetDataSize(), 750);
        m_window->SetModified(false);
    });
}

TEST_F(FormantPageTest, DeleteAndTheMenuInitializeEverySelectedMotion) {
    Run([&] {
        Page* page = Open();
        ASSERT_NE(page, nullptr);
        for (int i : {2, 3, 4})
            Fill(Motion(i), 100);
        // The captions have to read 1.00 first, or the change to 0.00 checked further down would
        // prove nothing.
        Announce();
        ASSERT_EQ(Caption(page, 3), "Formant Motion 04  :  1.00 sec");
        Click(2);
        Click(3, Qt::ShiftModifier);
        BusRecorder messages({WINMSG_CHANGE_GLOBAL_PARAMETER});
        // Names the button with which the fixture answers the confirmation.
        m_button = "Cancel";
        QtInput::Key(m_window, Qt::Key_Delete);
        Tick();
        EXPECT_EQ(Motion(2).GetDataSize(), 100);
        EXPECT_EQ(messages.Count(WINMSG_CHANGE_GLOBAL_PARAMETER), 0);
        EXPECT_FALSE(m_window->GetModified());

        m_button = "OK";
        QtInput::Key(m_window, Qt::Key_Delete);
        Tick();
        EXPECT_EQ(Motion(2).GetDataSize(), 0);
        EXPECT_EQ(Motion(3).GetDataSize(), 0);
        EXPECT_EQ(Motion(4).GetDataSize(), 100);
        // The whole array is zeroed, including the levels Fill wrote past the 100 frames in use.
        EXPECT_EQ(Levels(Motion(2)), std::vector<uint8_t>(CFormantRec::kLevelCount, 0));
        // Two motions are cleared, but a single message is sent for both.
        EXPECT_EQ(messages.Count(WINMSG_CHANGE_GLOBAL_PARAMETER), 1);
        EXPECT_EQ(Caption(page, 3), "Formant Motion 04  :  0.00 sec");
        EXPECT_TRUE(m_window->GetModified());

        // Right click on motion 5: it becomes the selection, and the menu's fourth item clears
        // it.
        s_choice = 3;
        // The two motions selected before are replaced by the one under the pointer. The
        // confirmation is still answered with OK from above.
        QtInput::Click(m_window, ItemX(), ItemY(4), Qt::RightButton);
        Tick();
        EXPECT_EQ(s_items, (std::vector<std::string>{"Cut", "Copy", "Paste", "Initialize"}));
        EXPECT_EQ(page->GetFirstSelected(), 4);
        EXPECT_EQ(Motion(4).GetDataSize(), 0);
        m_window->SetModified(false);
    });
}

TEST_F(FormantPageTest, AMotionChangedWithoutADumpIsNoLongerTheCurrentOne) {
    Run([&] {
        Page* page = Open();
        ASSERT_NE(page, nullptr);
        CBankList* library = m_window->GetBankList();
        const int number = int(m_window->GetWindowNumber());
        // Makes a slot of this library the current motion. The record and the pointer are set
        // together because they describe the same motion and the page has to forget both.
        const auto current = [&](int slot) {
            g_sGlobal.m_sCurrentFormantRecInfo = {true, number, slot, library};
            g_sGlobal.m_pCurrentFormantRec = &Motion(slot);
        };
        Fill(Motion(0), 10);
        Click(0);
        m_window->OnCommandCopy();

        // A paste into another slot leaves the current one alone; into it, forgets it.
        current(3);
        Click(4);
        // Motion 1's copy goes into index 4 while index 3 is current, so the current motion still
        // matches what the library holds.
        page->Paste();
        EXPECT_TRUE(g_sGlobal.m_sCurrentFormantRecInfo.m_bValid);
        Click(3);
        page->Paste();
        EXPECT_FALSE(g_sGlobal.m_sCurrentFormantRecInfo.m_bValid);
        EXPECT_EQ(g_sGlobal.m_pCurrentFormantRec, nullptr);

        // Initialize; and with Auto Dump off, an edit.
        current(3);
        // The selection is still index 3, the current one, after the paste.
        m_window->OnCommandClear();
        EXPECT_FALSE(g_sGlobal.m_sCurrentFormantRecInfo.m_bValid);
        // The click toggles the switch, so it is made only when Auto Dump is on; the global flag
        // must then follow the switch.
        if (page->GetAutoDump())
            ClickAutoDump();
        ASSERT_FALSE(page->GetAutoDump());
        EXPECT_FALSE(g_sGlobal.m_bAutoDumpEnabled);
        // The motion was just initialized, so it needs levels again before Normalize has anything
        // to scale.
        Fill(Motion(3), 10);
        current(3);
        ClickButton(page, Page::kNormalize);
        EXPECT_FALSE(g_sGlobal.m_sCurrentFormantRecInfo.m_bValid);

        // Another library's current motion is not this page's business.
        g_sGlobal.m_sCurrentFormantRecInfo = {true, number + 1, 3, nullptr};
        // The selected slot is 3 as well, so only the window number and the library tell the two
        // apart. The slot number alone must not decide.
        m_window->OnCommandClear();
        EXPECT_TRUE(g_sGlobal.m_sCurrentFormantRecInfo.m_bValid);
        // This global outlives the test, so the made-up entry is taken out again.
        g_sGlobal.m_sCurrentFormantRecInfo = {};
        m_window->SetModified(false);
    });
}

TEST_F(FormantPageTest, TheBankGoesToAFileAndComesBackFromIt) {
    Run([&] {
        Page* page = Open();
        ASSERT_NE(page, nullptr);
        const std::string path = m_dir.File("motions.q7f");
        std::string answer;
        // Answers every file dialog from answer, held by reference so that each step below can
        // change the reply: a path is chosen, while an empty text, or a path the dialog does not
        // accept, cancels.
        CIxoFileDialog::SetDriver([&](CIxoFileDialog& d) {
            if (answer.empty() || !d.MacDriveChoose(answer.c_str(), false))
                d.MacDriveCancel();
        });
        Fill(Motion(4), 123);
        const std::vector<uint8_t> four = Levels(Motion(4));
        answer = path;
        ClickButton(page, Page::kSave);
        EXPECT_TRUE(std::filesystem::exists(path));
        EXPECT_FALSE(m_window->GetModified());

        // Emptied after saving, so that the 123 frames seen later can only come from the file.
        Motion(4).Clear();
        g_sGlobal.m_sCurrentFormantRecInfo = {true, int(m_window->GetWindowNumber()), 4,
                                              m_window->GetBankList()};
        // Created after the save, so it counts the loads only.
        BusRecorder messages({WINMSG_CHANGE_GLOBAL_PARAMETER});
        answer.clear(); // cancelled: nothing
        ClickButton(page, Page::kLoad);
        // A cancelled load leaves the data, the modified flag and the current motion as they were.
        EXPECT_EQ(Motion(4).GetDataSize(), 0);
        EXPECT_FALSE(m_window->GetModified());
        EXPECT_TRUE(g_sGlobal.m_sCurrentFormantRecInfo.m_bValid);

        answer = path;
        ClickButton(page, Page::kLoad);
        EXPECT_EQ(Motion(4).GetDataSize(), 123);
        // The file holds the frames in use.
        EXPECT_TRUE(std::equal(four.begin(), four.begin() + 16 * 123, Motion(4).GetData()));
        EXPECT_EQ(Caption(page, 4), "Formant Motion 05  :  1.23 sec");
        // The whole bank is replaced, yet one message announces it.
        EXPECT_EQ(messages.Count(WINMSG_CHANGE_GLOBAL_PARAMETER), 1);
        EXPECT_TRUE(m_window->GetModified());
        // The edit buffer no longer holds what the library does.
        EXPECT_FALSE(g_sGlobal.m_sCurrentFormantRecInfo.m_bValid);
        EXPECT_TRUE(m_alerts.empty());
        // The driver refers to local variables of this test, so it has to be removed before they
        // go out of scope.
        CIxoFileDialog::SetDriver(nullptr);
        m_window->SetModified(false);
    });
}

} // namespace
