// The program list's editing without the synthesizer: clipboard, drag and drop within and
// between libraries, program information, program files, the report, window positions and
// the program editors opened from the list.
#include "CProgramListLayer.h"

#include "CBank.h"
#include "CBankList.h"
#include "CCustomFile.h"
#include "CDialogFlag.h"
#include "CFileManager.h"
#include "CIxoClipboard.h"
#include "CIxoDragFlavor.h"
#include "CIxoMouse.h"
#include "CIxoOffscreenContext.h"
#include "CIxoPopupMenu.h"
#include "CIxoSemaphore.h"
#include "CLibraryWindow.h"
#include "CProgram.h"
#include "CProgramInfoDialog.h"
#include "CProgramList.h"
#include "CWindowManager.h"
#include "CommonAlert.h"
#include "CommonUtil.h"
#include "DragRecords.h"
#include "ParamFuncProg.h"
#include "SGlobal.h"
#include "SlotMoves.h"

#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int kTypeProgram = 1; // index in g_sGlobal.m_aiClipboardType
// The answers given through the effect pointer of the drag callbacks. An exchange within the list
// is reported as kEffectAlias.
constexpr int kEffectNone = 0, kEffectMove = 1, kEffectCopy = 2, kEffectAlias = 3;

uint32_t ProgramType() {
    return g_sGlobal.m_aiClipboardType[kTypeProgram];
}

// One holder shared by all program lists. It is null until SetEditWindowMaker is called, and
// OpenEditWindow does nothing while it is.
CProgramListLayer::EditWindowMaker& EditMaker() {
    static CProgramListLayer::EditWindowMaker maker = nullptr;
    return maker;
}

// One program read from a drag: the slot it had in its own list and a full copy of its data, so a
// drop can overwrite that slot without losing it.
struct tagDroppedProgram {
    int32_t m_iSource;
    tagProgramData m_sData;
};

// Every "y7300DragProgram" item of the drag that reads as a sound record, in item order.
std::vector<tagDroppedProgram> ReadItems(CIxoDragFlavor* flavor) {
    std::vector<tagDroppedProgram> items;
    // A null flavor yields an empty list. Items of another type or that fail to unpack are
    // skipped, so the result can be shorter than the drag.
    for (int32_t i = 0; flavor && i < flavor->GetItemCount(); ++i) {
        const tagIxoDragItem* item = flavor->GetItem(i);
        if (!item || item->type != ProgramType())
            continue;
        tagDroppedProgram dropped{};
        if (UnpackProgramItem(item->data, size_t(item->size), &dropped.m_iSource, &dropped.m_sData))
            items.push_back(dropped);
    }
    return items;
}

// The slots the items came from, in item order.
std::vector<int> SourcesOf(const std::vector<tagDroppedProgram>& items) {
    // Entry k belongs to items[k]; the drops below rely on the two lists staying parallel.
    std::vector<int> sources;
    for (const tagDroppedProgram& item : items)
        sources.push_back(item.m_iSource);
    return sources;
}

// A copy of every program, so that a move whose runs overlap reads each one once.
std::unique_ptr<CProgram[]> Snapshot(const CProgramList& list) {
    auto before = std::make_unique<CProgram[]>(kProgramCount);
    for (int32_t i = 0; i < kProgramCount; ++i)
        before[i].Assign(list.m_aProgram[i]);
    return before;
}

// Does nothing without a window manager. The sender goes along so that the bus knows which
// listener the message came from.
void PostToAll(int32_t id, int32_t p1, CWindowManagerListener* sender) {
    if (g_sGlobal.m_pWindowManager)
        g_sGlobal.m_pWindowManager->SendMessageToAllWindow(::SetWindowMessage(id, p1, -1), sender);
}

// At most n characters of src, stopping at its end; dst holds them unterminated (its owner
// keeps the terminator behind).
void CopyText(char* dst, const char* src, size_t n) {
    // The destination must be zeroed beforehand, because the bytes behind the copied text are left
    // alone: "Pad" over "Strings" would read "Padings".
    std::memcpy(dst, src, strnlen(src, n));
}

// The valid flag and the pointer are dropped together, so that no one takes a slot that has been
// overwritten for the program in the edit buffer.
void ForgetCurrentProgram() {
    g_sGlobal.m_sCurrentProgramInfo.m_bValid = false;
    g_sGlobal.m_pCurrentProgram = nullptr;
}

} // namespace

