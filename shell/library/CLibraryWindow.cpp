/*
 * Runs one library's window: it owns the bank list, loads and saves it, shows the program page or
 * the global page, and passes timer ticks and menu commands to the page showing. The static
 * factories create an empty window, fill it, and destroy it again if filling fails. The page
 * layers are made only once the data is there, and m_bLayersMade records that. Page changes and
 * ticks take the same timer semaphore, so a timer tick does not meet a half-swapped page. Other
 * windows learn of changes through window manager messages.
 */
#include "CLibraryWindow.h"

#include "CAlert.h"
#include "CBank.h"
#include "CBankList.h"
#include "CCustomMenu.h"
#include "CDialogFlag.h"
#include "CFileManager.h"
#include "CIxoFile.h"
#include "CIxoKey.h"
#include "CLibraryPageLayer.h"
#include "CMMTimer.h"
#include "CMdiFrameWindow.h"
#include "CMidiManager.h"
#include "CPageSelectLayer.h"
#include "CProgramListLayer.h"
#include "CSemaphoreLock.h"
#include "CWindowManager.h"
#include "CommonAlert.h"
#include "CommonUtil.h"
#include "IxoText.h"
#include "IxoUtil.h"
#include "SGlobal.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Holds the one maker shared by the library windows. It is called with -1 for the global editor
// and with 0, 3 or 4 for a sub-page; while it is null the global page has no layers.
CLibraryWindow::GlobalLayerMaker& GlobalMaker() {
    static CLibraryWindow::GlobalLayerMaker maker = nullptr;
    return maker;
}

// Clears the current and the spare program, descriptions and pointers alike, so that g_sGlobal
// does not go on pointing at programs whose bank list is deleted or has been overwritten.
void ForgetCurrentProgram() {
    g_sGlobal.m_sCurrentProgramInfo = {false, 0, -1, nullptr};
    g_sGlobal.m_pCurrentProgram = nullptr;
    g_sGlobal.m_sSpareProgramInfo = {false, 0, -1, nullptr};
    g_sGlobal.m_pSpareProgram = nullptr;
}

void PostToAll(int32_t id, int32_t p1, int32_t p2, CWindowManagerListener* sender) {
    if (g_sGlobal.m_pWindowManager)
        g_sGlobal.m_pWindowManager->SendMessageToAllWindow(::SetWindowMessage(id, p1, p2), sender);
}

// The bank list keeps the file's name as the program's own text, the way titles show it.
void CopyName(char* dst, size_t size, const char* fileName) {
    std::snprintf(dst, size, "%s", IxoFileNameToText(fileName).c_str());
}

} // namespace

// m_iGlobalPage is -1 until a sub-page is chosen, so callers may pass it unchecked and get null.
CLibraryPageLayer* CLibraryWindow::GetGlobalSubPageLayer(int type) const {
    return type >= 0 && type < kSubPageCount ? m_apGlobalSubPage[type] : nullptr;
}

CLibraryWindow* CLibraryPageLayer::GetLibraryWindow() const {
    // The cast also gives null when the base window is of another class.
    return dynamic_cast<CLibraryWindow*>(GetBaseWindow());
}

void CLibraryWindow::SetGlobalLayerMaker(GlobalLayerMaker maker) {
    GlobalMaker() = maker;
}

CLibraryWindow::CLibraryWindow() {
    m_iPage = 0;
    m_iGlobalPage = -1;
}

CLibraryWindow::~CLibraryWindow() {
    delete m_pBankList;
}

bool CLibraryWindow::Create(const char* title, int32_t x, int32_t y, const tagWindowParam& param) {
    // Stored before the base class creates the window, because OnCreate reads the frame from it to
    // join the frame's list.
    m_sWindowParam = param;
    const uint32_t number =
        g_sGlobal.m_pWindowManager ? g_sGlobal.m_pWindowManager->GetNextWindowNumber() : 0;
    m_sWindowId = SetWindowId(number, 0, uint32_t(-1), uint32_t(-1), WINKIND_BANK_LIST, 0);
    m_pBankList = new CBankList();
    m_pBankList->SetModified(false);
    m_sWindowParam.m_pOwner = this;
    m_sWindowParam.m_pLibraryWindow = this;
    m_sWindowParam.m_pBankList = m_pBankList;
    m_sWindowParam.m_pParent = nullptr;
    const bool created = CBaseWindow::Create(title, x, y, kWidth, kHeight, kChildAttributes,
                                             g_sGlobal.m_apMenuBar[1], param.m_pFrame);
    // The bank list stays with the object on failure; the destructor frees it when MakeWindow
    // deletes the window.
    if (!created)
        return false;
    SetWindowTitle();
    m_bTimerDraw = true;
    RegistToWindowManager();
    // Ticks still have no effect after this, since TickShownLayers also waits for the page layers.
    m_bReady = true;
    return true;
}

