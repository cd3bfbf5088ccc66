/*
 * Runs the two-tab strip of a library window: it switches the page, and it lets a whole bank be
 * dragged from one library window to another. A tab click goes out as WINMSG_CHANGE_PAGE through
 * the window manager, and the switch happens when that message reaches this layer again. A press
 * also arms a drag; once the mouse has moved far enough, the tab's data is packed with this
 * window's number and offered under the bank clipboard type. A drop from another library window is
 * unpacked over this library's data, marks it modified and is announced to all windows. Painting
 * happens in the timer, under the global semaphore.
 */
#include "CPageSelectLayer.h"

#include "AppBitmaps.h"
#include "CBank.h"
#include "CBankList.h"
#include "CCustomBitmapList.h"
#include "CCustomPageButton.h"
#include "CDialogFlag.h"
#include "CFormantRecList.h"
#include "CGlobal.h"
#include "CIxoBmp.h"
#include "CIxoDragFlavor.h"
#include "CIxoMouse.h"
#include "CIxoOffscreenContext.h"
#include "CLibraryWindow.h"
#include "CProgramList.h"
#include "CSemaphoreLock.h"
#include "CWindowManager.h"
#include "DragRecords.h"
#include "SGlobal.h"
#include "ScreenGeometry.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int kDragTypeBank = 0; // index in g_sGlobal.m_aiClipboardType

// The bitmaps are null because the tab artwork comes from m_pTabPicture; this control supplies the
// clicks and the hit testing. Half its width and its full height also size the drag image.
const tagIxoCtrlPageButtonParam kTabsParam = {.m_iX = 24,
                                              .m_iY = 5,
                                              .m_iWidth = 249,
                                              .m_iHeight = 30,
                                              .m_iBackX = 24,
                                              .m_iBackY = 5,
                                              .m_pBmpBack = nullptr,
                                              .m_pBmpFont = nullptr,
                                              .m_pBmpSelFont = nullptr,
                                              .m_pBmpDisableFont = nullptr,
                                              .m_iCharWidth = 6,
                                              .m_iCharHeight = 9,
                                              .m_iTabWidth = 51,
                                              .m_iTabHeight = 29,
                                              .m_iGap = 15,
                                              .m_iTextX = 0,
                                              .m_iTextY = 0,
                                              .m_uFrameColor = 0,
                                              .m_uSelectColor = 0,
                                              .m_bDragSwitch = 1};

uint32_t BankType() {
    return g_sGlobal.m_aiClipboardType[kDragTypeBank];
}

} // namespace

// Covers a layer destroyed without OnDestroy. After OnDestroy both pointers are null, so nothing
// is deleted twice.
CPageSelectLayer::~CPageSelectLayer() {
    delete m_pTabs;
    delete m_pTabPicture;
}

// Null when the base window is not a library window, so callers test the result before using it.
CLibraryWindow* CPageSelectLayer::Library() const {
    return dynamic_cast<CLibraryWindow*>(GetBaseWindow());
}

bool CPageSelectLayer::Create(CLibraryWindow* window) {
    m_ppBmp = g_sGlobal.m_apBmp;
    m_sWindowId.m_uLayerKind = LAYERKIND_LAYER;
    if (!CBaseLayer::Create(0, 0, kWidth, kHeight, window))
        return false;
    // Registered only once the base layer exists; OnDestroy takes the registration back first.
    RegistToWindowManager();
    return true;
}

