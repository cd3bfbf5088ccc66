#pragma once
#include "CBaseValueLayer.h"
#include "CBoundEditLayer.h"
#include "CCustomEditText.h"
#include "CCustomKnob.h"
#include "CCustomLed.h"
#include "CCustomSlider.h"
#include "CCustomSwitch.h"
#include "ControlTable.h"
#include "ValueStrings.h"
#include "placement/VocoderEditPlacement.h"
#include <array>
#include <cstdint>

class CIxoPopupMenu;

/// The vocoder block of one program: sources, gate, filter and levels, the 16 bands' pans and
/// levels, the formant shift and the 16 formant holds. Main thread only.
class CVocoderEditLayer : public CBoundEditLayer {
public:
    static constexpr int32_t kWidth = q7::placement::vocoder_edit::kWidth;
    static constexpr int32_t kHeight = q7::placement::vocoder_edit::kHeight;
    static constexpr int32_t kKnobCount = 11;
    static constexpr int32_t kBands = 16;
    static constexpr int32_t kFirstPan = 11;
    static constexpr int32_t kFirstSwitch = kFirstPan + kBands; // 27
    static constexpr int32_t kFirstPopup = kFirstSwitch + 2;    // 29
    static constexpr int32_t kPopupCount = 7;
    static constexpr int32_t kFirstLevel = kFirstPopup + kPopupCount; // 36
    static constexpr int32_t kFirstHold = kFirstLevel + kBands;       // 52
    static constexpr int32_t kFirstLed = kFirstHold + kBands;         // 68
    static constexpr int32_t kLedCount = 5;
    static constexpr int32_t kControlCount = kFirstLed + kLedCount;
    static_assert(kControlCount == 73);

    enum : int32_t {
        kKnobGateSens = 0,
        kKnobGateThreshold = 1,
        kKnobVoiceHpf = 3,
        kKnobFcModInt = 4,
        kKnobEfSens = 5,
        kKnobFcOffset = 10,
        kSwitchHpfGate = 27,
        kSwitchVocoder = 28,
        kTextAudioSource = 29,
        kTextModSelect = 30,
        kTextFcModSource = 31,
        kTextInputSource2 = 32,
        kTextPlayMode = 33,
        kTextInputSource1 = 34,
        kTextMotionNumber = 35,
    };

    /// What one control is, beside where it sits (the artwork's placement table).
    struct tagControl {
        tagControlParameter m_sBinding;
        ChangedProc m_pChanged = nullptr;
        tagValueParameter m_sBadge{}; ///< the value layer's badge; none by default
        const char* m_pCaption = nullptr;
        int32_t m_iMax = 127;    ///< knobs, sliders and popups
        int32_t m_iSpecial = -1; ///< knobs: the value drawn with the special strip, -1 none
        const char (*m_pNames)[kValueTextSize] = nullptr; ///< popups: the menu's texts
        int32_t m_iLedValue = 0; ///< LEDs: the formant shift the LED stands for
    };
    /// One record per control, in control order (VocoderControls.cpp) with its columns.
    static const tagControlTable<tagControl, kControlCount> sm_asControl;

    CVocoderEditLayer() = default;
    ~CVocoderEditLayer() override;

    bool Create(CBaseWindow* window);
    using CBaseLayer::Create;
    bool OnCreate() override;
    bool OnDestroy() override;
    int32_t GetEditType() override { return kEditTypeProgram; }
    void OnTimer() override;

    /// The common edit, but for a pan, level or hold band with the command key: its group.
    void OnIxoCtrlIntValueChanged(CIxoControl* control, int32_t value) override;
    bool EditValue(int32_t i, CIxoControl* control, int32_t reported, int32_t& value) override;
    void ShowEditMessage(int32_t, CIxoControl* control, int32_t) override {
        ControlMessage(control);
    }
    bool OnIxoCtrlMouseLButtonDown(CIxoControl* control, int32_t x, int32_t y,
                                   int32_t modifiers) override;
    bool OnIxoCtrlMouseMove(CIxoControl* control, int32_t x, int32_t y, int32_t modifiers) override;
    void ControlMessage(CIxoControl* control);

    /// The control's value: the stored one with its offsets, the FC modulation source in the
    /// editor's numbering.
    int32_t ReadControl(int32_t i) override;
    void SetControlDim();
    void SetLedValue(int32_t value);
    int32_t GetLedValue();
    /// Sends the stored value of the control's parameter (never a formant hold), then the
    /// formant motion when the edit selects one.
    void SendParameterChange(CIxoControl* control, int32_t value) override;
    void TransmitCurrentFormantMotion();
    CCustomControl* Custom(int32_t i) const { return GetCustomControl(i); }
    CIxoPopupMenu* GetMenu(int32_t text) const { return m_apMenu[text - kFirstPopup]; }

    static void OnKnobChanged(CIxoControl*, int32_t, CBaseLayer*);
    static void OnSliderChanged(CIxoControl*, int32_t, CBaseLayer*);
    static void OnSwitchChanged(CIxoControl*, int32_t, CBaseLayer*);
    static void OnPopupChanged(CIxoControl*, int32_t, CBaseLayer*);
    static void OnModSelectChanged(CIxoControl*, int32_t, CBaseLayer*);
    static void OnLedChanged(CIxoControl*, int32_t, CBaseLayer*);

    /// The FC modulation source: shown index to stored value and back.
    static int32_t FcModSourceToStored(int32_t shown);
    static int32_t FcModSourceFromStored(int32_t stored);

private:
    void Store(CIxoControl* control, int32_t value);

    CCustomKnob m_aKnob[kKnobCount + kBands];
    CCustomSwitch m_aSwitch[2];
    CCustomEditText m_aText[kPopupCount];
    CCustomSlider m_aSlider[2 * kBands];
    CCustomLed m_aLed[kLedCount];
    CIxoPopupMenu* m_apMenu[kPopupCount] = {};
    CIxoBmp* m_pBackground = nullptr;
};
