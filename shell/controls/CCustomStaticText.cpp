/*
 * Builds a one-line bitmap text from an application record and passes new text to the base control
 * only when its visible part differs. Create copies the record, and Erase, SetPtrValue and
 * SetEnabled read columns, position and bitmaps from that copy, so it has to run before them.
 */
#include "CCustomStaticText.h"
#include <algorithm>
#include <cstring>

bool CCustomStaticText::Create(const tagCustomStaticTextParam* param, int32_t id, int32_t extra) {
    if (!param)
        return false;
    m_sCustomParam = *param;
    tagIxoCtrlCharStaticTextParam text;
    text.m_iX = param->m_iX;
    text.m_iY = param->m_iY;
    text.m_pBmpChar = param->m_pBmpChar;
    text.m_pBmpBack = param->m_pBmpBack;
    BackSource(param->m_iX, param->m_iY, &text.m_iBackX, &text.m_iBackY);
    text.m_iCharWidth = kGlyphWidth;
    text.m_iCharHeight = kGlyphHeight;
    text.m_iLines = 1;
    text.m_iColumns = param->m_iColumns;
    return CreateMarked(this, [&] { return CIxoCtrlCharStaticText::Create(&text, id, extra); });
}

void CCustomStaticText::Erase(CIxoDrawContext* context) {
    EraseAtBackSource(this, context, m_sCustomParam.m_pBmpBack, m_sCustomParam.m_iX,
                      m_sCustomParam.m_iY);
}

void CCustomStaticText::SetPtrValue(void* text, bool redraw) {
    const char* s = text ? static_cast<const char*>(text) : "";
    const size_t columns = m_sCustomParam.m_iColumns > 0 ? size_t(m_sCustomParam.m_iColumns) : 0;
    // One byte stays free for the terminator: 300 columns are cut to 255 characters, and zero or
    // fewer columns to none.
    const size_t limit = std::min(columns, sizeof(m_acShown) - 1);
    // Only the first columns characters can show, so only they decide whether it changed.
    const size_t length = strnlen(s, limit);
    if (length == strlen(m_acShown) && std::memcmp(s, m_acShown, length) == 0)
        return;
    std::memcpy(m_acShown, s, length);
    m_acShown[length] = '\0';
    // The base gets the member buffer, not the caller's pointer, so the caller's text need not
    // outlive this call.
    CIxoCtrlCharStaticText::SetPtrValue(m_acShown, redraw);
    m_bNeedDraw = true;
}

void CCustomStaticText::SetEnabled(bool enabled) {
    ApplyEnabledLook(this, enabled, m_sCustomParam.m_pBmpChar, m_sCustomParam.m_pBmpDisabled,
                     [this](CIxoBmp* bmp) { SetFontBmp(bmp); });
}