void CProgramListLayer::SetEditWindowMaker(EditWindowMaker maker) {
    EditMaker() = maker;
}

CBaseWindow* CProgramListLayer::GetEditWindow(int32_t index) const {
    return index >= 0 && index < kProgramCount ? m_apEditWindow[index] : nullptr;
}

// ---- Clipboard ----

void CProgramListLayer::ExecuteCopy() {
    if (!CheckProgressSemaphore() || !m_pPrograms || !g_sGlobal.m_pClipboard)
        return;
    // Copies one program even when several are selected, and narrows the selection to show which.
    // With nothing selected the index is 0, so the first program is taken.
    const int32_t i = GetFirstSelected();
    SelectAlone(i);
    const std::vector<uint8_t> item = PackProgramItem(i, m_pPrograms->m_aProgram[i].m_sData);
    g_sGlobal.m_pClipboard->Open(this);
    g_sGlobal.m_pClipboard->SetData(ProgramType(), item.data(), int32_t(item.size()));
    g_sGlobal.m_pClipboard->Close();
}

void CProgramListLayer::ExecuteCut() {
    if (!CheckProgressSemaphore())
        return;
    // The copy has to come first because it packs the data from the slot that the clear then
    // empties. The clear is given false for confirm, where the menu's own clear passes true.
    ExecuteCopy();
    ExecuteClear(false);
}

void CProgramListLayer::ExecutePaste() {
    if (!CheckProgressSemaphore() || !m_pPrograms || !g_sGlobal.m_pClipboard)
        return;
    // The target is the lowest selected slot, or slot 0 when none is selected. The slot number
    // stored in the clipboard item is not used.
    const int32_t i = GetFirstSelected();
    SelectCell(i, 0);
    g_sGlobal.m_pClipboard->Open(this);
    // The clipboard is open from here on, so this early exit has to close it as well.
    if (!CIxoClipboard::IsFormatAvailable(ProgramType())) {
        g_sGlobal.m_pClipboard->Close();
        return;
    }
    std::vector<uint8_t> bytes(kProgramItemSize);
    tagProgramData data{};
    // A damaged or foreign block changes nothing and marks nothing.
    const bool read =
        g_sGlobal.m_pClipboard->GetData(ProgramType(), bytes.data(), int32_t(bytes.size())) &&
        UnpackProgramItem(bytes.data(), bytes.size(), nullptr, &data);
    if (read) {
        MarkCell(i);
        // An editor open on this slot would go on showing the program that is replaced on the next
        // line.
        CloseEditWindow(i, false);
        CopyProgramData(m_pPrograms->m_aProgram[i], data);
    }
    // The pasted program may have another category, so the hold marks are worked out again before
    // the redraw. That redraw skips clean cells, which is why the slot was marked above.
    SetCategoryHoldFlag();
    DrawCell(true, false);
    UpdateNameDisplay();
    if (read)
        Modified();
    g_sGlobal.m_pClipboard->Close();
    ForgetCurrentProgram();
}

// ---- Drag out ----

void CProgramListLayer::TrackDrag(int32_t dx, int32_t dy) {
    // Runs a drag that starts in this list, from packing the selected programs to tidying up after
    // the drop. m_iPressIndex must still hold the pressed cell while it runs.
    if (!m_pPrograms)
        return;
    CIxoDragFlavor drag;
    if (!drag.Create(m_iCellWidth + 1, 13))
        return;
    // The packed bytes stay in this vector until the method returns, so the addresses given to
    // AddData hold throughout the drag. The loop adds slots in ascending order, which
    // DropExchangeFlavor needs.
    std::vector<std::vector<uint8_t>> items;
    for (int32_t i = 0; i < kProgramCount; ++i)
        if (GetCellFlags(i) & kFlagSelected)
            items.push_back(PackProgramItem(i, m_pPrograms->m_aProgram[i].m_sData));
    for (const std::vector<uint8_t>& item : items)
        drag.AddData(ProgramType(), item.data(), int32_t(item.size()), -1);
    if (CIxoOffscreenContext* image = drag.GetDragImage()) {
        // The cell is painted at the origin of the image, so it takes its background from the
        // first cell's place in the grid.
        if (m_pBack)
            image->CopyBmp(0, 0, m_iCellWidth, 12, m_pBack, kLeft, kTop);
        const int32_t pressed = m_iPressIndex;
        if (pressed >= 0 && pressed < kProgramCount) {
            const int64_t draws = m_iCellDraws;
            // Flags of 0 paint the pressed cell without selection or hold marks. The draw counter
            // is put back afterwards because it counts cells of the list, not of drag images.
            DrawCell(image, 0, 0, pressed, 0, false);
            m_iCellDraws = draws;
        }
        image->SetPenColor(0xff000000);
        image->FrameRect(0, 0, m_iCellWidth + 1, 13);
    }
    m_bDragOver = true;
    drag.TrackDrag(dx, dy);
    m_bDragOver = false;
    drag.Destroy();
    // Cleared after TrackDrag has returned and not before: OnIxoDragReceive tells a drag of this
    // list from one of another window by this index.
    m_iPressIndex = -1;
    ClearDropTargetFlag();
    DrawCell(true, false);
}

