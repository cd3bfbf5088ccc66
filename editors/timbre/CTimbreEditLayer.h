#pragma once
#include "CBaseLayer.h"
#include "CBaseValueLayer.h"
#include "CCustomBitmapList.h"
#include "CCustomEditText.h"
#include "CCustomEnvelopeCurve.h"
#include "CCustomKnob.h"
#include "CCustomLed.h"
#include "CCustomLfoGraph.h"
#include "CCustomSwitch.h"
#include "ControlTable.h"
#include "placement/TimbreEditPlacement.h"
#include <array>
#include <cstdint>

class CIxoPopupMenu;
class CTimbreEditWindow;

/// The synth part of one timbre: voice, oscillators, mixer, filters, amplifier, envelopes,
/// LFOs and virtual patches. Bindings name a row slot (S0..S5) that the timbre resolves to a
/// record row when the layer is made.
class CTimbreEditLayer : public CBaseLayer {
public:
    static constexpr int32_t kWidth = q7::placement::timbre_edit::kWidth;
    static constexpr int32_t kHeight = q7::placement::timbre_edit::kHeight;
    enum : int32_t {
        kOsc1Picture = 0,
        kRoutingPicture = 1,
        kFirstKnob = 2,
        kBendKnob = 8,
        kOsc1Ctrl1 = 9,
        kOsc1Ctrl1Bipolar = 10,
        kOsc1Ctrl2 = 11,
        kOsc1Ctrl2Bipolar = 12,
        kHarmonics = 13,
        kFilter1Balance = 16,
        kFilter2First = 22,
        kFilter2Last = 26,
        kMixerOsc1Level = 27,
        kMixerOsc2Level = 28,
        kMixerNoiseLevel = 29,
        kWaveShapeDepth = 32,
        kEg1Attack = 35,
        kLfo1Frequency = 50,
        kLfo2Frequency = 51,
        kLastKnob = 57,
        kLfo1Sync = 58,
        kLfo2Sync = 59,
        kRoutingLed = 60,
        kOsc1ModLed = 64,
        kRingLed = 68,
        kSyncLed = 69,
        kNameField = 70,
        kOsc1WaveField = 71,
        kVabeField = 72,
        kPcmField = 73,
        kOsc2WaveField = 74,
        kTransposeField = 75,
        kFilter2TypeField = 76,
        kWaveShapePosField = 77,
        kLfo1SyncNoteField = 79,
        kLfo1KeySyncField = 80,
        kLfo2SyncNoteField = 82,
        kLfo2KeySyncField = 83,
        kPatchSourceField = 84,
        kPatchDestField = 90,
        kUnisonField = 96,
        kWaveShapeTypeField = 97,
        kVoiceAssignField = 98,
        kBendField = 99,
        kFirstCurve = 100,
        kFirstLfoGraph = 103,
        kControlCount = 105,
        kKnobCount = 56,
        kLedCount = 10,
        kFieldCount = 29,
        kMenuCount = 15,
        kRowSlotCount = 6,
        kGroupTableSize = 20,
    };
    enum : int32_t { kSlotS0, kSlotS1, kSlotS2, kSlotS3, kSlotS4, kSlotS5 };
    /// The list fields' popup menus (TimbreEditMenus.cpp).
    enum : int32_t {
        kMenuOsc1Wave,
        kMenuVabe,
        kMenuPcm,
        kMenuOsc2Wave,
        kMenuFilter2Type,
        kMenuWaveShapePos,
        kMenuLfo1Wave,
        kMenuLfo2Wave,
        kMenuLfoSyncNote,
        kMenuLfoKeySync,
        kMenuPatchSource,
        kMenuPatchDest,
        kMenuUnison,
        kMenuWaveShapeType,
        kMenuVoiceAssign,
    };
    /// How a control's caption shows its value.
    enum Caption : int8_t {
        kCapNone,
        kCapDirect,   ///< "%d" of the value
        kCapOffset,   ///< the value plus its set offset
        kCapVibrato,  ///< cents of the vibrato table
        kCapPan,      ///< pan text
        kCapBalance,  ///< filter-1 balance text
        kCapKeyTrack, ///< signed key-track text
        kCapLfoFreq,  ///< "%s Hz"
        kCapOnOff,    ///< switches
        kCapList,     ///< the field's list text
        kCapNumber,   ///< transpose and bend fields: the value plus its set offset
        kCapLedGroup, ///< the lit LED's text
        kCapOsc2Mod,  ///< the oscillator-2 bit set
        kCapPatch,    ///< patch intensity, clipped to -63..63
    };
    using MessageProc = void (*)(CIxoControl* control, CTimbreEditLayer* layer);
    /// What one control is, beside where it sits (the artwork's placement table).
    struct tagControl {
        tagControlParameter m_sBinding{}; ///< m_iRow holds the row slot 0..5, not a row
        ChangedProc m_pChanged = nullptr;
        MessageProc m_pMessage = nullptr; ///< the caption shown for the pointer over it
        const char* m_pCaption = nullptr;
        Caption m_eCaption = kCapNone;
        int32_t m_iMin = 0;      ///< knobs and fields
        int32_t m_iMax = 127;    ///< knobs and fields
        int32_t m_iSpecial = -1; ///< knobs: the value drawn with the special strip, -1 none
        int32_t m_iScale = 1;    ///< knobs and fields: drag pixels a step
        ValueFormatter m_pBadge = nullptr; ///< knobs: the value layer's badge
        bool m_bBadge = false; ///< with m_pBadge (an address is no constant when sanitized)
        int32_t m_iBadgePosition = 0;
        int32_t m_iGroup = 0;    ///< LEDs: the radio set
        int32_t m_iLedValue = 0; ///< LEDs: the value the LED stands for
        int32_t m_iFrames = 0;   ///< pictures
        int32_t m_iMenu = -1;    ///< list fields: the popup menu and its texts
    };
    /// One record per control, in control order (TimbreEditControls.cpp) with its columns.
    static const tagControlTable<tagControl, kControlCount> sm_asControl;
    static const int32_t sm_iParamGroupTable[kGroupTableSize][kRowSlotCount];
    static const int32_t sg_aiPatchSourceTableTo7460[16];
    static const int32_t sg_aiPatchSourceTableFrom7460[16];

