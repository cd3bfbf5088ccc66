#pragma once
#include <vector>

// Where each slot's content comes from after an exchange or an insert of dragged slots, for
// lists of fixed length (128 programs, 16 formant motions). The result maps every slot to the
// slot whose content it takes; slots not involved map to themselves. Every content present
// before is present after, exactly once.
//
// sources: the dragged slots, distinct and ascending (anything else is refused).

// Exchange: dragged s_k goes to target + k while that is inside the list (later ones stay);
// the contents displaced from the targets fill the freed source slots in ascending order, so
// overlapping runs keep everything (for disjoint ones this is the plain pairwise swap).
// Empty when refused.
std::vector<int> PlanSlotExchange(int count, const std::vector<int>& sources, int target);

// Insert: the dragged slots are taken out, the rest close up in order, and the dragged ones go
// back as one run, starting right after the target's content when some sources lie below the
// target (at target - below + 1), else at the target. Refused (empty) when some source lies at
// or above the target and the run would pass the end.
std::vector<int> PlanSlotInsert(int count, const std::vector<int>& sources, int target);

// First slot of the run an insert places (valid only when PlanSlotInsert accepted it).
int SlotInsertRunStart(const std::vector<int>& sources, int target);

// True when the list is distinct, ascending and inside 0..count-1.
bool SlotSourcesValid(int count, const std::vector<int>& sources);