// ---- Drag in ----

bool CProgramListLayer::OnIxoDragTrackingEnterWindow(CIxoDrag* drag, CIxoDragFlavor* flavor, int x,
                                                     int y, int32_t modifiers, int* effect) {
    CBaseLayer::OnIxoDragTrackingEnterWindow(drag, flavor, x, y, modifiers, effect);
    m_bDragOver = true;
    m_iDragPointX = x;
    m_iDragPointY = y;
    return true;
}

bool CProgramListLayer::OnIxoDragTrackingInWindow(CIxoDrag* drag, CIxoDragFlavor* flavor, int x,
                                                  int y, int32_t modifiers, int* effect) {
    CBaseLayer::OnIxoDragTrackingInWindow(drag, flavor, x, y, modifiers, effect);
    m_iDragPointX = x;
    m_iDragPointY = y;
    // Other drags are the other layers' to answer (a bank over the page tabs), so the effect
    // they left stays as it is.
    if (!CheckProgressSemaphore() || !flavor || flavor->GetType() != ProgramType())
        return false;
    if (effect)
        *effect = kEffectNone;
    // A bank button accepts the drag without a target cell, and the point stored above serves the
    // hover over it.
    if (PointToBankButton(x, y) != -1) {
        if (effect)
            *effect = kEffectMove;
        return true;
    }
    // The old target is cleared and the new one set before a single redraw, so both cells change
    // in the same copy to the window.
    ClearDropTargetFlag();
    const int32_t t = PointToIndex(x, y);
    // Off the grid no cell is a target. The redraw removes the mark from the last one, and the
    // effect stays at none.
    if (t == -1) {
        DrawCell(true, false);
        return false;
    }
    SetDropTarget(t, true);
    DrawCell(true, false);
    if (effect) {
        // A drag from another window has no pressed cell here and can just be copied. Option is
        // tested before Command, as in OnIxoDragReceive, so the effect shown matches the action a
        // drop will take; with both keys held that is a copy.
        if (m_iPressIndex == -1 || (modifiers & kIxoModifierOption))
            *effect = kEffectCopy;
        else if (modifiers & kIxoModifierCommand)
            *effect = kEffectAlias;
        else
            *effect = kEffectMove;
    }
    return true;
}

bool CProgramListLayer::OnIxoDragTrackingLeaveWindow(CIxoDrag* drag) {
    m_bDragOver = false;
    m_iDragPointX = m_iDragPointY = -1;
    ClearDropTargetFlag();
    DrawCell(true, false);
    return CBaseLayer::OnIxoDragTrackingLeaveWindow(drag);
}

bool CProgramListLayer::OnIxoDragReceive(CIxoDrag* drag, CIxoDragFlavor* flavor, int x, int y,
                                         int32_t modifiers, int* effect) {
    CBaseLayer::OnIxoDragReceive(drag, flavor, x, y, modifiers, effect);
    // During a transfer the drop is treated as if it had missed the grid, so no program changes
    // and the effect is left alone.
    const int32_t t = CheckProgressSemaphore() ? PointToIndex(x, y) : -1;
    if (t != -1) {
        int result = kEffectNone;
        // A pressed cell means the drag began in this list, so the modifiers choose between copy,
        // exchange and insert. A drop that is refused leaves the result at none.
        if (m_iPressIndex != -1) {
            if (modifiers & kIxoModifierOption) {
                if (DropCopyFlavor(flavor, t))
                    result = kEffectCopy;
            } else if (modifiers & kIxoModifierCommand) {
                if (DropExchangeFlavor(flavor, t))
                    result = kEffectAlias;
            } else if (DropInsertFlavor(flavor, t)) {
                result = kEffectMove;
            }
        } else if (DropCopyFlavorFromOtherWindow(flavor, t)) {
            result = kEffectCopy;
        }
        // A drop off the grid is not ours: what the page tabs made of it stands.
        if (effect)
            *effect = result;
    }
    m_bDragOver = false;
    ClearDropTargetFlag();
    DrawCell(true, false);
    ActivateWindow();
    return true;
}

