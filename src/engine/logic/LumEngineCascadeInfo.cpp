/*
 * Holds the record of one cascade step and answers questions about it. The step is usually worked
 * out on a copy of a board, so its lists first point at the copy's objects;
 * RemapWithObjectsFromLevelByID then turns them, by instance ID, to the objects of the caller's
 * board. The board in levelState is not touched by that. The answer about goals held by objects is
 * cached for the length of one step.
 */
#include "engine/logic/LumEngineCascadeInfo.h"

#include "engine/level/LumDebugCheck.h"

namespace Lumara {
namespace {

/// Leaves the reference as it is when the objects hold no counterpart.
void Remap(LumObjectPtr& argReference, const LumObjectList& argObjects) {
    if (argReference) {
        if (LumObjectPtr counterpart =
                LumObjectBase::FindObjectInstanceWithID(argObjects, argReference->instanceID())) {
            argReference = std::move(counterpart);
        }
    }
}

// Unlike Remap, drops a gem that has no counterpart instead of keeping the old pointer, so a group
// can come out smaller than it was matched.
void RemapGems(LumMatchGroup& argGroup, const LumLevelState& argLevelState) {
    for (LumGemPtr& gem : argGroup.gemsInMatch) {
        const LumObjectPtr counterpart = argLevelState.GetObjectById(gem->instanceID());
        gem = counterpart ? counterpart->AsGem() : nullptr;
    }
    std::erase(argGroup.gemsInMatch, nullptr);
}

void RemapSpecials(std::vector<LumSpecialPtr>& argSpecials, const LumLevelState& argLevelState,
                   const LumObjectList& argSpawnedObjects) {
    for (LumSpecialPtr& special : argSpecials) {
        LumObjectPtr counterpart = argLevelState.GetObjectById(special->instanceID());
        if (!counterpart) {
            counterpart = LumObjectBase::FindObjectInstanceWithID(argSpawnedObjects, special->instanceID());
        }
        // The direction is read before the pointer is replaced, because it has to be carried from
        // the step's own object to the counterpart, which may hold another one.
        const bool isReversed = special->reverseArrowDirection();
        special = counterpart ? counterpart->AsSpecial() : nullptr;
        if (special) {
            special->SetReverseArrowDirection(isReversed);
        }
    }
    std::erase(argSpecials, nullptr);
}

}  // namespace

// Needs an entry for exactly this time: with entries at 3 and 5, asking for 4 gives nothing, not
// the cell of 3.
std::optional<Vector2Int> LumObjectFallingInfo::GetPositionAtTime(int argTime) const {
    const auto found = std::ranges::find(positionAtTimeList, argTime, &LumTimedPosition::time);
    return found == positionAtTimeList.end() ? std::nullopt : std::optional(found->position);
}

bool LumEngineCascadeInfo::DidAnyMatchHappenAtPosition(Vector2Int argPosition) const {
    return std::ranges::any_of(allMatchGroups, [argPosition](const LumMatchGroup& argGroup) {
        return argGroup.ContainsGemAtPosition(argPosition);
    });
}

void LumEngineCascadeInfo::Clear() {
    allMatchGroups.clear();
    allDamageInfo.clear();
    allSpawnedObjectsInfo.clear();
    fallingObjectsInfo.clear();
    specialsActivated.clear();
    objectsSpawnedFromHopper.clear();
    mayHoldSubGoals.reset();
}

bool LumEngineCascadeInfo::MayBoardHoldSubGoals() {
    if (!mayHoldSubGoals) {
        mayHoldSubGoals = MayBoardHoldSubGoals(*levelState);
    }
    // Checks only a cached false. A cached true may outlive the last such goal, which costs
    // needless work but no wrong result, since the answer is only that the board may hold one.
    LUM_DEBUG_CHECK(*mayHoldSubGoals || !MayBoardHoldSubGoals(*levelState),
                    "A board that was known to hold no goals of its pieces holds one");
    return *mayHoldSubGoals;
}

bool LumEngineCascadeInfo::MayBoardHoldSubGoals(const LumLevelState& argLevelState) {
    return std::ranges::any_of(argLevelState.levelObjects(),
                               [](const LumObjectPtr& argObject) { return argObject->subGoal().has_value(); });
}

bool LumEngineCascadeInfo::SpawnedObjectsContain(const LumObjectBase& argObject) const {
    return std::ranges::any_of(allSpawnedObjectsInfo, [&argObject](const LumSpawnInfoPtr& argSpawn) {
        return argSpawn->spawnedObject.get() == &argObject;
    });
}

LumObjectList LumEngineCascadeInfo::GetAllSpawnedObjects() const {
    LumObjectList spawned;
    std::ranges::transform(allSpawnedObjectsInfo, std::back_inserter(spawned), &LumObjectSpawnInfo::spawnedObject);
    return spawned;
}

int LumEngineCascadeInfo::GetMaxFallTimeStep() const {
    int latest = -1;
    for (const LumObjectFallingInfo& fall : fallingObjectsInfo) {
        for (const LumTimedPosition& step : fall.positionAtTimeList) {
            latest = std::max(latest, step.time);
        }
    }
    return latest;
}

std::vector<const LumObjectFallingInfo*> LumEngineCascadeInfo::SortFallingObjectListSortedByY(int argTime) const {
    std::vector<const LumObjectFallingInfo*> sorted;
    for (const LumObjectFallingInfo& fall : fallingObjectsInfo) {
        sorted.push_back(&fall);
    }
    // Rows count downwards, so negating y puts the lowest row first. Cells (2, 5) and (0, 4) get
    // the keys (-5, 2) and (-4, 0), and a record without an entry at this time gets (100, 0) and
    // goes last. Equal keys keep their recorded order. The pointers lead into fallingObjectsInfo
    // and hold only until that list changes.
    std::ranges::stable_sort(sorted, {}, [argTime](const LumObjectFallingInfo* argFall) {
        const Vector2Int farAbove{0, -100};
        const Vector2Int cell = argFall->GetPositionAtTime(argTime).value_or(farAbove);
        return std::pair(-cell.y, cell.x);
    });
    return sorted;
}

void LumEngineCascadeInfo::RemapWithObjectsFromLevelByID(const LumLevelState& argLevelState) {
    const LumObjectList& liveObjects = argLevelState.levelObjects();
    // Gathered before the last loop below redirects the spawn records, so the lookups for falls
    // and specials work on the objects as the step made them.
    const LumObjectList spawnedObjects = GetAllSpawnedObjects();
    for (LumMatchGroup& group : allMatchGroups) {
        RemapGems(group, argLevelState);
    }
    for (ApplyDamageData& damage : allDamageInfo) {
        Remap(damage.sourceObject, liveObjects);
        Remap(damage.targetObject, liveObjects);
    }
    for (LumObjectFallingInfo& fall : fallingObjectsInfo) {
        // Hopper objects entered during the step, so they keep their pointers. An object spawned
        // by the step is looked up among the spawned ones, and anything else on the given board.
        if (!fall.objectSpawnedFromHopper) {
            Remap(fall.objectFalling, fall.objectSpawnedDuringCascadeStep ? spawnedObjects : liveObjects);
        }
    }
    RemapSpecials(specialsActivated, argLevelState, spawnedObjects);
    for (const LumSpawnInfoPtr& spawn : allSpawnedObjectsInfo) {
        Remap(spawn->spawnedObject, liveObjects);
        Remap(spawn->sourceObject, liveObjects);
    }
}

}  // namespace Lumara
