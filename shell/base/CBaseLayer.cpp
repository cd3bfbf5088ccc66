/*
 * Ties the controls of an editor layer to the parameters of one program record. A control's
 * creation index also selects its custom control, its binding and its change handler, so these
 * lists must stay in step. A user edit passes from EditValue through the handler into the record,
 * then goes to the synthesizer and, as a message, to the other windows. A layer that receives such
 * a message compares its controls with the record and reloads those that differ, with writes off.
 * Create has to bind the window first, since without a record the parameter calls only answer -1.
 */
#include "CBaseLayer.h"
#include "CBank.h"
#include "CBankList.h"
#include "CBaseWindow.h"
#include "CCustomControl.h"
#include "CCustomLed.h"
#include "CGlobal.h"
#include "CIxoControl.h"
#include "CIxoKey.h"
#include "CIxoMdiFrameWindow.h"
#include "CIxoMouse.h"
#include "CMidiManager.h"
#include "CProgram.h"
#include "CProgramList.h"
#include "CWindowManager.h"
#include "CY7300GlobalData.h"
#include "CommonAlert.h"
#include "IxoUtil.h"
#include "IxoUtilMac.h"
#include "ParamFuncProg.h"
#include "PointerList.h"
#include "SGlobal.h"
#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// Copies at most size - 1 characters and always terminates.
void CopyText(char* dst, int size, const char* src) {
    // A null src becomes an empty text, because passing null for %s is undefined.
    std::snprintf(dst, static_cast<size_t>(size), "%s", src ? src : "");
}

bool IsSwitchLike(CCustomControl* custom) {
    const int32_t type = custom ? custom->GetControlType() : 0;
    return type == CUSTOMCTRL_SWITCH || type == CUSTOMCTRL_LED;
}

} // namespace

CBaseLayer::CBaseLayer() : m_sWindowId(SetWindowId(0, 0, 0, 0, 0, 0)) {}

// Covers a layer that is deleted without OnDestroy having run.
CBaseLayer::~CBaseLayer() {
    RemoveAllCustomControls();
}

// Both pointers are cleared first, so a refused index or a bank of another type leaves the layer
// with no record instead of the previous program's.
void CBaseLayer::BindProgram(int32_t program) {
    m_pProgram = nullptr;
    m_pTarget = nullptr;
    if (!m_pBank || m_pBank->GetType() != kBankTypeProgram || !m_pBank->GetProgramList())
        return;
    // An index from outside (a message, a drag) must never reach past the bank.
    if (program < 0 || program >= kProgramCount)
        return;
    m_pProgram = &m_pBank->GetProgramList()->m_aProgram[program];
    m_pTarget = m_pProgram;
}

bool CBaseLayer::Create(int32_t x, int32_t y, int32_t w, int32_t h, CBaseWindow* window) {
    m_pBaseWindow = window;
    if (window) {
        m_pWindowParam = &window->m_sWindowParam;
        m_pBankList = window->m_sWindowParam.m_pBankList;
        m_iProgram = window->m_iProgram;
        m_iSub = window->m_iSub;
        m_pBank = window->m_sWindowParam.m_pBank;
        // A layer that set its own bank type before Create works on that bank of the library, not
        // on the window's; without a bank list it gets no bank.
        if (m_iBankType != kBankTypeNone)
            m_pBank = m_pBankList ? m_pBankList->GetBank(m_iBankType) : nullptr;
        const tagWindowId& id = window->m_sWindowId;
        m_sWindowId.m_uLibrary = id.m_uLibrary;
        m_sWindowId.m_uBank = id.m_uBank;
        m_sWindowId.m_uProgram = id.m_uProgram;
        m_sWindowId.m_uSub = id.m_uSub;
        // This test must come before m_iBankType is overwritten from the bank below, or a layer
        // that chose no type could no longer be told from one that did.
        if (m_iBankType == kBankTypeNone)
            m_sWindowId.m_uWindowKind = id.m_uWindowKind;
    }
    if (m_pBank) {
        m_iBankType = m_pBank->GetType();
        if (m_iBankType == kBankTypeProgram)
            BindProgram(m_iProgram);
        else if (m_iBankType == kBankTypeGlobal)
            m_pGlobal = m_pBank->GetGlobal();
    }
    // The record is bound before the framework layer is created, so code that runs during
    // creation, such as a subclass calling ValueInitialize, already finds its values.
    const bool result = CIxoWindowLayer::Create(x, y, w, h, window);
    // Set whatever the result, because WaitInitializing would otherwise wait forever for a layer
    // that failed before it became ready.
    m_bCreationEnded = true;
    return result;
}

