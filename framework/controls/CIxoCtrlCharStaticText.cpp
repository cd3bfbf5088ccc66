/*
 * Paints a fixed grid of character cells from a font bitmap that stacks its glyphs by code. Create
 * checks the record, allocates one byte per cell and derives the sizes; SetPtrValue then fills the
 * first row of cells and Draw reads them all back. An empty cell buffer stands for a control
 * without text storage: SetPtrValue then does nothing and Draw stops after the background.
 */
#include "CIxoCtrlCharStaticText.h"
#include "CIxoBmp.h"
#include "CIxoDrawContext.h"
#include <algorithm>
#include <cstring>
#include <new>

const tagIxoCtrlCharStaticTextParam CIxoCtrlCharStaticText::sm_mInitParam{};

CIxoCtrlCharStaticText::CIxoCtrlCharStaticText() = default;

CIxoCtrlCharStaticText::~CIxoCtrlCharStaticText() {
    // The qualified call names this class's Destroy outright, since virtual dispatch no longer
    // reaches derived classes here.
    if (m_bCreated)
        CIxoCtrlCharStaticText::Destroy();
}

void CIxoCtrlCharStaticText::CompleteParam(tagIxoCtrlCharStaticTextParam* param) {
    // Glyph sizes come first because the control size is multiplied from them. A font of 8 x 1536
    // pixels gives 8 x 12 glyphs, so 10 columns and 2 lines make 80 x 24.
    if (param->m_iCharWidth == 0)
        param->m_iCharWidth = param->m_pBmpChar->GetWidth();
    if (param->m_iCharHeight == 0)
        param->m_iCharHeight = param->m_pBmpChar->GetHeight() / 128;
    if (param->m_iWidth == 0)
        param->m_iWidth = param->m_iCharWidth * param->m_iColumns;
    if (param->m_iHeight == 0)
        param->m_iHeight = param->m_iCharHeight * param->m_iLines;
}

void CIxoCtrlCharStaticText::DrawGlyph(CIxoDrawContext* context, int32_t x, int32_t y, int32_t code,
                                       CIxoBmp* font, int32_t w, int32_t h) {
    // Code 0 passes this test, so NUL cells copy the topmost glyph instead of being skipped.
    if (code < 0 || code > 127)
        return;
    context->CopyBmp(x, y, w, h, font, 0, code * h);
}

bool CIxoCtrlCharStaticText::Create(const tagIxoCtrlCharStaticTextParam* param, int32_t id,
                                    int32_t extra) {
    const char* failure = nullptr;
    if (!param)
        failure = "pParam is invalid.";
    else if (!param->m_pBmpChar)
        failure = "m_pBmpChar is invalid.";
    else if (param->m_iColumns <= 0)
        failure = "m_iColumns is smaller than 0.";
    else if (param->m_iLines <= 0)
        failure = "m_iLines is smaller than 0.";
    if (!failure) {
        // The buffer is allocated before the record is stored, so a failed Create leaves m_sParam
        // and the rectangle as they were, though the old text is gone.
        try {
            m_acText.assign(size_t(param->m_iLines) * size_t(param->m_iColumns), '\0');
        } catch (const std::bad_alloc&) {
            failure = "Failed to allocate memory for text buffer.";
        }
    }
    if (failure) {
        IxoDebugPrintf("%s", failure);
        std::vector<char>().swap(m_acText);
        return false;
    }
    m_sParam = *param;
    CompleteParam(&m_sParam);
    m_sRect = {m_sParam.m_iX, m_sParam.m_iY, m_sParam.m_iX + m_sParam.m_iWidth,
               m_sParam.m_iY + m_sParam.m_iHeight};
    m_iId = id;
    m_iExtraValue = extra;
    return true;
}

void CIxoCtrlCharStaticText::Destroy() {
    std::vector<char>().swap(m_acText);
    m_sParam = sm_mInitParam;
    CIxoControl::Destroy();
}

void CIxoCtrlCharStaticText::SetPtrValue(void* text, bool redraw) {
    if (m_acText.empty())
        return;
    const auto* source = static_cast<const char*>(text);
    const size_t columns = size_t(m_sParam.m_iColumns);
    // The scan stops at the column count, so a text that fills the line needs no terminator in the
    // buffer. With 8 columns, "Hi" copies 2 bytes and clears 6; null clears all 8.
    const size_t n = source ? strnlen(source, columns) : 0;
    if (n)
        std::memcpy(m_acText.data(), source, n);
    std::memset(m_acText.data() + n, 0, columns - n);
    if (redraw)
        m_bNeedDraw = true;
}

void CIxoCtrlCharStaticText::Draw(CIxoDrawContext* context) {
    if (!context || !m_bVisible)
        return;
    const int32_t w = IxoGetRectWidth(&m_sRect);
    const int32_t h = IxoGetRectHeight(&m_sRect);
    context->ClearRect(m_sRect.left, m_sRect.top, w, h);
    if (m_sParam.m_pBmpBack)
        context->CopyBmp(m_sRect.left, m_sRect.top, w, h, m_sParam.m_pBmpBack, m_sParam.m_iBackX,
                         m_sParam.m_iBackY);
    if (m_acText.empty())
        return;
    const int32_t cw = m_sParam.m_iCharWidth;
    const int32_t ch = m_sParam.m_iCharHeight;
    for (int32_t k = 0; k < m_sParam.m_iLines; ++k)
        for (int32_t j = 0; j < m_sParam.m_iColumns; ++j) {
            // The cast gives bytes of 128 and above a negative code even where plain char is
            // unsigned, and DrawGlyph drops those.
            const auto code =
                static_cast<signed char>(m_acText[size_t(k * m_sParam.m_iColumns + j)]);
            DrawGlyph(context, m_sRect.left + j * cw, m_sRect.top + k * ch, code,
                      m_sParam.m_pBmpChar, cw, ch);
        }
}
