/*
 * Applies a drop of formant motions to the slots and makes the programs follow.
 * ReadFormantDropRecords unpacks the dragged items, DropFormantMotions checks and writes them and
 * returns a result, and FinishFormantDrop takes that result to renumber and announce the programs.
 * The link between the last two is the map in the result, which names for each slot the slot its
 * motion came from. The order matters: the map describes a move already made, and applying it
 * twice would renumber the programs twice.
 */
#include "FormantMotionDrop.h"

#include "CBank.h"
#include "CBankList.h"
#include "CFormantRec.h"
#include "CProgram.h"
#include "CProgramList.h"
#include "CWindowManager.h"
#include "CommonUtil.h"
#include "ParamFuncProg.h"
#include "SGlobal.h"
#include "SlotMoves.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <numeric>

namespace {

constexpr int kVocoderRow = 80;
constexpr int kVocoderOn = 0;
constexpr int kMotionRow = 83;
constexpr int kMotionNumber = 24;

// A record's frames into a slot; the slot's own undo copy stays.
void WriteRecord(CFormantRec& motion, const tagFormantDropRecord& record) {
    // Copies the full level array whatever the frame count, so the slot's buffer must be at least
    // that large. The count itself is checked by DropFormantMotions beforehand.
    std::memcpy(motion.GetData(), record.m_sLevels.m_aucLevel, sizeof record.m_sLevels.m_aucLevel);
    motion.SetDataSize(record.m_sLevels.m_iDataSize);
}

// The starting result for every drop, and the final one for a refusal. The zeros of a default map
// would claim that every slot took its motion from slot 0.
tagFormantDropResult Identity() {
    tagFormantDropResult r;
    std::iota(std::begin(r.m_aiMap), std::end(r.m_aiMap), 0);
    return r;
}

tagFormantDropResult DropCopy(CFormantRec* motions,
                              const std::vector<tagFormantDropRecord>& records, int target) {
    tagFormantDropResult r = Identity();
    std::vector<int> written;
    // Records that would pass the last slot are dropped: four records at target 14 fill slots 14
    // and 15 and the other two are ignored.
    for (size_t k = 0; k < records.size() && target + int(k) < kFormantSlots; ++k) {
        WriteRecord(motions[target + int(k)], records[k]);
        written.push_back(target + int(k));
    }
    r.m_iEffect = written.empty() ? 0 : 2;
    r.m_bChanged = !written.empty();
    // Copied here before the next line moves the vector away; the two must not change places.
    r.m_aiOverwritten = written;
    r.m_oSelection = std::move(written);
    return r;
}

// Carries out a plan (for each slot, the slot whose motion it takes): dragged motions come
// from their records, the others move whole, dropping their undo copies.
void Rearrange(CFormantRec* motions, const std::vector<tagFormantDropRecord>& records,
               const std::vector<int>& plan) {
    // Sources are saved before anything is written, because slots may trade contents. With a plan
    // that starts 1, 0, writing slot 0 would destroy the motion slot 1 still needs. Slots that
    // stay put are not saved, and each source is saved once.
    std::vector<std::unique_ptr<CFormantRec>> before(kFormantSlots);
    for (int j = 0; j < kFormantSlots; ++j)
        if (plan[size_t(j)] != j && !before[size_t(plan[size_t(j)])]) {
            before[size_t(plan[size_t(j)])] = std::make_unique<CFormantRec>();
            before[size_t(plan[size_t(j)])]->Assign(motions[plan[size_t(j)]]);
        }
    for (int j = 0; j < kFormantSlots; ++j) {
        const int from = plan[size_t(j)];
        if (from == j)
            continue;
        // The dragged record takes precedence over the saved copy of the same slot.
        const auto dragged = std::find_if(records.begin(), records.end(),
                                          [from](const auto& rec) { return rec.m_iSlot == from; });
        if (dragged != records.end())
            WriteRecord(motions[j], *dragged);
        else
            motions[j].Assign(*before[size_t(from)]);
    }
}

} // namespace

bool ReadFormantDropRecords(const std::vector<std::vector<uint8_t>>& items, bool ordered,
                            std::vector<tagFormantDropRecord>* out) {
    // Cleared at once and filled only at the end, so a failure part way leaves no partial list. An
    // unordered call with no items succeeds with an empty list, which DropFormantMotions then
    // refuses.
    out->clear();
    std::vector<tagFormantDropRecord> records(items.size());
    for (size_t k = 0; k < items.size(); ++k)
        if (!UnpackFormantRecItem(items[k].data(), items[k].size(), &records[k].m_iSlot,
                                  &records[k].m_sLevels))
            return false;
    if (ordered) {
        std::vector<int> slots;
        for (const auto& r : records)
            slots.push_back(r.m_iSlot);
        if (!SlotSourcesValid(kFormantSlots, slots))
            return false;
    }
    *out = std::move(records);
    return true;
}

