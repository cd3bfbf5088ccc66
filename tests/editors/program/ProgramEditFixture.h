#pragma once
// A program editor on a library made in the test: the shell's window world with the shared
// images loaded, an editor opened the way the program list opens it, and a stand-in child kind.
#include "../../shell/base/ShellWindowFixture.h"
#include "CAppMain.h"
#include "CIxoDrawContext.h"
#include "CIxoSemaphore.h"
#include "CProgramEditLayer.h"
#include "CProgramEditWindow.h"
#include "CommonUtil.h"
#include "ParamFuncProg.h"
#include "QtInput.h"
#include <cstring>
#include <vector>

inline CAppMain& ProgramTestApp() {
    static CAppMain app;
    return app;
}

inline void Store(CProgram& program, int row, int index, int value) {
    SetTargetParam(program.GetParam());
    set_func_prog(row, index, value);
}

inline int Stored(CProgram& program, int row, int index) {
    SetTargetParam(program.GetParam());
    return get_func_prog(row, index);
}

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

/// The status-log lines LogPrintf wrote.
inline std::vector<std::string>& LoggedLines() {
    static std::vector<std::string> lines;
    return lines;
}

class ProgramEditTest : public ShellWindowTest {
protected:
    void SetUp() override {
        ShellWindowTest::SetUp();
        CIxoDrawContext::Initialize();
        g_sGlobal.m_pSemaphore = &m_lock;
        g_sGlobal.m_pMessageSemaphore = &m_messageLock;
        LoggedLines().clear();
        SetLogPrintfSink([](const char* text) { LoggedLines().emplace_back(text); });
        g_sGlobal.m_apMenuBar[1] = &m_mainBar;
        ProgramTestApp().LoadImages();
        std::memcpy(m_images, g_sGlobal.m_apBmp, sizeof m_images);
        m_param.m_pParent = &m_lib.owner;
        m_lib.owner.m_sWindowId = SetWindowId(kLibrary, 0, 0, 0, WINKIND_BANK_LIST, 0);
        for (int i = 0; i < 128; ++i)
            std::snprintf(m_lib.Program(i).m_sData.m_szListName, 13, "PROG%d", i);
    }
    void TearDown() override {
        SetExtraProgramChildKinds(nullptr, 0);
        SetLogPrintfSink(nullptr);
        CIxoSemaphore::SetPlainWaitMs(CIxoSemaphore::kDefaultPlainWaitMs);
        ShellWindowTest::TearDown();
        for (CIxoBmp* bmp : m_images)
            delete bmp;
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
    /// A click and a double click delivered to the window's content by the toolkit.
    static void Click(CBaseWindow* window, int x, int y) {
        Mouse(window, QEvent::MouseButtonPress, x, y);
        Mouse(window, QEvent::MouseButtonRelease, x, y);
    }
    static void DoubleClick(CBaseWindow* window, int x, int y) {
        Click(window, x, y);
        Mouse(window, QEvent::MouseButtonDblClick, x, y);
        Mouse(window, QEvent::MouseButtonRelease, x, y);
    }
    /// Ticks the timer once: the layers draw.
    void Tick() {
        for (CBaseWindow* window : m_windows)
            window->OnMMTimer(&m_timer);
    }
    static std::string LastLog() { return LoggedLines().empty() ? "" : LoggedLines().back(); }

    static constexpr uint32_t kLibrary = 3;
    CIxoSemaphore m_lock{0, 1, "Semaphore"};
    CIxoSemaphore m_messageLock{0, 1, "MessageSemaphore"};
    CIxoBmp* m_images[SGlobal::kBitmapCount] = {};
};
