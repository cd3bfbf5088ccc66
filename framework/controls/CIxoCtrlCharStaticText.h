#pragma once
#include "CIxoControl.h"
#include "IxoCtrlShared.h"
#include <cstdint>
#include <vector>

class CIxoBmp;

/// Creation record of the bitmap-font static text and the first twelve fields of the edit text's.
struct tagIxoCtrlCharStaticTextParam {
    int32_t m_iX = 0;
    int32_t m_iY = 0;
    int32_t m_iWidth = 0;          ///< 0: glyph width x columns
    int32_t m_iHeight = 0;         ///< 0: glyph height x lines
    CIxoBmp* m_pBmpChar = nullptr; ///< 128 glyphs stacked by code; required
    CIxoBmp* m_pBmpBack = nullptr; ///< optional picture behind the text
    int32_t m_iBackX = 0;          ///< source point in the background
    int32_t m_iBackY = 0;
    int32_t m_iCharWidth = 1;  ///< 0: the font's width
    int32_t m_iCharHeight = 1; ///< 0: the font's height / 128
    int32_t m_iLines = 0;      ///< > 0
    int32_t m_iColumns = 0;    ///< > 0
};

/// A read-only grid of character cells drawn from a 128-glyph bitmap font.
///
/// Create leaves the created flag alone: the owner sets it before calling Create. Main thread
/// only.
class CIxoCtrlCharStaticText : public CIxoControl {
public:
    static const tagIxoCtrlCharStaticTextParam sm_mInitParam;

    CIxoCtrlCharStaticText();
    ~CIxoCtrlCharStaticText() override;

    /// False (with the reason in the debug print) for a missing record or font, or a column or
    /// line count that is not positive.
    bool Create(const tagIxoCtrlCharStaticTextParam* param, int32_t id, int32_t extra);
    void Destroy() override;
    void Draw(CIxoDrawContext* context) override;
    /// text is a NUL-terminated char string; only the first line is written, the rest of its
    /// columns become NUL.
    void SetPtrValue(void* text, bool redraw) override;

    /// Swaps the font (a disabled or special look); marks for redraw when it changes.
    void SetFontBmp(CIxoBmp* bmp) { IxoCtrlStoreShown(this, m_sParam.m_pBmpChar, bmp); }
    const tagIxoCtrlCharStaticTextParam& GetParam() const { return m_sParam; }

    /// Fills in the glyph size (from the font) and the control size (from the grid) where the
    /// record leaves them 0. The font must be set.
    static void CompleteParam(tagIxoCtrlCharStaticTextParam* param);
    /// Glyph code of font at (x, y); negative codes (128 and above as signed bytes) draw nothing.
    static void DrawGlyph(CIxoDrawContext* context, int32_t x, int32_t y, int32_t code,
                          CIxoBmp* font, int32_t w, int32_t h);

private:
    tagIxoCtrlCharStaticTextParam m_sParam = sm_mInitParam;
    std::vector<char> m_acText; ///< lines x columns glyph codes
};
