/*
 * Runs an MDI child window that hosts a main layer, a value-badge layer and a message layer, from
 * creation to teardown. Create enters the window in its parent's list and joins the timer, whose
 * ticks let the layers draw and then flush the collected area once. Commands travel up to the
 * owner window or down to the main layer. Activation sets key focus and menu state and may queue a
 * program send, which comes back through the window manager as a message. OnDestroy undoes these
 * links and deletes the layers, so a new link made in Create needs its counterpart there.
 */
#include "CBaseWindow.h"
#include "CBaseLayer.h"
#include "CBaseValueLayer.h"
#include "CCustomMenu.h"
#include "CIxoApp.h"
#include "CIxoKey.h"
#include "CIxoMdiFrameWindow.h"
#include "CMMTimer.h"
#include "CMessageWindowLayer.h"
#include "CMidiManager.h"
#include "CProgram.h"
#include "CWindowManager.h"
#include "IxoUtil.h"
#include "IxoUtilMac.h"
#include "PointerList.h"
#include "SGlobal.h"
#include <algorithm>
#include <cstring>

namespace {

constexpr uint32_t kCommandShowValueLayer = IxoFourCharCode("ShVL");

// The menu status of a window kind; 0 leaves the status as it is.
int MenuStatusOf(uint32_t kind, int32_t page, int32_t globalPage) {
    // Only the bank list looks at the pages: page 1 gives 14 when the global page is 4 and 12
    // otherwise. Its pages other than 0 and 1 give 0, and OnActivated then leaves the menu alone.
    switch (kind) {
    case WINKIND_BANK_LIST:
        if (page == 0)
            return 1;
        if (page == 1)
            return globalPage == 4 ? 14 : 12;
        return 0;
    case WINKIND_PROGRAM_LIST:
        return 1;
    case WINKIND_MIDI_MONITOR:
    case WINKIND_STATUS_LOG:
    case WINKIND_OTHER:
        return 13;
    default:
        return 2;
    }
}

} // namespace

CBaseWindow::CBaseWindow()
    : m_sWindowId(SetWindowId(uint32_t(-1), uint32_t(-1), uint32_t(-1), uint32_t(-1), 0, 0)),
      m_sWindowParam{} {}

// The timer still has to be left here if OnDestroy has not cleared the joined flag. Only the
// pointer array is freed, not the child windows it lists.
CBaseWindow::~CBaseWindow() {
    if (m_bTimerJoined && g_sGlobal.m_pMMTimer)
        g_sGlobal.m_pMMTimer->DeleteListener(this);
    IxoMemFree(m_ppChildWindows);
}

bool CBaseWindow::Create(const char* title, int32_t x, int32_t y, int32_t w, int32_t h,
                         uint32_t attributes, CIxoMenuBar* menuBar, CIxoMdiFrameWindow* frame) {
    // Without a frame the client size stays 0 x 0, and the clamping then puts the window at 0, 0.
    tagIxoRect client{0, 0, 0, 0};
    if (frame)
        frame->GetClientRect(&client);
    ClampToClient(&x, &y, w, h, IxoGetRectWidth(&client), IxoGetRectHeight(&client));
    m_iX = x;
    m_iY = y;
    m_bInFrameworkCreate = true;
    const bool result = CIxoMdiChildWindow::Create(title, x, y, w, h, attributes, menuBar, frame);
    m_bInFrameworkCreate = false;
    // Set on failure as well, so that WaitInitializing cannot wait for a window that will never
    // become ready.
    m_bCreationEnded = true;
    if (!result)
        return false;
    // Brings the badge layer, if there is one, in line with the global show flag.
    ShowValueLayer(true);
    if (m_sWindowParam.m_pParent)
        m_sWindowParam.m_pParent->AddChildWindow(this);
    if (m_pWindowInfo)
        m_pWindowInfo->m_iOpen = 1;
    // The joined flag prevents a second registration and tells OnDestroy and the destructor
    // whether there is one to remove.
    if (g_sGlobal.m_pMMTimer && !m_bTimerJoined) {
        g_sGlobal.m_pMMTimer->AddListener(this);
        m_bTimerJoined = true;
        g_sGlobal.m_pMMTimer->Wake(); // the new window's first drawing
    }
    // Every window made is drawn by the tick from now on; one left out never shows the
    // controls its layers draw there.
    m_bEnabled = true;
    return true;
}

