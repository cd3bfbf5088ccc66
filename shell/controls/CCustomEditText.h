#pragma once
#include "CCustomControl.h"
#include "CIxoCtrlCharEditText.h"

/// Creation record of an application edit text (ten words).
struct tagCustomEditTextParam {
    int32_t m_iX;
    int32_t m_iY;
    CIxoBmp* m_pBmpChar; ///< 128 glyphs stacked by character code
    CIxoBmp* m_pBmpBack;
    int32_t m_iColumns;
    int32_t m_iMin;
    int32_t m_iMax;
    CIxoBmp* m_pBmpSelChar;
    int32_t m_iScale;        ///< > 0: one value is 14 x scale units; < 0: coarser; 0: as 1 value
    CIxoBmp* m_pBmpDisabled; ///< null: a disabled field is hidden
};

/// The application's value field: a one-line bitmap-font text whose vertical drag and wheel
/// change a value.
///
/// The internal integer is the value times the micro delta (7) times the scale factor (2 x the
/// record's scale); a scale of 0 holds the value times the micro delta, so that a drag moves
/// one value per pixel (one per 7 pixels with Shift) and a wheel notch one value. Main thread
/// only.
class CCustomEditText : public CIxoCtrlCharEditText, public CCustomControl {
public:
    static constexpr int32_t kMicroDelta = 7;

    CCustomEditText() = default;

    bool Create(const tagCustomEditTextParam* param, int32_t id, int32_t extra);
    using CIxoCtrlCharEditText::Create;
    void Destroy() override;
    void Erase(CIxoDrawContext* context) override;
    bool OnIxoMouseLButtonDown(CIxoMouse* mouse, int32_t x, int32_t y, int32_t modifiers) override;
    bool OnIxoMouseWheelMoved(CIxoMouse* mouse, int x, int y, int axis, int delta,
                              int32_t modifiers) override;
    using CIxoCtrlCharEditText::OnIxoMouseWheelMoved;

    void SetValue(int32_t value) override;
    int32_t GetValue() override { return ConvertFromIntValue(m_iValue); }
    int32_t ConvertToIntValue(int32_t value) override;
    int32_t ConvertFromIntValue(int32_t internal) override;
    int32_t GetMinValue() override { return ConvertFromIntValue(m_iMinValue); }
    int32_t GetMaxValue() override { return ConvertFromIntValue(m_iMaxValue); }
    void SetMinValue(int32_t value) override { m_iMinValue = ConvertToIntValue(value); }
    void SetMaxValue(int32_t value) override { m_iMaxValue = ConvertToIntValue(value); }
    void SetEnabled(bool enabled) override;
    int32_t GetControlType() override { return CUSTOMCTRL_EDIT_TEXT; }
    CIxoControl* GetIxoControl() override { return this; }

    /// Copies the shown text into buffer (at most size bytes, always terminated).
    void GetText(char* buffer, int32_t size);
    /// The drag step becomes delta; mode 0 takes it as the micro delta, mode 1 uses 1.
    void SetMicroDelta(int32_t delta);
    void SetMode(int32_t mode);
    const tagCustomEditTextParam& GetCustomParam() const { return m_sCustomParam; }

    int32_t m_iMicroDelta = kMicroDelta;
    int32_t m_iScaleFactor = 0;
    int32_t m_iMode = 0;
    bool m_bEraseBack = true;

private:
    void ApplyLimits();

    tagCustomEditTextParam m_sCustomParam{};
    int32_t m_iDragStep = kMicroDelta;
};