bool CLibraryWindow::OnCreate() {
    if (!CBaseWindow::OnCreate())
        return false;
    if (auto* frame = dynamic_cast<CMdiFrameWindow*>(m_sWindowParam.m_pFrame))
        frame->AddLibraryWindow(this);
    return true;
}

void CLibraryWindow::CreateNewBankList() {
    m_pBankList->Clear();
    m_pBankList->MakeNewLibrary();
    CreatePageSelectLayer();
}

// Searches the frame's other libraries for one that holds this window's file. A match is shown and
// activated, and the caller then gives up its own load. With byIdentity the files themselves are
// compared, otherwise only the reference strings. A library without a file reference matches
// nothing.
bool CLibraryWindow::OtherWindowHoldsFile(bool byIdentity) {
    auto* frame = dynamic_cast<CMdiFrameWindow*>(m_sWindowParam.m_pFrame);
    if (!frame || m_pBankList->m_sFileRef.empty())
        return false;
    for (int i = 0; i < frame->GetLibraryWindowCount(); ++i) {
        CLibraryWindow* other = frame->GetLibraryWindow(i);
        if (!other || other == this || !other->m_pBankList ||
            other->m_pBankList->m_sFileRef.empty())
            continue;
        const bool same = byIdentity ? CIxoFile::IsSameFile(other->m_pBankList->m_sFileRef.c_str(),
                                                            m_pBankList->m_sFileRef.c_str())
                                     : other->m_pBankList->m_sFileRef == m_pBankList->m_sFileRef;
        if (same) {
            other->Show();
            other->Activate();
            return true;
        }
    }
    return false;
}

bool CLibraryWindow::LoadFromFile() {
    if (CDialogFlag::IsDialogShown() || !g_sGlobal.m_pFileManager)
        return false;
    const int result = g_sGlobal.m_pFileManager->OpenLoadAllDataDialog(m_pBankList);
    // A result of 1 ends quietly and 0 raises the alert; anything else goes on as loaded.
    if (result == 1)
        return false;
    if (result == 0) {
        MessageAlert("Failed to open the library file.", "Error");
        return false;
    }
    m_pBankList->m_sFileRef = g_sGlobal.m_pFileManager->GetFileRef();
    CopyName(m_pBankList->m_szFileName, sizeof m_pBankList->m_szFileName,
             g_sGlobal.m_pFileManager->GetDisplayName());
    m_pBankList->SetModified(false);
    // The data is already in this window's bank list at this point. Returning false makes
    // KeepOrDrop destroy this window, and the library that was open before keeps its contents and
    // any unsaved changes.
    if (OtherWindowHoldsFile(true))
        return false;
    LogPrintf("File opened \"%s\"", m_pBankList->m_szFileName);
    SendChangeFileNameMessage();
    CreatePageSelectLayer();
    return true;
}

// Loads from a path without a file dialog. Each way out after a successful open closes the file,
// and false leaves the window for KeepOrDrop to destroy.
bool CLibraryWindow::MacLoadFromFile(const char* path) {
    if (!path || !g_sGlobal.m_pFileManager)
        return false;
    CIxoFile file;
    if (!file.MacOpen(path, 9))
        return false;
    if (!g_sGlobal.m_pFileManager->LoadAllData(file, m_pBankList)) {
        MessageAlert("Failed to open Library File.", "Error");
        file.Close();
        return false;
    }
    m_pBankList->m_sFileRef = path;
    // "/sets/live.lib" gives the name "live.lib"; a path without a slash is used whole.
    const char* slash = std::strrchr(path, '/');
    CopyName(m_pBankList->m_szFileName, sizeof m_pBankList->m_szFileName, slash ? slash + 1 : path);
    m_pBankList->SetModified(false);
    // Two files that only share a name are two libraries: compare what they are.
    if (OtherWindowHoldsFile(true)) {
        file.Close();
        return false;
    }
    SendChangeFileNameMessage();
    CreatePageSelectLayer();
    file.Close();
    return true;
}

