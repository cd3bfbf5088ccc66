// The program editor's drags: whole timbres, synth parts, mod sequences and insert effects of a
// timbre, and the master effect, copied into other editors and exchanged within one.
#include "AppBitmaps.h"
#include "CBaseWindow.h"
#include "CIxoBmp.h"
#include "CIxoDragFlavor.h"
#include "CIxoMouse.h"
#include "CIxoOffscreenContext.h"
#include "CMidiManager.h"
#include "CProgram.h"
#include "CProgramEditLayer.h"
#include "CWindowManager.h"
#include "IxoUtil.h"
#include "ParamFuncProg.h"
#include "ProgramPartRecords.h"
#include "SGlobal.h"
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int32_t kDragThreshold = 3;
constexpr uint32_t kDragImageColour = 0xFFDDDDDD;

// The clipboard-type slot of each part kind (1..5).
constexpr int32_t kPartTypeSlot[6] = {-1, 3, 4, 8, 5, 7};
// The drop area whose size the drag image takes, per kind.
constexpr int32_t kImageArea[6] = {-1, 6, 0, 2, 4, 8};
constexpr const char* kLabel[6] = {
    "", "Timbre %d", "Timbre %d Synth", "Timbre %d ModSeq", "Timbre %d IFx", "MASTER FX"};

uint32_t PartType(int32_t kind) {
    return kind >= 1 && kind <= 5 ? g_sGlobal.m_aiClipboardType[kPartTypeSlot[kind]] : 0;
}

// The kind whose records the flavor carries, 0 for anything else.
int32_t FlavorKind(const CIxoDragFlavor* flavor) {
    const uint32_t type = flavor ? flavor->GetType() : 0;
    for (int32_t kind = 1; type != 0 && kind <= 5; ++kind)
        if (PartType(kind) == type)
            return kind;
    return 0;
}

const tagProgramDragArea* FirstHit(const tagProgramDragArea* areas, int32_t x, int32_t y) {
    for (int32_t i = 0; i < kProgramDragAreaCount; ++i)
        if (areas[i].Contains(x, y))
            return &areas[i];
    return nullptr;
}

const tagProgramDragArea* FirstOf(const tagProgramDragArea* areas, int32_t kind, int32_t timbre) {
    for (int32_t i = 0; i < kProgramDragAreaCount; ++i)
        if (areas[i].m_iKind == kind && areas[i].m_iTimbre == timbre)
            return &areas[i];
    return nullptr;
}

bool Find(const tagProgramDragArea* areas, int32_t* kind, int32_t* timbre, int32_t x, int32_t y) {
    const tagProgramDragArea* hit = FirstHit(areas, x, y);
    *kind = hit ? hit->m_iKind : 0;
    *timbre = hit ? hit->m_iTimbre : -1;
    return hit != nullptr;
}

void Offset(const tagProgramDragArea* areas, int32_t kind, int32_t timbre, int32_t x, int32_t y,
            int32_t* dx, int32_t* dy) {
    const tagProgramDragArea* area = FirstOf(areas, kind, timbre);
    *dx = area ? area->m_iLeft - x : 0;
    *dy = area ? area->m_iTop - y : 0;
}

} // namespace

namespace {

struct DraggedPart {
    int32_t kind;
    int32_t timbre;
};
// What the artwork's handles drag and its drop areas take, in their order there.
constexpr DraggedPart kDraggedPart[kProgramDragAreaCount] = {
    {kPartSynth, 0},    {kPartSynth, 1},  {kPartModSeq, 0}, {kPartModSeq, 1},   {kPartInsertFx, 0},
    {kPartInsertFx, 1}, {kPartTimbre, 0}, {kPartTimbre, 1}, {kPartMasterFx, 0},
};

// The artwork's areas of one kind, their bounds inclusive.
constexpr std::array<tagProgramDragArea, kProgramDragAreaCount> Areas(q7::placement::Kind kind) {
    std::array<tagProgramDragArea, kProgramDragAreaCount> areas{};
    size_t n = 0;
    for (const q7::placement::Placement& place : q7::placement::program_edit::kControls) {
        if (place.kind != kind || n == areas.size())
            continue;
        const q7::placement::Rect& r = place.rect;
        areas[n] = {
            r.x, r.y, r.right() - 1, r.bottom() - 1, kDraggedPart[n].kind, kDraggedPart[n].timbre};
        ++n;
    }
    return areas;
}

constexpr size_t CountOf(q7::placement::Kind kind) {
    size_t n = 0;
    for (const q7::placement::Placement& place : q7::placement::program_edit::kControls)
        n += place.kind == kind ? 1 : 0;
    return n;
}
static_assert(CountOf(q7::placement::Kind::DragHandle) == kProgramDragAreaCount);
static_assert(CountOf(q7::placement::Kind::DropArea) == kProgramDragAreaCount);

} // namespace