    CTimbreEditLayer() = default;
    ~CTimbreEditLayer() override;

    bool Create(CTimbreEditWindow* window);
    using CBaseLayer::Create;
    bool OnCreate() override;
    bool OnDestroy() override;
    void OnTimer() override;
    int32_t GetEditType() override { return kEditTypeProgram; }
    void SendChangeParameterMessage(bool whole) override;
    void OnMessageReceived(CWindowManager* bus, tagWindowMessage message,
                           CWindowManagerListener* sender) override;
    void UpdateAllControls(bool force, bool now) override;
    void Refresh() override { m_bRefresh = true; }
    void CheckParameter() override;
    /// Knobs, switches, LEDs and fields take the common edit; the ring and sync LEDs share
    /// one value, and the oscillator's wave and controls are remembered for each wave.
    bool EditValue(int32_t i, CIxoControl* control, int32_t reported, int32_t& value) override;
    bool StoreEdit(int32_t i, CIxoControl* control, int32_t value) override;
    void ShowEditMessage(int32_t, CIxoControl* control, int32_t) override {
        ControlMessage(control);
    }
    void AfterEdit(int32_t i, CIxoControl* control, int32_t value) override;
    void OnIxoCtrlPtrValueChanged(CIxoControl* control, void* value) override;
    bool OnIxoCtrlMouseLButtonDown(CIxoControl* control, int32_t x, int32_t y,
                                   int32_t modifiers) override;
    bool OnIxoCtrlMouseLButtonDoubleClick(CIxoControl*, int32_t, int32_t, int32_t) override {
        return true;
    }
    bool OnIxoCtrlMouseMove(CIxoControl* control, int32_t x, int32_t y, int32_t modifiers) override;
    /// The pointer outside the controls: the message hides, the arrow shows.
    bool OnIxoMouseMove(CIxoMouse* mouse, int32_t x, int32_t y, int32_t modifiers) override;

    // The value transformations over the base binding.
    int GetControlParameter(int32_t i);
    int GetControlParameter(CIxoControl* control) {
        return GetControlParameter(GetControlIndex(control));
    }
    void SetControlParameter(CIxoControl* control, int32_t value);
    void SendParameterChange(CIxoControl* control, int32_t value) override;
    bool ControlMessage(CIxoControl* control);
    void SendChangeDisplayMessage();
    void ValueInitialize();
    void SetLedValue(CCustomLed* led, int32_t value);
    int32_t GetLedValue(int32_t group);
    int32_t GetLedValue(CCustomLed* led);

