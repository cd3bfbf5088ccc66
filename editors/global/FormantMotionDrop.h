#pragma once
#include "DragRecords.h"

#include <cstdint>
#include <optional>
#include <vector>

class CBankList;
class CFormantRec;
class CProgram;
class CWindowManagerListener;

/// What a drop of formant motions on the motion list does to the library's sixteen motions,
/// without the window: copies from elsewhere, exchanges and moves (inserts) within the page,
/// the renumbering map they leave and the programs that must follow their motion.

constexpr int kFormantSlots = 16;

/// One dragged motion as it arrived: the slot it came from and its frames.
struct tagFormantDropRecord {
    int m_iSlot = -1;
    tagFormantLevels m_sLevels{};
};

/// The records of a drag or the clipboard. False (out emptied) when one of them is not a sound
/// record; with ordered, also when the slots are not distinct and ascending (a drag of this
/// page carries its selection in ascending slots).
bool ReadFormantDropRecords(const std::vector<std::vector<uint8_t>>& items, bool ordered,
                            std::vector<tagFormantDropRecord>* out);

enum class EFormantDrop {
    kCopy,     // from another page or window, or with Option
    kExchange, // with Command
    kInsert,   // a plain drop within the page: a move
};

struct tagFormantDropResult {
    /// Drop effect: 0 nothing, 1 move, 2 copy, 3 exchange.
    int m_iEffect = 0;
    /// When set, the list's selection is cleared and these slots selected.
    std::optional<std::vector<int>> m_oSelection;
    /// For each slot, the slot its motion held before (identity after a copy).
    int m_aiMap[kFormantSlots] = {};
    /// Slots that took data from elsewhere (a copy): they no longer hold what was last sent.
    std::vector<int> m_aiOverwritten;
    /// The motions changed: the library is marked modified.
    bool m_bChanged = false;
    /// A move or exchange was carried out: the programs follow through the map.
    bool m_bRenumber = false;
};

/// Writes the records into motions (16) at target (0..15) as kind says. Refused (effect 0,
/// motions untouched) when a record is unsound or a move would pass the end of the list.
tagFormantDropResult DropFormantMotions(CFormantRec* motions,
                                        const std::vector<tagFormantDropRecord>& records,
                                        int target, EFormantDrop kind);

/// The slot the motion that held slot before holds now (-1 stays -1).
int FollowFormantMotion(const int* map, int before);

struct tagFormantRenumbering {
    /// Programs rewritten or handled (message 7 for each), in program order.
    std::vector<int> m_aiPrograms;
    /// A program with its vocoder on was handled: the log says so.
    bool m_bConverted = false;
};

/// Points the formant-motion number of programs (128) through map: every program with its
/// vocoder on is handled (its number clipped to 0..15 and looked up, also when it stays), and
/// every program with its vocoder off whose stored number names a moved motion is rewritten,
/// since that number is what it plays once its vocoder is switched on.
tagFormantRenumbering RenumberFormantPrograms(CProgram* programs, const int* map);

/// The programs' side of a move or exchange: programs renumbered through the map and
/// announced (message 7 each), the log line when one had its vocoder on. Nothing is sent to the
/// synthesizer; nothing happens after a copy.
void FinishFormantDrop(const tagFormantDropResult& result, CBankList* library,
                       CWindowManagerListener* sender);
