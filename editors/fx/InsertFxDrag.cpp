// Dragging a whole insert effect (type, knob assignments, parameters) between the slots of one
// editor and between the editors of other timbres and programs.
#include "CInsertFxEditWindow.h"

#include "AppBitmaps.h"
#include "CCustomDragReceiver.h"
#include "CCustomEditText.h"
#include "CFxParamLayer.h"
#include "CIxoDragFlavor.h"
#include "CIxoMouse.h"
#include "CIxoOffscreenContext.h"
#include "CMidiManager.h"
#include "CProgram.h"
#include "FxCatalog.h"
#include "OneInsertFxRecord.h"
#include "SGlobal.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// An index into the type table and not the type itself; IFxType does the lookup.
constexpr int kClipboardIFx = 6; // "y73001IFx" in g_sGlobal.m_aiClipboardType
// These values go back through the effect pointers of the tracking and receive handlers; 0 tells
// the drag source that nothing lands here.
constexpr int kEffectNone = 0;
constexpr int kEffectCopy = 2;
constexpr int kEffectExchange = 3;
constexpr int kDragThreshold = 3; // pixels the pointer may move before a press becomes a drag

// Looked up at each call, so no stale copy is kept. Zero counts as no type at all, which is why
// the drag and drop code tests for it before comparing or packing.
uint32_t IFxType() {
    return g_sGlobal.m_aiClipboardType[kClipboardIFx];
}

bool Known(int type) {
    return GetFxTypePtr(type, false) != nullptr;
}

// An unknown type comes back as not wide, so code that must also refuse unknown types has to ask
// Known as well.
bool Wide(int type) {
    const tagFxType* fx = GetFxTypePtr(type, false);
    return fx && fx->m_iWide;
}

// Bit 7 of the first byte is the effect's on bit, so it is masked away: 0x85 and 0x05 are both
// type 5.
int TypeOf(const FX_PARAM& fx) {
    return fx.m_aucData[0] & 0x7F;
}

// The effect a flavor carries; false unless its first item is one sound "y73001IFx" record.
bool ReadItem(CIxoDragFlavor* flavor, tagOneInsertFxItem* item) {
    // The chain stops at its first failure, so the unpacker sees the buffer only once GetData has
    // reported that it filled it.
    uint8_t bytes[kOneInsertFxItemSize];
    return flavor && IFxType() != 0 && flavor->GetType() == IFxType() &&
           flavor->GetData(0, bytes, int32_t(sizeof bytes)) &&
           UnpackOneInsertFxItem(bytes, sizeof bytes, item);
}

// Only a type of the catalogue may land, and a wide one only as effect 1.
bool Droppable(int32_t slot, int type) {
    // Slots count from 0, so slot 1 is effect 2, the place where a wide type is refused.
    return Known(type) && !(slot == 1 && Wide(type));
}

// All four sides are exclusive: with left 10 and right 20, x is inside from 11 to 19.
bool Inside(const tagIxoRect& r, int x, int y) {
    return r.left < x && x < r.right && r.top < y && y < r.bottom;
}

} // namespace

// ---- Drag out ----

bool CInsertFxEditLayer::OnIxoMouseLButtonDown(CIxoMouse*, int x, int y, int32_t) {
    // A press only arms the drag by noting the source and the position; OnIxoMouseMove starts it
    // once the pointer has travelled far enough. The source is the handle's receiver number, which
    // the move handler checks again for 0 or 1.
    for (int32_t slot = 0; slot < 2; ++slot) {
        if (m_apDragHandle[slot] && Inside(m_apDragHandle[slot]->m_sRect, x, y)) {
            m_iDragSource = m_apDragHandle[slot]->GetReceiverNumber();
            m_iPressed = 1;
            m_iPressX = x;
            m_iPressY = y;
            return true;
        }
    }
    return false;
}

// A release before the threshold was passed disarms the handle, so later moves start nothing.
bool CInsertFxEditLayer::OnIxoMouseLButtonUp(CIxoMouse*, int, int, int32_t) {
    m_iPressed = 0;
    m_iDragSource = -1;
    return false;
}

// A field that takes the release still lets the held handle go.
bool CInsertFxEditLayer::OnIxoCtrlMouseLButtonUp(CIxoControl*, int32_t, int32_t, int32_t) {
    m_iPressed = 0;
    m_iDragSource = -1;
    return false;
}