const std::array<tagProgramDragArea, kProgramDragAreaCount> CProgramEditLayer::sm_amTrackDragArea =
    Areas(q7::placement::Kind::DragHandle);
// A timbre's synth, mod-sequence and insert-effect areas lie inside its whole-timbre area and
// come first: a whole timbre drops on the rest of the row.
const std::array<tagProgramDragArea, kProgramDragAreaCount> CProgramEditLayer::sm_mDragArea =
    Areas(q7::placement::Kind::DropArea);

bool CProgramEditLayer::CheckOnTrackDragArea(int32_t* kind, int32_t* timbre, int32_t x,
                                             int32_t y) const {
    return Find(sm_amTrackDragArea.data(), kind, timbre, x, y);
}

bool CProgramEditLayer::CheckOnDragArea(int32_t* kind, int32_t* timbre, int32_t x,
                                        int32_t y) const {
    return Find(sm_mDragArea.data(), kind, timbre, x, y);
}

void CProgramEditLayer::GetTrackDragAreaOffset(int32_t kind, int32_t timbre, int32_t x, int32_t y,
                                               int32_t* dx, int32_t* dy) const {
    Offset(sm_amTrackDragArea.data(), kind, timbre, x, y, dx, dy);
}

void CProgramEditLayer::GetDragAreaOffset(int32_t kind, int32_t timbre, int32_t x, int32_t y,
                                          int32_t* dx, int32_t* dy) const {
    Offset(sm_mDragArea.data(), kind, timbre, x, y, dx, dy);
}

bool CProgramEditLayer::TimbreOn(int32_t timbre) {
    return GetParameter(timbre ? 32 : 16, 0) != 0;
}

// ---- dragging out ----

bool CProgramEditLayer::OnIxoMouseLButtonDown(CIxoMouse*, int x, int y, int32_t) {
    for (int32_t t : {kTextName, kTextProgrammer, kTextComment})
        if (Text(t).IsEditing())
            Text(t).LeaveEdit();
    CIxoMouse::SetCursorById(kIxoCursorArrow);
    int32_t kind = 0;
    int32_t timbre = -1;
    if (!CheckOnTrackDragArea(&kind, &timbre, x, y))
        return false;
    if (kind != kPartMasterFx && !TimbreOn(timbre)) {
        CIxoMouse::SetCursorById(kIxoCursorClosedHand);
        return false;
    }
    m_iDragKind = kind;
    m_iDragSourceTimbre = timbre;
    m_iPressX = x;
    m_iPressY = y;
    m_bPressed = true;
    CIxoMouse::SetCursorById(kIxoCursorOpenHand);
    return true;
}

bool CProgramEditLayer::OnIxoMouseMove(CIxoMouse*, int x, int y, int32_t) {
    int32_t kind = 0;
    int32_t timbre = -1;
    if (!CheckOnTrackDragArea(&kind, &timbre, x, y)) {
        PointAtBackground(x, y);
    } else {
        // A handle's hand wins over whatever a control under it showed.
        ControlTookPointer(x, y);
        if (m_pBaseWindow)
            m_pBaseWindow->HideMessage();
        CIxoMouse::SetCursorById(kind != kPartMasterFx && !TimbreOn(timbre) ? kIxoCursorClosedHand
                                                                            : kIxoCursorOpenHand);
    }
    if (m_bPressed && std::abs(x - m_iPressX) + std::abs(y - m_iPressY) > kDragThreshold) {
        m_bPressed = false;
        int32_t dx = 0;
        int32_t dy = 0;
        GetTrackDragAreaOffset(m_iDragKind, m_iDragSourceTimbre, x, y, &dx, &dy);
        TrackDrag(dx, dy);
        m_iDragKind = 0;
        m_iDragSourceTimbre = -1;
    }
    return false;
}

