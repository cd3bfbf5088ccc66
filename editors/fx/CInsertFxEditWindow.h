#pragma once
#include "CFxEditLayer.h"
#include "CFxEditWindow.h"
#include "placement/InsertFxEditPlacement.h"
#include <array>
#include <cstdint>

class CCustomDragReceiver;
class CCustomEditText;
class CCustomStaticText;
class CCustomSwitch;
class CFxParamLayer;
class CIxoPopupMenu;
struct FX_PARAM;

/// The two insert effects of one timbre: their type fields, the timbre's EQ and hidden on
/// switches that let a re-read notice when another editor switches an effect. A wide type for
/// effect 1 takes effect 2's place. What each panel must show is posted to the window as
/// message 23. Either effect can be dragged out by its handle and dropped onto a slot of this
/// or another insert-effect editor: a copy, or within one editor an exchange of the two. A drop
/// sends the whole program to the edit buffer. Main thread only.
class CInsertFxEditLayer : public CFxEditLayer {
public:
    enum {
        kFx1DropArea = 0,
        kFx2DropArea,
        kFx1DragHandle,
        kFx2DragHandle,
        kFx1Type,
        kFx2Type,
        kEqLowFreq,
        kEqLowGain,
        kEqHighFreq,
        kEqHighGain,
        kFx1On = 14,
        kFx2On,
        kControlCount
    };
    static constexpr int32_t kWidth = q7::placement::insert_fx_edit::kWidth;
    static constexpr int32_t kHeight = q7::placement::insert_fx_edit::kHeight;
    /// One record per control, in control order; the row is the timbre's, put in at creation.
    static const std::array<tagFxControl, kControlCount> sm_asControl;

    CInsertFxEditLayer() : CFxEditLayer("BG_InsertFxEdit") {}
    bool Create(CBaseWindow* window);
    using CBaseLayer::Create;
    bool OnCreate() override;
    void CheckParameter() override;
    /// The type and EQ fields take edits; a type is written with its defaults and sent with
    /// its on switch.
    bool EditValue(int32_t i, CIxoControl* control, int32_t reported, int32_t& value) override;
    bool StoreEdit(int32_t i, CIxoControl* control, int32_t value) override;
    void SendParameterChange(CIxoControl* control, int32_t value) override;
    bool OnIxoCtrlMouseLButtonDown(CIxoControl* control, int32_t x, int32_t y,
                                   int32_t modifiers) override;

    void InitFx(int32_t slot, int32_t type);
    void InitFxSendParameterChange();
    void SetIFxDim();
    int32_t GetFxType(int32_t slot);
    int32_t GetRow() const { return m_iRow; }
    CCustomEditText* GetField(int32_t control) const;
    CCustomSwitch* GetSwitch(int32_t slot) const { return m_apSwitch[slot & 1]; }
    CIxoPopupMenu* GetMenu(int32_t slot) const { return m_apMenu[slot & 1]; }
    bool Fx1WasWide() const { return m_bFx1WasWide; }
    CCustomDragReceiver* GetDropArea(int32_t slot) const { return m_apDropArea[slot & 1]; }
    CCustomDragReceiver* GetDragHandle(int32_t slot) const { return m_apDragHandle[slot & 1]; }
    int32_t GetDragSource() const { return m_iDragSource; }

    // Dragging an effect out (InsertFxDrag.cpp).
    bool OnIxoMouseLButtonDown(CIxoMouse* mouse, int x, int y, int32_t modifiers) override;
    bool OnIxoMouseLButtonUp(CIxoMouse* mouse, int x, int y, int32_t modifiers) override;
    bool OnIxoMouseMove(CIxoMouse* mouse, int x, int y, int32_t modifiers) override;
    bool OnIxoCtrlMouseLButtonUp(CIxoControl* control, int32_t x, int32_t y,
                                 int32_t modifiers) override;
    void TrackDrag(int32_t dx, int32_t dy);
    // Dropping one in.
    bool OnIxoCtrlDragTrackingEnterControl(CIxoControl* control, CIxoDragFlavor* flavor, int32_t x,
                                           int32_t y, int32_t modifiers, int* effect) override;
    bool OnIxoCtrlDragTrackingInControl(CIxoControl* control, CIxoDragFlavor* flavor, int32_t x,
                                        int32_t y, int32_t modifiers, int* effect) override;
    bool OnIxoCtrlDragReceive(CIxoControl* control, CIxoDragFlavor* flavor, int32_t x, int32_t y,
                              int32_t modifiers, int* effect) override;
    bool OnDropCopy(CIxoDragFlavor* flavor, int32_t slot);
    bool OnDropSwap(CIxoDragFlavor* flavor, int32_t slot);

    static void OnFxTypeChanged(CIxoControl* control, int32_t value, CBaseLayer* layer);
    static void OnSwitchChanged(CIxoControl* control, int32_t value, CBaseLayer* layer);
    static void OnEqChanged(CIxoControl* control, int32_t value, CBaseLayer* layer);

private:
    int32_t SlotOf(const CIxoControl* control) const;
    void WriteType(int32_t slot, int32_t type);
    void SendType(int32_t slot, int32_t type);
    uint8_t* Block(int32_t slot);
    void NoteWide();
    int32_t DropSlotOf(const CIxoControl* control) const;
    bool DragOver(CIxoControl* control, CIxoDragFlavor* flavor, int32_t x, int32_t y,
                  int32_t modifiers, int* effect);
    int32_t DropEffect(int32_t slot, CIxoDragFlavor* flavor, int32_t modifiers);
    void PutEffect(int32_t slot, const FX_PARAM& fx);
    void SendToEditBuffer();
    void BeforeDraw() override { CountDragHover(); }

    int32_t m_iRow = 25;
    int32_t m_iTimbre = 0;
    bool m_bFx1WasWide = false;
    int32_t m_iDragSource = -1; // the slot whose handle is held or dragged, -1 none
    int32_t m_iPressX = 0;
    int32_t m_iPressY = 0;
    CCustomDragReceiver* m_apDropArea[2] = {};
    CCustomDragReceiver* m_apDragHandle[2] = {};
    CCustomEditText* m_apField[6] = {};
    CCustomStaticText* m_apLabel[4] = {};
    CCustomSwitch* m_apSwitch[2] = {};
    tagControlParameter m_asBinding[kControlCount] = {};
};

/// The insert-effect editor of one timbre of one program (kind 8, window record 13 + timbre).
class CInsertFxEditWindow : public CFxEditWindow {
public:
    static constexpr int32_t kWidth = CInsertFxEditLayer::kWidth;
    static constexpr int32_t kHeight = CInsertFxEditLayer::kHeight;
    static constexpr int32_t kRecord = 13;

    CInsertFxEditWindow() : CFxEditWindow(nullptr) {}
    bool Create(const char* title, int32_t x, int32_t y, const tagWindowParam& param,
                int32_t program, int32_t timbre);
    using CBaseWindow::Create;
    bool OnCreate() override;
    void OnMessageReceived(CWindowManager* bus, tagWindowMessage message,
                           CWindowManagerListener* sender) override;
    void ChangeParamLayer(int32_t slot, int32_t type) { SwapPanel(slot, type, m_iSub, slot); }

    CInsertFxEditLayer* Layer() const { return static_cast<CInsertFxEditLayer*>(m_pMainLayer); }
    CFxParamLayer* Panel(int32_t slot) const { return m_apPanel[slot & 1]; }

protected:
    void GetTitleSuffix(char* buffer, int size) override;
};