tagFormantDropResult DropFormantMotions(CFormantRec* motions,
                                        const std::vector<tagFormantDropRecord>& records,
                                        int target, EFormantDrop kind) {
    tagFormantDropResult r = Identity();
    if (!motions || target < 0 || target >= kFormantSlots || records.empty())
        return r;
    // Every record is checked before the first write, so one bad record refuses the drop as a
    // whole instead of leaving it half done.
    for (const auto& rec : records)
        if (rec.m_iSlot < 0 || rec.m_iSlot >= kFormantSlots || rec.m_sLevels.m_iDataSize < 0 ||
            rec.m_sLevels.m_iDataSize > CFormantRec::kMaxFrames)
            return r;
    // Copies leave before the source check below: they use only the frames, so repeated or
    // unordered source slots do not matter to them.
    if (kind == EFormantDrop::kCopy)
        return DropCopy(motions, records, target);

    std::vector<int> sources;
    for (const auto& rec : records)
        sources.push_back(rec.m_iSlot);
    if (!SlotSourcesValid(kFormantSlots, sources))
        return r;
    const bool exchange = kind == EFormantDrop::kExchange;
    const std::vector<int> plan = exchange ? PlanSlotExchange(kFormantSlots, sources, target)
                                           : PlanSlotInsert(kFormantSlots, sources, target);
    if (plan.empty()) {
        r.m_oSelection = std::vector<int>{}; // a refused move leaves nothing selected
        return r;
    }
    Rearrange(motions, records, plan);
    // The plan and the map have the same meaning and are copied as they are. A plan with 7 at slot
    // 3 says that slot 3 now holds what slot 7 held.
    std::copy(plan.begin(), plan.end(), r.m_aiMap);
    std::vector<int> selected;
    if (exchange) {
        for (int k = 0; k < int(sources.size()) && target + k < kFormantSlots; ++k)
            selected.push_back(target + k);
    } else {
        // The dragged motions leave their old slots in an insert, so the run they land in need not
        // begin at target; an exchange puts them at target itself.
        const int start = SlotInsertRunStart(sources, target);
        for (int k = 0; k < int(sources.size()); ++k)
            selected.push_back(start + k);
    }
    r.m_oSelection = std::move(selected);
    r.m_iEffect = exchange ? 3 : 1;
    r.m_bChanged = true;
    r.m_bRenumber = true;
    return r;
}

// Searches the map backwards, from old slot to new. If the map holds 7 at index 3, a program that
// used 7 gets 3. A number not found in the map is returned unchanged.
int FollowFormantMotion(const int* map, int before) {
    for (int j = 0; j < kFormantSlots; ++j)
        if (map[j] == before)
            return j;
    return before;
}

tagFormantRenumbering RenumberFormantPrograms(CProgram* programs, const int* map) {
    tagFormantRenumbering out;
    if (!programs || !map)
        return out;
    for (int p = 0; p < CProgramList::kCount; ++p) {
        // get_func_prog and set_func_prog take no program, so this scope directs them to program p
        // for one turn of the loop.
        CTargetScope target(programs[p].GetParam());
        const bool on = get_func_prog(kVocoderRow, kVocoderOn) == 1;
        const int stored = get_func_prog(kMotionRow, kMotionNumber);
        if (on) {
            // Written even when the number stays the same. A stored 20 is first clipped to 15, and
            // the slot that now holds motion 15 is written back.
            set_func_prog(kMotionRow, kMotionNumber,
                          FollowFormantMotion(map, ClipInt(stored, 0, kFormantSlots - 1)));
            out.m_aiPrograms.push_back(p);
            out.m_bConverted = true;
        } else if (stored >= 0 && stored < kFormantSlots) {
            // With the vocoder off, numbers outside 0 to 15 are left as they are, and a program is
            // listed only when its number really changes.
            const int now = FollowFormantMotion(map, stored);
            if (now != stored) {
                set_func_prog(kMotionRow, kMotionNumber, now);
                out.m_aiPrograms.push_back(p);
            }
        }
    }
    return out;
}

void FinishFormantDrop(const tagFormantDropResult& result, CBankList* library,
                       CWindowManagerListener* sender) {
    if (!result.m_bRenumber || !library)
        return;
    CBank* bank = library->GetBank(kBankTypeProgram);
    CProgramList* list = bank ? bank->GetProgramList() : nullptr;
    if (!list)
        return;
    // All programs are renumbered before the first message goes out, so a listener never sees a
    // half-converted list. Without a window manager the renumbering still happens, only
    // unannounced.
    const tagFormantRenumbering renumbered =
        RenumberFormantPrograms(list->m_aProgram, result.m_aiMap);
    if (g_sGlobal.m_pWindowManager)
        for (int p : renumbered.m_aiPrograms)
            g_sGlobal.m_pWindowManager->SendMessageToAllWindow(
                ::SetWindowMessage(WINMSG_CHANGE_PARAMETER, p, -1, -1), sender);
    if (renumbered.m_bConverted)
        LogPrintf("Formant motion number converted.");
}
