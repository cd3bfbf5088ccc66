#pragma once
// Editors against the synthesizer double: a fixture of EditorFixture.h (or one built on it)
// with a MIDI manager whose output the double hears.
#include "CProgramEditLayer.h"
#include "CProgramEditWindow.h"
#include "EditorFixture.h"
#include "SynthDoubleFixture.h"
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

/// A child editor made by the test, alone against the double.
class EditorJackTest : public WithSynthDouble<EditorTest> {
protected:
    void SetUp() override {
        WithSynthDouble<EditorTest>::SetUp();
        CIxoControl::sm_iGlobalKnobMode = 2;
    }
    /// Shows a window made by the test, lets its activation send finish and forgets what the
    /// double heard so far.
    template <class Window> Window* Adopt(Window* window) {
        Own(window, "Editor " + std::to_string(m_windows.size() + 100));
        m_synth.WaitForMessages(1, 2000);
        Pump();
        m_synth.ClearMessages();
        return window;
    }
    /// A child editor made and created here on program (and the further Create arguments), as
    /// Adopt leaves it; null when Create fails.
    template <class Window, class... More> Window* OpenOwn(int program, More... more) {
        auto* window = new Window();
        if (!window->Create("Editor", 30, 30, m_param, program, more...)) {
            delete window;
            return nullptr;
        }
        return Adopt(window);
    }
    /// The program editor of program, as the program list opens it; owned by the fixture.
    CProgramEditWindow* OpenProgramEditor(int program) {
        auto* editor = static_cast<CProgramEditWindow*>(MakeProgramEditWindow(
            m_param, program, m_lib.Program(program).m_sData.m_szListName, 40, 30));
        if (editor) {
            Titles()[editor] = editor->GetTitle();
            m_windows.push_back(editor);
        }
        Pump();
        return editor;
    }
    /// Clicks the centre of a program editor's button (0 = Timbre 1 ... 11 = vocoder knobs)
    /// and gives the child it opened a title the fixture finds it by.
    CBaseWindow* ClickProgramButton(CProgramEditWindow* editor, int button, int slot) {
        int x = 0, y = 0;
        CentreOf(editor->Layer(), CProgramEditLayer::kFirstButton + button, &x, &y);
        Click(editor, x, y);
        Pump();
        CBaseWindow* child = editor->Layer()->GetChild(slot);
        if (child)
            Titles()[child] = child->GetTitle();
        return child;
    }
};

// The tests of the child editors name the fixture's namespace.
namespace editortest {}
