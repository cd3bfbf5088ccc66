/*
 * Puts the synthesizer double behind an open program editor and finds the centres of its controls.
 */
#pragma once
// The program editors against the synthesizer double.
#include "EditorJackFixture.h"
#include "ProgramEditFixture.h"

class ProgramEditJackTest : public WithSynthDouble<ProgramEditTest> {
protected:
    CProgramEditWindow* Settled(int program) {
        CProgramEditWindow* editor = OpenEditor(program);
        Pump();
        // Opening the editor sends too; uncleared, that would count as a test's edit.
        m_synth.WaitForMessages(1, kWaitMs);
        m_synth.ClearMessages();
        return editor;
    }
    static void Centre(CProgramEditWindow* editor, int i, int* x, int* y) {
        CentreOf(editor->Layer(), i, x, y);
    }
};
