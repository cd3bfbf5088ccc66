/*
 * Runs the tab row and the four transfer buttons of the global editor. Every control reports to
 * OnIxoCtrlIntValueChanged, which sends tabs to ChangePage and buttons to Load, Save, Receive or
 * Transmit; the menu commands for MIDI and restore reach the same methods. Each transfer handles
 * the global record first and goes on to the formant motions only if that succeeded. Transfers
 * that change the library then broadcast, so that other windows read the data again. Drawing is
 * left to OnTimer.
 */
#include "CGlobalEditLayer.h"
#include "DisposeOwned.h"

#include "AppBitmaps.h"
#include "CAlert.h"
#include "CBank.h"
#include "CBankList.h"
#include "CCustomButton.h"
#include "CCustomPageButton.h"
#include "CDialogFlag.h"
#include "CFileManager.h"
#include "CGlobal.h"
#include "CGlobalFileSaveDialog.h"
#include "CIxoBmp.h"
#include "CIxoMdiFrameWindow.h"
#include "CIxoOffscreenContext.h"
#include "CLibraryWindow.h"
#include "CMidiManager.h"
#include "CSemaphoreLock.h"
#include "CWindowManager.h"
#include "CommonAlert.h"
#include "GlobalEditTabs.h"
#include "SGlobal.h"

namespace {

constexpr int kStyleOk = 2;
constexpr int kStyleOkCancelCaution = 131;

// CAlert::Alert takes the text before the heading, the reverse of this function's order. Any
// answer but OK counts as a refusal.
bool Confirmed(const char* heading, const char* text) {
    CAlert alert;
    return alert.Alert(text, heading, kStyleOkCancelCaution) == CAlert::kAnswerOk;
}

} // namespace

CGlobalEditLayer::CGlobalEditLayer() {
    m_iBankType = kBankTypeGlobal;
    m_sWindowId.m_uWindowKind = WINKIND_GLOBAL_EDIT;
    m_sWindowId.m_uLayerKind = LAYERKIND_LAYER;
}

CGlobalEditLayer::~CGlobalEditLayer() = default;

bool CGlobalEditLayer::OnCreate() {
    m_ppBmp = g_sGlobal.m_apBmp;
    RegistToWindowManager();
    CIxoBmp* back = AppBitmap("BG_GlobalEdit");
    // The tabs take control number 0 and the buttons 1 to 4 from the same counter.
    m_pTabs = MakeGlobalEditTabs(this,
                                 {.x = 27,
                                  .y = 96,
                                  .width = 400,
                                  .height = 20,
                                  .backX = 27,
                                  .backY = 96,
                                  .frameColor = 0xFFCCCCCCu,
                                  .dragSwitch = false},
                                 back, m_iNextControlId++, this);
    m_pTabs->Show(true);

    // Load, Save, Receive, Transmit.
    static const int32_t kX[kButtonCount] = {408, 459, 285, 336};
    // The index is also the button's enum value, so the order of kX must match kLoad, kSave,
    // kReceive, kTransmit. On screen the order differs: Receive at 285 and Transmit at 336 stand
    // to the left of Load at 408 and Save at 459.
    for (int i = 0; i < kButtonCount; ++i) {
        const tagCustomButtonParam param = {kX[i], 37, AppBitmap("ButtonFunction"), back,
                                            AppBitmap("ButtonFunctionDim")};
        m_apButton[i] = std::make_unique<CCustomButton>();
        m_apButton[i]->Create(&param, m_iNextControlId++, 0);
        m_apButton[i]->m_pListener = this;
        AddControl(m_apButton[i].get(), false);
        AddCustomControl(m_apButton[i].get());
        m_apButton[i]->Show(true);
    }
    // Comes after the controls are made, since it fills the tabs and chooses the first page.
    ValueInitialize();
    Refresh();
    // Timer drawing is switched on in the base window while this layer exists; OnDestroy switches
    // it off again.
    if (m_pBaseWindow)
        m_pBaseWindow->m_bTimerDraw = true;
    m_bReady = true;
    return true;
}

// Undoes OnCreate: messages and timer drawing stop first, then the lists of raw control pointers
// are emptied, and only then are the controls destroyed. The base class comes last.
bool CGlobalEditLayer::OnDestroy() {
    WaitInitializing();
    DeleteFromWindowManager();
    if (m_pBaseWindow)
        m_pBaseWindow->m_bTimerDraw = false;
    m_bReady = false;
    RemoveAllControls();
    RemoveAllCustomControls();
    DisposeOwned(m_pTabs);
    for (std::unique_ptr<CCustomButton>& button : m_apButton)
        DisposeOwned(button);
    return CLibraryPageLayer::OnDestroy();
}

