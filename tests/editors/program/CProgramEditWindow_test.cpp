// The program editor window: its title, its child slots and the lock around them.
#include "ProgramEditFixture.h"
#include "placement/ProgramEditPlacement.h"

namespace {

/// A child editor stand-in: what the program editor requires of each child window class.
class CStandInChild : public CBaseWindow {
public:
    // Counts constructions, so a child whose Create then refuses is included. The counters are
    // static because the editor makes the child itself and a test has no object to ask beforehand.
    static inline int s_iMade = 0;
    static inline int s_iParentCloses = 0;
    static inline bool s_bRefuse = false;
    // Index of the window record the child binds to in OnCreate; it has to agree with the record
    // number in kStandIn.
    static inline int s_iRecord = 19;
    static inline int s_iCreateX = 0;
    static inline int s_iCreateY = 0;

    CStandInChild() { ++s_iMade; }
    // Fills in the parameters, program and window id before calling the base Create, since
    // OnCreate needs the bank and program to find the window record. A refusal returns before
    // anything is set. Registration and the ready flag come last, once the window exists.
    bool Create(const char* title, int32_t x, int32_t y, const tagWindowParam& param,
                int32_t program) {
        if (s_bRefuse)
            return false;
        s_iCreateX = x;
        s_iCreateY = y;
        m_sWindowParam = param;
        m_iProgram = program;
        m_sWindowId = SetWindowId(param.m_pParent->GetWindowId().m_uLibrary, 1, uint32_t(program),
                                  uint32_t(-1), WINKIND_ARP_EDIT, 0);
        if (!CBaseWindow::Create(title, x, y, 120, 80, kChildAttributes, nullptr, param.m_pFrame))
            return false;
        SetTitle("Stand-in child");
        RegistToWindowManager();
        m_bReady = true;
        return true;
    }
    bool OnCreate() override {
        // The record lives inside the program's data; the window only points to it and lets go in
        // OnDestroy.
        SetWindowInfo(&m_sWindowParam.m_pBank->GetProgramList()
                           ->m_aProgram[m_iProgram]
                           .m_sData.m_asWindowInfo[s_iRecord]);
        return true;
    }
    // Leaves the window manager and drops the record pointer before the base class finishes the
    // teardown.
    void OnDestroy() override {
        DeleteFromWindowManager();
        SetWindowInfo(nullptr);
        CBaseWindow::OnDestroy();
    }
    // The parent hears of it first, while this object is still whole, so it can empty the slot
    // that holds the child.
    bool OnClose() override {
        if (m_sWindowParam.m_pParent)
            m_sWindowParam.m_pParent->OnChildClose(this);
        return CBaseWindow::OnClose();
    }
    // Only counts the call. Unlike OnClose, it does not report back to the parent.
    void OnParentClose() override { ++s_iParentCloses; }
};

// An extra row for the arpeggiator kind. It is found ahead of the built-in row of that kind, so
// the editor's arpeggiator button makes a CStandInChild.
const tagProgramChildKind kStandIn[] = {
    {WINKIND_ARP_EDIT, "Arpeggiator Edit", 19, false, NewProgramChild<CStandInChild>,
     CreateProgramChild<CStandInChild>},
};

class ProgramEditWindowTest : public ProgramEditTest {
protected:
    void SetUp() override {
        ProgramEditTest::SetUp();
        CStandInChild::s_iMade = 0;
        CStandInChild::s_iParentCloses = 0;
        CStandInChild::s_bRefuse = false;
        SetExtraProgramChildKinds(kStandIn, 1);
    }
    // A point five pixels right of and below (178, 355), that is (183, 360), which hits the
    // arpeggiator button.
    static constexpr int kArpButton[2] = {178 + 5, 355 + 5};
};

TEST_F(ProgramEditWindowTest, OpensWithItsIdTitleAndRecordAndChangesNothing) {
    CProgram& program = m_lib.Program(10);
    // Values that a careless load would alter: tempo 1355 is 135.5 beats per minute, so rounding
    // it for display and writing it back would change the record.
    StoreAll(program, {{128, 0, 2}, {128, 1, 61}, {112, 0, 1355}, {16, 0, 0}});
    program.m_sData.m_iPriority = 4;
    const std::vector<uint8_t> before = RecordBytes(program);

    CProgramEditWindow* editor = OpenEditor(10);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(RecordBytes(program), before);
    EXPECT_FALSE(m_lib.library.GetModified());
    // Eight programs to a bank letter: index 10 is 1 times 8 plus 2, which gives B and, counted
    // from one, 3.
    EXPECT_STREQ(editor->GetTitleText(), "Untitled [B3:PROG10]");
    const tagWindowId& id = editor->GetWindowId();
    EXPECT_EQ(id.m_uBank, 1u);
    EXPECT_EQ(id.m_uProgram, 10u);
    EXPECT_EQ(id.m_uSub, uint32_t(-1));
    EXPECT_EQ(id.m_uWindowKind, uint32_t(WINKIND_PROGRAM_EDIT));
    // Record 0 of the program's window records is the editor's own; its children use those from 1
    // up.
    EXPECT_EQ(editor->GetWindowInfo(), &program.m_sData.m_asWindowInfo[0]);
    EXPECT_EQ(program.m_sData.m_asWindowInfo[0].m_iOpen, 1);
    EXPECT_EQ(editor->Layer()->GetWindowId().m_uLayerKind, uint32_t(LAYERKIND_LAYER));
}

TEST_F(ProgramEditWindowTest, ControlsSitWhereTheArtworkPutsThem) {
    CProgramEditWindow* editor = OpenEditor(0);
    ASSERT_NE(editor, nullptr);
    CProgramEditLayer* layer = editor->Layer();
    ASSERT_EQ(layer->GetControlCount(), CProgramEditLayer::kControlCount);
    for (const auto& place : q7::placement::program_edit::kControls) {
        // A negative number marks artwork with no control bound to it.
        if (place.control < 0)
            continue;
        SCOPED_TRACE(place.control);
        CIxoControl* control = layer->GetControl(place.control);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->m_sRect.left, place.rect.x);
        EXPECT_EQ(control->m_sRect.top, place.rect.y);
        // Visibility is compared only for controls that are not static text, are not placed at (0,
        // 0) and start above the layer's lower edge. The position is checked for the others too.
        if (place.kind != q7::placement::Kind::StaticText && place.rect.x + place.rect.y > 0 &&
            place.rect.y < CProgramEditLayer::kHeight) {
            EXPECT_EQ(control->m_bVisible, place.visible);
        }
        // Only the two text kinds have their width checked against the artwork.
        if (place.kind == q7::placement::Kind::EditText ||
            place.kind == q7::placement::Kind::StaticText) {
            EXPECT_EQ(control->m_sRect.right - control->m_sRect.left, place.rect.w);
        }
    }
    // The bound controls that are never shown.
    for (int i : {0, 1, 2, 3, 4, 5, 7, 9, 23, 24})
        EXPECT_FALSE(layer->GetControl(i)->m_bVisible) << i;
}

