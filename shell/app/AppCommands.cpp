/*
 * Carries out the application's menu commands: an id is looked up among those passed to the active
 * window, then among the application's own. Except for the rows marked No and the do-nothing id, a
 * command has to pass CheckCommandExecutable first. Stepping to the next or previous program
 * announces the move through the window manager's queue, then sends the program reached to the
 * synthesizer unless it is already there and need not be sent again. Accepting the preferences
 * closes the MIDI ports and opens them anew.
 */
#include "CAppMain.h"

#include <chrono>
#include <iterator>

#include "CBank.h"
#include "CBankList.h"
#include "CBaseWindow.h"
#include "CCustomMenu.h"
#include "CIxoMidi.h"
#include "CMdiFrameWindow.h"
#include "CMidiManager.h"
#include "CPreferencesDialog.h"
#include "CProgramList.h"
#include "CWindowManager.h"
#include "CommonAlert.h"
#include "IxoEventStatus.h"
#include "ParamFuncProg.h"
#include "SGlobal.h"

namespace {

// Yes: CheckCommandExecutable must allow the command. No: the command goes to the window without
// that check.
enum class EGate { Yes, No };

struct tagForwarded {
    uint32_t id;
    EGate gate;
    void (CBaseWindow::*command)();
};

// Commands the active window carries out.
const tagForwarded kForwarded[] = {
    {IxoFourCharCode("AdDr"), EGate::No, &CBaseWindow::OnCommandBankAddDrum},
    {IxoFourCharCode("AdFr"), EGate::No, &CBaseWindow::OnCommandBankAddFormantRec},
    {IxoFourCharCode("AdGb"), EGate::No, &CBaseWindow::OnCommandBankAddGlobal},
    {IxoFourCharCode("AdPg"), EGate::No, &CBaseWindow::OnCommandBankAddProgram},
    {IxoFourCharCode("AdTp"), EGate::No, &CBaseWindow::OnCommandBankAddTemplate},
    {IxoFourCharCode("RmBk"), EGate::No, &CBaseWindow::OnCommandBankRemoveBank},
    {IxoFourCharCode("ClWP"), EGate::Yes, &CBaseWindow::OnCommandEditClearWindowPosition},
    {IxoFourCharCode("ClWn"), EGate::Yes, &CBaseWindow::OnCommandCloseWindow},
    {IxoFourCharCode("EdRs"), EGate::Yes, &CBaseWindow::OnCommandEditRestore},
    {IxoFourCharCode("Ex73"), EGate::Yes, &CBaseWindow::OnCommandFileExportToY7300},
    {IxoFourCharCode("MRAD"), EGate::Yes, &CBaseWindow::OnCommandMidiReceiveAllData},
    {IxoFourCharCode("MWAD"), EGate::Yes, &CBaseWindow::OnCommandMidiWriteAllData},
    {IxoFourCharCode("MdRA"), EGate::Yes, &CBaseWindow::OnCommandMidiReceiveAll},
    {IxoFourCharCode("MdRC"), EGate::Yes, &CBaseWindow::OnCommandMidiReceiveCurrent},
    {IxoFourCharCode("MdRS"), EGate::Yes, &CBaseWindow::OnCommandMidiReceiveSelected},
    {IxoFourCharCode("MdRv"), EGate::Yes, &CBaseWindow::OnCommandMidiReceive},
    {IxoFourCharCode("MdTA"), EGate::Yes, &CBaseWindow::OnCommandMidiTransmitAll},
    {IxoFourCharCode("MdTC"), EGate::Yes, &CBaseWindow::OnCommandMidiTransmitCurrent},
    {IxoFourCharCode("MdTS"), EGate::Yes, &CBaseWindow::OnCommandMidiTransmitSelected},
    {IxoFourCharCode("MdTx"), EGate::Yes, &CBaseWindow::OnCommandMidiTransmit},
    {IxoFourCharCode("SvRp"), EGate::Yes, &CBaseWindow::OnCommandFileReport},
    {CIxoApp::kCommandEditClear, EGate::Yes, &CBaseWindow::OnCommandClear},
    {CIxoApp::kCommandEditCopy, EGate::Yes, &CBaseWindow::OnCommandCopy},
    {CIxoApp::kCommandEditCut, EGate::Yes, &CBaseWindow::OnCommandCut},
    {CIxoApp::kCommandEditPaste, EGate::Yes, &CBaseWindow::OnCommandPaste},
    {CIxoApp::kCommandEditUndo, EGate::Yes, &CBaseWindow::OnCommandEditUndo},
    {CIxoApp::kCommandFileSave, EGate::Yes, &CBaseWindow::OnCommandSave},
    {CIxoApp::kCommandFileSaveAs, EGate::Yes, &CBaseWindow::OnCommandSaveAs},
};

struct tagOwnCommand {
    uint32_t id;
    void (CAppMain::*command)(); // null: answered and nothing done
};

// Commands the application carries out itself; all gated but 'MdPC', which does nothing.
const tagOwnCommand kOwn[] = {
    {IxoFourCharCode("Abou"), &CAppMain::OpenVersionInfoWindow},
    {IxoFourCharCode("OpLW"), &CAppMain::OpenLogWindow},
    {IxoFourCharCode("OpMM"), &CAppMain::OpenMidiMonitorWindow},
    {IxoFourCharCode("OpPr"), &CAppMain::OnCommandOpenPreference},
    {IxoFourCharCode("pref"), &CAppMain::OnCommandOpenPreference},
    {IxoFourCharCode("ShVL"), &CAppMain::OnCommandShowValueLayer},
    {CIxoApp::kCommandFileNew, &CAppMain::OnCommandFileNew},
    {CIxoApp::kCommandFileOpen, &CAppMain::OnCommandFileOpen},
    {CIxoApp::kCommandFileQuit, &CAppMain::OnCommandFileQuit},
};
constexpr uint32_t kCommandNextProgram = IxoFourCharCode("NxPg");
constexpr uint32_t kCommandPrevProgram = IxoFourCharCode("PrPg");
constexpr uint32_t kCommandNothing = IxoFourCharCode("MdPC");

// 28 forwarded, 9 own and the 3 ids above make 40; a row added to either table needs this total
// raised too.
static_assert(std::size(kForwarded) + std::size(kOwn) + 3 == 40, "the application's 40 ids");

// Only queues the message, with no sender: listeners see it after the caller has gone on. Without
// a bus nothing happens.
void Broadcast(int32_t id, int32_t p1, int32_t p2, int32_t p3, int32_t p4) {
    if (g_sGlobal.m_pWindowManager)
        g_sGlobal.m_pWindowManager->SendMessageToAllWindow(SetWindowMessage(id, p1, p2, p3, p4),
                                                           nullptr);
}

// Reads a record through the engine and gives the engine its old target back.
int ReadProgramValue(CProgram& program, int row, int index) {
    // Saved before the switch; without the restore below, later engine calls would work on this
    // program's record.
    COMB_PARAM* before = GetTargetParam();
    SetTargetParam(program.GetParam());
    const int value = get_func_prog(row, index);
    SetTargetParam(before);
    return value;
}

} // namespace

