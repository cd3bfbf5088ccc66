// Dropping formant motions on the motion list, without the window: copies, exchanges and moves,
// the map they leave, the programs that follow their motion and the records that are refused.
#include "FormantMotionDrop.h"

#include "CBank.h"
#include "CBankList.h"
#include "CFormantRec.h"
#include "CFormantRecList.h"
#include "CProgramList.h"
#include "CommonUtil.h"
#include "LogCapture.h"
#include "ParamFuncProg.h"
#include "SGlobal.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>

namespace {

// Motion m is known by its frame count 10 + m and its first level m.
class FormantDropTest : public ::testing::Test {
protected:
    // Also called by hand for each row of the move table, to put every motion back in its own
    // slot.
    void SetUp() override {
        for (int m = 0; m < kFormantSlots; ++m)
            Mark(m, m);
    }
    // g_sGlobal is shared by the whole process, so a test must not leave its state, or pointers
    // into its own library, to the next one.
    void TearDown() override { g_sGlobal = SGlobal{}; }
    void Mark(int slot, int motion) {
        // Motion 15, for example, gets 25 frames, first level 15 and last level 115. The last mark
        // sits at byte 11999, far beyond the frames in use, so a copy that stops at the frame
        // count loses it.
        m_motions.m_aFormantRec[slot].SetDataSize(10 + motion);
        m_motions.m_aFormantRec[slot].GetData()[0] = uint8_t(motion);
        m_motions.m_aFormantRec[slot].GetData()[16 * 749 + 15] = uint8_t(100 + motion);
    }
    std::vector<int> Order() const {
        std::vector<int> order;
        for (const CFormantRec& m : m_motions.m_aFormantRec) {
            // All three marks must name the same motion; a slot put together from two motions
            // fails here and not just in the order.
            EXPECT_EQ(m.GetData()[0] + 10, m.GetDataSize());
            EXPECT_EQ(m.GetData()[16 * 749 + 15], m.GetData()[0] + 100)
                << "the frames past the count";
            order.push_back(m.GetData()[0]);
        }
        return order;
    }
    std::vector<tagFormantDropRecord> Dragged(const std::vector<int>& slots) {
        std::vector<std::vector<uint8_t>> items;
        // Going through the packed bytes gives the drop the same kind of records a real drag
        // delivers, taken before any slot changes.
        for (int s : slots)
            items.push_back(PackFormantRecItem(s, m_motions.m_aFormantRec[s]));
        std::vector<tagFormantDropRecord> records;
        // The records are read as ordered, so the slots given must ascend.
        EXPECT_TRUE(ReadFormantDropRecords(items, true, &records));
        return records;
    }
    static std::vector<int> Plain() {
        std::vector<int> order(kFormantSlots);
        std::iota(order.begin(), order.end(), 0);
        return order;
    }
    static void Program(CProgram& p, bool vocoder, int motion) {
        // The parameter functions take no program argument; they work on the target set here for
        // as long as the scope lives.
        CTargetScope target(p.GetParam());
        set_func_prog(80, 0, vocoder ? 1 : 0);
        set_func_prog(83, 24, motion);
    }
    static int MotionOf(CProgram& p) {
        CTargetScope target(p.GetParam());
        return get_func_prog(83, 24);
    }

