/*
 * Shows the controller map as a list of captions and edits one entry at a time through a modal
 * dialog. OnCreate builds the tabs and the list, then ValueInitialize fills them; from then on
 * ListRefresh compares each item's m_iUserValue with the record and rewrites captions that differ.
 * An edit goes from the list's open event to MapEdit, into the record, and out as a window
 * message; CheckParameter handles such messages by reading the record again. The timer does the
 * drawing.
 */
#include "CGlobalEditCcMapPageLayer.h"
#include "DisposeOwned.h"

#include "AppBitmaps.h"
#include "CBaseWindow.h"
#include "CCustomList.h"
#include "CCustomPageButton.h"
#include "CGlobalMapValueDialog.h"
#include "CIxoBmp.h"
#include "CIxoCtrlListItem.h"
#include "CIxoKey.h"
#include "CIxoOffscreenContext.h"
#include "CSemaphoreLock.h"
#include "CWindowManager.h"
#include "GlobalEditTabs.h"
#include "SGlobal.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr int kDialogOk = 1;
// Given to the dialog for a stored number it cannot offer (96..101): it selects nothing, and
// coming back unchanged it keeps the stored number.
constexpr int kNotOffered = -1;

} // namespace

// clang-format off
const int CGlobalEditCcMapPageLayer::sm_aiCcNumberTable[kChoiceCount] = {
    -1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14,
    15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30,
    31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46,
    47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62,
    63, 64, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78,
    79, 80, 81, 82, 83, 84, 85, 86, 87, 88, 89, 90, 91, 92, 93, 94,
    95, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 114, 115, 116,
    117, 118, 119,
};
// clang-format on

CGlobalEditCcMapPageLayer::CGlobalEditCcMapPageLayer() {
    m_sWindowId.m_uLayerKind = LAYERKIND_GLOBAL_PARAM;
}

CGlobalEditCcMapPageLayer::~CGlobalEditCcMapPageLayer() = default;

bool CGlobalEditCcMapPageLayer::OnCreate() {
    m_ppBmp = g_sGlobal.m_apBmp;
    RegistToWindowManager();
    CIxoBmp* back = AppBitmap("BG_GlobalEdit");
    m_pTabs = MakeGlobalEditTabs(this,
                                 {.x = 0,
                                  .y = 357,
                                  .width = 165,
                                  .height = 16,
                                  .backX = kPageBackX,
                                  .backY = 478,
                                  .frameColor = 0xFF606060u,
                                  .dragSwitch = true},
                                 back, m_iNextControlId++, this);
    m_pTabs->Show(false);

    // Three columns of 735 pixels are 245 each. The longest caption has 28 + 3 + 4 + 3 = 38
    // characters of 6 pixels, 228 in all, which still fits after the text offset of 6.
    tagIxoCtrlListParam list = PageListParam(0, 0, 735, 370, kPageBackX, kPageBackY, back, 3, 32);
    list.m_iTextX = 6;
    // Centred (a pixel down): three pixels down, the descenders touch the grid line below in
    // rows of 370 / 32 pixels.
    list.m_iTextY = 0;
    list.m_bMultipleSelection = false;
    list.m_bDragEnabled = false;
    list.m_bSpare = false;
    list.m_uDropFrameColor = 0x77FF5555u;
    m_pList = std::make_unique<CCustomList>();
    m_pList->Create(&list, m_iNextControlId++, 0);
    m_pList->m_pListener = this;
    AddControl(m_pList.get(), false);
    AddCustomControl(m_pList.get());
    m_pList->Show(false);

    // Needs both controls, so it comes after their creation; m_bReady is set last, when the page
    // is filled.
    ValueInitialize();
    m_pTabs->Hide(false);
    Refresh();
    m_bReady = true;
    return true;
}

// The page leaves the window manager before its controls go, so no parameter message can reach a
// list already disposed of. The controls are taken off the layer before their owners release them.
bool CGlobalEditCcMapPageLayer::OnDestroy() {
    WaitInitializing();
    DeleteFromWindowManager();
    m_bReady = false;
    RemoveAllControls();
    RemoveAllCustomControls();
    DisposeOwned(m_pTabs);
    DisposeOwned(m_pList);
    return CGlobalBaseLayer::OnDestroy();
}

// The name is padded and cut to 28 characters, so the colons line up in the list. Value 7 gives
// "CC# 07"; -1 or anything above 119 gives "Off". An entry out of range gets a blank name.
void CGlobalEditCcMapPageLayer::MakeCaption(char* text, size_t size, int entry, int value) {
    const char* name = entry >= 0 && entry < kEntryCount ? g_pStringsCcMap[entry] : "";
    if (value >= 0 && value <= 119)
        std::snprintf(text, size, "%-28.28s : CC# %02d", name, value);
    else
        std::snprintf(text, size, "%-28.28s : Off", name);
}

// Table positions drift from the values because of the gap: -1 is at 0, 95 at 96, 102 at 97 and
// 119 at 114, while 98 is not found and gives -1.
int CGlobalEditCcMapPageLayer::ChoiceOf(int value) {
    for (int k = 0; k < kChoiceCount; ++k)
        if (sm_aiCcNumberTable[k] == value)
            return k;
    return kNotOffered;
}