void CProgramListLayer::FinishMove(const bool* changed) {
    // Editors are kept by slot number, so after a move one left open would stand for a slot that
    // now holds a different program. The array must have an entry for each of the 128 slots.
    for (int32_t i = 0; i < kProgramCount; ++i)
        if (changed[i])
            CloseEditWindow(i, false);
    Modified();
    SetCategoryHoldFlag();
    Refresh();
}

// An accepted drop: the edit buffer no longer matches, the selection is what was written.
namespace {
void BeginDrop(CProgramListLayer& list) {
    ForgetCurrentProgram();
    // Clearing here lets the SelectCell calls of the drop build up a selection of the slots it
    // wrote.
    list.ClearSelectedFlag();
}
} // namespace

// Writes the items side by side from the target on, whatever gaps lay between their sources. It
// works from the data in the items, so it serves drags from this list and from other libraries
// alike.
bool CProgramListLayer::DropCopyFlavor(CIxoDragFlavor* flavor, int32_t target) {
    if (!m_pPrograms || target < 0 || target >= kProgramCount)
        return false;
    const std::vector<tagDroppedProgram> items = ReadItems(flavor);
    if (items.empty())
        return false;
    BeginDrop(*this);
    bool written = false;
    // Items that would run past the last slot are left out: four items dropped on 126 fill 126 and
    // 127, and the other two are ignored.
    for (size_t k = 0; k < items.size() && target + int32_t(k) < kProgramCount; ++k) {
        const int32_t slot = target + int32_t(k);
        CopyProgramData(m_pPrograms->m_aProgram[slot], items[k].m_sData);
        SelectCell(slot, 1);
        CloseEditWindow(slot, false);
        written = true;
    }
    if (written)
        Modified();
    SetCategoryHoldFlag();
    Refresh();
    return written;
}

bool CProgramListLayer::DropCopyFlavorFromOtherWindow(CIxoDragFlavor* flavor, int32_t target) {
    return DropCopyFlavor(flavor, target);
}

bool CProgramListLayer::DropExchangeFlavor(CIxoDragFlavor* flavor, int32_t target) {
    if (!m_pPrograms || target < 0 || target >= kProgramCount)
        return false;
    const std::vector<tagDroppedProgram> items = ReadItems(flavor);
    const std::vector<int> sources = SourcesOf(items);
    // Refused when the sources are not distinct and ascending: nothing changes.
    const std::vector<int> from = PlanSlotExchange(kProgramCount, sources, target);
    // Tested before BeginDrop, so a refused exchange leaves the selection and the edit buffer
    // record as they were.
    if (from.empty())
        return false;
    BeginDrop(*this);
    // The loop below overwrites slots that later slots still have to read, so the displaced
    // programs come from this copy.
    const auto before = Snapshot(*m_pPrograms);
    bool changed[kProgramCount] = {};
    for (int32_t d = 0; d < kProgramCount; ++d) {
        if (from[d] == d)
            continue;
        const auto dragged = std::find(sources.begin(), sources.end(), from[d]);
        // True where slot d receives the very item dropped on it. With source 3 dropped on 10,
        // from[10] = 3 is item 0 at offset 0, so slot 10 takes the item's data; from[3] = 10 is no
        // source, so slot 3 takes the old program 10 from the snapshot.
        const bool isTarget = d >= target && d < target + int32_t(sources.size()) &&
                              dragged != sources.end() && dragged - sources.begin() == d - target;
        if (isTarget) {
            CopyProgramData(m_pPrograms->m_aProgram[d], items[size_t(d - target)].m_sData);
            SelectCell(d, 1);
        } else {
            m_pPrograms->m_aProgram[d].Assign(before[from[d]]);
        }
        changed[d] = true;
    }
    // The loop above skips slots that keep their program, so a program dropped on its own slot
    // would end up unselected. This pass selects the whole target run and marks it and the sources
    // as changed, which closes their editors.
    for (int32_t k = 0; k < int32_t(sources.size()) && target + k < kProgramCount; ++k) {
        SelectCell(target + k, 1);
        changed[target + k] = true;
        changed[sources[size_t(k)]] = true;
    }
    FinishMove(changed);
    return true;
}

