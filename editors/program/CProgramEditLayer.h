#pragma once
#include "CBoundEditLayer.h"
#include "CCustomBitmapList.h"
#include "CCustomButton.h"
#include "CCustomEditText.h"
#include "CCustomKnob.h"
#include "CCustomLed.h"
#include "CCustomStaticText.h"
#include "CCustomSwitch.h"
#include "CIxoSemaphore.h"
#include "ControlTable.h"
#include "ProgramEditChildren.h"
#include "ProgramEditDrag.h"
#include "placement/ProgramEditPlacement.h"
#include <array>
#include <cstdint>
#include <memory>

class CIxoDragFlavor;
struct tagProgramPartItem;
class CIxoPopupMenu;
class CIxoSemaphore;

/// The main layer of a program editor: the program's common settings bound through one table,
/// a summary of both timbres and the effects, the buttons that open the child editors, and the
/// twelve child slots under the "ProgEdit" lock.
///
/// Main thread only; drawing in OnTimer runs under "Semaphore".
class CProgramEditLayer : public CBoundEditLayer {
public:
    static constexpr int32_t kWidth = q7::placement::program_edit::kWidth;
    static constexpr int32_t kHeight = q7::placement::program_edit::kHeight;
    static constexpr int32_t kKnobCount = 4;
    static constexpr int32_t kSwitchCount = 6;
    static constexpr int32_t kButtonCount = 12;
    static constexpr int32_t kEditTextCount = 11;
    static constexpr int32_t kDisplayCount = 35;
    static constexpr int32_t kLedCount = 4;
    static constexpr int32_t kFirstSwitch = kKnobCount;
    static constexpr int32_t kFirstButton = kFirstSwitch + kSwitchCount;
    static constexpr int32_t kFirstEditText = kFirstButton + kButtonCount;
    static constexpr int32_t kFirstDisplay = kFirstEditText + kEditTextCount;
    static constexpr int32_t kFirstLed = kFirstDisplay + kDisplayCount;
    static constexpr int32_t kBitmapList = kFirstLed + kLedCount;
    static constexpr int32_t kControlCount = kBitmapList + 1;
    static_assert(kControlCount == 73);

    // Control indexes the code refers to.
    enum : int32_t {
        kSwitchTimbre1 = 4,
        kSwitchTimbre2 = 5,
        kSwitchArp = 6,
        kSwitchArpKeySync = 7,
        kSwitchVocoder = 8,
        kSwitchMasterFx = 9,
        kButtonVocoder = 19,
        kButtonVocoderKnobAssign = 21,
        kTextName = 22,
        kTextCategory = 23,
        kTextOctave = 24,
        kTextArpTempo = 25,
        kTextProgrammer = 26,
        kTextPriority = 27,
        kTextComment = 28,
        kTextTimbre2Channel = 29,
        kTextSplitKey = 30,
        kTextOctaveSwitch = 31,
        kTextArpTimbreAssign = 32,
    };

    /// What one control is, beside where it sits (the artwork's placement table).
    struct tagControl {
        tagControlParameter m_sBinding{};
        ChangedProc m_pChanged = nullptr;
        const char* m_pCaption = nullptr; ///< the message line's; null: the message hides
        int32_t m_iMin = 0;               ///< fields
        int32_t m_iMax = 0;               ///< knobs and fields
        int32_t m_iScale = 0;             ///< fields: the drag scale
        int32_t m_iSpecial = -1;      ///< knobs: the value drawn with the special strip, -1 none
        const char* m_pDim = nullptr; ///< buttons: the dimmed picture
        int32_t m_iSlot = -1;         ///< buttons: the child slot it opens
        int32_t m_iLedValue = 0;      ///< LEDs: the voice mode the LED stands for
    };
    /// One record per control, in control order (ProgramEditControls.cpp) with its columns.
    static const tagControlTable<tagControl, kControlCount> sm_asControl;

    CProgramEditLayer();
    ~CProgramEditLayer() override;

    bool Create(CBaseWindow* window);
    using CBaseLayer::Create;
    bool OnCreate() override;
    bool OnDestroy() override;
    int32_t GetEditType() override { return kEditTypeProgram; }
    void OpenEditWindows() {}
    void OnTimer() override;
    void CheckParameter() override;
    void OnMessageReceived(CWindowManager* bus, tagWindowMessage message,
                           CWindowManagerListener* sender) override;

    // Control events.
    void OnIxoCtrlIntValueChanged(CIxoControl* control, int32_t value) override;
    void OnIxoCtrlPtrValueChanged(CIxoControl* control, void* text) override;
    bool OnIxoCtrlMouseLButtonDown(CIxoControl* control, int32_t x, int32_t y,
                                   int32_t modifiers) override;
    bool OnIxoCtrlMouseLButtonDoubleClick(CIxoControl* control, int32_t x, int32_t y,
                                          int32_t modifiers) override;
    bool OnIxoCtrlMouseMove(CIxoControl* control, int32_t x, int32_t y, int32_t modifiers) override;
    /// Buttons open their child windows; every other control takes the common edit.
    bool EditValue(int32_t i, CIxoControl* control, int32_t reported, int32_t& value) override;
    void ShowEditMessage(int32_t, CIxoControl* control, int32_t) override {
        ControlMessage(control);
    }
    /// The program list shows the arpeggiator and vocoder switches, the category and the
    /// voice mode.
    void AfterEdit(int32_t i, CIxoControl* control, int32_t value) override;
    void ControlMessage(CIxoControl* control);
    void SendListParameterChangeMessage();

