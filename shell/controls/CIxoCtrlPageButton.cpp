/*
 * Keeps a growable array of tabs, draws them and turns clicks and resting drags into index reports
 * to the listener. Create has to come before AddButton, because each tab's rectangle is computed
 * from the stored record when it is added. Drag events only record the pointer's place; OnIdle
 * later measures how long it rests on one tab. Neither path changes the selected value, so the
 * highlight moves only when SetIntValue is called.
 */
#include "CIxoCtrlPageButton.h"
#include "CIxoBmp.h"
#include "CIxoControlListener.h"
#include "CIxoDrawContext.h"
#include "IxoUtil.h"
#include <algorithm>
#include <cstring>

CIxoCtrlPageButton::~CIxoCtrlPageButton() {
    ClearButtons();
}

bool CIxoCtrlPageButton::Create(const tagIxoCtrlPageButtonParam* param, int32_t id, int32_t extra) {
    if (!param || param->m_iWidth <= 0 || param->m_iHeight <= 0)
        return false;
    m_sParam = *param;
    m_sRect = {param->m_iX, param->m_iY, param->m_iX + param->m_iWidth,
               param->m_iY + param->m_iHeight};
    m_iMinValue = 0;
    // Zero glyph sizes are filled in on the stored copy, leaving the caller's record as it was. A
    // font bitmap 1152 pixels high gives glyphs 1152 / 128 = 9 high.
    if (m_sParam.m_pBmpFont) {
        if (m_sParam.m_iCharWidth == 0)
            m_sParam.m_iCharWidth = m_sParam.m_pBmpFont->GetWidth();
        if (m_sParam.m_iCharHeight == 0)
            m_sParam.m_iCharHeight = m_sParam.m_pBmpFont->GetHeight() / 128;
    }
    // A row that is created again must not carry over a hover or drag from its earlier use.
    m_iHoverIndex = -1;
    m_bHoverArmed = false;
    m_bDragOver = false;
    m_uHoverStart = 0;
    m_iId = id;
    m_iExtraValue = extra;
    m_bCreated = true;
    m_bNeedDraw = true;
    return true;
}

void CIxoCtrlPageButton::Destroy() {
    ClearButtons();
    m_sParam = {};
    CIxoControl::Destroy();
}

int32_t CIxoCtrlPageButton::AddButton(const char* label, bool enabled, bool visible) {
    // Growing the array may move it, so pointers obtained from GetButton must not be kept across
    // this call.
    auto* grown = static_cast<tagIxoCtrlPageButtonItem*>(
        IxoMemRealloc(m_pItems, sizeof(tagIxoCtrlPageButtonItem) * size_t(m_iCount + 1)));
    if (!grown) {
        // The 0 returned here is also the first tab's index; GetButtonCount tells the two apart,
        // being 0 after a failure.
        ClearButtons();
        return 0;
    }
    m_pItems = grown;
    tagIxoCtrlPageButtonItem& item = m_pItems[m_iCount];
    // The grown slot holds arbitrary bytes; clearing it also leaves an empty, terminated label
    // when label is null.
    std::memset(&item, 0, sizeof(item));
    if (label) {
        std::strncpy(item.m_acLabel, label, sizeof(item.m_acLabel) - 1);
        item.m_acLabel[sizeof(item.m_acLabel) - 1] = '\0';
    }
    item.m_bEnabled = enabled;
    item.m_bVisible = visible;
    item.m_iIndex = m_iCount;
    // With the row at 10, tabs 60 wide and a gap of 4, tab 2 starts at 10 + 2 * 64 = 138. The
    // place is fixed by index, so hiding a tab leaves a hole instead of shifting the later ones.
    item.m_iLeft = m_sRect.left + m_iCount * (m_sParam.m_iTabWidth + m_sParam.m_iGap);
    item.m_iTop = m_sRect.top;
    item.m_iRight = item.m_iLeft + m_sParam.m_iTabWidth;
    item.m_iBottom = item.m_iTop + m_sParam.m_iTabHeight;
    m_bNeedDraw = true;
    return m_iCount++;
}

void CIxoCtrlPageButton::ClearButtons() {
    IxoMemFree(m_pItems);
    m_pItems = nullptr;
    m_iCount = 0;
    m_bNeedDraw = true;
}

