#pragma once

#include <algorithm>
#include <cstddef>
#include <numeric>
#include <vector>

namespace ruvo {

// How a list's column orders its rows: names in byte order, counts largest first.
enum class ColumnKind { Name, Count };

// The column a list is ordered by, and whether a second click reversed it.
// No column: the order the run produced (search order).
struct ColumnSort {
    int column = -1;
    bool reversed = false;

    // After a click on the heading of `clicked`: a new column its own way
    // first, the same column the other way.
    ColumnSort Clicked(int clicked) const
    {
        return {clicked, clicked == column && !reversed};
    }
};

// The positions 0..rows-1 in the order of the column whose value at a
// position `keyOf` gives (a string_view for a name, a number for a count).
// Ties keep the order the positions came in, also when reversed: a list
// reversed by a count still shows files of equal counts in search order.
template <class KeyOf>
std::vector<std::size_t> OrderedRows(std::size_t rows, ColumnKind kind, bool reversed, KeyOf keyOf)
{
    using Key = decltype(keyOf(std::size_t{}));
    std::vector<Key> keys;
    keys.reserve(rows);
    for (std::size_t i = 0; i < rows; ++i) keys.push_back(keyOf(i));
    std::vector<std::size_t> order(rows);
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Names rise (string_view compares bytes as unsigned char), counts fall.
    const bool rising = (kind == ColumnKind::Name) != reversed;
    std::stable_sort(order.begin(), order.end(), [&keys, rising](std::size_t left, std::size_t right) {
        return rising ? keys[left] < keys[right] : keys[right] < keys[left];
    });
    return order;
}

}  // namespace ruvo
