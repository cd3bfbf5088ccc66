/*
 * Shows a bank's formant motions as a list with a graph of the first selected one, and lets the
 * user edit, transfer, load, save, copy and paste them. Motions stay in the bank and are looked up
 * by slot for each operation, so the page owns only controls, a drop map and a snapshot of its
 * last dump. Control events arrive in two listener methods that pick the operation. An operation
 * changes the motion in place, then updates the display or announces the change, and sends the
 * motion to the edit buffer or marks the buffer as stale. That mark combines the page's snapshot
 * with a record in g_sGlobal shared with other senders, and both must agree before a dump is
 * skipped.
 */
#include "CGlobalEditFormantRecPageLayer.h"
#include "DisposeOwned.h"

#include "AppBitmaps.h"
#include "CAlert.h"
#include "CBank.h"
#include "CBankList.h"
#include "CBaseWindow.h"
#include "CCustomButton.h"
#include "CCustomFormantGraph.h"
#include "CCustomList.h"
#include "CCustomSwitch.h"
#include "CDialogFlag.h"
#include "CDurationInputDialog.h"
#include "CFileManager.h"
#include "CFormantRecList.h"
#include "CIxoBmp.h"
#include "CIxoClipboard.h"
#include "CIxoCtrlListItem.h"
#include "CIxoKey.h"
#include "CIxoOffscreenContext.h"
#include "CIxoPopupMenu.h"
#include "CMidiManager.h"
#include "CSemaphoreLock.h"
#include "CThresholdDialog.h"
#include "CWindowManager.h"
#include "CommonAlert.h"
#include "DragRecords.h"
#include "FormantMotionDrop.h"
#include "SGlobal.h"

#include <cstdio>
#include <cstring>

namespace {

// The page's controls read the editor's background at their own position plus this.
constexpr int32_t kBackX = 28;
constexpr int32_t kBackY = 121;
constexpr int32_t kWidth = 735;
constexpr int32_t kHeight = 380;
constexpr int32_t kButtonY = 332;
constexpr int kStyleOkCancelCaution = 131;

// A null disabled name means that no dimmed bitmap is handed to the button. The row number doubles
// as the index into m_apButton, so the table must keep the order of the kReceive to kUndo enum or
// clicks would start the wrong operation.
struct tagButtonLayout {
    int32_t x;
    const char* strip;
    const char* disabled;
};
// In creation order: Receive, Transmit, Load, Save, Clear, Normalize, Truncate, Undo.
constexpr tagButtonLayout kButtons[CGlobalEditFormantRecPageLayer::kButtonCount] = {
    {0, "ButtonLcdReceive", "ButtonLcdReceive"},
    {60, "ButtonLcdTransmit", nullptr},
    {280, "ButtonLcdLoad", nullptr},
    {340, "ButtonLcdSave", nullptr},
    {200, "ButtonLcdClear", nullptr},
    {420, "ButtonLcdNormalize", "ButtonLcdNormalizeDim"},
    {480, "ButtonLcdTrancate", "ButtonLcdTrancateDim"},
    {540, "ButtonLcdUndo", "ButtonLcdUndoDim"},
};

// Takes the heading first, although CAlert::Alert wants the text first. Any answer other than OK
// counts as a refusal.
bool Confirmed(const char* heading, const char* text) {
    CAlert alert;
    return alert.Alert(text, heading, kStyleOkCancelCaution) == CAlert::kAnswerOk;
}

// Copy and Paste both get the type here, so the type written and the type asked for cannot drift
// apart.
uint32_t FormantRecType() {
    return CIxoClipboard::RegisterType("y7300FormantRec");
}

} // namespace

// The map starts as the identity, m_aiMap[j] == j. Since an entry names the slot a motion came
// from, this stands for "nothing moved".
CGlobalEditFormantRecPageLayer::CGlobalEditFormantRecPageLayer() {
    m_sWindowId.m_uLayerKind = LAYERKIND_GLOBAL_PARAM;
    for (int i = 0; i < kMotionCount; ++i)
        m_aiMap[i] = i;
}

// Defined here and not in the header, because destroying the unique_ptr members needs the complete
// control classes, which the header only declares forward.
CGlobalEditFormantRecPageLayer::~CGlobalEditFormantRecPageLayer() = default;