const tagIxoCtrlPageButtonItem* CIxoCtrlPageButton::GetButton(int32_t index) const {
    return index >= 0 && index < m_iCount ? &m_pItems[index] : nullptr;
}

void CIxoCtrlPageButton::SetButtonEnabled(int32_t index, bool enabled) {
    if (index < 0 || index >= m_iCount || m_pItems[index].m_bEnabled == enabled)
        return;
    m_pItems[index].m_bEnabled = enabled;
    m_bNeedDraw = true;
}

bool CIxoCtrlPageButton::GetButtonEnabled(int32_t index) const {
    const tagIxoCtrlPageButtonItem* item = GetButton(index);
    return item && item->m_bEnabled;
}

void CIxoCtrlPageButton::SetButtonVisible(int32_t index, bool visible) {
    if (index < 0 || index >= m_iCount || m_pItems[index].m_bVisible == visible)
        return;
    m_pItems[index].m_bVisible = visible;
    m_bNeedDraw = true;
}

bool CIxoCtrlPageButton::GetButtonVisible(int32_t index) const {
    const tagIxoCtrlPageButtonItem* item = GetButton(index);
    return item && item->m_bVisible;
}

void CIxoCtrlPageButton::SetIntValue(int32_t index, bool) {
    // The order matters for an empty row: the upper limit is then -1, and the second step lifts it
    // to 0.
    index = std::min(index, m_iCount - 1);
    m_iValue = std::max(index, 0);
    m_bNeedDraw = true;
}

int32_t CIxoCtrlPageButton::PointToIndex(int32_t x, int32_t y) const {
    for (int32_t i = 0; i < m_iCount; ++i) {
        const tagIxoCtrlPageButtonItem& t = m_pItems[i];
        // Edges do not count: a tab from 10 to 70 is hit at 11 to 69. Hidden and disabled tabs are
        // passed over.
        if (t.m_bVisible && t.m_bEnabled && t.m_iLeft < x && x < t.m_iRight && t.m_iTop < y &&
            y < t.m_iBottom)
            return i;
    }
    return -1;
}

int32_t CIxoCtrlPageButton::ControlPointToIndex(int32_t x, int32_t y) const {
    return PointToIndex(x + m_sRect.left, y + m_sRect.top);
}

int32_t CIxoCtrlPageButton::GetMaxLabelChars() const {
    // A row made without font or glyph width draws no labels instead of dividing by zero.
    if (!m_sParam.m_pBmpFont || m_sParam.m_iCharWidth <= 0)
        return 0;
    // A tab 60 wide with glyphs 7 wide fits 8 characters; the cap of 31 matches the longest label
    // an item can hold.
    return std::clamp(m_sParam.m_iTabWidth / m_sParam.m_iCharWidth, 0,
                      tagIxoCtrlPageButtonItem::kLabelSize - 1);
}

bool CIxoCtrlPageButton::OnIxoMouseLButtonDown(CIxoMouse*, int x, int y, int32_t modifiers) {
    // The listener sees the raw press first; if it returns true, no tab is reported.
    if (m_pListener && m_pListener->OnIxoCtrlMouseLButtonDown(this, x, y, modifiers))
        return true;
    const int32_t index = ControlPointToIndex(x, y);
    if (index == -1)
        return false;
    if (m_pListener)
        m_pListener->OnIxoCtrlIntValueChanged(this, index);
    return true;
}

void CIxoCtrlPageButton::BeforeForwardDrag(EIxoDragMessage message, int x, int y, int* effect) {
    switch (message) {
    case EIxoDragMessage::Enter:
        m_bDragOver = true;
        [[fallthrough]];
    case EIxoDragMessage::In:
        // Enter falls through to here so that OnIdle has a valid point from the first event of a
        // drag.
        m_sDragPoint = {x, y};
        if (effect)
            *effect = m_sParam.m_bDragSwitch ? 1 : 0;
        break;
    case EIxoDragMessage::Leave:
    case EIxoDragMessage::Receive:
        // A drop ends the hover just as leaving does; the next OnIdle then clears the timing
        // state.
        m_bDragOver = false;
        break;
    }
}