// Makes the program list, the global editor when a maker is installed, and the page selector, then
// brings up the page in m_iPage. Only the selector is added to the window here; ChangeCurrentPage
// adds the layers of the page itself.
void CLibraryWindow::CreatePageSelectLayer() {
    m_pProgramListLayer = new CProgramListLayer();
    if (!m_pProgramListLayer->Create(this)) {
        LogPrintf("Can not create the program list.");
    }
    if (GlobalMaker())
        if ((m_pGlobalEditLayer = GlobalMaker()(-1)) != nullptr)
            m_pGlobalEditLayer->Create(0, kPageSelectHeight, kWidth, kHeight - kPageSelectHeight,
                                       this);
    m_pPageSelectLayer = new CPageSelectLayer();
    m_pPageSelectLayer->Create(this);
    AddLayer(m_pPageSelectLayer, false);
    m_pPageSelectLayer->Show(true);
    m_pMainLayer = m_pPageSelectLayer;
    // Has to be set before the call below, which returns at once while it is false.
    m_bLayersMade = true;
    // Forced, because m_iPage already equals the page asked for and would otherwise count as no
    // change.
    ChangeCurrentPage(m_iPage, true);
}

// Returns true only when the library was written. CheckSaveChanges passes this answer on, so a
// failed save also stops the window from closing.
bool CLibraryWindow::Save() {
    if (m_pBankList->m_sFileRef.empty())
        return SaveAs();
    // Written beside the old file and renamed over it only when everything succeeded.
    const std::string& path = m_pBankList->m_sFileRef;
    // "/sets/live.lib" splits into folder "/sets" and name "live.lib"; without a slash the folder
    // is ".".
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    CIxoFile file;
    // Stays null while the steps succeed and otherwise names the step that failed, which decides
    // between the two endings below.
    const char* reason = nullptr;
    if (!file.MacCreateOpen(folder.c_str(), name, CIxoFile::kModeWrite, IxoFourCharCode("    "),
                            IxoFourCharCode("730L")))
        reason = "Can not open file.";
    else if (!m_pBankList->SaveToFile(file))
        reason = "Can not save file.";
    // Closing counts as part of the save: if it fails, the modified mark stays set and the user
    // gets the alert.
    if (!reason && !file.Close())
        reason = "Can not save file.";
    if (!reason) {
        m_pBankList->SetModified(false);
        SetWindowTitle();
        LogPrintf("Save to \"%s\" complete.", m_pBankList->m_szFileName);
        return true;
    }
    // Never leave a half-written replacement behind: the old file stays as it was.
    if (file.IsOpened())
        file.Discard();
    LogPrintf("Failed to save Library File.");
    MessageAlertFormated("Error", "Failed to save Library File : %s", reason);
    return false;
}

bool CLibraryWindow::SaveAs() {
    if (CDialogFlag::IsDialogShown() || !g_sGlobal.m_pFileManager)
        return false;
    const int result = g_sGlobal.m_pFileManager->OpenSaveAllDataDialog(m_pBankList);
    // 2 means saved and 0 failed. Any other result returns false without an alert, so a close that
    // asked for this save is called off.
    if (result == 2) {
        m_pBankList->m_sFileRef = g_sGlobal.m_pFileManager->GetFileRef();
        CopyName(m_pBankList->m_szFileName, sizeof m_pBankList->m_szFileName,
                 g_sGlobal.m_pFileManager->GetDisplayName());
        m_pBankList->SetModified(false);
        SendChangeFileNameMessage();
        SetWindowTitle();
        LogPrintf("Save to \"%s\" complete.", m_pBankList->m_szFileName);
        return true;
    }
    if (result == 0) {
        LogPrintf("Failed to save Library File.");
        MessageAlert("Failed to save Library File.", "Error");
    }
    return false;
}

