#pragma once
#include "CBaseValueLayer.h"
#include "CBoundEditLayer.h"
#include "CChildEditWindow.h"
#include "CCustomButton.h"
#include "CCustomDragReceiver.h"
#include "CCustomEditText.h"
#include "CCustomSlider.h"
#include "CCustomSwitch.h"
#include "CIxoPopupMenu.h"
#include "ControlTable.h"
#include "ModSeqSteps.h"
#include "ParamFuncProg.h"
#include "ValueStrings.h"
#include "placement/ModSeqEditPlacement.h"

#include <array>

/// The first mod sequence of one timbre: its switch, last step, resolution, type, key sync,
/// destination, motion and sixteen steps, the step operations, and the whole sequence dragged
/// between editors by its handle.
class CModSeqEditLayer : public CBoundEditLayer {
public:
    enum {
        kDropArea,
        kDragHandle,
        kSwitch,
        kInvert,
        kReverse,
        kScale,
        kRandomize,
        kClearAll,
        kUp,
        kDown,
        kLeft,
        kRight,
        kLastStep,
        kResolution,
        kType,
        kKeySync,
        kDestination,
        kMotion,
        kStep1,
        kControlCount = kStep1 + kModSeqStepCount
    };
    static constexpr int32_t kFirstButton = kInvert;
    static constexpr int32_t kFirstField = kLastStep;
    static constexpr int32_t kFieldCount = kStep1 - kLastStep;
    static constexpr int32_t kDragNone = -1;
    /// The rows of a timbre: sequencer common, sequences 1..3, the composed timbre row.
    static constexpr int32_t kRows[2][5] = {{28, 29, 30, 31, kRowTimb1Composed},
                                            {44, 45, 46, 47, kRowTimb2Composed}};
    static constexpr int32_t kWidth = q7::placement::mod_seq_edit::kWidth;
    static constexpr int32_t kHeight = q7::placement::mod_seq_edit::kHeight;

    /// What one control is; where it sits is the artwork's placement table.
    using tagControl = tagEditControl;
    using Controls = std::array<tagControl, kControlCount>;
    /// One record per control for each timbre, in control order, with their columns.
    static const tagControlTable<tagControl, kControlCount> sm_asControl[2];

    bool Create(CBaseWindow* window);
    using CBaseLayer::Create;
    bool OnCreate() override;
    bool OnDestroy() override;
    void OnTimer() override;
    int32_t GetEditType() override { return kEditTypeProgram; }
    void CheckParameter() override;
    void OnIxoCtrlIntValueChanged(CIxoControl* control, int32_t value) override;
    bool OnIxoCtrlMouseLButtonDown(CIxoControl* control, int32_t x, int32_t y,
                                   int32_t modifiers) override;
    bool OnIxoCtrlMouseMove(CIxoControl* control, int32_t x, int32_t y, int32_t modifiers) override;
    bool OnIxoMouseLButtonDown(CIxoMouse* mouse, int32_t x, int32_t y, int32_t modifiers) override;
    bool OnIxoMouseLButtonUp(CIxoMouse* mouse, int32_t x, int32_t y, int32_t modifiers) override;
    bool OnIxoMouseMove(CIxoMouse* mouse, int32_t x, int32_t y, int32_t modifiers) override;
    bool OnIxoCtrlDragTrackingEnterControl(CIxoControl* control, CIxoDragFlavor* flavor, int32_t x,
                                           int32_t y, int32_t modifiers, int32_t* effect) override;
    bool OnIxoCtrlDragTrackingInControl(CIxoControl* control, CIxoDragFlavor* flavor, int32_t x,
                                        int32_t y, int32_t modifiers, int32_t* effect) override;
    bool OnIxoCtrlDragTrackingLeaveControl(CIxoControl* control) override;
    bool OnIxoCtrlDragReceive(CIxoControl* control, CIxoDragFlavor* flavor, int32_t x, int32_t y,
                              int32_t modifiers, int32_t* effect) override;
    void ShowEditMessage(int32_t i, CIxoControl* control, int32_t value) override;