// On a first creation the control ids run 0 to 7 for the buttons, 8 for the Auto Dump switch, 9
// for the graph and 10 for the list. m_bActive is set last, so OnTimer draws nothing until every
// control exists.
bool CGlobalEditFormantRecPageLayer::OnCreate() {
    m_ppBmp = g_sGlobal.m_apBmp;
    RegistToWindowManager();
    CIxoBmp* back = AppBitmap("BG_GlobalEdit");
    // Registers a control with the layer under both of its faces, the inner CIxoControl and the
    // custom wrapper. The unique_ptr members keep the ownership, so both registrations have to be
    // removed before the controls are disposed of. Controls start hidden.
    const auto place = [this](CCustomControl* custom) {
        CIxoControl* control = custom->GetIxoControl();
        control->m_pListener = this;
        AddControl(control, false);
        AddCustomControl(custom);
        control->Show(false);
    };
    for (int i = 0; i < kButtonCount; ++i) {
        const tagButtonLayout& button = kButtons[i];
        const tagCustomButtonParam param = {button.x, kButtonY, AppBitmap(button.strip), back,
                                            button.disabled ? AppBitmap(button.disabled) : nullptr};
        m_apButton[i] = std::make_unique<CCustomButton>();
        // The offset makes the button's backdrop line up with the page's: Transmit at (60, 332)
        // reads the background from (88, 453).
        m_apButton[i]->SetBackOffset(false, button.x + kBackX, kButtonY + kBackY);
        m_apButton[i]->Create(&param, m_iNextControlId++, 0);
        place(m_apButton[i].get());
    }
    const tagCustomSwitchParam dump = {120, kButtonY, AppBitmap("SwitchLcdAutoDump"), back,
                                       nullptr};
    m_pAutoDump = std::make_unique<CCustomSwitch>();
    m_pAutoDump->SetBackOffset(false, 120 + kBackX, kButtonY + kBackY);
    m_pAutoDump->Create(&dump, m_iNextControlId++, 0);
    place(m_pAutoDump.get());

    // The graph starts at x 235 and is 500 wide, so it ends at 735, exactly the page's right edge
    // (kWidth).
    const tagIxoCtrlFormantGraphParam graph = {
        235, 15, 500, 296, back, 235 + kBackX, 15 + kBackY, 100, 5, 13, 0xFFFFFFFFu, 0xFFAA2200u};
    m_pGraph = std::make_unique<CCustomFormantGraph>();
    m_pGraph->Create(&graph, m_iNextControlId++, 0);
    place(m_pGraph.get());

    tagIxoCtrlListParam list =
        PageListParam(0, 15, 200, 305, kBackX, 15 + kBackY, back, 1, kMotionCount);
    // With several motions selectable at once, "first selected" and "exactly one selected" are
    // different conditions: normalize, truncate and undo demand the latter, while Initialize works
    // through the whole selection.
    list.m_bMultipleSelection = true;
    list.m_bDragEnabled = true;
    list.m_bSpare = true;
    list.m_uDropFrameColor = 0xFFAA0000u;
    m_pList = std::make_unique<CCustomList>();
    m_pList->Create(&list, m_iNextControlId++, 0);
    place(m_pList.get());

    m_pRightMenu = std::make_unique<CIxoPopupMenu>();
    m_pRightMenu->Create(0);
    // The order must follow the kMenuCut enum, because item i gets the id kMenuCut + i. The ids
    // are 1 to 4, which leaves 0 free to mean that nothing was chosen.
    static const char* const kRightItems[] = {"Cut", "Copy", "Paste", "Initialize"};
    for (int i = 0; i < 4; ++i)
        m_pRightMenu->InsertItem(i, kMenuCut + i, kRightItems[i]);

    // Has to come after all the controls are made: it uses the switch, list, graph and buttons
    // without testing for null.
    ValueInitialize();
    Refresh();
    m_bActive = true;
    m_bReady = true;
    return true;
}

// The page first leaves the window manager and the layer's control lists, and only then destroys
// the controls, so that neither messages nor the layer can reach a control that is gone.
bool CGlobalEditFormantRecPageLayer::OnDestroy() {
    WaitInitializing();
    DeleteFromWindowManager();
    m_bActive = false;
    m_bReady = false;
    RemoveAllControls();
    RemoveAllCustomControls();
    for (std::unique_ptr<CCustomButton>& button : m_apButton)
        DisposeOwned(button);
    DisposeOwned(m_pAutoDump);
    DisposeOwned(m_pGraph);
    DisposeOwned(m_pList);
    DisposeOwned(m_pRightMenu);
    return CGlobalBaseLayer::OnDestroy();
}

// ---- State ----