// Tells whether the library may go: true when it is unchanged, when the user declines to save, or
// when the save succeeds. An open dialog, a failed or abandoned save and any other answer give
// false.
bool CLibraryWindow::CheckSaveChanges() {
    if (CDialogFlag::IsDialogShown())
        return false;
    if (!GetModified())
        return true;
    const char* name = m_pBankList->m_szFileName[0] ? m_pBankList->m_szFileName : "Untitled";
    CAlert alert;
    switch (alert.SaveAlert(name)) {
    case CAlert::kAnswerSave:
        return Save();
    case CAlert::kAnswerDontSave:
        return true;
    default:
        return false;
    }
}

void CLibraryWindow::SendChangeFileNameMessage() {
    PostToAll(WINMSG_CHANGE_FILE_NAME, 0, 0, this);
}

bool CLibraryWindow::GetModified() {
    return m_pBankList && m_pBankList->GetModified();
}

// Takes effect only while both the global notify switch and m_bModifiedAllowed permit it;
// WINMSG_TARGET_PROGRAM_CHANGING turns the second off and on for this window. Loading and saving
// clear the mark on the bank list directly and are not held back by either. An unchanged mark
// returns early, without setting the title again.
void CLibraryWindow::SetModified(bool modified) {
    if (!m_pBankList || modified == m_pBankList->GetModified() || !g_sGlobal.m_bModifiedNotify ||
        !m_bModifiedAllowed)
        return;
    m_pBankList->SetModified(modified);
    SetWindowTitle();
}

void CLibraryWindow::SetWindowTitle() {
    if (!m_pBankList)
        return;
    char title[320];
    // If GetFileName gives "Live", a changed library on the global page is titled "Live * -
    // Global".
    std::snprintf(title, sizeof title, "%s%s%s", m_pBankList->GetFileName(),
                  GetModified() ? " *" : "",
                  m_iPage == 0   ? " - Program"
                  : m_iPage == 1 ? " - Global"
                                 : "");
    SetTitle(title);
}

// Hides a layer and removes it from the window but does not destroy it, so PutIn can bring it
// back. Both accept null, because the global page may lack its editor or sub-page.
void CLibraryWindow::TakeOut(CBaseLayer* layer) {
    if (!layer)
        return;
    layer->Hide(false);
    RemoveLayer(layer, true);
}

void CLibraryWindow::PutIn(CBaseLayer* layer) {
    if (!layer)
        return;
    AddLayer(layer, false);
    layer->Show(true);
    layer->OnActivate();
}

// Swaps the shown page under the timer semaphore, which the ticks take as well. Nothing happens if
// the semaphore is not obtained, before the layers are made, for a page other than 0 or 1, or for
// the page already showing unless force is set.
void CLibraryWindow::ChangeCurrentPage(int32_t page, bool force) {
    CSemaphoreLock lock(g_sGlobal.m_pTimerSemaphore);
    if (!lock.IsHeld() || !m_bLayersMade || (page != 0 && page != 1) || (page == m_iPage && !force))
        return;
    // Goes by the old page number, so it has to come before the assignment below. The sub-page
    // leaves before the global editor, the reverse of the order in which they are put in.
    if (m_iPage == 0) {
        TakeOut(m_pProgramListLayer);
    } else if (m_iPage == 1) {
        TakeOut(GetGlobalSubPageLayer(m_iGlobalPage));
        TakeOut(m_pGlobalEditLayer);
    }
    // Gives up the key focus so that typing does not go on to a control of the page just removed.
    if (CIxoKey::sm_pInstance)
        CIxoKey::sm_pInstance->ReleaseFocus();
    m_iPage = page;
    int mode = 0;
    if (page == 0) {
        PutIn(m_pProgramListLayer);
        if (g_sGlobal.m_pCustomMenu)
            g_sGlobal.m_pCustomMenu->SetMenuStatus(1);
    } else {
        PutIn(m_pGlobalEditLayer);
        if (g_sGlobal.m_pCustomMenu)
            g_sGlobal.m_pCustomMenu->SetMenuStatus(m_iGlobalPage == 4 ? 14 : 12);
        PutIn(GetGlobalSubPageLayer(m_iGlobalPage));
        mode = 4;
    }
    if (g_sGlobal.m_bModeChangeOnActivate && g_sGlobal.m_pMidiManager)
        g_sGlobal.m_pMidiManager->SendModeChange(mode);
    SetWindowTitle();
}

