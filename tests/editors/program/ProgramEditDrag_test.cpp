// Program parts dragged between program editors: what a timbre drop re-establishes, what a
// dropped or exchanged effect forgets, and what starts no drag or takes no drop.
#include "FxCatalog.h"
#include "ProgramEditDragFixture.h"
#include "ProgramPartRecords.h"

namespace {

using DragTest = ProgramDragTest<ProgramEditTest>;

// Drags parts between seeded programs, or offers hand-made items to an editor, and then reads the
// target's stored values. Four kinds of behaviour are covered: the settings a dropped timbre takes
// from the target's voice mode, the delay time ratios kept beside the record, the distance and the
// switch state a grab needs, and the handling of unreadable or resting items. An editor has to be
// in front before it is pressed, and the drop point has to be aimed before the drag begins,
// because the drag runs within the mouse moves.
std::vector<uint8_t> Bytes(const CProgram& program) {
    const uint8_t* p = CombBytes(program.GetParam());
    return std::vector<uint8_t>(p, p + sizeof(COMB_PARAM));
}

TEST_F(DragTest, ADroppedTimbreGetsTheVoiceModesSwitchesKeyRangesAndChannels) {
    struct Case {
        int mode;
        bool exchange;
        // Expected after the drop. Mode 2 splits at key 60, so timbre 1 ends at 59 and timbre 2
        // begins at 60; the other modes give both the full range 0 to 127. Mode 0 leaves timbre 2
        // off and the rest switch it on.
        int timbre2On, key1Top, key2Bottom, channel2;
    };
    // Copies come from timbre 1 of another program (channel 3) onto timbre 1 of a program
    // whose timbre 2 plays on channel 5, which it keeps. Exchanges swap timbre 1 (channel 3)
    // and timbre 2 (channel 7) of one program: Multi gives timbre 2 the channel timbre 1 has
    // after the swap.
    const Case cases[] = {
        {0, false, 0, 127, 0, 5}, {1, false, 1, 127, 0, 5}, {2, false, 1, 59, 60, 5},
        {3, false, 1, 127, 0, 5}, {0, true, 0, 127, 0, 16}, {1, true, 1, 127, 0, 16},
        {2, true, 1, 59, 60, 16}, {3, true, 1, 127, 0, 7},
    };
    CProgram& source = m_lib.Program(1);
    Seed(source, 1);
    // Channel 3 and keys 10 to 20 are values no case expects on the target's timbre 1, so settings
    // carried over with the dropped bytes would show.
    Store(source, 17, 0, 3);
    Store(source, 18, 0, 10);
    Store(source, 18, 1, 20);
    CProgramEditWindow* from = OpenEditor(1);
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << (c.exchange ? " exchange" : ""));
        CProgram& target = c.exchange ? m_lib.Program(30 + n) : m_other.Program(30 + n);
        Seed(target, 50 + n);
        Store(target, 128, 0, c.mode);
        Store(target, 128, 1, 60);
        Store(target, 16, 0, 1);
        // An exchange drops on timbre 2, and a switched-off timbre takes no drop. For copies it
        // starts off, so modes 1 to 3 have to switch it on themselves.
        Store(target, 32, 0, c.exchange ? 1 : 0);
        Store(target, 17, 0, 3);
        Store(target, 33, 0, c.exchange ? 7 : 5);
        // Read back after the drop: this setting belongs to the target program and must not change
        // with the timbre.
        const int assign = Stored(target, 128, 3);
        if (c.exchange) {
            CProgramEditWindow* editor = OpenEditor(30 + n);
            DragPart(editor, handle::kTimbre[0], editor, area::kTimbre[1]);
        } else {
            DragPart(from, handle::kTimbre[0], OpenOther(30 + n), area::kTimbre[0]);
        }
        ++n;
        ASSERT_EQ(QtDrag::Last().action, c.exchange ? Qt::LinkAction : Qt::CopyAction);
        EXPECT_EQ(Stored(target, 16, 0), 1);
        EXPECT_EQ(Stored(target, 32, 0), c.timbre2On);
        EXPECT_EQ(Stored(target, 18, 0), 0);
        EXPECT_EQ(Stored(target, 18, 1), c.key1Top);
        EXPECT_EQ(Stored(target, 34, 0), c.key2Bottom);
        EXPECT_EQ(Stored(target, 34, 1), 127);
        // Timbre 1 ends on 16 in every mode, although the dropped timbre brought channel 3 in a
        // copy and 7 in an exchange.
        EXPECT_EQ(Stored(target, 17, 0), 16);
        EXPECT_EQ(Stored(target, 33, 0), c.channel2);
        EXPECT_EQ(Stored(target, 128, 3), assign);
        EXPECT_EQ(Stored(target, 128, 1), 60);
        EXPECT_EQ(Stored(target, 128, 0), c.mode);
    }
}

