/*
 * Draws a two-line caption and value box on an overlay layer, at a fixed place or beside a
 * control, and fades it out once hidden. The setters only store text, geometry and flags; OnTimer
 * turns that state into pixels, so a change shows at the next tick. Drawing works out the width
 * before the position, paints offscreen and then copies to the window, while m_sLastRect carries
 * the drawn area to the next tick for erasing.
 */
#include "CMessageWindowLayer.h"
#include "CIxoControl.h"
#include "CIxoOffscreenContext.h"
#include "CSemaphoreLock.h"
#include "SGlobal.h"
#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {
constexpr int kFontBitmap = 4; // "LcdCharWhite", 6 x 9 cells
constexpr int kGlyphWidth = 6;
constexpr int kGlyphHeight = 9;
} // namespace

bool CMessageWindowLayer::Create(CIxoWindow* window, int32_t w, int32_t h,
                                 const tagMessageWindowParam* param) {
    m_ppBmp = g_sGlobal.m_apBmp;
    m_iLayerWidth = w;
    m_iLayerHeight = h;
    if (param) {
        m_iX = param->m_iX;
        m_iY = param->m_iY;
        m_iWidth = param->m_iWidth == 0 ? kDefaultWidth : param->m_iWidth;
        m_iHeight = param->m_iHeight == 0 ? kDefaultHeight : param->m_iHeight;
        m_bBeside = param->m_bBeside != 0;
        m_bAutoWidth = param->m_bAutoWidth != 0;
        m_iTimeOut = param->m_iTimeOut == 0 ? kDefaultTimeOut : param->m_iTimeOut;
        m_pControl = param->m_pControl;
    }
    return CIxoWindowLayer::Create(0, 0, w, h, window);
}

void CMessageWindowLayer::SetMessage(const char* caption, const char* value) {
    CSemaphoreLock lock(g_sGlobal.m_pSemaphore);
    if (!lock.IsHeld())
        return;
    // Null becomes an empty line, and text beyond 31 characters is cut to leave room for the
    // terminator.
    std::snprintf(m_acCaption, sizeof(m_acCaption), "%s", caption ? caption : "");
    std::snprintf(m_acValue, sizeof(m_acValue), "%s", value ? value : "");
}

void CMessageWindowLayer::SetWindowPosition(int32_t x, int32_t y, int32_t w, int32_t h) {
    CSemaphoreLock lock(g_sGlobal.m_pSemaphore);
    if (!lock.IsHeld())
        return;
    m_iX = x;
    m_iY = y;
    m_iWidth = w == 0 ? kDefaultWidth : w;
    m_iHeight = h == 0 ? kDefaultHeight : h;
}

int32_t CMessageWindowLayer::CalcWindowWidth() const {
    if (!m_bAutoWidth)
        return m_iWidth;
    const size_t longer = std::max(std::strlen(m_acCaption), std::strlen(m_acValue));
    // The 12 leaves 6 pixels on either side of the text: 10 characters give 6 * 10 + 12 = 72.
    return kGlyphWidth * static_cast<int32_t>(longer) + 12;
}

void CMessageWindowLayer::CalcWindowPosition(int32_t w, int32_t* x, int32_t* y) const {
    if (!m_bBeside || !m_pControl) {
        *x = m_iX;
        *y = m_iY;
        return;
    }
    // The control's rectangle in this layer's coordinates.
    tagIxoPoint topLeft{m_pControl->m_sRect.left, m_pControl->m_sRect.top};
    tagIxoPoint bottomRight{m_pControl->m_sRect.right, m_pControl->m_sRect.bottom};
    // A control's rectangle is relative to its own layer, so one at left 10 in a layer at 40
    // becomes 50 when this layer starts at 0.
    if (m_pControl->m_pLayer && m_pControl->m_pLayer != this) {
        const tagIxoRect& from = m_pControl->m_pLayer->GetRect();
        const int32_t dx = from.left - m_sRect.left;
        const int32_t dy = from.top - m_sRect.top;
        topLeft = {topLeft.x + dx, topLeft.y + dy};
        bottomRight = {bottomRight.x + dx, bottomRight.y + dy};
    }
    *y = topLeft.y;
    if (topLeft.y + m_iHeight > m_iLayerHeight)
        *y = m_iLayerHeight - m_iHeight;
    *x = bottomRight.x + 6;
    // Without room on the right the box flips to the left: with w 72, a control spanning 260 to
    // 300 in a 350-wide layer would need 378, so x becomes 260 - 72 - 6 = 182.
    if (bottomRight.x + 6 + w > m_iLayerWidth)
        *x = topLeft.x - w - 6;
}

