// The timbre editor's layer: creation, value transformations, edit paths and refresh.
#include "CTimbreEditLayer.h"

#include "CIxoOffscreenContext.h"
#include "CIxoPopupMenu.h"
#include "CMidiManager.h"
#include "CProgram.h"
#include "CSemaphoreLock.h"
#include "CTimbreEditWindow.h"
#include "CWindowManager.h"
#include "ParamFuncProg.h"
#include "SGlobal.h"
#include "ScreenGeometry.h"
#include <algorithm>
#include <cstring>

namespace {

// True for the six patch source fields, 84 to 89; the destination fields start at 90 and need no
// table.
bool IsPatchSource(int32_t i) {
    return i >= CTimbreEditLayer::kPatchSourceField && i < CTimbreEditLayer::kPatchSourceField + 6;
}
} // namespace

CTimbreEditLayer::~CTimbreEditLayer() = default;

// Turns the row slots of the control table into record rows for this timbre and mode, then binds
// the controls and creates the layer. The caller sets m_iMode first, because the rows are chosen
// here and are not looked up again.
bool CTimbreEditLayer::Create(CTimbreEditWindow* window) {
    m_pTimbreWindow = window;
    m_ppBmp = g_sGlobal.m_apBmp;
    m_sWindowId.m_uLayerKind = LAYERKIND_LAYER;
    // Resolve the row slots now, so the base binding works on rows.
    const int32_t mode = std::clamp(m_iMode, 0, 1);
    const int32_t timbre = window ? window->Timbre() : 0;
    // Each mode owns four consecutive table entries, one for each timbre: timbre 2 in mode 1 uses
    // entry 6. An entry outside the table leaves its slots at -1.
    const int32_t entry = timbre + 4 * mode;
    for (int s = 0; s < kRowSlotCount; ++s)
        m_aiRow[s] = entry >= 0 && entry < kGroupTableSize ? sm_iParamGroupTable[entry][s] : -1;
    for (int i = 0; i < kControlCount; ++i) {
        // The binding is copied because the control table is shared by all timbre layers, while
        // the rows differ from one to another. A control whose slot has no row becomes unbound, so
        // it reads as 0 and its writes are dropped.
        m_asBinding[i] = sm_asControl.m_asBinding[i];
        const int32_t row = GetRow(m_asBinding[i].m_iRow);
        m_asBinding[i].m_iRow = row;
        if (row < 0)
            m_asBinding[i].m_iBound = 0;
    }
    SetControlBinding(m_asBinding, sm_asControl.m_apChanged.data(), kControlCount);
    const bool created = CBaseLayer::Create(0, 0, kWidth, kHeight, window);
    if (created)
        RegistToWindowManager();
    m_bReady = true;
    return created;
}

// Makes the controls first, then the menus, and only then loads the values, since the change
// handlers run by ValueInitialize work on finished controls.
bool CTimbreEditLayer::OnCreate() {
    m_iControlCounter = 0;
    if (!MakeControls())
        return false;
    for (int m = 0; m < kMenuCount; ++m) {
        m_apMenu[m] = new CIxoPopupMenu();
        m_apMenu[m]->Create(0);
    }
    FillMenus();
    SetLedValue(Led(kOsc1ModLed), CBaseLayer::GetControlParameter(kOsc1ModLed));
    m_sName.Hide(false);
    Knob(kBendKnob)->Hide(false);
    // This has to precede ValueInitialize: the oscillator panel switch does nothing while the flag
    // is false, so the first values would not choose a panel.
    if (m_pTimbreWindow)
        m_pTimbreWindow->m_bLayerReady = true;
    ValueInitialize();
    Refresh();
    if (m_pBaseWindow)
        m_pBaseWindow->m_bTimerDraw = true;
    return true;
}

