/*
 * Keeps one flag word per program and turns clicks, keys, menu picks and bus messages into changes
 * of those flags, of the page shown and of the info columns. A selection change is normally
 * followed by recomputing the category hold flags and then drawing the cells; the hold flags in
 * turn limit what shift, command and arrow input can select. A plain or command press is settled
 * on release, unless it turns into a drag first. View, column and hold choices are written back to
 * the bank list and to g_sGlobal. OnTimer runs the hover delays and copies a refreshed layer to
 * the window.
 */
#include "CProgramListLayer.h"

#include "AppBitmaps.h"
#include "CBank.h"
#include "CBankList.h"
#include "CBaseWindow.h"
#include "CCustomButton.h"
#include "CCustomEditText.h"
#include "CCustomSwitch.h"
#include "CIxoBmp.h"
#include "CIxoKey.h"
#include "CIxoOffscreenContext.h"
#include "CIxoPopupMenu.h"
#include "CIxoWindow.h"
#include "CLibraryWindow.h"
#include "CProgram.h"
#include "CProgramList.h"
#include "CSemaphoreLock.h"
#include "CWindowManager.h"
#include "CommonAlert.h"
#include "CommonUtil.h"
#include "ParamFuncProg.h"
#include "SGlobal.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iterator>

namespace {

// Top bit of a control's reported value, set for a press. Values are signed, so they are cast to
// unsigned before the test.
constexpr uint32_t kPressBit = 0x80000000u;

// One row per view mode, indexed by m_iViewMode. Denser modes have narrower cells and so room for
// fewer info columns, down to none.
struct tagViewMode {
    int32_t cellsPerPage;
    int32_t cellWidth;
    int32_t infoColumns;
};
constexpr tagViewMode kViewModes[3] = {{64, 366, 3}, {128, 183, 1}, {256, 91, 0}};

} // namespace

CProgramListLayer::CProgramListLayer() = default;

CProgramListLayer::~CProgramListLayer() = default;

bool CProgramListLayer::Create(CBaseWindow* window) {
    m_ppBmp = g_sGlobal.m_apBmp;
    m_sWindowId.m_uWindowKind = WINKIND_PROGRAM_LIST;
    m_sWindowId.m_uLayerKind = LAYERKIND_LAYER;
    m_iBankType = kBankTypeProgram;
    if (!CBaseLayer::Create(0, CLibraryWindow::kPageSelectHeight, CLibraryWindow::kWidth,
                            CLibraryWindow::kHeight - CLibraryWindow::kPageSelectHeight, window))
        return false;
    m_sWindowId.m_uBank = 0;
    // Registered only once the base layer exists, so a failed Create leaves nothing on the bus.
    // OnDestroy undoes it.
    RegistToWindowManager();
    return true;
}

