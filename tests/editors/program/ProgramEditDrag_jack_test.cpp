// Program parts dragged between program editors, with the program each accepted drop sends
// whole to the synthesizer double's edit buffer.
#include "ProgramConvert.h"
#include "ProgramEditDragFixture.h"
#include "ProgramEditJackFixture.h"
#include <iterator>

namespace {

using DragJackTest = ProgramDragTest<ProgramEditJackTest>;

// Runs a table of drags between program editors and compares each outcome with a prediction built
// beforehand. The prediction starts as a copy of the target's record, and the row's moves then
// overwrite parts of it with bytes from a snapshot of the source. After the drag the record, the
// messages heard, the modified flags and the synthesizer double's edit buffer are checked against
// it. The logs and flags have to be cleared after the editors are open and in front, so that what
// is counted comes from the drag. A second test pins the order and contents of the effect-type
// messages.
Bytes RecordOf(const CProgram& program) {
    const uint8_t* p = CombBytes(program.GetParam());
    return Bytes(p, p + sizeof(COMB_PARAM));
}

// Gives the bytes the synthesizer should hold, by running the program through its own conversion.
// The structure starts zeroed, so a field the conversion leaves alone compares as zero and not as
// stack garbage.
Bytes SentForm(const CProgram& program) {
    Y7300_COMB_PARAM sent{};
    program.ConvertToY7300Structure(&sent);
    const uint8_t* p = Y7300Bytes(&sent);
    return Bytes(p, p + sizeof sent);
}

// The offsets where two records differ, with both bytes.
std::string Differences(const Bytes& got, const Bytes& want) {
    // An entry gives the offset, the byte found and the byte wanted, as in "40: 7 not 9; ". Equal
    // records give an empty string, so a failed comparison with "" prints just the bytes that are
    // wrong.
    std::string out;
    for (size_t i = 0; i < got.size() && i < want.size(); ++i)
        if (got[i] != want[i])
            out += std::to_string(i) + ": " + std::to_string(got[i]) + " not " +
                   std::to_string(want[i]) + "; ";
    return out;
}

// Picks the target in the test's loop: the source program itself in the same editor, program 64 +
// n of the same library, or program n of the second library.
enum Where { kSame, kOtherProgram, kOtherLibrary };

// Bytes of the target's record that take the source's (as it was before the drag).
struct Move {
    // Offsets into the whole record and a length in bytes. The target offset comes first, as in
    // memcpy.
    int to, from, size;
};
// The function passed in turns a timbre into a record offset, so Part(InsertFxAt, 52, 1, 0) copies
// 52 bytes from timbre 1's insert effects to timbre 2's.
std::vector<Move> Part(int (*at)(int), int size, int to, int from) {
    return {{at(to), at(from), size}};
}
// A synth part lies in two pieces: 6 bytes at offset 8 of the timbre and 104 bytes from SynthAt.
// The rest of the target timbre is expected to keep its bytes.
std::vector<Move> Synth(int to, int from) {
    return {{TimbreAt(to) + 8, TimbreAt(from) + 8, 6}, {SynthAt(to), SynthAt(from), 104}};
}
// Joins the two directions of an exchange. Their order doesn't matter, because both read the
// snapshot and not the record being built.
std::vector<Move> operator+(std::vector<Move> a, const std::vector<Move>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
// For refused drops: with no moves, the expected record is the target just as it was.
const std::vector<Move> kNothing;
// A program has one master effect, so both offsets are the same and no timbre is involved.
const std::vector<Move> kMasterFx = {{kMasterFxAt, kMasterFxAt, 22}};

struct Row {
    const char* what;
    DragPoint grab, at;
    bool option;
    Where where;
    bool targetTimbre2Off;
    std::vector<Move> moves;
    // Two insert-effect messages are expected for each timbre whose effects change: 2 for a copy,
    // 4 for an exchange, and none for synth or mod sequence parts.
    int ifxMessages, mfxMessages;
    Qt::DropAction action; // Link: exchanged, Copy: copied
};

// clang-format off
const Row kRows[] = {
    {"insert effects exchanged", handle::kInsertFx[0], area::kInsertFx[1], false, kSame, false,
     Part(InsertFxAt, 52, 1, 0) + Part(InsertFxAt, 52, 0, 1), 4, 0, Qt::LinkAction},
    {"insert effects copied with Option", handle::kInsertFx[0], area::kInsertFx[1], true, kSame,
     false, Part(InsertFxAt, 52, 1, 0), 2, 0, Qt::CopyAction},
    {"insert effects back on their own timbre", handle::kInsertFx[0], area::kInsertFx[0], false,
     kSame, false, kNothing, 0, 0, Qt::IgnoreAction},
    {"a timbre on the other timbre's synth area", handle::kTimbre[0], area::kSynth[1], false, kSame,
     false, kNothing, 0, 0, Qt::IgnoreAction},
    {"timbres exchanged at x 50", handle::kTimbre[0], area::kTimbre[1], false, kSame, false,
     Part(TimbreAt, 228, 1, 0) + Part(TimbreAt, 228, 0, 1), 4, 0, Qt::LinkAction},
    {"timbre copied with Option", handle::kTimbre[0], area::kTimbre[1], true, kSame, false,
     Part(TimbreAt, 228, 1, 0), 2, 0, Qt::CopyAction},
    {"synth parts exchanged", handle::kSynth[1], area::kSynth[0], false, kSame, false,
     Synth(0, 1) + Synth(1, 0), 0, 0, Qt::LinkAction},
    {"mod sequences exchanged", handle::kModSeq[1], area::kModSeq[0], false, kSame, false,
     Part(ModSeqAt, 56, 0, 1) + Part(ModSeqAt, 56, 1, 0), 0, 0, Qt::LinkAction},
    {"mod sequence copied with Option", handle::kModSeq[0], area::kModSeq[1], true, kSame, false,
     Part(ModSeqAt, 56, 1, 0), 0, 0, Qt::CopyAction},
    {"master effect on its own editor", handle::kMasterFx, area::kMasterFx, false, kSame, false,
     kNothing, 0, 0, Qt::IgnoreAction},
    {"master effect on its own editor with Option", handle::kMasterFx, area::kMasterFx, true,
     kSame, false, kNothing, 0, 0, Qt::IgnoreAction},
    {"master effect into another program", handle::kMasterFx, area::kMasterFx, false,
     kOtherProgram, false, kMasterFx, 0, 1, Qt::CopyAction},
    {"insert effects into another program", handle::kInsertFx[0], area::kInsertFx[0], false,
     kOtherProgram, false, Part(InsertFxAt, 52, 0, 0), 2, 0, Qt::CopyAction},
    {"synth part into another program", handle::kSynth[0], area::kSynth[1], false, kOtherProgram,
     false, Synth(1, 0), 0, 0, Qt::CopyAction},
    {"timbre into another program", handle::kTimbre[1], area::kTimbre[0], false, kOtherProgram,
     false, Part(TimbreAt, 228, 0, 1), 2, 0, Qt::CopyAction},
    {"mod sequence into another library", handle::kModSeq[0], area::kModSeq[1], false,
     kOtherLibrary, false, Part(ModSeqAt, 56, 1, 0), 0, 0, Qt::CopyAction},
    {"insert effects into another library", handle::kInsertFx[1], area::kInsertFx[0], false,
     kOtherLibrary, false, Part(InsertFxAt, 52, 0, 1), 2, 0, Qt::CopyAction},
    {"master effect on an insert-effect area", handle::kMasterFx, area::kInsertFx[0], false,
     kOtherProgram, false, kNothing, 0, 0, Qt::IgnoreAction},
    {"insert effects on a switched-off timbre", handle::kInsertFx[0], area::kInsertFx[1], false,
     kOtherProgram, true, kNothing, 0, 0, Qt::IgnoreAction},
};
// clang-format on

TEST_F(DragJackTest, EachDropChangesMarksAnnouncesAndSendsWhatItShould) {
    g_sGlobal.m_bDumpOnActivate = false; // only the drops send
    for (size_t n = 0; n < std::size(kRows); ++n) {
        const Row& r = kRows[n];
        SCOPED_TRACE(r.what);
        // Each row gets fresh programs. With 19 rows the sources are 0 to 18 and the targets in
        // the same library 64 to 82, so no row sees what an earlier one left.
        const int number = int(n);
        CProgram& source = m_lib.Program(number);
        Seed(source, number);
        CProgram* target = &source;
        CBankList* library = &m_lib.library;
        CBankList* elsewhere = &m_other.library;
        if (r.where == kOtherProgram) {
            target = &m_lib.Program(64 + number);
        } else if (r.where == kOtherLibrary) {
            target = &m_other.Program(number);
            // From here on, library is the one a drop should mark as modified and elsewhere the
            // one it must leave alone.
            std::swap(library, elsewhere);
        }
        // A seed 100 higher makes the patterned bytes differ from the source's at every equal
        // offset, so a part that wasn't copied shows. An exchange within one program must not be
        // seeded twice.
        if (target != &source)
            Seed(*target, 100 + number);
        if (r.targetTimbre2Off)
            Store(*target, 32, 0, 0);
        CProgramEditWindow* from = OpenEditor(number);
        CProgramEditWindow* to = r.where == kSame           ? from
                                 : r.where == kOtherProgram ? OpenEditor(64 + number)
                                                            : OpenOther(number);
        ASSERT_TRUE(from && to);
        // Taken before the drag, since an exchange overwrites the source's own bytes. Every move
        // reads from this copy.
        const Bytes sourceBefore = RecordOf(source);
        Bytes expected = RecordOf(*target);
        for (const Move& m : r.moves)
            std::memcpy(expected.data() + m.to, sourceBefore.data() + m.from, size_t(m.size));
        // Bringing the editor forward comes before the clearing, so that whatever activation
        // causes is not counted as the drop's work.
        Front(from);
        m_synth.ClearMessages();
        m_recorder.heard.clear();
        m_lib.library.SetModified(false);
        m_other.library.SetModified(false);

        DragPart(from, r.grab, to, r.at, r.option);
        const bool accepted = r.action != Qt::IgnoreAction;
        // A refused drop still counts as one drag: the handle starts it, and the refusal shows
        // only in the action.
        EXPECT_EQ(QtDrag::Last().drags, 1);
        EXPECT_EQ(QtDrag::Last().action, r.action);
        EXPECT_EQ(Differences(RecordOf(*target), expected), "");
        // Within one program the source is the target and was compared just above. Between
        // programs even a plain drag copies, so the source must stay whole.
        if (target != &source) {
            EXPECT_EQ(RecordOf(source), sourceBefore);
        }
        EXPECT_EQ(m_recorder.Count(WINMSG_CHANGE_IFX_TYPE), r.ifxMessages);
        EXPECT_EQ(m_recorder.Count(WINMSG_CHANGE_MFX_TYPE), r.mfxMessages);
        // One message per accepted drop, even when an exchange changes both timbres.
        EXPECT_EQ(m_recorder.Count(WINMSG_CHANGE_PARAMETER), accepted ? 1 : 0);
        EXPECT_EQ(library->GetModified(), accepted);
        EXPECT_FALSE(elsewhere->GetModified());
        if (accepted) {
            EXPECT_EQ(Dumps(), 1);
            EXPECT_EQ(m_synth.Program(-1), SentForm(*target));
            EXPECT_TRUE(g_sGlobal.m_sCurrentProgramInfo.m_bValid);
            EXPECT_EQ(g_sGlobal.m_pCurrentProgram, target);
        } else {
            EXPECT_EQ(Dumps(), 0);
        }
        // With one program both pointers name the same window, which must be closed only once.
        if (to != from)
            Close(to);
        Close(from);
    }
}

TEST_F(DragJackTest, TheTypesAnnouncedAreTheDroppedAndTheDisplacedEffects) {
    g_sGlobal.m_bDumpOnActivate = false;
    CProgram& program = m_lib.Program(3);
    Seed(program, 3);
    // Indices 1 and 49 of rows 25 and 41 hold the types of the two insert effects of timbres 1 and
    // 2. Four different types let each message be traced to its origin.
    for (auto [row, index, type] : {std::tuple{25, 1, 4}, {25, 49, 7}, {41, 1, 9}, {41, 49, 12}})
        Store(program, row, index, type);
    CProgramEditWindow* editor = OpenEditor(3);
    m_recorder.heard.clear();
    DragPart(editor, handle::kInsertFx[0], editor, area::kInsertFx[1]);
    std::vector<std::vector<int>> announced;
    for (const auto& h : m_recorder.heard)
        if (h.message.m_iId == WINMSG_CHANGE_IFX_TYPE)
            announced.push_back(
                {h.message.m_iP1, h.message.m_iP2, h.message.m_iP3, h.message.m_iP4});
    const int library = int(kLibrary);
    // The third value is 16 times the timbre, counted from 0, plus the effect. The dropped effects
    // come first at their new place (16 and 17 get 4 and 7), then the displaced ones at theirs (0
    // and 1 get 9 and 12).
    EXPECT_EQ(
        announced,
        (std::vector<std::vector<int>>{
            {library, 3, 16, 4}, {library, 3, 17, 7}, {library, 3, 0, 9}, {library, 3, 1, 12}}));
    EXPECT_EQ(Stored(program, 25, 1), 9);
    EXPECT_EQ(Stored(program, 41, 49), 7);
    EXPECT_EQ(m_synth.Program(-1), SentForm(program));
}

} // namespace