void CGlobalEditLayer::ValueInitialize() {
    m_bNotifyModified = false;
    // Clearing first lets this run again without doubling the tabs. The order of the AddButton
    // calls must match kPageTable: the second tab, CC# MAP, opens page 3 and the third, FORMANT
    // MOT, page 4.
    m_pTabs->ClearButtons();
    m_pTabs->AddButton("GLOBAL", true, true);
    m_pTabs->AddButton("CC# MAP", true, true);
    m_pTabs->AddButton("FORMANT MOT", true, true);
    if (m_iInitialTab >= 0 && m_iInitialTab < kTabCount)
        ChangePage(m_iInitialTab);
    m_bNotifyModified = true;
}

// A tab outside 0 to 2 is ignored, which also guards the index into kPageTable. Without a library
// window the tab row still moves but no page is changed.
void CGlobalEditLayer::ChangePage(int32_t tab) {
    if (tab < 0 || tab >= kTabCount)
        return;
    m_pTabs->SetIntValue(tab, true);
    if (CLibraryWindow* library = GetLibraryWindow())
        library->ChangeGlobalPage(kPageTable[tab], false);
}

void CGlobalEditLayer::OnIxoCtrlIntValueChanged(CIxoControl* control, int32_t value) {
    // Tabs are handled apart because their value is a tab number, where 0 is an ordinary choice.
    // For the buttons 0 is the one value that starts an action.
    if (control == m_pTabs.get()) {
        if (value >= 0 && value < kTabCount)
            ChangePage(value);
        return;
    }
    if (value != 0)
        return;
    if (control == m_apButton[kLoad].get())
        Load();
    else if (control == m_apButton[kSave].get())
        Save();
    else if (control == m_apButton[kReceive].get())
        Receive();
    else if (control == m_apButton[kTransmit].get())
        Transmit();
}

// Null when there is no bank list. Load and Save refuse to start in that case, while Receive and
// Transmit go on with the global record alone.
CBank* CGlobalEditLayer::FormantBank() const {
    return m_pBankList ? m_pBankList->GetBank(kBankTypeFormantRec) : nullptr;
}

// Two messages, because the transfers touch two kinds of data: the first concerns the global
// parameters, the second carries this library's number. This layer is named as the sender of both.
void CGlobalEditLayer::AnnounceGlobalChange() {
    if (!g_sGlobal.m_pWindowManager)
        return;
    g_sGlobal.m_pWindowManager->SendMessageToAllWindow(
        ::SetWindowMessage(WINMSG_CHANGE_GLOBAL_PARAMETER, -1, -1, -1), this);
    g_sGlobal.m_pWindowManager->SendMessageToAllWindow(
        ::SetWindowMessage(WINMSG_CHANGE_CATEGORY, int32_t(m_sWindowId.m_uLibrary), -1, -1), this);
}

void CGlobalEditLayer::Load() {
    CBank* motions = FormantBank();
    if (CDialogFlag::IsDialogShown() || !motions || !m_pGlobal || !g_sGlobal.m_pFileManager)
        return;
    CFileManager& files = *g_sGlobal.m_pFileManager;
    const int global = files.OpenLoadGlobalDialog(m_pGlobal);
    // Cancelling ends the whole load in silence, before the motions are asked for.
    if (global == CFileManager::kResultCancelled)
        return;
    if (global == CFileManager::kResultFailed) {
        MessageAlert("Failed to open the global data file.", "Error");
        return;
    }
    // From here the global record has been replaced, so the library is marked modified before the
    // second dialog, whatever its outcome.
    Modified();
    CAlert().Alert("Completed", "Load Global Data", kStyleOk);
    const int loaded = files.OpenLoadFormantRecDialog(motions);
    if (loaded == CFileManager::kResultFailed)
        MessageAlert("Failed to open the formant motion data file.", "Error");
    else if (loaded == CFileManager::kResultDone)
        ForgetCurrentFormantRec(m_pBankList, -1);
    // The global record changed whatever became of the motions.
    AnnounceGlobalChange();
}

