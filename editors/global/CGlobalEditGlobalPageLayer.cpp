/*
 * Fills the page from the global parameter table and keeps its fields in step with the global
 * record. The table's entry number is the common key: it indexes the label and field arrays, and
 * EntryOf turns a control back into it. Edits run from the control callbacks through
 * OnValueChanged, which clamps, stores and broadcasts. Display runs the other way: OnValueDraw
 * reads the record and formats the text, called for every entry by ValueInitialize and for stale
 * ones by CheckParameter when a change message arrives. Painting waits for OnTimer, which passes
 * on the flag that Refresh raises.
 */
#include "CGlobalEditGlobalPageLayer.h"
#include "DisposeOwned.h"

#include "AppBitmaps.h"
#include "CBaseWindow.h"
#include "CCustomBitmapList.h"
#include "CCustomEditText.h"
#include "CCustomStaticText.h"
#include "CIxoBmp.h"
#include "CIxoOffscreenContext.h"
#include "CIxoPopupMenu.h"
#include "CSemaphoreLock.h"
#include "CWindowManager.h"
#include "IxoUtil.h"
#include "SGlobal.h"

#include <algorithm>

namespace {

// Where the page lies in the library window.
constexpr int32_t kPageX = 28;
// Added with kPageX to a field's rectangle when its popup is placed, since that rectangle is
// relative to the page.
constexpr int32_t kPageY = 176;
constexpr int32_t kLabelColumns = 24;
// Shown, not changed, here.
constexpr int kReadOnlyEntries[] = {10, 11, 13, 21};

// Accepts null, so a table lookup can be passed straight in. Headings (kind 0) and entries with a
// negative type carry no value and fail here.
bool IsParameter(const tagGlobalParameter* p) {
    return p && p->kind == 1 && p->type >= 0;
}

// Looks at the low byte of flags only; the next byte is the grid switch read in OnCreate. The
// pointer must not be null.
bool HasPopup(const tagGlobalParameter* p) {
    return (p->flags & 0xFF) != 0;
}

} // namespace

CGlobalEditGlobalPageLayer::CGlobalEditGlobalPageLayer() {
    m_sWindowId.m_uLayerKind = LAYERKIND_GLOBAL_PARAM;
}

CGlobalEditGlobalPageLayer::~CGlobalEditGlobalPageLayer() = default;

bool CGlobalEditGlobalPageLayer::OnCreate() {
    m_ppBmp = g_sGlobal.m_apBmp;
    RegistToWindowManager();
    CIxoBmp* back = AppBitmap("BG_GlobalEdit");
    for (int i = 0; i < kGlobalParameterCount; ++i) {
        const tagGlobalParameter* p = GetGlobalParameterPtr(i);
        // The second byte of flags chooses the unit of column and row: grid cells when it is
        // nonzero, pixels otherwise. Column 2, row 3 on the grid gives x = 2 * 245 = 490 and y = 3
        // * 14 = 42.
        const bool grid = ((p->flags >> 8) & 0xFF) != 0;
        // One coordinate of -1 is enough to leave the label unplaced. It is still created, at 0,0
        // and hidden, because later loops use the arrays by entry number without testing for gaps.
        const bool placed = p->column != -1 && p->row != -1;
        int32_t x = 0, y = 0;
        if (placed) {
            x = grid ? p->column * kColumnWidth : p->column;
            y = grid ? p->row * kRowHeight : p->row;
        }
        const bool heading = p->kind == 0;
        const tagCustomStaticTextParam label = {
            x,
            y,
            kLabelColumns,
            AppBitmap(heading ? "LcdCharStrong" : "LcdCharWhite"),
            back,
            AppBitmap(heading ? "LcdCharStrongDim" : "LcdCharWhiteDim")};
        m_apLabel[i] = std::make_unique<CCustomStaticText>();
        // The page lies inside the editor's background: each control reads it at its own
        // place there (set before Create, which takes it).
        m_apLabel[i]->SetBackOffset(false, x + kPageBackX, y + kPageBackY);
        m_apLabel[i]->Create(&label, m_iNextControlId++, 0);
        m_apLabel[i]->m_pListener = this;
        AddControl(m_apLabel[i].get(), false);
        AddCustomControl(m_apLabel[i].get());
        if (placed)
            m_apLabel[i]->Show(false);
        else
            m_apLabel[i]->Hide(false);

        // An explicit value position counts only when both coordinates are given; otherwise the
        // field sits 147 to the right of its label on the same line. With valueX 200 and valueY
        // 221 the field goes to 172, 100.
        const int32_t vx = (p->valueX == -1 || p->valueY == -1) ? x + kValueOffset : p->valueX - 28;
        const int32_t vy = (p->valueX == -1 || p->valueY == -1) ? y : p->valueY - 121;
        // The lower bound keeps the division below from meeting zero, the upper bound keeps its
        // result at 1 or more. A range of 0 to 10 gives 150 / 10 = 15, a range of 0 to 1000 is cut
        // to 150 and gives 1.
        const int32_t span = std::clamp(p->max - p->min, 1, 150);
        const tagCustomEditTextParam value = {vx,
                                              vy,
                                              AppBitmap("LcdCharWhiteBack"),
                                              back,
                                              std::clamp(p->valueWidth, 1, 32),
                                              p->min,
                                              p->max,
                                              AppBitmap("LcdCharWhiteSelected"),
                                              150 / span,
                                              AppBitmap("LcdCharWhiteDim")};
        m_apValue[i] = std::make_unique<CCustomEditText>();
        m_apValue[i]->SetBackOffset(false, vx + kPageBackX, vy + kPageBackY);
        m_apValue[i]->Create(&value, m_iNextControlId++, 0);
        m_apValue[i]->m_pListener = this;
        AddControl(m_apValue[i].get(), false);
        AddCustomControl(m_apValue[i].get());
        // A width of 0 in the table means no value field. The clamp above still hands Create a
        // width of 1, so visibility has to be decided from the table and not from the control.
        if (p->valueWidth != 0)
            m_apValue[i]->Show(false);
        else
            m_apValue[i]->Hide(false);
    }
    const tagCustomBitmapListParam velocity = {45, 150, AppBitmap("BitmapListVelocityCurve"), back,
                                               9};
    // The picture only mirrors entry kVelocityEntry. EntryOf does not search it, so the page's
    // callbacks ignore events that come from it.
    m_pVelocity = std::make_unique<CCustomBitmapList>();
    m_pVelocity->SetBackOffset(false, 45 + kPageBackX, 150 + kPageBackY);
    m_pVelocity->Create(&velocity, m_iNextControlId++, 0);
    m_pVelocity->m_pListener = this;
    AddControl(m_pVelocity.get(), false);
    AddCustomControl(m_pVelocity.get());
    m_pVelocity->Show(true);

    for (int i : kReadOnlyEntries)
        m_apValue[i]->SetEnabled(false);
    // Needs every label, field and the picture to exist, so it follows all the creation above; the
    // page is marked ready last.
    ValueInitialize();
    Refresh();
    m_bReady = true;
    return true;
}

