#pragma once
#include "CCustomControl.h"
#include "CIxoCtrlVerticalFader.h"

/// Creation record of an application vertical slider (ten words).
struct tagCustomSliderParam {
    int32_t m_iX;
    int32_t m_iY;
    int32_t m_iWidth;
    int32_t m_iHeight;
    CIxoBmp* m_pBmpThumb;
    CIxoBmp* m_pBmpBack;
    int32_t m_iTravel; ///< pixels; must be positive
    int32_t m_iMin;
    int32_t m_iMax;
    CIxoBmp* m_pBmpDisabled; ///< null: a disabled slider is hidden
};

/// The application's vertical slider: one value is 10 internal units, the whole range spread
/// over the travel (the fine step with Shift a fifth of that). Main thread only.
class CCustomSlider : public CIxoCtrlVerticalFader, public CCustomControl {
public:
    static constexpr int32_t kUnitsPerValue = 10;

    CCustomSlider() = default;

    /// False also for a travel that is not positive (it would divide by zero).
    bool Create(const tagCustomSliderParam* param, int32_t id, int32_t extra);
    using CIxoCtrlVerticalFader::Create;
    void Destroy() override;
    void Erase(CIxoDrawContext* context) override;
    void SetIntValue(int32_t value, bool redraw) override {
        SetIntValueExecute(value, redraw, false);
    }
    void SetIntValueExecute(int32_t internal, bool redraw, bool force);
    bool OnIxoMouseLButtonDown(CIxoMouse* mouse, int x, int y, int32_t modifiers) override;
    bool OnIxoMouseWheelMoved(CIxoMouse* mouse, int x, int y, int axis, int delta,
                              int32_t modifiers) override;
    using CIxoCtrlVerticalFader::OnIxoMouseWheelMoved;

    void SetValue(int32_t value) override { SetValue(value, false); }
    void SetValue(int32_t value, bool force);
    int32_t GetValue() override { return m_iValue / kUnitsPerValue; }
    int32_t ConvertToIntValue(int32_t value) override { return value * kUnitsPerValue; }
    int32_t ConvertFromIntValue(int32_t internal) override { return internal / kUnitsPerValue; }
    int32_t GetMinValue() override { return m_iMinValue / kUnitsPerValue; }
    int32_t GetMaxValue() override { return m_iMaxValue / kUnitsPerValue; }
    void SetMinValue(int32_t value) override;
    void SetMaxValue(int32_t value) override;
    void SetEnabled(bool enabled) override;
    int32_t GetControlType() override { return CUSTOMCTRL_SLIDER; }
    CIxoControl* GetIxoControl() override { return this; }

    void SetSliderImage();
    int32_t GetUnitsPerPixel() const { return m_iUnitsPerPixel; }
    int32_t GetFineUnitsPerPixel() const { return m_iFineUnitsPerPixel; }
    const tagCustomSliderParam& GetCustomParam() const { return m_sCustomParam; }

    int32_t m_iSpecialValue = -1;
    CIxoBmp* m_pBmpSpecial = nullptr;
    CIxoBmp* m_pBmpDisabledSpecial = nullptr;

private:
    /// The units a pixel of drag moves over range internal units, and a fifth of that fine.
    void ComputeSteps(int32_t range);

    tagCustomSliderParam m_sCustomParam{};
    int32_t m_iUnitsPerPixel = 1;
    int32_t m_iFineUnitsPerPixel = 1;
    CIxoBmp* m_pShownThumb = nullptr;
};
