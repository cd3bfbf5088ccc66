#pragma once
// A timbre editor over a program of a test library, offscreen, with the shared images loaded.
#include "../../shell/base/ShellWindowFixture.h"
#include "CAppMain.h"
#include "CIxoDrawContext.h"
#include "CIxoPopupMenu.h"
#include "CTimbreEditLayer.h"
#include "CTimbreEditWindow.h"
#include "ParamFuncProg.h"
#include "ShotPng.h"
#include "ValueStrings.h"
#include <cstring>
#include <vector>

inline CAppMain& TimbreTestApp() {
    static CAppMain app;
    return app;
}

inline void StoreParam(CProgram& program, int row, int index, int value) {
    SetTargetParam(program.GetParam());
    set_func_prog(row, index, value);
}

inline int StoredParam(CProgram& program, int row, int index) {
    SetTargetParam(program.GetParam());
    return get_func_prog(row, index);
}

/// A timbre editor of the given program and timbre, created and titled but not shown.
inline CTimbreEditWindow* NewTimbreWindow(const tagWindowParam& param, int program, int timbre) {
    auto* window = new CTimbreEditWindow();
    window->SetMode(0);
    if (!window->Create("Timbre Edit", 10, 10, param, program, timbre, 0)) {
        delete window;
        return nullptr;
    }
    window->SetWindowTitle();
    return window;
}

/// The centre of control i in the window's content.
inline void ControlCentre(CTimbreEditWindow* window, int i, int* x, int* y) {
    const tagIxoRect& r = window->Layer()->GetControl(i)->m_sRect;
    *x = (r.left + r.right) / 2;
    *y = (r.top + r.bottom) / 2;
}

/// The menu answers of the test: each TrackPopup takes the next one (-1 dismisses).
struct MenuAnswers {
    static std::vector<int32_t>& Queue() {
        static std::vector<int32_t> queue;
        return queue;
    }
    static int32_t& Tracked() {
        static int32_t tracked = 0;
        return tracked;
    }
    static int32_t Track(CIxoPopupMenu*, int32_t, int32_t, int32_t) {
        ++Tracked();
        if (Queue().empty())
            return -1;
        const int32_t r = Queue().front();
        Queue().erase(Queue().begin());
        return r;
    }
};

class TimbreEditTest : public ShellWindowTest {
protected:
    void SetUp() override {
        ShellWindowTest::SetUp();
        CIxoDrawContext::Initialize();
        TimbreTestApp().LoadImages();
        CIxoPopupMenu::SetTrackHandler(MenuAnswers::Track);
        MenuAnswers::Queue().clear();
        MenuAnswers::Tracked() = 0;
    }
    void TearDown() override {
        for (CBaseWindow* window : m_timbres)
            window->Destroy(false);
        m_timbres.clear();
        CIxoPopupMenu::SetTrackHandler(nullptr);
        for (CIxoBmp*& bmp : g_sGlobal.m_apBmp) {
            delete bmp;
            bmp = nullptr;
        }
        ShellWindowTest::TearDown();
        CIxoDrawContext::Uninitialize();
    }
    CTimbreEditWindow* OpenTimbre(int program, int timbre) {
        CTimbreEditWindow* window = NewTimbreWindow(m_param, program, timbre);
        if (!window)
            return nullptr;
        const std::string title = "Timbre Editor " + std::to_string(m_timbres.size() + 200);
        window->SetTitle(title.c_str());
        Titles()[window] = title;
        window->Show();
        m_timbres.push_back(window);
        Pump();
        return window;
    }
    void CloseTimbre(CTimbreEditWindow* window) {
        std::erase(m_timbres, window);
        window->Destroy(false);
        Pump();
    }
    /// The centre of control i in the window's content.
    static void Centre(CTimbreEditWindow* window, int i, int* x, int* y) {
        ControlCentre(window, i, x, y);
    }
    void Click(CTimbreEditWindow* window, int i) {
        int x = 0, y = 0;
        Centre(window, i, &x, &y);
        Mouse(window, QEvent::MouseButtonPress, x, y);
        Mouse(window, QEvent::MouseButtonRelease, x, y);
        Pump();
    }
    void DragControl(CTimbreEditWindow* window, int i, int dy) {
        int x = 0, y = 0;
        Centre(window, i, &x, &y);
        Drag(window, x, y, dy);
        Pump();
    }
    void Choose(CTimbreEditWindow* window, int field, int item) {
        MenuAnswers::Queue().push_back(item);
        Click(window, field);
    }
    std::vector<uint8_t> Record(int program) {
        const auto* p = reinterpret_cast<const uint8_t*>(m_lib.Program(program).GetParam());
        return {p, p + sizeof(COMB_PARAM)};
    }
    std::vector<CTimbreEditWindow*> m_timbres;
};