// An insert-effect type with a time ratio, and where its ratio lies.
int RatioType(int* ratioParam) {
    // Takes the first type from 1 to 30 that has a ratio and a valid place for it. If there is
    // none, it returns 0 and leaves ratioParam alone, so the caller must check the type before
    // using the index.
    for (int type = 1; type <= 30; ++type)
        if (const tagFxType* fx = GetFxTypePtr(type, false);
            fx && fx->m_iHasTimeRatio && fx->m_iTimeRatioParam >= 0) {
            *ratioParam = fx->m_iTimeRatioParam;
            return type;
        }
    return 0;
}

TEST_F(DragTest, DroppedAndExchangedInsertEffectsForgetTheirRememberedTimeRatios) {
    int param = -1;
    const int type = RatioType(&param);
    ASSERT_NE(type, 0);
    // Ratios 20, 30 in timbre 1's effects, 40, 50 in timbre 2's (pairs 0..3); each remembered
    // pair starts as {11, 12}.
    auto prepare = [&](CProgram& program, int seed) {
        Seed(program, seed);
        for (int t = 0; t < 2; ++t)
            for (int j = 0; j < 2; ++j) {
                const int row = 25 + 16 * t;
                Store(program, row, j ? 49 : 1, type);
                // Timbre t, effect j gets 20 + 20t + 10j, so timbre 2's first effect holds 40. The
                // two effects' parameters start at 16 and 64 of the row, and param is added to
                // that.
                Store(program, row, (j ? 64 : 16) + param, 20 + 20 * t + 10 * j);
                // Two unequal numbers that match none of the ratios, so an untouched pair can be
                // told from a reset one.
                program.m_sData.m_aiDelayTimeRatio[2 * t + j][0] = 11;
                program.m_sData.m_aiDelayTimeRatio[2 * t + j][1] = 12;
            }
    };
    struct Case {
        const char* what;
        DragPoint grab, at;
        bool option, sameEditor;
        int pair[4]; // the ratio each pair now holds twice, 0: still {11, 12}
    };
    const Case cases[] = {
        {"effects exchanged",
         handle::kInsertFx[0],
         area::kInsertFx[1],
         false,
         true,
         {40, 50, 20, 30}},
        {"timbres exchanged", handle::kTimbre[1], area::kTimbre[0], false, true, {40, 50, 20, 30}},
        {"effects copied", handle::kInsertFx[0], area::kInsertFx[1], true, true, {0, 0, 20, 30}},
        {"timbre copied", handle::kTimbre[0], area::kTimbre[1], false, false, {0, 0, 20, 30}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CProgram& source = m_lib.Program(10 + n);
        prepare(source, n);
        CProgramEditWindow* from = OpenEditor(10 + n);
        CProgram& target = c.sameEditor ? source : m_other.Program(10 + n);
        // The other program gets the same ratios and remembered pairs, so only the copied timbre's
        // pairs, 2 and 3, may change.
        if (!c.sameEditor)
            prepare(target, 70 + n);
        CProgramEditWindow* to = c.sameEditor ? from : OpenOther(10 + n);
        DragPart(from, c.grab, to, c.at, c.option);
        ++n;
        ASSERT_TRUE(QtDrag::Last().dropped);
        for (int p = 0; p < 4; ++p) {
            const int* pair = target.m_sData.m_aiDelayTimeRatio[p];
            // A reset pair holds the effect's present ratio in both places. In an exchange all
            // four pairs are reset, with the ratios of the effects now there; in a copy only the
            // receiving timbre's two.
            if (c.pair[p] == 0)
                EXPECT_TRUE(pair[0] == 11 && pair[1] == 12) << p;
            else
                EXPECT_TRUE(pair[0] == c.pair[p] && pair[1] == c.pair[p])
                    << p << ": " << pair[0] << ", " << pair[1];
        }
        if (!c.sameEditor) { // the source lends its part and keeps its own memory
            for (int p = 0; p < 4; ++p)
                EXPECT_EQ(source.m_sData.m_aiDelayTimeRatio[p][0], 11);
        }
    }
}

// Presses and moves step by step instead of using DragPart, whose moves always pass the threshold.
// Adding both axes, (2, 1) makes 3 pixels and must not start a drag, while (3, 1) makes 4 and
// must.
TEST_F(DragTest, AGrabStartsADragOnlyOnAnOnTimbrePastThreePixels) {
    CProgram& program = m_lib.Program(4);
    Seed(program, 4);
    Store(program, 32, 0, 0);
    CProgramEditWindow* editor = OpenEditor(4);
    CProgramEditWindow* other = OpenOther(4);
    // A switched-off timbre's handles show the closed hand and start nothing.
    QtDrag::Aim(other, area::kInsertFx[1].x, area::kInsertFx[1].y);
    Front(editor);
    Mouse(editor, QEvent::MouseButtonPress, handle::kInsertFx[1].x, handle::kInsertFx[1].y);
    EXPECT_EQ(CIxoMouse::GetCursorIndex(), 8);
    Mouse(editor, QEvent::MouseMove, handle::kInsertFx[1].x + 6, handle::kInsertFx[1].y);
    Mouse(editor, QEvent::MouseButtonRelease, handle::kInsertFx[1].x + 6, handle::kInsertFx[1].y);
    EXPECT_EQ(QtDrag::Last().drags, 0);
    // Three pixels are not yet a drag; the open hand shows over an on timbre's handle.
    const DragPoint grab = handle::kInsertFx[0];
    Mouse(editor, QEvent::MouseButtonPress, grab.x, grab.y);
    EXPECT_EQ(CIxoMouse::GetCursorIndex(), 9);
    Mouse(editor, QEvent::MouseMove, grab.x + 2, grab.y + 1);
    Mouse(editor, QEvent::MouseButtonRelease, grab.x + 2, grab.y + 1);
    // Far past the threshold but with the button up: the release must have ended the grab, or this
    // move would start a drag.
    Mouse(editor, QEvent::MouseMove, grab.x + 20, grab.y + 20);
    EXPECT_EQ(QtDrag::Last().drags, 0);
    // The fourth pixel is; the picture has the size of the part's drop area.
    struct Part {
        DragPoint grab;
        int w, h;
    };
    for (const Part& p : {Part{handle::kTimbre[0], 584, 80}, Part{handle::kSynth[0], 202, 75},
                          Part{handle::kModSeq[0], 134, 75}, Part{handle::kInsertFx[0], 134, 75},
                          Part{handle::kMasterFx, 178, 80}}) {
        // Just the start and the picture are checked in this loop, not whether the drop is taken.
        QtDrag::Aim(other, 590, 420);
        Mouse(editor, QEvent::MouseButtonPress, p.grab.x, p.grab.y);
        Mouse(editor, QEvent::MouseMove, p.grab.x + 3, p.grab.y + 1);
        Mouse(editor, QEvent::MouseButtonRelease, p.grab.x + 3, p.grab.y + 1);
        EXPECT_EQ(QtDrag::Last().drags, 1) << p.grab.x;
        EXPECT_EQ(QtDrag::Last().image, QSize(p.w, p.h)) << p.grab.x;
        // Light grey, with the part's name written at the top left.
        const QImage& picture = QtDrag::Last().picture;
        // The bottom right corner lies clear of the name and so shows the plain background.
        EXPECT_EQ(picture.pixel(p.w - 1, p.h - 1), 0xFFDDDDDDu);
        // Counts the pixels in a box of 35 by 9 that are not background. More than 20 means
        // something is written there, without tying the test to a font.
        int ink = 0;
        for (int y = 5; y < 14; ++y)
            for (int x = 5; x < 40; ++x)
                ink += picture.pixel(x, y) != 0xFFDDDDDDu;
        EXPECT_GT(ink, 20) << p.grab.x;
    }
    // Back to no timbre and no part once the last drag is over, so a later move can't resume it.
    EXPECT_EQ(editor->Layer()->m_iDragSourceTimbre, -1);
    EXPECT_EQ(editor->Layer()->m_iDragKind, 0);
}

TEST_F(DragTest, AnItemThatDoesNotReadChangesNothingButTheWindowComesForward) {
    CProgram& source = m_lib.Program(20);
    Seed(source, 20);
    CProgram& target = m_lib.Program(21);
    Seed(target, 21);
    CProgramEditWindow* to = OpenEditor(21);
    // Opened last to put the target behind, so that its coming forward at the end is the work of
    // the drops.
    OpenEditor(22);
    ASSERT_FALSE(IsFront(to));
    const std::vector<uint8_t> before = Bytes(target);
    std::vector<uint8_t> good =
        PackProgramPartItem(kPartInsertFx, 20, 0, "PROG20", *source.GetParam());
    // One byte short, to be refused for its length. The next item keeps the right length and has a
    // wrong first byte, so its contents have to be checked too.
    std::vector<uint8_t> shortItem(good.begin(), good.end() - 1);
    std::vector<uint8_t> badIndex = good;
    badIndex[0] = 200;
    const uint32_t type = g_sGlobal.m_aiClipboardType[5];
    m_lib.library.SetModified(false);
    m_recorder.heard.clear();
    for (const std::vector<uint8_t>* item : {&shortItem, &badIndex}) {
        QtDrag::Aim(to, area::kInsertFx[1].x, area::kInsertFx[1].y);
        const QtDrag::Outcome& got = QtDrag::Offer(type, item->data(), int(item->size()));
        // The drop does reach the editor, which refuses only after reading the item; hence dropped
        // is true while the action is ignore.
        EXPECT_TRUE(got.dropped);
        EXPECT_EQ(got.action, Qt::IgnoreAction);
    }
    Pump();
    EXPECT_EQ(Bytes(target), before);
    EXPECT_FALSE(m_lib.library.GetModified());
    EXPECT_EQ(m_recorder.Count(WINMSG_CHANGE_IFX_TYPE), 0);
    EXPECT_EQ(m_recorder.Count(WINMSG_CHANGE_PARAMETER), 0);
    EXPECT_TRUE(IsFront(to));
    // The sound item is taken.
    QtDrag::Aim(to, area::kInsertFx[1].x, area::kInsertFx[1].y);
    // Same type and same point as the refused items, so their refusal can only have come from
    // their bytes.
    EXPECT_EQ(QtDrag::Offer(type, good.data(), int(good.size())).action, Qt::CopyAction);
    EXPECT_EQ(std::memcmp(CombBytes(target.GetParam()) + InsertFxAt(1),
                          CombBytes(source.GetParam()) + InsertFxAt(0), 52),
              0);
    EXPECT_TRUE(m_lib.library.GetModified());
}

} // namespace

