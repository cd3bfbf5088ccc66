/*
 * Creating a CTestEditWindow stores its parameters and id first, because its OnCreate reads them
 * to build the edit layer, an optional value layer, a message window and the link to the program's
 * saved window record. The edit layer fills itself with member controls and ties them by index to
 * the tables that say which parameter each one edits. Teardown waits for initialisation,
 * unregisters from the window manager and detaches the children before the base class finishes.
 * The refuse flags make creation fail at the window or at its layer, and have to be set before
 * Create.
 */
#pragma once
// A small editor for the base-class tests and the bench: one window over one program of a
// library, whose layer binds four controls through its own tables, the way every editor does.
#include "CBank.h"
#include "CBankList.h"
#include "CBaseLayer.h"
#include "CBaseValueLayer.h"
#include "CBaseWindow.h"
#include "CCustomEditText.h"
#include "CCustomKnob.h"
#include "CCustomSwitch.h"
#include "CIxoBmp.h"
#include "CMessageWindowLayer.h"
#include "CProgram.h"
#include "CProgramList.h"
#include "CSemaphoreLock.h"
#include "SGlobal.h"
#include <memory>

/// The pictures the test controls are made of.
struct TestArt {
    // The knob strip is 320 high, sixteen times 20, and both knobs in CTestEditLayer::OnCreate are
    // created with that same 16, so the two numbers change together.
    TestArt() {
        knob.Create(20, 20 * 16);
        back.Create(300, 200);
        font.Create(6, 9 * 128);
        twoState.Create(12, 48);
    }
    CIxoBmp knob;
    CIxoBmp back;
    CIxoBmp font;
    CIxoBmp twoState;
};

/// Stands in for the library window: the owner that takes the modified mark.
class CTestOwner : public CBaseWindow {
public:
    explicit CTestOwner(CBankList* library) : m_pLibrary(library) {}
    // Counts each call, even one that repeats the current state, then passes the flag to the
    // library, where GetModified reads it back.
    void SetModified(bool modified) override {
        ++m_iModifiedCalls;
        m_pLibrary->SetModified(modified);
    }
    bool GetModified() override { return m_pLibrary->GetModified(); }
    // Not owned; the library has to outlive this window.
    CBankList* m_pLibrary;
    int m_iModifiedCalls = 0;
};

// An edit layer whose controls, tables and captions share one index, the enum value. The controls
// are members, so they live exactly as long as the layer object.
class CTestEditLayer : public CBaseLayer {
public:
    // A knob wider than its parameter (the engine clips to 0..99), the voice mode and the
    // arpeggiator gate time (composed rows that rewrite other fields when written), a switch.
    // A scale-0 field over a 0..5 parameter.
    enum { kCutoff, kVoiceMode, kGateTime, kArpOn, kArpType, kControlCount };
    // Rows stand in enum order, as do those of sm_pChangedProc and kCaptions. A new control needs
    // a row in all three: a missing one still compiles and is filled with zeros or a null pointer.
    static constexpr tagControlParameter sm_mControlParameter[kControlCount] = {
        {1, 19, 2, 0, 0, 0},  {1, 128, 0, 0, 0, 0}, {1, 128, 4, 0, 0, 0},
        {1, 112, 1, 0, 0, 0}, {1, 113, 0, 0, 0, 0},
    };
    static constexpr ChangedProc sm_pChangedProc[kControlCount] = {
        StandardChangedProc, StandardChangedProc, StandardChangedProc, StandardChangedProc,
        StandardChangedProc};
    static constexpr const char* kCaptions[kControlCount] = {"Cutoff", "Voice Mode", "Gate", "Arp",
                                                             "Arp Type"};

    explicit CTestEditLayer(TestArt* art) : m_pArt(art) {}