void CMessageWindowLayer::ClearLastBox(bool copy) {
    const int32_t w = IxoGetRectWidth(&m_sLastRect);
    const int32_t h = IxoGetRectHeight(&m_sLastRect);
    if (w <= 0 || h <= 0)
        return;
    if (m_pOffscreen)
        m_pOffscreen->ClearRect(m_sLastRect.left, m_sLastRect.top, w, h);
    if (copy)
        CopyToWindow(m_sLastRect.left, m_sLastRect.top, w, h, false);
}

void CMessageWindowLayer::DrawMessageWindow(int32_t opacity) {
    const int32_t w = CalcWindowWidth();
    int32_t x = 0, y = 0;
    CalcWindowPosition(w, &x, &y);
    const bool moved =
        x != m_sLastRect.left || y != m_sLastRect.top || w != IxoGetRectWidth(&m_sLastRect);
    // Must run before m_sLastRect is overwritten below. A box that stays put is cleared offscreen
    // only, as the final copy brings the redrawn pixels to the window.
    ClearLastBox(moved);
    m_iLastOpacity = opacity;
    m_sLastRect = {x, y, x + w, y + m_iHeight};
    if (!m_pOffscreen)
        return;
    const uint32_t a = static_cast<uint32_t>(opacity);
    m_pOffscreen->SetBrushColor(((a * 220 / 255) << 24) | 0x300000u);
    m_pOffscreen->SetPenColor((a << 24) | 0xFFFFFFu);
    m_pOffscreen->FillRect(x, y, w, m_iHeight);
    m_pOffscreen->FrameRect(x, y, w, m_iHeight);
    if (CIxoBmp* font = m_ppBmp ? m_ppBmp[kFontBitmap] : nullptr) {
        m_pOffscreen->DrawBmpText(x + 6, y + 5, m_acCaption, kTextSize, font, kGlyphWidth,
                                  kGlyphHeight);
        m_pOffscreen->DrawBmpText(x + 6, y + 18, m_acValue, kTextSize, font, kGlyphWidth,
                                  kGlyphHeight);
    }
    CopyToWindow(x, y, w, m_iHeight, false);
}

void CMessageWindowLayer::OnTimer() {
    CSemaphoreLock lock(g_sGlobal.m_pSemaphore);
    if (!lock.IsHeld())
        return;
    if (m_bShowing) {
        DrawMessageWindow(255);
        m_bDrawn = true;
        // Reloaded on every shown tick, so a fade starts from the full timeout; a box hidden
        // before its first tick is never drawn.
        m_iCountdown = m_iTimeOut;
    } else if (m_iCountdown > 0) {
        m_iCountdown = std::max(m_iCountdown - kTickMs, 0);
        // With a 200 ms timeout the first fading tick leaves 170 and draws at 170 * 255 / 200 =
        // 216; the seventh reaches 0, and the tick after that erases the box.
        DrawMessageWindow(m_iTimeOut > 0 ? m_iCountdown * 255 / m_iTimeOut : 0);
    } else if (m_bDrawn) {
        ClearLastBox(true);
        m_bDrawn = false;
    }
}