CBank* CGlobalEditFormantRecPageLayer::MotionBank() const {
    // A bank without a formant list counts as no bank, so callers may use GetFormantRecList() on
    // the result without another test.
    CBank* bank = m_pBankList ? m_pBankList->GetBank(kBankTypeFormantRec) : nullptr;
    return bank && bank->GetFormantRecList() ? bank : nullptr;
}

// Gives a pointer into the bank's own array, or null for a slot outside 0 to 15. Callers rely on
// this to pass GetFirstSelected() straight in, since -1 comes back as null.
CFormantRec* CGlobalEditFormantRecPageLayer::GetMotion(int slot) const {
    // Asked of the bank every time: loading a file replaces the bank's motions as a whole.
    CBank* bank = MotionBank();
    return bank && slot >= 0 && slot < kMotionCount
               ? &bank->GetFormantRecList()->m_aFormantRec[slot]
               : nullptr;
}

int CGlobalEditFormantRecPageLayer::GetFirstSelected() const {
    return m_pList ? m_pList->GetSelectedItemIndex() : -1;
}

int CGlobalEditFormantRecPageLayer::GetSelectedCount() const {
    return m_pList ? m_pList->GetNumSelectedItems() : 0;
}

// The range test comes before the loop, so a bad slot leaves the present selection alone instead
// of clearing it. Callers refresh the list, graph and buttons themselves.
void CGlobalEditFormantRecPageLayer::SelectOnly(int slot) {
    if (!m_pList || slot < 0 || slot >= m_pList->GetNumItems())
        return;
    for (int i = 0; i < m_pList->GetNumItems(); ++i)
        m_pList->SetItemSelected(i, i == slot);
}

bool CGlobalEditFormantRecPageLayer::GetAutoDump() const {
    return m_pAutoDump && m_pAutoDump->GetValue() != 0;
}

// The page's own mark, the shared record and the content must all agree. The comparison covers all
// kLevelCount bytes whatever the duration, and the frame count separately, so a change of length
// alone is noticed too.
bool CGlobalEditFormantRecPageLayer::IsDumped(int slot) const {
    const CFormantRec* motion = GetMotion(slot);
    const tagCurrentProgramInfo& current = g_sGlobal.m_sCurrentFormantRecInfo;
    // Another sender (the vocoder editor, another page) may have replaced the buffer since.
    return motion && slot == m_iLastDumped && current.m_bValid &&
           current.m_pBankList == m_pBankList && current.m_iIndex == slot &&
           current.m_iWindowNumber == int32_t(m_sWindowId.m_uLibrary) &&
           motion->GetDataSize() == m_iDumpedFrames &&
           std::memcmp(motion->GetData(), m_aucDumped, sizeof m_aucDumped) == 0;
}

// The page's mark goes only if it names this slot: with slot 3 last dumped, ForgetDumped(5) keeps
// it and ForgetDumped(-1) drops it. The shared record is handled in either case, because another
// sender may have set it.
void CGlobalEditFormantRecPageLayer::ForgetDumped(int slot) {
    if (slot < 0 || slot == m_iLastDumped)
        m_iLastDumped = -1;
    ForgetCurrentFormantRec(m_pBankList, slot);
}

// Renumbers the page's mark and the shared record together, since IsDumped needs both to name the
// same slot. If the motion sent from slot 2 now sits in slot 5, map[5] is 2 and both go from 2 to
// 5, which spares a needless second dump.
void CGlobalEditFormantRecPageLayer::FollowMovedMotions(const int (&map)[kMotionCount]) {
    if (m_iLastDumped >= 0)
        m_iLastDumped = FollowFormantMotion(map, m_iLastDumped);
    // The record may belong to another library's bank list, whose slots this map says nothing
    // about; then it is left untouched.
    tagCurrentProgramInfo& current = g_sGlobal.m_sCurrentFormantRecInfo;
    if (current.m_bValid && current.m_pBankList == m_pBankList && current.m_iIndex >= 0 &&
        current.m_iIndex < kMotionCount) {
        const int now = FollowFormantMotion(map, current.m_iIndex);
        // A negative slot means that the motion has no place in the new order, so the record is
        // dropped rather than renumbered.
        if (now < 0) {
            ForgetCurrentFormantRec(m_pBankList, current.m_iIndex);
        } else {
            // Index and pointer change together, because the pointer refers to a place in the
            // bank's array and would otherwise name whatever motion moved in there.
            current.m_iIndex = now;
            g_sGlobal.m_pCurrentFormantRec = GetMotion(now);
        }
    }
}

// ---- Display ----

