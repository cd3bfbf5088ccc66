#pragma once
// Program editors dragging parts of their programs to each other: a second library beside the
// fixture's, the drag types registered as at start-up, and drags run by the toolkit from a
// press on a handle of one editor to a point of another (or the same).
#include "CAppMain.h"
#include "CIxoClipboard.h"
#include "CIxoDrag.h"
#include "CProgramEditLayer.h"
#include "CProgramEditWindow.h"
#include "ProgramEditFixture.h"
#include "ProgramParam.h"
#include "QtDrag.h"
#include <QMdiArea>
#include <array>
#include <cstring>
#include <tuple>

struct DragPoint {
    int x, y;
};

// The heights in the rows of timbre 1 and 2 of their drag handles and of their drop areas.
constexpr int kHandleRows[2] = {170, 255};
constexpr int kAreaRows[2] = {200, 290};
// A part's points at x in the rows of both timbres.
constexpr std::array<DragPoint, 2> InRows(int x, const int (&rows)[2]) {
    return {{{x, rows[0]}, {x, rows[1]}}};
}

// Inside each drag handle, clear of the buttons beside them.
namespace handle {
constexpr auto kTimbre = InRows(75, kHandleRows);
constexpr auto kSynth = InRows(115, kHandleRows);
constexpr auto kModSeq = InRows(320, kHandleRows);
constexpr auto kInsertFx = InRows(450, kHandleRows);
constexpr DragPoint kMasterFx = {476, 345};
} // namespace handle

// Inside each drop area; a whole timbre drops at x 50 of its row.
namespace area {
constexpr auto kTimbre = InRows(50, kAreaRows);
constexpr auto kSynth = InRows(200, kAreaRows);
constexpr auto kModSeq = InRows(380, kAreaRows);
constexpr auto kInsertFx = InRows(500, kAreaRows);
constexpr DragPoint kMasterFx = {450, 390};
} // namespace area

// Record offsets of the parts of timbre t and of the master effect.
inline int TimbreAt(int t) {
    return CombTimbBase(t + 1);
}
inline int SynthAt(int t) {
    return TimbreAt(t) + kTimbPrgBase;
}
inline int ModSeqAt(int t) {
    return TimbreAt(t) + kTimbMSeqCommonBase;
}
inline int InsertFxAt(int t) {
    return TimbreAt(t) + kTimbFx1Base;
}
constexpr int kMasterFxAt = kCombMFxBase;

template <class Base> class ProgramDragTest : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        for (int i = 0; i < SGlobal::kClipboardTypeCount; ++i)
            g_sGlobal.m_aiClipboardType[i] =
                CIxoClipboard::RegisterType(CAppMain::m_pClipboardType[i]);
        m_other.owner.m_sWindowId = SetWindowId(Base::kLibrary + 1, 0, 0, 0, WINKIND_BANK_LIST, 0);
        m_otherParam = this->m_param;
        m_otherParam.m_pParent = &m_other.owner;
        m_otherParam.m_pOwner = &m_other.owner;
        m_otherParam.m_pBank = m_other.library.GetBank(kBankTypeProgram);
        m_otherParam.m_pBankList = &m_other.library;
        for (int i = 0; i < 128; ++i)
            std::snprintf(m_other.Program(i).m_sData.m_szListName, 13, "OTHER%d", i);
        CIxoDrag::Initialize();
        QtDrag::Install();
    }
    void TearDown() override {
        QtDrag::Uninstall();
        CIxoDrag::Uninitialize();
        Base::TearDown();
    }

    /// The editor of program of the second library; owned by the fixture.
    CProgramEditWindow* OpenOther(int program, int x = 60, int y = 50) {
        auto* window = static_cast<CProgramEditWindow*>(MakeProgramEditWindow(
            m_otherParam, program, m_other.Program(program).m_sData.m_szListName, x, y));
        if (window) {
            this->Titles()[window] = window->GetTitleText();
            this->m_windows.push_back(window);
        }
        this->Pump();
        return window;
    }

    /// The first click on a window behind only brings it to the front: the user's first.
    void Front(CProgramEditWindow* window) {
        window->Activate();
        this->Pump();
    }

    /// True when window is the frame's active one.
    bool IsFront(CProgramEditWindow* window) {
        QMdiSubWindow* sub = this->SubWindow(window);
        return sub && sub->mdiArea() && sub->mdiArea()->activeSubWindow() == sub;
    }

    /// Presses on a handle of from, moves four pixels (the drag starts) and lets go; the drag
    /// goes to point at of to, with Option (Alt) held when option.
    void DragPart(CProgramEditWindow* from, DragPoint grab, CProgramEditWindow* to, DragPoint at,
                  bool option = false) {
        QtDrag::Aim(to, at.x, at.y, option ? Qt::AltModifier : Qt::NoModifier);
        Front(from);
        this->Mouse(from, QEvent::MouseButtonPress, grab.x, grab.y);
        this->Mouse(from, QEvent::MouseMove, grab.x + 2, grab.y);
        this->Mouse(from, QEvent::MouseMove, grab.x + 4, grab.y);
        this->Mouse(from, QEvent::MouseButtonRelease, grab.x + 4, grab.y);
        this->Pump();
    }

    /// A program whose two timbres and master effect are all different bytes, both timbres on,
    /// in Layer mode with the key ranges and channels Layer mode gives and the arpeggiator on
    /// both timbres, so that a dropped timbre needs no adjusting and every change shows byte
    /// for byte.
    static void Seed(CProgram& program, int seed) {
        uint8_t* bytes = CombBytes(program.GetParam());
        for (int i = TimbreAt(0); i < TimbreAt(2); ++i)
            bytes[i] = uint8_t(i * 7 + seed);
        for (int i = kMasterFxAt; i < kMasterFxAt + int(sizeof(MFX_PARAM)); ++i)
            bytes[i] = uint8_t(i * 5 + seed);
        for (auto [row, index, value] : {std::tuple{16, 0, 1},
                                         {32, 0, 1},
                                         {128, 0, 1},
                                         {18, 0, 0},
                                         {18, 1, 127},
                                         {34, 0, 0},
                                         {34, 1, 127},
                                         {17, 0, 16},
                                         {33, 0, 16},
                                         {128, 3, 2}})
            Store(program, row, index, value);
    }

    TestLibrary m_other;
    tagWindowParam m_otherParam{};
};
