/*
 * Keeps a vector in ascending order by finding the place of each new element with a binary search,
 * while lookup, counting and removal scan it with ==. The element type therefore needs both < and
 * ==.
 */
#pragma once

#include <algorithm>
#include <vector>

/// A list that stays in ascending order. With `Unique` it ignores an element that it already holds.
template <class T, bool Unique = false>
class KRTSortedList {
public:
    KRTSortedList() = default;
    explicit KRTSortedList(int argCapacity) { list.reserve(argCapacity); }

    void Add(T argElement) {
        if (!Unique || !Contains(argElement)) {
            // An equal element goes after those already there: adding 2 to 1, 2, 3 puts it at
            // index 2. The search still sees the element intact, because std::move only casts it
            // until insert runs.
            list.insert(std::upper_bound(list.begin(), list.end(), argElement), std::move(argElement));
        }
    }

    /// Removes one equal element, if there is one.
    bool Remove(const T& argElement) {
        const auto found = std::find(list.begin(), list.end(), argElement);
        if (found == list.end()) {
            return false;
        }
        list.erase(found);
        return true;
    }

    void Clear() { list.clear(); }
    int Count() const { return int(list.size()); }
    bool Contains(const T& argElement) const { return std::find(begin(), end(), argElement) != end(); }
    int NumContained(const T& argElement) const { return int(std::count(begin(), end(), argElement)); }
    // Throws std::out_of_range for a bad index; a negative one becomes a huge unsigned position
    // and throws too.
    const T& operator[](int argIndex) const { return list.at(argIndex); }
    auto begin() const { return list.begin(); }
    auto end() const { return list.end(); }

    bool operator==(const KRTSortedList&) const = default;

private:
    std::vector<T> list;
};

template <class T>
using KRTSortedSet = KRTSortedList<T, true>;