void CGlobalEditFormantRecPageLayer::ValueInitialize() {
    m_bNotifyModified = false;
    m_pAutoDump->SetValue(g_sGlobal.m_bAutoDumpEnabled ? 1 : 0);
    m_pList->ClearItems();
    for (int i = 0; i < kMotionCount; ++i)
        if (CIxoCtrlListItem* item = m_pList->AddItem()) {
            item->m_pUserData = GetMotion(i);
            item->m_iUserValue = i;
        }
    // The selection has to be set before the refresh, which takes both the graph's motion and the
    // button states from the first selected item.
    SelectOnly(0);
    ListRefresh(false);
    FormantGraphRefresh(0, true);
    m_bNotifyModified = true;
}

// force is passed on to the graph alone; captions and buttons are brought up to date on every
// call.
void CGlobalEditFormantRecPageLayer::ListRefresh(bool force) {
    for (int i = 0; i < m_pList->GetNumItems(); ++i) {
        char caption[64];
        // Durations count 100 frames to the second: slot 0 with 250 frames reads "Formant Motion
        // 01  :  2.50 sec". Slots are shown from 1. Without a motion bank the caption has no
        // duration.
        if (const CFormantRec* motion = GetMotion(i))
            std::snprintf(caption, sizeof caption, "Formant Motion %02d  :  %.2f sec", i + 1,
                          double(motion->GetDataSize()) / 100.0);
        else
            std::snprintf(caption, sizeof caption, "Formant Motion %02d", i + 1);
        CIxoCtrlListItem* item = m_pList->GetItem(i);
        item->SetCaption(caption);
        // Renewed on each refresh, because the address of a slot's motion may differ once the bank
        // has changed.
        item->m_pUserData = GetMotion(i);
    }
    m_pList->m_bNeedDraw = true;
    FormantGraphRefresh(-1, force);
    ButtonStatusRefresh();
}

// With nothing selected the slot stays -1, GetMotion gives null and the graph is emptied.
// Otherwise the graph is recalculated only when forced or when it reports that it shows other
// data, so repeated refreshes cost little.
void CGlobalEditFormantRecPageLayer::FormantGraphRefresh(int slot, bool force) {
    if (slot == -1)
        slot = GetFirstSelected();
    const CFormantRec* motion = GetMotion(slot);
    if (!motion) {
        m_pGraph->SetDataSize(0);
    } else if (force || m_pGraph->NeedRedraw(motion->GetData(), motion->GetDataSize())) {
        m_pGraph->SetDataSize(motion->GetDataSize());
        m_pGraph->SetPtrValue(const_cast<uint8_t*>(motion->GetData()), true);
    } else {
        return;
    }
    m_pGraph->Calc(true);
}

// Undo additionally needs a valid undo copy in the motion, so this has to run again after each
// edit as well as after a change of selection.
void CGlobalEditFormantRecPageLayer::ButtonStatusRefresh() {
    const bool one = IsOneSelected();
    const CFormantRec* motion = GetMotion(GetFirstSelected());
    m_apButton[kNormalize]->SetEnabled(one);
    m_apButton[kTruncate]->SetEnabled(one);
    m_apButton[kUndo]->SetEnabled(one && motion && motion->IsUndoValid());
}

// IsDumped compares content, so a notice about something unrelated keeps the mark and the next
// selection of that motion does not send it again.
void CGlobalEditFormantRecPageLayer::CheckParameter() {
    m_bWritesEnabled = false;
    // A motion changed elsewhere (a file, a receive) is no longer what the buffer holds.
    if (m_iLastDumped >= 0 && !IsDumped(m_iLastDumped))
        ForgetDumped(m_iLastDumped);
    ListRefresh(false);
    m_bWritesEnabled = true;
}

void CGlobalEditFormantRecPageLayer::OnMessageReceived(CWindowManager*, tagWindowMessage message,
                                                       CWindowManagerListener*) {
    // Neither the message's values nor its sender is looked at, so both kinds of notice lead to
    // the same check of the whole page.
    if (message.m_iId == WINMSG_CHANGE_GLOBAL_PARAMETER ||
        message.m_iId == WINMSG_CHANGE_BANK_PARAMETER)
        CheckParameter();
}

// The list needs the key focus for the Delete key to reach OnIxoCtrlEvent. Button clicks and
// finished edits therefore hand the focus back through here.
void CGlobalEditFormantRecPageLayer::TakeKeyFocus() {
    if (CIxoKey::sm_pInstance && GetWindow() && m_pList)
        CIxoKey::sm_pInstance->SetFocus(m_pList.get(), GetWindow()->MacGetKeyFocusTarget());
}