bool CPageSelectLayer::OnCreate() {
    if (CIxoBmp* back = AppBitmap("BG_PageSelect"))
        GetOffscreenContext()->CopyBmp(0, 0, kWidth, kHeight, back, 0, 0);

    m_pTabPicture = new CCustomBitmapList();
    const tagCustomBitmapListParam picture = {6, 3, AppBitmap("BitmapListPageSelectTab"),
                                              AppBitmap("BG_PageSelect"), 2};
    m_pTabPicture->Create(&picture, m_iNextControlId++, 0);
    m_pTabPicture->m_pListener = this;
    AddControl(m_pTabPicture, false);
    AddCustomControl(m_pTabPicture);
    m_pTabPicture->Show(false);

    m_pTabs = new CCustomPageButton();
    m_pTabs->Create(&kTabsParam, m_iNextControlId++, 0);
    m_pTabs->m_pListener = this;
    AddControl(m_pTabs, false);
    AddCustomControl(m_pTabs);
    m_pTabs->Show(false);

    // Needs both controls to exist, since ValueInitialize uses them without a null test. m_bReady
    // is set last, when the layer is complete.
    ValueInitialize();
    Refresh();
    m_bReady = true;
    return true;
}

// The order matters: messages stop first, then the layer lets go of its controls, and only then
// are they destroyed and deleted. Setting the pointers to null keeps TabAt, OnTimer and the
// destructor valid afterwards.
bool CPageSelectLayer::OnDestroy() {
    DeleteFromWindowManager();
    m_bReady = false;
    RemoveAllControls();
    if (m_pTabs) {
        m_pTabs->Destroy();
        delete m_pTabs;
        m_pTabs = nullptr;
    }
    if (m_pTabPicture) {
        m_pTabPicture->Destroy();
        delete m_pTabPicture;
        m_pTabPicture = nullptr;
    }
    return CBaseLayer::OnDestroy();
}

// Notification is off while the starting values go in, so that setting up is not taken for a
// user's change. Button 0 stands for the program page and button 1 for the global page; the
// picture and the tabs must start on the same index.
void CPageSelectLayer::ValueInitialize() {
    m_bNotifyModified = false;
    m_pTabs->ClearButtons();
    m_pTabs->AddButton("PAGE", true, true);
    m_pTabs->AddButton("PAGE", true, true);
    m_pTabPicture->SetValue(m_iInitialPage, false);
    m_pTabs->SetIntValue(m_iInitialPage, false);
    m_bNotifyModified = true;
}

// Takes layer coordinates, unlike the drag callbacks, which hand control coordinates to
// ControlPointToIndex. Gives -1 outside the tabs or when there are none.
int32_t CPageSelectLayer::TabAt(int32_t x, int32_t y) const {
    return m_pTabs ? m_pTabs->PointToIndex(x, y) : -1;
}

// Does not switch the page itself: it sends a message from this layer to this layer, and
// ChangePage runs when OnMessageReceived gets it. Without a window manager the page stays as it
// is.
void CPageSelectLayer::OnPageButtonChanged(int32_t value) {
    if (value != 0 && value != 1)
        return;
    if (g_sGlobal.m_pWindowManager)
        g_sGlobal.m_pWindowManager->SendMessage(
            this, ::SetWindowMessage(WINMSG_CHANGE_PAGE, value, -1), this);
}

// Sets the picture and the tabs to the same page before the library window switches its layers. A
// request that arrives while a dialog is shown is dropped, not queued.
void CPageSelectLayer::ChangePage(int32_t page) {
    if (CDialogFlag::IsDialogShown())
        return;
    m_pTabPicture->SetValue(page, true);
    m_pTabs->SetIntValue(page, true);
    if (CLibraryWindow* library = Library())
        library->ChangeCurrentPage(page, false);
}

void CPageSelectLayer::OnIxoCtrlIntValueChanged(CIxoControl* control, int32_t value) {
    // The top-bit test rejects negative values, such as -1, which is 0xFFFFFFFF as unsigned.
    if (control == m_pTabs && !(uint32_t(value) & 0x80000000u))
        OnPageButtonChanged(value);
}

bool CPageSelectLayer::OnIxoCtrlMouseLButtonDown(CIxoControl* control, int32_t x, int32_t y,
                                                 int32_t) {
    if (control != m_pTabs)
        return false;
    // Control coordinates become layer coordinates, so the press point can be compared with moves
    // from either mouse-move handler. With the control's left edge at 24, x = 10 becomes 34.
    const int32_t lx = x + control->m_sRect.left, ly = y + control->m_sRect.top;
    const int32_t tab = TabAt(lx, ly);
    if (tab == -1)
        return false;
    m_iDragSource = tab;
    m_bDragArmed = true;
    m_iPressX = lx;
    m_iPressY = ly;
    return false; // the tabs take the press as a click as well
}

