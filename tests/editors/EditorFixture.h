#pragma once
// An editor window on a library made in the test: the shell world of ShellWindowTest with the
// application's pictures and the editors' menu bar, popups answered by the test, and the
// helpers every editor test uses to read and write a program and to reach controls.
#include "../shell/base/ShellWindowFixture.h"
#include "CAppMain.h"
#include "CBaseLayer.h"
#include "CEditorApp.h"
#include "CIxoBmp.h"
#include "CIxoPopupMenu.h"
#include "ParamFuncProg.h"
#include <cstring>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;

inline void Store(CProgram& program, int row, int index, int value) {
    SetTargetParam(program.GetParam());
    set_func_prog(row, index, value);
}
inline int Stored(CProgram& program, int row, int index) {
    SetTargetParam(program.GetParam());
    return get_func_prog(row, index);
}
// The names the timbre tests use.
inline void StoreParam(CProgram& program, int row, int index, int value) {
    Store(program, row, index, value);
}
inline int StoredParam(CProgram& program, int row, int index) {
    return Stored(program, row, index);
}
/// The sound record of a program, byte for byte.
inline Bytes Record(const CProgram& program) {
    const auto* p = reinterpret_cast<const uint8_t*>(program.GetParam());
    return Bytes(p, p + sizeof(COMB_PARAM));
}

/// The popup answers of the test: each popup takes the next queued answer, else the standing
/// one (-1: dismissed).
struct MenuAnswers {
    static std::vector<int32_t>& Queue() {
        static std::vector<int32_t> queue;
        return queue;
    }
    static int32_t& Standing() {
        static int32_t answer = -1;
        return answer;
    }
    static int32_t& Tracked() {
        static int32_t tracked = 0;
        return tracked;
    }
    static int32_t Track(CIxoPopupMenu*, int32_t, int32_t, int32_t) {
        ++Tracked();
        if (Queue().empty())
            return Standing();
        const int32_t r = Queue().front();
        Queue().erase(Queue().begin());
        return r;
    }
};
inline int32_t& MenuAnswer() {
    return MenuAnswers::Standing();
}

/// The centre of control i of layer in its window's content.
inline void CentreOf(CBaseLayer* layer, int i, int* x, int* y) {
    const tagIxoRect& r = layer->GetControl(i)->m_sRect;
    *x = (r.left + r.right) / 2;
    *y = (r.top + r.bottom) / 2;
}

class EditorTest : public ShellWindowTest {
protected:
    void SetUp() override {
        ShellWindowTest::SetUp();
        static CEditorApp app;
        app.LoadImages();
        std::memcpy(m_images, g_sGlobal.m_apBmp, sizeof m_images);
        g_sGlobal.m_apMenuBar[1] = &m_mainBar;
        MenuAnswers::Queue().clear();
        MenuAnswers::Tracked() = 0;
        CIxoPopupMenu::SetTrackHandler(MenuAnswers::Track);
    }
    void TearDown() override {
        CIxoPopupMenu::SetTrackHandler(nullptr);
        ShellWindowTest::TearDown();
        for (CIxoBmp*& bmp : m_images) {
            delete bmp;
            bmp = nullptr;
        }
    }
    /// Shows a window made by the test under a title of its own (the tests find its content by
    /// it); the fixture closes it.
    template <class Window> Window* Own(Window* window, const std::string& title) {
        window->SetTitle(title.c_str());
        Titles()[window] = title;
        window->Show();
        m_windows.push_back(window);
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

    CIxoBmp* m_images[SGlobal::kBitmapCount] = {};
};