void CGlobalEditFormantRecPageLayer::OnActivate() {
    // The program list's switch may have turned the preference over meanwhile.
    if (m_pAutoDump)
        m_pAutoDump->SetValue(g_sGlobal.m_bAutoDumpEnabled ? 1 : 0);
    TakeKeyFocus();
}

void CGlobalEditFormantRecPageLayer::OnDeactivate() {
    if (CIxoKey::sm_pInstance)
        CIxoKey::sm_pInstance->ReleaseFocus();
    if (m_pList)
        m_pList->OnDeactivated();
}

void CGlobalEditFormantRecPageLayer::OnTimer() {
    if (!m_bActive)
        return;
    // Held until the function returns, so it covers the full repaint as well as the update of
    // single controls.
    CSemaphoreLock lock(g_sGlobal.m_pSemaphore);
    if (m_bRefresh) {
        // Cleared before painting, so a Refresh() called while the controls draw stays pending for
        // the next tick.
        m_bRefresh = false;
        CIxoOffscreenContext* context = GetOffscreenContext();
        // Cuts the page's 735 by 380 part out of the editor's large background, starting at (28,
        // 121), and puts it at the page's own origin. The labels and then the controls go on top,
        // so this order matters.
        if (CIxoBmp* back = AppBitmap("BG_GlobalEdit"))
            context->CopyBmp(0, 0, kWidth, kHeight, back, kBackX, kBackY);
        if (CIxoBmp* label = AppBitmap("FormantMotionLabel"))
            context->CopyBmp(280, 353, label->GetWidth(), label->GetHeight(), label, 0, 0);
        if (CIxoBmp* label = AppBitmap("FormantMotionEditLabel"))
            context->CopyBmp(420, 353, label->GetWidth(), label->GetHeight(), label, 0, 0);
        if (CIxoBmp* font = AppBitmap("LcdCharWhite"))
            context->DrawBmpText(142, 3, "DURATION", 8, font, 6, 9);
        // The background has just covered every control, so all must be drawn again, changed or
        // not.
        SetControlsDirty(true);
        UpdateAllControls(true, false);
        CopyToWindow(false);
    } else {
        UpdateAllControls(false, true);
    }
}

// ---- Controls and list events ----

void CGlobalEditFormantRecPageLayer::OnIxoCtrlIntValueChanged(CIxoControl* control, int32_t value) {
    if (control == m_pAutoDump.get()) {
        // The new state is the reverse of the present one; value only says whether to act.
        // Switching on sends nothing by itself: the next selection or edit does.
        if (value >= 0) {
            const bool on = !GetAutoDump();
            m_pAutoDump->SetValue(on ? 1 : 0);
            g_sGlobal.m_bAutoDumpEnabled = on;
        }
        TakeKeyFocus();
        return;
    }
    // Buttons act on the value 0 alone; other values are ignored.
    if (value != 0)
        return;
    if (control == m_apButton[kReceive].get())
        ReceiveCurrent();
    else if (control == m_apButton[kTransmit].get())
        TransmitCurrent();
    else if (control == m_apButton[kLoad].get())
        Load();
    else if (control == m_apButton[kSave].get())
        Save();
    else if (control == m_apButton[kClear].get())
        Initialize();
    else if (control == m_apButton[kNormalize].get())
        Normalize();
    else if (control == m_apButton[kTruncate].get())
        Truncate();
    else if (control == m_apButton[kUndo].get())
        Undo();
    else
        return;
    TakeKeyFocus();
}