    // Values.
    void LoadValues() override;
    /// The control's value as stored (the tempo in beats per minute).
    int32_t ReadControl(int32_t i) override;
    void SetControlDim();
    void UpdateDisplay(int32_t timbre);
    bool OnIxoMouseLButtonDoubleClick(CIxoMouse* mouse, int x, int y, int32_t modifiers) override;
    int32_t GetDisplayParameter(int32_t timbre, int32_t n);
    void SetLedValue(int32_t value);
    int32_t GetLedValue();

    // Child windows.
    void OpenChild(int32_t slot);
    void CloseChild(int32_t slot);
    void CloseAllChildren();
    /// Empties the slot of window; false when it is in none.
    bool ForgetChild(void* window);
    CBaseWindow* GetChild(int32_t slot) const {
        return slot >= 0 && slot < kProgramChildSlotCount ? m_apChild[slot] : nullptr;
    }
    void OpenTimbreEditWindow(int32_t t) { OpenChild(t ? kSlotTimbre1 : kSlotTimbre0); }
    void OpenDetailEditWindow(int32_t t) { OpenChild(t ? kSlotDetail1 : kSlotDetail0); }
    void OpenModSeqEditWindow(int32_t t) { OpenChild(t ? kSlotModSeq1 : kSlotModSeq0); }
    void OpenInsertFxEditWindow(int32_t t) { OpenChild(t ? kSlotInsertFx1 : kSlotInsertFx0); }
    void OpenArpEditWindow() { OpenChild(kSlotArp); }
    void OpenVocoderEditWindow() { OpenChild(kSlotVocoder); }
    void OpenMasterFxEditWindow() { OpenChild(kSlotMasterFx); }
    void OpenProgramDetailEditWindow() { OpenChild(kSlotProgramDetail); }
    void CloseTimbreEditWindow(int32_t t) { CloseChild(t ? kSlotTimbre1 : kSlotTimbre0); }
    void CloseDetailEditWindow(int32_t t) { CloseChild(t ? kSlotDetail1 : kSlotDetail0); }
    void CloseModSeqEditWindow(int32_t t) { CloseChild(t ? kSlotModSeq1 : kSlotModSeq0); }
    void CloseInsertFxEditWindow(int32_t t) { CloseChild(t ? kSlotInsertFx1 : kSlotInsertFx0); }
    void CloseArpEditWindow() { CloseChild(kSlotArp); }
    void CloseVocoderEditWindow() { CloseChild(kSlotVocoder); }
    void CloseMasterFxEditWindow() { CloseChild(kSlotMasterFx); }
    void CloseProgramDetailEditWindow() { CloseChild(kSlotProgramDetail); }
    CIxoSemaphore* GetLock() const { return m_pLock.get(); }

    // Dragging parts of the program out and dropping them in (ProgramEditDrag.cpp).
    /// The handles and the drop areas, where the artwork draws them (ProgramEditDrag.cpp).
    static const std::array<tagProgramDragArea, kProgramDragAreaCount> sm_amTrackDragArea;
    static const std::array<tagProgramDragArea, kProgramDragAreaCount> sm_mDragArea;
    bool CheckOnTrackDragArea(int32_t* kind, int32_t* timbre, int32_t x, int32_t y) const;
    bool CheckOnDragArea(int32_t* kind, int32_t* timbre, int32_t x, int32_t y) const;
    void GetTrackDragAreaOffset(int32_t kind, int32_t timbre, int32_t x, int32_t y, int32_t* dx,
                                int32_t* dy) const;
    void GetDragAreaOffset(int32_t kind, int32_t timbre, int32_t x, int32_t y, int32_t* dx,
                           int32_t* dy) const;
    bool OnIxoMouseLButtonDown(CIxoMouse* mouse, int x, int y, int32_t modifiers) override;
    bool OnIxoMouseMove(CIxoMouse* mouse, int x, int y, int32_t modifiers) override;
    bool OnIxoMouseLButtonUp(CIxoMouse* mouse, int x, int y, int32_t modifiers) override;
    void TrackDrag(int32_t dx, int32_t dy);
    bool OnIxoDragTrackingEnterWindow(CIxoDrag* drag, CIxoDragFlavor* flavor, int x, int y,
                                      int32_t modifiers, int* effect) override;
    bool OnIxoDragTrackingInWindow(CIxoDrag* drag, CIxoDragFlavor* flavor, int x, int y,
                                   int32_t modifiers, int* effect) override;
    bool OnIxoDragTrackingLeaveWindow(CIxoDrag* drag) override;
    bool OnIxoDragReceive(CIxoDrag* drag, CIxoDragFlavor* flavor, int x, int y, int32_t modifiers,
                          int* effect) override;
    bool OnDropTimbre(CIxoDragFlavor* flavor, int32_t timbre);
    bool OnDropSwapTimbre(CIxoDragFlavor* flavor, int32_t timbre);
    bool OnDropSynth(CIxoDragFlavor* flavor, int32_t timbre);
    bool OnDropSwapSynth(CIxoDragFlavor* flavor, int32_t timbre);
    bool OnDropModSeq(CIxoDragFlavor* flavor, int32_t timbre);
    bool OnDropSwapModSeq(CIxoDragFlavor* flavor, int32_t timbre);
    bool OnDropIFx(CIxoDragFlavor* flavor, int32_t timbre);
    bool OnDropSwapIFx(CIxoDragFlavor* flavor, int32_t timbre);
    bool OnDropMFx(CIxoDragFlavor* flavor, int32_t timbre);
    /// The voice mode's timbre switches, key ranges and channels again, after a timbre drop.
    void AdjustDroppedParameter();
    /// Makes this program the synthesizer's current one and sends it whole.
    bool TransmitToCurrent();