void CPageSelectLayer::PressMove(int32_t x, int32_t y) {
    CIxoMouse::SetCursorById(TabAt(x, y) != -1 ? kIxoCursorPointingHand : kIxoCursorArrow);
    // The drag starts when the horizontal and vertical distances add up to more than 3: a move of
    // 2 and 1 is still a click, 2 and 2 starts it. Disarming before TrackDrag keeps further moves
    // from starting a second drag out of the same press.
    if (m_bDragArmed && (m_iDragSource == 0 || m_iDragSource == 1) &&
        std::abs(x - m_iPressX) + std::abs(y - m_iPressY) > 3) {
        m_bDragArmed = false;
        TrackDrag(0, 0);
    }
}

bool CPageSelectLayer::OnIxoCtrlMouseMove(CIxoControl* control, int32_t x, int32_t y, int32_t) {
    PressMove(x + control->m_sRect.left, y + control->m_sRect.top);
    return true;
}

bool CPageSelectLayer::OnIxoMouseMove(CIxoMouse*, int x, int y, int32_t) {
    PressMove(x, y);
    return true;
}

// A release before the threshold leaves the press a plain click and forgets the drag source.
bool CPageSelectLayer::OnIxoCtrlMouseLButtonUp(CIxoControl*, int32_t, int32_t, int32_t) {
    m_bDragArmed = false;
    m_iDragSource = -1;
    return false;
}

bool CPageSelectLayer::OnIxoMouseLButtonUp(CIxoMouse*, int, int, int32_t) {
    m_bDragArmed = false;
    m_iDragSource = -1;
    return true;
}

// Packs the data before any drag object is made, so a missing bank ends the attempt early. The
// window number packed into the item lets the receiving strip recognise and refuse its own data.
void CPageSelectLayer::TrackDrag(int32_t dx, int32_t dy) {
    const int32_t page = m_iDragSource;
    CBankList* library = GetBankList();
    CLibraryWindow* window = Library();
    if ((page != 0 && page != 1) || !library || !window)
        return;
    std::vector<uint8_t> item;
    if (page == 0) {
        CBank* bank = library->GetBank(kBankTypeProgram);
        if (!bank || !bank->GetProgramList())
            return;
        item = PackProgramBankItem(int32_t(window->GetWindowNumber()),
                                   bank->GetProgramList()->m_aProgram);
    } else {
        // The global page travels with the motions, so both banks must be present.
        CBank* global = library->GetBank(kBankTypeGlobal);
        CBank* motions = library->GetBank(kBankTypeFormantRec);
        if (!global || !global->GetGlobal() || !motions || !motions->GetFormantRecList())
            return;
        item = PackGlobalBankItem(int32_t(window->GetWindowNumber()), *global->GetGlobal(),
                                  motions->GetFormantRecList()->m_aFormantRec);
    }
    // 249 / 2 gives an image 124 wide and 30 high.
    const int32_t w = kTabsParam.m_iWidth / 2, h = kTabsParam.m_iHeight;
    CIxoDragFlavor drag;
    if (!drag.Create(w, h))
        return;
    // The image is optional; without it, or without the font, the drag still carries its data.
    if (CIxoOffscreenContext* image = drag.GetDragImage()) {
        image->SetBrushColor(0xffffffff);
        image->FillRect(0, 0, w, h);
        if (CIxoBmp* font = AppBitmap("LcdChar")) {
            const char* name = library->GetFileName();
            image->DrawBmpText(5, 5, name, int(std::strlen(name)), font, 6, 9);
            const char* what = page == 0 ? "PROGRAM" : "GLOBAL";
            image->DrawBmpText(5, 16, what, int(std::strlen(what)), font, 6, 9);
        }
    }
    drag.AddData(BankType(), item.data(), int32_t(item.size()), -1);
    drag.TrackDrag(dx, dy);
    drag.Destroy();
    m_iDragSource = -1;
    m_bDragArmed = false;
}

