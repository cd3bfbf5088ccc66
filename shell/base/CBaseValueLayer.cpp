/*
 * Draws small text badges beside the controls of another layer and repaints them when values
 * change. Create sizes three parallel arrays by the target's control count, so one index addresses
 * a control, its table record, its last drawn value, its dirty flag and its badge rectangle. Bus
 * messages either mark badges dirty or run UpdateParameter, which formats a value, places the
 * badge and hands it to DrawValue. Nothing is drawn until SetValueParameter has supplied a table.
 * UpdateParameter and the teardown take the value-layer semaphore, because both touch the target
 * pointer and the arrays.
 */
#include "CBaseValueLayer.h"
#include "CBaseWindow.h"
#include "CCustomControl.h"
#include "CIxoControl.h"
#include "CIxoOffscreenContext.h"
#include "CSemaphoreLock.h"
#include "CWindowManager.h"
#include "IxoUtil.h"
#include "SGlobal.h"
#include "ValueStrings.h"
#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {
constexpr int kFontBitmap = 4; // "LcdCharWhite", 6 x 9 cells
constexpr int kGlyphWidth = 6;
constexpr int kGlyphHeight = 9;
// The formatters pass this size to snprintf, so a badge text is cut at 31 characters plus the
// terminator.
constexpr size_t kOut = CBaseValueLayer::kBadgeTextSize;
} // namespace

CBaseValueLayer::~CBaseValueLayer() {
    FreeArrays();
}

// Runs from OnDestroy and again from the destructor, so the pointers are nulled and the count is
// zeroed. With a count of 0 the index checks elsewhere reject any index.
void CBaseValueLayer::FreeArrays() {
    IxoMemFree(m_piLastValue);
    IxoMemFree(m_pbDirty);
    IxoMemFree(m_psRect);
    m_piLastValue = nullptr;
    m_pbDirty = nullptr;
    m_psRect = nullptr;
    m_iCount = 0;
}

// m_bReady is set on the failing returns too, so it only says that creation is over; the return
// value says whether it worked.
bool CBaseValueLayer::Create(CBaseWindow* window, CBaseLayer* target) {
    m_ppBmp = g_sGlobal.m_apBmp;
    if (!target) {
        m_bReady = true;
        return false;
    }
    m_sWindowId.m_uLayerKind = LAYERKIND_VALUE;
    m_pTarget = target;
    const int32_t count = target->GetControlCount();
    if (count > 0) {
        m_piLastValue = static_cast<int32_t*>(IxoMemAlloc(sizeof(int32_t) * size_t(count)));
        m_pbDirty = static_cast<bool*>(IxoMemAlloc(sizeof(bool) * size_t(count)));
        m_psRect = static_cast<tagIxoRect*>(IxoMemAlloc(sizeof(tagIxoRect) * size_t(count)));
        if (!m_piLastValue || !m_pbDirty || !m_psRect) {
            FreeArrays();
            m_pTarget = nullptr;
            m_bReady = true;
            return false;
        }
        // A badge starts dirty because a control whose value is 0 equals the stored last value and
        // would otherwise be skipped on the first pass. The empty rectangle tells DrawValue that
        // there is no old badge to erase.
        for (int32_t i = 0; i < count; ++i) {
            m_piLastValue[i] = 0;
            m_pbDirty[i] = true;
            m_psRect[i] = {0, 0, 0, 0};
        }
    }
    m_iCount = count;
    // The overlay takes the target's own rectangle, so control coordinates serve as badge
    // coordinates without conversion.
    const tagIxoRect& r = target->GetRect();
    if (!CBaseLayer::Create(r.left, r.top, IxoGetRectWidth(&r), IxoGetRectHeight(&r), window)) {
        m_bReady = true;
        return false;
    }
    RegistToWindowManager();
    m_bReady = true;
    return true;
}

bool CBaseValueLayer::OnCreate() {
    UpdateParameter();
    return true;
}

bool CBaseValueLayer::OnDestroy() {
    WaitInitializing();
    // Leaving the window manager comes before freeing the arrays, since the message handler
    // indexes them.
    DeleteFromWindowManager();
    {
        // The inner block ends the lock's life before the base class teardown runs.
        CSemaphoreLock lock(g_sGlobal.m_pValueLayerSemaphore);
        FreeArrays();
        m_pValueParameter = nullptr;
        m_iValueParameterCount = 0;
        m_pTarget = nullptr;
    }
    return CBaseLayer::OnDestroy();
}

// The table is kept by pointer, not copied, so it must outlive its use here. A null table or a
// negative count gives a count of 0.
void CBaseValueLayer::SetValueParameter(const tagValueParameter* table, int32_t count) {
    m_pValueParameter = table;
    m_iValueParameterCount = table ? std::max(count, 0) : 0;
}

// Later calls of UpdateParameter return at once; badges already drawn stay as they are.
void CBaseValueLayer::ClearTargetLayer() {
    CSemaphoreLock lock(g_sGlobal.m_pValueLayerSemaphore);
    m_pTarget = nullptr;
}