// Null without a frame or an active child, and also when the child is not a CBaseWindow, so
// callers test the result.
CBaseWindow* CAppMain::GetActiveWindow() const {
    return m_pFrameWindow ? dynamic_cast<CBaseWindow*>(m_pFrameWindow->GetActiveChildWindow())
                          : nullptr;
}

int CAppMain::OnMacCommand(uint32_t commandId) {
    if (commandId == kCommandNothing)
        return kIxoEventHandled;
    for (const tagForwarded& entry : kForwarded) {
        if (entry.id != commandId)
            continue;
        // A refused command is still reported as handled, like one that finds no active window;
        // "not handled" is kept for ids that are not known here.
        if (entry.gate == EGate::Yes && !CheckCommandExecutable())
            return kIxoEventHandled;
        if (CBaseWindow* window = GetActiveWindow())
            (window->*entry.command)();
        return kIxoEventHandled;
    }
    const bool stepping = commandId == kCommandNextProgram || commandId == kCommandPrevProgram;
    const tagOwnCommand* own = nullptr;
    for (const tagOwnCommand& entry : kOwn)
        if (entry.id == commandId)
            own = &entry;
    // Unknown ids leave before the gate, so the check runs only for commands that are answered
    // here.
    if (!own && !stepping)
        return kIxoEventNotHandled;
    if (!CheckCommandExecutable())
        return kIxoEventHandled;
    if (stepping)
        SendChangeTargetProgramMessage(commandId == kCommandNextProgram ? 1 : -1);
    else
        (this->*own->command)();
    return kIxoEventHandled;
}

void CAppMain::OnCommandFileNew() {
    if (m_newLibrary)
        m_newLibrary();
}

void CAppMain::OnCommandFileOpen() {
    if (m_openLibraryChosen)
        m_openLibraryChosen();
}

// The flag is flipped first, so the menu mark and the broadcast both carry the new state: going
// from off to on sends 1, 0, 1, 1.
void CAppMain::OnCommandShowValueLayer() {
    g_sGlobal.m_bShowValueLayer = !g_sGlobal.m_bShowValueLayer;
    const int shown = g_sGlobal.m_bShowValueLayer ? 1 : 0;
    if (g_sGlobal.m_pCustomMenu)
        g_sGlobal.m_pCustomMenu->CheckItem(IxoFourCharCode("ShVL"), 0, g_sGlobal.m_bShowValueLayer);
    Broadcast(WINMSG_SHOW_VALUE_LAYER, shown, 0, shown, shown);
}