// Sub-pages, unlike the two main pages, are built on arrival and destroyed on departure. At most
// one exists at a time, and state held only in its layer is lost on a change.
void CLibraryWindow::ChangeGlobalPage(int32_t type, bool force) {
    CSemaphoreLock lock(g_sGlobal.m_pTimerSemaphore);
    if (!lock.IsHeld() || type < 0 || type >= kSubPageCount || (type == m_iGlobalPage && !force))
        return;
    if (CLibraryPageLayer* old = GetGlobalSubPageLayer(m_iGlobalPage)) {
        RemoveLayer(old, true);
        DestroyLayer(m_apGlobalSubPage[m_iGlobalPage]);
    }
    // The number is kept even when the type has no layer or its layer cannot be created.
    // GetGlobalSubPageLayer then returns null, and its callers pass over the sub-page.
    m_iGlobalPage = type;
    if ((type == 0 || type == 3 || type == 4) && GlobalMaker()) {
        CLibraryPageLayer* layer = GlobalMaker()(type);
        if (layer && layer->Create(28, kPageSelectHeight + 121, 735, 380, this)) {
            m_apGlobalSubPage[type] = layer;
            // While the program page shows, the new layer just waits in the array;
            // ChangeCurrentPage puts it in when the global page comes up.
            if (m_iPage == 1)
                PutIn(layer);
        } else {
            // A layer whose Create failed is in no array, so this is the last chance to free it.
            // Deleting null does nothing.
            delete layer;
        }
        if (g_sGlobal.m_pCustomMenu && m_iPage == 1)
            g_sGlobal.m_pCustomMenu->SetMenuStatus(type == 4 ? 14 : 12);
    }
    SetWindowTitle();
}

// Takes the pointer by reference and clears it before the teardown, so that code called back from
// Destroy finds null and not a layer half gone.
template <class T> void CLibraryWindow::DestroyLayer(T*& layer) {
    if (!layer)
        return;
    T* doomed = layer;
    layer = nullptr;
    doomed->Destroy();
    delete doomed;
}

void CLibraryWindow::OnActivated() {
    CBaseWindow::OnActivated();
    if (m_pPageSelectLayer)
        m_pPageSelectLayer->OnActivate();
    if (!m_bLayersMade)
        return;
    if (m_iPage == 0 && m_pProgramListLayer) {
        m_pProgramListLayer->OnActivate();
    } else if (m_iPage == 1) {
        if (m_pGlobalEditLayer)
            m_pGlobalEditLayer->OnActivate();
        if (CLibraryPageLayer* sub = GetGlobalSubPageLayer(m_iGlobalPage))
            sub->OnActivate();
    }
}

// Runs the other way round from OnActivated: there the base class goes first, here it goes last,
// after the layers have been told.
void CLibraryWindow::OnDeactivated() {
    if (m_pPageSelectLayer)
        m_pPageSelectLayer->OnDeactivate();
    if (m_bLayersMade) {
        if (m_iPage == 0 && m_pProgramListLayer) {
            m_pProgramListLayer->OnDeactivate();
        } else if (m_iPage == 1) {
            if (m_pGlobalEditLayer)
                m_pGlobalEditLayer->OnDeactivate();
            if (CLibraryPageLayer* sub = GetGlobalSubPageLayer(m_iGlobalPage))
                sub->OnDeactivate();
        }
    }
    CBaseWindow::OnDeactivated();
}

// m_bClosing turns away a second close request that arrives while the first is still being
// handled. It is cleared on both ways out after being set, so a refused close can be tried again.
// The edit windows close only after the user has agreed, since a cancelled close must leave them
// open.
bool CLibraryWindow::OnClose() {
    if (m_bClosing || CDialogFlag::IsDialogShown())
        return false;
    m_bClosing = true;
    if (!CheckSaveChanges()) {
        m_bClosing = false;
        return false;
    }
    OnParentClose();
    const bool result = CBaseWindow::OnClose();
    m_bClosing = false;
    return result;
}