bool CProgramListLayer::OnCreate() {
    // Without a bank the list pointer stays null, a state GetCategory tolerates.
    m_pPrograms = m_pBank ? m_pBank->GetProgramList() : nullptr;
    m_pFontWhite = AppBitmap("LcdCharWhite");
    m_pFontWhiteSelected = AppBitmap("LcdCharWhiteSelected");
    m_pFontWhiteDim = AppBitmap("LcdCharWhiteDim");
    m_pFontDark = AppBitmap("LcdChar");
    m_pBack = AppBitmap("BG_ProgramList");

    struct tagButton {
        int32_t x, y;
        const char* strip;
    };
    // Receive, Transmit, View, Info, Edit.
    static const tagButton kButtons[5] = {{285, 37, "ButtonFunction"},
                                          {336, 37, "ButtonFunction"},
                                          {513, 37, "ButtonFunction"},
                                          {459, 37, "ButtonFunction"},
                                          {217, 37, "ButtonEdit"}};
    // The array position is the button's identity: the handlers compare against
    // m_apButton[kButtonReceive] and its siblings, so reordering the table rows would swap what
    // the buttons do.
    for (int i = 0; i < 5; ++i) {
        const tagCustomButtonParam param = {kButtons[i].x, kButtons[i].y,
                                            AppBitmap(kButtons[i].strip), m_pBack, nullptr};
        m_apButton[i] = new CCustomButton();
        m_apButton[i]->Create(&param, m_iNextControlId++, 0);
    }
    const tagCustomSwitchParam hold = {691, 483, AppBitmap("ButtonCategoryHold"), m_pBack, nullptr};
    m_pHoldSwitch = new CCustomSwitch();
    m_pHoldSwitch->Create(&hold, m_iNextControlId++, 0);
    const tagCustomSwitchParam dump = {388, 37, AppBitmap("SwitchOnOff"), m_pBack, nullptr};
    m_pAutoDumpSwitch = new CCustomSwitch();
    m_pAutoDumpSwitch->Create(&dump, m_iNextControlId++, 0);
    const tagCustomEditTextParam program = {
        23, 33,  AppBitmap("LcdCharLargeWhite"), m_pBack, 25,
        0,  127, m_pFontWhiteSelected,           1,       nullptr};
    m_pProgramLine = new CCustomEditText();
    m_pProgramLine->Create(&program, m_iNextControlId++, 0);
    const tagCustomEditTextParam bank = {23, 23,  m_pFontWhite,         m_pBack, 24,
                                         0,  127, m_pFontWhiteSelected, 1,       nullptr};
    m_pBankLine = new CCustomEditText();
    m_pBankLine->Create(&bank, m_iNextControlId++, 0);

    CCustomControl* all[] = {m_apButton[0],     m_apButton[1],  m_apButton[2],
                             m_apButton[3],     m_apButton[4],  m_pHoldSwitch,
                             m_pAutoDumpSwitch, m_pProgramLine, m_pBankLine};
    // Each control enters two lists, the layer's plain controls and its custom controls, and
    // reports back here as listener. OnDestroy empties both lists.
    for (CCustomControl* custom : all) {
        CIxoControl* control = custom->GetIxoControl();
        control->m_pListener = this;
        AddControl(control, false);
        AddCustomControl(custom);
        control->Show(false);
    }
    m_pHoldSwitch->Hide(false);

    m_pRightMenu = new CIxoPopupMenu();
    m_pRightMenu->Create(1);
    static const char* const kRightItems[] = {"Cut",
                                              "Copy",
                                              "Paste",
                                              "Initialize",
                                              "Receive Selected",
                                              "Write Selected",
                                              "Open...",
                                              "Save...",
                                              "Restore from saved program"};
    for (int i = 0; i < int(std::size(kRightItems)); ++i)
        m_pRightMenu->InsertItem(i, i + 1, kRightItems[i]);
    m_pViewMenu = new CIxoPopupMenu();
    m_pViewMenu->LoadFromNib("main", "MenuProgramListView");
    m_pHoldMenu = new CIxoPopupMenu();
    m_pHoldMenu->Create(2);
    static const char* const kHoldItems[] = {"Off", "Category", "Assign", "Programmer"};
    for (int i = 0; i < 4; ++i)
        m_pHoldMenu->InsertItem(i, i + 1, kHoldItems[i]);

    // Has to follow the creation of the controls, because it sets the hold and auto dump switches
    // without a null check.
    ValueInitialize();
    Refresh();
    m_bReady = true;
    return true;
}

bool CProgramListLayer::OnDestroy() {
    // Leaves the bus first, so no message reaches the layer while its menus and controls are being
    // taken down.
    DeleteFromWindowManager();
    m_bReady = false;
    // The std::ref wrappers make the loop variable refer to the members themselves, so the null
    // assignment reaches them and a second pass finds nothing to delete.
    for (CIxoPopupMenu*& menu :
         {std::ref(m_pRightMenu), std::ref(m_pViewMenu), std::ref(m_pHoldMenu)}) {
        if (menu) {
            menu->Destroy();
            delete menu;
            menu = nullptr;
        }
    }
    // Both lists are emptied before the controls are deleted, so neither is left holding dangling
    // pointers.
    RemoveAllControls();
    RemoveAllCustomControls();
    for (CCustomButton*& button : m_apButton) {
        if (button) {
            button->Destroy();
            delete button;
            button = nullptr;
        }
    }
    for (CCustomSwitch** sw : {&m_pHoldSwitch, &m_pAutoDumpSwitch}) {
        if (*sw) {
            (*sw)->Destroy();
            delete *sw;
            *sw = nullptr;
        }
    }
    for (CCustomEditText** line : {&m_pProgramLine, &m_pBankLine}) {
        if (*line) {
            (*line)->Destroy();
            delete *line;
            *line = nullptr;
        }
    }
    return CBaseLayer::OnDestroy();
}

void CProgramListLayer::ValueInitialize() {
    // Held false while stored values are loaded, and raised again at the end, so that
    // m_bNotifyModified tells this setup from a change by the user.
    m_bNotifyModified = false;
    CBankList* library = GetBankList();
    ChangeViewMode(library ? library->m_iViewMode : 1, false);
    m_iCategoryHoldMode = library ? library->m_iCategoryHold : 0;
    // A stored mode outside 0 to 3 falls back to no hold, whereas ChangeCategoryHoldMode ignores
    // such a value and keeps the current mode.
    if (m_iCategoryHoldMode < 0 || m_iCategoryHoldMode > 3)
        m_iCategoryHoldMode = 0;
    SelectCell(0, 0);
    m_pHoldSwitch->SetValue(m_iCategoryHoldMode != 0 ? 1 : 0);
    // Needs both the hold mode and the selection set above, since the flags are derived from the
    // two together.
    SetCategoryHoldFlag();
    m_pAutoDumpSwitch->SetValue(g_sGlobal.m_bAutoDumpEnabled ? 1 : 0);
    m_bNotifyModified = true;
}

// Draws the list, bank buttons and names at once, but leaves the copy to the window to the next
// OnTimer through m_bRefresh.
void CProgramListLayer::Refresh() {
    DrawList();
    DrawBankButton(false);
    UpdateNameDisplay();
    m_bRefresh = true;
}