TEST_F(ProgramEditWindowTest, ChildOpensOnceAtOffsetOrSavedPlaceAndClosesWithFlags) {
    CProgram& program = m_lib.Program(3);
    CProgramEditWindow* editor = OpenEditor(3, 40, 30);
    ASSERT_NE(editor, nullptr);
    CProgramEditLayer* layer = editor->Layer();

    Click(editor, kArpButton[0], kArpButton[1]);
    Pump();
    CBaseWindow* child = layer->GetChild(kSlotArp);
    ASSERT_NE(child, nullptr);
    int32_t x = 0, y = 0;
    // The child is expected 30 pixels right of and below the editor's actual position, so that is
    // read back and not taken from the arguments of OpenEditor.
    editor->GetWindowPosition(&x, &y);
    EXPECT_EQ(CStandInChild::s_iCreateX, x + 30);
    EXPECT_EQ(CStandInChild::s_iCreateY, y + 30);
    EXPECT_EQ(child->GetWindowParam().m_pParent, editor);
    EXPECT_EQ(child->GetWindowId().m_uBank, 1u);

    // Again: the same window.
    Click(editor, kArpButton[0], kArpButton[1]);
    Pump();
    EXPECT_EQ(layer->GetChild(kSlotArp), child);
    EXPECT_EQ(CStandInChild::s_iMade, 1);

    // The user closes the child: its slot empties and its record says closed.
    Titles()[child] = "Stand-in child";
    // Closing by hand runs the child's OnClose, which tells the editor. That is what empties the
    // slot and lets a later request make a second window.
    SubWindow(child)->close();
    Pump();
    EXPECT_EQ(layer->GetChild(kSlotArp), nullptr);
    EXPECT_EQ(program.m_sData.m_asWindowInfo[19].m_iOpen, 0);

    // A saved position wins over the offset.
    program.m_sData.m_asWindowInfo[19].m_iX = 200;
    program.m_sData.m_asWindowInfo[19].m_iY = 150;
    layer->OpenArpEditWindow();
    Pump();
    child = layer->GetChild(kSlotArp);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(CStandInChild::s_iCreateX, 200);
    EXPECT_EQ(CStandInChild::s_iCreateY, 150);
    EXPECT_EQ(CStandInChild::s_iMade, 2);

    // The editor's close box takes the child along: the child stays recorded open.
    std::erase(m_windows, editor);
    SubWindow(editor)->close();
    Pump();
    // The child is told through OnParentClose, once. Its record stays at 1 while the editor's goes
    // to 0, which sets this apart from the user closing the child, where record 19 went to 0.
    EXPECT_EQ(CStandInChild::s_iParentCloses, 1);
    EXPECT_EQ(program.m_sData.m_asWindowInfo[0].m_iOpen, 0);
    EXPECT_EQ(program.m_sData.m_asWindowInfo[19].m_iOpen, 1);
}