// Moves the dragged programs into one run and shifts others to make room, following the plan's
// from[d], the old slot of the program that goes to d.
bool CProgramListLayer::DropInsertFlavor(CIxoDragFlavor* flavor, int32_t target) {
    if (!m_pPrograms || target < 0 || target >= kProgramCount)
        return false;
    const std::vector<tagDroppedProgram> items = ReadItems(flavor);
    const std::vector<int> sources = SourcesOf(items);
    BeginDrop(*this);
    const std::vector<int> from = PlanSlotInsert(kProgramCount, sources, target);
    if (from.empty())
        return false;
    // The run is placed by this start and not by the target itself, and the item offsets below
    // count from it.
    const int start = SlotInsertRunStart(sources, target);
    // Shifting reads from slots the loop may already have written, for example slot 5 taking the
    // old program of slot 4, so the sources are read from a copy.
    const auto before = Snapshot(*m_pPrograms);
    bool changed[kProgramCount] = {};
    for (int32_t d = 0; d < kProgramCount; ++d) {
        // With a start of 10 and three items, slots 10, 11 and 12 take items 0, 1 and 2. Slots
        // outside the run take a whole program from the snapshot when the plan moves one there.
        const bool inRun = d >= start && d < start + int32_t(sources.size());
        if (inRun) {
            // The run takes the items' bytes; the slots keep their own backups.
            CopyProgramData(m_pPrograms->m_aProgram[d], items[size_t(d - start)].m_sData);
            SelectCell(d, 1);
        } else if (from[d] != d) {
            m_pPrograms->m_aProgram[d].Assign(before[from[d]]);
        }
        // Judged by the plan and not by the write, so a run slot that got its own program back
        // keeps its editor open.
        changed[d] = from[d] != d;
    }
    FinishMove(changed);
    return true;
}

// ---- Information, files, report, positions ----

void CProgramListLayer::ExecuteChangeInfo() {
    if (!CheckProgressSemaphore() || CDialogFlag::IsDialogShown() || !m_pPrograms)
        return;
    const int32_t i = GetFirstSelected();
    SelectAlone(i);
    CProgram& program = m_pPrograms->m_aProgram[i];
    // Zeroed because CopyText writes no terminator; the zero bytes behind each field end its
    // string.
    tagProgramInfoParam info{};
    info.m_pBankList = GetBankList();
    CopyText(info.m_szName, program.m_sData.m_szListName, 8);
    {
        // The inner block ends this scope before the dialog runs, so the parameter target is not
        // left on this program while other code handles events.
        CTargetScope target(program.GetParam());
        info.m_iCategory = get_func_prog(0, 16);
    }
    info.m_iPriority = program.m_sData.m_iPriority;
    CopyText(info.m_szProgrammer, program.m_sData.m_szProgrammer, 24);
    CopyText(info.m_szComment, program.m_sData.m_szComment, 64);
    // A mouse capture still held from the click would keep mouse input away from the dialog.
    if (CIxoMouse::sm_pInstance)
        CIxoMouse::sm_pInstance->ReleaseCapture();
    CProgramInfoDialog dialog;
    if (dialog.Execute(GetWindow(), &info) != 1)
        return;
    bool applied = false;
    if (info.m_bNameChanged) {
        // Cleared first so that a shorter name leaves nothing of the old one behind.
        std::memset(program.m_sData.m_szListName, 0, sizeof program.m_sData.m_szListName);
        CopyText(program.m_sData.m_szListName, info.m_szName, 8);
        // The name is kept twice, in the list record and in the first 8 bytes of the common
        // parameters, and both have to change together.
        FillSpaceString(reinterpret_cast<char*>(program.GetParam()->m_aucCommon), info.m_szName, 8);
        PostToAll(WINMSG_CHANGE_PROGRAM_NAME, i, this);
        applied = true;
    }
    if (info.m_bCategoryChanged) {
        CTargetScope target(program.GetParam());
        set_func_prog(0, 16, info.m_iCategory);
        applied = true;
    }
    if (info.m_bProgrammerChanged) {
        std::memset(program.m_sData.m_szProgrammer, 0, sizeof program.m_sData.m_szProgrammer);
        CopyText(program.m_sData.m_szProgrammer, info.m_szProgrammer, 24);
        applied = true;
    }
    // A priority outside 0 to kPriorityCount - 1 is ignored, and the program keeps the one it had.
    if (info.m_bPriorityChanged && info.m_iPriority >= 0 && info.m_iPriority < kPriorityCount) {
        program.m_sData.m_iPriority = info.m_iPriority;
        applied = true;
    }
    if (info.m_bCommentChanged) {
        std::memset(program.m_sData.m_szComment, 0, sizeof program.m_sData.m_szComment);
        CopyText(program.m_sData.m_szComment, info.m_szComment, 64);
        applied = true;
    }
    // The closing redraw paints dirty cells, so the cell is marked here; the message tells the
    // other windows that hold this program's values.
    if (applied) {
        MarkCell(i);
        PostToAll(WINMSG_CHANGE_PARAMETER, i, this);
    }
    UpdateNameDisplay();
    SetCategoryHoldFlag();
    DrawCell(true, false);
    Modified();
}

