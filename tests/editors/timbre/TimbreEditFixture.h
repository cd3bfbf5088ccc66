#pragma once
// A timbre editor over a program of a test library, offscreen, with the shared images loaded.
#include "CIxoDrawContext.h"
#include "CTimbreEditLayer.h"
#include "CTimbreEditWindow.h"
#include "EditorFixture.h"
#include "ShotPng.h"
#include "ValueStrings.h"
#include <cstring>
#include <initializer_list>
#include <vector>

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

/// Reaching the controls of a timbre editor by their index.
template <class Base> class TimbreControls : public Base {
protected:
    static void Centre(CTimbreEditWindow* window, int i, int* x, int* y) {
        CentreOf(window->Layer(), i, x, y);
    }
    void Click(CTimbreEditWindow* window, int i) {
        int x = 0, y = 0;
        Centre(window, i, &x, &y);
        Base::Mouse(window, QEvent::MouseButtonPress, x, y);
        Base::Mouse(window, QEvent::MouseButtonRelease, x, y);
        this->Pump();
    }
    void DragControl(CTimbreEditWindow* window, int i, int dy) {
        int x = 0, y = 0;
        Centre(window, i, &x, &y);
        Base::Drag(window, x, y, dy);
        this->Pump();
    }
    /// Takes point 2 (the decay) of an envelope curve to 12 pixels after point 1 and 50 below
    /// the top of the curve's picture, pressed, moved and released there.
    void DragDecayPoint(CTimbreEditWindow* window, CCustomEnvelopeCurve* curve) {
        const tagIxoRect& rect = curve->GetIxoControl()->m_sRect;
        const tagIxoPoint attack = curve->GetPoints()[1];
        const tagIxoPoint decay = curve->GetPoints()[2];
        Base::Mouse(window, QEvent::MouseButtonPress, rect.left + decay.x, rect.top + decay.y);
        Base::Mouse(window, QEvent::MouseMove, rect.left + attack.x + 12, rect.top + 53);
        Base::Mouse(window, QEvent::MouseButtonRelease, rect.left + attack.x + 12, rect.top + 53);
        this->Pump();
    }
    /// Clicks a menu field and answers its popup with item.
    void Choose(CTimbreEditWindow* window, int field, int item) {
        MenuAnswers::Queue().push_back(item);
        Click(window, field);
        MenuAnswers::Queue().clear();
    }
};

class TimbreEditTest : public TimbreControls<EditorTest> {
protected:
    void TearDown() override {
        for (CBaseWindow* window : m_timbres)
            window->Destroy(false);
        m_timbres.clear();
        EditorTest::TearDown();
    }
    CTimbreEditWindow* OpenTimbre(int program, int timbre) {
        CTimbreEditWindow* window = NewTimbreWindow(m_param, program, timbre);
        if (!window)
            return nullptr;
        return ShowOwned(window, "Timbre Editor " + std::to_string(m_timbres.size() + 200),
                         m_timbres);
    }
    /// Timbre 1's editor of program 0, opened once settings are stored in the program.
    CTimbreEditWindow* OpenFirstTimbre(std::initializer_list<Setting> settings) {
        StoreAll(m_lib.Program(0), settings);
        return OpenTimbre(0, 0);
    }
    void CloseTimbre(CTimbreEditWindow* window) {
        std::erase(m_timbres, window);
        window->Destroy(false);
        Pump();
    }
    std::vector<uint8_t> Record(int program) {
        const auto* p = reinterpret_cast<const uint8_t*>(m_lib.Program(program).GetParam());
        return {p, p + sizeof(COMB_PARAM)};
    }
    std::vector<CTimbreEditWindow*> m_timbres;
};
