/*
 * Walks the hit point tiers of a kind of board object, picks the keys of what replaces it or
 * spawns from it, and reads and writes its record. A definition names its next lower tier by key,
 * so a step down is a lookup in the library in use and a step up is a search through its list.
 * Without a library in use such steps throw std::logic_error. The lowest tier is remembered in
 * each definition until the library's change count moves.
 */
#include "engine/objects/LumObjectDefinition.h"

#include "core/collections/ListExtensions.h"
#include "core/util/StringExtensions.h"
#include "engine/level/LumDebugCheck.h"
#include "engine/logic/LumEngineLogic.h"
#include "engine/objects/LumObjectDefinitionLibrary.h"
#include "engine/records/LumEngineExtensions.h"
#include "platform/base/Strings.h"

namespace Lumara {
namespace {

/// Ends the walk along a chain of tiers that runs in a circle.
constexpr int MAX_TIER_LINKS = 102;

std::vector<int> ParseKeys(std::string_view argList) {
    std::vector<int> keys;
    for (const std::string& piece : Strings::Split(argList, ' ', Strings::Empties::Drop)) {
        keys.push_back(StringExtensions::ToInt32(piece));
    }
    return keys;
}

int SelectKey(const std::vector<int>& argKeys) {
    return argKeys.empty() ? -1 : ListExtensions::SelectRandom(argKeys);
}

// Saving and loading share this list, so a field is written and read under the same name.
// Definition is const when saving and mutable when loading.
template <class Definition, class Visit>
void VisitRecord(Definition& argDefinition, Visit argVisit) {
    argVisit("UNIQUE_KEY", argDefinition.uniqueKey);
    argVisit("DESCRIPTION", argDefinition.description);
    argVisit("CATEGORY", argDefinition.category);
    argVisit("SUBTYPE", argDefinition.subtype);
    argVisit("LAYER", argDefinition.layer);
    argVisit("SIZE", argDefinition.size);
    argVisit("COLOR_INDEX", argDefinition.colorIndex);
    argVisit("START_HP", argDefinition.startHP);
    argVisit("ATTACH", argDefinition.attach);
    argVisit("SWAP", argDefinition.swap);
    argVisit("LOCKED", argDefinition.locked);
    argVisit("DROP_OFF_BOTTOM", argDefinition.dropOffBottom);
    argVisit("DAMAGED_BY_NEIGHBOR_ANY_COLOR", argDefinition.damagedByNeighborAnyColor);
    argVisit("DAMAGED_BY_NEIGHBOR_WITH_COLOR", argDefinition.damagedByNeighborWithColor);
    argVisit("DAMAGED_BY_TILE_MATCH_ANY_COLOR", argDefinition.damagedByTileMatchAnyColor);
    argVisit("DAMAGED_BY_TILE_MATCH_WITH_COLOR", argDefinition.damagedByTileMatchWithColor);
    argVisit("DAMAGED_BY_SPECIALS", argDefinition.damagedBySpecials);
    argVisit("CONTAINS_COLORS_EQUAL_TO_HP", argDefinition.containsColorsEqualToHp);
    argVisit("ON_DAMAGE_REDUCE_HP", argDefinition.onDamageReduceHP);
    argVisit("ON_DAMAGE_NEXT_IN_HP_TIER", argDefinition.onDamageNextObjectInHPTier);
    argVisit("ON_DESTROYED_REPLACE_WITH_NEW", argDefinition.onDestroyedReplaceWithNewObject);
    argVisit("ON_DESTROYED_REPLACE_WITH_ID_LIST", argDefinition.onDestroyedReplaceWithNewObjectIDList);
    argVisit("GOAL_TRACKING_METHOD", argDefinition.goalTrackingMethod);
    argVisit("OBJECTIVE_UNIQUE_KEY", argDefinition.storedObjectiveUniqueKey);
    argVisit("ON_CLEAR_SPAWN_OBJECTS", argDefinition.onClearSpawnObjects);
    argVisit("ON_CLEAR_SPAWN_OBJECTS_COUNT", argDefinition.onClearSpawnObjectsCount);
    argVisit("ON_CLEAR_SPAWN_OBJECTS_ID_LIST", argDefinition.onClearSpawnObjectsIDList);
    argVisit("ON_CLEAR_TRIGGER_SPAWNED_SPECIALS", argDefinition.onClearTriggerSpawnedSpecials);
}

}  // namespace

// A new or copied memo has a null tier and is filled on first use. Later calls only compare change
// counts, until an entry is indexed or a library is put in use.
const LumObjectDefinition& LumObjectDefinition::RememberLowestTier() const {
    const std::uint64_t libraryChanges = LumObjectDefinitionLibrary::NumChanges();
    if (!lowestTierMemo.tier || lowestTierMemo.libraryChanges != libraryChanges) {
        lowestTierMemo.tier = &FindTierBelow(1);
        lowestTierMemo.libraryChanges = libraryChanges;
    }
    // The memo holds while the library counts every change that it sees; a definition changed in place goes uncounted.
    LUM_DEBUG_CHECK(lowestTierMemo.tier == &FindTierBelow(1),
                    "A definition's lowest tier changed without a change to the library");
    return *lowestTierMemo.tier;
}

// With tiers of 5, 3 and 1 hit points, asking the first for 4 steps to 3 and stops there. A key
// that finds nothing ends the walk early, so the result can still have a startHP above argHP.
const LumObjectDefinition& LumObjectDefinition::FindTierBelow(int argHP) const {
    const LumObjectDefinition* tier = this;
    for (int link = 0; link < MAX_TIER_LINKS && tier->startHP > argHP; ++link) {
        const LumObjectDefinition* lower =
            LumObjectDefinitionLibrary::Current().FindDefinitionForKey(tier->onDamageNextObjectInHPTier);
        if (!lower) {
            break;
        }
        tier = lower;
    }
    return *tier;
}

// Searches the whole list for a definition that names this one as its next tier. If two do, the
// first in list order wins.
const LumObjectDefinition* LumObjectDefinition::GetDefinitionForOneHigherHP() const {
    for (const auto& data : LumObjectDefinitionLibrary::Current().objectDataList()) {
        if (data->definition.onDamageNextObjectInHPTier == uniqueKey) {
            return &data->definition;
        }
    }
    return nullptr;
}

// Climbs to the first tier with at least argHP, or to the top of the chain. When argHP is below
// startHP the loop does nothing and the downward walk answers. Gaps depend on the starting point:
// with tiers of 1 and 3, asking for 2 gives 3 from the lower one and 1 from the upper.
const LumObjectDefinition& LumObjectDefinition::GetDefinitionForObjectInHPTier(int argHP) const {
    const LumObjectDefinition* tier = this;
    for (int link = 0; link < MAX_TIER_LINKS && tier->startHP < argHP; ++link) {
        const LumObjectDefinition* higher = tier->GetDefinitionForOneHigherHP();
        if (!higher) {
            break;
        }
        tier = higher;
    }
    return argHP < startHP ? GetDefinitionForObjectLowerInHPTier(argHP) : *tier;
}

// Covers this tier and those below it, not the ones above. A startHP below 1 gives false without
// looking at any tier.
bool LumObjectDefinition::IsAnyHPTierColored() const {
    for (int hp = startHP; hp >= 1; --hp) {
        if (GetDefinitionForObjectLowerInHPTier(hp).isTinted()) {
            return true;
        }
    }
    return false;
}

std::vector<int> LumObjectDefinition::GetReplacementKeys() const {
    return ParseKeys(onDestroyedReplaceWithNewObjectIDList);
}

std::vector<int> LumObjectDefinition::GetOnClearSpawnKeys() const {
    return ParseKeys(onClearSpawnObjectsIDList);
}

int LumObjectDefinition::GetRandomReplaceObjectIDOnDestroy(const LumLevelState& argLevelState) const {
    const std::vector<LumLevelGoal> goals =
        argLevelState.levelGoals.empty()
            ? LumEngineLogic::GetGeneratedLevelObjectivesForForLevelState(argLevelState, nullptr, true)
            : argLevelState.levelGoals;
    const std::vector<int> candidates = GetReplacementKeys();
    std::vector<int> preferred = candidates;
    // Goals are compared by objective key, so a candidate with several hit points is also matched
    // by a goal that counts its lowest tier. Keys that the library does not know are dropped here
    // too.
    std::erase_if(preferred, [&goals](int argKey) {
        const LumObjectDefinition* candidate = LumObjectDefinitionLibrary::Current().FindDefinitionForKey(argKey);
        return !candidate || std::ranges::count(goals, candidate->objectiveUniqueKey(),
                                                &LumLevelGoal::objectToClearDefinitionKey) > 0;
    });
    // With candidates 5 and 6 and a goal for 5, only 6 is left to choose. If both are goals, the
    // choice is between both again, and this fallback list can hold unknown keys.
    return SelectKey(preferred.empty() ? candidates : preferred);
}

int LumObjectDefinition::GetRandomSpawnObjectIDOnClear() const {
    return SelectKey(GetOnClearSpawnKeys());
}

void LumObjectDefinition::SaveData(Json& argDict) const {
    VisitRecord(*this, [&](const char* argKey, const auto& argField) {
        LumEngineExtensions::WriteField(argDict, argKey, argField);
    });
}

// Does not raise the library's change count. Loading into a definition that a library already
// holds must be followed by a rebuild of its lookups, or remembered tiers and keys go stale.
void LumObjectDefinition::LoadData(const Json& argDict) {
    VisitRecord(*this,
                [&](const char* argKey, auto& argField) { LumEngineExtensions::ReadField(argDict, argKey, argField); });
}

}  // namespace Lumara