    // The binding tables are in place before the base Create, since OnCreate loads the control
    // values. m_bReady is set after a failure too, so that the owner can destroy the layer without
    // OnDestroy waiting for an initialisation that has already ended.
    bool Create(CBaseWindow* window) {
        m_ppBmp = g_sGlobal.m_apBmp;
        m_sWindowId.m_uLayerKind = LAYERKIND_LAYER;
        SetControlBinding(sm_mControlParameter, sm_pChangedProc, kControlCount);
        const bool created = CBaseLayer::Create(0, 0, 300, 200, window);
        if (created)
            RegistToWindowManager();
        m_bReady = true;
        return created;
    }
    bool OnCreate() override {
        // Refuses before any control has been created or added, so a failed layer has none of them
        // in its lists.
        if (m_bRefuseCreate)
            return false;
        tagCustomKnobParam cutoff{10,  10, &m_pArt->knob, &m_pArt->back, 16,      0,
                                  127, 1,  nullptr,       nullptr,       nullptr, -1};
        tagCustomKnobParam voice{60, 10, &m_pArt->knob, &m_pArt->back, 16,      0,
                                 3,  1,  nullptr,       nullptr,       nullptr, -1};
        tagCustomEditTextParam gate{110,     10, &m_pArt->font, &m_pArt->back, 4, 0, 100,
                                    nullptr, 1,  nullptr};
        tagCustomSwitchParam arp{160, 10, &m_pArt->twoState, &m_pArt->back, nullptr};
        tagCustomEditTextParam type{200,     10, &m_pArt->font, &m_pArt->back, 2, 0, 5,
                                    nullptr, 0,  nullptr};
        // The second argument is the enum value, which is also the control's row in the tables and
        // its place in the two arrays below.
        m_cutoff.Create(&cutoff, kCutoff, 0);
        m_voice.Create(&voice, kVoiceMode, 0);
        m_gate.Create(&gate, kGateTime, 0);
        m_arp.Create(&arp, kArpOn, 0);
        m_type.Create(&type, kArpType, 0);
        // The same five objects seen through two base classes, one for AddControl and one for
        // AddCustomControl. Both arrays keep the enum order, so index i means the same control in
        // each.
        CIxoControl* controls[] = {&m_cutoff, &m_voice, &m_gate, &m_arp, &m_type};
        CCustomControl* customs[] = {&m_cutoff, &m_voice, &m_gate, &m_arp, &m_type};
        for (int i = 0; i < kControlCount; ++i) {
            controls[i]->m_pListener = this;
            AddControl(controls[i], false);
            AddCustomControl(customs[i]);
            controls[i]->Show(false);
        }
        // Comes after the loop, when every control is registered and has its listener.
        ValueInitialize();
        if (m_pBaseWindow)
            m_pBaseWindow->m_bTimerDraw = true;
        return true;
    }
    // Unregistering comes before the controls are removed, so the window manager no longer lists a
    // layer that is half taken apart; the base class goes last.
    bool OnDestroy() override {
        WaitInitializing();
        DeleteFromWindowManager();
        RemoveAllControls();
        return CBaseLayer::OnDestroy();
    }
    // A tick that can't get the global semaphore is dropped without a redraw, and m_iRedraws
    // counts just the ticks that went ahead.
    void OnTimer() override {
        CSemaphoreLock lock(g_sGlobal.m_pSemaphore);
        if (!lock.IsHeld())
            return;
        ++m_iRedraws;
        UpdateAllControls(false, false);
    }
    int32_t GetEditType() override { return 2; }
    // The index goes into kCaptions unchecked, so it has to be 0 to 4.
    void ShowEditMessage(int32_t i, CIxoControl* control, int32_t value) override {
        MessageDirectValue(control, kCaptions[i], value);
    }

    TestArt* m_pArt;
    bool m_bRefuseCreate = false;
    int m_iRedraws = 0;
    CCustomKnob m_cutoff;
    CCustomKnob m_voice;
    CCustomEditText m_gate;
    CCustomSwitch m_arp;
    CCustomEditText m_type;
};

// Supplies displayed values for the edit layer's controls, one row for each in the same order. The
// switch's row has no getter, and the gate time uses one of its own instead of GetDirectValue.
class CTestValueLayer : public CBaseValueLayer {
public:
    static constexpr tagValueParameter sm_mValueParameter[CTestEditLayer::kControlCount] = {
        {1, GetDirectValue, 0, 0}, {1, GetDirectValue, 4, 1}, {1, GetArpGateTimeValue, 8, 0},
        {0, nullptr, 0, 0},        {1, GetDirectValue, 1, 0},
    };
    bool Create(CBaseWindow* window, CBaseLayer* target) {
        SetValueParameter(sm_mValueParameter, CTestEditLayer::kControlCount);
        return CBaseValueLayer::Create(window, target);
    }
};