// With a client width of 800, a window 300 wide at x = 600 would end at 900, so x becomes 500 less
// the margin. A window larger than the client gets a negative position, which the final max lifts
// to 0, keeping its top-left corner in view. That step must therefore stay last.
void CBaseWindow::ClampToClient(int32_t* x, int32_t* y, int32_t w, int32_t h, int32_t clientW,
                                int32_t clientH) {
    if (*x + w > clientW)
        *x = clientW - w - kEdgeMargin;
    if (*y + h > clientH)
        *y = clientH - h - kEdgeMargin;
    *x = std::max(*x, 0);
    *y = std::max(*y, 0);
}

bool CBaseWindow::Destroy(bool) {
    // Commands and the exit close windows this way: the record keeps the window open.
    m_pWindowInfo = nullptr;
    // The record pointer has to be null before this call, since OnClose writes 0 to m_iOpen
    // through it. A false result leaves the window standing.
    if (!OnClose())
        return false;
    return CIxoMdiChildWindow::Destroy();
}

void CBaseWindow::OnMMTimer(CMMTimer*) {
    // OnClose clears the first flag, Hide and OnDestroy the second, so a closing or hidden window
    // no longer draws on a tick.
    if (!m_bTimerDraw || !m_bShown)
        return;
    if (m_pMessageWindow)
        m_pMessageWindow->OnTimer();
    if (m_pMainLayer)
        m_pMainLayer->OnTimer();
    // The layers copy what they drew into the pending area; one repaint of it per tick.
    FlushUpdateRect();
}

void CBaseWindow::OnMMTimerIdle(CMMTimer*) {
    // The idle call goes to the main layer alone and flushes nothing; the flush belongs to
    // OnMMTimer.
    if (m_bTimerDraw && m_bShown && m_pMainLayer)
        m_pMainLayer->OnIdle();
}

void CBaseWindow::SetModified(bool modified) {
    // The base keeps no flag of its own. The call climbs from owner to owner and is dropped at a
    // window with no other owner, where GetModified likewise answers false.
    if (m_sWindowParam.m_pOwner && m_sWindowParam.m_pOwner != this)
        m_sWindowParam.m_pOwner->SetModified(modified);
}

bool CBaseWindow::GetModified() {
    if (m_sWindowParam.m_pOwner && m_sWindowParam.m_pOwner != this)
        return m_sWindowParam.m_pOwner->GetModified();
    return false;
}

// An owner that is its own owner overrides these; the base never passes to itself.
#define Q7_PASS_TO_OWNER(name)                                                                     \
    void CBaseWindow::name() {                                                                     \
        if (m_sWindowParam.m_pOwner && m_sWindowParam.m_pOwner != this)                            \
            m_sWindowParam.m_pOwner->name();                                                       \
    }
// Each of these lines defines a method that repeats the command on the owner; without another
// owner the command is dropped silently.
Q7_PASS_TO_OWNER(OnCommandSave)
Q7_PASS_TO_OWNER(OnCommandLoad)
Q7_PASS_TO_OWNER(OnCommandSaveAs)
Q7_PASS_TO_OWNER(OnCommandMidiReceiveAllData)
Q7_PASS_TO_OWNER(OnCommandMidiWriteAllData)
#undef Q7_PASS_TO_OWNER

#define Q7_PASS_TO_LAYER(name)                                                                     \
    void CBaseWindow::name() {                                                                     \
        if (m_pMainLayer)                                                                          \
            m_pMainLayer->name();                                                                  \
    }
Q7_PASS_TO_LAYER(OnCommandFileReport)
Q7_PASS_TO_LAYER(OnCommandMidiReceive)
Q7_PASS_TO_LAYER(OnCommandMidiTransmit)
Q7_PASS_TO_LAYER(OnCommandMidiReceiveAll)
Q7_PASS_TO_LAYER(OnCommandMidiTransmitAll)
Q7_PASS_TO_LAYER(OnCommandMidiReceiveSelected)
Q7_PASS_TO_LAYER(OnCommandMidiTransmitSelected)
Q7_PASS_TO_LAYER(OnCommandMidiReceiveCurrent)
Q7_PASS_TO_LAYER(OnCommandMidiTransmitCurrent)
Q7_PASS_TO_LAYER(OnCommandEditClearWindowPosition)
#undef Q7_PASS_TO_LAYER

void CBaseWindow::OnCommandEditUndo() {
    // Undo is passed on only from the program and drum lists, and goes to the owner. Restore,
    // below, also accepts the template list and goes to the main layer instead.
    const uint32_t kind = m_sWindowId.m_uWindowKind;
    if ((kind == WINKIND_PROGRAM_LIST || kind == WINKIND_DRUM_LIST) && m_sWindowParam.m_pOwner &&
        m_sWindowParam.m_pOwner != this)
        m_sWindowParam.m_pOwner->OnCommandEditUndo();
}

