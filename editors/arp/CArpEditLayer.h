#pragma once
#include "CBaseLayer.h"
#include "CBaseValueLayer.h"
#include "CChildEditLayer.h"
#include "CChildEditWindow.h"
#include "CCustomButton.h"
#include "CCustomEditText.h"
#include "CCustomKnob.h"
#include "CCustomSwitch.h"
#include "CIxoPopupMenu.h"
#include "ControlTable.h"
#include "ValueStrings.h"
#include "placement/ArpEditPlacement.h"
#include <array>

/// The arpeggiator of one program: swing and gate knobs, latch and key sync, type, resolution,
/// octave range and last step, the eight-step pattern and its rotation.
class CArpEditLayer : public CChildEditLayer {
public:
    enum {
        kSwing,
        kGate,
        kLatch,
        kKeySync,
        kLeft,
        kRight,
        kHidden,
        kType,
        kResolution,
        kOctave,
        kLastStep,
        kStep1,
        kControlCount = kStep1 + 8
    };
    static constexpr int32_t kStepCount = kControlCount - kStep1;
    static constexpr int32_t kWidth = q7::placement::arp_edit::kWidth;
    static constexpr int32_t kHeight = q7::placement::arp_edit::kHeight;

    /// What one control is; where it sits is the artwork's placement table.
    using tagControl = tagEditControl;
    /// One record per control, in control order with its columns.
    static const tagControlTable<tagControl, kControlCount> sm_asControl;

    bool Create(CIxoWindow* window);
    using CChildEditLayer::Create;
    bool OnCreate() override;
    bool OnDestroy() override;
    void CheckParameter() override;
    /// The rotation buttons move the pattern; every other control takes the common edit.
    void OnIxoCtrlIntValueChanged(CIxoControl* control, int32_t value) override;
    /// Dimmed steps take no edit; the swing is even.
    bool EditValue(int32_t i, CIxoControl* control, int32_t reported, int32_t& value) override;
    bool OnIxoCtrlMouseLButtonDown(CIxoControl* control, int32_t x, int32_t y,
                                   int32_t modifiers) override;
    bool OnIxoCtrlMouseMove(CIxoControl* control, int32_t x, int32_t y, int32_t modifiers) override;
    void ShowEditMessage(int32_t i, CIxoControl* control, int32_t value) override;

    /// Steps past the last step are dimmed and deaf to presses.
    void CheckLastStep();
    /// Moves every step one place (left: step 1 goes to step 8), each as its own change.
    void Rotate(bool left);

    CCustomKnob* Knob(int i) { return i == kSwing ? &m_swing : &m_gate; }
    CCustomEditText* Field(int i) { return &m_fields[i - kType]; }
    CCustomSwitch* Step(int n) { return &m_steps[n]; }
    CIxoPopupMenu& Menu(int i) { return i == kType ? m_typeMenu : m_resolutionMenu; }

    static void OnFieldChanged(CIxoControl* control, int32_t value, CBaseLayer* layer);

private:
    void SetStep(int n, int value);

    CCustomKnob m_swing;
    CCustomKnob m_gate;
    CCustomSwitch m_latch;
    CCustomSwitch m_keySync;
    CCustomButton m_left;
    CCustomButton m_right;
    CCustomButton m_hidden;
    CCustomEditText m_fields[kStep1 - kType];
    CCustomSwitch m_steps[kStepCount];
    CIxoPopupMenu m_typeMenu;
    CIxoPopupMenu m_resolutionMenu;
};

class CArpEditValueLayer : public CBaseValueLayer {
public:
    static const std::array<tagValueParameter, CArpEditLayer::kControlCount> sm_mValueParameter;
    bool Create(CBaseWindow* window, CBaseLayer* target) {
        SetValueParameter(sm_mValueParameter.data(), CArpEditLayer::kControlCount);
        return CBaseValueLayer::Create(window, target);
    }
};

/// Window kind 12, one per program, record 19.
class CArpEditWindow : public CChildEditWindow {
public:
    static constexpr int32_t kRecord = 19;

    bool Create(const char* title, int32_t x, int32_t y, tagWindowParam param, int32_t program) {
        return CreateChild(title, x, y, param, program, -1, WINKIND_ARP_EDIT, CArpEditLayer::kWidth,
                           CArpEditLayer::kHeight);
    }
    bool OnCreate() override;
    CArpEditLayer* Layer() const { return static_cast<CArpEditLayer*>(m_pMainLayer); }

protected:
    void GetTitleSuffix(char* buffer, int size) override;
};
