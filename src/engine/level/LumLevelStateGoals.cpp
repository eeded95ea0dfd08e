#include "core/collections/ListExtensions.h"
#include "engine/level/LumLevelState.h"
#include "engine/objects/LumObjectDefinitionLibrary.h"

namespace Lumara {
namespace {

const LumObjectDefinition* FindDefinition(int argKey) {
    return LumObjectDefinitionLibrary::Current().FindDefinitionForKey(argKey);
}

/// The index of the first goal that counts objects of the kind, or -1.
int FindGoalIndex(const std::vector<LumLevelGoal>& argGoals, const LumObjectDefinition& argDefinition) {
    const int objective = argDefinition.objectiveUniqueKey();
    for (int i = 0; i < std::ssize(argGoals); ++i) {
        const LumObjectDefinition* wanted = FindDefinition(argGoals[i].objectToClearDefinitionKey);
        if (wanted && wanted->objectiveUniqueKey() == objective) {
            return i;
        }
    }
    return -1;
}

/// Objects that leave something useful behind weigh double, so that hints favour them.
int GetWorkWeight(const LumObjectDefinition& argDefinition) {
    const bool leavesSomething = argDefinition.onClearSpawnObjects || argDefinition.onDestroyedReplaceWithNewObject;
    const bool mayBeBad = argDefinition.uniqueKey == LumEngineConstants::BAD_BOX_KEY ||
                          argDefinition.uniqueKey == LumEngineConstants::MYSTERY_BOX_KEY;
    return leavesSomething && !mayBeBad ? 2 : 1;
}

/// The work left on a board, and the objectives whose goals the obstacles' work replaces in the estimate.
struct WorkLeft {
    int total = 0;
    std::vector<int>& objectivesOnBoard;

    void Add(int argAmount, int argObjective) {
        total += argAmount;
        if (!ListExtensions::Contains(objectivesOnBoard, argObjective)) {
            objectivesOnBoard.push_back(argObjective);
        }
    }
};

/// What the obstacles of one kind count for against the goals of a board.
struct KindOfWork {
    const LumObjectDefinition* definition = nullptr;
    bool counts = false;
    /// The objective whose goal they stand for, when they count.
    int objective = -1;
    int weight = 1;
};

/// The kinds of obstacle met in one count. A board holds few kinds and many obstacles of each, whose chains of tiers
/// are then followed once.
class KindsOfWork {
public:
    /// The list is scratch space.
    KindsOfWork(const std::vector<int>& argWantedKeys, std::vector<KindOfWork>& argKinds)
        : wantedKeys(argWantedKeys), kinds(argKinds) {
        kinds.clear();
    }

