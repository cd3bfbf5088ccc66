#pragma once
#include "IxoUtil.h"
#include <cstdint>
#include <cstring>

// The child lists of the windows and layers: a C array of pointers and its count, which both
// classes hand out as they are. The list grows one slot at a time (false when memory runs out)
// and loses the first equal entry, keeping the order of the rest.

template <typename T> bool AppendToPointerList(T**& list, int32_t& count, T* item) {
    if (!item)
        return false;
    auto* grown = static_cast<T**>(IxoMemRealloc(list, sizeof(T*) * size_t(count + 1)));
    if (!grown)
        return false;
    list = grown;
    list[count++] = item;
    return true;
}

template <typename T> bool RemoveFromPointerList(T** list, int32_t& count, const T* item) {
    for (int32_t i = 0; i < count; ++i) {
        if (list[i] != item)
            continue;
        std::memmove(&list[i], &list[i + 1], sizeof(T*) * size_t(count - i - 1));
        --count;
        return true;
    }
    return false;
}
