// The program list's transfers with the synthesizer, its automatic dump, Restore and Initialize.
#include "CProgramListLayer.h"

#include "CAlert.h"
#include "CDialogFlag.h"
#include "CLibraryWindow.h"
#include "CMidiManager.h"
#include "CProgram.h"
#include "CProgramList.h"
#include "CWindowManager.h"
#include "CommonAlert.h"
#include "CommonUtil.h"
#include "SGlobal.h"

#include <cstdio>

namespace {

constexpr int kStyleSure = 131; // OK and Cancel with the caution icon

// Only kAnswerOk counts as consent, so any other answer from the alert makes the caller stop.
bool Sure(const char* text, const char* title) {
    CAlert alert;
    return alert.Alert(text, title, kStyleSure) == CAlert::kAnswerOk;
}

// Without a window manager the message is dropped silently, so callers need no check of their own.
void PostToAll(int32_t id, int32_t p1, CWindowManagerListener* sender) {
    if (g_sGlobal.m_pWindowManager)
        g_sGlobal.m_pWindowManager->SendMessageToAllWindow(::SetWindowMessage(id, p1, -1), sender);
}

const char* LastError() {
    return g_sGlobal.m_pMidiManager ? g_sGlobal.m_pMidiManager->m_sLastError : "";
}

} // namespace

// A negative index matches any slot of this list's bank, which suits a transfer that replaces many
// slots at once. With slot 5 current, an index of 5 or -1 clears the record and 6 leaves it alone.
void CProgramListLayer::ForgetEditBufferIfReplaced(int32_t index) {
    // The synthesizer no longer holds what the slot now holds: the next activation sends again.
    const tagCurrentProgramInfo& current = g_sGlobal.m_sCurrentProgramInfo;
    // The bank is compared as well as the index, because slot numbers repeat from bank to bank and
    // a change here must not discard a record that belongs to another list.
    if (current.m_bValid && current.m_pBankList == GetBankList() &&
        (index < 0 || current.m_iIndex == index)) {
        // The flag and the pointer are cleared together, so m_pCurrentProgram does not go on
        // naming a program after the info has become invalid.
        g_sGlobal.m_sCurrentProgramInfo.m_bValid = false;
        g_sGlobal.m_pCurrentProgram = nullptr;
    }
}

// Holds the preconditions shared by both edit-buffer transfers. On false, neither the selection
// nor *info has been touched. On true, the selection has already changed and stays so even if the
// transfer then fails.
bool CProgramListLayer::PrepareEditBufferTransfer(int32_t index, tagCurrentProgramInfo* info) {
    CMidiManager* midi = g_sGlobal.m_pMidiManager;
    if (!midi || !midi->IsMidiEnabled() || !m_pPrograms || index < 0 || index >= kProgramCount)
        return false;
    SelectAlone(index);
    CLibraryWindow* window = GetLibraryWindow();
    *info = {true, window ? int(window->GetWindowNumber()) : 0, index, GetBankList()};
    return true;
}

// Receives straight into the slot, without asking first. A failed precondition returns false with
// no message, while a failed transfer raises an alert whatever report says.
bool CProgramListLayer::ReceiveFromCurrent(int32_t index, bool report) {
    CMidiManager* midi = g_sGlobal.m_pMidiManager;
    tagCurrentProgramInfo info{};
    if (!PrepareEditBufferTransfer(index, &info))
        return false;
    // midi needs no null test here, because PrepareEditBufferTransfer has already returned false
    // for a missing manager.
    if (!midi->ReceiveProgramFromCurrent(info, &m_pPrograms->m_aProgram[index])) {
        MessageAlert(LastError(), "Receive Program Failed");
        return false;
    }
    // ForgetEditBufferIfReplaced is not called on this path: the slot was just filled from the
    // edit buffer, so the two agree.
    MarkCell(index);
    SetCategoryHoldFlag();
    DrawCell(true, false);
    Modified();
    UpdateNameDisplay();
    CloseEditWindow(index, false);
    if (report)
        MessageAlert("Receive succeeded.", "Receive Program");
    PostToAll(WINMSG_CHANGE_PARAMETER, index, this);
    PostToAll(WINMSG_CHANGE_BANK_NAME, index, this);
    return true;
}

// Sends the slot without changing it, so no cell is marked and no edit window closes. The report
// flag silences only the success message; failures still raise an alert.
bool CProgramListLayer::TransmitToCurrent(int32_t index, bool report) {
    CMidiManager* midi = g_sGlobal.m_pMidiManager;
    tagCurrentProgramInfo info{};
    if (!PrepareEditBufferTransfer(index, &info))
        return false;
    if (!midi->SendProgramToCurrent(info, &m_pPrograms->m_aProgram[index])) {
        MessageAlert(LastError(), "Transmit Program Failed");
        return false;
    }
    if (report)
        MessageAlert("Transmit succeeded.", "Transmit Program");
    return true;
}

