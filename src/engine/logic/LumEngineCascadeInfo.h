#pragma once

#include "engine/level/LumLevelState.h"
#include "engine/logic/LumMatchGroup.h"

namespace Lumara {

/// The path of one object through a falling step.
struct LumObjectFallingInfo {
    LumObjectPtr objectFalling;
    bool objectSpawnedFromHopper = false;
    bool objectSpawnedDuringCascadeStep = false;
    /// One entry a move. A hopper object's first is the cell where it enters.
    std::vector<LumTimedPosition> positionAtTimeList;

    std::optional<Vector2Int> GetPositionAtTime(int argTime) const;
};

/// What entered one column in a falling step, in order.
struct LumColumnSpawns {
    int column = 0;
    LumObjectList objects;
};

/// What happened in one cascade step, each list in order, and the board as the step left it.
class LumEngineCascadeInfo {
public:
    std::vector<LumMatchGroup> allMatchGroups;
    std::vector<ApplyDamageData> allDamageInfo;
    std::vector<LumSpawnInfoPtr> allSpawnedObjectsInfo;
    std::vector<LumObjectFallingInfo> fallingObjectsInfo;
    std::vector<LumSpecialPtr> specialsActivated;
    /// Columns in the order of their first spawn.
    std::vector<LumColumnSpawns> objectsSpawnedFromHopper;
    /// The board that the step changes, normally a private copy.
    std::shared_ptr<LumLevelState> levelState;

    explicit LumEngineCascadeInfo(std::shared_ptr<LumLevelState> argLevelState)
        : levelState(std::move(argLevelState)) {}

    bool DidAnythingMatch() const { return !allMatchGroups.empty(); }
    bool DidAnythingGetDamaged() const { return !allDamageInfo.empty(); }
    bool DidAnyObjectsSpawn() const { return !allSpawnedObjectsInfo.empty(); }
    bool DidAnythingFall() const { return !fallingObjectsInfo.empty(); }
    bool DidAnySpecialsActivate() const { return !specialsActivated.empty(); }
    bool DidAnythingHappen() const {
        return DidAnythingMatch() || DidAnythingGetDamaged() || DidAnyObjectsSpawn() || DidAnythingFall() ||
               DidAnySpecialsActivate();
    }
    bool DidAnyMatchHappenAtPosition(Vector2Int argPosition) const;
    /// Forgets the step but keeps the board and the room of the lists, for a record that serves many steps in turn.
    void Clear();

    /// Whether an object of the board may hold a goal of its own. A step gives no object a new one, so once the board
    /// holds none it holds none until the step ends.
    bool MayBoardHoldSubGoals();
    /// The answer for a board, which holds for each copy of it until the first step on the copy ends.
    static bool MayBoardHoldSubGoals(const LumLevelState& argLevelState);
    /// Spares the look at the board when it is a fresh copy of a board whose answer is known. Clear forgets it.
    void KnowMayBoardHoldSubGoals(bool argMayHold) { mayHoldSubGoals = argMayHold; }

    /// By identity, not by ID.
    bool SpawnedObjectsContain(const LumObjectBase& argObject) const;
    LumObjectList GetAllSpawnedObjects() const;
    /// -1 when nothing fell.
    int GetMaxFallTimeStep() const;
    /// The falling records by their cells at a time step: lowest row first, then from the left, then those that do
    /// not move at that time.
    std::vector<const LumObjectFallingInfo*> SortFallingObjectListSortedByY(int argTime) const;

    /// Points the records at the objects with the same IDs in another board. Objects that the step created have no
    /// counterpart there and stay as they are.
    void RemapWithObjectsFromLevelByID(const LumLevelState& argLevelState);

private:
    /// Worked out on first use.
    std::optional<bool> mayHoldSubGoals;
};

using LumCascadeInfoPtr = std::shared_ptr<LumEngineCascadeInfo>;

}  // namespace Lumara
