#pragma once
#include "CCustomControl.h"
#include "CIxoCtrlCharStaticText.h"

/// Creation record of an application static text (six words).
struct tagCustomStaticTextParam {
    int32_t m_iX;
    int32_t m_iY;
    int32_t m_iColumns;
    CIxoBmp* m_pBmpChar; ///< 6 x 9 glyphs, 128 stacked by character code
    CIxoBmp* m_pBmpBack;
    CIxoBmp* m_pBmpDisabled; ///< null: hidden when disabled
};

/// A one-line bitmap-font text that repaints only when its text changes. Main thread only.
class CCustomStaticText : public CIxoCtrlCharStaticText, public CCustomControl {
public:
    static constexpr int32_t kGlyphWidth = 6;
    static constexpr int32_t kGlyphHeight = 9;

    CCustomStaticText() = default;

    bool Create(const tagCustomStaticTextParam* param, int32_t id, int32_t extra);
    using CIxoCtrlCharStaticText::Create;
    void Destroy() override { CIxoCtrlCharStaticText::Destroy(); }
    void Erase(CIxoDrawContext* context) override;
    /// Passes the text on only when it differs from the one shown.
    void SetPtrValue(void* text, bool redraw) override;

    /// Stores the number as it is: no clamping, no redraw.
    void SetValue(int32_t value) override { m_iValue = value; }
    int32_t GetValue() override { return m_iValue; }
    int32_t GetMinValue() override { return m_iMinValue; }
    int32_t GetMaxValue() override { return m_iMaxValue; }
    void SetEnabled(bool enabled) override;
    int32_t GetControlType() override { return CUSTOMCTRL_STATIC_TEXT; }
    CIxoControl* GetIxoControl() override { return this; }

    /// The text shown (one line), for owners and tests.
    const char* GetText() const { return m_acShown; }

private:
    tagCustomStaticTextParam m_sCustomParam{};
    char m_acShown[256] = {};
};
