#pragma once

#include <ranges>
#include <stdexcept>

#include "core/Prelude.h"
#include "platform/base/Random.h"

/// For any set. Use an OrderedSet where a seeded game must repeat.
namespace HashSetExtensions {

template <class Set, class Range>
void AddRange(Set& argHashSetToAddTo, const Range& argRange) {
    argHashSetToAddTo.insert(std::begin(argRange), std::end(argRange));
}

/// The element at a position of the set's order. Throws std::out_of_range when there is none.
template <class Set>
std::ranges::range_value_t<Set> GetElement(const Set& argHashSet, int argPosition = 0) {
    if (argPosition >= std::ranges::distance(argHashSet)) {
        throw std::out_of_range("Attempt to access element of empty HashSet");
    }
    return *std::next(argHashSet.begin(), argPosition);
}

template <class Set>
std::ranges::range_value_t<Set> GetRandomElement(const Set& argHashSet) {
    return GetElement(argHashSet, Random().Next(int(std::ranges::distance(argHashSet))));
}

}  // namespace HashSetExtensions