// Offers a drop (effect 2) only if an item comes from another library window and its page matches
// the tab under the mouse. A program item, page 0, held over tab 1 gives 0. The return value says
// only that the tabs handled the event; the verdict is in effect.
bool CPageSelectLayer::OnIxoCtrlDragTrackingInControl(CIxoControl* control, CIxoDragFlavor* flavor,
                                                      int32_t x, int32_t y, int32_t, int* effect) {
    if (control != m_pTabs)
        return false;
    const int32_t tab = m_pTabs->ControlPointToIndex(x, y);
    int result = 0;
    CLibraryWindow* window = Library();
    for (int32_t i = 0; flavor && window && i < flavor->GetItemCount(); ++i) {
        const tagIxoDragItem* item = flavor->GetItem(i);
        tagBankItemHeader header{};
        if (item && item->type == BankType() &&
            ReadBankItemHeader(item->data, size_t(item->size), &header) && header.m_iPage == tab &&
            tab != -1 && header.m_iWindowNumber != int32_t(window->GetWindowNumber())) {
            result = 2;
            break;
        }
    }
    if (effect)
        *effect = result;
    return true;
}

bool CPageSelectLayer::OnIxoCtrlDragReceive(CIxoControl* control, CIxoDragFlavor* flavor, int32_t x,
                                            int32_t y, int32_t, int* effect) {
    if (control != m_pTabs)
        return false;
    const bool dropped = OnDropFromOtherWindow(flavor, m_pTabs->ControlPointToIndex(x, y));
    if (effect)
        *effect = dropped ? 2 : 0;
    return true;
}

// The first usable item decides the outcome: if it fails to unpack, later ones are not tried.
// Items of another type, with an unreadable header or from this same window are skipped. The
// library is marked modified only after a successful drop.
bool CPageSelectLayer::OnDropFromOtherWindow(CIxoDragFlavor* flavor, int32_t page) {
    CLibraryWindow* window = Library();
    if (!flavor || !window)
        return false;
    for (int32_t i = 0; i < flavor->GetItemCount(); ++i) {
        const tagIxoDragItem* item = flavor->GetItem(i);
        tagBankItemHeader header{};
        if (!item || item->type != BankType() ||
            !ReadBankItemHeader(item->data, size_t(item->size), &header) ||
            header.m_iWindowNumber == int32_t(window->GetWindowNumber()))
            continue;
        bool dropped;
        if (header.m_iPage == 1)
            dropped = OnDropGlobal(item->data, size_t(item->size));
        else if (header.m_iPage == 0 && page == 0)
            dropped = OnDropProgram(item->data, size_t(item->size));
        else
            continue;
        if (!dropped)
            return false;
        Modified();
        return true;
    }
    return false;
}

bool CPageSelectLayer::OnDropProgram(const void* item, size_t size) {
    CBankList* library = GetBankList();
    CBank* bank = library ? library->GetBank(kBankTypeProgram) : nullptr;
    if (!bank || !bank->GetProgramList())
        return false;
    // Unpacked into a scratch array first, so an item that is rejected leaves the bank untouched.
    auto programs = std::make_unique<tagProgramData[]>(CProgramList::kCount);
    if (!UnpackProgramBankItem(item, size, programs.get()))
        return false;
    for (int i = 0; i < CProgramList::kCount; ++i)
        CopyProgramData(bank->GetProgramList()->m_aProgram[i], programs[i]);
    // The edit buffer no longer holds what this library's slot holds.
    if (g_sGlobal.m_sCurrentProgramInfo.m_pBankList == library) {
        g_sGlobal.m_sCurrentProgramInfo.m_bValid = false;
        g_sGlobal.m_pCurrentProgram = nullptr;
    }
    SendChangeBankParameterMessage();
    return true;
}