    const KindOfWork& For(const LumObjectDefinition& argDefinition) {
        for (const KindOfWork& known : kinds) {
            if (known.definition == &argDefinition) {
                return known;
            }
        }
        KindOfWork& kind = kinds.emplace_back(&argDefinition);
        const LumObjectDefinition& lowest = argDefinition.GetDefinitionForObjectLowerInHPTier(1);
        if (lowest.category == LumObjectCategory::Obstacle) {
            kind.objective = lowest.objectiveUniqueKey();
            kind.counts = ListExtensions::Contains(wantedKeys, kind.objective);
            kind.weight = GetWorkWeight(argDefinition);
        }
        return kind;
    }

private:
    const std::vector<int>& wantedKeys;
    std::vector<KindOfWork>& kinds;
};

/// An obstacle's share of the work left, as if it stood at the cell, which matters only for one that leaves through
/// the bottom.
void AddWorkFor(const LumObjectBase& argObject, Vector2Int argCell, const LumLevelState& argLevelState,
                KindsOfWork& argKinds, WorkLeft& argWork) {
    const LumObjectDefinition& definition = *argObject.definition();
    if (LumEngineConstants::IsCardBoxXKey(definition.uniqueKey)) {
        if (const LumObjectDefinition* replacement =
                FindDefinition(argObject.onDestroyedReplacementObjectUniqueKey())) {
            argWork.Add(replacement->startHP + 1, replacement->objectiveUniqueKey());
        }
        return;
    }
    if (definition.uniqueKey == LumEngineConstants::MINI_CARD_PACK_KEY) {
        return;
    }
    if (definition.uniqueKey == LumEngineConstants::CASTLE_GATE_KEY) {
        argWork.total += argObject.subGoal() ? argObject.subGoal()->remainingClears() : 0;
        return;
    }
    if (const KindOfWork& kind = argKinds.For(definition); kind.counts) {
        const int amount =
            definition.dropOffBottom ? argLevelState.GetDropOffPointY(argCell.x) - argCell.y : argObject.hp();
        argWork.Add(kind.weight * amount, kind.objective);
    }
}

/// The lowest tiers of the goals' kinds, into the list; returns the clears left of the goals that count gems.
int CollectWantedKeys(const std::vector<LumLevelGoal>& argGoals, std::vector<int>& argWantedKeys) {
    int gemClears = 0;
    argWantedKeys.clear();
    for (const LumLevelGoal& goal : argGoals) {
        if (const LumObjectDefinition* wanted = FindDefinition(goal.objectToClearDefinitionKey)) {
            argWantedKeys.push_back(wanted->GetDefinitionForObjectLowerInHPTier(1).uniqueKey);
            if (wanted->category == LumObjectCategory::Gem ||
                wanted->uniqueKey == LumEngineConstants::MINI_CARD_PACK_KEY) {
                gemClears += goal.remainingClears();
            }
        }
    }
    return gemClears;
}

/// Room for the lists of one count of the work left. Hint searches count it for every move they try, so the lists
/// keep their room between calls; they reset with the other statics.
struct WorkLists {
    std::vector<int> wantedKeys;
    std::vector<int> objectives;
    std::vector<KindOfWork> kindsMet;
};
Static<WorkLists> listsForBoard;
Static<WorkLists> listsForObject;

}  // namespace

const LumLevelGoal* LumLevelState::GetGoalForObjectDefinition(const LumObjectDefinition& argObjectDefinition) const {
    const int index = FindGoalIndex(levelGoals, argObjectDefinition);
    return index < 0 ? nullptr : &levelGoals[index];
}

const LumLevelGoal* LumLevelState::GetGoalWithKey(int argKey) const {
    const auto found = std::ranges::find(levelGoals, argKey, &LumLevelGoal::objectToClearDefinitionKey);
    return found == levelGoals.end() ? nullptr : &*found;
}

LumObjectList LumLevelState::GetGoalsAt(Vector2Int argCoords) const {
    LumObjectList found = GetObjectsAt(argCoords);
    std::erase_if(found, [this](const LumObjectPtr& argObject) { return !GetGoalForObject(*argObject); });
    return found;
}

void LumLevelState::UpdateLevelGoalClearCount(const LumObjectDefinition& argTargetObjectDefinition) {
    if (const int index = FindGoalIndex(levelGoals, argTargetObjectDefinition); index >= 0) {
        ++levelGoals[index].numClearsCount;
    }
}

void LumLevelState::UpdateLevelSubGoalClearCount(const LumObjectBase& argTargetObject) {
    for (const LumObjectPtr& object : Objects()) {
        if (object->subGoal() &&
            object->subGoal()->objectToClearDefinitionKey == argTargetObject.definition()->uniqueKey) {
            object->CountSubGoalClear();
        }
    }
}

void LumLevelState::AttemptToProgressGoalsForObjectDamaged(const LumObjectBase& argObjectDamaged) {
    const LumObjectDefinition& definition = *argObjectDamaged.definition();
    const bool countsEveryHit = definition.goalTrackingMethod == LumObjectGoalTrackingMethod::UseTotalHP &&
                                !argObjectDamaged.HasPendingReplacement();
    if (countsEveryHit || definition.uniqueKey == LumEngineConstants::MINI_CARD_PACK_KEY) {
        UpdateLevelGoalClearCount(definition);
    }
}

void LumLevelState::AttemptToProgressGoalsForObjectCleared(const LumObjectBase& argObjectCleared,
                                                           bool argMayHoldSubGoals) {
    const LumObjectDefinition* replacement =
        argObjectCleared.HasPendingReplacement()
            ? FindDefinition(argObjectCleared.onDestroyedReplacementObjectUniqueKey())
            : nullptr;
    // An object that turns into another of the same objective has not really gone.
    if (replacement && replacement->objectiveUniqueKey() == argObjectCleared.definition()->objectiveUniqueKey()) {
        if (replacement->goalTrackingMethod == LumObjectGoalTrackingMethod::UseTotalHP) {
            AttemptToProgressGoalsForObjectDamaged(argObjectCleared);
        }
        return;
    }
    UpdateLevelGoalClearCount(*argObjectCleared.definition());
    if (argMayHoldSubGoals) {
        UpdateLevelSubGoalClearCount(argObjectCleared);
    }
}

bool LumLevelState::AreAllLevelGoalsComplete() const {
    return std::ranges::all_of(levelGoals, &LumLevelGoal::isComplete);
}

int LumLevelState::GetNumLevelGoalValuesRemaining() const {
    auto& [wantedKeys, objectivesOnBoard, kindsMet] = *listsForBoard;
    objectivesOnBoard.clear();
    WorkLeft work{.objectivesOnBoard = objectivesOnBoard};
    work.total += CollectWantedKeys(levelGoals, wantedKeys);

    KindsOfWork kinds(wantedKeys, kindsMet);
    // Most obstacles of a board are of one of the two kinds last met: once a kind's objective is noted, their share is
    // only their amount.
    std::array<KindOfWork, 2> lastKinds;
    for (const LumObjectPtr& object : Objects()) {
        if (!object->IsObstacle()) {
            continue;
        }
        const LumObjectDefinition* definition = object->definition();
        const KindOfWork* known = definition == lastKinds[0].definition   ? &lastKinds[0]
                                  : definition == lastKinds[1].definition ? &lastKinds[1]
                                                                          : nullptr;
        if (known) {
            if (known->counts) {
                work.total += known->weight * (definition->dropOffBottom
                                                   ? GetDropOffPointY(object->position().x) - object->position().y
                                                   : object->hp());
            }
            continue;
        }
        AddWorkFor(*object, object->position(), *this, kinds, work);
        const int key = definition->uniqueKey;
        if (!LumEngineConstants::IsCardBoxXKey(key) && key != LumEngineConstants::MINI_CARD_PACK_KEY &&
            key != LumEngineConstants::CASTLE_GATE_KEY) {
            lastKinds[1] = lastKinds[0];
            lastKinds[0] = kinds.For(*definition);
        }
    }

    for (const LumLevelGoal& goal : levelGoals) {
        if (!ListExtensions::Contains(objectivesOnBoard, goal.objectToClearDefinitionKey)) {
            work.total += goal.remainingClears();
        }
    }
    return work.total;
}

int LumLevelState::GetLevelGoalValuesOfObjectAt(const LumObjectBase& argObject, Vector2Int argCell) const {
    if (!argObject.IsObstacle()) {
        return 0;
    }
    auto& [wantedKeys, objectives, kindsMet] = *listsForObject;
    CollectWantedKeys(levelGoals, wantedKeys);
    objectives.clear();
    WorkLeft work{.objectivesOnBoard = objectives};
    KindsOfWork kinds(wantedKeys, kindsMet);
    AddWorkFor(argObject, argCell, *this, kinds, work);
    return work.total;
}

}  // namespace Lumara