// Leaving the window manager comes before the controls go, so that no change message reaches
// CheckParameter with its fields gone. The control lists were given raw pointers, so they are
// emptied before the owners destroy the controls.
bool CGlobalEditGlobalPageLayer::OnDestroy() {
    WaitInitializing();
    DeleteFromWindowManager();
    m_bReady = false;
    RemoveAllControls();
    RemoveAllCustomControls();
    for (int i = 0; i < kGlobalParameterCount; ++i) {
        DisposeOwned(m_apLabel[i]);
        DisposeOwned(m_apValue[i]);
    }
    DisposeOwned(m_pVelocity);
    return CGlobalBaseLayer::OnDestroy();
}

// Returns 0 for an entry without a parameter, which looks the same as a stored 0; callers that
// must tell them apart test IsParameter first.
int CGlobalEditGlobalPageLayer::GetGlobalParameter(int entry) {
    const tagGlobalParameter* p = GetGlobalParameterPtr(entry);
    return IsParameter(p) ? GetGlobalParameter(p->type, p->index) : 0;
}

void CGlobalEditGlobalPageLayer::SetGlobalParameter(int entry, int value) {
    const tagGlobalParameter* p = GetGlobalParameterPtr(entry);
    if (IsParameter(p))
        SetGlobalParameter(p->type, p->index, value);
}

void CGlobalEditGlobalPageLayer::OnValueChanged(int entry, int value) {
    const tagGlobalParameter* p = GetGlobalParameterPtr(entry);
    if (!IsParameter(p))
        return;
    // Clamping comes before the comparison with the old value. With a maximum of 127 already
    // stored, a request for 200 becomes 127 and sends no message.
    value = std::clamp(value, p->min, p->max);
    const int old = GetGlobalParameter(entry);
    SetGlobalParameter(entry, value);
    if (value != old && g_sGlobal.m_pWindowManager)
        g_sGlobal.m_pWindowManager->SendMessageToAllWindow(
            ::SetWindowMessage(WINMSG_CHANGE_GLOBAL_PARAMETER, -1, -1, -1), this);
}

// Sets both the number and its text: CheckParameter later compares the number held by the field
// with the record, so the two must be updated together. The zeroed buffer leaves an empty text if
// no label is written.
void CGlobalEditGlobalPageLayer::OnValueDraw(int entry) {
    const tagGlobalParameter* p = GetGlobalParameterPtr(entry);
    if (!IsParameter(p) || !m_apValue[entry])
        return;
    const int value = GetGlobalParameter(entry);
    char text[40] = {};
    GetGlobalParameterValueLabel(text, entry, value, sizeof text);
    m_apValue[entry]->SetValue(value);
    m_apValue[entry]->SetPtrValue(text, true);
}

