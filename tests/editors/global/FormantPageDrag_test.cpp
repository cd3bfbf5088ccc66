// Dragging formant motions on the FORMANT MOT page through the toolkit: out of the list and
// back onto it as a move, an exchange or a copy, in from elsewhere, and records refused.
#include "FormantPageFixture.h"

#include "BusRecorder.h"
#include "CIxoClipboard.h"
#include "CProgramList.h"
#include "CommonUtil.h"
#include "DragRecords.h"
#include "LogCapture.h"
#include "ParamFuncProg.h"
#include "QtDrag.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

// Motion m is known by its frame count 10 + m.
class FormantDragTest : public FormantPageFixture {
protected:
    void SetUp() override {
        // The fixture comes first and the drag hooks after it; TearDown undoes them in the reverse
        // order.
        FormantPageFixture::SetUp();
        QtDrag::Install();
    }
    void TearDown() override {
        // The capture was put in over the application's log, so it goes before the application
        // does.
        m_log.reset();
        QtDrag::Uninstall();
        FormantPageFixture::TearDown();
    }
    Page* OpenMarked() {
        Page* page = Open();
        // The application has put in its own log by now.
        m_log.emplace();
        // The frame counts are set behind the page's back, so CheckParameter has to follow for the
        // list to show the new lengths.
        for (int m = 0; m < 16; ++m)
            Motion(m).SetDataSize(10 + m);
        page->CheckParameter();
        // Cleared last, so that a mark found later comes from the drop and not from this
        // preparation.
        m_window->SetModified(false);
        return page;
    }
    std::vector<int> Order() {
        std::vector<int> order;
        // Slot 5 with 12 frames gives motion 2. The result means something just for motions marked
        // by OpenMarked.
        for (int s = 0; s < 16; ++s)
            order.push_back(Motion(s).GetDataSize() - 10);
        return order;
    }
    static std::vector<int> Selected(Page* page) {
        std::vector<int> out;
        for (int s = 0; s < 16; ++s)
            if (page->GetList()->GetItemSelected(s))
                out.push_back(s);
        return out;
    }
    // Selects slots (the first alone, the others added with Ctrl), then drags from the first
    // onto slot onto with the modifiers held.
    void Drag(const std::vector<int>& picked, int onto, Qt::KeyboardModifiers modifiers = {}) {
        // A click without modifiers drops whatever selection was there before.
        Click(picked.front());
        for (size_t k = 1; k < picked.size(); ++k)
            Click(picked[k], Qt::ControlModifier);
        // The drop point and the held keys are set before the press, because the small move below
        // already starts the drag. The press, move and release carry no modifiers themselves.
        QtDrag::Aim(m_window, ItemX(), ItemY(onto), modifiers);
        // The press lands on a slot that is already selected, so the whole selection is dragged
        // and not this one motion.
        QtInput::Press(m_window, ItemX(), ItemY(picked.front()));
        QtInput::Move(m_window, ItemX() + 3, ItemY(picked.front()) + 3);
        QtInput::Release(m_window, ItemX() + 3, ItemY(picked.front()) + 3);
        Tick();
    }
    CProgram& Program(int p) {
        return m_window->GetBankList()->GetBank(kBankTypeProgram)->GetProgramList()->m_aProgram[p];
    }
    void SetProgram(int p, bool vocoder, int motion) {
        // The scope decides which program the two setters write to, and it must outlive them.
        CTargetScope target(Program(p).GetParam());
        set_func_prog(80, 0, vocoder ? 1 : 0);
        set_func_prog(83, 24, motion);
    }
    int MotionOf(int p) {
        CTargetScope target(Program(p).GetParam());
        return get_func_prog(83, 24);
    }

    std::optional<LogCapture> m_log; // from the page's opening on
};