void CBaseWindow::OnCommandEditRestore() {
    const uint32_t kind = m_sWindowId.m_uWindowKind;
    if ((kind == WINKIND_PROGRAM_LIST || kind == WINKIND_DRUM_LIST ||
         kind == WINKIND_TEMPLATE_LIST) &&
        m_pMainLayer)
        m_pMainLayer->OnCommandEditRestore();
}

void CBaseWindow::OnCommandCloseWindow() {
    // Runs before Destroy, while the layers and the child list still exist.
    OnParentClose();
    Destroy(false);
}

void CBaseWindow::OnParameterChanged(int a, int b, int c) {
    if (m_pMainLayer)
        m_pMainLayer->OnParameterChanged(a, b, c);
}

// The window manager does the delivery; m_ppChildWindows is not walked here. Without a manager the
// message is lost.
void CBaseWindow::SendMessageToAllChildWindow(int32_t id, int32_t p1, int32_t p2) {
    if (g_sGlobal.m_pWindowManager)
        g_sGlobal.m_pWindowManager->SendMessageToAllWindow(SetWindowMessage(id, p1, p2), this);
}

void CBaseWindow::SendMessageToAllBankWindow(int32_t id, int32_t p1, int32_t p2) {
    SendMessageToAllChildWindow(id, p1, p2);
}

void CBaseWindow::OnMessageReceived(CWindowManager*, tagWindowMessage message,
                                    CWindowManagerListener* sender) {
    // Second half of the send queued in OnActivated. The sender test keeps a request posted by
    // another window from starting a send here.
    if (message.m_iId == kMessageDumpOnActivate && sender == this)
        SendOnActivate();
}

bool CBaseWindow::Show() {
    const bool result = CIxoMdiChildWindow::Show();
    // The flag is raised only after the framework has shown the window, and Hide lowers it before
    // the framework hides it, so ticks draw only in between.
    if (result)
        m_bShown = true;
    return result;
}

bool CBaseWindow::Hide() {
    m_bShown = false;
    return CIxoMdiChildWindow::Hide();
}

void CBaseWindow::OnDestroy() {
    m_bShown = false;
    m_bCreationEnded = true;
    // A value layer holds a pointer to its target layer, so it goes before the main layer. For the
    // three layers the member is nulled first, so anything that runs during Destroy finds no layer
    // instead of one half torn down.
    if (m_pValueLayer) {
        CBaseValueLayer* layer = m_pValueLayer;
        m_pValueLayer = nullptr;
        RemoveLayer(layer, false);
        layer->Destroy();
        delete layer;
    }
    if (m_pMessageWindow) {
        CMessageWindowLayer* layer = m_pMessageWindow;
        m_pMessageWindow = nullptr;
        RemoveLayer(layer, false);
        layer->Destroy();
        delete layer;
    }
    if (m_pMainLayer) {
        CBaseLayer* layer = m_pMainLayer;
        m_pMainLayer = nullptr;
        RemoveLayer(layer, false);
        layer->Destroy();
        delete layer;
    }
    // The parent, the timer and the window manager hold pointers to this window, so it leaves them
    // before the framework teardown.
    if (m_sWindowParam.m_pParent)
        m_sWindowParam.m_pParent->DeleteChildWindow(this);
    if (m_bTimerJoined && g_sGlobal.m_pMMTimer) {
        g_sGlobal.m_pMMTimer->DeleteListener(this);
        m_bTimerJoined = false;
    }
    if (g_sGlobal.m_pWindowManager)
        g_sGlobal.m_pWindowManager->DeleteWindow(this);
    CIxoMdiChildWindow::OnDestroy();
}