// The motions are offered only after the global file has been written. Cancelling or failing at
// the second dialog leaves that first file in place. Saving changes no data, so nothing is marked
// modified or announced.
void CGlobalEditLayer::Save() {
    CBank* motions = FormantBank();
    if (CDialogFlag::IsDialogShown() || !motions || !m_pGlobal || !g_sGlobal.m_pFileManager)
        return;
    CFileManager& files = *g_sGlobal.m_pFileManager;
    const int global = files.OpenSaveGlobalDialog(m_pGlobal);
    if (global == CFileManager::kResultFailed) {
        MessageAlert("Failed to save the global data file.", "Error");
        return;
    }
    if (global != CFileManager::kResultDone)
        return;
    CGlobalFileSaveDialog notice;
    // The notice stands between the two file dialogs. Its parent frame is null when the layer has
    // no base window or window parameters.
    notice.Execute(m_pBaseWindow && m_pWindowParam ? m_pWindowParam->m_pFrame : nullptr, nullptr);
    if (files.OpenSaveFormantRecDialog(motions) == CFileManager::kResultFailed)
        MessageAlert("Failed to save the formant motion data file.", "Error");
}

// True only when all that was asked for arrived; a refused confirmation and a failed transfer both
// give false. If the global data fails, the motions are not requested and nothing is marked or
// announced.
bool CGlobalEditLayer::Receive() {
    if (CDialogFlag::IsDialogShown() || !m_pGlobal || !g_sGlobal.m_pMidiManager)
        return false;
    if (!Confirmed("Receive Global and All Formant Motion Data", "Are you sure ?"))
        return false;
    CMidiManager& midi = *g_sGlobal.m_pMidiManager;
    if (!midi.ReceiveGlobal(m_pGlobal)) {
        MessageAlert(midi.m_sLastError, "Receive Global Data Failed");
        return false;
    }
    bool received = true;
    CBank* motions = FormantBank();
    // A library without a motion bank skips this step and still counts as received.
    if (motions && !midi.ReceiveAllFormantRec(motions, true)) {
        // The global record and the motions before the failure are in the library already:
        // mark and announce them before saying what went wrong.
        received = false;
        ForgetCurrentFormantRec(m_pBankList, -1);
    }
    Modified();
    AnnounceGlobalChange();
    if (!received)
        MessageAlert(midi.m_sLastError, "Receive All Formant Motion Data Failed");
    return received;
}

// The global data goes out first, and a failure there keeps the motions from being sent. If the
// motions fail, the global data has already gone, yet the result is false.
bool CGlobalEditLayer::Transmit() {
    if (CDialogFlag::IsDialogShown() || !m_pGlobal || !g_sGlobal.m_pMidiManager)
        return false;
    if (!Confirmed("Write Global Data and Formant Motion Data", "Are you sure ?"))
        return false;
    CMidiManager& midi = *g_sGlobal.m_pMidiManager;
    if (!midi.SendGlobal(m_pGlobal)) {
        MessageAlert(midi.m_sLastError, "Write Global Data Failed");
        return false;
    }
    CBank* motions = FormantBank();
    // The global data alone is then the complete job: the result is true, without the success
    // message.
    if (!motions)
        return true;
    if (!midi.WriteAllFormantRec(motions, false)) {
        MessageAlert(midi.m_sLastError, "Write All Formant Motion Data Failed");
        return false;
    }
    MessageAlert("Write global data succeeded.", "Write Global Data and Formant Motion Data");
    return true;
}

// Puts back the global record only. The formant motions are untouched, so the global parameter
// message is sent without the second one that AnnounceGlobalChange adds.
void CGlobalEditLayer::Restore() {
    if (!m_pGlobal || !Confirmed("Restore Global",
                                 "Restore Global Data from archived Global Data.\nAre you sure ?"))
        return;
    m_pGlobal->Restore();
    if (g_sGlobal.m_pWindowManager)
        g_sGlobal.m_pWindowManager->SendMessageToAllWindow(
            ::SetWindowMessage(WINMSG_CHANGE_GLOBAL_PARAMETER, -1, -1, -1), this);
}

void CGlobalEditLayer::OnTimer() {
    CSemaphoreLock lock(g_sGlobal.m_pSemaphore);
    if (m_bRefresh) {
        // Cleared before drawing, so that a Refresh called while the page is being painted is kept
        // for the next tick.
        m_bRefresh = false;
        if (CIxoBmp* back = AppBitmap("BG_GlobalEdit"))
            GetOffscreenContext()->CopyBmp(0, 0, back->GetWidth(), back->GetHeight(), back, 0, 0);
        // The background has just been copied over the controls' places in the offscreen picture,
        // so they must all be marked for painting again.
        SetControlsDirty(true);
        CopyToWindow(false);
    }
    // Runs on every tick, not only after a refresh, so that single controls with a pending update
    // get painted.
    UpdateAllControls(false, true);
}
