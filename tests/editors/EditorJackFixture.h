#pragma once
// A child editor against the synthesizer double: the shell world of ShellWindowTest, the
// application's pictures, and a MIDI manager whose output the double hears.
#include "../shell/base/ShellWindowFixture.h"
#include "CAlert.h"
#include "CAppMain.h"
#include "CIxoBmp.h"
#include "CIxoMidi.h"
#include "CIxoPopupMenu.h"
#include "CIxoSemaphore.h"
#include "CMidiExclusive.h"
#include "CProgramEditLayer.h"
#include "CProgramEditWindow.h"
#include "CSynthDouble.h"
#include "CY7300ParameterChangeConverter.h"
#include "ParamFuncProg.h"
#include "ProgramConvert.h"
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace editortest {

using Bytes = std::vector<uint8_t>;
constexpr int kWaitMs = 10000;

inline void Store(CProgram& program, int row, int index, int value) {
    SetTargetParam(program.GetParam());
    set_func_prog(row, index, value);
}
inline int Stored(CProgram& program, int row, int index) {
    SetTargetParam(program.GetParam());
    return get_func_prog(row, index);
}
inline Bytes Record(const CProgram& program) {
    const auto* p = reinterpret_cast<const uint8_t*>(program.GetParam());
    return Bytes(p, p + sizeof(COMB_PARAM));
}

/// Answers every popup menu with the item the test set (-1: dismissed).
inline int32_t& MenuAnswer() {
    static int32_t answer = -1;
    return answer;
}
inline int32_t AnswerMenu(CIxoPopupMenu*, int32_t, int32_t, int32_t) {
    return MenuAnswer();
}

class EditorJackTest : public ShellWindowTest {
protected:
    void SetUp() override {
        ShellWindowTest::SetUp();
        for (int i = 0; i < SGlobal::kBitmapCount; ++i) {
            m_bitmaps[i].LoadPNG(CAppMain::m_pBmpName[i]);
            g_sGlobal.m_apBmp[i] = &m_bitmaps[i];
        }
        g_sGlobal.m_apMenuBar[1] = &m_mainBar;
        CIxoControl::sm_iGlobalKnobMode = 2;
        CIxoPopupMenu::SetTrackHandler(AnswerMenu);
        setenv("Q7EDITOR_MIDI", "jack", 1);
        ASSERT_TRUE(m_synth.Open());
        ASSERT_TRUE(m_midi.Create("R7OdezoDarezo"));
        g_sGlobal.m_pMidi = &m_midi;
        g_sGlobal.m_pProgressSemaphore = &m_progressLock;
        g_sGlobal.m_pMidiMonitorSemaphore = &m_monitorLock;
        m_manager = std::make_unique<CMidiManager>();
        ASSERT_TRUE(m_manager->Create());
        g_sGlobal.m_pMidiManager = m_manager.get();
        m_midi.SetListener(m_manager.get());
        m_manager->SetReplyTimeouts(kWaitMs, kWaitMs);
        ASSERT_TRUE(m_manager->MidiOutOpenByName(m_synth.DestinationName().c_str()));
        ASSERT_TRUE(m_manager->MidiInOpenByName(m_synth.SourceName().c_str()));
        CAlert::SetResponder([this](const CAlert::Request& r) {
            m_alerts.push_back(r.heading + " | " + r.text);
            return m_iAlertAnswer;
        });
    }
    void TearDown() override {
        CAlert::SetResponder(nullptr);
        CIxoPopupMenu::SetTrackHandler(nullptr);
        ShellWindowTest::TearDown();
        m_midi.SetListener(nullptr);
        m_manager->MidiInClose();
        m_manager->MidiOutClose();
        m_manager.reset();
        m_midi.Destroy();
        m_synth.Close();
        g_sGlobal = SGlobal{};
    }
    /// Shows a window made by the test, lets its activation send finish and forgets what the
    /// double heard so far.
    template <class Window> Window* Adopt(Window* window) {
        const std::string title = "Editor " + std::to_string(m_windows.size() + 100);
        window->SetTitle(title.c_str());
        Titles()[window] = title;
        window->Show();
        m_windows.push_back(window);
        Pump();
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
    /// Press and release at (x, y) of the window's content, then the events they caused.
    void Click(CBaseWindow* window, int x, int y) {
        Mouse(window, QEvent::MouseButtonPress, x, y);
        Mouse(window, QEvent::MouseButtonRelease, x, y);
        Pump();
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
        const tagIxoRect& r =
            editor->Layer()->GetControl(CProgramEditLayer::kFirstButton + button)->m_sRect;
        Click(editor, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
        CBaseWindow* child = editor->Layer()->GetChild(slot);
        if (child)
            Titles()[child] = child->GetTitle();
        return child;
    }
    /// The parameter changes the double heard, as (id, sub, value) words, after waiting for n.
    std::vector<std::vector<int>> Changes(size_t n) {
        m_synth.WaitForMessages(n, kWaitMs);
        std::vector<std::vector<int>> out;
        for (const Bytes& m : m_synth.Messages())
            if (m.size() == size_t(CMidiExclusive::kParameterChangeBytes) && m[4] == 0x41)
                out.push_back(Decode(m));
        return out;
    }
    /// The wire form of an engine parameter.
    static std::vector<int> Wire(int row, int index, int value) {
        int id = row, sub = index, v = value;
        CY7300ParameterChangeConverter().ConvertY7460ToY7300(id, sub, v);
        return {id, sub, v};
    }
    static std::vector<int> Decode(const Bytes& m) {
        int id = m[5] | (m[6] << 7);
        int sub = m[7] | (m[8] << 7);
        int value = m[9] | (m[10] << 7);
        if (value >= 8192)
            value -= 16384;
        return {id, sub, value};
    }

    CIxoBmp m_bitmaps[SGlobal::kBitmapCount];
    CSynthDouble m_synth;
    CIxoMidi m_midi;
    CIxoSemaphore m_progressLock{0, 1, "ProgressSemaphore"};
    CIxoSemaphore m_monitorLock{0, 1, "MidiMonitorSemaphore"};
    std::unique_ptr<CMidiManager> m_manager;
    std::vector<std::string> m_alerts;
    int m_iAlertAnswer = 0;
};

} // namespace editortest