bool CGlobalEditFormantRecPageLayer::OnIxoCtrlEvent(CIxoControl* control, int32_t code,
                                                    int32_t value, void* data) {
    if (control != m_pList.get())
        return false;
    switch (code) {
    // Only flags change here. Redrawing and dumping wait for kIxoListSelectFinished, so selecting
    // a range of motions does not send each one on the way.
    case kIxoListSelectItem:
        if (auto* item = static_cast<CIxoCtrlListItem*>(data))
            item->SetSelected(value != 0);
        break;
    case kIxoListSelectFinished: {
        m_pList->m_bNeedDraw = true;
        FormantGraphRefresh(-1, false);
        ButtonStatusRefresh();
        const int slot = GetFirstSelected();
        // A motion the buffer already holds is not sent again, so clicking the same item twice
        // causes one dump.
        if (IsOneSelected() && GetAutoDump() && !IsDumped(slot))
            Transmit(slot);
        break;
    }
    case kIxoListOpenItem:
        if (IsOneSelected()) {
            m_pList->m_bNeedDraw = true;
            ButtonStatusRefresh();
            // value is the opened item's slot, and Duration works on that slot rather than asking
            // for the selection.
            Duration(value);
        }
        break;
    case 3:
        m_pList->m_bNeedDraw = true;
        break;
    case kIxoListScrollToItem:
        m_pList->AutoScroll(value, 1);
        break;
    case kIxoListBeginDrag:
        BeginDrag(value, static_cast<const tagListItemDragInfo*>(data));
        break;
    case kIxoListContextMenu:
        if (value >= 0)
            ShowRightMenu(value, static_cast<const tagIxoPoint*>(data));
        break;
    // The first integer in data is the key code. Delete acts as Initialize, so it covers the whole
    // selection and asks for confirmation first.
    case kIxoListKey:
        if (data && static_cast<const int32_t*>(data)[0] == kIxoKeyDelete)
            Initialize();
        break;
    default:
        return false;
    }
    return true;
}

void CGlobalEditFormantRecPageLayer::ShowRightMenu(int32_t, const tagIxoPoint* point) {
    if (m_bRightMenuBusy || !m_pRightMenu || !point)
        return;
    // Keeps a second menu from opening while TrackPopup is still waiting. It is cleared again
    // before the command runs, since Initialize may put up a question of its own.
    m_bRightMenuBusy = true;
    // The point is relative to the list's page and is moved by (28, 176) to suit the window: (10,
    // 20) becomes (38, 196).
    const int32_t chosen =
        m_pRightMenu->TrackPopup(point->x + kPageX, point->y + kPageY, GetBaseWindow(), -1);
    // TrackPopup returns a position, not an id. A negative one, nothing chosen, becomes 0, which
    // matches no case below.
    const int32_t id = chosen >= 0 ? m_pRightMenu->GetItemId(chosen) : 0;
    m_bRightMenuBusy = false;
    switch (id) {
    case kMenuCut:
        Cut();
        break;
    case kMenuCopy:
        Copy();
        break;
    case kMenuPaste:
        Paste();
        break;
    case kMenuInitialize:
        Initialize();
        break;
    default:
        break;
    }
}

// ---- Transfers ----

bool CGlobalEditFormantRecPageLayer::Transmit(int slot) {
    CFormantRec* motion = GetMotion(slot);
    CMidiManager* midi = g_sGlobal.m_pMidiManager;
    // Ends without an alert when there is no motion or MIDI is off, so automatic dumps do not
    // raise a message at every selection.
    if (!motion || !midi || !midi->IsMidiEnabled())
        return false;
    const tagCurrentProgramInfo target = {true, int32_t(m_sWindowId.m_uLibrary), slot, m_pBankList};
    if (!midi->TransmitFormantRecToCurrent(target, motion)) {
        // The buffer may hold a part of it now: take it as holding no motion at all.
        m_iLastDumped = -1;
        // Takes the bank list from the shared record and not from this page, because what the
        // buffer held before may have come from another library.
        ForgetCurrentFormantRec(g_sGlobal.m_sCurrentFormantRecInfo.m_pBankList, -1);
        MessageAlert(midi->m_sLastError, "Transmit Formant Motion");
        return false;
    }
    // Only a motion that arrived counts as dumped, so that the next selection tries again.
    m_iLastDumped = slot;
    // The levels are copied, not pointed to: edits change the motion in place, so a pointer would
    // always compare equal and no change would show.
    m_iDumpedFrames = motion->GetDataSize();
    std::memcpy(m_aucDumped, motion->GetData(), sizeof m_aucDumped);
    return true;
}

bool CGlobalEditFormantRecPageLayer::TransmitCurrent() {
    // With several motions selected, only the first one goes out.
    return Transmit(GetFirstSelected());
}

void CGlobalEditFormantRecPageLayer::AfterEdit(int slot) {
    // A successful dump renews the snapshot. If the switch is off, MIDI is unavailable or the dump
    // fails, the buffer no longer matches the edited motion, and the next selection may send it
    // again.
    if (!GetAutoDump() || !Transmit(slot))
        ForgetDumped(slot);
}

void CGlobalEditFormantRecPageLayer::AnnounceMotions() {
    if (g_sGlobal.m_pWindowManager)
        g_sGlobal.m_pWindowManager->SendMessageToAllWindow(
            ::SetWindowMessage(WINMSG_CHANGE_GLOBAL_PARAMETER, -1, -1, -1), this);
}