// Leaves the message bus before anything is taken apart, so no parameter message reaches a layer
// without controls.
bool CTimbreEditLayer::OnDestroy() {
    WaitInitializing();
    DeleteFromWindowManager();
    if (m_pTimbreWindow)
        m_pTimbreWindow->m_bLayerReady = false;
    {
        // OnTimer draws under the same semaphore, so the controls and menus can't vanish in the
        // middle of a redraw. The menus were allocated in OnCreate and are freed here.
        CSemaphoreLock lock(g_sGlobal.m_pSemaphore);
        RemoveAllCustomControls();
        RemoveAllControls();
        for (CIxoPopupMenu*& menu : m_apMenu) {
            if (menu)
                menu->Destroy();
            delete menu;
            menu = nullptr;
        }
    }
    return CBaseLayer::OnDestroy();
}

// Draws either the pending control updates or, after Refresh, the whole layer.
void CTimbreEditLayer::OnTimer() {
    CSemaphoreLock lock(g_sGlobal.m_pSemaphore);
    // A tick that doesn't get the lock draws nothing. m_bRefresh stays set, so a requested full
    // redraw waits for a later tick.
    if (!lock.IsHeld())
        return;
    m_sName.OnIdle(30);
    if (!m_bRefresh) {
        UpdateAllControls(false, true);
        return;
    }
    m_bRefresh = false;
    CIxoOffscreenContext* context = GetOffscreenContext();
    if (context && m_pBackground)
        context->CopyBmp(0, 0, GetWidth(), GetHeight(), m_pBackground, 0, 0);
    if (context)
        DrawLogo(context, GetWidth());
    // The background copy has painted over the controls, so each visible one is marked for drawing
    // again, while hidden ones lose their mark and stay out of the picture.
    for (int32_t i = 0; i < GetControlCount(); ++i)
        if (CIxoControl* control = CIxoWindowLayer::GetControl(i))
            control->m_bNeedDraw = control->m_bVisible;
    UpdateAllControls(false, false);
    CopyToWindow(false);
}

void CTimbreEditLayer::UpdateAllControls(bool force, bool now) {
    // Controls that share a place: the hidden ones first, so the shown one paints last.
    for (int pass = 0; pass < 2; ++pass)
        for (int32_t i = 0; i < GetControlCount(); ++i)
            if (CIxoControl* control = CIxoWindowLayer::GetControl(i))
                if (control->m_bVisible == (pass == 1) && (force || control->IsUpdatePending()))
                    control->Update(force, now);
}

// Converts the record's numbering into the one the fields show; SetControlParameter does the
// reverse. An unbound control reads as 0.
int CTimbreEditLayer::GetControlParameter(int32_t i) {
    if (i < 0 || i >= kControlCount || !m_asBinding[i].m_iBound)
        return 0;
    int v = CBaseLayer::GetControlParameter(i);
    // The wave list has no separate entry for stored 8. It shows as 7, and SetControlParameter
    // writes a chosen 7 back as 8.
    if (i == kOsc1WaveField && v > 6)
        v = 7;
    // A stored source outside the 16 table entries shows as 0 rather than indexing past the table.
    if (IsPatchSource(i))
        v = v >= 0 && v < 16 ? sg_aiPatchSourceTableFrom7460[v] : 0;
    return v;
}

void CTimbreEditLayer::SetControlParameter(CIxoControl* control, int32_t value) {
    const int32_t i = GetControlIndex(control);
    // The index alone is not enough: the control found at that index must be this very one, or the
    // value would go to another control's row.
    if (i < 0 || i >= kControlCount || CIxoWindowLayer::GetControl(i) != control ||
        !m_asBinding[i].m_iBound)
        return;
    if (i == kOsc1WaveField && value > 6)
        value = 8;
    if (IsPatchSource(i))
        value = sg_aiPatchSourceTableTo7460[std::clamp(value, 0, 15)];
    CBaseLayer::SetControlParameter(control, value);
}