// Starts an armed drag, otherwise picks the cursor: open hand over a handle, the panel's own
// choice over a panel, ShowFxCursor elsewhere.
bool CInsertFxEditLayer::OnIxoMouseMove(CIxoMouse*, int x, int y, int32_t) {
    // The distance is the sum of both axes. From a press at (100, 50), (102, 51) gives 3 and is
    // still a click, while (102, 52) gives 4 and starts the drag.
    if (m_iPressed == 1 && (m_iDragSource == 0 || m_iDragSource == 1) &&
        std::abs(x - m_iPressX) + std::abs(y - m_iPressY) > kDragThreshold) {
        // Disarmed before TrackDrag, so a move arriving while the drag runs cannot start a second
        // one. m_iDragSource stays set because TrackDrag and the drop handlers read it.
        m_iPressed = 0;
        const tagIxoRect& area = m_apDropArea[m_iDragSource]->m_sRect;
        // The offset runs from the pointer to the drop area's corner: with the area's left at 40
        // and the pointer at 55 it is -15.
        TrackDrag(area.left - x, area.top - y);
        CIxoMouse::SetCursorById(kIxoCursorArrow);
        return false;
    }
    for (CCustomDragReceiver* handle : m_apDragHandle)
        if (handle && IxoPtInRect(&handle->m_sRect, x, y)) {
            CIxoMouse::SetCursorById(kIxoCursorOpenHand);
            return false;
        }
    // Over a panel the panel has chosen.
    auto* window = dynamic_cast<CFxEditWindow*>(m_pBaseWindow);
    if (!window || !window->PanelAt(x, y))
        ShowFxCursor(this, x, y);
    return false;
}

void CInsertFxEditLayer::TrackDrag(int32_t dx, int32_t dy) {
    const int32_t slot = m_iDragSource;
    uint8_t* block = slot == 0 || slot == 1 ? Block(slot) : nullptr;
    if (!block || IFxType() == 0) {
        m_iDragSource = -1;
        m_iPressed = 0;
        return;
    }
    tagOneInsertFxItem item{};
    item.m_iProgram = m_iProgram;
    item.m_iTimbre = m_iTimbre;
    item.m_iSlot = slot;
    // If GetProgramName fails, the item's name stays all zero and the drag goes on without it.
    char name[kNameLength + 1] = {};
    if (GetProgramName(name, sizeof name))
        std::memcpy(item.m_acName, name, sizeof item.m_acName);
    std::memcpy(item.m_sFx.m_aucData, block, sizeof item.m_sFx.m_aucData);
    // The payload is packed before tracking starts, so it holds the effect as it was when the drag
    // began.
    const std::vector<uint8_t> bytes = PackOneInsertFxItem(item);

    const tagIxoRect& area = m_apDropArea[slot]->m_sRect;
    const int32_t w = area.right - area.left, h = area.bottom - area.top;
    CIxoDragFlavor drag;
    if (drag.Create(w, h)) {
        if (CIxoOffscreenContext* image = drag.GetDragImage()) {
            image->SetBrushColor(0xFFFFFFFF);
            image->FillRect(0, 0, w, h);
            char caption[16];
            std::snprintf(caption, sizeof caption, "IFX %d", slot + 1);
            if (CIxoBmp* font = AppBitmap("LcdChar"))
                image->DrawBmpText(5, 5, caption, int(std::strlen(caption)), font, 6, 9);
        }
        drag.AddData(IFxType(), bytes.data(), int32_t(bytes.size()), -1);
        drag.TrackDrag(dx, dy);
        drag.Destroy();
    }
    // Also reached when Create failed. A source left set would make the next drag from another
    // editor look like an exchange within this one.
    m_iDragSource = -1;
    m_iPressed = 0;
}

// ---- Drag in ----

int32_t CInsertFxEditLayer::DropSlotOf(const CIxoControl* control) const {
    // The null test comes first because a null control would otherwise match a drop area that has
    // not been made.
    if (control && control == m_apDropArea[0])
        return 0;
    if (control && control == m_apDropArea[1])
        return 1;
    return -1;
}

// Works out what the pointer should announce; the drop makes its own checks again. Without Option,
// a drag from this layer is judged by the types now in both slots; in all other cases the carried
// item decides.
int32_t CInsertFxEditLayer::DropEffect(int32_t slot, CIxoDragFlavor* flavor, int32_t modifiers) {
    const bool option = (modifiers & kIxoModifierOption) != 0;
    if (m_iDragSource != -1 && !option) {
        // An exchange moves both effects: neither may be wide or unknown.
        for (int32_t s = 0; s < 2; ++s)
            if (!Known(GetFxType(s)) || Wide(GetFxType(s)))
                return kEffectNone;
        return kEffectExchange;
    }
    tagOneInsertFxItem item{};
    if (!ReadItem(flavor, &item) || !Droppable(slot, TypeOf(item.m_sFx)))
        return kEffectNone;
    return kEffectCopy;
}

// Shared by the enter and in-control handlers. The effect is cleared first, so every early return
// reports none. A flavor of the right type that may not land still returns true, with effect 0.
bool CInsertFxEditLayer::DragOver(CIxoControl* control, CIxoDragFlavor* flavor, int32_t x,
                                  int32_t y, int32_t modifiers, int* effect) {
    if (effect)
        *effect = kEffectNone;
    const int32_t slot = DropSlotOf(control);
    if (slot < 0)
        return false;
    // Hover time counts while the drag rests anywhere over the drop areas.
    const int32_t lx = x + control->m_sRect.left, ly = y + control->m_sRect.top;
    // The first call of a drag goes to the base class's enter handler, the following ones to its
    // tracking handler, as m_bDragInside tells.
    if (!m_bDragInside)
        CBaseLayer::OnIxoDragTrackingEnterWindow(nullptr, flavor, lx, ly, modifiers, nullptr);
    else
        CBaseLayer::OnIxoDragTrackingInWindow(nullptr, flavor, lx, ly, modifiers, nullptr);
    // The effect's own place takes nothing: the pointer says so too.
    if (slot == m_iDragSource || !flavor || IFxType() == 0 || flavor->GetType() != IFxType())
        return false;
    const int32_t result = DropEffect(slot, flavor, modifiers);
    if (effect)
        *effect = result;
    return true;
}

