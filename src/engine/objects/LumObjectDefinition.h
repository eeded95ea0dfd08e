#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/LumEngineConstants.h"
#include "engine/LumEngineTypes.h"
#include "engine/records/ILumSerializable.h"

namespace Lumara {

constexpr int GetWidthForSize(LumObjectSize argSize) {
    using enum LumObjectSize;
    return argSize == _3x3 ? 3 : argSize == _2x1 || argSize == _2x2 ? 2 : 1;
}

constexpr int GetHeightForSize(LumObjectSize argSize) {
    using enum LumObjectSize;
    return argSize == _3x3 ? 3 : argSize == _1x2 || argSize == _2x2 ? 2 : 1;
}

/// One kind of board object, shared by all objects of that kind. A kind with several hit points is a chain of
/// definitions, one an HP tier: an object keeps its top definition, and the tier of its current HP rules its damage.
struct LumObjectDefinition {
    static constexpr std::array VINE_IDS{151, 152, 153};
    static constexpr std::array TALL_VINE_IDS{1051, 1052, 1053};
    static constexpr std::array LOCK_IDS{902, 903};
    static constexpr int KEY_ID = 901;
    static constexpr int OPEN_IRON_CHEST_ID = LumEngineConstants::IRON_CHEST_OPEN_KEY;

    // The fields that rules read come first, to share as few cache lines as they can; the texts follow.
    int uniqueKey = -1;
    LumObjectCategory category = LumObjectCategory::Invalid;
    /// The LumSpecialType of a special.
    int subtype = -1;
    LumLevelLayer layer = LumLevelLayer::Invalid;
    LumObjectSize size = LumObjectSize::_1x1;
    int colorIndex = -1;
    int startHP = 1;
    /// Stored only; no rule reads it.
    bool attach = false;
    bool swap = false;
    /// Nothing falls into or out of its cells, and they take no part in swaps.
    bool locked = false;
    bool dropOffBottom = false;
    bool damagedByNeighborAnyColor = false;
    bool damagedByNeighborWithColor = false;
    bool damagedByTileMatchAnyColor = false;
    bool damagedByTileMatchWithColor = false;
    bool damagedBySpecials = false;
    /// It holds one colour a hit point, and each hit removes one.
    bool containsColorsEqualToHp = false;
    bool onDamageReduceHP = true;
    int onDamageNextObjectInHPTier = -1;
    bool onDestroyedReplaceWithNewObject = false;
    LumObjectGoalTrackingMethod goalTrackingMethod = LumObjectGoalTrackingMethod::Normal;
    /// Overrides the key of the lowest tier as objectiveUniqueKey() when it is 0 or more.
    int storedObjectiveUniqueKey = -1;
    bool onClearSpawnObjects = false;
    /// How many it spawns when it drops off the bottom; destroyed by damage, it always spawns one.
    int onClearSpawnObjectsCount = 0;
    /// A special that replaces it goes off at once.
    bool onClearTriggerSpawnedSpecials = false;
    std::string description;
    /// Candidate keys, separated by blanks.
    std::string onDestroyedReplaceWithNewObjectIDList;
    std::string onClearSpawnObjectsIDList;

    bool damagedByNeighbor() const { return damagedByNeighborAnyColor || damagedByNeighborWithColor; }
    bool damagedByTileMatch() const { return damagedByTileMatchAnyColor || damagedByTileMatchWithColor; }
    bool damagedByMatches() const { return damagedByNeighbor() || damagedByTileMatch(); }
    bool destructible() const { return damagedByMatches() || damagedBySpecials; }
    /// Matches damage this tier only when they have one of the obstacle's colours.
    bool isTinted() const { return damagedByNeighborWithColor || damagedByTileMatchWithColor; }
    bool isVine() const { return LumEngineConstants::IsKeyIn(uniqueKey, VINE_IDS); }
    bool isTallVine() const { return LumEngineConstants::IsKeyIn(uniqueKey, TALL_VINE_IDS); }
    bool isKey() const { return uniqueKey == KEY_ID; }
    bool isLock() const { return LumEngineConstants::IsKeyIn(uniqueKey, LOCK_IDS); }
    bool fallingObjective() const { return dropOffBottom || isKey(); }
    bool containsColors() const { return containsColorsEqualToHp || uniqueKey == OPEN_IRON_CHEST_ID; }
    bool isEdgeBlockingDrawbar() const { return uniqueKey == LumEngineConstants::EDGE_BLOCKING_DRAWBAR_KEY; }
    bool isSpawningMachine() const {
        return LumEngineConstants::IsKeyIn(uniqueKey, LumEngineConstants::SPAWNING_MACHINE_KEYS);
    }

    /// The key that goals count this kind under.
    int objectiveUniqueKey() const {
        if (storedObjectiveUniqueKey >= 0) {
            return storedObjectiveUniqueKey;
        }
        const LumObjectDefinition& lowest = GetLowestTier();
        return lowest.storedObjectiveUniqueKey >= 0 ? lowest.storedObjectiveUniqueKey : lowest.uniqueKey;
    }

    /// The tier for an HP at or below this one's, or the lowest that the chain reaches.
    const LumObjectDefinition& GetDefinitionForObjectLowerInHPTier(int argHP) const {
        // Damage and goals ask this of every object they touch, and most are at their top tier.
        return startHP <= argHP ? *this : argHP == 1 ? RememberLowestTier() : FindTierBelow(argHP);
    }
    /// The tier for one hit point.
    const LumObjectDefinition& GetLowestTier() const { return startHP <= 1 ? *this : RememberLowestTier(); }
    /// Null for the top tier.
    const LumObjectDefinition* GetDefinitionForOneHigherHP() const;
    const LumObjectDefinition& GetDefinitionForObjectInHPTier(int argHP) const;
    bool IsAnyHPTierColored() const;

    /// The two lists of candidates as numbers; a piece that is no number reads as 0.
    std::vector<int> GetReplacementKeys() const;
    std::vector<int> GetOnClearSpawnKeys() const;
    /// Prefers objects that are not goals of the level. -1 for an empty list.
    int GetRandomReplaceObjectIDOnDestroy(const LumLevelState& argLevelState) const;
    /// -1 for an empty list.
    int GetRandomSpawnObjectIDOnClear() const;

    void SaveData(Json& argDict) const;
    void LoadData(const Json& argDict);

    /// The lowest tier as the library in use had it, which goals and damage ask for all the time. A copy of the
    /// definition works it out again.
    struct LowestTierMemo {
        const LumObjectDefinition* tier = nullptr;
        /// LumObjectDefinitionLibrary::NumChanges() at the time.
        std::uint64_t libraryChanges = 0;

        LowestTierMemo() = default;
        LowestTierMemo(const LowestTierMemo&) {}
        LowestTierMemo& operator=(const LowestTierMemo&) {
            tier = nullptr;
            return *this;
        }
    };
    mutable LowestTierMemo lowestTierMemo;

private:
    const LumObjectDefinition& RememberLowestTier() const;
    const LumObjectDefinition& FindTierBelow(int argHP) const;
};

}  // namespace Lumara