    // Oscillator panels, dimming, routing.
    void ChangeOsc1Bg();
    int32_t GetOsc2ModValue();
    void SetOsc2ModValue(int32_t value);
    void OnOsc2ModChanged(CIxoControl* control, int32_t value);
    void CheckOsc2ModParameter();
    void SetControlDim();
    void SetFilter2Dim();
    void SetWaveShapeDim();
    void SetLfoTempoSyncDim();
    void SetFilterRoutingImage();
    static void OnOsc1WaveFormMessage(CIxoControl* control, CTimbreEditLayer* layer);
    static void OnOsc1Control1_m63_63Message(CIxoControl* control, CTimbreEditLayer* layer);
    static void OnOsc1Lfo1ModIntMessage(CIxoControl* control, CTimbreEditLayer* layer);
    static void OnOsc1Control2_m63_63Message(CIxoControl* control, CTimbreEditLayer* layer);

    // Envelopes and LFOs.
    using tagEnvelopeValue = CIxoCtrlEnvelopeCurve::tagEnvelopeValue;
    void BeforeEnvelopeChanged(CIxoControl* control, int e, const tagEnvelopeValue* value);
    void OnEnvelopeChanged(CIxoControl* control, int e, const tagEnvelopeValue* value);
    void CheckEnvelopeParameter();
    void CheckLfoGraphParameter();
    void SetDefaultGraphs();

    // Menus.
    static int32_t MenuOfField(int32_t control);
    CIxoPopupMenu* GetMenu(int32_t menu) const {
        return menu >= 0 && menu < kMenuCount ? m_apMenu[menu] : nullptr;
    }
    /// The list text of a field's value (empty for the number fields).
    static const char* ListText(int32_t control, int32_t value);

    CCustomKnob* Knob(int32_t i) { return &m_aKnob[i - kFirstKnob]; }
    CCustomLed* Led(int32_t i) { return &m_aLed[i - kRoutingLed]; }
    CCustomEditText* Field(int32_t i) { return &m_aField[i - kOsc1WaveField]; }
    CCustomSwitch* Switch(int32_t i) { return &m_aSwitch[i - kLfo1Sync]; }
    CCustomEnvelopeCurve* Curve(int32_t e) { return &m_aCurve[e]; }
    CCustomLfoGraph* LfoGraph(int32_t l) { return &m_aLfoGraph[l]; }
    CCustomBitmapList* Picture(int32_t i) { return &m_aBitmapList[i]; }
    CCustomEditText* NameField() { return &m_sName; }
    int32_t GetRow(int32_t slot) const {
        return slot >= 0 && slot < kRowSlotCount ? m_aiRow[slot] : -1;
    }
    int32_t Timbre() const { return m_iSub; }
    CTimbreEditWindow* TimbreWindow() const { return m_pTimbreWindow; }

    int32_t m_iMode = 0;
    int32_t m_aiRow[kRowSlotCount] = {-1, -1, -1, -1, -1, -1};
    int32_t m_iControlCounter = 0;

private:
    friend struct TimbreEditControls;
    bool MakeControls();
    void AddOne(CIxoControl* control, CCustomControl* custom);
    void ShowNameField();
    void SendEnvelopeValue(int32_t knob, int32_t value);
    void FillMenus();

    CTimbreEditWindow* m_pTimbreWindow = nullptr;
    tagControlParameter m_asBinding[kControlCount] = {};
    CCustomBitmapList m_aBitmapList[2];
    CCustomKnob m_aKnob[kKnobCount];
    CCustomSwitch m_aSwitch[2];
    CCustomLed m_aLed[kLedCount];
    CCustomEditText m_sName;
    CCustomEditText m_aField[kFieldCount];
    CCustomEnvelopeCurve m_aCurve[3];
    CCustomLfoGraph m_aLfoGraph[2];
    CIxoPopupMenu* m_apMenu[kMenuCount] = {};
    CIxoBmp* m_pBackground = nullptr;
    bool m_bRefresh = true;
};

class CTimbreEditValueLayer : public CBaseValueLayer {
public:
    static const std::array<tagValueParameter, CTimbreEditLayer::kControlCount> sm_mValueParameter;
    CTimbreEditValueLayer();
};