TEST_F(FormantDragTest, DropsWithinThePageMoveExchangeOrCopy) {
    Run([&] {
        const struct {
            const char* name;
            std::vector<int> dragged;
            int onto;
            Qt::KeyboardModifiers modifiers;
            // The action the drop ends with. It differs from the one offered while hovering when
            // the drop itself is refused, as with 14 and 15 onto 15: a move is offered, but two
            // motions do not fit from slot 15 on.
            Qt::DropAction action;
            std::vector<int> order;
            std::vector<int> selected;
        } cases[] = {
            {"2 onto 5",
             {2},
             5,
             {},
             Qt::MoveAction,
             {0, 1, 3, 4, 5, 2, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15},
             {5}},
            {"Command 3 onto 9",
             {3},
             9,
             Qt::ControlModifier,
             Qt::LinkAction,
             {0, 1, 2, 9, 4, 5, 6, 7, 8, 3, 10, 11, 12, 13, 14, 15},
             {9}},
            {"Command 3 and 4 onto 4",
             {3, 4},
             4,
             Qt::ControlModifier,
             Qt::LinkAction,
             {0, 1, 2, 5, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15},
             {4, 5}},
            {"Option three onto 14",
             {1, 2, 3},
             14,
             Qt::AltModifier,
             Qt::CopyAction,
             {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 1, 2},
             {14, 15}},
            {"14 and 15 onto 15",
             {14, 15},
             15,
             {},
             Qt::IgnoreAction,
             {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15},
             {}},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            // Each row gets a new window, so the order and selection of the row before cannot
            // carry over.
            Page* page = OpenMarked();
            ASSERT_NE(page, nullptr);
            Drag(c.dragged, c.onto, c.modifiers);
            const QtDrag::Outcome& drag = QtDrag::Last();
            ASSERT_EQ(drag.drags, 1);
            // What the list offers follows from the keys alone: Ctrl links, which means exchange,
            // Alt copies and no key moves.
            EXPECT_EQ(drag.move, c.modifiers & Qt::ControlModifier ? Qt::LinkAction
                                 : c.modifiers & Qt::AltModifier   ? Qt::CopyAction
                                                                   : Qt::MoveAction);
            EXPECT_EQ(drag.action, c.action);
            // The drag image has the size of one item, however many motions are dragged.
            EXPECT_EQ(drag.image, QSize(200, 19));
            EXPECT_EQ(Order(), c.order);
            EXPECT_EQ(Selected(page), c.selected);
            EXPECT_EQ(m_window->GetModified(), c.action != Qt::IgnoreAction);
            // The mark on the item under the pointer must be gone after a refused drop as well.
            EXPECT_EQ(page->GetList()->GetDropTargetItemIndex(), -1);
            // The list shows what the slots hold.
            char shown[16];
            // A frame lasts a hundredth of a second: after 2 onto 5, slot 5 holds 12 frames and
            // shows 0.12 sec.
            std::snprintf(shown, sizeof shown, "%.2f sec", (c.order[size_t(c.onto)] + 10) / 100.0);
            EXPECT_EQ(Caption(page, c.onto).substr(22), shown);
            // The mark is cleared before the window is destroyed for the next row.
            m_window->SetModified(false);
            m_window->Destroy(false);
            Tick();
        }
    });
}

TEST_F(FormantDragTest, AMoveRenumbersTheProgramsAndLogsIt) {
    Run([&] {
        Page* page = OpenMarked();
        ASSERT_NE(page, nullptr);
        // Motion 0 lies outside slots 2 to 5, which the move rearranges, so these programs keep
        // their number and send no message.
        for (int p = 0; p < 128; ++p)
            SetProgram(p, false, 0);
        SetProgram(7, true, 2);  // moved
        SetProgram(8, false, 2); // moved, vocoder off
        SetProgram(9, true, 12); // not moved
        // Collects the messages from here on; the first value of each is the program's number.
        BusRecorder messages({WINMSG_CHANGE_PARAMETER});
        // The edit buffer holds motion 2 of this library: it still does, at its new slot.
        g_sGlobal.m_sCurrentFormantRecInfo = {true, int(m_window->GetWindowNumber()), 2,
                                              m_window->GetBankList()};
        Drag({2}, 5);
        EXPECT_TRUE(g_sGlobal.m_sCurrentFormantRecInfo.m_bValid);
        EXPECT_EQ(g_sGlobal.m_sCurrentFormantRecInfo.m_iIndex, 5);
        // The pointer has to follow along with the index, or the buffer would be tied to the
        // motion that moved into slot 2.
        EXPECT_EQ(g_sGlobal.m_pCurrentFormantRec, &Motion(5));
        EXPECT_EQ(QtDrag::Last().action, Qt::MoveAction);
        EXPECT_EQ(MotionOf(7), 5);
        EXPECT_EQ(MotionOf(8), 5);
        EXPECT_EQ(MotionOf(9), 12);
        EXPECT_EQ(MotionOf(0), 0);
        // Program 9 keeps motion 12 but is announced all the same, because its vocoder is on.
        EXPECT_EQ(messages.Firsts(), (std::vector<int>{7, 8, 9}));
        // One line for the whole drop, not one for each program.
        EXPECT_EQ(LogCapture::Lines(),
                  std::vector<std::string>{"Formant motion number converted."});
        m_window->SetModified(false);
    });
}