uint32_t CProgramListLayer::GetCellFlags(int32_t index) const {
    return index >= 0 && index < kProgramCount ? m_auFlags[index] : 0;
}

bool CProgramListLayer::GetAutoDump() const {
    return m_pAutoDumpSwitch && m_pAutoDumpSwitch->GetValue() != 0;
}

// True from the press on, before the release starts the dump. A press on the only selected cell
// owes nothing, because it was neither just selected nor part of a group; a press on one of three
// selected cells does, because the release will narrow the selection to one.
bool CProgramListLayer::IsAutoDumpPending() const {
    // The release's own rule (see OnIxoMouseLButtonUp), read ahead of it.
    const bool owed = m_iPressState == 1 && (m_bJustSelected || CountSelected() > 1);
    return m_bAutoDumping || (GetAutoDump() && owed);
}

// Keeps the switch and the global setting in step; ValueInitialize reads the setting back when the
// layer starts.
void CProgramListLayer::SetAutoDump(bool on) {
    if (m_pAutoDumpSwitch)
        m_pAutoDumpSwitch->SetValue(on ? 1 : 0);
    g_sGlobal.m_bAutoDumpEnabled = on;
}

int32_t CProgramListLayer::InfoColumns() const {
    return kViewModes[std::clamp(m_iViewMode, 0, 2)].infoColumns;
}

void CProgramListLayer::TakeKeyFocus() {
    if (CIxoKey::sm_pInstance && GetWindow())
        CIxoKey::sm_pInstance->SetFocus(this, GetWindow()->MacGetKeyFocusTarget());
}

// ---- Geometry and selection ----

int32_t CProgramListLayer::PointToIndex(int32_t x, int32_t y, int32_t* dx, int32_t* dy) const {
    // The edges themselves count as outside, so x equal to kLeft is no hit. On a miss dx and dy
    // are left untouched, which is why callers preset them.
    if (!(x > kLeft && x < kLeft + m_iCellWidth * ColumnsPerPage() && y > kTop &&
          y < kTop + kCellHeight * kRows))
        return -1;
    const int32_t column = (x - kLeft) / m_iCellWidth;
    const int32_t row = (y - kTop) / kCellHeight;
    // Cells run down a column before moving to the next one, and the page adds its own offset. On
    // page 1 of the 64-cell view, column 0 and row 3 give 3 + 64 = 67.
    const int32_t index = column * kRows + row + m_iBankPage * m_iCellsPerPage;
    if (index >= kProgramCount)
        return -1;
    // Offset from the point back to the cell's corner, so never positive: in the 366-wide view a
    // point 400 right of kLeft lies in column 1 and gives 366 - 400 = -34.
    if (dx)
        *dx = kLeft + column * m_iCellWidth - x;
    if (dy)
        *dy = kTop + row * kCellHeight - y;
    return index;
}

int32_t CProgramListLayer::PointToBankButton(int32_t x, int32_t y) const {
    // One button per full page. When a page holds more cells than there are programs, the division
    // gives 0 and no point hits a button.
    const int32_t count = kProgramCount / m_iCellsPerPage;
    for (int32_t b = 0; b < count; ++b)
        if (kLeft + kBankButtonPitch * b < x && x < kLeft + kBankButtonPitch * (b + 1) &&
            kBankButtonTop < y && y < kBankButtonTop + kBankButtonHeight)
            return b;
    return -1;
}

void CProgramListLayer::MarkCell(int32_t index) {
    if (index >= 0 && index < kProgramCount)
        m_auFlags[index] |= kFlagDirty;
}

void CProgramListLayer::MarkAllCells() {
    for (uint32_t& flags : m_auFlags)
        flags |= kFlagDirty;
}

namespace {
// Marks the cell dirty only when the bit really changes, so setting a flag to the value it already
// has causes no repaint. It never clears the dirty bit.
void SetFlag(uint32_t& flags, uint32_t bit, bool on) {
    const uint32_t before = flags;
    flags = on ? flags | bit : flags & ~bit;
    if (flags != before)
        flags |= CProgramListLayer::kFlagDirty;
}
} // namespace

void CProgramListLayer::SetSelected(int32_t index, bool on) {
    if (index >= 0 && index < kProgramCount)
        SetFlag(m_auFlags[index], kFlagSelected, on);
}

void CProgramListLayer::SetDropTarget(int32_t index, bool on) {
    if (index >= 0 && index < kProgramCount)
        SetFlag(m_auFlags[index], kFlagDropTarget, on);
}

void CProgramListLayer::SetCategoryHold(int32_t index, bool on) {
    if (index >= 0 && index < kProgramCount)
        SetFlag(m_auFlags[index], kFlagCategoryHold, on);
}

void CProgramListLayer::ClearSelectedFlag() {
    for (uint32_t& flags : m_auFlags)
        SetFlag(flags, kFlagSelected, false);
}