    CCustomControl* Custom(int32_t i) const { return GetCustomControl(i); }
    CCustomStaticText& Display(int32_t i) { return m_aDisplay[i - kFirstDisplay]; }
    CIxoPopupMenu* GetPriorityMenu() const { return m_pPriorityMenu; }
    CIxoPopupMenu* GetAssignMenu() const { return m_pAssignMenu; }

    // Change handlers.
    static void OnKnobChanged(CIxoControl*, int32_t, CBaseLayer*);
    static void OnSwitchChanged(CIxoControl*, int32_t, CBaseLayer*);
    static void OnLedChanged(CIxoControl*, int32_t, CBaseLayer*);
    static void OnBitmapListChanged(CIxoControl*, int32_t, CBaseLayer*);
    static void OnCategoryChanged(CIxoControl*, int32_t, CBaseLayer*);
    static void OnPriorityChanged(CIxoControl*, int32_t, CBaseLayer*);
    static void OnOctaveChanged(CIxoControl*, int32_t, CBaseLayer*);
    static void OnArpTempoChanged(CIxoControl*, int32_t, CBaseLayer*);
    static void OnTimbre2ChChanged(CIxoControl*, int32_t, CBaseLayer*);
    static void OnSplitKeyChanged(CIxoControl*, int32_t, CBaseLayer*);
    static void OnOctaveSwChanged(CIxoControl*, int32_t, CBaseLayer*);
    static void OnArpTimbreAssignChanged(CIxoControl*, int32_t, CBaseLayer*);

private:
    void OnButton(int32_t index, int32_t value);
    void OnNameTyped(const char* text);
    void OnInfoTyped(int32_t index, const char* text);
    bool TrackMenu(int32_t index);
    void SetEditText(int32_t index, const char* text);
    void SetDisplay(int32_t index, const char* text, bool enabled);
    CCustomEditText& Text(int32_t i) { return m_aEditText[i - kFirstEditText]; }
    void ShowText(int32_t index, int32_t value, const char* text);
    /// A value field's change: it shows text for value, and stored is written for control.
    void StoreText(CIxoControl* control, int32_t index, int32_t value, const char* text,
                   int32_t stored);
    /// StoreText with the number shown as its text.
    void StoreNumber(CIxoControl* control, int32_t index, int32_t value, int32_t shown,
                     int32_t stored);
    bool TimbreOn(int32_t timbre);
    bool ReadPart(CIxoDragFlavor* flavor, int32_t kind, tagProgramPartItem* item);
    bool DropPart(CIxoDragFlavor* flavor, int32_t kind, int32_t timbre, bool exchange);
    void SendInsertFxTypes(int32_t timbre, const uint8_t* insertFx);
    bool PlacePart(CIxoDragFlavor* flavor, int32_t kind, int32_t timbre, bool exchange);

    CCustomKnob m_aKnob[kKnobCount];
    CCustomSwitch m_aSwitch[kSwitchCount];
    CCustomButton m_aButton[kButtonCount];
    CCustomEditText m_aEditText[kEditTextCount];
    CCustomStaticText m_aDisplay[kDisplayCount];
    CCustomLed m_aLed[kLedCount];
    CCustomBitmapList m_sVoicePicture;
    CIxoPopupMenu* m_pPriorityMenu = nullptr;
    CIxoPopupMenu* m_pAssignMenu = nullptr;
    CIxoBmp* m_pBackground = nullptr;
    CBaseWindow* m_apChild[kProgramChildSlotCount] = {};
    std::unique_ptr<CIxoSemaphore> m_pLock;
    bool m_bHoverActivated = false;

public:
    // The drag state.
    int32_t m_iDragSourceTimbre = -1;
    int32_t m_iDragKind = 0;
    int32_t m_iPressX = 0;
    int32_t m_iPressY = 0;
    bool m_bPressed = false;
};