TEST(ProgramChildKinds, EachChildIsCreatedWithItsTitleAndRecord) {
    // For kinds opened per timbre, record is the one for timbre 0 and the timbre is added to it:
    // the mod-sequence editor uses 9 and 10.
    struct Row {
        int32_t kind;
        const char* title;
        int32_t record;
        bool perTimbre;
    };
    const Row rows[] = {
        {WINKIND_TIMBRE_EDIT, "Timbre Edit", 1, true},
        {WINKIND_DETAIL_EDIT, "Detail Edit", 5, true},
        {WINKIND_MODSEQ_EDIT, "Mod Seq Edit", 9, true},
        {WINKIND_IFX_EDIT, "Insert FX Edit", 13, true},
        {WINKIND_MFX_EDIT, "Master Fx Edit", 17, false},
        {WINKIND_VOCODER_EDIT, "Vocoder Edit", 18, false},
        {WINKIND_ARP_EDIT, "Arpeggiator Edit", 19, false},
        {WINKIND_PROGRAM_DETAIL_EDIT, "Program Detail Edit", 22, false},
    };
    SetExtraProgramChildKinds(nullptr, 0); // the built-in rows only
    for (const Row& row : rows) {
        const tagProgramChildKind* kind = FindProgramChildKind(row.kind);
        ASSERT_NE(kind, nullptr) << row.title;
        EXPECT_STREQ(kind->m_pTitle, row.title);
        EXPECT_EQ(kind->m_iRecord, row.record) << row.title;
        EXPECT_EQ(kind->m_bPerTimbre, row.perTimbre) << row.title;
    }
}