void CLibraryWindow::OnParentClose() {
    if (m_bLayersMade && m_pProgramListLayer)
        m_pProgramListLayer->CloseAllEditWindows(true);
}

void CLibraryWindow::DestroyAtExit() {
    // The edit windows go first, while the program list that closes them still exists; ticks are
    // then switched off before the window is taken down.
    OnParentClose();
    m_bTimerDraw = false;
    // Not through OnClose: that would ask about the changes a second time.
    CIxoMdiChildWindow::Destroy();
}

void CLibraryWindow::OnChildClose(void* child) {
    // The list may not be made yet or may already be gone, since OnDestroy clears the pointer.
    if (m_pProgramListLayer)
        m_pProgramListLayer->ForgetEditWindow(child);
}

// The order matters. Ticks and window manager messages are cut off first, then the frame and
// g_sGlobal forget this library, then the layers go. The bank list is deleted last, so it is still
// there for anything that reads it during the teardown.
void CLibraryWindow::OnDestroy() {
    WaitInitializing();
    m_bTimerDraw = false;
    DeleteFromWindowManager();
    if (g_sGlobal.m_pMMTimer)
        g_sGlobal.m_pMMTimer->DeleteListener(this);
    if (auto* frame = dynamic_cast<CMdiFrameWindow*>(m_sWindowParam.m_pFrame))
        frame->DeleteLibraryWindow(this);
    ForgetCurrentProgram();
    if (m_bLayersMade) {
        // The window drops its layers before they are deleted, so its own list is not left with
        // dangling pointers.
        RemoveAllLayers(false);
        m_pMainLayer = nullptr;
        DestroyLayer(m_pPageSelectLayer);
        DestroyLayer(m_pProgramListLayer);
        DestroyLayer(m_pGlobalEditLayer);
        for (CLibraryPageLayer*& layer : m_apGlobalSubPage)
            DestroyLayer(layer);
        m_bLayersMade = false;
    }
    CBaseWindow::OnDestroy();
    delete m_pBankList;
    // Cleared because the destructor deletes the same pointer.
    m_pBankList = nullptr;
}

// Takes the tick as a pointer to member so that OnTimer and OnIdle share one path; a virtual
// function called this way still runs the version of the layer's own class. The flags are checked
// before the semaphore is asked for, and a tick that does not get it is dropped, not repeated.
void CLibraryWindow::TickShownLayers(void (CBaseLayer::*tick)()) {
    if (!m_bTimerDraw || !m_bReady || !m_bLayersMade)
        return;
    CSemaphoreLock lock(g_sGlobal.m_pTimerSemaphore);
    if (!lock.IsHeld())
        return;
    if (m_pPageSelectLayer)
        (m_pPageSelectLayer->*tick)();
    if (m_iPage == 0) {
        if (m_pProgramListLayer)
            (m_pProgramListLayer->*tick)();
    } else {
        if (m_pGlobalEditLayer)
            (m_pGlobalEditLayer->*tick)();
        if (CLibraryPageLayer* sub = GetGlobalSubPageLayer(m_iGlobalPage))
            (sub->*tick)();
    }
}

void CLibraryWindow::OnMMTimer(CMMTimer*) {
    TickShownLayers(&CBaseLayer::OnTimer);
}

void CLibraryWindow::OnMMTimerIdle(CMMTimer*) {
    TickShownLayers(&CBaseLayer::OnIdle);
}

// The page a library command acts on: the program list on the program page; on the global
// page the editor, except that cut, copy, paste, clear and the current-item transfers go to
// the formant-motion page while it shows (and the edit commands to nothing otherwise).
CLibraryPageLayer* CLibraryWindow::CommandTarget(CommandRoute route) const {
    if (!m_bLayersMade)
        return nullptr;
    if (m_iPage == 0)
        return m_pProgramListLayer;
    if (m_iPage != 1)
        return nullptr;
    // If the layer of sub-page 4 could not be made, a Current command falls back to the global
    // editor and an Edit command to nothing.
    if (route != CommandRoute::Page && m_iGlobalPage == 4 && m_apGlobalSubPage[4])
        return m_apGlobalSubPage[4];
    return route == CommandRoute::Edit ? nullptr : m_pGlobalEditLayer;
}