bool CBaseLayer::OnDestroy() {
    m_bCreationEnded = true;
    RemoveAllCustomControls();
    return true;
}

void CBaseLayer::SendChangeParameterMessage(bool whole) {
    if (!g_sGlobal.m_pWindowManager)
        return;
    g_sGlobal.m_pWindowManager->SendMessageToAllWindow(
        ::SetWindowMessage(WINMSG_CHANGE_PARAMETER, m_iProgram,
                           whole ? WINMSG_PARAM_WHOLE_PROGRAM : -1, -1, -1),
        this);
}

void CBaseLayer::SendMessageToProgramWindow(tagWindowMessage message, tagWindowId root,
                                            unsigned mask) {
    if (!g_sGlobal.m_pWindowManager)
        return;
    // The starting id keeps only library, bank and program, so it stands for the program as a
    // whole and not for this one layer.
    const tagWindowId from =
        SetWindowId(m_sWindowId.m_uLibrary, m_sWindowId.m_uBank, m_sWindowId.m_uProgram, 0, 0, 0);
    g_sGlobal.m_pWindowManager->SendMessageToWindowTree(from, root, mask, message, this);
}

void CBaseLayer::OnMessageReceived(CWindowManager*, tagWindowMessage message,
                                   CWindowManagerListener* sender) {
    switch (message.m_iId) {
    case WINMSG_CHANGE_PARAMETER:
    case WINMSG_RECEIVE_PARAMETER:
        // The -1 test keeps a layer without a program from matching a message that carries -1. The
        // message names no library, so a layer showing the same index of another library checks
        // itself too, which changes nothing where its controls already agree with its record.
        if (m_iProgram != -1 && message.m_iP1 == m_iProgram)
            CheckParameter();
        break;
    case WINMSG_CHANGE_TARGET_PROGRAM:
        // The words are library, 1, the program shown now and the program to go to: {2, 1, 5, 6}
        // asks the layers of library 2 that show program 5 to move to 6.
        if (message.m_iP1 == static_cast<int32_t>(m_sWindowId.m_uLibrary) && message.m_iP2 == 1 &&
            message.m_iP3 == m_iProgram)
            OnReceiveChangeTargetProgram(message.m_iP4);
        break;
    case WINMSG_ACTIVATE_WINDOW:
        // SendWindowActivateMessage passes the layer as both target and sender, so a layer reacts
        // only to the request it made itself.
        if (sender == this)
            ActivateWindow();
        break;
    default:
        break;
    }
}

void CBaseLayer::UpdateAllControls(bool force, bool now) {
    for (int32_t i = 0; i < GetControlCount(); ++i)
        if (CIxoControl* control = CIxoWindowLayer::GetControl(i);
            control && (force || control->IsUpdatePending()))
            control->Update(force, now);
}

void CBaseLayer::OnCommandMidiTransmitCurrent() {
    if (m_iBankType != kBankTypeProgram || m_iProgram == -1 || !m_pProgram ||
        !g_sGlobal.m_pMidiManager)
        return;
    tagCurrentProgramInfo info{true, static_cast<int>(m_sWindowId.m_uLibrary), m_iProgram,
                               m_pBankList};
    if (!g_sGlobal.m_pMidiManager->SendProgramToCurrent(info, m_pProgram))
        MessageAlertFormated("Error", "%s", g_sGlobal.m_pMidiManager->m_sLastError);
}