void CProgramListLayer::ClearDropTargetFlag() {
    for (uint32_t& flags : m_auFlags)
        SetFlag(flags, kFlagDropTarget, false);
}

void CProgramListLayer::ClearCategoryHoldFlag() {
    for (uint32_t& flags : m_auFlags)
        SetFlag(flags, kFlagCategoryHold, false);
}

// A how of 0 selects the cell alone, 1 adds it, and anything else toggles it. An index out of
// range changes nothing. The category hold flags are not recomputed here, so a caller can select a
// run of cells first and update them once afterwards.
void CProgramListLayer::SelectCell(int32_t index, int how) {
    if (index < 0 || index >= kProgramCount)
        return;
    if (how == 0) {
        for (int32_t i = 0; i < kProgramCount; ++i)
            SetSelected(i, i == index);
    } else if (how == 1) {
        SetSelected(index, true);
    } else {
        SetSelected(index, !(m_auFlags[index] & kFlagSelected));
    }
    UpdateNameDisplay();
}

void CProgramListLayer::SelectAlone(int32_t index) {
    SelectCell(index, 0);
    SetCategoryHoldFlag();
    DrawCell(true, false);
}

// Returns 0 for an empty selection too, which a command click can produce. Callers that must tell
// this from cell 0 use CountSelected.
int32_t CProgramListLayer::GetFirstSelected() const {
    for (int32_t i = 0; i < kProgramCount; ++i)
        if (m_auFlags[i] & kFlagSelected)
            return i;
    return 0;
}

int32_t CProgramListLayer::CountSelected() const {
    return int32_t(std::count_if(std::begin(m_auFlags), std::end(m_auFlags),
                                 [](uint32_t f) { return f & kFlagSelected; }));
}

// Fills in the key that the hold mode compares. With no program list or a bad index the info stays
// cleared, so without a list all cells compare equal and all count as held.
void CProgramListLayer::GetCategory(tagCategoryHoldInfo* info, int32_t index) {
    *info = {};
    if (!m_pPrograms || index < 0 || index >= kProgramCount)
        return;
    CProgram& program = m_pPrograms->m_aProgram[index];
    switch (m_iCategoryHoldMode) {
    case 1: {
        // The braces limit the target scope on this program's parameters to the one call that
        // needs it; get_func_prog itself is given no program.
        CTargetScope target(program.GetParam());
        info->m_iValue = get_func_prog(0, 16);
        break;
    }
    case 2:
        // The shift drops the low six bits, so programs that differ only in those still fall in
        // the same group.
        info->m_iValue = program.GetParam()->m_aucCommon[17] >> 6;
        break;
    case 3:
        info->m_iIsText = 1;
        // snprintf cuts a long name to the buffer and still terminates it, so CategoryCompare can
        // treat it as an ordinary string.
        std::snprintf(info->m_szText, sizeof info->m_szText, "%s", program.m_sData.m_szProgrammer);
        break;
    default:
        break;
    }
}

bool CProgramListLayer::CategoryCompare(const tagCategoryHoldInfo& a,
                                        const tagCategoryHoldInfo& b) {
    if (a.m_iIsText != b.m_iIsText)
        return false;
    if (a.m_iIsText)
        return std::strncmp(a.m_szText, b.m_szText, sizeof a.m_szText) == 0;
    return a.m_iValue == b.m_iValue;
}

// Marks the cells that share the category of the first selected one, which serves as the
// reference.
void CProgramListLayer::SetCategoryHoldFlag() {
    if (m_iCategoryHoldMode == 0) {
        ClearCategoryHoldFlag();
        return;
    }
    int32_t first = -1;
    tagCategoryHoldInfo reference{}, key{};
    for (int32_t i = 0; i < kProgramCount; ++i) {
        if (!(m_auFlags[i] & kFlagSelected))
            continue;
        if (first == -1) {
            first = i;
            GetCategory(&reference, i);
            continue;
        }
        GetCategory(&key, i);
        if (CategoryCompare(key, reference))
            return;
    }
    // With nothing selected there is no reference, so the existing marks stay and the user can
    // still pick within the last group.
    if (first == -1)
        return;
    for (int32_t i = 0; i < kProgramCount; ++i) {
        GetCategory(&key, i);
        SetCategoryHold(i, CategoryCompare(key, reference));
    }
}

// Does not check the index, so callers must pass one that PointToIndex or an equally bounded loop
// produced.
bool CProgramListLayer::PassesHold(int32_t index) const {
    return m_iCategoryHoldMode == 0 || (m_auFlags[index] & kFlagCategoryHold);
}

