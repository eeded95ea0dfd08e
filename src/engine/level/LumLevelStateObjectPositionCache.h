#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "engine/objects/LumObjectBase.h"

namespace Lumara {

/// The objects that cover one cell, in the order they arrived. It does not own them.
class LumLevelStateObjectPositionCache {
public:
    /// Twice the number of layers, since footprints may overlap while pieces are on the move.
    static constexpr int CAPACITY = 8;

    std::span<LumObjectBase* const> cacheObjects() const { return {objects.data(), count}; }
    int numLockedObjects() const { return numLocked; }
    bool containsLockedObject() const { return numLocked > 0; }
    LumObjectGem* gemObject() const { return gem; }
    bool isCovered() const { return covered; }

    /// The first object that satisfies the check, or null.
    template <class Check>
    LumObjectBase* CheckForCondition(Check argCheckFunc) const {
        for (LumObjectBase* object : cacheObjects()) {
            if (argCheckFunc(*object)) {
                return object;
            }
        }
        return nullptr;
    }

    LumObjectBase* OnLayer(LumLevelLayer argLayer) const {
        for (int i = 0; i < count; ++i) {
            if (layers[i] == static_cast<std::uint8_t>(argLayer)) {
                return objects[i];
            }
        }
        return nullptr;
    }

    /// Throws std::length_error when the cell is full.
    void Add(LumObjectBase& argObject);
    /// False when the object is not listed.
    bool Remove(const LumObjectBase& argObject);

private:
    std::array<LumObjectBase*, CAPACITY> objects{};
    /// Kept beside the objects, because looking through each of them to its definition dominates a fall.
    std::array<std::uint8_t, CAPACITY> layers{};
    LumObjectGem* gem = nullptr;
    std::uint8_t count = 0;
    std::uint8_t numLocked = 0;
    bool covered = false;
};

}  // namespace Lumara