bool CProgramEditLayer::OnIxoMouseLButtonUp(CIxoMouse*, int, int, int32_t) {
    m_bPressed = false;
    m_iDragKind = 0;
    m_iDragSourceTimbre = -1;
    return false;
}

void CProgramEditLayer::TrackDrag(int32_t dx, int32_t dy) {
    const int32_t kind = m_iDragKind;
    const int32_t timbre = m_iDragSourceTimbre;
    if (!m_pProgram || timbre < 0 || timbre > 1 || kind < 1 || kind > 5 || !PartType(kind))
        return;
    char name[16] = {};
    if (kind == kPartSynth)
        GetProgramTimbreName(name, timbre, sizeof(name));
    else
        GetProgramName(name, sizeof(name));
    const std::vector<uint8_t> record =
        PackProgramPartItem(kind, m_iProgram, timbre, name, *m_pProgram->GetParam());
    const tagProgramDragArea& area = sm_mDragArea[kImageArea[kind]];
    const int32_t w = area.m_iRight - area.m_iLeft;
    const int32_t h = area.m_iBottom - area.m_iTop;
    CIxoDragFlavor flavor;
    if (record.empty() || !flavor.Create(w, h))
        return;
    if (CIxoOffscreenContext* image = flavor.GetDragImage()) {
        image->SetBrushColor(kDragImageColour);
        image->FillRect(0, 0, w, h);
        char label[32];
        std::snprintf(label, sizeof(label), kLabel[kind], timbre + 1);
        if (CIxoBmp* font = AppBitmap("LcdChar"))
            image->DrawBmpText(5, 5, label, int(std::strlen(label)), font, 6, 9);
    }
    flavor.AddData(PartType(kind), record.data(), int32_t(record.size()), -1);
    flavor.TrackDrag(dx, dy);
    flavor.Destroy();
    m_iDragKind = 0;
    m_iDragSourceTimbre = -1;
}

// ---- dropping in ----

bool CProgramEditLayer::OnIxoDragTrackingEnterWindow(CIxoDrag* drag, CIxoDragFlavor* flavor, int x,
                                                     int y, int32_t modifiers, int* effect) {
    CBaseLayer::OnIxoDragTrackingEnterWindow(drag, flavor, x, y, modifiers, effect);
    return true;
}

bool CProgramEditLayer::OnIxoDragTrackingLeaveWindow(CIxoDrag* drag) {
    CBaseLayer::OnIxoDragTrackingLeaveWindow(drag);
    return true;
}

bool CProgramEditLayer::OnIxoDragTrackingInWindow(CIxoDrag* drag, CIxoDragFlavor* flavor, int x,
                                                  int y, int32_t modifiers, int* effect) {
    *effect = 0;
    CBaseLayer::OnIxoDragTrackingInWindow(drag, flavor, x, y, modifiers, effect);
    int32_t kind = 0;
    int32_t timbre = -1;
    if (!CheckOnDragArea(&kind, &timbre, x, y))
        return false;
    if (kind != kPartMasterFx && !TimbreOn(timbre))
        return false;
    const bool copy = (modifiers & kIxoModifierOption) != 0 || m_iDragSourceTimbre == -1;
    if (FlavorKind(flavor) == kind && (copy || kind != kPartMasterFx))
        *effect = copy ? 2 : 3;
    return true;
}

bool CProgramEditLayer::OnIxoDragReceive(CIxoDrag* drag, CIxoDragFlavor* flavor, int x, int y,
                                         int32_t modifiers, int* effect) {
    *effect = 0;
    CBaseLayer::OnIxoDragReceive(drag, flavor, x, y, modifiers, effect);
    int32_t kind = 0;
    int32_t timbre = -1;
    if (!CheckOnDragArea(&kind, &timbre, x, y))
        return false;
    // Nothing lands on the timbre a drag of this editor came from.
    if (timbre > 1 || timbre == m_iDragSourceTimbre)
        return false;
    if (kind != kPartMasterFx && !TimbreOn(timbre))
        return false;
    const bool copy = (modifiers & kIxoModifierOption) != 0 || m_iDragSourceTimbre == -1;
    if (FlavorKind(flavor) == kind && (copy || kind != kPartMasterFx) &&
        DropPart(flavor, kind, timbre, !copy))
        *effect = copy ? 2 : 3;
    ActivateWindow();
    if (*effect != 0) {
        CheckParameter();
        UpdateDisplay(0);
        UpdateDisplay(1);
    }
    return true;
}