TEST_F(ProgramEditWindowTest, KindsWithoutARowOpenNothingAndAFailedCreateLeavesNoWindow) {
    CProgramEditWindow* editor = OpenEditor(5);
    ASSERT_NE(editor, nullptr);
    CProgramEditLayer* layer = editor->Layer();
    // Every slot's kind has its row; the table's end and kinds that are no child have none.
    for (const tagProgramChildSlot& slot : g_asProgramChildSlot)
        EXPECT_NE(FindProgramChildKind(slot.m_iWindowKind), nullptr) << slot.m_iWindowKind;
    EXPECT_EQ(FindProgramChildKind(WINKIND_NULL), nullptr);
    EXPECT_EQ(FindProgramChildKind(WINKIND_PROGRAM_EDIT), nullptr);
    // Slots that do not exist open nothing.
    layer->OpenChild(-1);
    layer->OpenChild(kProgramChildSlotCount);

    CStandInChild::s_bRefuse = true;
    layer->OpenArpEditWindow();
    Pump();
    EXPECT_EQ(layer->GetChild(kSlotArp), nullptr);
    // The child was constructed before its Create refused, so the count is 1 although the slot
    // stayed empty.
    EXPECT_EQ(CStandInChild::s_iMade, 1);
    EXPECT_EQ(LastLog(), "Arpeggiator Edit could not be opened.");
    // The lock is free again.
    CStandInChild::s_bRefuse = false;
    layer->OpenArpEditWindow();
    EXPECT_NE(layer->GetChild(kSlotArp), nullptr);
}

TEST_F(ProgramEditWindowTest, ALockThatTimesOutSkipsOpenAndClose) {
    CProgramEditWindow* editor = OpenEditor(5);
    ASSERT_NE(editor, nullptr);
    CProgramEditLayer* layer = editor->Layer();
    // Shortens the wait so that the blocked calls below give up after 20 milliseconds.
    CIxoSemaphore::SetPlainWaitMs(20);
    // The test takes the layer's lock itself, 0 meaning it was obtained. The open that follows
    // cannot get it and has to return without making a child.
    ASSERT_EQ(layer->GetLock()->Wait(), 0);
    layer->OpenArpEditWindow();
    EXPECT_EQ(layer->GetChild(kSlotArp), nullptr);
    layer->GetLock()->Signal();

    layer->OpenArpEditWindow();
    ASSERT_NE(layer->GetChild(kSlotArp), nullptr);
    ASSERT_EQ(layer->GetLock()->Wait(), 0);
    // Closing needs the same lock, so while it is held the child has to stay in its slot. The same
    // call works once the lock is signalled.
    layer->CloseArpEditWindow();
    EXPECT_NE(layer->GetChild(kSlotArp), nullptr);
    layer->GetLock()->Signal();
    layer->CloseArpEditWindow();
    EXPECT_EQ(layer->GetChild(kSlotArp), nullptr);
}

TEST_F(ProgramEditWindowTest, TargetProgramMessageFollowsOnlyItsOwnAddress) {
    CProgramEditWindow* editor = OpenEditor(7);
    ASSERT_NE(editor, nullptr);
    const uint32_t library = editor->GetWindowId().m_uLibrary;
    // The library, bank and program a message is addressed to. Each of the first three cases
    // differs from the editor's address in one of them and must be ignored; the full match comes
    // last because it moves the editor to program 9.
    struct Case {
        int32_t p1, p2, p3;
        int32_t program; // afterwards
    } cases[] = {
        {int32_t(library) + 1, 1, 7, 7},
        {int32_t(library), 2, 7, 7},
        {int32_t(library), 1, 8, 7},
        {int32_t(library), 1, 7, 9},
    };
    for (const Case& c : cases) {
        m_bus.SendMessageToAllWindow(
            SetWindowMessage(WINMSG_CHANGE_TARGET_PROGRAM, c.p1, c.p2, c.p3, 9), nullptr);
        Pump();
        EXPECT_EQ(editor->Layer()->GetProgramIndex(), c.program) << c.p1 << c.p2 << c.p3;
        EXPECT_EQ(editor->m_iProgram, c.program);
    }
    // The index alone is not enough: the layer's record pointer has to move to the new program as
    // well.
    EXPECT_EQ(editor->Layer()->GetProgramRecord(), &m_lib.Program(9));
}

} // namespace
