#pragma once

#include <ranges>
#include <vector>

#include "core/Prelude.h"
#include "platform/base/Random.h"

namespace ArrayExtensions {

/// Deals the indices of one array like cards from a shuffled pack. Whoever owns the array keeps it.
class Bag {
public:
    /// The next index below `argLength`, which is at least 1. A reshuffled pass never starts with the index that ended
    /// the pass before; without reshuffling every pass has the same order.
    int Draw(int argLength, bool argReshuffleOnRestart);

private:
    std::vector<int> shuffledIndices;
    int currentIndex = 0;
};

/// A default value for an empty array.
template <class Array>
std::ranges::range_value_t<Array> GetRandomElement(const Array& argArray) {
    if (std::empty(argArray)) {
        return {};
    }
    return argArray[RandomRange(0, int(std::size(argArray)))];
}

inline void ResetGetNextRandomElement(Bag& argBag) {
    argBag = {};
}

/// Every element once a pass; a default value for an empty array.
template <class Array>
std::ranges::range_value_t<Array> GetNextRandomElement(const Array& argArray, Bag& argBag, bool argReshuffleOnRestart,
                                                       bool argResetData = false) {
    if (std::empty(argArray)) {
        return {};
    }
    if (argResetData) {
        ResetGetNextRandomElement(argBag);
    }
    return argArray[argBag.Draw(int(std::size(argArray)), argReshuffleOnRestart)];
}

}  // namespace ArrayExtensions
