#pragma once
#include "CCustomControl.h"
#include "CIxoControlListener.h"
#include "CIxoCtrlKnob.h"

/// Creation record of an application knob (twelve words).
struct tagCustomKnobParam {
    int32_t m_iX;
    int32_t m_iY;
    CIxoBmp* m_pBmpKnob; ///< frames stacked vertically
    CIxoBmp* m_pBmpBack; ///< copied from the knob's own position
    int32_t m_iFrames;
    int32_t m_iMin;
    int32_t m_iMax;
    int32_t m_iScale;               ///< 0 is taken as 1
    CIxoBmp* m_pBmpDisabled;        ///< null: a disabled knob is hidden
    CIxoBmp* m_pBmpSpecial;         ///< shown while the value is the special value
    CIxoBmp* m_pBmpDisabledSpecial; ///< the same, disabled
    int32_t m_iSpecialValue;        ///< -1: none
};

/// The application knob: one value is 14 x scale internal units (a linear drag moves 7 per
/// pixel), with disabled, special-value and in-edit strips.
///
/// A press and release without a change reports nothing: the release only restores the normal
/// strip. Main thread only.
class CCustomKnob : public CIxoCtrlKnob, public CCustomControl {
public:
    static constexpr int32_t kDragStep = 7;
    static constexpr int32_t kPressCursor = 10; // pointing hand

    CCustomKnob() = default;

    bool Create(const tagCustomKnobParam* param, int32_t id, int32_t extra);
    using CIxoCtrlKnob::Create;
    void Destroy() override;
    void Erase(CIxoDrawContext* context) override;
    void SetIntValue(int32_t value, bool redraw) override;
    bool OnIxoMouseLButtonDown(CIxoMouse* mouse, int x, int y, int32_t modifiers) override;
    bool OnIxoMouseWheelMoved(CIxoMouse* mouse, int x, int y, int axis, int delta,
                              int32_t modifiers) override;
    using CIxoCtrlKnob::OnIxoMouseWheelMoved;
    bool OnIxoMouseMove(CIxoMouse* mouse, int x, int y, int32_t modifiers) override;
    bool OnIxoMouseLostCapture(CIxoMouse* mouse) override;

    void SetValue(int32_t value) override;
    int32_t GetValue() override;
    int32_t ConvertToIntValue(int32_t value) override { return value * m_iScaleFactor * kDragStep; }
    int32_t ConvertFromIntValue(int32_t internal) override {
        return internal / kDragStep / m_iScaleFactor;
    }
    int32_t GetMinValue() override { return ConvertFromIntValue(m_iMinValue); }
    int32_t GetMaxValue() override { return ConvertFromIntValue(m_iMaxValue); }
    void SetEnabled(bool enabled) override;
    int32_t GetControlType() override { return CUSTOMCTRL_KNOB; }
    CIxoControl* GetIxoControl() override { return this; }

    /// Picks the strip for the value, the enabled state and the edit state.
    void SetKnobImage();
    bool IsInEdit() const { return m_bInEdit; }
    const tagCustomKnobParam& GetCustomParam() const { return m_sCustomParam; }

    int32_t m_iScaleFactor = 1;
    bool m_bInEdit = false;
    CIxoBmp* m_pBmpInEdit = nullptr;
    CIxoBmp* m_pBmpInEditSpecial = nullptr;

private:
    /// Stands between the framework knob and the owner while a press or drag is handled: it
    /// drops a report that changes nothing and remembers the last value reported.
    class CReportFilter : public CIxoControlListener {
    public:
        explicit CReportFilter(CCustomKnob* knob) : m_pKnob(knob) {}
        void OnIxoCtrlIntValueChanged(CIxoControl* control, int32_t value) override;
        bool OnIxoCtrlDefaultIntValueRequired(CIxoControl* control, int32_t* value) override {
            return m_pOwner && m_pOwner->OnIxoCtrlDefaultIntValueRequired(control, value);
        }
        void OnIxoCtrlBeginEdit(CIxoControl* control) override {
            if (m_pOwner)
                m_pOwner->OnIxoCtrlBeginEdit(control);
        }
        void OnIxoCtrlEndEdit(CIxoControl* control) override {
            if (m_pOwner)
                m_pOwner->OnIxoCtrlEndEdit(control);
        }
        bool OnIxoCtrlMouseLButtonDown(CIxoControl* control, int32_t x, int32_t y,
                                       int32_t modifiers) override {
            return m_pOwner && m_pOwner->OnIxoCtrlMouseLButtonDown(control, x, y, modifiers);
        }
        bool OnIxoCtrlMouseMove(CIxoControl* control, int32_t x, int32_t y,
                                int32_t modifiers) override {
            return m_pOwner && m_pOwner->OnIxoCtrlMouseMove(control, x, y, modifiers);
        }
        bool OnIxoCtrlMouseRButtonDown(CIxoControl* control, int32_t x, int32_t y,
                                       int32_t modifiers) override {
            return m_pOwner && m_pOwner->OnIxoCtrlMouseRButtonDown(control, x, y, modifiers);
        }
        CIxoControlListener* m_pOwner = nullptr;

    private:
        CCustomKnob* m_pKnob;
    };
    /// Runs a framework handler with the filter in place of the owner.
    template <class Call> bool Filtered(Call call);

    tagCustomKnobParam m_sCustomParam{};
    CReportFilter m_sFilter{this};
    int32_t m_iReportedValue = 0; // the internal value the owner last heard of
    CIxoBmp* m_pShownStrip = nullptr;
};
