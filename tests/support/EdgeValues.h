#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "core/storage/KRTDictionaryStorage.h"

/// The edges of each kind of number that a store holds, as an edited save may hold them: a round of a test sets every
/// number to the edge of its kind at the round's place.
inline constexpr size_t EDGE_ROUNDS = 4;

/// Sets every number of the store to the edge of its kind for the round, and gives how many it set.
inline size_t SetNumbersToEdges(KRTDictionaryStorage& argStore, size_t argRound) {
    using Value = KRTDictionaryStorage::Value;
    using Edges = std::array<Value, EDGE_ROUNDS>;
    const Edges edges[] = {
        {-1, 0, INT32_MAX, INT32_MIN},
        {0U, 1U, UINT32_MAX, UINT32_MAX / 2},
        {int64_t{-1}, int64_t{0}, INT64_MAX, INT64_MIN},
        {uint64_t{0}, uint64_t{1}, UINT64_MAX, UINT64_MAX / 2},
        {-1.f, 0.5f, std::numeric_limits<float>::max(), std::numeric_limits<float>::infinity()},
    };
    std::vector<std::pair<std::string, Value>> changed;
    for (const auto& [key, value] : argStore.entries()) {
        for (const Edges& kind : edges) {
            if (kind.front().index() == value.index()) {
                changed.emplace_back(key, kind[argRound]);
            }
        }
    }
    for (auto& [key, value] : changed) {
        argStore.SetValue(key, std::move(value));
    }
    return changed.size();
}
