/*
 * Plans slot moves as index lists without touching the slots themselves. Both planners validate
 * through SlotSourcesValid and return an empty list on refusal; otherwise entry i names the old
 * slot whose content goes to i.
 */
#include "SlotMoves.h"

#include <algorithm>
#include <numeric>

bool SlotSourcesValid(int count, const std::vector<int>& sources) {
    if (sources.empty())
        return false;
    for (size_t i = 0; i < sources.size(); ++i) {
        if (sources[i] < 0 || sources[i] >= count)
            return false;
        // Rejects duplicates as well as disorder; the binary search in PlanSlotInsert relies on
        // this.
        if (i > 0 && sources[i] <= sources[i - 1])
            return false;
    }
    return true;
}

// With 5 slots, sources {1, 2} and target 2, slots 2 and 3 take 1 and 2, displaced 3 fills freed
// 1, and the result is 0, 3, 1, 2, 4.
std::vector<int> PlanSlotExchange(int count, const std::vector<int>& sources, int target) {
    if (!SlotSourcesValid(count, sources) || target < 0 || target >= count)
        return {};
    std::vector<int> from(count);
    std::iota(from.begin(), from.end(), 0);

    std::vector<int> moved, targets;
    for (size_t k = 0; k < sources.size() && target + int(k) < count; ++k) {
        moved.push_back(sources[k]);
        targets.push_back(target + int(k));
    }
    for (size_t k = 0; k < moved.size(); ++k)
        from[targets[k]] = moved[k];

    // Targets that were not themselves dragged lose their content; it goes to the source
    // slots nobody moved into, both in ascending order.
    std::vector<int> freed, displaced;
    for (int s : moved)
        if (std::find(targets.begin(), targets.end(), s) == targets.end())
            freed.push_back(s);
    for (int t : targets)
        if (std::find(moved.begin(), moved.end(), t) == moved.end())
            displaced.push_back(t);
    // Both lists have equal length: moved and targets are equally long and lose the same shared
    // slots.
    for (size_t i = 0; i < freed.size(); ++i)
        from[freed[i]] = displaced[i];
    return from;
}

int SlotInsertRunStart(const std::vector<int>& sources, int target) {
    const int below =
        int(std::count_if(sources.begin(), sources.end(), [target](int s) { return s < target; }));
    return below > 0 ? target - below + 1 : target;
}

// With 6 slots, sources {1, 4} and target 3, the run starts at 3 - 1 + 1 = 3 and the result is 0,
// 2, 3, 1, 4, 5.
std::vector<int> PlanSlotInsert(int count, const std::vector<int>& sources, int target) {
    if (!SlotSourcesValid(count, sources) || target < 0 || target >= count)
        return {};
    const int n = int(sources.size());
    const bool anyAtOrAbove = sources.back() >= target;
    if (anyAtOrAbove && target + n > count)
        return {};

    std::vector<int> rest;
    for (int i = 0; i < count; ++i)
        if (!std::binary_search(sources.begin(), sources.end(), i))
            rest.push_back(i);
    const int start = SlotInsertRunStart(sources, target);
    // Also keeps rest.begin() + start within rest, which holds count - n slots.
    if (start < 0 || start + n > count)
        return {};

    std::vector<int> from;
    from.reserve(count);
    from.insert(from.end(), rest.begin(), rest.begin() + start);
    from.insert(from.end(), sources.begin(), sources.end());
    from.insert(from.end(), rest.begin() + start, rest.end());
    return from;
}