    CFormantRecList m_motions;
    LogCapture m_log;
};

TEST_F(FormantDropTest, MovesExchangesAndCopiesPlaceTheMotions) {
    using K = EFormantDrop;
    // The target is the slot the first dragged motion has after the drop, whichever side it came
    // from: 2 onto 5 shifts 3 to 5 down one slot, 8 onto 5 shifts 5 to 7 up one. With 1 and 9 onto
    // 4, the rest closes up to 0, 2, 3, 4, 5 and the pair goes in at index 4.
    const struct {
        const char* name;
        K kind;
        std::vector<int> dragged;
        // An insert that runs past slot 15 is refused whole, as with 14 and 15 onto 15. An
        // exchange or a copy is cut to what fits: three motions onto 14 use slots 14 and 15, and
        // the third stays out.
        int target;
        // In the overlapping exchange 3 and 4 take slots 4 and 5, and motion 5, pushed out of the
        // range, fills the vacated slot 3. Swapping slot by slot would give 4, 5, 3 there instead
        // of 5, 3, 4.
        std::vector<int> order; // motion in each slot after; empty: unchanged and refused
        std::vector<int> selected;
        // 1 for an insert, 2 for a copy, 3 for an exchange and 0 for a refusal.
        int effect;
    } cases[] = {
        {"2 onto 5",
         K::kInsert,
         {2},
         5,
         {0, 1, 3, 4, 5, 2, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15},
         {5},
         1},
        {"8 onto 5",
         K::kInsert,
         {8},
         5,
         {0, 1, 2, 3, 4, 8, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15},
         {5},
         1},
        {"1 and 9 onto 4",
         K::kInsert,
         {1, 9},
         4,
         {0, 2, 3, 4, 1, 9, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15},
         {4, 5},
         1},
        {"14 and 15 onto 15", K::kInsert, {14, 15}, 15, {}, {}, 0},
        {"15 onto 15", K::kInsert, {15}, 15, Plain(), {15}, 1},
        {"Command 3 onto 9",
         K::kExchange,
         {3},
         9,
         {0, 1, 2, 9, 4, 5, 6, 7, 8, 3, 10, 11, 12, 13, 14, 15},
         {9},
         3},
        // Overlapping: every motion stays once.
        {"Command 3 and 4 onto 4",
         K::kExchange,
         {3, 4},
         4,
         {0, 1, 2, 5, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15},
         {4, 5},
         3},
        {"Command 0, 1, 2 onto 14",
         K::kExchange,
         {0, 1, 2},
         14,
         {14, 15, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 0, 1},
         {14, 15},
         3},
        {"Option 3 motions onto 14",
         K::kCopy,
         {2, 5, 7},
         14,
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 2, 5},
         {14, 15},
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        const auto records = Dragged(c.dragged);
        const tagFormantDropResult r =
            DropFormantMotions(m_motions.m_aFormantRec, records, c.target, c.kind);
        EXPECT_EQ(r.m_iEffect, c.effect);
        EXPECT_EQ(Order(), c.order.empty() ? Plain() : c.order);
        // Dropping 15 onto itself counts as a change although the order stays the same.
        EXPECT_EQ(r.m_bChanged, !c.order.empty());
        // The insert that does not fit still gives a selection, an empty one, while unsound
        // records give none at all.
        ASSERT_TRUE(r.m_oSelection.has_value());
        EXPECT_EQ(*r.m_oSelection, c.selected);
        // The map names where each slot's motion was: it is the order for moves and exchanges.
        if (c.kind != K::kCopy && !c.order.empty()) {
            // For 2 onto 5 the map has 3 at slot 2 and 2 at slot 5.
            EXPECT_EQ(std::vector<int>(r.m_aiMap, r.m_aiMap + kFormantSlots), c.order);
        }
        // A copy leaves every program's number alone, since the motions it does not overwrite keep
        // their slots.
        EXPECT_EQ(r.m_bRenumber, c.kind != K::kCopy && !c.order.empty());
    }
}

TEST_F(FormantDropTest, MovedMotionsLoseTheirUndoAndWrittenSlotsKeepTheirs) {
    // Normalizing gives slots 3 and 5 an undo but may change their levels, so the marks are
    // written again before the records are packed.
    m_motions.m_aFormantRec[3].ExecuteNormalize();
    m_motions.m_aFormantRec[5].ExecuteNormalize();
    Mark(3, 3);
    Mark(5, 5);
    const auto records = Dragged({5});
    // Motion 5 goes to slot 3, and 3 and 4 move up one slot each.
    DropFormantMotions(m_motions.m_aFormantRec, records, 3, EFormantDrop::kInsert);
    EXPECT_EQ(Order()[3], 5);
    EXPECT_EQ(Order()[4], 3);
    EXPECT_TRUE(m_motions.m_aFormantRec[3].IsUndoValid());  // written from the record
    EXPECT_FALSE(m_motions.m_aFormantRec[5].IsUndoValid()); // took motion 4 whole
}

TEST_F(FormantDropTest, UnsoundRecordsAreRefusedAndChangeNothing) {
    const auto good = PackFormantRecItem(2, m_motions.m_aFormantRec[2]);
    auto badSlot = good;
    // The slot number starts at byte 0, and 15 is the last one there is.
    badSlot[0] = 16;
    auto badCount = good;
    // The frame count starts at byte 4 with its low byte first: 0xEF + 0x02 * 256 = 751, one more
    // than a motion can hold.
    badCount[4] = 0xEF; // 751 frames
    badCount[5] = 0x02;
    auto shortItem = good;
    shortItem.pop_back();
    const auto later = PackFormantRecItem(7, m_motions.m_aFormantRec[7]);
    const struct {
        const char* name;
        std::vector<std::vector<uint8_t>> items;
        // Ordered reading, as for moves and exchanges, wants strictly ascending slots, so a
        // repeated slot fails like a descending one. A copy takes its records in the order given.
        bool ordered;
        bool taken;
    } cases[] = {
        {"slot 16", {badSlot}, false, false},
        {"751 frames", {good, badCount}, false, false},
        {"short", {shortItem}, false, false},
        {"descending", {later, good}, true, false},
        {"twice the same", {good, good}, true, false},
        {"descending for a copy", {later, good}, false, true},
        {"empty", {}, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The list starts with one record, so a size of 0 afterwards shows that a refusal also
        // empties it. With 751 frames in the second item, the sound first one is not kept either.
        std::vector<tagFormantDropRecord> records(1);
        EXPECT_EQ(ReadFormantDropRecords(c.items, c.ordered, &records), c.taken);
        EXPECT_EQ(records.size(), c.taken ? c.items.size() : 0u);
    }
    // Records made by hand are checked again, and an empty drop does nothing.
    std::vector<tagFormantDropRecord> records = Dragged({2, 7});
    // This makes slot 2 appear twice, which the reader would have refused in ordered mode.
    records[1].m_iSlot = 2;
    for (EFormantDrop kind : {EFormantDrop::kInsert, EFormantDrop::kExchange}) {
        const tagFormantDropResult r =
            DropFormantMotions(m_motions.m_aFormantRec, records, 9, kind);
        EXPECT_EQ(r.m_iEffect, 0);
        EXPECT_FALSE(r.m_bChanged);
        EXPECT_FALSE(r.m_oSelection.has_value());
    }
    // One record with too many frames stops the whole copy, including the sound record before it.
    records[1].m_sLevels.m_iDataSize = 751;
    EXPECT_EQ(
        DropFormantMotions(m_motions.m_aFormantRec, records, 9, EFormantDrop::kCopy).m_iEffect, 0);
    EXPECT_EQ(DropFormantMotions(m_motions.m_aFormantRec, {}, 9, EFormantDrop::kCopy).m_iEffect, 0);
    EXPECT_EQ(Order(), Plain());
}

TEST_F(FormantDropTest, ProgramsFollowTheirMotionWithTheVocoderOnOrOff) {
    CProgramList programs(false);
    const struct {
        // Moving 2 onto 7 sends motion 2 to slot 7 and motions 3 to 7 one slot down, so 7 becomes
        // 6 and 5 becomes 4.
        int program;
        bool vocoder;
        int motion;
        int after;
        // A program is announced if its number changes or its vocoder is on.
        bool announced;
    } cases[] = {
        {0, true, 2, 7, true},   // moved
        {1, false, 2, 7, true},  // moved, plays it once switched on
        {2, false, 7, 6, true},  // shifted down by the move
        {3, true, 9, 9, true},   // not moved: handled all the same
        {4, false, 9, 9, false}, // not moved, vocoder off: left alone
        {5, true, 5, 4, true},
    };
    // The other programs play motion 12 with the vocoder off. The move does not reach it, so they
    // must not turn up among the announced ones.
    for (int p = 0; p < CProgramList::kCount; ++p)
        Program(programs.m_aProgram[p], false, 12);
    for (const auto& c : cases)
        Program(programs.m_aProgram[c.program], c.vocoder, c.motion);
    const tagFormantDropResult r =
        DropFormantMotions(m_motions.m_aFormantRec, Dragged({2}), 7, EFormantDrop::kInsert);
    const tagFormantRenumbering n = RenumberFormantPrograms(programs.m_aProgram, r.m_aiMap);
    std::vector<int> announced;
    for (const auto& c : cases) {
        EXPECT_EQ(MotionOf(programs.m_aProgram[c.program]), c.after) << c.program;
        if (c.announced)
            announced.push_back(c.program);
    }
    EXPECT_EQ(n.m_aiPrograms, announced);
    // One handled program with its vocoder on is enough to set this.
    EXPECT_TRUE(n.m_bConverted);

    // Vocoder off everywhere: renumbered, announced, but nothing converted to log.
    CProgramList off(false);
    // The 128 programs run through the 16 motions eight times.
    for (int p = 0; p < CProgramList::kCount; ++p)
        Program(off.m_aProgram[p], false, p % 16);
    const tagFormantRenumbering quiet = RenumberFormantPrograms(off.m_aProgram, r.m_aiMap);
    EXPECT_FALSE(quiet.m_bConverted);
    EXPECT_EQ(quiet.m_aiPrograms.size(), 8u * 6u); // motions 2..7 moved, in each of 8 rows
}

TEST_F(FormantDropTest, TheOverlappingExchangeRenumbersByWhereEachMotionWent) {
    CProgramList programs(false);
    for (int p = 0; p < 3; ++p)
        Program(programs.m_aProgram[p], true, 3 + p);
    // The new order is 0, 1, 2, 5, 3, 4, so the map holds 5, 3, 4 at slots 3 to 5. It tells where
    // a motion came from, and a program needs the reverse: its new number is the slot whose entry
    // equals its old one. Reading the map directly would turn 3 into 5 instead of 4.
    const tagFormantDropResult r =
        DropFormantMotions(m_motions.m_aFormantRec, Dragged({3, 4}), 4, EFormantDrop::kExchange);
    RenumberFormantPrograms(programs.m_aProgram, r.m_aiMap);
    EXPECT_EQ(MotionOf(programs.m_aProgram[0]), 4);
    EXPECT_EQ(MotionOf(programs.m_aProgram[1]), 5);
    EXPECT_EQ(MotionOf(programs.m_aProgram[2]), 3);
}

TEST_F(FormantDropTest, TheLibrarysProgramsAreRenumberedAndLoggedAfterAMoveOnly) {
    CBankList library;
    library.MakeNewLibrary();
    // Both pointers reach into the library's own banks, so the drops below change the very motions
    // and programs that FinishFormantDrop works with.
    CFormantRec* motions = library.GetBank(kBankTypeFormantRec)->GetFormantRecList()->m_aFormantRec;
    CProgram* programs = library.GetBank(kBankTypeProgram)->GetProgramList()->m_aProgram;
    for (int p = 0; p < CProgramList::kCount; ++p)
        Program(programs[p], false, 0);
    Program(programs[20], true, 15);
    std::vector<std::vector<uint8_t>> items = {PackFormantRecItem(15, motions[15])};
    std::vector<tagFormantDropRecord> records;
    ASSERT_TRUE(ReadFormantDropRecords(items, true, &records));

    // Dragging 15 onto 15: nothing moves, the program gets its own number back and the log
    // still says so.
    tagFormantDropResult r = DropFormantMotions(motions, records, 15, EFormantDrop::kInsert);
    // There is no window here, so null is passed and the library alone is updated.
    FinishFormantDrop(r, &library, nullptr);
    EXPECT_EQ(MotionOf(programs[20]), 15);
    EXPECT_EQ(LogCapture::Lines(), std::vector<std::string>{"Formant motion number converted."});

    // The records can be used again because the first drop left motion 15 in slot 15. Now it goes
    // to slot 0 and the others move up one.
    r = DropFormantMotions(motions, records, 0, EFormantDrop::kInsert);
    FinishFormantDrop(r, &library, nullptr);
    EXPECT_EQ(MotionOf(programs[20]), 0);
    EXPECT_EQ(MotionOf(programs[21]), 1); // vocoder off, its motion 0 moved up one

    // A copy renumbers nothing and logs nothing.
    LogCapture::Lines().clear();
    r = DropFormantMotions(motions, records, 3, EFormantDrop::kCopy);
    // The copy reports the slots whose motion it replaced.
    EXPECT_EQ(r.m_aiOverwritten, std::vector<int>{3});
    FinishFormantDrop(r, &library, nullptr);
    EXPECT_EQ(MotionOf(programs[20]), 0);
    EXPECT_TRUE(LogCapture::Lines().empty());
}

} // namespace