void CGlobalEditFormantRecPageLayer::ReceiveCurrent() {
    const int slot = GetFirstSelected();
    CFormantRec* motion = GetMotion(slot);
    CMidiManager* midi = g_sGlobal.m_pMidiManager;
    if (!motion || !midi || !midi->IsMidiEnabled())
        return;
    // The data goes straight into the bank's motion. An earlier dump mark needs no clearing here,
    // since IsDumped fails as soon as the received content differs from the snapshot.
    if (!midi->ReceiveFormantRecFromCurrent(motion)) {
        MessageAlert(midi->m_sLastError, "Receive Formant Motion");
        return;
    }
    Modified();
    AnnounceMotions();
}

void CGlobalEditFormantRecPageLayer::ReceiveAllMotions() {
    CBank* bank = MotionBank();
    CMidiManager* midi = g_sGlobal.m_pMidiManager;
    // Tested before the question, so the user is not asked to confirm a transfer that has no bank
    // or MIDI manager to work with.
    if (CDialogFlag::IsDialogShown() || !bank || !midi)
        return;
    if (!Confirmed("Receive All Formant Motion Data", "Are you sure ?"))
        return;
    if (!midi->ReceiveAllFormantRec(bank, true))
        MessageAlert(midi->m_sLastError, "Receive All Formant Motion Data");
    // The motions before a failure came in as well.
    ForgetDumped(-1);
    Modified();
    AnnounceMotions();
}

void CGlobalEditFormantRecPageLayer::WriteAllMotions() {
    CBank* bank = MotionBank();
    CMidiManager* midi = g_sGlobal.m_pMidiManager;
    if (CDialogFlag::IsDialogShown() || !bank || !midi)
        return;
    if (!Confirmed("Write All Formant Motion Data",
                   "This operation will overwrite Formant Motion Data on Q7. Continue ?"))
        return;
    // The motions count as unchanged after a write, so the bank is not marked as modified and no
    // change is announced.
    if (!midi->WriteAllFormantRec(bank, true))
        MessageAlert(midi->m_sLastError, "Write All Formant Motion Data");
}

// ---- Files ----

void CGlobalEditFormantRecPageLayer::Load() {
    CBank* bank = MotionBank();
    if (CDialogFlag::IsDialogShown() || !bank || !g_sGlobal.m_pFileManager)
        return;
    const int result = g_sGlobal.m_pFileManager->OpenLoadFormantRecDialog(bank);
    // A result that is neither done nor failed ends quietly with the page as it was. After a load
    // every slot may hold something else, hence -1 for all motions.
    if (result == CFileManager::kResultDone) {
        ForgetDumped(-1);
        Modified();
        AnnounceMotions();
    } else if (result == CFileManager::kResultFailed) {
        MessageAlert("Failed to open the formant motion data file.", "Error");
    }
}

void CGlobalEditFormantRecPageLayer::Save() {
    CBank* bank = MotionBank();
    if (CDialogFlag::IsDialogShown() || !bank || !g_sGlobal.m_pFileManager)
        return;
    if (g_sGlobal.m_pFileManager->OpenSaveFormantRecDialog(bank) == CFileManager::kResultFailed)
        MessageAlert("Failed to save the formant motion data file.", "Error");
}

// ---- Edits ----

void CGlobalEditFormantRecPageLayer::Initialize() {
    if (CDialogFlag::IsDialogShown() || GetSelectedCount() == 0 || !MotionBank())
        return;
    if (!Confirmed("Initialize Formant Motion Data", "Are you sure ?"))
        return;
    for (int i = 0; i < kMotionCount; ++i)
        if (m_pList->GetItemSelected(i)) {
            // Relies on the MotionBank() test above and on i staying below kMotionCount; GetMotion
            // would otherwise give null.
            GetMotion(i)->Clear();
            // A cleared motion is not sent even with Auto Dump on. Forgetting it makes the next
            // single selection of the slot send it.
            ForgetDumped(i);
        }
    Modified();
    AnnounceMotions();
}

void CGlobalEditFormantRecPageLayer::Normalize() {
    const int slot = GetFirstSelected();
    CFormantRec* motion = GetMotion(slot);
    if (!motion || !IsOneSelected())
        return;
    motion->ExecuteNormalize();
    // The display is updated before AfterEdit, so that the result is already in place if a failed
    // dump raises an alert.
    FormantGraphRefresh(slot, false);
    ButtonStatusRefresh();
    Modified();
    AfterEdit(slot);
}