void CBaseLayer::OnCommandMidiReceiveCurrent() {
    if (m_iBankType != kBankTypeProgram || m_iProgram == -1 || !m_pProgram ||
        !g_sGlobal.m_pMidiManager)
        return;
    tagCurrentProgramInfo info{true, static_cast<int>(m_sWindowId.m_uLibrary), m_iProgram,
                               m_pBankList};
    if (!g_sGlobal.m_pMidiManager->ReceiveProgramFromCurrent(info, m_pProgram)) {
        MessageAlertFormated("Error", "%s", g_sGlobal.m_pMidiManager->m_sLastError);
        return;
    }
    // Reached only after a successful receive. The whole record was replaced, its name included,
    // so the windows showing bank names are told as well as the parameter editors.
    SendChangeParameterMessage(true);
    if (g_sGlobal.m_pWindowManager)
        g_sGlobal.m_pWindowManager->SendMessageToAllWindow(
            ::SetWindowMessage(WINMSG_CHANGE_BANK_NAME, m_iProgram, -1), this);
}

// The buffer is emptied before the other checks, so a caller that ignores a false result shows no
// stale text. Categories run from 0 to 15 and their names come from the global bank of the same
// library.
bool CBaseLayer::GetCategoryName(char* buffer, int category, int size) {
    if (buffer && size > 0)
        buffer[0] = '\0';
    if (!buffer || !m_pBankList || category < 0 || category > 15)
        return false;
    CBank* bank = m_pBankList->GetBank(kBankTypeGlobal);
    if (!bank || !bank->GetGlobal())
        return false;
    return bank->GetGlobal()->GetCategoryName(buffer, category, size);
}

// The answer is 0 when the library has no global record, the same as for a stored 0.
int CBaseLayer::GetGlobalMidiChannel() {
    if (!m_pBankList)
        return 0;
    CBank* bank = m_pBankList->GetBank(kBankTypeGlobal);
    if (!bank || !bank->GetGlobal())
        return 0;
    return CY7300GlobalData(&bank->GetGlobal()->m_sData).GetParameter(1, 0);
}

int CBaseLayer::SetParameter(int row, int index, int value) {
    if (!m_pTarget || !m_bWritesEnabled)
        return -1;
    // The engine works on one current record shared by all callers, so it is aimed at this layer's
    // program before each access; another layer may have aimed it elsewhere in between.
    SetTargetParam(m_pTarget->GetParam());
    return set_func_prog(row, index, value);
}

int CBaseLayer::GetParameter(int row, int index) {
    if (!m_pTarget)
        return -1;
    SetTargetParam(m_pTarget->GetParam());
    return get_func_prog(row, index);
}

// The tables are kept by pointer and not copied, so they must outlive the layer. With both null
// the count becomes 0, which switches off every loop and lookup that uses it.
void CBaseLayer::SetControlBinding(const tagControlParameter* table, const ChangedProc* procs,
                                   int32_t count) {
    m_pControlParameter = table;
    m_pChangedProc = procs;
    m_iBindingCount = table || procs ? count : 0;
}

const tagControlParameter* CBaseLayer::GetBinding(int32_t i) const {
    if (!m_pControlParameter || i < 0 || i >= m_iBindingCount)
        return nullptr;
    return &m_pControlParameter[i];
}

// The -1 for a control that is not in the list can be passed straight on: GetBinding,
// GetCustomControl and HasChangedProc all reject it.
int32_t CBaseLayer::GetControlIndex(const CIxoControl* control) const {
    for (int32_t i = 0; i < static_cast<int32_t>(m_apControls.size()); ++i)
        if (m_apControls[size_t(i)] == control)
            return i;
    return -1;
}

int CBaseLayer::GetControlParameter(int32_t i) {
    const tagControlParameter* binding = GetBinding(i);
    if (!binding || !binding->m_iBound || i >= GetControlCount())
        return 0;
    int v = GetParameter(binding->m_iRow, binding->m_iIndex);
    // The sign is applied before the offset: a stored 246 (0xF6) becomes -10, and a get offset of
    // 64 then gives the control value 54.
    if (binding->m_iSignedByte)
        v = static_cast<int8_t>(static_cast<uint8_t>(v & 0xFF));
    return v + binding->m_iGetOffset;
}