// Any mode other than 1 or 2 becomes 0, which also keeps the kViewModes lookup in bounds. The
// choice is stored in the bank list and the global settings.
void CProgramListLayer::ChangeViewMode(int32_t mode, bool redraw) {
    if (mode != 1 && mode != 2)
        mode = 0;
    m_iViewMode = mode;
    m_iCellsPerPage = kViewModes[mode].cellsPerPage;
    m_iCellWidth = kViewModes[mode].cellWidth;
    CBankList* library = GetBankList();
    // Modes 0 and 1 each remember their own columns; the mask keeps the five bits that the view
    // menu can toggle.
    if (mode == 0)
        m_iShowInfo = library ? library->m_iColumns64 & 0x1f : 0;
    else if (mode == 1)
        m_iShowInfo = library ? library->m_iColumns128 & 0x1f : 0;
    else
        m_iShowInfo = 0;
    // The page size has just changed, so the page is worked out again to keep the first selected
    // cell in sight: cell 70 is on page 1 at 64 cells per page but on page 0 at 128.
    m_iBankPage = GetFirstSelected() / m_iCellsPerPage;
    DrawBankButton(true);
    g_sGlobal.m_iProgramListMode = mode;
    if (library)
        library->m_iViewMode = mode;
    MarkAllCells();
    if (redraw)
        Refresh();
}

// Toggles one info column. Mode 0 allows three at a time, mode 1 a single one, and mode 2 leaves
// the columns as they are.
void CProgramListLayer::ChangeShowInfo(int32_t bit) {
    CBankList* library = GetBankList();
    if (m_iViewMode == 0) {
        if (m_iShowInfo & bit) {
            m_iShowInfo &= ~bit;
        } else {
            // Makes room for the new column by keeping the two lowest set bits. With 7 shown and
            // bit 16 chosen, bits 1 and 2 stay, 4 is dropped, and the result is 3 | 16 = 19.
            int kept = 0;
            for (int b = 0; b < 5; ++b) {
                if (!(m_iShowInfo & (1 << b)))
                    continue;
                if (kept < 2)
                    ++kept;
                else
                    m_iShowInfo &= ~(1 << b);
            }
            m_iShowInfo |= bit;
        }
        if (library)
            library->m_iColumns64 = m_iShowInfo;
        g_sGlobal.m_iProgramListShowInfo2Lines = m_iShowInfo;
    } else if (m_iViewMode == 1) {
        m_iShowInfo = (m_iShowInfo & bit) ? 0 : bit;
        if (library)
            library->m_iColumns128 = m_iShowInfo;
        g_sGlobal.m_iProgramListShowInfo4Lines = m_iShowInfo;
    }
    g_sGlobal.m_iProgramListShowInfo = m_iShowInfo;
    MarkAllCells();
    Refresh();
}

// Leaves the cells alone: callers mark them dirty and refresh afterwards.
void CProgramListLayer::ChangeBankPage(int32_t page) {
    if (page < 0 || page >= kProgramCount / m_iCellsPerPage)
        return;
    m_iBankPage = page;
    DrawBankButton(true);
}

void CProgramListLayer::ChangeCategoryHoldMode(int32_t mode) {
    if (mode < 0 || mode > 3)
        return;
    m_iCategoryHoldMode = mode;
    if (CBankList* library = GetBankList())
        library->m_iCategoryHold = mode;
    g_sGlobal.m_iProgramListCategoryHold = mode;
    m_pHoldSwitch->SetValue(mode != 0 ? 1 : 0);
    SetCategoryHoldFlag();
    DrawCell(true, false);
}

void CProgramListLayer::ShowViewMenu() {
    if (!m_pViewMenu)
        return;
    // Menu items 3 to 7 stand for column bits 0 to 4, here and in the reply below, so picking item
    // 5 toggles 1 << 2 = 4.
    for (int b = 0; b < 5; ++b)
        m_pViewMenu->CheckItem(3 + b, (m_iShowInfo & (1 << b)) != 0);
    const tagIxoRect& r = m_apButton[kButtonView]->m_sRect;
    const int32_t item =
        m_pViewMenu->TrackPopup(r.left + m_sRect.left, r.top + m_sRect.top, GetWindow(), -1);
    if (item == 0 || item == 1)
        ChangeViewMode(item, true);
    else if (item >= 3 && item <= 7)
        ChangeShowInfo(1 << (item - 3));
    TakeKeyFocus();
}

void CProgramListLayer::ShowCategoryHoldMenu() {
    if (!m_pHoldMenu)
        return;
    // The item position equals the hold mode, which is why the reply can be passed on unchanged.
    for (int i = 0; i < 4; ++i)
        m_pHoldMenu->CheckItem(i, i == m_iCategoryHoldMode);
    const tagIxoRect& r = m_pHoldSwitch->m_sRect;
    const int32_t item =
        m_pHoldMenu->TrackPopup(r.left + m_sRect.left, r.top + m_sRect.top, GetWindow(), -1);
    if (item >= 0 && item <= 3)
        ChangeCategoryHoldMode(item);
}

// ---- Input ----

