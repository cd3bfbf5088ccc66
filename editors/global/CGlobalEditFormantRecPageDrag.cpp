// Dragging motions out of the formant-motion page's list and dropping them onto it.
#include "CGlobalEditFormantRecPageLayer.h"

#include "CCustomList.h"
#include "CIxoClipboard.h"
#include "CIxoDragFlavor.h"
#include "CIxoOffscreenContext.h"
#include "FormantMotionDrop.h"
#include "IxoUtil.h"

namespace {

// Results reported to the drag source; a move is carried out as EFormantDrop::kInsert.
constexpr int kEffectNone = 0, kEffectMove = 1, kEffectCopy = 2, kEffectExchange = 3;

uint32_t FormantRecType() {
    return CIxoClipboard::RegisterType("y7300FormantRec");
}

// One item of our type is enough, wherever it stands among the others. A null flavor ends the loop
// at once and gives false.
bool HoldsMotions(const CIxoDragFlavor* flavor) {
    for (int32_t i = 0; flavor && i < flavor->GetItemCount(); ++i)
        if (flavor->GetType(i) == FormantRecType())
            return true;
    return false;
}

} // namespace

// The payload is the list's selection, while index, the cell that was grabbed, serves as the
// source mark and for the drag image. Without a bank or a list no drag starts.
void CGlobalEditFormantRecPageLayer::BeginDrag(int32_t index, const tagListItemDragInfo* info) {
    if (!GetMotion(0) || !m_pList || index < 0 || index >= kMotionCount)
        return;
    // Stays set while the drag is tracked, so DropEffect can tell a drag of this page from one
    // that came from elsewhere.
    m_iDragSource = index;
    CIxoDragFlavor drag;
    const int32_t w = int32_t(m_pList->GetCellWidth());
    const int32_t h = int32_t(m_pList->GetCellHeight());
    if (drag.Create(w, h)) {
        std::vector<std::vector<uint8_t>> items;
        // Walking the slots upwards puts the items in ascending order however they were selected:
        // 5, 2 and 9 are packed as 2, 5, 9.
        for (int slot = 0; slot < kMotionCount; ++slot)
            if (m_pList->GetItemSelected(slot))
                items.push_back(PackFormantRecItem(slot, *GetMotion(slot)));
        for (const std::vector<uint8_t>& item : items)
            drag.AddData(FormantRecType(), item.data(), int32_t(item.size()), -1);
        if (CIxoOffscreenContext* image = drag.GetDragImage())
            m_pList->DrawDragImage(image, index);
        drag.TrackDrag(info ? info->m_iOffsetX : 0, info ? info->m_iOffsetY : 0);
        drag.Destroy();
    }
    // Reset even if Create failed, since a leftover source would make a later drag from outside
    // count as a move.
    m_iDragSource = -1;
    m_pList->ClearItemDropTarget();
}

// Option is tested before Command, so holding both copies. A drag from outside is a copy whatever
// is held; within the page, Command exchanges and no modifier moves.
int CGlobalEditFormantRecPageLayer::DropEffect(int32_t modifiers) const {
    if (m_iDragSource == -1 || (modifiers & kIxoModifierOption))
        return kEffectCopy;
    return (modifiers & kIxoModifierCommand) ? kEffectExchange : kEffectMove;
}

// Marks the cell under the pointer and reports the effect. A foreign flavor and a point outside
// the cells both become index -1, which takes the mark away and reports 0.
bool CGlobalEditFormantRecPageLayer::TrackDrop(CIxoDragFlavor* flavor, int32_t x, int32_t y,
                                               int32_t modifiers, int32_t* effect) {
    const int32_t index = HoldsMotions(flavor) ? m_pList->PointToIndex(x, y) : -1;
    if (index == -1) {
        m_pList->ClearItemDropTarget();
        if (effect)
            *effect = kEffectNone;
        return true;
    }
    m_pList->SetItemDropTarget(index, true);
    if (effect)
        *effect = DropEffect(modifiers);
    return true;
}