void CBaseWindow::OnActivated() {
    if (CIxoKey::sm_pInstance) {
        // The old focus is released even when this window has no main layer to give it to.
        CIxoKey::sm_pInstance->ReleaseFocus();
        if (m_pMainLayer)
            CIxoKey::sm_pInstance->SetFocus(m_pMainLayer, MacGetKeyFocusTarget());
    }
    if (g_sGlobal.m_pCustomMenu) {
        g_sGlobal.m_pCustomMenu->CheckItem(kCommandShowValueLayer, 0, g_sGlobal.m_bShowValueLayer);
        if (const int status = MenuStatusOf(m_sWindowId.m_uWindowKind, m_iPage, m_iGlobalPage))
            g_sGlobal.m_pCustomMenu->SetMenuStatus(status);
    }
    // -1 means no mode change. 5 depends on the page: page 0 sends 0, page 1 sends nothing and any
    // other page sends 5 itself.
    int32_t mode = GetWindowY4360Mode();
    bool sendMode = mode != -1;
    if (mode == 5) {
        if (m_iPage == 0)
            mode = 0;
        else if (m_iPage == 1)
            sendMode = false;
    }
    if (sendMode && g_sGlobal.m_bModeChangeOnActivate && g_sGlobal.m_pMidiManager)
        g_sGlobal.m_pMidiManager->SendModeChange(mode);

    if (!m_pMainLayer || !g_sGlobal.m_bDumpOnActivate || !m_pMainLayer->GetProgramRecord())
        return;
    // Activation comes back to us when one of our own alerts or progress windows closes; after
    // a failed send that must not start another one (a silent synthesizer would mean endless
    // eight-second tries).
    if (m_bSendFailed && m_bLeftForOwnModal)
        return;
    // Several activations before the message is delivered lead to one send.
    if (m_bSendQueued)
        return;
    // Not inside the toolkit's activation handler: the send pumps events and opens a window.
    if (g_sGlobal.m_pWindowManager) {
        // Set before the call, so that the clearing in SendOnActivate comes afterwards even if the
        // message is delivered at once.
        m_bSendQueued = true;
        g_sGlobal.m_pWindowManager->SendMessage(this, ::SetWindowMessage(kMessageDumpOnActivate),
                                                this);
    } else {
        SendOnActivate();
    }
}

void CBaseWindow::OnDeactivated() {
    // Remembers whether focus was lost during our own send or to an open dialog. After a failed
    // send, closing its alert then does not retry, whereas going to another window with no dialog
    // open clears the mark and the next activation tries again.
    m_bLeftForOwnModal = m_bSending || g_sGlobal.m_iDialogCount > 0;
}

void CBaseWindow::SendOnActivate() {
    // Cleared before the checks: an early return that left it set would block later sends from
    // OnActivated.
    m_bSendQueued = false;
    // Tested again because the window may have changed between queuing and delivery.
    if (!m_pMainLayer || !m_pMainLayer->GetProgramRecord() || !g_sGlobal.m_pMidiManager)
        return;
    const tagCurrentProgramInfo& current = g_sGlobal.m_sCurrentProgramInfo;
    const int32_t library = static_cast<int32_t>(m_sWindowId.m_uLibrary);
    // Both library and index must match: the program is then already the current one and need not
    // be sent again.
    if (g_sGlobal.m_pCurrentProgram && current.m_iWindowNumber == library &&
        current.m_iIndex == m_iProgram)
        return;
    tagCurrentProgramInfo target{true, library, m_iProgram, m_pMainLayer->GetBankList()};
    // Counts attempts, so failed sends are included.
    ++m_iActivationSends;
    // The send pumps events, so OnDeactivated can run inside it; this flag is how it recognises
    // that case.
    m_bSending = true;
    const bool sent =
        g_sGlobal.m_pMidiManager->SendProgramToCurrent(target, m_pMainLayer->GetProgramRecord());
    m_bSending = false;
    m_bSendFailed = !sent;
    if (sent)
        m_bLeftForOwnModal = false;
}

// The arguments are ignored; the position is read back from the window itself.
void CBaseWindow::OnMoved(int32_t, int32_t) {
    tagIxoRect rect{0, 0, 0, 0};
    GetWindowRect(&rect);
    // Create puts the content the title bar's height below the y it is given: keep the y that
    // Create takes, so that a saved position opens the window where it was left.
    m_iX = rect.left;
    m_iY = rect.top - kIxoWindowTitleHeight;
    if (m_pWindowInfo) {
        m_pWindowInfo->m_iX = m_iX;
        m_pWindowInfo->m_iY = m_iY;
    }
}

// Closing is not refused here. m_iOpen becomes 0 only while the record is attached, which
// separates a direct close from one made through Destroy.
bool CBaseWindow::OnClose() {
    m_bTimerDraw = false;
    if (m_pWindowInfo)
        m_pWindowInfo->m_iOpen = 0;
    return true;
}

bool CBaseWindow::RegistToWindowManager() {
    if (!g_sGlobal.m_pWindowManager)
        return false;
    return g_sGlobal.m_pWindowManager->AddWindow(m_sWindowParam.m_pParent, this, m_sWindowId);
}

bool CBaseWindow::DeleteFromWindowManager() {
    return g_sGlobal.m_pWindowManager && g_sGlobal.m_pWindowManager->DeleteWindow(this);
}

void CBaseWindow::WaitInitializing() {
    // Destroyed from inside its own creation (OnCreate refused) or after it: nothing will make
    // the window ready any more.
    while (!m_bReady && !m_bCreationEnded && !m_bInFrameworkCreate)
        ProcessMessage();
}

