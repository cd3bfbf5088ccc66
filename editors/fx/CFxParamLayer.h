#pragma once
#include "CBaseLayer.h"
#include "placement/FxPanelPlacement.h"
#include <array>
#include <cstdint>

class CCustomEditText;
class CCustomStaticText;
struct tagFxType;
struct tagFxParameter;

/// The pointer over (x, y) of an effect editor's layer: the pointing hand over an enabled,
/// visible control the user can click or drag, the arrow elsewhere.
void ShowFxCursor(CBaseLayer* layer, int32_t x, int32_t y);

/// Where a parameter sits on the panel: no control, or one of the 20 cells (0-9 left column,
/// 10-19 right column).
struct tagFxControlInfo {
    bool m_bUsed;
    int32_t m_iCell;
};

/// The parameter panel of one effect of one program (insert effect 1 or 2 of a timbre, or the
/// master effect): a knob-assign field and up to 20 value fields, built from the effect
/// catalogue. A subclass says where each parameter sits and which parameters its switches show
/// or hide. Every user edit is written through the engine, sent as one parameter change and
/// announced with message 7; filling and refreshing write nothing. Main thread only; drawing
/// in OnTimer runs under "Semaphore", the host calls it under "TimerSemaphore".
class CFxParamLayer : public CBaseLayer {
public:
    static constexpr int32_t kSlotInsert1 = 0;
    static constexpr int32_t kSlotInsert2 = 1;
    static constexpr int32_t kSlotMaster = 2;
    static constexpr int32_t kParamCount = 20;
    static constexpr int32_t kBindingCount = 44;
    static constexpr int32_t kWidth = q7::placement::fx_panel::kWidth;
    static constexpr int32_t kHeight = q7::placement::fx_panel::kHeight;
    static constexpr int32_t kX = q7::placement::fx_panel::kX;
    static constexpr int32_t kFallbackType = 31;

    // Binding indices by role.
    static constexpr int32_t kBindCaption = 0;
    static constexpr int32_t kBindKnobAssign = 2;
    static constexpr int32_t kBindLabel = 4;
    static constexpr int32_t kBindField = 24;

    static const int32_t sm_iParamGroupTable[9][2];
    static const int32_t sm_iParamTable[3][24];
    /// What one binding is: its parameter (row word: which of the two groups, index word:
    /// which of the 24 parameter indices) and its change handler. Where its control sits is
    /// the artwork's placement table.
    struct tagBinding {
        tagControlParameter m_sBinding{};
        ChangedProc m_pChanged = nullptr;
    };
    /// One record per binding, in binding order.
    static const std::array<tagBinding, kBindingCount> sm_asBinding;
    static const int32_t sm_aiTimeRatioTable[32];
    static const int32_t sm_aiDelayTempoSyncTable[32];
    static const std::array<uint8_t, 128> sm_aiTimeRatioParamChangeTable;

    CFxParamLayer();
    ~CFxParamLayer() override;

    /// slot 0..2 (clipped), timbre 0..3 (clipped): places the panel and binds its groups.
    bool Create(CBaseWindow* window, int32_t timbre, int32_t slot);
    using CBaseLayer::Create;

    bool OnIxoMouseMove(CIxoMouse*, int32_t x, int32_t y, int32_t) override {
        ShowFxCursor(this, x, y);
        return false;
    }
    bool OnCreate() override;
    bool OnDestroy() override;
    void OnTimer() override;
    int32_t GetEditType() override { return kEditTypeProgram; }
    void OnMessageReceived(CWindowManager* bus, tagWindowMessage message,
                           CWindowManagerListener* sender) override;
    void UpdateAllControls(bool force, bool now) override;
    void CheckParameter() override;
    /// The parameter fields take edits (the knob assignments come from their menus); an edit
    /// the effect's rules hold back is neither sent nor announced.
    bool EditValue(int32_t i, CIxoControl* control, int32_t reported, int32_t& value) override;
    bool StoreEdit(int32_t i, CIxoControl* control, int32_t value) override;
    /// What the record holds; a delay's time ratio under tempo sync only when its step changed.
    void SendParameterChange(CIxoControl* control, int32_t value) override;
    bool OnIxoCtrlMouseLButtonDown(CIxoControl* control, int32_t x, int32_t y,
                                   int32_t modifiers) override;