bool CGlobalEditFormantRecPageLayer::OnIxoCtrlDragTrackingEnterControl(CIxoControl* control,
                                                                       CIxoDragFlavor* flavor,
                                                                       int32_t x, int32_t y,
                                                                       int32_t modifiers,
                                                                       int32_t* effect) {
    // Entering is the first move over the list.
    return OnIxoCtrlDragTrackingInControl(control, flavor, x, y, modifiers, effect);
}

bool CGlobalEditFormantRecPageLayer::OnIxoCtrlDragTrackingInControl(CIxoControl* control,
                                                                    CIxoDragFlavor* flavor,
                                                                    int32_t x, int32_t y,
                                                                    int32_t modifiers,
                                                                    int32_t* effect) {
    return control == m_pList.get() && TrackDrop(flavor, x, y, modifiers, effect);
}

// Takes the mark off when the pointer leaves, as no further tracking call would do it.
bool CGlobalEditFormantRecPageLayer::OnIxoCtrlDragTrackingLeaveControl(CIxoControl* control) {
    if (control != m_pList.get())
        return false;
    m_pList->ClearItemDropTarget();
    return true;
}

// Reads the flavor into records, lets DropFormantMotions rearrange the bank, then brings
// selection, dump marks and slot map into line with the result. The effect stays 0 unless the
// records were accepted.
bool CGlobalEditFormantRecPageLayer::OnIxoCtrlDragReceive(CIxoControl* control,
                                                          CIxoDragFlavor* flavor, int32_t x,
                                                          int32_t y, int32_t modifiers,
                                                          int32_t* effect) {
    if (control != m_pList.get())
        return false;
    const int32_t target = m_pList->PointToIndex(x, y);
    m_pList->ClearItemDropTarget();
    if (effect)
        *effect = kEffectNone;
    // The bank's sixteen, one after the other.
    CFormantRec* motions = GetMotion(0);
    if (target != -1 && motions) {
        const int kind = DropEffect(modifiers);
        const EFormantDrop drop = kind == kEffectCopy       ? EFormantDrop::kCopy
                                  : kind == kEffectExchange ? EFormantDrop::kExchange
                                                            : EFormantDrop::kInsert;
        std::vector<std::vector<uint8_t>> items;
        // Items of another type, without data or with a negative size are passed over. The rest
        // are copied into vectors of their own, with the size taken from the flavor.
        for (int32_t i = 0; flavor && i < flavor->GetItemCount(); ++i)
            if (const tagIxoDragItem* item = flavor->GetItem(i);
                item && item->type == FormantRecType() && item->data && item->size >= 0) {
                const auto* bytes = static_cast<const uint8_t*>(item->data);
                items.emplace_back(bytes, bytes + item->size);
            }
        std::vector<tagFormantDropRecord> records;
        // A drag of this page carries its selection in ascending slots; anything else is not
        // one of ours and moves nothing.
        if (ReadFormantDropRecords(items, drop != EFormantDrop::kCopy, &records)) {
            const tagFormantDropResult result = DropFormantMotions(motions, records, target, drop);
            // Without a selection in the result, the list keeps the one it has. Otherwise all
            // slots are cleared first, so no old slot stays selected beside the new ones.
            if (result.m_oSelection) {
                for (int slot = 0; slot < kMotionCount; ++slot)
                    m_pList->SetItemSelected(slot, false);
                for (int slot : *result.m_oSelection)
                    m_pList->SetItemSelected(slot, true);
            }
            // Copied-over slots no longer hold what the edit buffer got; moved motions take
            // the edit buffer's claim with them.
            for (int slot : result.m_aiOverwritten)
                ForgetDumped(slot);
            // The map is copied into m_aiMap before FollowMovedMotions is given it.
            if (result.m_bRenumber) {
                std::copy(std::begin(result.m_aiMap), std::end(result.m_aiMap), m_aiMap);
                FollowMovedMotions(m_aiMap);
            }
            // Comes after the dump marks and the map have been updated, and before the list is
            // redrawn from the changed bank.
            FinishFormantDrop(result, m_pBankList, this);
            if (result.m_bChanged)
                Modified();
            ListRefresh(false);
            if (effect)
                *effect = result.m_iEffect;
        }
    }
    // The window comes to the front even when the drop missed a cell or was refused.
    ActivateWindow();
    return true;
}