TEST_F(FormantDragTest, RecordsFromElsewhereAreCopiedAndUnsoundOnesRefused) {
    Run([&] {
        Page* page = OpenMarked();
        ASSERT_NE(page, nullptr);
        const uint32_t type = CIxoClipboard::RegisterType("y7300FormantRec");
        CFormantRec motion;
        motion.SetDataSize(99);
        // The record says slot 11 and has 99 frames, a length no marked motion has, so it can be
        // told apart wherever it lands.
        std::vector<uint8_t> record = PackFormantRecItem(11, motion);
        QtDrag::Aim(m_window, ItemX(), ItemY(6));
        // The edit buffer is tied to the slot the records are aimed at, to see what a copy over it
        // does.
        g_sGlobal.m_sCurrentFormantRecInfo = {true, int(m_window->GetWindowNumber()), 6,
                                              m_window->GetBankList()};

        std::vector<uint8_t> bad = record;
        bad[0] = 16; // no such slot
        EXPECT_EQ(QtDrag::Offer(type, bad.data(), int(bad.size())).action, Qt::IgnoreAction);
        bad = record;
        bad[4] = 0xEF; // 751 frames
        bad[5] = 0x02;
        EXPECT_EQ(QtDrag::Offer(type, bad.data(), int(bad.size())).action, Qt::IgnoreAction);
        // The bytes are sound but the size given is one short, so the length is checked against
        // what a record needs.
        EXPECT_EQ(QtDrag::Offer(type, record.data(), int(record.size()) - 1).action,
                  Qt::IgnoreAction);
        const uint32_t other = CIxoClipboard::RegisterType("y73001ModSeq");
        // A foreign type is turned away before the drop, while the unsound records above are
        // judged by their content.
        EXPECT_FALSE(QtDrag::Offer(other, record.data(), int(record.size())).dropped);
        // The refused offers have left both slot 6 and the modified mark as they were.
        EXPECT_EQ(Order()[6], 6);
        EXPECT_FALSE(m_window->GetModified());

        const QtDrag::Outcome& copied = QtDrag::Offer(type, record.data(), int(record.size()));
        // No key is held, yet the offer is a copy: a move needs a drag that began in this list.
        EXPECT_EQ(copied.move, Qt::CopyAction);
        EXPECT_EQ(copied.action, Qt::CopyAction);
        EXPECT_EQ(Motion(6).GetDataSize(), 99);
        // Copied over: the edit buffer no longer holds what slot 6 holds.
        EXPECT_FALSE(g_sGlobal.m_sCurrentFormantRecInfo.m_bValid);
        // The slot number in the record belongs to where it came from, so slot 11 here keeps its
        // own motion.
        EXPECT_EQ(Order()[11], 11);
        EXPECT_EQ(Selected(page), std::vector<int>{6});
        EXPECT_TRUE(m_window->GetModified());
        // No motion changed its slot, so no program is renumbered and nothing is logged.
        EXPECT_TRUE(LogCapture::Lines().empty());
        m_window->SetModified(false);
    });
}

} // namespace