void CBaseWindow::GetWindowPosition(int32_t* x, int32_t* y) const {
    if (x)
        *x = m_iX;
    if (y)
        *y = m_iY;
}

bool CBaseWindow::AddChildWindow(CBaseWindow* child) {
    return AppendToPointerList(m_ppChildWindows, m_iChildCount, child);
}

bool CBaseWindow::DeleteChildWindow(CBaseWindow* child) {
    // Takes the pointer off the list without destroying the child.
    return RemoveFromPointerList(m_ppChildWindows, m_iChildCount, child);
}

CBaseWindow* CBaseWindow::GetChildWindow(int32_t i) const {
    return i >= 0 && i < m_iChildCount ? m_ppChildWindows[i] : nullptr;
}

void CBaseWindow::ShowValueLayer(bool redraw) {
    // Returns when the layer already matches the global flag, which spares a needless redraw.
    if (!m_pValueLayer || m_pValueLayer->IsVisible() == g_sGlobal.m_bShowValueLayer)
        return;
    if (g_sGlobal.m_bShowValueLayer)
        m_pValueLayer->Show(redraw);
    else
        m_pValueLayer->Hide(redraw);
}

void CBaseWindow::OnReceiveChangeTargetProgram(int32_t program) {
    const int32_t type = GetEditType();
    // Only program and timbre editors follow a changed target; other windows keep their number.
    if (type != kEditTypeProgram && type != kEditTypeTimbre)
        return;
    m_iProgram = program;
    // The window manager was given the old id at registration, so the member, the id and the
    // manager's entry have to change together.
    m_sWindowId.m_uProgram = static_cast<uint32_t>(program);
    if (g_sGlobal.m_pWindowManager)
        g_sGlobal.m_pWindowManager->ChangeWindowId(this, m_sWindowId);
}

bool CBaseWindow::CreateMessageWindow(tagMessageWindowParam* param) {
    // A window has at most one message layer; a second request fails until DeleteMessageWindow has
    // run.
    if (!g_sGlobal.m_bShowTipsLayer || m_pMessageWindow)
        return false;
    tagIxoRect client{0, 0, 0, 0};
    GetClientRect(&client);
    auto* layer = new CMessageWindowLayer();
    // The member is assigned only after success, so a layer that failed is taken out and deleted
    // here and OnDestroy never sees it.
    if (!layer->Create(this, IxoGetRectWidth(&client), IxoGetRectHeight(&client), param)) {
        RemoveLayer(layer, false);
        layer->Destroy();
        delete layer;
        return false;
    }
    m_pMessageWindow = layer;
    layer->Show(false);
    return true;
}

void CBaseWindow::DeleteMessageWindow() {
    if (!m_pMessageWindow)
        return;
    CMessageWindowLayer* layer = m_pMessageWindow;
    // Nulled first, as in OnDestroy, so calls arriving during the layer's teardown are ignored.
    m_pMessageWindow = nullptr;
    RemoveLayer(layer, false);
    layer->Destroy();
    delete layer;
}

// This and the methods below do nothing without a message layer, so callers need not check whether
// tips are switched on.
void CBaseWindow::SetMessage(const char* caption, const char* value) {
    if (m_pMessageWindow)
        m_pMessageWindow->SetMessage(caption, value);
}

void CBaseWindow::ShowMessage() {
    if (m_pMessageWindow)
        m_pMessageWindow->ShowMessage();
}

void CBaseWindow::HideMessage() {
    if (m_pMessageWindow)
        m_pMessageWindow->HideMessage();
}

void CBaseWindow::SetWindowControl(CIxoControl* control) {
    if (m_pMessageWindow)
        m_pMessageWindow->SetWindowControl(control);
}

void CBaseWindow::SetWindowPosition(int32_t x, int32_t y, int32_t w, int32_t h) {
    if (m_pMessageWindow)
        m_pMessageWindow->SetWindowPosition(x, y, w, h);
}

void CBaseWindow::SetModePosition(int32_t mode) {
    if (m_pMessageWindow)
        m_pMessageWindow->SetModePosition(mode);
}

void CBaseWindow::SetModeWidth(int32_t mode) {
    if (m_pMessageWindow)
        m_pMessageWindow->SetModeWidth(mode);
}

// Nothing is remembered in the window: a timeout, position or mode set before CreateMessageWindow
// is lost and must be set again afterwards.
void CBaseWindow::SetTimeOut(int32_t ms) {
    if (m_pMessageWindow)
        m_pMessageWindow->SetTimeOut(ms);
}