/// The editor window: kind 12 (an arpeggiator editor's), id {library, 1, program, -1, 12, 0}.
class CTestEditWindow : public CBaseWindow {
public:
    static constexpr int32_t kWidth = 300;
    static constexpr int32_t kHeight = 200;

    explicit CTestEditWindow(TestArt* art) : m_pArt(art) {}

    // On false the window is neither enabled nor registered, and the caller still owns the object
    // and deletes it.
    bool Create(const tagWindowParam& param, int32_t library, int32_t program, int32_t x, int32_t y,
                CIxoMenuBar* menuBar = nullptr) {
        m_sWindowParam = param;
        m_iProgram = program;
        m_sWindowId =
            SetWindowId(uint32_t(library), 1, uint32_t(program), uint32_t(-1), WINKIND_ARP_EDIT, 0);
        if (!CBaseWindow::Create("Test Editor", x, y, kWidth, kHeight, kChildAttributes, menuBar,
                                 param.m_pFrame))
            return false;
        m_bEnabled = true;
        RegistToWindowManager();
        m_bReady = true;
        return true;
    }
    bool OnCreate() override {
        if (m_bRefuseCreate)
            return false;
        auto* layer = new CTestEditLayer(m_pArt);
        layer->m_bRefuseCreate = m_bRefuseLayer;
        // Set before the layer is created and taken back if that fails, so no pointer to a deleted
        // layer remains.
        m_pMainLayer = layer;
        if (!layer->Create(this)) {
            // A failed layer is destroyed by its owner: this must not wait for it.
            m_pMainLayer = nullptr;
            RemoveLayer(layer, false);
            layer->Destroy();
            delete layer;
            return false;
        }
        layer->Show(false);
        // A value layer that can't be created is dropped quietly; the editor still opens without
        // it.
        if (m_bWithValueLayer) {
            auto* values = new CTestValueLayer();
            if (values->Create(this, layer))
                m_pValueLayer = values;
            else
                delete values;
        }
        tagMessageWindowParam message{5, 164, 0, 0, 1, 1, 0, nullptr};
        CreateMessageWindow(&message);
        // The record handed over lies inside the library's own program list, so the library has to
        // outlive this link. Without a library or program bank, or with a program outside 0 to
        // 127, no record is set.
        if (CBankList* library = m_sWindowParam.m_pBankList)
            if (CBank* bank = library->GetBank(kBankTypeProgram))
                if (m_iProgram >= 0 && m_iProgram < 128)
                    SetWindowInfo(
                        &bank->GetProgramList()->m_aProgram[m_iProgram].m_sData.m_asWindowInfo[19]);
        return true;
    }
    void OnDestroy() override {
        WaitInitializing();
        m_bEnabled = false;
        DeleteFromWindowManager();
        RemoveAllLayers(false);
        // Lets go of the pointer into the library, which the test may destroy after this window.
        SetWindowInfo(nullptr);
        if (m_pValueLayer)
            m_pValueLayer->ClearTargetLayer();
        CBaseWindow::OnDestroy();
    }
    int32_t GetEditType() override { return 2; }
    int32_t GetWindowY4360Mode() override { return 1; }
    // The cast holds because OnCreate stores nothing but a CTestEditLayer there; after a failed
    // layer the result is null.
    CTestEditLayer* Layer() const { return static_cast<CTestEditLayer*>(m_pMainLayer); }

    TestArt* m_pArt;
    bool m_bRefuseCreate = false;
    bool m_bRefuseLayer = false;
    bool m_bWithValueLayer = true;
};

/// A library of one program bank and one global bank.
struct TestLibrary {
    TestLibrary() {
        library.AddBank(kBankTypeProgram);
        library.AddBank(kBankTypeGlobal);
    }
    // A reference into the library itself, so writes change the stored program; the index isn't
    // checked.
    CProgram& Program(int i) {
        return library.GetBank(kBankTypeProgram)->GetProgramList()->m_aProgram[i];
    }
    CBankList library;
    // Declared after library, so it is destroyed first and its pointer stays valid throughout its
    // life.
    CTestOwner owner{&library};
};