// The index is tested before the question is asked, so an invalid slot never prompts the user. The
// stored program with the same number as the slot is the one requested.
bool CProgramListLayer::ReceiveProgram(int32_t index, bool report) {
    if (!m_pPrograms || index < 0 || index >= kProgramCount ||
        !Sure("Are you sure ?", "Receive Program") || !g_sGlobal.m_pMidiManager)
        return false;
    if (!g_sGlobal.m_pMidiManager->ReceiveProgram(&m_pPrograms->m_aProgram[index], index)) {
        MessageAlert(LastError(), "Receive Program Failed");
        return false;
    }
    // The slot has new contents but the edit buffer was not part of this transfer, so a
    // current-program record naming this slot would be out of date.
    ForgetEditBufferIfReplaced(index);
    MarkCell(index);
    SetCategoryHoldFlag();
    DrawCell(true, false);
    UpdateNameDisplay();
    Modified();
    CloseEditWindow(index, false);
    if (report)
        MessageAlert("Receive succeeded.", "Receive Program");
    return true;
}

bool CProgramListLayer::TransmitProgram(int32_t index, bool report) {
    if (!m_pPrograms || index < 0 || index >= kProgramCount ||
        !Sure("Are you sure ?", "Transmit Program") || !g_sGlobal.m_pMidiManager)
        return false;
    if (!g_sGlobal.m_pMidiManager->SendProgram(&m_pPrograms->m_aProgram[index], index)) {
        MessageAlert(LastError(), "Transmit Program Failed");
        return false;
    }
    if (report)
        MessageAlert("Transmit succeeded.", "Transmit Program");
    return true;
}

bool CProgramListLayer::ReceiveAllProgram() {
    if (CDialogFlag::IsDialogShown() || !Sure("Are you sure ?", "Receive All Programs") ||
        !g_sGlobal.m_pMidiManager || !m_pBank)
        return false;
    const bool received = g_sGlobal.m_pMidiManager->ReceiveAllProgram(m_pBank);
    // On failure the count of finished items decides how much to refresh. If the transfer stops
    // after 5 programs, done is 5 and the edit windows of slots 0 to 4 are closed; if it is 0,
    // only the alert appears.
    const int done = received ? kProgramCount : g_sGlobal.m_pMidiManager->GetItemsDone();
    // Programs that arrived before a failure are in the bank too: show, mark and close them.
    if (done > 0) {
        // After a partial receive this also forgets a current slot that was not reached, which
        // costs at most one extra send.
        ForgetEditBufferIfReplaced(-1);
        SetCategoryHoldFlag();
        MarkAllCells();
        DrawCell(true, false);
        Modified();
        UpdateNameDisplay();
        for (int32_t i = 0; i < (received ? kProgramCount : done); ++i)
            CloseEditWindow(i, false);
    }
    // The alert comes after the refresh, so the list already shows the programs that did arrive.
    if (!received)
        MessageAlert(LastError(), "Receive All Programs Failed");
    return received;
}

bool CProgramListLayer::TransmitAllProgram() {
    if (CDialogFlag::IsDialogShown() || !Sure("Are you sure ?", "Write All Programs") ||
        !g_sGlobal.m_pMidiManager || !m_pBank)
        return false;
    if (!g_sGlobal.m_pMidiManager->SendAllProgram(m_pBank)) {
        MessageAlert(LastError(), "Write All Programs Failed");
        return false;
    }
    return true;
}

// Receives slot by slot in ascending order and stops at the first failure; slots received before
// it keep their new contents.
bool CProgramListLayer::ReceiveSelectedProgram() {
    if (!m_pPrograms || !Sure("Are you sure ?", "Receive Selected Programs") ||
        !g_sGlobal.m_pMidiManager)
        return false;
    bool any = false;
    bool ok = true;
    for (int32_t i = 0; i < kProgramCount && ok; ++i) {
        if (!(GetCellFlags(i) & kFlagSelected))
            continue;
        if (!g_sGlobal.m_pMidiManager->ReceiveProgram(&m_pPrograms->m_aProgram[i], i)) {
            ok = false;
            char text[64];
            // Turns the index into a bank letter and a number from 1 to 8. Index 10 gives 10 / 8 =
            // 1, so 'B', and 10 % 8 + 1 = 3, shown as "B03".
            std::snprintf(text, sizeof text, "Failed to receive %c%02d", 'A' + i / 8, i % 8 + 1);
            // Slots replaced before the failure still have to be marked and redrawn, since the
            // return below skips the normal refresh.
            if (any) {
                SetCategoryHoldFlag();
                MarkAllCells();
                DrawCell(true, false);
                Modified();
                UpdateNameDisplay();
            }
            MessageAlert(text, "Error");
            break;
        }
        any = true;
        // Done inside the loop rather than after it, so that a later failure cannot leave a
        // replaced slot with an open edit window or a stale current-program record.
        ForgetEditBufferIfReplaced(i);
        CloseEditWindow(i, false);
    }
    if (!ok)
        return false;
    SetCategoryHoldFlag();
    MarkAllCells();
    DrawCell(true, false);
    Modified();
    UpdateNameDisplay();
    return true;
}