    // The per-type rules.
    virtual const tagFxType* GetFxType() { return nullptr; }
    virtual const tagFxControlInfo* GetFxControlInfo(int32_t) { return nullptr; }
    virtual bool OnFxParameterChanged(int32_t) { return true; }
    virtual bool KnobAssignExclusiveCheck(int32_t) { return true; }
    virtual int32_t ChangeExclusiveKnobAssign(int32_t parameter) { return parameter; }
    virtual int32_t OnBeforeChangeKnobAssign(int32_t parameter) { return parameter; }
    virtual bool OnCheckKnobAssignable(int32_t) { return true; }

    int32_t GetFxParameterValue(int32_t parameter);
    void SetFxParameterValue(int32_t parameter, int32_t value);
    void SetFxControlVisible(int32_t parameter, bool visible);
    bool GetFxControlVisible(int32_t parameter);
    void SetFxControlEnabled(int32_t parameter, bool enabled);
    bool GetFxControlEnabled(int32_t parameter);
    void SetFxParameterMax(int32_t parameter, int32_t max);
    int32_t GetFxParameterMax(int32_t parameter);
    int32_t GetFxKnobAssign(int32_t k);
    void SetFxKnobAssign(int32_t k, int32_t parameter);
    const tagFxParameter* GetFxParameter(int32_t parameter) const;
    int32_t ControlNumberToTableIndex(int32_t control) const;

    /// 0 offered, 2 offered greyed out, 1 not offered.
    int32_t GetKnobAssignable(int32_t parameter);
    /// Re-labels the knob-assign fields with what the assignments stand for now.
    void CheckKnobAssign();

    /// True while the panel handles the user's own edit: only then may the time-ratio memory
    /// and the knob re-pointing write to the program.
    bool IsUserEdit() const { return m_bUserEdit; }
    bool IsMaster() const { return m_iSlot == kSlotMaster; }

    int32_t GetPanelType() const { return m_iEffectType; }
    int32_t GetSlot() const { return m_iSlot; }
    int32_t GetTimbre() const { return m_iTimbre; }
    int32_t GetGroup(int32_t i) const { return m_aiGroup[i]; }
    int32_t GetParamIndex(int32_t i) const { return m_aiParamIndex[i]; }
    int32_t GetLastSentTimeRatio() const { return m_iLastSentTimeRatio; }
    CCustomEditText* GetParamField(int32_t parameter) const;
    CCustomStaticText* GetParamLabel(int32_t parameter) const;
    CCustomEditText* GetKnobAssignField(int32_t k) const;
    CCustomStaticText* GetKnobAssignCaption(int32_t k) const;
    bool IsPanelCreated() const { return m_bCreated; }

    static void OnKnobAssignChanged(CIxoControl* control, int32_t value, CBaseLayer* layer);
    static void OnParamTextChanged(CIxoControl* control, int32_t value, CBaseLayer* layer);

protected:
    int32_t m_iEffectType = 0;

private:
    int32_t ReadControl(int32_t control);
    void WriteControl(CIxoControl* control, int32_t value);
    void FillValues();
    void RefreshAll(CIxoControl* except);
    void CallHandler(int32_t control, int32_t value);
    void Build();
    void AddPanelControl(CIxoControl* control, CCustomControl* custom, int32_t binding);
    /// A caption or label at the panel's place, for binding.
    CCustomStaticText* AddLabel(int32_t place, int32_t binding);
    /// A value field at the panel's place, for binding; extra is its control's extra value.
    CCustomEditText* AddField(int32_t place, int32_t min, int32_t max, int32_t scale, int32_t extra,
                              int32_t binding);
    int32_t BindingOf(const CIxoControl* control) const;
    bool KnobAssignPopup(CCustomEditText* field, int32_t x, int32_t y);
    bool ValuePopup(CCustomEditText* field, int32_t parameter, int32_t x, int32_t y);
    void ForgetTimeRatio() { m_iLastSentTimeRatio = -1; }
    void NoteTimeRatioState();

    bool m_bCreated = false;
    bool m_bNeedsFullRedraw = false;
    bool m_bUserEdit = false;
    CIxoBmp* m_pBack = nullptr;
    int32_t m_iSlot = 0;
    int32_t m_iTimbre = 0;
    int32_t m_aiGroup[2] = {};
    int32_t m_aiParamIndex[24] = {};
    int32_t m_iLastSentTimeRatio = -1;
    int32_t m_iSeenRatio = -1;
    int32_t m_iSeenSync = -1;
    int32_t m_iControlCount = 0;
    int32_t m_aiBindingIndex[kBindingCount] = {};
    CCustomStaticText* m_apKnobAssignCaption[2] = {};
    CCustomEditText* m_apKnobAssignField[2] = {};
    CCustomStaticText* m_apParamLabel[kParamCount] = {};
    CCustomEditText* m_apParamField[kParamCount] = {};
};