bool CProgramEditLayer::DropPart(CIxoDragFlavor* flavor, int32_t kind, int32_t timbre,
                                 bool exchange) {
    switch (kind) {
    case kPartTimbre:
        return exchange ? OnDropSwapTimbre(flavor, timbre) : OnDropTimbre(flavor, timbre);
    case kPartSynth:
        return exchange ? OnDropSwapSynth(flavor, timbre) : OnDropSynth(flavor, timbre);
    case kPartModSeq:
        return exchange ? OnDropSwapModSeq(flavor, timbre) : OnDropModSeq(flavor, timbre);
    case kPartInsertFx:
        return exchange ? OnDropSwapIFx(flavor, timbre) : OnDropIFx(flavor, timbre);
    case kPartMasterFx:
        return !exchange && OnDropMFx(flavor, timbre);
    default:
        return false;
    }
}

bool CProgramEditLayer::ReadPart(CIxoDragFlavor* flavor, int32_t kind, tagProgramPartItem* item) {
    const tagIxoDragItem* raw = flavor ? flavor->GetItem(0) : nullptr;
    if (!m_pProgram || !raw || raw->type != PartType(kind) ||
        size_t(raw->size) != ProgramPartItemSize(kind))
        return false;
    std::vector<uint8_t> bytes(size_t(raw->size));
    return flavor->GetData(0, bytes.data(), raw->size) &&
           UnpackProgramPartItem(kind, bytes.data(), bytes.size(), item);
}

void CProgramEditLayer::SendInsertFxTypes(int32_t timbre, const uint8_t* insertFx) {
    if (!g_sGlobal.m_pWindowManager)
        return;
    for (int32_t slot = 0; slot < 2; ++slot)
        g_sGlobal.m_pWindowManager->SendMessageToAllWindow(
            ::SetWindowMessage(WINMSG_CHANGE_IFX_TYPE, int32_t(m_sWindowId.m_uLibrary), m_iProgram,
                               timbre * 16 + slot, InsertFxPartType(insertFx, slot)),
            this);
}

// A copy puts the item's part into timbre; an exchange also moves the part it replaces to the
// timbre the drag came from. Effects that changed forget the time ratios remembered for the
// ones they replaced, and the effect editors hear of their new types.
bool CProgramEditLayer::PlacePart(CIxoDragFlavor* flavor, int32_t kind, int32_t timbre,
                                  bool exchange) {
    const int32_t source = m_iDragSourceTimbre;
    tagProgramPartItem item{};
    tagProgramPartItem former{};
    if (exchange && (source < 0 || source > 1 || kind == kPartMasterFx))
        return false;
    if (!ReadPart(flavor, kind, &item))
        return false;
    COMB_PARAM& record = *m_pProgram->GetParam();
    const int32_t channel = GetParameter(kRowCombComposed, kCombTimbre2MidiChannel);
    if (exchange)
        TakeProgramPart(kind, record, timbre, &former);
    PutProgramPart(item, record, timbre);
    if (exchange)
        PutProgramPart(former, record, source);
    if (kind == kPartTimbre) {
        AdjustDroppedParameter();
        if (!exchange)
            SetParameter(kRowCombComposed, kCombTimbre2MidiChannel, channel);
    }
    if (kind == kPartTimbre || kind == kPartInsertFx) {
        const int32_t offset = kind == kPartTimbre ? kTimbFx1Base : 0;
        for (int32_t slot = 0; slot < 2; ++slot)
            m_pProgram->InitializeDelayTimeRatioValueByFxTypeChanged(timbre, slot);
        SendInsertFxTypes(timbre, item.m_aucPart + offset);
        if (exchange) {
            for (int32_t slot = 0; slot < 2; ++slot)
                m_pProgram->InitializeDelayTimeRatioValueByFxTypeChanged(source, slot);
            SendInsertFxTypes(source, former.m_aucPart + offset);
        }
    }
    if (kind == kPartMasterFx) {
        m_pProgram->InitializeDelayTimeRatioValueByFxTypeChanged(4, 0);
        if (g_sGlobal.m_pWindowManager)
            g_sGlobal.m_pWindowManager->SendMessageToAllWindow(
                ::SetWindowMessage(WINMSG_CHANGE_MFX_TYPE, int32_t(m_sWindowId.m_uLibrary),
                                   m_iProgram, -1, item.m_aucPart[0] & 0x7F),
                this);
    }
    // The library has something to save, the other editors re-read, and the synthesizer gets
    // the program whole.
    Modified();
    SendChangeParameterMessage(false);
    TransmitToCurrent();
    return true;
}