bool CInsertFxEditLayer::OnIxoCtrlDragTrackingEnterControl(CIxoControl* control,
                                                           CIxoDragFlavor* flavor, int32_t x,
                                                           int32_t y, int32_t modifiers,
                                                           int* effect) {
    return DragOver(control, flavor, x, y, modifiers, effect);
}

bool CInsertFxEditLayer::OnIxoCtrlDragTrackingInControl(CIxoControl* control,
                                                        CIxoDragFlavor* flavor, int32_t x,
                                                        int32_t y, int32_t modifiers, int* effect) {
    return DragOver(control, flavor, x, y, modifiers, effect);
}

// Carries out the drop. The return value says whether the flavor was of our type, and the effect
// says whether anything was written: a refused effect of the right type gives true with 0.
bool CInsertFxEditLayer::OnIxoCtrlDragReceive(CIxoControl* control, CIxoDragFlavor* flavor, int32_t,
                                              int32_t, int32_t modifiers, int* effect) {
    if (effect)
        *effect = kEffectNone;
    const int32_t slot = DropSlotOf(control);
    if (slot < 0 || slot == m_iDragSource)
        return false;
    // The hover ends with the drop, so the next drag begins with the enter call again.
    m_bDragInside = false;
    bool taken = false;
    if (flavor && IFxType() != 0 && flavor->GetType() == IFxType()) {
        int32_t result = kEffectNone;
        // The modifiers at the moment of release decide. Option turns a drag within this editor
        // into a copy; a drag from elsewhere is a copy with or without it.
        if ((modifiers & kIxoModifierOption) || m_iDragSource == -1)
            result = OnDropCopy(flavor, slot) ? kEffectCopy : kEffectNone;
        else
            result = OnDropSwap(flavor, slot) ? kEffectExchange : kEffectNone;
        if (effect)
            *effect = result;
        taken = true;
    }
    ActivateWindow();
    return taken;
}

// Both callers have tested m_pProgram and the slot, since the last line uses the program without a
// check.
void CInsertFxEditLayer::PutEffect(int32_t slot, const FX_PARAM& fx) {
    // The type field first: its name, the type byte under the old on bit, the panel rule and
    // the modified mark; then the whole block with its own on bit.
    OnFxTypeChanged(m_apField[slot], TypeOf(fx), this);
    if (uint8_t* block = Block(slot))
        std::memcpy(block, fx.m_aucData, sizeof fx.m_aucData);
    m_pProgram->InitializeDelayTimeRatioValueByFxTypeChanged(m_iTimbre, slot);
}

// Called once per drop, after every PutEffect. In an exchange, sending between the two writes
// would pass on a program with the same effect in both slots.
void CInsertFxEditLayer::SendToEditBuffer() {
    SendChangeParameterMessage(false);
    if (g_sGlobal.m_pMidiManager && m_pProgram)
        g_sGlobal.m_pMidiManager->SendProgramToCurrent(
            {true, int(m_sWindowId.m_uLibrary), m_iProgram, m_pBankList}, m_pProgram);
}

// Every check stands before the first write, so a refused copy leaves the program as it was.
bool CInsertFxEditLayer::OnDropCopy(CIxoDragFlavor* flavor, int32_t slot) {
    tagOneInsertFxItem item{};
    if (slot < 0 || slot > 1 || !m_pProgram || !m_bWritesEnabled || !ReadItem(flavor, &item) ||
        !Droppable(slot, TypeOf(item.m_sFx)))
        return false;
    PutEffect(slot, item.m_sFx);
    SendToEditBuffer();
    return true;
}

// Both slots must belong to this layer: for slot 0 the source has to be 1, and the reverse. The
// types are tested again here because the earlier answer only served the pointer.
bool CInsertFxEditLayer::OnDropSwap(CIxoDragFlavor* flavor, int32_t slot) {
    const int32_t source = m_iDragSource;
    tagOneInsertFxItem item{};
    if (slot < 0 || slot > 1 || source != 1 - slot || !m_pProgram || !m_bWritesEnabled ||
        !ReadItem(flavor, &item))
        return false;
    for (int32_t s = 0; s < 2; ++s)
        if (!Known(GetFxType(s)) || Wide(GetFxType(s)))
            return false;
    if (!Droppable(slot, TypeOf(item.m_sFx)))
        return false;
    // The target's effect is saved before the first PutEffect overwrites it. With A in slot 0 and
    // B dragged onto it from slot 1, kept is A, slot 0 becomes B and slot 1 becomes A.
    FX_PARAM kept{};
    std::memcpy(kept.m_aucData, Block(slot), sizeof kept.m_aucData);
    PutEffect(slot, item.m_sFx);
    PutEffect(source, kept);
    SendToEditBuffer();
    return true;
}
