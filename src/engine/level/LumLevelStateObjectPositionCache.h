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

    /// In the order they arrived.
    template <class Action>
    void ForEachObject(Action argAction) const {
        for (LumObjectBase* object : cacheObjects()) {
            argAction(*object);
        }
    }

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

    /// Whether an object of the layer covers the cell.
    bool HasLayer(LumLevelLayer argLayer) const { return (layersPresent & LayerBit(argLayer)) != 0; }
    /// A Base object and nothing on the layers above it.
    bool HasBaseUncovered() const {
        return (layersPresent & (LayerBit(LumLevelLayer::Base) | LayerBit(LumLevelLayer::Overlay) |
                                 LayerBit(LumLevelLayer::Cover))) == LayerBit(LumLevelLayer::Base);
    }

    LumObjectBase* OnLayer(LumLevelLayer argLayer) const {
        for (int i = 0; i < count; ++i) {
            if (layers[i] == static_cast<std::uint8_t>(argLayer)) {
                return objects[i];
            }
        }
        return nullptr;
    }

    bool Lists(const LumObjectBase& argObject) const { return std::ranges::count(cacheObjects(), &argObject) > 0; }

    /// Throws std::length_error when the cell is full.
    void Add(LumObjectBase& argObject);
    /// Add for an object that the cell does not list, given what the cell keeps of its definition.
    void AddUnlisted(LumObjectBase& argObject, LumLevelLayer argLayer, bool argLocked, bool argIsGem) {
        if (count == CAPACITY) {
            ThrowFull();
        }
        layers[count] = static_cast<std::uint8_t>(argLayer);
        objects[count++] = &argObject;
        layersPresent |= LayerBit(argLayer);
        numLocked += argLocked ? 1 : 0;
        if (argIsGem) {
            gem = static_cast<LumObjectGem*>(&argObject);
        }
        covered = covered || argLayer == LumLevelLayer::Cover;
    }
    /// Lists nothing, as an empty cell does, without clearing the room beyond the count.
    void Clear() {
        gem = nullptr;
        count = 0;
        numLocked = 0;
        layersPresent = 0;
        covered = false;
    }
    /// False when the object is not listed.
    bool Remove(const LumObjectBase& argObject);
    /// Alike in every member, the room beyond the count too.
    bool operator==(const LumLevelStateObjectPositionCache&) const = default;

private:
    [[noreturn]] static void ThrowFull();

    /// One bit a layer, for the layers as the list below keeps them.
    static constexpr std::uint8_t LayerBit(LumLevelLayer argLayer) {
        const auto layer = static_cast<std::uint8_t>(argLayer);
        return layer < 8 ? static_cast<std::uint8_t>(1U << layer) : 0;
    }

    std::array<LumObjectBase*, CAPACITY> objects{};
    /// Kept beside the objects, because looking through each of them to its definition dominates a fall.
    std::array<std::uint8_t, CAPACITY> layers{};
    LumObjectGem* gem = nullptr;
    std::uint8_t count = 0;
    std::uint8_t numLocked = 0;
    /// The layers of the listed objects, which spares the scan when a layer is absent.
    std::uint8_t layersPresent = 0;
    bool covered = false;
};

}  // namespace Lumara