void CBaseValueLayer::SetValuesDirty(bool dirty) {
    for (int32_t i = 0; i < m_iCount; ++i)
        m_pbDirty[i] = dirty;
}

const tagIxoRect* CBaseValueLayer::GetBadgeRect(int32_t i) const {
    return i >= 0 && i < m_iCount ? &m_psRect[i] : nullptr;
}

void CBaseValueLayer::OnMessageReceived(CWindowManager*, tagWindowMessage message,
                                        CWindowManagerListener* sender) {
    if (sender == this)
        return;
    switch (message.m_iId) {
    case WINMSG_CHANGE_PARAMETER:
    case WINMSG_RECEIVE_PARAMETER:
        // A program of -1 means that none is bound, so parameter messages are ignored even if they
        // also carry -1.
        if (m_iProgram != -1 && message.m_iP1 == m_iProgram)
            UpdateParameter();
        break;
    case WINMSG_UPDATE_VALUE_LAYER:
        // -1 marks the whole array, another number one badge, and numbers out of range are
        // ignored. This only sets flags; the drawing waits for the next UpdateParameter.
        if (message.m_iP1 == -1)
            SetValuesDirty(true);
        else if (message.m_iP1 >= 0 && message.m_iP1 < m_iCount)
            m_pbDirty[message.m_iP1] = true;
        break;
    case WINMSG_CHANGE_TARGET_PROGRAM:
        // The message names the library, the old program (m_iP3) and the new one (m_iP4). Badges
        // are marked dirty before the update, so they are redrawn even where both programs hold
        // the same value.
        if (message.m_iP1 == static_cast<int32_t>(m_sWindowId.m_uLibrary) &&
            message.m_iP3 == m_iProgram) {
            OnReceiveChangeTargetProgram(message.m_iP4);
            SetValuesDirty(true);
            UpdateParameter();
        }
        break;
    default:
        break;
    }
}

// For a control at left 10, top 20, right 50, bottom 40 and a badge 15 wide, code 4 centres it
// below at x = 10 + (40 - 15) / 2 = 22, y = 40. A code without a case goes to the right,
// bottom-aligned: x = 50, y = 40 - 11 = 29.
tagIxoPoint CBaseValueLayer::CalcBadgePosition(const tagIxoRect& c, int32_t w, int32_t code) {
    switch (code) {
    case 1:
        return {c.left - w, c.top};
    case 3:
    case 7:
        return {c.left, c.top - kBadgeHeight};
    case 4:
        return {c.left + (c.right - c.left - w) / 2, c.bottom};
    case 5:
        return {c.left, c.bottom - 2};
    case 6:
        return {c.left + (c.right - c.left - w) / 2, c.bottom - 5};
    case 8:
    case 10:
    case 11:
    case 12:
    case 13:
        return {c.left, c.bottom};
    case 9:
        return {c.right - 2, c.top + (c.bottom - c.top - kBadgeHeight) / 2};
    default:
        return {c.right, c.bottom - kBadgeHeight};
    }
}

void CBaseValueLayer::UpdateParameter() {
    CSemaphoreLock valueLock(g_sGlobal.m_pValueLayerSemaphore);
    // The pointers are tested only once the lock is held, because OnDestroy and ClearTargetLayer
    // null them under the same lock.
    if (!valueLock.IsHeld() || !m_pValueParameter || !m_pTarget)
        return;
    CSemaphoreLock drawLock(g_sGlobal.m_pSemaphore);
    if (!drawLock.IsHeld())
        return;
    // The table may be shorter than the target's control list: nothing is read past it.
    const int32_t count =
        std::min({m_iCount, m_iValueParameterCount, m_pTarget->GetControlCount()});
    for (int32_t i = 0; i < count; ++i) {
        const tagValueParameter& record = m_pValueParameter[i];
        if (!record.m_iEnabled || !record.m_pFormatter)
            continue;
        CIxoControl* control = m_pTarget->GetControl(i);
        CCustomControl* custom = m_pTarget->GetCustomControl(i);
        if (!control)
            continue;
        const int32_t v = custom ? custom->GetValue() : control->GetIntValue();
        // A hidden control has its badge erased once; clearing the flag keeps later passes from
        // erasing it again. A change of visibility alone does nothing here: the badge must also be
        // marked dirty.
        if (m_pbDirty[i] && !control->m_bVisible) {
            m_pbDirty[i] = false;
            tagIxoRect& old = m_psRect[i];
            if (m_pOffscreen && IxoGetRectWidth(&old) > 0)
                m_pOffscreen->ClearRect(old.left, old.top, IxoGetRectWidth(&old),
                                        IxoGetRectHeight(&old));
            CopyToWindow(&old, false);
            continue;
        }
        if (!control->m_bVisible || (v == m_piLastValue[i] && !m_pbDirty[i]))
            continue;
        m_pbDirty[i] = false;
        char text[kBadgeTextSize] = {};
        record.m_pFormatter(text, v, record.m_iUser);
        // Ends the text even if a formatter filled the whole buffer, so strlen cannot run past it.
        text[kBadgeTextSize - 1] = '\0';
        // "CNT" gives 6 * 3 + 3 = 21 pixels: two before the text and one after it. DrawValue
        // computes the same width again, so the two formulas must change together.
        const int32_t w = kGlyphWidth * static_cast<int32_t>(std::strlen(text)) + 3;
        const tagIxoPoint at = CalcBadgePosition(control->m_sRect, w, record.m_iPosition);
        DrawValue(i, at.x, at.y, text);
        m_piLastValue[i] = v;
    }
}