// Ticks of the timer stand for time: 10 of them make the 300 ms, so one is 30 ms, and the editor
// may come forward only on the eleventh.
TEST_F(DragTest, AnItemRestingOverAnEditorBehindBringsItForwardAfter300Ms) {
    CProgram& source = m_lib.Program(40);
    Seed(source, 40);
    CProgramEditWindow* behind = OpenEditor(41);
    OpenEditor(42);
    const std::vector<uint8_t> item =
        PackProgramPartItem(kPartInsertFx, 40, 0, "PROG40", *source.GetParam());
    QtDrag::Aim(behind, area::kInsertFx[0].x, area::kInsertFx[0].y);
    QtDrag::Hover(g_sGlobal.m_aiClipboardType[5], item.data(), int(item.size()));
    // The editor answers that it would copy while it is still behind; coming forward is not needed
    // for that.
    EXPECT_EQ(QtDrag::Last().move, Qt::CopyAction);
    // Moving on starts the count again.
    for (int tick = 0; tick < 8; ++tick)
        Tick();
    // Eight ticks, 240 ms, have passed by now. If the move did not restart the count, the ten that
    // follow would make 540 ms and the editor would already be in front at the first check.
    QtDrag::MoveTo(area::kInsertFx[1].x, area::kInsertFx[1].y);
    for (int tick = 0; tick < 10; ++tick)
        Tick();
    Pump();
    EXPECT_FALSE(IsFront(behind)); // 300 ms resting
    Tick();
    Pump();
    EXPECT_TRUE(IsFront(behind)); // past 300 ms
    // Ends the hover without a drop, so no drag is left pending over the editor when the fixture
    // is taken down.
    QtDrag::Leave();
}