void CProgramListLayer::OnIxoCtrlIntValueChanged(CIxoControl* control, int32_t value) {
    if (!CheckProgressSemaphore())
        return;
    // The hold switch opens its menu on the press, the auto dump switch flips on any report
    // without the press bit, and the buttons act only on a plain 0.
    const bool press = (uint32_t(value) & kPressBit) != 0;
    if (control == m_pHoldSwitch) {
        if (press)
            ShowCategoryHoldMenu();
        return;
    }
    if (control == m_pAutoDumpSwitch) {
        if (!press) {
            const bool on = !GetAutoDump();
            SetAutoDump(on);
        }
        return;
    }
    if (press || value != 0)
        return;
    if (control == m_apButton[kButtonReceive]) {
        m_apButton[kButtonReceive]->SetValue(0);
        ReceiveFromCurrent(GetFirstSelected(), false);
    } else if (control == m_apButton[kButtonTransmit]) {
        m_apButton[kButtonTransmit]->SetValue(0);
        TransmitToCurrent(GetFirstSelected(), false);
    } else if (control == m_apButton[kButtonView]) {
        // Returns early because ShowViewMenu takes the key focus back by itself.
        ShowViewMenu();
        return;
    } else if (control == m_apButton[kButtonInfo]) {
        ExecuteChangeInfo();
    } else if (control == m_apButton[kButtonEdit]) {
        // Editing needs exactly one selected program. The early return also keeps this layer from
        // reclaiming the key focus after the edit window opens.
        if (CountSelected() == 1)
            OpenEditWindow(GetFirstSelected());
        return;
    } else {
        return;
    }
    TakeKeyFocus();
}

bool CProgramListLayer::OnIxoCtrlMouseLButtonDown(CIxoControl* control, int32_t, int32_t, int32_t) {
    // A click on any control but the program line closes a name edit in progress.
    // OnIxoMouseLButtonDown does the same for clicks on the layer itself.
    if (control != m_pProgramLine && CheckProgressSemaphore() && m_pProgramLine &&
        m_pProgramLine->IsEditing())
        m_pProgramLine->LeaveEdit();
    return false;
}

void CProgramListLayer::OnIxoCtrlEndEdit(CIxoControl*) {
    TakeKeyFocus();
}

bool CProgramListLayer::OnIxoMouseLButtonDown(CIxoMouse*, int x, int y, int32_t modifiers) {
    if (!CheckProgressSemaphore())
        return true;
    if (modifiers & kIxoModifierControl) {
        ExecuteRightClickMenu(x, y);
        return true;
    }
    if (m_pProgramLine && m_pProgramLine->IsEditing())
        m_pProgramLine->LeaveEdit();
    // Press states: 0 leaves the release nothing to do, 1 is a plain press that the release
    // narrows to one cell, and 2 is a command press that the release toggles.
    m_iPressState = 0;
    const int32_t i = PointToIndex(x, y);
    if (i != -1) {
        // The toggle waits for the release, so a command press that becomes a drag leaves the
        // selection intact.
        if (modifiers & kIxoModifierCommand) {
            m_iPressState = 2;
        } else if (modifiers & kIxoModifierShift) {
            // The range runs between the first selected cell and the clicked one, in either
            // direction, and is added to the selection. With 3 and 9 selected, a click on 5 adds 4
            // and 5 and keeps 9. The press state stays 0, so the release does not narrow the range
            // again.
            const int32_t first = GetFirstSelected();
            const int32_t from = std::min(first, i), to = std::max(first, i);
            for (int32_t k = from; k <= to; ++k)
                if (PassesHold(k))
                    SelectCell(k, 1);
            // Recomputed only after the loop, because PassesHold must judge the whole range by the
            // same marks.
            SetCategoryHoldFlag();
            DrawCell(true, false);
        } else {
            // A cell that is already selected keeps its group, so that several programs can be
            // dragged together. The release narrows the selection if no drag follows.
            if (!(m_auFlags[i] & kFlagSelected)) {
                SelectAlone(i);
                m_bJustSelected = true;
            }
            m_iPressState = 1;
        }
        m_iPressIndex = i;
        m_bDragArmed = true;
        m_iPressX = x;
        m_iPressY = y;
    }
    const int32_t b = PointToBankButton(x, y);
    if (b != -1) {
        ChangeBankPage(b);
        MarkAllCells();
        Refresh();
    }
    return true;
}

bool CProgramListLayer::OnIxoMouseLButtonUp(CIxoMouse*, int x, int y, int32_t) {
    if (!CheckProgressSemaphore())
        return true;
    const int32_t i = PointToIndex(x, y);
    if (m_iPressState == 1 && i != -1) {
        // Counted before SelectAlone, which always leaves one. Auto dump runs for a newly selected
        // cell or for one picked out of a group, but not for a repeated click on the sole
        // selection.
        const int32_t selectedBefore = CountSelected();
        SelectAlone(i);
        if (GetAutoDump() && (m_bJustSelected || selectedBefore > 1))
            ExecuteAutoDump(i, false);
    } else if (m_iPressState == 2 && i != -1) {
        // Under a hold, cells outside the marked group cannot be toggled.
        if (PassesHold(i))
            SelectCell(i, 2);
        SetCategoryHoldFlag();
        DrawCell(true, false);
    }
    m_iPressState = 0;
    m_iPressIndex = -1;
    m_bDragArmed = false;
    m_bJustSelected = false;
    return true;
}