// Erases the old badge, paints the new one off screen and copies both areas to the window in one
// step.
void CBaseValueLayer::DrawValue(int32_t i, int32_t x, int32_t y, const char* text) {
    if (i < 0 || i >= m_iCount)
        return;
    const int32_t length = static_cast<int32_t>(strnlen(text, kBadgeTextSize - 1));
    const int32_t w = kGlyphWidth * length + 3;
    tagIxoRect& old = m_psRect[i];
    const bool hadOld = IxoGetRectWidth(&old) > 0;
    if (m_pOffscreen) {
        if (hadOld)
            m_pOffscreen->ClearRect(old.left, old.top, IxoGetRectWidth(&old),
                                    IxoGetRectHeight(&old));
        m_pOffscreen->SetBrushColor(kFillColor);
        m_pOffscreen->SetPenColor(kFrameColor);
        m_pOffscreen->FillRect(x, y, w, kBadgeHeight);
        m_pOffscreen->FrameRect(x, y, w, kBadgeHeight);
        // Without a font bitmap the box is still drawn, only without text.
        if (CIxoBmp* font = m_ppBmp ? m_ppBmp[kFontBitmap] : nullptr)
            m_pOffscreen->DrawBmpText(x + 2, y + 2, text, length, font, kGlyphWidth, kGlyphHeight);
    }
    // The copied area covers the old and the new badge. When "R10" becomes "R9" at the same place,
    // the width drops from 21 to 15, and the 6 columns just erased must still reach the window.
    tagIxoRect area{x, y, x + w, y + kBadgeHeight};
    if (hadOld) {
        area.left = std::min(area.left, old.left);
        area.top = std::min(area.top, old.top);
        area.right = std::max(area.right, old.right);
        area.bottom = std::max(area.bottom, old.bottom);
    }
    CopyToWindow(&area, false);
    old = {x, y, x + w, y + kBadgeHeight};
}

void CBaseValueLayer::GetDirectValue(char* out, int value, int user) {
    std::snprintf(out, kOut, "%d", value + user);
}

// Values are shifted down by one and clamped, so 0 and 1 both show "L63", 64 shows "CNT" and 127
// shows "R63".
void CBaseValueLayer::GetPanValue(char* out, int value, int) {
    const int v = std::clamp(value - 1, 0, 126);
    if (v == 63)
        std::snprintf(out, kOut, "CNT");
    else if (v < 63)
        std::snprintf(out, kOut, "L%d", 63 - v);
    else
        std::snprintf(out, kOut, "R%d", v - 63);
}

void CBaseValueLayer::GetPercentValue(char* out, int value, int user) {
    std::snprintf(out, kOut, "%d%%", value + user);
}

void CBaseValueLayer::GetFilterBalanceValue(char* out, int value, int) {
    std::snprintf(
        out, kOut, "%s",
        g_pStringsFilter1Balance[std::clamp(value, 0, kValueTextFilter1BalanceCount - 1)]);
}

// The test for 100 is made on the raw value, before user is added.
void CBaseValueLayer::GetArpGateTimeValue(char* out, int value, int user) {
    if (value == 100)
        std::snprintf(out, kOut, "TIE");
    else
        std::snprintf(out, kOut, "%d%%", value + user);
}

void CBaseValueLayer::GetArpStepVelocityValue(char* out, int value, int) {
    if (value == 0 || value == 128)
        std::snprintf(out, kOut, "KEY");
    else
        std::snprintf(out, kOut, "%d", value);
}

void CBaseValueLayer::GetLfoFrequencyValue(char* out, int value, int) {
    std::snprintf(out, kOut, "%sHz",
                  g_pStringLfoFrequency[std::clamp(value, 0, kValueTextLfoFrequencyCount - 1)]);
}

void CBaseValueLayer::GetVibratoIntValue(char* out, int value, int) {
    std::snprintf(out, kOut, "%dcent", g_aiValueTableVibratoInt[std::clamp(value, 0, 126)]);
}

// The table is indexed by distance from the centre 63, so the sign is written separately: 60 gives
// "-" and entry 3, while 63 gives entry 0 with no sign.
void CBaseValueLayer::GetFilterKeyTrkValue(char* out, int value, int) {
    int d = value - 63;
    const char* sign = d > 0 ? "+" : (d < 0 ? "-" : "");
    if (d < 0)
        d = -d;
    std::snprintf(out, kOut, "%s%s", sign,
                  g_pStringsFilterKeyTrack[std::clamp(d, 0, kValueTextFilterKeyTrackCount - 1)]);
}

// Integer division turns 0 to 127 into 0, and 128 into 1.
void CBaseValueLayer::GetFormantHoldValue(char* out, int value, int) {
    std::snprintf(out, kOut, "%d", value / 128);
}