// Goes the opposite way to GetControlParameter, so the two offsets of a binding normally cancel:
// with a get offset of 64 and a set offset of -64, control value 54 is stored as -10.
void CBaseLayer::SetControlParameter(CIxoControl* control, int32_t value) {
    const tagControlParameter* binding = GetBinding(GetControlIndex(control));
    if (binding && binding->m_iBound)
        SetParameter(binding->m_iRow, binding->m_iIndex, value + binding->m_iSetOffset);
}

void CBaseLayer::SendParameterChange(CIxoControl* control, int32_t) {
    const tagControlParameter* binding = GetBinding(GetControlIndex(control));
    if (!binding || !binding->m_iBound || !m_pTarget || !g_sGlobal.m_pMidiManager)
        return;
    // What the record holds after the control's and the engine's clipping, so the
    // synthesizer never gets a value the library does not have.
    const int stored = GetParameter(binding->m_iRow, binding->m_iIndex);
    if (stored == kParamNone)
        return;
    g_sGlobal.m_pMidiManager->SendParameterChange(binding->m_iRow, binding->m_iIndex, stored);
}

void CBaseLayer::ValueInitialize() {
    // Filling the controls must not change the program: composed rows rewrite other fields
    // (key ranges, the eight gate times) when written back.
    const bool notify = m_bNotifyModified;
    const bool writes = m_bWritesEnabled;
    m_bNotifyModified = false;
    m_bWritesEnabled = false;
    for (int32_t i = 0; i < GetControlCount() && i < m_iBindingCount; ++i)
        if (m_pChangedProc && m_pChangedProc[i])
            m_pChangedProc[i](CIxoWindowLayer::GetControl(i), GetControlParameter(i), this);
    // The saved states are put back rather than plain true, so a layer that already had writes or
    // notices switched off keeps them off after the load.
    m_bWritesEnabled = writes;
    m_bNotifyModified = notify;
}

void CBaseLayer::CheckParameter() {
    if (!m_pChangedProc)
        return;
    const bool notify = m_bNotifyModified;
    const bool writes = m_bWritesEnabled;
    m_bNotifyModified = false;
    m_bWritesEnabled = false;
    for (int32_t i = 0; i < GetControlCount() && i < m_iBindingCount; ++i) {
        CCustomControl* custom = GetCustomControl(i);
        // A control without a custom interface has no shown value to compare, so ValueInitialize
        // loads it but it is not refreshed here.
        if (!m_pChangedProc[i] || !custom)
            continue;
        const int stored = GetControlParameter(i);
        // Both sides are in control units, after sign and offset. Skipping equal values spares the
        // control that has just been edited a second run of its handler. A stored value outside
        // the control's range goes on differing, because StandardChangedProc clips what is shown,
        // and so its handler runs at each check.
        if (stored != custom->GetValue())
            m_pChangedProc[i](CIxoWindowLayer::GetControl(i), stored, this);
    }
    m_bWritesEnabled = writes;
    m_bNotifyModified = notify;
}

bool CBaseLayer::HasChangedProc(int32_t i) const {
    return i >= 0 && i < m_iBindingCount && m_pChangedProc && m_pChangedProc[i];
}

bool CBaseLayer::EditValue(int32_t i, CIxoControl* control, int32_t reported, int32_t& value) {
    if (!HasChangedProc(i))
        return false;
    CCustomControl* custom = GetCustomControl(i);
    // This stays the result for a control without a custom interface; the branches below replace
    // it for the others.
    value = reported;
    if (IsSwitchLike(custom)) {
        // A switch reports its press (bit 31 set) and then its release: the press edits.
        if (reported >= 0)
            return false;
        // An LED's press yields the value that LED carries, whatever is shown at the moment. A
        // switch flips between 0 and 1, so one showing 1 gives 0.
        value = custom->GetControlType() == CUSTOMCTRL_LED
                    ? static_cast<CCustomLed*>(custom)->GetLedParam().m_iValue
                    : 1 - custom->GetValue();
    } else if (custom) {
        // The report is put into the control and read back, so the edit uses the control's own
        // reading of it and not the raw number.
        control->SetIntValue(reported, true);
        value = custom->GetValue();
    }
    return true;
}