void CProgramListLayer::OpenProgramFile() {
    if (!m_pPrograms || !g_sGlobal.m_pFileManager)
        return;
    const int32_t j = GetFirstSelected();
    SelectAlone(j);
    const int result = g_sGlobal.m_pFileManager->OpenLoadProgramDialog(&m_pPrograms->m_aProgram[j]);
    // 2 means that a program was loaded into the slot, and 0 that loading failed. Any other result
    // changes nothing and shows no message.
    if (result == 2) {
        // The slot now holds another program, so the edit buffer record, the category hold, the
        // cell, the editor and the name lines all have to follow.
        ForgetEditBufferIfReplaced(j);
        SetCategoryHoldFlag();
        MarkCell(j);
        DrawCell(true, false);
        Modified();
        CloseEditWindow(j, false);
        UpdateNameDisplay();
    } else if (result == 0) {
        MessageAlert("Failed to open the program data file.", "Error");
    }
}

void CProgramListLayer::SaveProgramFile() {
    if (!m_pPrograms || !g_sGlobal.m_pFileManager)
        return;
    const int32_t j = GetFirstSelected();
    SelectAlone(j);
    // Just 0 counts as a failure here; other results end without a message.
    if (g_sGlobal.m_pFileManager->OpenSaveProgramDialog(&m_pPrograms->m_aProgram[j]) == 0)
        MessageAlert("Failed to save the program data file.", "Error");
}

void CProgramListLayer::OnCommandFileReport() {
    if (!m_pPrograms || !g_sGlobal.m_pFileManager)
        return;
    // The dialog hands over ownership of the file, which the unique_ptr deletes on each way out.
    // Null ends the command without a message.
    std::unique_ptr<CCustomFile> file(g_sGlobal.m_pFileManager->OpenSaveReportDialog());
    if (!file)
        return;
    // A report that did not write whole is dropped: the old file stays as it was.
    if (!m_pPrograms->SaveReport(*file, GetBankList())) {
        file->Discard();
        MessageAlert("Failed to save the report file.", "Error");
        return;
    }
    // Closing can fail after every write has succeeded, so its result is reported as well.
    if (!file->Close())
        MessageAlert("Failed to save the report file.", "Error");
}

void CProgramListLayer::ExecuteClearWindowPosition() {
    if (!m_pPrograms)
        return;
    // Works on every selected program, unlike the commands that narrow the selection to one.
    for (int32_t i = 0; i < kProgramCount; ++i) {
        if (!(GetCellFlags(i) & kFlagSelected))
            continue;
        // The editor goes first, so that anything it stores about its position while closing is
        // wiped by the clear that follows.
        CloseEditWindow(i, false);
        m_pPrograms->m_aProgram[i].ClearWindowInfo();
    }
    LogPrintf("Initialize window position.");
}

