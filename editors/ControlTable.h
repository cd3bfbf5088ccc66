#pragma once
#include <array>
#include <cstddef>
#include <iterator>
#include <type_traits>

// Helpers for an editor's control table: one record per control, in control order.

/// One field of every record, in control order: the parallel arrays the base layers take
/// (bindings, change handlers, badges), made from the one table.
template <auto Field, typename Record, std::size_t N>
constexpr auto Column(const std::array<Record, N>& records) {
    std::array<std::remove_cvref_t<decltype(records[0].*Field)>, N> column{};
    for (std::size_t i = 0; i < N; ++i)
        column[i] = records[i].*Field;
    return column;
}

/// True when the artwork's placement table lists controls 0..count-1 in control order, and
/// after them only areas that are no control: then a control's place is its entry.
template <typename Places> constexpr bool PlacedInOrder(const Places& places, std::size_t count) {
    if (std::size(places) < count)
        return false;
    for (std::size_t i = 0; i < std::size(places); ++i)
        if (places[i].control != (i < count ? int(i) : -1))
            return false;
    return true;
}
