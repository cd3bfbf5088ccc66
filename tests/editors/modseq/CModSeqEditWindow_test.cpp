// The mod-sequence editor as the program editor opens it: one per timbre, on its own record.
#include "../program/ProgramEditFixture.h"
#include "CModSeqEditLayer.h"
#include "CProgramEditLayer.h"
#include "CProgramEditWindow.h"
#include "ProgramEditChildren.h"

namespace {

// Opens the mod-sequence editor for both timbres through the program editor's layer and checks
// that each window lands in its own child slot, uses window record 9 plus the timbre and shows
// that timbre's step value. A further request for timbre 1 has to keep the window already in the
// slot.
class ModSeqChildTest : public ProgramEditTest {};

TEST_F(ModSeqChildTest, TheProgramEditorOpensOneEditorPerTimbre) {
    CProgram& program = m_lib.Program(5);
    Store(program, 45, 16, 1);
    Store(program, 45, 2, 40);
    CProgramEditWindow* editor = OpenEditor(5);
    ASSERT_NE(editor, nullptr);
    // Copied after the two stores and before a child opens, so a byte that an editor writes while
    // loading its controls shows up in the comparison after the loop.
    const std::vector<uint8_t> before = RecordBytes(program);
    for (int timbre : {0, 1}) {
        SCOPED_TRACE(timbre);
        editor->Layer()->OpenModSeqEditWindow(timbre);
        Pump();
        auto* window = dynamic_cast<CModSeqEditWindow*>(
            editor->Layer()->GetChild(timbre ? kSlotModSeq1 : kSlotModSeq0));
        ASSERT_NE(window, nullptr);
        Titles()[window] = window->GetTitle();
        EXPECT_EQ(window->GetWindowId().m_uWindowKind, uint32_t(WINKIND_MODSEQ_EDIT));
        EXPECT_EQ(window->Layer()->Timbre(), timbre);
        EXPECT_EQ(window->GetWindowInfo(), &program.m_sData.m_asWindowInfo[9 + timbre]);
        EXPECT_EQ(window->Layer()->Step(2)->GetValue(), timbre ? 24 : 0);
    }
    EXPECT_EQ(RecordBytes(program), before);
    // Opening again shows the same window.
    CBaseWindow* second = editor->Layer()->GetChild(kSlotModSeq1);
    editor->Layer()->OpenModSeqEditWindow(1);
    EXPECT_EQ(editor->Layer()->GetChild(kSlotModSeq1), second);
}

} // namespace