// Ignores the value it is given and reads the record again, so the record must be written first. A
// wave chosen as 7 is thus sent as 8.
void CTimbreEditLayer::SendParameterChange(CIxoControl* control, int32_t) {
    const int32_t i = GetControlIndex(control);
    if (i < 0 || i >= kControlCount || !m_asBinding[i].m_iBound || !m_pTarget ||
        !g_sGlobal.m_pMidiManager)
        return;
    // What the record holds, in the record's numbering; the harmonics go out one lower.
    const tagControlParameter& b = m_asBinding[i];
    int stored = GetParameter(b.m_iRow, b.m_iIndex);
    // This test comes before the harmonics step, since subtracting 1 would turn the marker into an
    // ordinary number and send it.
    if (stored == kParamNone)
        return;
    if (i == kHarmonics)
        stored -= 1;
    g_sGlobal.m_pMidiManager->SendParameterChange(b.m_iRow, b.m_iIndex, stored);
}

// ValueInitialize and CheckParameter clear the flag while they run handlers. Otherwise displaying
// a received change would announce another change, and each layer that hears it would run
// CheckParameter again.
void CTimbreEditLayer::SendChangeParameterMessage(bool whole) {
    if (m_bNotifyModified)
        CBaseLayer::SendChangeParameterMessage(whole);
}

// Addresses the layer of the program editor that shows the same library, bank and program. The
// timbre is not part of the mask, so it travels as the message's second parameter.
void CTimbreEditLayer::SendChangeDisplayMessage() {
    if (!g_sGlobal.m_pWindowManager)
        return;
    const tagWindowId id =
        SetWindowId(m_sWindowId.m_uLibrary, m_sWindowId.m_uBank, uint32_t(m_iProgram), 0,
                    WINKIND_PROGRAM_EDIT, LAYERKIND_LAYER);
    g_sGlobal.m_pWindowManager->SendMessage(
        id, ::SetWindowMessage(WINMSG_CHANGE_DISPLAY, m_iProgram, m_iSub), this,
        WINID_MASK_LIBRARY | WINID_MASK_BANK | WINID_MASK_PROGRAM | WINID_MASK_WINDOW_KIND |
            WINID_MASK_LAYER_KIND);
}

void CTimbreEditLayer::ShowNameField() {
    if (!m_pProgram || m_iSub < 0 || m_iSub > 3)
        return;
    // The buffer is zeroed and one byte longer than the name, so a name that fills its field still
    // ends properly.
    char name[kNameLength + 1] = {};
    const auto* record = reinterpret_cast<const char*>(m_pProgram->GetParam());
    // CombTimbNameBase counts timbres from 1, while m_iSub runs from 0 to 3.
    std::memcpy(name, record + CombTimbNameBase(m_iSub + 1), kNameLength);
    m_sName.SetPtrValue(name, false);
}

// Runs the change handler of each bound, visible control with its record value, whether or not the
// control already shows it. Writes and notifications are off meanwhile, because the handlers also
// serve user edits and would store and announce the values just read.
void CTimbreEditLayer::ValueInitialize() {
    const bool notify = m_bNotifyModified;
    const bool writes = m_bWritesEnabled;
    m_bNotifyModified = false;
    m_bWritesEnabled = false;
    ShowNameField();
    for (int32_t i = 0; i < kControlCount; ++i) {
        CIxoControl* control = CIxoWindowLayer::GetControl(i);
        if (control && m_asBinding[i].m_iBound && sm_asControl.m_apChanged[i] &&
            control->m_bVisible)
            sm_asControl.m_apChanged[i](control, GetControlParameter(i), this);
    }
    SetDefaultGraphs();
    CheckEnvelopeParameter();
    CheckLfoGraphParameter();
    CheckOsc2ModParameter();
    // The earlier settings are put back instead of plain true, so a caller that had already
    // switched them off keeps them off.
    m_bWritesEnabled = writes;
    m_bNotifyModified = notify;
}

