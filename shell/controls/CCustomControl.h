#pragma once
#include <cstdint>

class CIxoControl;
class CIxoDrawContext;
class CIxoBmp;

/// Control kinds that GetControlType answers (7 is not used; two classes share 13).
enum : int32_t {
    CUSTOMCTRL_NONE = 0,
    CUSTOMCTRL_BITMAP_LIST = 1,
    CUSTOMCTRL_BUTTON = 2,
    CUSTOMCTRL_EDIT_TEXT = 3,
    CUSTOMCTRL_HORIZONTAL_SLIDER = 4,
    CUSTOMCTRL_KNOB = 5,
    CUSTOMCTRL_LED = 6,
    CUSTOMCTRL_SCROLL_BAR = 8,
    CUSTOMCTRL_SLIDER = 9,
    CUSTOMCTRL_STATIC_TEXT = 10,
    CUSTOMCTRL_SWITCH = 11,
    CUSTOMCTRL_LIST = 12,
    CUSTOMCTRL_DRAG_RECEIVER = 13,
    CUSTOMCTRL_PAGE_BUTTON = 13,
    CUSTOMCTRL_ANALOG_LED = 14,
    CUSTOMCTRL_ENVELOPE_CURVE = 15,
    CUSTOMCTRL_LFO_GRAPH = 16,
    CUSTOMCTRL_FORMANT_GRAPH = 17,
};

/// The value interface every application control mixes in beside its framework control: the
/// value in the parameter's own units, its range, the enabled state and the kind.
///
/// A layer keeps these in a list parallel to its framework control list (same index). Main
/// thread only.
class CCustomControl {
public:
    CCustomControl() = default;
    virtual ~CCustomControl() = default;
    CCustomControl(const CCustomControl&) = delete;
    CCustomControl& operator=(const CCustomControl&) = delete;

    virtual void SetValue(int32_t) {}
    virtual int32_t GetValue() { return 0; }
    virtual int32_t ConvertToIntValue(int32_t) { return 0; }
    virtual int32_t ConvertFromIntValue(int32_t) { return 0; }
    virtual int32_t GetMinValue() { return 0; }
    virtual int32_t GetMaxValue() { return 127; }
    virtual void SetMinValue(int32_t) {}
    virtual void SetMaxValue(int32_t) {}
    virtual void SetEnabled(bool enabled) { m_bEnabled = enabled; }
    virtual bool GetEnabled() { return m_bEnabled; }
    virtual int32_t GetControlType() { return CUSTOMCTRL_NONE; }
    /// Takes effect only when called before Create.
    virtual void SetBackOffset(bool automatic, int32_t x, int32_t y) {
        m_bAutoBackOffset = automatic;
        m_iBackOffsetX = x;
        m_iBackOffsetY = y;
    }
    virtual bool GetAutoBackOffset() { return m_bAutoBackOffset; }

    /// The framework control this interface belongs to (every wrapper is both).
    virtual CIxoControl* GetIxoControl() = 0;

    bool m_bEnabled = true;
    bool m_bAutoBackOffset = true;
    int32_t m_iBackOffsetX = 0;
    int32_t m_iBackOffsetY = 0;

protected:
    /// The background source point of a control at (x, y) for the wrappers that honour the
    /// back offset.
    void BackSource(int32_t x, int32_t y, int32_t* sx, int32_t* sy) const {
        *sx = m_bAutoBackOffset ? x : m_iBackOffsetX;
        *sy = m_bAutoBackOffset ? y : m_iBackOffsetY;
    }
    /// EraseFromBack at the back source of a control at (x, y).
    void EraseAtBackSource(CIxoControl* control, CIxoDrawContext* context, CIxoBmp* back, int32_t x,
                           int32_t y) const {
        int32_t sx = 0, sy = 0;
        BackSource(x, y, &sx, &sy);
        EraseFromBack(control, context, back, sx, sy);
    }
    /// A strip control's place, strip and background in its framework record, the background
    /// read at the back source.
    template <class Record, class Param> void PlaceStrip(Record& record, const Param& param) const {
        record.x = param.m_iX;
        record.y = param.m_iY;
        record.bmp = param.m_pBmp;
        record.backBmp = param.m_pBmpBack;
        BackSource(param.m_iX, param.m_iY, &record.backX, &record.backY);
    }
    /// Fills control's rectangle from back at (sx, sy), or clears it without a background.
    static void EraseFromBack(CIxoControl* control, CIxoDrawContext* context, CIxoBmp* back,
                              int32_t sx, int32_t sy);
    /// Shows or hides a control that has no disabled look, without painting at once.
    static void ShowEnabled(CIxoControl* control, bool enabled);
    /// The enabled state of a control with an optional disabled bitmap (strip or font):
    /// swap(bitmap) puts the normal or the disabled one in place, and without a disabled one the
    /// control is shown or hidden instead. Marks the control for redraw; nothing when the
    /// state does not change.
    template <class Swap>
    void ApplyEnabledLook(CIxoControl* control, bool enabled, CIxoBmp* normal, CIxoBmp* disabled,
                          Swap swap) {
        if (enabled == m_bEnabled)
            return;
        m_bEnabled = enabled;
        if (disabled)
            swap(enabled ? normal : disabled);
        else
            ShowEnabled(control, enabled);
        MarkForRedraw(control);
    }
    static void MarkForRedraw(CIxoControl* control);
    /// The strip of the state: the plain or the disabled one, at the special value its special
    /// variant. A state without a special variant keeps its own strip there (a disabled control
    /// stays dimmed); the plain one stands in where the record has none for the state.
    static CIxoBmp* StripFor(bool enabled, bool special, CIxoBmp* plain, CIxoBmp* plainSpecial,
                             CIxoBmp* disabled, CIxoBmp* disabledSpecial) {
        CIxoBmp* own = enabled ? plain : disabled;
        CIxoBmp* strip = special ? (enabled ? plainSpecial : disabledSpecial) : nullptr;
        return strip ? strip : own ? own : plain;
    }
    /// Puts strip in place when it is not the one shown.
    template <class Control>
    static void ShowStrip(Control* control, CIxoBmp*& shown, CIxoBmp* strip) {
        if (strip == shown)
            return;
        shown = strip;
        control->SetStripBmp(strip);
    }
    /// One wheel step: start + notches x step, clamped to the control's internal limits, goes
    /// to the listener when it differs from the value. Always handled.
    static bool ReportWheelValue(CIxoControl* control, int32_t start, int32_t notches,
                                 int32_t step);
    /// Runs create (the framework control's own Create) with control already marked created,
    /// since what that Create shows or sets is ignored on a control not yet made; a failed
    /// Create leaves it unmarked.
    template <class Control, class Create>
    static bool CreateMarked(Control* control, Create create) {
        control->m_bCreated = true;
        const bool result = create();
        if (!result)
            control->m_bCreated = false;
        return result;
    }
};