void CIxoCtrlPageButton::OnIdle(int32_t elapsed) {
    m_uElapsed += static_cast<uint32_t>(elapsed);
    if (!m_bDragOver || !m_sParam.m_bDragSwitch) {
        m_iHoverIndex = -1;
        m_uHoverStart = 0;
        m_bHoverArmed = false;
        return;
    }
    // While a drag is over the row the pointer is where the last drag event put it.
    const int32_t index = ControlPointToIndex(m_sDragPoint.x, m_sDragPoint.y);
    // A new tab restarts the wait. Between tabs the index is -1, which restarts it on every tick,
    // so a gap is never reported.
    if (index == -1 || index != m_iHoverIndex) {
        m_iHoverIndex = index;
        m_uHoverStart = m_uElapsed;
        m_bHoverArmed = true;
        return;
    }
    // The wait must exceed 800 ms: with 100 ms ticks, the report comes at 900. Unsigned
    // subtraction keeps the difference right when the clock wraps. Disarming gives one report per
    // rest; the drag must leave the tab or the row to arm it again.
    if (m_bHoverArmed && m_uElapsed - m_uHoverStart > kHoverSwitchMs) {
        m_bHoverArmed = false;
        if (m_pListener)
            m_pListener->OnIxoCtrlIntValueChanged(this, index);
    }
}

void CIxoCtrlPageButton::Draw(CIxoDrawContext* context) {
    if (!context || !m_bCreated || !m_bVisible)
        return;
    const int32_t w = IxoGetRectWidth(&m_sRect);
    const int32_t h = IxoGetRectHeight(&m_sRect);
    if (m_sParam.m_pBmpBack)
        context->CopyBmp(m_sRect.left, m_sRect.top, w, h, m_sParam.m_pBmpBack, m_sParam.m_iBackX,
                         m_sParam.m_iBackY);
    context->SetPenColor(m_sParam.m_uFrameColor);
    context->SetBrushColor(m_sParam.m_uSelectColor);
    const int32_t cw = m_sParam.m_iCharWidth;
    const int32_t ch = m_sParam.m_iCharHeight;
    // Centring halves each size separately: a tab 20 high with glyphs 9 high puts the text 10 - 4
    // = 6 pixels down.
    const int32_t textY = m_sParam.m_iTextY == -1 ? m_sRect.top + m_sParam.m_iTabHeight / 2 - ch / 2
                                                  : m_sRect.top + m_sParam.m_iTextY;
    const int32_t maxChars = GetMaxLabelChars();
    for (int32_t i = 0; i < m_iCount; ++i) {
        const tagIxoCtrlPageButtonItem& t = m_pItems[i];
        if (!t.m_bVisible)
            continue;
        CIxoBmp* font = m_sParam.m_pBmpFont;
        // The fill comes before the frame and label, which would otherwise be painted over.
        if (i == m_iValue) {
            context->FillRect(t.m_iLeft, m_sRect.top, m_sParam.m_iTabWidth, m_sParam.m_iTabHeight);
            if (m_sParam.m_pBmpSelFont)
                font = m_sParam.m_pBmpSelFont;
        }
        // Tested after the selection, so a disabled tab that is also selected gets the disabled
        // font.
        if (!t.m_bEnabled && m_sParam.m_pBmpDisableFont)
            font = m_sParam.m_pBmpDisableFont;
        const int32_t chars = static_cast<int32_t>(strnlen(t.m_acLabel, size_t(maxChars)));
        // Only the characters that fit are centred: 5 glyphs of 6 in a tab of 60 start at 30 - 15
        // = 15.
        const int32_t textX = m_sParam.m_iTextX == -1
                                  ? t.m_iLeft + m_sParam.m_iTabWidth / 2 - (chars * cw) / 2
                                  : t.m_iLeft + m_sParam.m_iTextX;
        context->FrameRect(t.m_iLeft, t.m_iTop, t.m_iRight - t.m_iLeft, t.m_iBottom - t.m_iTop);
        if (font && chars > 0)
            context->DrawBmpText(textX, textY, t.m_acLabel, chars, font, cw, ch);
    }
}

void CIxoCtrlPageButton::Erase(CIxoDrawContext* context) {
    // Unlike Draw, this does not test m_bVisible, so the background can be restored under a hidden
    // row.
    if (context && m_sParam.m_pBmpBack)
        context->CopyBmp(m_sRect.left, m_sRect.top, IxoGetRectWidth(&m_sRect),
                         IxoGetRectHeight(&m_sRect), m_sParam.m_pBmpBack, m_sParam.m_iBackX,
                         m_sParam.m_iBackY);
}