// Stops at the first failure, and programs sent before it are not rolled back. The slots are only
// a source here, so the list needs no refresh.
bool CProgramListLayer::WriteSelectedProgram() {
    if (!m_pPrograms || !Sure("Are you sure ?", "Write Selected Programs") ||
        !g_sGlobal.m_pMidiManager)
        return false;
    for (int32_t i = 0; i < kProgramCount; ++i) {
        if (!(GetCellFlags(i) & kFlagSelected))
            continue;
        if (!g_sGlobal.m_pMidiManager->SendProgram(&m_pPrograms->m_aProgram[i], i)) {
            char text[64];
            // The precision caps the name at 8 characters, so the message needs at most 27 of the
            // 64 bytes, terminator included.
            std::snprintf(text, sizeof text, "Failed to write \"%.8s\"",
                          m_pPrograms->m_aProgram[i].m_sData.m_szListName);
            MessageAlert(text, "Error");
            return false;
        }
    }
    return true;
}

// The flag is up only while TransmitToCurrent runs and is lowered whether or not it succeeds.
// Passing false for report keeps a successful dump quiet, but a failed one still raises its alert.
void CProgramListLayer::ExecuteAutoDump(int32_t index, bool) {
    m_bAutoDumping = true;
    TransmitToCurrent(index, false);
    m_bAutoDumping = false;
}

// Each selected slot is restored from its own program object, and other windows are told slot by
// slot. The redraw waits until the loop has finished.
void CProgramListLayer::ExecuteRestore() {
    if (!CheckProgressSemaphore() || !m_pPrograms)
        return;
    if (!Sure("Restore selected programs from archived program.\nAre you sure ?",
              "Restore Program"))
        return;
    int32_t count = 0, last = -1;
    for (int32_t i = 0; i < kProgramCount; ++i) {
        if (!(GetCellFlags(i) & kFlagSelected))
            continue;
        m_pPrograms->m_aProgram[i].Restore();
        ForgetEditBufferIfReplaced(i);
        MarkCell(i);
        Modified();
        CloseEditWindow(i, false);
        PostToAll(WINMSG_CHANGE_PARAMETER, i, this);
        PostToAll(WINMSG_CHANGE_PROGRAM_NAME, i, this);
        ++count;
        last = i;
    }
    SetCategoryHoldFlag();
    DrawCell(true, false);
    UpdateNameDisplay();
    // The edit-buffer transfer takes a single slot, so a dump follows only when exactly one was
    // restored. Slot 3 alone gives count 1 and last 3, and is sent; slots 3 and 7 give count 2,
    // and nothing is sent.
    if (count == 1 && GetAutoDump())
        ExecuteAutoDump(last, false);
}

// With confirm false the selected slots are cleared without a question, as the second half of a
// cut.
void CProgramListLayer::ExecuteClear(bool confirm) {
    if (!CheckProgressSemaphore() || !m_pPrograms)
        return;
    if (confirm && !Sure("Are you sure ?", "Initialize Program"))
        return;
    for (int32_t i = 0; i < kProgramCount; ++i) {
        if (!(GetCellFlags(i) & kFlagSelected))
            continue;
        m_pPrograms->m_aProgram[i].ClearWithoutRestoreData();
        MarkCell(i);
        CloseEditWindow(i, false);
        Modified();
    }
    SetCategoryHoldFlag();
    DrawCell(true, false);
    UpdateNameDisplay();
    // The confirmed path drops the current-program record whatever bank or slot it names.
    if (confirm) {
        g_sGlobal.m_sCurrentProgramInfo.m_bValid = false;
        g_sGlobal.m_pCurrentProgram = nullptr;
    } else {
        // Cut: the slot changed just the same.
        ForgetEditBufferIfReplaced(GetFirstSelected());
    }
}