// Notification of modification is off while the controls are filled, because these values come
// from the record and are not edits. Hidden labels are given no text.
void CGlobalEditGlobalPageLayer::ValueInitialize() {
    m_bNotifyModified = false;
    for (int i = 0; i < kGlobalParameterCount; ++i) {
        if (m_apLabel[i]->m_bVisible)
            m_apLabel[i]->SetPtrValue(const_cast<char*>(GetGlobalParameterPtr(i)->label), true);
        OnValueDraw(i);
    }
    m_pVelocity->SetValue(GetGlobalParameter(kVelocityEntry), true);
    m_bNotifyModified = true;
}

// Redraws only the fields whose held number differs from the record, so an unrelated change costs
// little. The picture is set regardless. Writes stay disabled for the whole pass and are enabled
// again at its end.
void CGlobalEditGlobalPageLayer::CheckParameter() {
    m_bWritesEnabled = false;
    for (int i = 0; i < kGlobalParameterCount; ++i)
        if (IsParameter(GetGlobalParameterPtr(i)) &&
            m_apValue[i]->GetValue() != GetGlobalParameter(i))
            OnValueDraw(i);
    m_pVelocity->SetValue(GetGlobalParameter(kVelocityEntry), true);
    m_bWritesEnabled = true;
}

void CGlobalEditGlobalPageLayer::OnMessageReceived(CWindowManager*, tagWindowMessage message,
                                                   CWindowManagerListener*) {
    if (message.m_iId == WINMSG_CHANGE_GLOBAL_PARAMETER ||
        message.m_iId == WINMSG_CHANGE_BANK_PARAMETER)
        CheckParameter();
}

// The cast makes the comparison between pointers to the same base class. Labels and the velocity
// picture are not searched and give -1, which callers take as not theirs.
int CGlobalEditGlobalPageLayer::EntryOf(const CIxoControl* control) const {
    for (int i = 0; i < kGlobalParameterCount; ++i)
        if (control == static_cast<const CIxoControl*>(m_apValue[i].get()))
            return i;
    return -1;
}

void CGlobalEditGlobalPageLayer::OnIxoCtrlIntValueChanged(CIxoControl* control, int32_t value) {
    const int entry = EntryOf(control);
    if (entry < 0)
        return;
    // The control reports its internal integer; the field converts it to a parameter value before
    // it is clamped and stored.
    OnValueChanged(entry, m_apValue[entry]->ConvertFromIntValue(value));
    Modified();
}

bool CGlobalEditGlobalPageLayer::OnIxoCtrlMouseLButtonDown(CIxoControl* control, int32_t, int32_t,
                                                           int32_t) {
    const int entry = EntryOf(control);
    if (entry < 0)
        return false;
    // An edit still open in another field is closed before the popup opens and before the current
    // value is read.
    for (const std::unique_ptr<CCustomEditText>& field : m_apValue)
        if (field->IsEditing())
            field->LeaveEdit();
    const tagGlobalParameter* p = GetGlobalParameterPtr(entry);
    // False lets the control go on with the click itself, as the fields changed by dragging need.
    if (!HasPopup(p))
        return false;
    CIxoPopupMenu menu;
    menu.Create(0);
    const int current = GetGlobalParameter(entry);
    for (int v = p->min; v <= p->max; ++v) {
        char text[40] = {};
        // Values for which the table has no label are left out, so the menu can have fewer items
        // than the range has values.
        if (!GetGlobalParameterValueLabel(text, entry, v, sizeof text))
            continue;
        const int32_t index = menu.GetItemCount();
        menu.InsertItem(index, v, text);
        if (index == current)
            menu.CheckItem(index, true);
    }
    tagIxoRect rect{};
    control->GetRect(&rect);
    const int32_t chosen =
        menu.TrackPopup(rect.left + kPageX, rect.top + kPageY, GetBaseWindow(), current);
    // A negative result stores nothing and does not mark the library modified, but the click still
    // counts as handled because the popup has used it.
    if (chosen >= 0) {
        OnValueChanged(entry, chosen);
        Modified();
    }
    menu.Destroy();
    return true;
}

// With force unset, only controls with an update pending are painted. Entries that yield no
// control are skipped.
void CGlobalEditGlobalPageLayer::UpdateAllControls(bool force, bool now) {
    // Hidden controls first, so nothing hidden paints over a visible one.
    for (int pass = 0; pass < 2; ++pass)
        for (int32_t i = 0; i < GetCustomControlCount(); ++i)
            if (CIxoControl* c = GetCustomControl(i)->GetIxoControl();
                c && c->m_bVisible == (pass == 1) && (force || c->IsUpdatePending()))
                c->Update(force, now);
}

void CGlobalEditGlobalPageLayer::OnTimer() {
    // Held until the function returns, so the idle work and the drawing happen under one lock.
    CSemaphoreLock lock(g_sGlobal.m_pSemaphore);
    for (const std::unique_ptr<CCustomEditText>& field : m_apValue)
        if (field->m_bVisible)
            field->OnIdle(30);
    DrawPage(m_bRefresh);
}