void CProgramListLayer::ExecuteRightClickMenu(int32_t x, int32_t y) {
    // The open flag stops a second right click from starting another menu while TrackPopup is
    // still running. Nothing below returns early, so the flag is reset at the end.
    if (!CheckProgressSemaphore() || m_bRightMenuOpen || !m_pRightMenu)
        return;
    m_bRightMenuOpen = true;
    const int32_t i = PointToIndex(x, y);
    if (i != -1) {
        // A click inside the selection keeps it, so the chosen command can act on all selected
        // programs. A click elsewhere selects that cell alone first.
        if (!(GetCellFlags(i) & kFlagSelected)) {
            SelectAlone(i);
        }
        // The point is relative to the layer, so the layer's origin is added to get window
        // coordinates.
        const int32_t item =
            m_pRightMenu->TrackPopup(x + m_sRect.left, y + m_sRect.top, GetWindow(), -1);
        // The cases are item positions and must keep the order in which the menu is filled. A
        // result outside them, such as a menu closed without a choice, does nothing.
        switch (item) {
        case 0:
            ExecuteCut();
            break;
        case 1:
            ExecuteCopy();
            break;
        case 2:
            ExecutePaste();
            break;
        case 3:
            ExecuteClear(true);
            break;
        case 4:
            ReceiveSelectedProgram();
            break;
        case 5:
            WriteSelectedProgram();
            break;
        case 6:
            OpenProgramFile();
            break;
        case 7:
            SaveProgramFile();
            break;
        case 8:
            ExecuteRestore();
            break;
        default:
            break;
        }
    }
    m_bRightMenuOpen = false;
}

// ---- Editors ----

void CProgramListLayer::OpenEditWindow(int32_t index) {
    if (index < 0 || index >= kProgramCount || !m_pPrograms)
        return;
    // A slot has at most one editor, so a second request brings the open one to the front.
    if (CBaseWindow* open = m_apEditWindow[index]) {
        open->Show();
        open->Activate();
        return;
    }
    CLibraryWindow* library = GetLibraryWindow();
    if (!EditMaker() || !library)
        return;
    int32_t x = 0, y = 0;
    library->GetWindowPosition(&x, &y);
    x += 30;
    y += 30;
    const tagProgramWindowInfo& saved = m_pPrograms->m_aProgram[index].m_sData.m_asWindowInfo[0];
    // An x of -1 stands for no saved position, and y is not tested on its own. Without one the
    // editor opens 30 pixels right of and below the library window.
    if (saved.m_iX != -1) {
        x = saved.m_iX;
        y = saved.m_iY;
    }
    // The editor starts from the library window's own parameters, with the library as its parent
    // and this page's bank.
    tagWindowParam param = library->GetWindowParam();
    param.m_pParent = library;
    param.m_pBank = m_pBank;
    char title[16];
    // The precision stops the read after 8 characters, so a name that fills its field needs no
    // terminator.
    std::snprintf(title, sizeof title, "%.8s", m_pPrograms->m_aProgram[index].m_sData.m_szListName);
    // A null from the maker leaves the slot empty, and the next request tries again.
    m_apEditWindow[index] = EditMaker()(param, index, title, x, y);
}

void CProgramListLayer::CloseEditWindow(int32_t index, bool flag) {
    if (index < 0 || index >= kProgramCount)
        return;
    // A transfer that keeps the lock past the bound: leave the editor alone.
    if (g_sGlobal.m_pProgressSemaphore) {
        // The semaphore is given back at once: taking it just shows that no transfer is running,
        // and it is not held while the window is destroyed. Without a semaphore the window closes
        // straight away.
        if (g_sGlobal.m_pProgressSemaphore->Wait(5000) != CIxoSemaphore::kWaitTaken)
            return;
        g_sGlobal.m_pProgressSemaphore->Signal();
    }
    if (CBaseWindow* window = m_apEditWindow[index]) {
        // The slot is emptied before Destroy, so code that runs during the destruction and asks
        // for this editor gets null and not a dying window.
        m_apEditWindow[index] = nullptr;
        window->Destroy(flag);
    }
}

// Unlike CloseEditWindow this does not wait for a transfer, so no editor is left open. Each window
// hears that its parent is closing before it is destroyed.
void CProgramListLayer::CloseAllEditWindows(bool flag) {
    for (int32_t i = 0; i < kProgramCount; ++i) {
        if (CBaseWindow* window = m_apEditWindow[i]) {
            m_apEditWindow[i] = nullptr;
            window->OnParentClose();
            window->Destroy(flag);
        }
    }
}

void CProgramListLayer::ForgetEditWindow(void* window) {
    // The pointer is compared and not followed, so the window may already be partly destroyed when
    // this is called. The whole array is searched because the caller gives no index.
    for (CBaseWindow*& slot : m_apEditWindow)
        if (slot == window)
            slot = nullptr;
}