// A null target drops the command silently. The call is virtual, so a page that does not override,
// say, OnCommandCut runs the empty version of CLibraryPageLayer.
void CLibraryWindow::RouteCommand(CommandRoute route, void (CLibraryPageLayer::*command)()) {
    if (CLibraryPageLayer* target = CommandTarget(route))
        (target->*command)();
}

void CLibraryWindow::OnCommandMidiReceive() {
    RouteCommand(CommandRoute::Page, &CLibraryPageLayer::OnCommandMidiReceive);
}
void CLibraryWindow::OnCommandMidiTransmit() {
    RouteCommand(CommandRoute::Page, &CLibraryPageLayer::OnCommandMidiTransmit);
}
void CLibraryWindow::OnCommandMidiReceiveAll() {
    RouteCommand(CommandRoute::Page, &CLibraryPageLayer::OnCommandMidiReceiveAll);
}
void CLibraryWindow::OnCommandMidiTransmitAll() {
    RouteCommand(CommandRoute::Page, &CLibraryPageLayer::OnCommandMidiTransmitAll);
}
void CLibraryWindow::OnCommandMidiReceiveSelected() {
    RouteCommand(CommandRoute::Page, &CLibraryPageLayer::OnCommandMidiReceiveSelected);
}
void CLibraryWindow::OnCommandMidiTransmitSelected() {
    RouteCommand(CommandRoute::Page, &CLibraryPageLayer::OnCommandMidiTransmitSelected);
}
void CLibraryWindow::OnCommandEditClearWindowPosition() {
    RouteCommand(CommandRoute::Page, &CLibraryPageLayer::OnCommandEditClearWindowPosition);
}
void CLibraryWindow::OnCommandEditRestore() {
    RouteCommand(CommandRoute::Page, &CLibraryPageLayer::OnCommandEditRestore);
}
void CLibraryWindow::OnCommandCut() {
    RouteCommand(CommandRoute::Edit, &CLibraryPageLayer::OnCommandCut);
}
void CLibraryWindow::OnCommandCopy() {
    RouteCommand(CommandRoute::Edit, &CLibraryPageLayer::OnCommandCopy);
}
void CLibraryWindow::OnCommandPaste() {
    RouteCommand(CommandRoute::Edit, &CLibraryPageLayer::OnCommandPaste);
}
void CLibraryWindow::OnCommandClear() {
    RouteCommand(CommandRoute::Edit, &CLibraryPageLayer::OnCommandClear);
}
void CLibraryWindow::OnCommandMidiReceiveCurrent() {
    RouteCommand(CommandRoute::Current, &CLibraryPageLayer::OnCommandMidiReceiveCurrent);
}
void CLibraryWindow::OnCommandMidiTransmitCurrent() {
    RouteCommand(CommandRoute::Current, &CLibraryPageLayer::OnCommandMidiTransmitCurrent);
}

void CLibraryWindow::OnCommandFileReport() {
    // Bypasses CommandTarget, because the report is asked of the program list alone; on the global
    // page the command does nothing.
    if (m_bLayersMade && m_iPage == 0 && m_pProgramListLayer)
        m_pProgramListLayer->OnCommandFileReport();
}

void CLibraryWindow::OnCommandFileExportToY7300() {
    CBank* bank = m_pBankList ? m_pBankList->GetBank(kBankTypeProgram) : nullptr;
    if (!bank || !g_sGlobal.m_pFileManager)
        return;
    const int result = g_sGlobal.m_pFileManager->OpenExportToY7300FileDialog(bank);
    // A result other than 2 or 0 ends without a log entry or an alert.
    if (result == 2) {
        LogPrintf("Export complete.");
    } else if (result == 0) {
        LogPrintf("Failed to export to Y7300 program file.");
        MessageAlert("Failed to export to Y7300 program file.", "Error");
    }
}