// Rebuilds tabs and items from nothing. Modified notices are off meanwhile, so that filling the
// controls does not count as an edit.
void CGlobalEditCcMapPageLayer::ValueInitialize() {
    m_bNotifyModified = false;
    m_pTabs->ClearButtons();
    char label[16];
    std::snprintf(label, sizeof label, "Page %d", 0);
    m_pTabs->AddButton(label, true, true);
    m_pList->ClearItems();
    // The value -1 marks a caption as not yet set, which makes the ListRefresh below write every
    // one.
    for (int i = 0; i < kEntryCount; ++i)
        if (CIxoCtrlListItem* item = m_pList->AddItem())
            item->m_iUserValue = -1;
    m_pList->ClearItemSelected();
    m_pList->SelectCell(0, 0);
    m_iListPage = 0;
    ListRefresh();
    m_pList->m_bNeedDraw = true;
    TakeKeyFocus();
    m_bNotifyModified = true;
}

void CGlobalEditCcMapPageLayer::ListRefresh() {
    for (int i = 0; i < kEntryCount; ++i) {
        CIxoCtrlListItem* item = m_pList->GetItem(i);
        if (!item)
            continue;
        const int value = GetGlobalParameter(kMapType, i);
        // -1 is also Off: such an item is set again, and SetCaption leaves an equal text alone.
        if (item->m_iUserValue == -1 || item->m_iUserValue != value) {
            char caption[64];
            MakeCaption(caption, sizeof caption, i, value);
            item->SetCaption(caption);
            item->m_iUserValue = value;
        }
    }
    m_pList->SetCurrentLine(m_iListPage * m_pList->GetNumViewLines());
}

// m_iListPage is stored before the tabs are told. If their change comes back through
// OnIxoCtrlIntValueChanged, the test at the top ends it there.
void CGlobalEditCcMapPageLayer::SetListPage(int32_t page) {
    if (page == m_iListPage)
        return;
    m_iListPage = page;
    m_pTabs->SetIntValue(page, true);
    m_pList->SetCurrentLine(page * m_pList->GetNumViewLines());
}

// Writes are off while the list follows the record, so the refresh cannot change what it is
// reading.
void CGlobalEditCcMapPageLayer::CheckParameter() {
    m_bWritesEnabled = false;
    ListRefresh();
    m_pList->m_bNeedDraw = true;
    m_bWritesEnabled = true;
}

// The index in param goes both ways: a stored 7 opens the dialog at position 8, and position 97
// coming back writes controller 102. Leaving the dialog without OK changes nothing and sends no
// message.
void CGlobalEditCcMapPageLayer::MapEdit(int i) {
    if (i < 0 || i >= kEntryCount)
        return;
    tagMapValueDialogParam param{};
    param.m_iKind = CGlobalMapValueDialog::kKindController;
    std::snprintf(param.m_szTitle, sizeof param.m_szTitle, "%s", "CC# Map");
    std::snprintf(param.m_szLabel, sizeof param.m_szLabel, "%s", g_pStringsCcMap[i]);
    param.m_iIndex = ChoiceOf(GetGlobalParameter(kMapType, i));
    CGlobalMapValueDialog dialog;
    if (dialog.Execute(GetBaseWindow(), &param) != kDialogOk)
        return;
    if (param.m_iIndex >= 0 && param.m_iIndex < kChoiceCount)
        SetGlobalParameter(kMapType, i, sm_aiCcNumberTable[param.m_iIndex]);
    // Sent after the write, because receivers respond by reading the record again.
    if (g_sGlobal.m_pWindowManager)
        g_sGlobal.m_pWindowManager->SendMessageToAllWindow(
            ::SetWindowMessage(WINMSG_CHANGE_GLOBAL_PARAMETER, -1, -1, -1), this);
    Modified();
}

void CGlobalEditCcMapPageLayer::OnMessageReceived(CWindowManager*, tagWindowMessage message,
                                                  CWindowManagerListener*) {
    if (message.m_iId == WINMSG_CHANGE_GLOBAL_PARAMETER ||
        message.m_iId == WINMSG_CHANGE_BANK_PARAMETER)
        CheckParameter();
}

void CGlobalEditCcMapPageLayer::OnIxoCtrlIntValueChanged(CIxoControl* control, int32_t value) {
    if (control == m_pTabs.get())
        SetListPage(value);
}

// Events of other controls are declined; those of the list are taken, even when their code needs
// no action here.
bool CGlobalEditCcMapPageLayer::OnIxoCtrlEvent(CIxoControl* control, int32_t code, int32_t value,
                                               void* pointer) {
    if (control != m_pList.get())
        return false;
    switch (code) {
    case kIxoListSelectItem:
        if (auto* item = static_cast<CIxoCtrlListItem*>(pointer))
            item->SetSelected(value != 0);
        break;
    // The value is the index of the opened item, -1 when there is none.
    case kIxoListOpenItem:
        if (value != -1)
            MapEdit(value);
        break;
    case kIxoListScrollToItem:
        m_pList->AutoScroll(value, 1);
        if (const int32_t lines = m_pList->GetNumViewLines(); lines > 0)
            SetListPage(m_pList->GetCurrentLine() / lines);
        break;
    case kIxoListSelectFinished:
    case 3:
        m_pList->m_bNeedDraw = true;
        break;
    default:
        break;
    }
    return true;
}

// Gives the list the keyboard, after setup, on activation and at the end of an edit. Without a key
// handler, list or window it does nothing.
void CGlobalEditCcMapPageLayer::TakeKeyFocus() {
    if (CIxoKey::sm_pInstance && m_pList && GetWindow())
        CIxoKey::sm_pInstance->SetFocus(m_pList.get(), GetWindow()->MacGetKeyFocusTarget());
}

void CGlobalEditCcMapPageLayer::OnTimer() {
    // Held for the whole draw, as DrawPage expects of its caller.
    CSemaphoreLock lock(g_sGlobal.m_pSemaphore);
    DrawPage(m_bRefresh);
}
