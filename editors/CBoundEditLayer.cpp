/*
 * Keeps an edit layer's controls in step with the parameters they are bound to. One index selects
 * the table row, its changed proc, the control and the custom control, so these lists must line
 * up. Loading and checking both read stored values and hand them to the procs, with writes and
 * modified notices switched off so that displaying a value doesn't count as an edit. A user's
 * choice goes the other way, through StoreChoice.
 */
#include "CBoundEditLayer.h"
#include "CBaseWindow.h"
#include "CCustomControl.h"
#include "CCustomEditText.h"
#include "CCustomLed.h"
#include "CIxoBmp.h"
#include "CIxoControl.h"
#include "CIxoOffscreenContext.h"
#include "SGlobal.h"
#include "ScreenGeometry.h"
#include <algorithm>
#include <cstdio>
#include <vector>

// Remembers the flags before clearing them, so guards can nest: an inner one restores "off" and
// only the outermost brings back the original state. The layer must outlive the guard.
CBoundEditLayer::WritesOff::WritesOff(CBaseLayer* layer)
    : m_pLayer(layer), m_bNotify(layer->m_bNotifyModified), m_bWrites(layer->m_bWritesEnabled) {
    layer->m_bNotifyModified = false;
    layer->m_bWritesEnabled = false;
}

CBoundEditLayer::WritesOff::~WritesOff() {
    m_pLayer->m_bWritesEnabled = m_bWrites;
    m_pLayer->m_bNotifyModified = m_bNotify;
}

// Each call counts as 30 ms. From zero, the tenth call reaches 300, which isn't yet over the
// limit; the eleventh makes 330 and activates the window.
void CBoundEditLayer::CountDragHover() {
    constexpr int32_t kTickMs = 30;
    constexpr int32_t kHoverMs = 300;
    if (!m_bDragInside || m_iDragHoverTime < 0)
        return;
    m_iDragHoverTime += kTickMs;
    if (m_iDragHoverTime > kHoverMs) {
        SendWindowActivateMessage();
        m_iDragHoverTime = -1; // a move starts the count again
    }
}

// The table and procs are kept by pointer, so they must outlive the layer. Both need count
// entries; a null proc marks a row without a handler.
bool CBoundEditLayer::CreateBound(CBaseWindow* window, int32_t w, int32_t h,
                                  const tagControlParameter* table, const ChangedProc* procs,
                                  int32_t count) {
    m_ppBmp = g_sGlobal.m_apBmp;
    m_sWindowId.m_uLayerKind = LAYERKIND_LAYER;
    m_pTable = table;
    m_pProcs = procs;
    m_iTableCount = count;
    SetControlBinding(table, procs, count);
    const bool created = CBaseLayer::Create(0, 0, w, h, window);
    if (created)
        RegistToWindowManager();
    m_bReady = true;
    return created;
}

void CBoundEditLayer::AddBound(CIxoControl* control, CCustomControl* custom) {
    control->m_pListener = this;
    AddControl(control, false);
    AddCustomControl(custom);
    control->Show(false);
}

// Runs every bound proc, even where the control already shows the stored value.
void CBoundEditLayer::LoadValues() {
    const WritesOff off(this);
    RunChangedProcs(false);
}

void CBoundEditLayer::CheckParameter() {
    const WritesOff off(this);
    RunChangedProcs(true);
}

void CBoundEditLayer::RunChangedProcs(bool changedOnly) {
    for (int32_t i = 0; i < m_iTableCount; ++i) {
        if (!m_pTable[i].m_iBound || !m_pProcs[i])
            continue;
        CCustomControl* custom = GetCustomControl(i);
        // Without a custom control there is no shown value to compare, so only a full load runs
        // this row's proc.
        if (changedOnly && !custom)
            continue;
        const int32_t stored = ReadControl(i);
        // LEDs skip the comparison because they hold 1 or 0, not the parameter. A lit LED standing
        // for 3 reads 1, which would wrongly match a newly stored 1.
        if (changedOnly && stored == custom->GetValue() &&
            custom->GetControlType() != CUSTOMCTRL_LED)
            continue;
        m_pProcs[i](CIxoWindowLayer::GetControl(i), stored, this);
    }
}

void CBoundEditLayer::DrawControls(CIxoBmp* background, int32_t logoRight, bool now) {
    if (!m_bRefreshAll) {
        UpdateAllControls(false, now);
        return;
    }
    m_bRefreshAll = false;
    CIxoOffscreenContext* context = GetOffscreenContext();
    if (context && background)
        context->CopyBmp(0, 0, GetWidth(), GetHeight(), background, 0, 0);
    if (context)
        DrawLogo(context, logoRight);
    // The background has just covered the controls, so even unchanged ones must be drawn again.
    SetControlsDirty(true);
    UpdateAllControls(false, false);
    CopyToWindow(now);
}

// With texts, value indexes the array and must lie within it. Without, the number shown is
// one-based: 0 reads "1".
void CBoundEditLayer::StoreChoice(CIxoControl* control, CCustomEditText* field, int32_t value,
                                  const char (*texts)[kValueTextSize]) {
    field->SetValue(value);
    char text[kTextSize];
    if (texts)
        std::snprintf(text, sizeof text, "%s", texts[value]);
    else
        std::snprintf(text, sizeof text, "%d", value + 1);
    field->SetPtrValue(text, true);
    SetControlParameter(control, value);
    Modified();
}

void CBoundEditLayer::DestroyControls() {
    WaitInitializing();
    DeleteFromWindowManager();
    m_bReady = false;
    // Pointers are collected before the list is emptied, since afterwards the controls could no
    // longer be found to destroy.
    std::vector<CIxoControl*> controls;
    for (int32_t i = 0; i < GetControlCount(); ++i)
        if (CIxoControl* control = CIxoWindowLayer::GetControl(i))
            controls.push_back(control);
    RemoveAllControls();
    for (CIxoControl* control : controls)
        control->Destroy();
}

void CBoundEditLayer::LightLed(CCustomLed* leds, int32_t count, int32_t value, int32_t max) {
    // An excessive value lights the top LED: with max 3, 5 becomes 3. If no LED carries the value,
    // all go dark.
    value = std::clamp(value, 0, max);
    for (int32_t i = 0; i < count; ++i)
        leds[i].SetValue(leds[i].GetLedParam().m_iValue == value ? 1 : 0);
}

// The reverse of LightLed: gives the first lit LED's parameter value, or -1 when none is lit.
int32_t CBoundEditLayer::LitLed(CCustomLed* leds, int32_t count) {
    for (int32_t i = 0; i < count; ++i)
        if (leds[i].GetValue())
            return leds[i].GetLedParam().m_iValue;
    return -1;
}

bool CBoundEditLayer::OnIxoMouseMove(CIxoMouse*, int32_t x, int32_t y, int32_t) {
    PointAtBackground(x, y);
    return false;
}
