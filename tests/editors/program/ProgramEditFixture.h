#pragma once
// A program editor on a library made in the test: the editors' fixture, an editor opened the
// way the program list opens it, and a stand-in child kind.
#include "CIxoSemaphore.h"
#include "CProgramEditLayer.h"
#include "CProgramEditWindow.h"
#include "CommonUtil.h"
#include "EditorFixture.h"
#include "LogCapture.h"
#include "QtInput.h"
#include <cstring>
#include <optional>
#include <vector>

/// What a program holds, byte for byte: the sound record and the editor-only texts (the window
/// records are the windows' own and move with them).
inline std::vector<uint8_t> RecordBytes(const CProgram& program) {
    const auto* p = reinterpret_cast<const uint8_t*>(program.GetParam());
    std::vector<uint8_t> bytes(p, p + sizeof(COMB_PARAM));
    const tagProgramData& d = program.m_sData;
    for (const char* text : {d.m_szListName, d.m_szProgrammer, d.m_szComment})
        bytes.insert(bytes.end(), text, text + std::strlen(text) + 1);
    bytes.push_back(uint8_t(d.m_iPriority));
    return bytes;
}

class ProgramEditTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        m_log.emplace();
        m_param.m_pParent = &m_lib.owner;
        m_lib.owner.m_sWindowId = SetWindowId(kLibrary, 0, 0, 0, WINKIND_BANK_LIST, 0);
        for (int i = 0; i < 128; ++i)
            std::snprintf(m_lib.Program(i).m_sData.m_szListName, 13, "PROG%d", i);
    }
    void TearDown() override {
        SetExtraProgramChildKinds(nullptr, 0);
        m_log.reset();
        EditorTest::TearDown();
    }

    /// The editor of program, as the program list opens it; owned by the fixture.
    CProgramEditWindow* OpenEditor(int program, int x = 40, int y = 30) {
        auto* window = static_cast<CProgramEditWindow*>(MakeProgramEditWindow(
            m_param, program, m_lib.Program(program).m_sData.m_szListName, x, y));
        if (window) {
            Titles()[window] = window->GetTitleText();
            m_windows.push_back(window);
        }
        Pump();
        return window;
    }
    static std::string LastLog() {
        return LogCapture::Lines().empty() ? "" : LogCapture::Lines().back();
    }

    static constexpr uint32_t kLibrary = 3;
    std::optional<LogCapture> m_log; ///< the status-log lines LogPrintf wrote
};
