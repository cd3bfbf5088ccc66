/*
 * Applies a complete set of menu captions and enabled states for a status number, taken from a
 * constant table. SetMenuStatus finds the row, sends its captions through RenameItem and then its
 * flags through EnableItem. These forward to the menu bar attached by Create, so Create has to
 * come first: until then item calls return false and a status change is only stored.
 */
#include "CCustomMenu.h"

#include <cstring>
#include <string>

#include "CIxoApp.h"
#include "CIxoMenuBar.h"

namespace {

// One row describes the whole managed part of the menu for one status. The strings become captions
// and the flags become enabled states, with one flag often driving several commands. A new field
// has no effect until SetMenuStatus also applies it.
struct tagMenuStatus {
    int status;
    const char* receiveAll;      // MdRA
    const char* transmitAll;     // MdTA
    const char* receiveCurrent;  // MdRC
    const char* transmitCurrent; // MdTC
    const char* previous;        // PrPg
    const char* next;            // NxPg
    bool clearWindowPosition;    // ClWP
    bool restore;                // EdRs
    bool allPrograms;            // MdRA, MdTA
    bool allData;                // MRAD, MWAD
    bool receiveCurrentEnabled;  // MdRC
    bool transmitCurrentEnabled; // MdTC
    bool edit;                   // cut, copy, paste, clear
    bool stepping;               // PrPg, NxPg
    bool newOpen;                // new, open
    bool save;                   // save, save as, SvRp
};

// Rows are filled by position, so the ten flags must follow the field order exactly; two swapped
// values would still compile. Status 13, for example, has true only in the ninth place, newOpen,
// so New and Open are the only managed commands it enables.
constexpr tagMenuStatus kStatuses[] = {
    {1, "Receive All Programs", "Write All Programs", "Receive 1 Program", "Transmit 1 Program",
     "Prev", "Next", true, true, true, true, true, true, true, false, true, true},
    {2, "Receive All", "Transmit All", "Receive from Current", "Transmit to Current",
     "Prev Program", "Next Program", false, false, false, false, true, true, false, true, true,
     true},
    {12, "Receive Global Data", "Write Global Data", "Receive from Current", "Transmit to Current",
     "Prev", "Next", false, false, true, true, false, false, false, false, true, true},
    {13, "Receive All", "Transmit All", "Receive from Current", "Transmit to Current", "Prev",
     "Next", false, false, false, false, false, false, false, false, true, false},
    {14, "Receive Global Data", "Write Global Data", "Receive All Formant Motion",
     "Write All Formant Motion", "Prev", "Next", false, false, true, true, true, true, true, false,
     true, true},
};

// The status numbers have gaps, 2 being followed by 12, so rows are found by search and not by
// index. The returned pointer refers to static data and stays valid.
const tagMenuStatus* FindStatus(int status) {
    for (const tagMenuStatus& entry : kStatuses)
        if (entry.status == status)
            return &entry;
    return nullptr;
}

} // namespace

bool CCustomMenu::Create(CIxoMenuBar* menuBar) {
    if (m_pMenuBar || !menuBar)
        return false;
    m_pMenuBar = menuBar;
    return true;
}

bool CCustomMenu::Destroy() {
    return true;
}

bool CCustomMenu::EnableItem(uint32_t commandId, int, bool enable) {
    return m_pMenuBar && m_pMenuBar->EnableCommand(commandId, enable);
}

// False can mean either that the command is disabled or that no bar is attached.
bool CCustomMenu::IsItemEnabled(uint32_t commandId, int) const {
    return m_pMenuBar && m_pMenuBar->IsCommandEnabled(commandId);
}

bool CCustomMenu::CheckItem(uint32_t commandId, int, bool check) {
    return m_pMenuBar && m_pMenuBar->CheckCommand(commandId, check);
}

// The cut text goes into its own string so that it gets a terminator at the new end: a text of 300
// characters arrives as its first 255.
bool CCustomMenu::RenameItem(uint32_t commandId, int, const char* text) {
    if (!m_pMenuBar || !text)
        return false;
    // The menu keeps a length-prefixed copy of at most 255 characters.
    std::string caption(text, strnlen(text, 255));
    return m_pMenuBar->RenameCommand(commandId, caption.c_str());
}

// The number is stored before the lookup. After a move from status 2 to an unlisted 5,
// GetMenuStatus returns 5 while the bar still shows the captions and states of 2.
void CCustomMenu::SetMenuStatus(int status) {
    m_iMenuStatus = status;
    const tagMenuStatus* entry = FindStatus(status);
    if (!entry)
        return;
    // Every step runs even when an item is missing from the bar.
    RenameItem(IxoFourCharCode("MdRA"), 0, entry->receiveAll);
    RenameItem(IxoFourCharCode("MdTA"), 0, entry->transmitAll);
    RenameItem(IxoFourCharCode("MdRC"), 0, entry->receiveCurrent);
    RenameItem(IxoFourCharCode("MdTC"), 0, entry->transmitCurrent);
    RenameItem(IxoFourCharCode("PrPg"), 0, entry->previous);
    RenameItem(IxoFourCharCode("NxPg"), 0, entry->next);

    // Pairs each command with its flag from the row, so grouped commands switch together. For
    // status 2, edit is false and disables Cut, Copy, Paste and Clear, while stepping is true and
    // enables PrPg and NxPg. The values are absolute, so the result does not depend on the status
    // before.
    const struct {
        uint32_t id;
        bool enable;
    } states[] = {
        {IxoFourCharCode("ClWP"), entry->clearWindowPosition},
        {IxoFourCharCode("EdRs"), entry->restore},
        {IxoFourCharCode("MdRA"), entry->allPrograms},
        {IxoFourCharCode("MdTA"), entry->allPrograms},
        {IxoFourCharCode("MRAD"), entry->allData},
        {IxoFourCharCode("MWAD"), entry->allData},
        {IxoFourCharCode("MdRC"), entry->receiveCurrentEnabled},
        {IxoFourCharCode("MdTC"), entry->transmitCurrentEnabled},
        {CIxoApp::kCommandEditCut, entry->edit},
        {CIxoApp::kCommandEditCopy, entry->edit},
        {CIxoApp::kCommandEditPaste, entry->edit},
        {CIxoApp::kCommandEditClear, entry->edit},
        {IxoFourCharCode("PrPg"), entry->stepping},
        {IxoFourCharCode("NxPg"), entry->stepping},
        {CIxoApp::kCommandFileNew, entry->newOpen},
        {CIxoApp::kCommandFileOpen, entry->newOpen},
        {CIxoApp::kCommandFileSave, entry->save},
        {CIxoApp::kCommandFileSaveAs, entry->save},
        {IxoFourCharCode("SvRp"), entry->save},
    };
    for (const auto& state : states)
        EnableItem(state.id, 0, state.enable);
}