bool CProgramListLayer::OnIxoMouseMove(CIxoMouse*, int x, int y, int32_t) {
    if (!m_bDragArmed || !CheckProgressSemaphore())
        return false;
    // A drag starts once the horizontal and vertical travel add up to more than 3: a move of 2 and
    // 1 is still a click, 2 and 2 is a drag.
    if (std::abs(x - m_iPressX) + std::abs(y - m_iPressY) <= 3)
        return true;
    // Disarmed before tracking begins, so further moves of the same press cannot start a second
    // drag.
    m_bDragArmed = false;
    int32_t dx = 0, dy = 0;
    // Uses the press point rather than the current one, so the offsets describe where the cell was
    // grabbed.
    PointToIndex(m_iPressX, m_iPressY, &dx, &dy);
    TrackDrag(dx, dy);
    m_iPressIndex = -1;
    // Cancels the pending click; otherwise a release after the drag would narrow or toggle the
    // selection.
    m_iPressState = 0;
    return true;
}

bool CProgramListLayer::OnIxoMouseLButtonDoubleClick(CIxoMouse*, int x, int y, int32_t) {
    // A bounded wait: when a transfer keeps the lock past it, nothing happens.
    if (g_sGlobal.m_pProgressSemaphore) {
        if (g_sGlobal.m_pProgressSemaphore->Wait(5000) != CIxoSemaphore::kWaitTaken)
            return true;
        // The lock is given straight back. Taking it only shows that the transfer has ended.
        g_sGlobal.m_pProgressSemaphore->Signal();
    }
    const int32_t i = PointToIndex(x, y);
    if (i == -1)
        return true;
    SelectAlone(i);
    OpenEditWindow(i);
    return true;
}

bool CProgramListLayer::OnIxoMouseRButtonDown(CIxoMouse*, int x, int y, int32_t) {
    if (!CheckProgressSemaphore())
        return true;
    const int32_t i = PointToIndex(x, y);
    // A right press on a selected cell keeps the whole group for the menu, which opens on the
    // release; on another cell it selects that one first.
    if (i != -1 && !(m_auFlags[i] & kFlagSelected)) {
        SelectAlone(i);
    }
    return true;
}

bool CProgramListLayer::OnIxoMouseRButtonUp(CIxoMouse*, int x, int y, int32_t) {
    if (!CheckProgressSemaphore())
        return true;
    ExecuteRightClickMenu(x, y);
    return true;
}

// Shared tail of the arrow keys: turns the page if the new cell lies on another one, draws, then
// dumps. The selection must already be set.
void CProgramListLayer::AfterSelectionKey(int32_t previous, int32_t index) {
    if (index / m_iCellsPerPage != m_iBankPage) {
        m_iBankPage = index / m_iCellsPerPage;
        DrawBankButton(true);
        MarkAllCells();
    }
    DrawCell(true, false);
    // At the edge of the list a key leaves the index unchanged, and nothing is sent again.
    if (GetAutoDump() && index != previous)
        ExecuteAutoDump(index, false);
}

bool CProgramListLayer::OnIxoKeyChar(CIxoKey*, int32_t code, int32_t) {
    if (!CheckProgressSemaphore())
        return true;
    const int32_t c = GetFirstSelected();
    if (code == 'i' || code == 'I') {
        ExecuteChangeInfo();
        return true;
    }
    if (code == kIxoKeyReturn) {
        OpenEditWindow(c);
        return true;
    }
    if (code == kIxoKeyDelete) {
        ExecuteClear(true);
        return true;
    }
    int32_t next = c;
    if (m_iCategoryHoldMode == 0) {
        switch (code) {
        case kIxoKeyLeft:
            // Left and right move by 32 cells and stay put when that would leave the list: from
            // 100, right would reach 132, so the selection remains at 100.
            next = c - 32 >= 0 ? c - 32 : c;
            break;
        case kIxoKeyRight:
            next = c + 32 <= 127 ? c + 32 : c;
            break;
        case kIxoKeyUp:
            next = c > 0 ? c - 1 : c;
            break;
        case kIxoKeyDown:
            next = c < 127 ? c + 1 : c;
            break;
        default:
            return false;
        }
        SelectCell(next, 0);
        SetCategoryHoldFlag();
    } else {
        // Under a hold only up and down work, jumping to the nearest marked cell in that
        // direction.
        if (code != kIxoKeyUp && code != kIxoKeyDown)
            return false;
        next = -1;
        if (code == kIxoKeyUp) {
            for (int32_t i = c - 1; i >= 0 && next == -1; --i)
                if (m_auFlags[i] & kFlagCategoryHold)
                    next = i;
        } else {
            for (int32_t i = c + 1; i < kProgramCount && next == -1; ++i)
                if (m_auFlags[i] & kFlagCategoryHold)
                    next = i;
        }
        // No further marked cell: the key counts as handled, but the selection stays.
        if (next == -1)
            return true;
        // The new cell belongs to the same group, so the hold marks need no recomputing here.
        SelectCell(next, 0);
    }
    AfterSelectionKey(c, next);
    return true;
}