bool CBaseLayer::StoreEdit(int32_t i, CIxoControl* control, int32_t value) {
    if (!HasChangedProc(i))
        return false;
    m_pChangedProc[i](control, value, this);
    return true;
}

bool CBaseLayer::ExecuteUserEdit(CIxoControl* control, int32_t reported) {
    const int32_t i = GetControlIndex(control);
    int32_t value = 0;
    if (!EditValue(i, control, reported, value))
        return false;
    CommitUserEdit(i, control, value);
    return true;
}

// The store must come first, because the later steps read its outcome. If 130 is asked of a
// control that ends at 127 and uses StandardChangedProc, the control shows 127, the caption gets
// 127, and the synthesizer is sent what the record then holds. AfterEdit still receives the 130
// that was asked for, so an override that needs the clipped value has to read it from the control.
void CBaseLayer::CommitUserEdit(int32_t i, CIxoControl* control, int32_t value, bool caption) {
    if (!StoreEdit(i, control, value))
        return;
    if (caption) {
        CCustomControl* custom = GetCustomControl(i);
        ShowEditMessage(i, control, custom ? custom->GetValue() : value);
    }
    SendParameterChange(control, value);
    SendChangeParameterMessage(false);
    AfterEdit(i, control, value);
}

void CBaseLayer::ShowControlMessage(CIxoControl* control) {
    const int32_t i = GetControlIndex(control);
    if (CCustomControl* custom = GetCustomControl(i))
        ShowEditMessage(i, control, custom->GetValue());
}

void CBaseLayer::OnIxoCtrlIntValueChanged(CIxoControl* control, int32_t value) {
    ExecuteUserEdit(control, value);
}

void CBaseLayer::StandardChangedProc(CIxoControl* control, int32_t value, CBaseLayer* layer) {
    const int32_t i = layer->GetControlIndex(control);
    CCustomControl* custom = layer->GetCustomControl(i);
    if (custom) {
        const int32_t lo = custom->GetMinValue();
        const int32_t hi = custom->GetMaxValue();
        // std::clamp needs its lower bound not to exceed the upper one. Should a control report a
        // minimum of 10 and a maximum of 5, the lower bound becomes 5 and so does the value.
        value = std::clamp(value, std::min(lo, hi), hi);
        custom->SetValue(value);
    }
    // While ValueInitialize or CheckParameter runs, SetParameter refuses the write and Modified
    // stays silent, which is why one handler can serve both loading and editing.
    layer->SetControlParameter(control, value);
    layer->Modified();
}

// The id is registered as it stands now, so Create must have filled it in; a later change has to
// be passed to ChangeWindowId, as OnReceiveChangeTargetProgram does.
bool CBaseLayer::RegistToWindowManager() {
    if (!g_sGlobal.m_pWindowManager)
        return false;
    CWindowManagerListener* parent = m_pBaseWindow ? m_pBaseWindow : nullptr;
    return g_sGlobal.m_pWindowManager->AddWindow(parent, this, m_sWindowId);
}

bool CBaseLayer::DeleteFromWindowManager() {
    return g_sGlobal.m_pWindowManager && g_sGlobal.m_pWindowManager->DeleteWindow(this);
}

// Events are handled during the wait, so handlers of other windows may run before this returns.
void CBaseLayer::WaitInitializing() {
    // A layer whose creation failed is never made ready: its owner destroys it at once.
    while (!m_bReady && !m_bCreationEnded)
        ProcessMessage();
}

void CBaseLayer::SetWindowMessage(const char* caption, const char* value, CIxoControl* control) {
    if (!m_pBaseWindow)
        return;
    m_pBaseWindow->SetWindowControl(control);
    m_pBaseWindow->SetMessage(caption, value);
}