bool CPageSelectLayer::OnDropGlobal(const void* item, size_t size) {
    CBankList* library = GetBankList();
    if (!library)
        return false;
    uint8_t record[kGlobalDataSize];
    auto motions = std::make_unique<tagFormantLevels[]>(CFormantRecList::kCount);
    // The record and the motions must both unpack before anything in the library is overwritten.
    if (!UnpackGlobalBankItem(item, size, record, motions.get()))
        return false;
    CBank* global = library->GetBank(kBankTypeGlobal);
    const bool result = global && global->GetGlobal();
    if (result)
        std::memcpy(global->GetGlobal()->m_sData.m_aucData, record, sizeof record);
    if (CBank* bank = library->GetBank(kBankTypeFormantRec); bank && bank->GetFormantRecList()) {
        for (int m = 0; m < CFormantRecList::kCount; ++m) {
            CFormantRec& motion = bank->GetFormantRecList()->m_aFormantRec[m];
            motion.SetDataSize(motions[m].m_iDataSize); // keeps its count when out of range
            std::memcpy(motion.GetData(), motions[m].m_aucLevel, CFormantRec::kLevelCount);
        }
        // As with programs, the current motion is dropped if it came from this library, because
        // its stored data has just been replaced.
        if (g_sGlobal.m_sCurrentFormantRecInfo.m_pBankList == library) {
            g_sGlobal.m_sCurrentFormantRecInfo.m_bValid = false;
            g_sGlobal.m_pCurrentFormantRec = nullptr;
        }
    }
    SendChangeBankParameterMessage();
    return result;
}

// The message carries this window's number, so receivers can tell which library changed.
void CPageSelectLayer::SendChangeBankParameterMessage() {
    CLibraryWindow* window = Library();
    if (g_sGlobal.m_pWindowManager && window)
        g_sGlobal.m_pWindowManager->SendMessageToAllWindow(
            ::SetWindowMessage(WINMSG_CHANGE_BANK_PARAMETER, int32_t(window->GetWindowNumber()),
                               -1),
            this);
}

void CPageSelectLayer::OnTimer() {
    CSemaphoreLock lock(g_sGlobal.m_pSemaphore);
    // When the semaphore is not obtained the whole tick is skipped; m_bRefresh stays set, so a
    // later tick does the repaint.
    if (!lock.IsHeld())
        return;
    if (m_pTabs)
        m_pTabs->OnIdle(30);
    // A full repaint covers the controls with background and logo, so all of them are marked dirty
    // and drawn again before the result is copied to the window.
    if (m_bRefresh) {
        m_bRefresh = false;
        if (CIxoBmp* back = AppBitmap("BG_PageSelect"))
            GetOffscreenContext()->CopyBmp(0, 0, kWidth, kHeight, back, 0, 0);
        DrawLogo(GetOffscreenContext(), kWidth);
        SetControlsDirty(true);
        UpdateAllControls(true, false);
        CopyToWindow(false);
    } else {
        UpdateAllControls(false, false);
    }
    // Holding a drag over the strip brings the window forward. Each tick adds 30: counting from 0,
    // the tenth reaches 300, which is not enough, and the eleventh reaches 330 and activates. The
    // value -1 then stops the count, so it happens once.
    if (m_bDragInside && m_iDragHoverTime >= 0) {
        m_iDragHoverTime += 30;
        if (m_iDragHoverTime > 300) {
            SendWindowActivateMessage();
            m_iDragHoverTime = -1;
        }
    }
}

void CPageSelectLayer::OnMessageReceived(CWindowManager* bus, tagWindowMessage message,
                                         CWindowManagerListener* sender) {
    // Only a page change sent by this layer itself is acted on; one from another sender is
    // swallowed and does not reach the base class.
    if (message.m_iId == WINMSG_CHANGE_PAGE) {
        if (sender == this)
            ChangePage(message.m_iP1);
        return;
    }
    CBaseLayer::OnMessageReceived(bus, message, sender);
}