void CAppMain::OnCommandOpenPreference() {
    const int result = m_runPreferences ? m_runPreferences() : [this] {
        CPreferencesDialog dialog;
        return dialog.Execute(m_pFrameWindow, nullptr);
    }();
    // Only 1 counts as accepted. The 0 that Execute returns when the dialog could not be shown
    // leaves the open ports alone.
    if (result != 1)
        return;
    if (g_sGlobal.m_pMidiManager) {
        g_sGlobal.m_pMidiManager->MidiInClose();
        g_sGlobal.m_pMidiManager->MidiOutClose();
    }
    OpenMidiPorts();
}

void CAppMain::SendChangeTargetProgramMessage(int step) {
    const uint32_t now = m_clock ? m_clock() : 0;
    // The unsigned difference stays right when the clock wraps: from 0xFFFFFFF0 to 0x10 is 32, so
    // with a delay of 100 the step is ignored.
    if (now - m_uiLastStepTime < static_cast<uint32_t>(g_sGlobal.m_iIncDecDelay))
        return;
    // Stored before the window test, so a step without an active window starts the delay as well.
    m_uiLastStepTime = now;
    CBaseWindow* window = GetActiveWindow();
    if (!window)
        return;
    const int32_t edit = window->GetEditType();
    const int32_t old = static_cast<int32_t>(window->GetWindowId().m_uProgram);
    const int32_t library = static_cast<int32_t>(window->GetWindowId().m_uLibrary);

    g_sGlobal.m_bModifiedNotify = false;
    // Opens a bracket with p2 0; the same message with p2 1 closes it below. The queue keeps
    // posting order, so listeners get the change messages between the two. The bracket is sent
    // even when the program stays the same.
    Broadcast(WINMSG_TARGET_PROGRAM_CHANGING, library, 0, edit, edit);
    int32_t reached = old;
    if (edit == kEditTypeProgram) {
        // Stops at both ends instead of wrapping: program 0 with step -1 stays 0, and no change is
        // announced. From -1, no program, either step reaches 0.
        reached = clip_minmax(old + step, 0, kProgramCount - 1);
        if (reached != old) {
            Broadcast(WINMSG_CHANGE_TARGET_PROGRAM, library, 1, old, reached);
            Broadcast(WINMSG_CHANGE_PARAMETER, reached, 1, old, reached);
            Broadcast(WINMSG_CHANGE_PROGRAM_NAME, reached, 1, old, reached);
            // The new index is passed along because the messages above are still queued, so the
            // window's own id may not show it yet.
            DumpToCurrent(window, reached);
        }
    }
    Broadcast(WINMSG_TARGET_PROGRAM_CHANGING, library, 1, old,
              edit == kEditTypeProgram ? reached : edit);
    g_sGlobal.m_bModifiedNotify = true;
}

// Sends a program of the window's library to the edit buffer. It gives up silently when MIDI is
// off, the dump preference is off, the window is no program editor or the library has no program
// list.
void CAppMain::DumpToCurrent(CBaseWindow* window, int program) {
    CMidiManager* manager = g_sGlobal.m_pMidiManager;
    if (!manager || !manager->IsMidiEnabled() || !window || !window->GetMainLayer() ||
        !g_sGlobal.m_bDumpOnActivate || window->GetEditType() != kEditTypeProgram)
        return;
    // Keeps the index inside m_aProgram, which is read without a further check.
    if (program < 0 || program >= kProgramCount)
        return;
    CBankList* library = window->GetWindowParam().m_pBankList;
    CBank* bank = library ? library->GetBank(kBankTypeProgram) : nullptr;
    CProgramList* programs = bank ? bank->GetProgramList() : nullptr;
    if (!programs)
        return;
    CProgram& record = programs->m_aProgram[program];
    const int number = ReadProgramValue(record, 0, 40);
    const int resend = ReadProgramValue(record, 0, 41);
    const int32_t libraryNumber = static_cast<int32_t>(window->GetWindowId().m_uLibrary);
    const tagCurrentProgramInfo& current = g_sGlobal.m_sCurrentProgramInfo;
    // The edit buffer counts as holding this program only if one is recorded and both the library
    // window number and the index agree; the same index in another library does not count.
    const bool there = g_sGlobal.m_pCurrentProgram && current.m_iWindowNumber == libraryNumber &&
                       current.m_iIndex == program;
    // A program already there is sent again only if resend is not 0 and number differs from the
    // spare program's index. With resend 1 and number 5, a spare index of 5 returns here, while 7
    // goes on to send.
    if (there && (resend == 0 || number == g_sGlobal.m_sSpareProgramInfo.m_iIndex))
        return;
    // The manager's text goes in through "%s", so a percent sign in it is not read as a format.
    if (!manager->SendProgramToCurrent({true, libraryNumber, program, library}, &record))
        MessageAlertFormated("Error", "%s", manager->m_sLastError);
}