    /// What the switch, the destination and the last step leave enabled.
    void SetControlDim();
    /// The steps' range for the stored destination; each slider shows its stored step again.
    void ApplyStepRange();
    int32_t GetStepMax();
    /// The timbre's row i (0 common, 1..3 sequences, 4 composed).
    int32_t Row(int32_t i) const { return kRows[m_iTimbre][i]; }
    int32_t Timbre() const { return m_iTimbre; }
    int32_t DragSource() const { return m_iDragSource; }

    /// Step operations, as the buttons run them: every step written goes to the synthesizer.
    void RunOperation(int32_t control);
    void ClearAll();
    /// The dropped item replaces sequence 1; false (and nothing changed) for anything else.
    bool DropModSeq(CIxoDragFlavor* flavor);

    CCustomSwitch* Switch() { return &m_switch; }
    CCustomButton* Button(int32_t i) { return &m_buttons[i - kFirstButton]; }
    CCustomEditText* Field(int32_t i) { return &m_fields[i - kFirstField]; }
    CCustomSlider* Step(int32_t n) { return &m_steps[n]; }
    CIxoPopupMenu* Menu(int32_t i);

    static void OnSwitchChanged(CIxoControl* control, int32_t value, CBaseLayer* layer);
    static void OnFieldChanged(CIxoControl* control, int32_t value, CBaseLayer* layer);
    static void OnStepChanged(CIxoControl* control, int32_t value, CBaseLayer* layer);

private:
    const tagControl& Record(int32_t i) const { return sm_asControl[m_iTimbre][size_t(i)]; }
    ModSeqSteps StoredSteps();
    void WriteSteps(const ModSeqSteps& steps);
    void SetStep(int32_t n, int32_t value);
    void EditStep(CIxoControl* control, int32_t internal);
    void ChooseFromMenu(CIxoControl* control, int32_t i);
    void SendChangeDisplayMessage();
    void HandlePointer(int32_t x, int32_t y);
    void StartDrag();
    bool TrackDrop(CIxoControl* control, CIxoDragFlavor* flavor, int32_t modifiers,
                   int32_t* effect);
    bool IsOwnDrag() const { return m_iDragSource != kDragNone; }

    int32_t m_iTimbre = 0;
    int32_t m_iDragSource = kDragNone;
    int32_t m_iPressX = 0;
    int32_t m_iPressY = 0;
    bool m_bHandlePressed = false;
    CCustomDragReceiver m_dropArea;
    CCustomDragReceiver m_dragHandle;
    CCustomSwitch m_switch;
    CCustomButton m_buttons[kLastStep - kInvert];
    CCustomEditText m_fields[kFieldCount];
    CCustomSlider m_steps[kModSeqStepCount];
    CIxoPopupMenu m_menus[5]; // resolution, type, key sync, destination, motion
};

class CModSeqEditValueLayer : public CBaseValueLayer {
public:
    static const std::array<tagValueParameter, CModSeqEditLayer::kControlCount> sm_mValueParameter;
    bool Create(CBaseWindow* window, CBaseLayer* target) {
        SetValueParameter(sm_mValueParameter.data(), CModSeqEditLayer::kControlCount);
        return CBaseValueLayer::Create(window, target);
    }
};

/// Window kind 7, one per timbre of a program, record 9 + timbre.
class CModSeqEditWindow : public CChildEditWindow {
public:
    static constexpr int32_t kRecord = 9;

    bool Create(const char* title, int32_t x, int32_t y, const tagWindowParam& param,
                int32_t program, int32_t timbre) {
        return CreateChild(title, x, y, param, program, timbre, WINKIND_MODSEQ_EDIT,
                           CModSeqEditLayer::kWidth, CModSeqEditLayer::kHeight);
    }
    bool OnCreate() override;
    CModSeqEditLayer* Layer() const { return m_pLayer; }

protected:
    void GetTitleSuffix(char* buffer, int size) override;

private:
    CModSeqEditLayer* m_pLayer = nullptr;
};
