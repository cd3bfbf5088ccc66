#pragma once
#include "CFxEditLayer.h"
#include "CFxEditWindow.h"
#include "ControlTable.h"
#include "placement/MasterFxEditPlacement.h"
#include <array>
#include <cstdint>

class CCustomEditText;
class CCustomSwitch;
class CFxParamLayer;
class CIxoPopupMenu;
class CIxoSemaphore;

/// The master effect's type field over its parameter panel. A hidden switch mirrors the on
/// flag so that a re-read notices when another editor switches the effect on or off. Every
/// change of what the panel must show is posted to the window as message 22. Main thread only.
class CMasterFxEditLayer : public CFxEditLayer {
public:
    enum { kTypeField, kOnSwitch, kControlCount };
    static constexpr int32_t kWidth = q7::placement::master_fx_edit::kWidth;
    static constexpr int32_t kHeight = q7::placement::master_fx_edit::kHeight;
    static constexpr int32_t kRow = 96;
    /// The effect's on switch and type in kRow.
    static constexpr int32_t kOnIndex = 0;
    static constexpr int32_t kTypeIndex = 1;
    /// One record per control, in control order with its columns.
    static const tagControlTable<tagFxControl, kControlCount> sm_asControl;

    CMasterFxEditLayer() : CFxEditLayer("BG_MasterFxEdit") {}
    bool Create(CBaseWindow* window);
    using CBaseLayer::Create;
    bool OnCreate() override;
    /// Only the type field takes edits; a type is written with its defaults and sent with
    /// the on switch.
    bool EditValue(int32_t i, CIxoControl* control, int32_t reported, int32_t& value) override;
    bool StoreEdit(int32_t i, CIxoControl* control, int32_t value) override;
    void SendParameterChange(CIxoControl* control, int32_t value) override;
    bool OnIxoCtrlMouseLButtonDown(CIxoControl* control, int32_t x, int32_t y,
                                   int32_t modifiers) override;
    bool OnIxoMouseMove(CIxoMouse* mouse, int x, int y, int32_t modifiers) override;

    /// Defaults of type into the block; a real type also switches the effect on.
    void InitFx(int32_t type);
    /// Posts the type the panel must show (0 while the effect is off).
    void SetMFxDim();
    int32_t GetFxType() { return GetControlParameter(kTypeField); }
    CCustomEditText* GetTypeField() const { return m_pTypeField; }

    static void OnFxTypeChanged(CIxoControl* control, int32_t value, CBaseLayer* layer);
    static void OnSwitchChanged(CIxoControl* control, int32_t value, CBaseLayer* layer);

private:
    void WriteType(int32_t type);
    void SendType(int32_t type);

    CCustomEditText* m_pTypeField = nullptr;
    CCustomSwitch* m_pSwitch = nullptr;
};

/// The master-effect editor of one program (kind 11, window record 17).
class CMasterFxEditWindow : public CFxEditWindow {
public:
    static constexpr int32_t kWidth = CMasterFxEditLayer::kWidth;
    static constexpr int32_t kHeight = CMasterFxEditLayer::kHeight;
    static constexpr int32_t kRecord = 17;

    CMasterFxEditWindow() : CFxEditWindow("MfxDestroySemaphore") {}

    bool Create(const char* title, int32_t x, int32_t y, const tagWindowParam& param,
                int32_t program);
    using CBaseWindow::Create;
    bool OnCreate() override;
    void OnMessageReceived(CWindowManager* bus, tagWindowMessage message,
                           CWindowManagerListener* sender) override;
    /// Replaces the panel when type differs from the one shown (0: no panel).
    void ChangeParamLayer(int32_t type) { SwapPanel(0, type, -1, kPanelSlot); }

    CMasterFxEditLayer* Layer() const { return static_cast<CMasterFxEditLayer*>(m_pMainLayer); }
    CFxParamLayer* Panel() const { return m_apPanel[0]; }
    int32_t PanelType() const { return m_aiPanelType[0]; }

protected:
    void GetTitleSuffix(char* buffer, int size) override;

private:
    static const int32_t kPanelSlot;
};