void CBaseLayer::PointAt(CIxoControl* control, bool show) {
    if (!control)
        return;
    m_bPointedControl = true;
    // The rectangle is copied and the control itself is not remembered, so the later test does not
    // depend on the control still existing.
    m_sPointedRect = control->m_sRect;
    if (show && m_pBaseWindow)
        m_pBaseWindow->ShowMessage();
    CCustomControl* custom = GetCustomControl(GetControlIndex(control));
    const bool live = custom && control->m_bVisible && custom->GetEnabled();
    CIxoMouse::SetCursorById(live ? kIxoCursorPointingHand : kIxoCursorArrow);
}

bool CBaseLayer::ControlTookPointer(int32_t x, int32_t y) {
    const bool pointed = m_bPointedControl;
    m_bPointedControl = false;
    // The flag alone is not enough: it may stem from an earlier move at another place, so the
    // point must also lie in the control's rectangle.
    return pointed && IxoPtInRect(&m_sPointedRect, x, y);
}

bool CBaseLayer::PointAtBackground(int32_t x, int32_t y) {
    if (ControlTookPointer(x, y))
        return false;
    if (m_pBaseWindow)
        m_pBaseWindow->HideMessage();
    CIxoMouse::SetCursorById(kIxoCursorArrow);
    return true;
}

// The texts are kept in the layer's own buffers, where GetCaption and GetValueText can read them
// afterwards. A caption longer than 31 characters is cut.
void CBaseLayer::MessageDirectValue(CIxoControl* control, const char* caption, int value) {
    CopyText(m_acCaption, kTextSize, caption);
    std::snprintf(m_acValue, sizeof(m_acValue), "%d", value);
    SetWindowMessage(m_acCaption, m_acValue, control);
}

// Stored values 1 to 127 map to 0 to 126 with the centre at 63: 1 gives "L 63", 64 gives "CENTER"
// and 127 gives "R 63". A stored 0 is clamped and also reads "L 63".
void CBaseLayer::FormatPanValue(char* text, int size, int value) {
    const int v = std::clamp(value - 1, 0, 126);
    if (v == 63)
        std::snprintf(text, static_cast<size_t>(size), "CENTER");
    else if (v < 63)
        std::snprintf(text, static_cast<size_t>(size), "L %d", 63 - v);
    else
        std::snprintf(text, static_cast<size_t>(size), "R %d", v - 63);
}

void CBaseLayer::MessagePanValue(CIxoControl* control, const char* caption, int value) {
    CopyText(m_acCaption, kTextSize, caption);
    FormatPanValue(m_acValue, kTextSize, value);
    SetWindowMessage(m_acCaption, m_acValue, control);
}

void CBaseLayer::MessageOnOffValue(CIxoControl* control, const char* caption, bool on) {
    CopyText(m_acCaption, kTextSize, caption);
    CopyText(m_acValue, kTextSize, on ? "On" : "Off");
    SetWindowMessage(m_acCaption, m_acValue, control);
}

void CBaseLayer::MessageNoValue(CIxoControl* control, const char* caption) {
    CopyText(m_acCaption, kTextSize, caption);
    m_acValue[0] = '\0';
    SetWindowMessage(m_acCaption, m_acValue, control);
}

void CBaseLayer::MessageStrValue(CIxoControl* control, const char* caption, const char* text) {
    CopyText(m_acCaption, kTextSize, caption);
    CopyText(m_acValue, kTextSize, text);
    SetWindowMessage(m_acCaption, m_acValue, control);
}

// Silent while a load is under way, so that opening or refreshing an editor does not mark its
// window as changed.
void CBaseLayer::Modified() {
    if (m_bNotifyModified && m_pBaseWindow)
        m_pBaseWindow->SetModified(true);
}

void CBaseLayer::OnReceiveChangeTargetProgram(int32_t program) {
    const int32_t type = GetEditType();
    if (type != kEditTypeProgram && type != kEditTypeValueLayer)
        return;
    m_iProgram = program;
    m_sWindowId.m_uProgram = static_cast<uint32_t>(program);
    // The bus keeps the id under which the layer was registered, so it has to learn the new
    // program number for messages addressed by id.
    if (g_sGlobal.m_pWindowManager)
        g_sGlobal.m_pWindowManager->ChangeWindowId(this, m_sWindowId);
    // A value layer follows with its index and id only; its record pointers stay as they are. For
    // a program layer, an index outside the bank leaves no record bound.
    if (type == kEditTypeProgram)
        BindProgram(program);
}