void CLibraryWindow::OnCommandMidiReceiveAllData() {
    CAlert alert;
    if (alert.Alert("Are you sure ?", "Receive All Data", 131) != CAlert::kAnswerOk ||
        !g_sGlobal.m_pMidiManager)
        return;
    const bool received = g_sGlobal.m_pMidiManager->ReceiveAllData(m_pBankList);
    // What arrived before a failure is in the library as well: mark it and let every page and
    // editor of this library follow, then say what went wrong.
    if (received || g_sGlobal.m_pMidiManager->GetItemsDone() > 0) {
        SetModified(true);
        // Only references into this bank list are dropped; a current program that belongs to
        // another library stays current.
        if (g_sGlobal.m_sCurrentProgramInfo.m_pBankList == m_pBankList)
            ForgetCurrentProgram();
        if (g_sGlobal.m_sCurrentFormantRecInfo.m_pBankList == m_pBankList) {
            g_sGlobal.m_sCurrentFormantRecInfo = {false, 0, -1, nullptr};
            g_sGlobal.m_pCurrentFormantRec = nullptr;
        }
        PostToAll(WINMSG_CHANGE_BANK_PARAMETER, int32_t(GetWindowNumber()), -1, this);
    }
    if (!received)
        MessageAlert(g_sGlobal.m_pMidiManager->m_sLastError, "Receive All Data Failed");
}

void CLibraryWindow::OnCommandMidiWriteAllData() {
    CAlert alert;
    if (alert.Alert("Are you sure ?", "Write All Data", 131) != CAlert::kAnswerOk ||
        !g_sGlobal.m_pMidiManager)
        return;
    if (!g_sGlobal.m_pMidiManager->WriteAllData(m_pBankList))
        MessageAlert(g_sGlobal.m_pMidiManager->m_sLastError, "Write All Data Failed");
}

void CLibraryWindow::OnMessageReceived(CWindowManager* bus, tagWindowMessage message,
                                       CWindowManagerListener* sender) {
    CBaseWindow::OnMessageReceived(bus, message, sender);
    switch (message.m_iId) {
    case WINMSG_CHANGE_FILE_NAME:
        SetWindowTitle();
        break;
    case WINMSG_RECEIVE_PARAMETER:
        SetModified(true);
        break;
    case WINMSG_TARGET_PROGRAM_CHANGING:
        // The message goes to all windows, so the window number in the first parameter picks the
        // library that is meant. A second parameter of 0 makes SetModified ignore changes until a
        // nonzero one arrives.
        if (message.m_iP1 == int32_t(GetWindowNumber()))
            m_bModifiedAllowed = message.m_iP2 != 0;
        break;
    default:
        break;
    }
}

namespace {

tagWindowParam FrameParam(CMdiFrameWindow* frame) {
    tagWindowParam param{};
    param.m_pFrame = frame;
    return param;
}

// Gives back a window with an empty bank list and no page layers, not yet shown. The caller has to
// fill it and pass it to KeepOrDrop.
CLibraryWindow* MakeWindow(CMdiFrameWindow* frame) {
    auto* window = new CLibraryWindow();
    if (!window->Create("Untitled", 0, 0, FrameParam(frame))) {
        delete window;
        return nullptr;
    }
    return window;
}

// A window that did not get its library goes again.
CLibraryWindow* KeepOrDrop(CLibraryWindow* window, bool filled) {
    if (filled) {
        window->Show();
        window->Activate();
        return window;
    }
    // Destroys the window directly, as DestroyAtExit does, which leaves out OnClose and its
    // question about saving.
    window->CIxoMdiChildWindow::Destroy();
    return nullptr;
}

} // namespace

CLibraryWindow* CLibraryWindow::NewLibrary(CMdiFrameWindow* frame) {
    CLibraryWindow* window = MakeWindow(frame);
    if (!window)
        return nullptr;
    window->CreateNewBankList();
    // CreateNewBankList reports no failure, so the window is kept in any case.
    return KeepOrDrop(window, true);
}

CLibraryWindow* CLibraryWindow::OpenLibrary(CMdiFrameWindow* frame) {
    CLibraryWindow* window = MakeWindow(frame);
    // Null covers a cancelled dialog and a file already open in another window as well as a failed
    // load.
    return window ? KeepOrDrop(window, window->LoadFromFile()) : nullptr;
}

CLibraryWindow* CLibraryWindow::OpenLibraryFile(CMdiFrameWindow* frame, const char* path) {
    CLibraryWindow* window = MakeWindow(frame);
    return window ? KeepOrDrop(window, window->MacLoadFromFile(path)) : nullptr;
}