bool CProgramEditLayer::OnDropTimbre(CIxoDragFlavor* flavor, int32_t timbre) {
    return PlacePart(flavor, kPartTimbre, timbre, false);
}
bool CProgramEditLayer::OnDropSwapTimbre(CIxoDragFlavor* flavor, int32_t timbre) {
    return PlacePart(flavor, kPartTimbre, timbre, true);
}
bool CProgramEditLayer::OnDropSynth(CIxoDragFlavor* flavor, int32_t timbre) {
    return PlacePart(flavor, kPartSynth, timbre, false);
}
bool CProgramEditLayer::OnDropSwapSynth(CIxoDragFlavor* flavor, int32_t timbre) {
    return PlacePart(flavor, kPartSynth, timbre, true);
}
bool CProgramEditLayer::OnDropModSeq(CIxoDragFlavor* flavor, int32_t timbre) {
    return PlacePart(flavor, kPartModSeq, timbre, false);
}
bool CProgramEditLayer::OnDropSwapModSeq(CIxoDragFlavor* flavor, int32_t timbre) {
    return PlacePart(flavor, kPartModSeq, timbre, true);
}
bool CProgramEditLayer::OnDropIFx(CIxoDragFlavor* flavor, int32_t timbre) {
    return PlacePart(flavor, kPartInsertFx, timbre, false);
}
bool CProgramEditLayer::OnDropSwapIFx(CIxoDragFlavor* flavor, int32_t timbre) {
    return PlacePart(flavor, kPartInsertFx, timbre, true);
}
bool CProgramEditLayer::OnDropMFx(CIxoDragFlavor* flavor, int32_t timbre) {
    return PlacePart(flavor, kPartMasterFx, timbre, false);
}

void CProgramEditLayer::AdjustDroppedParameter() {
    const int32_t mode = std::clamp(GetParameter(kRowCombComposed, kCombVoiceMode),
                                    kVoiceModeSingle, kVoiceModeMulti);
    const int32_t split = GetParameter(kRowCombComposed, kCombSplitKey);
    const int32_t channel1 = GetParameter(17, 0);
    constexpr int32_t kGlobalChannel = 16;
    SetParameter(16, 0, 1);
    SetParameter(32, 0, mode == kVoiceModeSingle ? 0 : 1);
    SetParameter(18, 0, 0);
    SetParameter(18, 1, mode == kVoiceModeSplit ? std::clamp(split - 1, 0, 127) : 127);
    SetParameter(34, 0, mode == kVoiceModeSplit ? std::clamp(split, 0, 127) : 0);
    SetParameter(34, 1, 127);
    SetParameter(17, 0, kGlobalChannel);
    SetParameter(33, 0, mode == kVoiceModeMulti ? channel1 : kGlobalChannel);
    SetParameter(kRowCombComposed, kCombArpTimbreAssign,
                 GetParameter(kRowCombComposed, kCombArpTimbreAssign));
}

bool CProgramEditLayer::TransmitToCurrent() {
    if (!m_pProgram || m_iProgram < 0 || !g_sGlobal.m_pMidiManager)
        return false;
    const tagCurrentProgramInfo info{true, int(m_sWindowId.m_uLibrary), m_iProgram, m_pBankList};
    return g_sGlobal.m_pMidiManager->SendProgramToCurrent(info, m_pProgram);
}