// Appends at the end, so controls must be added in the order of the framework's list:
// GetCustomControl(3) is taken to be the same control as GetControl(3).
bool CBaseLayer::AddCustomControl(CCustomControl* control) {
    return AppendToPointerList(m_ppCustomControls, m_iCustomCount, control);
}

bool CBaseLayer::RemoveCustomControl(CCustomControl* control) {
    return RemoveFromPointerList(m_ppCustomControls, m_iCustomCount, control);
}

// Frees the array of pointers only and leaves the controls themselves alone. Resetting the pointer
// and count lets the layer be filled again.
void CBaseLayer::RemoveAllCustomControls() {
    IxoMemFree(m_ppCustomControls);
    m_ppCustomControls = nullptr;
    m_iCustomCount = 0;
}

CCustomControl* CBaseLayer::GetCustomControl(int32_t i) const {
    return i >= 0 && i < m_iCustomCount ? m_ppCustomControls[i] : nullptr;
}

// The name is the first 12 bytes of the record and is copied without relying on a terminator
// there. A buffer under 13 bytes is refused rather than given a shortened name.
bool CBaseLayer::GetProgramName(char* buffer, int size) {
    if (!m_pProgram || !buffer || size < kNameLength + 1)
        return false;
    std::memcpy(buffer, m_pProgram->GetParam(), kNameLength);
    buffer[kNameLength] = '\0';
    return true;
}

bool CBaseLayer::GetProgramTimbreName(char* buffer, int timbre, int size) {
    if (!m_pProgram || !buffer || timbre < 0 || timbre > 3 || size < kNameLength + 1)
        return false;
    const auto* record = reinterpret_cast<const uint8_t*>(m_pProgram->GetParam());
    // Callers count timbres from 0 to 3 while CombTimbNameBase is given 1 to 4, so timbre 0 reads
    // the name at CombTimbNameBase(1).
    std::memcpy(buffer, record + CombTimbNameBase(timbre + 1), kNameLength);
    buffer[kNameLength] = '\0';
    return true;
}

void CBaseLayer::SendWindowActivateMessage() {
    if (g_sGlobal.m_pWindowManager)
        g_sGlobal.m_pWindowManager->SendMessage(this, ::SetWindowMessage(WINMSG_ACTIVATE_WINDOW),
                                                this);
}

void CBaseLayer::ActivateWindow() {
    if (!m_pBaseWindow)
        return;
    m_pBaseWindow->Show();
    m_pBaseWindow->Activate();
}

// Starts a new hover at the entry point. The base only tracks the position and answers false; a
// layer that takes drops overrides these methods.
bool CBaseLayer::OnIxoDragTrackingEnterWindow(CIxoDrag*, CIxoDragFlavor*, int x, int y, int32_t,
                                              int*) {
    m_bDragInside = true;
    m_iDragHoverTime = 0;
    m_iDragX = x;
    m_iDragY = y;
    return false;
}

bool CBaseLayer::OnIxoDragTrackingInWindow(CIxoDrag*, CIxoDragFlavor*, int x, int y, int32_t,
                                           int*) {
    // The hover time restarts when the pointer moves, so it can only grow while the pointer rests
    // on one point.
    if (x != m_iDragX || y != m_iDragY) {
        m_iDragHoverTime = 0;
        m_iDragX = x;
        m_iDragY = y;
    }
    return false;
}

bool CBaseLayer::OnIxoDragTrackingLeaveWindow(CIxoDrag*) {
    m_bDragInside = false;
    return false;
}

bool CBaseLayer::OnIxoDragReceive(CIxoDrag*, CIxoDragFlavor*, int, int, int32_t, int*) {
    // A drop ends the drag over this layer just as leaving does, so the flag is cleared here too.
    m_bDragInside = false;
    return false;
}