void CGlobalEditFormantRecPageLayer::Truncate() {
    const int slot = GetFirstSelected();
    CFormantRec* motion = GetMotion(slot);
    if (CDialogFlag::IsDialogShown() || !motion || !IsOneSelected())
        return;
    // The dialog works on a copy, so cancelling keeps the last accepted threshold. The page begins
    // with 40 and offers the accepted value again next time.
    int threshold = m_iThreshold;
    CThresholdDialog dialog;
    if (dialog.Execute(GetBaseWindow(), &threshold) != 1)
        return;
    // Above 254 nothing is cut, and the motion still counts as edited.
    motion->ExecuteTrancate(threshold);
    m_iThreshold = threshold;
    // The whole list is refreshed, not just the graph, because truncating can change the duration
    // shown in the caption.
    ListRefresh(true);
    Modified();
    AfterEdit(slot);
}

void CGlobalEditFormantRecPageLayer::Undo() {
    const int slot = GetFirstSelected();
    CFormantRec* motion = GetMotion(slot);
    // ExecuteEditUndo() stands last in the condition, so it runs only when exactly one motion is
    // selected. If it refuses, nothing is marked as modified or dumped.
    if (!motion || !IsOneSelected() || !motion->ExecuteEditUndo())
        return;
    ListRefresh(true);
    Modified();
    AfterEdit(slot);
}

void CGlobalEditFormantRecPageLayer::Duration(int slot) {
    CFormantRec* motion = GetMotion(slot);
    if (CDialogFlag::IsDialogShown() || !motion)
        return;
    // Carries the present length into the dialog and the wanted one out, in hundredths of a
    // second: 250 is 2.5 seconds. A length that ExecuteDurationEdit refuses ends here like a
    // cancel.
    int frames = motion->GetDataSize();
    CDurationInputDialog dialog;
    if (dialog.Execute(GetBaseWindow(), &frames) != 1 || !motion->ExecuteDurationEdit(frames))
        return;
    ListRefresh(true);
    Modified();
    AfterEdit(slot);
}

// ---- Clipboard ----

void CGlobalEditFormantRecPageLayer::Copy() {
    const int slot = GetFirstSelected();
    const CFormantRec* motion = GetMotion(slot);
    if (!motion)
        return;
    // The record holds one motion, so a multiple selection shrinks to the motion really copied.
    // Cut depends on this.
    SelectOnly(slot);
    ListRefresh(false);
    const std::vector<uint8_t> record = PackFormantRecItem(slot, *motion);
    CIxoClipboard* clipboard = g_sGlobal.m_pClipboard;
    if (!clipboard)
        return;
    clipboard->Open(this);
    clipboard->SetData(FormantRecType(), record.data(), int32_t(record.size()));
    clipboard->Close();
}

void CGlobalEditFormantRecPageLayer::Cut() {
    if (!GetMotion(GetFirstSelected()))
        return;
    // Copy goes first because it leaves only the first motion selected: with slots 2, 5 and 7
    // selected, just slot 2 is copied and then cleared. Initialize still asks, and a refusal
    // leaves the motion intact with its copy on the clipboard.
    Copy();
    Initialize();
}

bool CGlobalEditFormantRecPageLayer::Paste() {
    const int slot = GetFirstSelected();
    CFormantRec* motion = GetMotion(slot);
    CIxoClipboard* clipboard = g_sGlobal.m_pClipboard;
    if (!motion || !clipboard || !CIxoClipboard::IsFormatAvailable(FormantRecType()))
        return false;
    std::vector<uint8_t> record(kFormantRecItemSize);
    clipboard->Open(this);
    const bool got = clipboard->GetData(FormantRecType(), record.data(), int32_t(record.size()));
    clipboard->Close();
    int source = -1;
    tagFormantLevels levels{};
    // Nothing has been written so far, so a missing or refused record leaves the slot, its dump
    // mark and the selection as they were. source is filled in by the unpacking but plays no part
    // in where the motion goes.
    if (!got || !UnpackFormantRecItem(record.data(), record.size(), &source, &levels))
        return false;
    // The slot keeps its undo copy.
    motion->SetDataSize(levels.m_iDataSize);
    std::memcpy(motion->GetData(), levels.m_aucLevel, CFormantRec::kLevelCount);
    // A pasted motion is not dumped at once, even with Auto Dump on; the slot is marked as stale
    // and goes out when it is next selected alone.
    ForgetDumped(slot);
    SelectOnly(slot);
    ListRefresh(false);
    Modified();
    return true;
}