void CProgramListLayer::OnActivate() {
    TakeKeyFocus();
}

// Forgets a half-finished press, so a release that arrives later is not taken for a click.
void CProgramListLayer::OnDeactivate() {
    m_iPressState = 0;
    m_iPressIndex = -1;
    m_bDragArmed = false;
    m_bJustSelected = false;
}

// ---- Timer and messages ----

void CProgramListLayer::OnTimer() {
    if (m_pProgramLine)
        m_pProgramLine->OnIdle(30);
    if (m_bDragOver) {
        const int32_t b = PointToBankButton(m_iDragPointX, m_iDragPointY);
        if (b != -1) {
            // Each tick adds 30. Resting on a bank button for 11 ticks brings the count to 330 and
            // turns the page; the count then restarts, and leaving the button resets it.
            m_iBankHoverTime += 30;
            if (m_iBankHoverTime >= 301) {
                ChangeBankPage(b);
                MarkAllCells();
                Refresh();
                m_iBankHoverTime = 0;
            }
        } else {
            m_iBankHoverTime = 0;
        }
        // Asks for window activation once per hover, after the count passes 300; -1 then switches
        // the counter off.
        if (m_iDragHoverTime >= 0) {
            m_iDragHoverTime += 30;
            if (m_iDragHoverTime > 300) {
                SendWindowActivateMessage();
                m_iDragHoverTime = -1;
            }
        }
    }
    if (m_bRefresh) {
        // Cleared before drawing, so a refresh requested during the update is kept for the next
        // tick.
        m_bRefresh = false;
        SetControlsDirty(true);
        UpdateAllControls(true, false);
        CopyToWindow(false);
    } else {
        UpdateAllControls(false, false);
    }
}

void CProgramListLayer::OnParameterChanged(int p1, int index, int) {
    // Changes on another page are skipped here, as their cells are not on show.
    if (p1 == 0 && index / m_iCellsPerPage == m_iBankPage) {
        MarkCell(index);
        SetCategoryHoldFlag();
        DrawCell(true, false);
    }
}

void CProgramListLayer::OnMessageReceived(CWindowManager* bus, tagWindowMessage message,
                                          CWindowManagerListener* sender) {
    const int32_t me = int32_t(m_sWindowId.m_uLibrary);
    switch (message.m_iId) {
    case WINMSG_CHANGE_BANK_NAME:
    case WINMSG_CHANGE_PROGRAM_NAME:
    case WINMSG_CHANGE_LIST_PARAMETER:
        MarkCell(message.m_iP1);
        SetCategoryHoldFlag();
        DrawCell(true, false);
        UpdateNameDisplay();
        break;
    case WINMSG_RECEIVE_PARAMETER:
        if ((message.m_iP2 == 112 && message.m_iP3 == 1) ||
            (message.m_iP2 == 128 && (message.m_iP3 == 0 || message.m_iP3 == 6))) {
            MarkCell(message.m_iP1);
            DrawCell(true, false);
        }
        break;
    case WINMSG_CHANGE_BANK:
    case WINMSG_CHANGE_BANK_PARAMETER:
        // Acts only when the message names this library. The open edit windows belong to programs
        // of the bank that changed, so they are closed before the list is redrawn.
        if (message.m_iP1 == me) {
            CloseAllEditWindows(false);
            MarkAllCells();
            SetCategoryHoldFlag();
            DrawCell(true, false);
            UpdateNameDisplay();
        }
        break;
    case WINMSG_CHANGE_TARGET_PROGRAM:
        if (message.m_iP1 == me && message.m_iP2 == 1 && message.m_iP3 >= 0 &&
            message.m_iP3 < kProgramCount && message.m_iP4 >= 0 && message.m_iP4 < kProgramCount &&
            message.m_iP3 != message.m_iP4) {
            // Moves an edit window along with its program, from slot P3 to slot P4. Whatever
            // occupies P4 is closed first, or its pointer would be lost. Equal slots are ruled out
            // above, since the window would otherwise be closed and its entry cleared.
            CloseEditWindow(message.m_iP4, false);
            m_apEditWindow[message.m_iP4] = m_apEditWindow[message.m_iP3];
            m_apEditWindow[message.m_iP3] = nullptr;
        }
        break;
    case WINMSG_CHANGE_CATEGORY:
        MarkAllCells();
        DrawCell(true, false);
        UpdateNameDisplay();
        break;
    case WINMSG_AUTO_DUMP:
        // Other layers on the bus get the same message, so only the one that sent it transmits.
        if (sender == this)
            TransmitToCurrent(message.m_iP2, false);
        break;
    case WINMSG_ACTIVATE_WINDOW:
        CBaseLayer::OnMessageReceived(bus, message, sender);
        break;
    default:
        break;
    }
}