// The lighter counterpart of ValueInitialize, run when a parameter message arrives: a handler is
// called only where the shown value differs from the record.
void CTimbreEditLayer::CheckParameter() {
    const bool notify = m_bNotifyModified;
    const bool writes = m_bWritesEnabled;
    m_bNotifyModified = false;
    m_bWritesEnabled = false;
    for (int32_t i = 0; i < kControlCount; ++i) {
        CIxoControl* control = CIxoWindowLayer::GetControl(i);
        CCustomControl* custom = GetCustomControl(i);
        if (!control || !custom || !control->m_bVisible || !sm_asControl.m_apChanged[i])
            continue;
        const int v = GetControlParameter(i);
        // An LED by itself holds just 0 or 1, so the value of the lit LED in its group is
        // compared. If the LED for 2 is lit and the record holds 2, nothing runs, although the
        // LED's own value is 1.
        const int current = custom->GetControlType() == CUSTOMCTRL_LED
                                ? GetLedValue(static_cast<CCustomLed*>(control))
                                : custom->GetValue();
        if (v != current)
            sm_asControl.m_apChanged[i](control, v, this);
    }
    CheckEnvelopeParameter();
    CheckLfoGraphParameter();
    CheckOsc2ModParameter();
    m_bWritesEnabled = writes;
    m_bNotifyModified = notify;
}

void CTimbreEditLayer::OnMessageReceived(CWindowManager* bus, tagWindowMessage message,
                                         CWindowManagerListener* sender) {
    switch (message.m_iId) {
    case WINMSG_CHANGE_PARAMETER:
    case WINMSG_RECEIVE_PARAMETER:
        // A layer without a program has index -1 and must not match a message that carries -1.
        if (m_iProgram != -1 && message.m_iP1 == m_iProgram) {
            ShowNameField();
            CheckParameter();
        }
        break;
    default:
        CBaseLayer::OnMessageReceived(bus, message, sender);
        break;
    }
}

// Treats the LEDs of one group as radio buttons: the one standing for the value lights and the
// rest go out. A value that no LED stands for leaves the group dark.
void CTimbreEditLayer::SetLedValue(CCustomLed* led, int32_t value) {
    const int32_t group = led->GetLedParam().m_iGroup;
    for (CCustomLed& other : m_aLed)
        if (other.GetLedParam().m_iGroup == group)
            other.SetIntValue(other.GetLedParam().m_iValue == value ? 1 : 0, true);
}

// Returns 0 for a dark group too, so that result can't be told from a lit LED that stands for 0.
int32_t CTimbreEditLayer::GetLedValue(int32_t group) {
    for (CCustomLed& led : m_aLed)
        if (led.GetLedParam().m_iGroup == group && led.GetValue() != 0)
            return led.GetLedParam().m_iValue;
    return 0;
}

int32_t CTimbreEditLayer::GetLedValue(CCustomLed* led) {
    return GetLedValue(led->GetLedParam().m_iGroup);
}

bool CTimbreEditLayer::ControlMessage(CIxoControl* control) {
    const int32_t i = GetControlIndex(control);
    if (i < 0 || i >= kControlCount || !sm_asControl[size_t(i)].m_pMessage)
        return false;
    sm_asControl[size_t(i)].m_pMessage(control, this);
    return true;
}

// Turns what a control reported into the value to store, and returns false when there is nothing
// to store. The pictures, the name field and the curves end up false; envelope curves are handled
// in OnIxoCtrlPtrValueChanged.
bool CTimbreEditLayer::EditValue(int32_t i, CIxoControl* control, int32_t reported,
                                 int32_t& value) {
    if (i >= kRoutingLed && i <= kSyncLed) {
        // The ring and sync LEDs toggle their bit of one value and have no change handler.
        if (reported >= 0)
            return false;
        // An LED reports a negative number here, so the value comes from the LED's own parameters:
        // one that stands for 2 yields 2.
        value = Led(i)->GetLedParam().m_iValue;
        return true;
    }
    if (i >= kOsc1WaveField && i < kFirstCurve) {
        CCustomControl* custom = GetCustomControl(i);
        if (!custom || !sm_asControl.m_apChanged[i])
            return false;
        // The field takes the reported value first and is then read back, so what gets stored is
        // what the field holds, limited to 0 up to its maximum.
        control->SetIntValue(reported, true);
        value = std::clamp(custom->GetValue(), 0, custom->GetMaxValue());
        return true;
    }
    return i >= kFirstKnob && i <= kLfo2Sync && CBaseLayer::EditValue(i, control, reported, value);
}

bool CTimbreEditLayer::StoreEdit(int32_t i, CIxoControl* control, int32_t value) {
    if (i == kRingLed || i == kSyncLed) {
        // Ring is bit 1 and sync is bit 2 of the same value, so each click flips one and keeps the
        // other: with ring on (1), clicking sync gives 3, and clicking ring then gives 2.
        OnOsc2ModChanged(control, GetOsc2ModValue() ^ (i == kRingLed ? 1 : 2));
        return true;
    }
    CProgram* program = GetProgramRecord();
    // The wave brings back the oscillator controls it had last; they are written first.
    if (program && m_bWritesEnabled && i == kOsc1WaveField)
        program->BeforeSetWaveType(m_iSub, value);
    return CBaseLayer::StoreEdit(i, control, value);
}

void CTimbreEditLayer::AfterEdit(int32_t i, CIxoControl*, int32_t value) {
    CProgram* program = GetProgramRecord();
    if (!program)
        return;
    // Each wave keeps its own oscillator controls.
    if (i == kOsc1Ctrl1 || i == kOsc1Ctrl1Bipolar)
        program->SetOscCtrlValue(m_iSub, 0, value + sm_asControl.m_asBinding[i].m_iSetOffset);
    else if (i >= kOsc1Ctrl2 && i <= kHarmonics)
        program->SetOscCtrlValue(m_iSub, 1, value + sm_asControl.m_asBinding[i].m_iSetOffset);
    if (!m_bWritesEnabled)
        return;
    if ((i >= kOsc1ModLed && i < kRingLed) || i == kOsc1WaveField)
        program->StoreOscCtrlValue(m_iSub);
    else if (i == kVabeField || i == kPcmField)
        program->SetOscCtrlValue(m_iSub, 1, value);
}

// Opens the popup menu of a list field at the control's top left corner. A field without a menu
// returns false and leaves the click unhandled.
bool CTimbreEditLayer::OnIxoCtrlMouseLButtonDown(CIxoControl* control, int32_t, int32_t, int32_t) {
    const int32_t i = GetControlIndex(control);
    CIxoPopupMenu* menu = GetMenu(MenuOfField(i));
    if (!menu)
        return false;
    const int32_t current = GetControlParameter(i);
    menu->CheckAllItems(false);
    // The current value is already in list numbering, so a stored wave of 8 ticks item 7.
    menu->CheckItem(current, true);
    const int32_t r =
        menu->TrackPopup(control->m_sRect.left, control->m_sRect.top, m_pBaseWindow, -1);
    // A negative result means nothing was picked, and the record stays untouched.
    if (r >= 0)
        CommitUserEdit(i, control, r);
    return true;
}

bool CTimbreEditLayer::OnIxoCtrlMouseMove(CIxoControl* control, int32_t, int32_t, int32_t) {
    PointAt(control, false);
    if (ControlMessage(control) && m_pBaseWindow)
        m_pBaseWindow->ShowMessage();
    return false;
}

bool CTimbreEditLayer::OnIxoMouseMove(CIxoMouse*, int32_t x, int32_t y, int32_t) {
    PointAtBackground(x, y);
    return false;
}

// Accepts only the three envelope curves, 100 to 102, as the pointer is read as an envelope value.
// LFO graphs start at 103 and are turned away.
void CTimbreEditLayer::OnIxoCtrlPtrValueChanged(CIxoControl* control, void* value) {
    const int32_t i = GetControlIndex(control);
    if (i < kFirstCurve || i >= kFirstCurve + 3 || !value)
        return;
    const auto* v = static_cast<const tagEnvelopeValue*>(value);
    BeforeEnvelopeChanged(control, i - kFirstCurve, v);
    OnEnvelopeChanged(control, i - kFirstCurve, v);
}
