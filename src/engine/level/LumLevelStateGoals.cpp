#include <span>

#include "core/collections/ListExtensions.h"
#include "engine/level/LumLevelState.h"
#include "engine/objects/LumObjectDefinitionLibrary.h"

namespace Lumara {
namespace {

const LumObjectDefinition* FindDefinition(int argKey) {
    return LumObjectDefinitionLibrary::Current().FindDefinitionForKey(argKey);
}

/// What one goal counts, as the library in use has it.
struct GoalKind {
    int key = -1;
    /// False for a key that the library does not know, which counts nothing.
    bool isKnown = false;
    int objective = -1;
    /// The key of the lowest tier of the goal's kind.
    int lowestKey = -1;
    /// The goal counts gems, or mini card packs, which the work left counts as clears.
    bool countsClears = false;
};

/// The kinds of a list of goals. Every clear asks which goal counts it and every count of the work left asks what the
/// goals want, far more often than the goals or the library change: the kinds are kept while the goals' keys and the
/// library stay the same.
class GoalKinds {
public:
    std::span<const GoalKind> For(const std::vector<LumLevelGoal>& argGoals) {
        if (!IsFor(argGoals)) {
            Learn(argGoals);
        }
        return kinds;
    }

private:
    bool IsFor(const std::vector<LumLevelGoal>& argGoals) const {
        if (argGoals.size() != kinds.size() || libraryChanges != LumObjectDefinitionLibrary::NumChanges()) {
            return false;
        }
        for (std::size_t i = 0; i < kinds.size(); ++i) {
            if (kinds[i].key != argGoals[i].objectToClearDefinitionKey) {
                return false;
            }
        }
        return true;
    }

    void Learn(const std::vector<LumLevelGoal>& argGoals) {
        kinds.clear();
        for (const LumLevelGoal& goal : argGoals) {
            GoalKind& kind = kinds.emplace_back(goal.objectToClearDefinitionKey);
            if (const LumObjectDefinition* wanted = FindDefinition(goal.objectToClearDefinitionKey)) {
                kind.isKnown = true;
                kind.objective = wanted->objectiveUniqueKey();
                kind.lowestKey = wanted->GetDefinitionForObjectLowerInHPTier(1).uniqueKey;
                kind.countsClears = wanted->category == LumObjectCategory::Gem ||
                                    wanted->uniqueKey == LumEngineConstants::MINI_CARD_PACK_KEY;
            }
        }
        libraryChanges = LumObjectDefinitionLibrary::NumChanges();
    }

    std::vector<GoalKind> kinds;
    std::uint64_t libraryChanges = 0;
};
Static<GoalKinds> goalKinds;

/// The index of the first goal that counts objects of the kind, or -1.
int FindGoalIndex(const std::vector<LumLevelGoal>& argGoals, const LumObjectDefinition& argDefinition) {
    const int objective = argDefinition.objectiveUniqueKey();
    const std::span<const GoalKind> kinds = goalKinds->For(argGoals);
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        if (kinds[i].isKnown && kinds[i].objective == objective) {
            return static_cast<int>(i);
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
        Note(argObjective);
    }
    void Note(int argObjective) {
        if (!ListExtensions::Contains(objectivesOnBoard, argObjective)) {
            objectivesOnBoard.push_back(argObjective);
        }
    }
};

/// What the obstacles of one kind count for against the goals of a board.
struct KindOfWork {
    /// The kinds whose work is not their hit points or their way down.
    enum class Role : std::uint8_t { Plain, CardBox, MiniCardPack, CastleGate };

    const LumObjectDefinition* definition = nullptr;
    Role role = Role::Plain;
    bool counts = false;
    /// The objective whose goal they stand for, when they count.
    int objective = -1;
    int weight = 1;
    /// The objective is among those on the board already, which spares the look for it.
    bool isObjectiveNoted = false;
};

/// The kinds of obstacle met in counts for the same wanted keys. A board holds few kinds and many obstacles of each,
/// whose chains of tiers are then followed once, and the boards of a search hold the same kinds.
struct KindsMet {
    std::vector<KindOfWork> kinds;
    /// What they were worked out for.
    std::vector<int> wantedKeys;
    std::uint64_t libraryChanges = 0;
};

class KindsOfWork {
public:
    /// The kinds met are kept for the next count with the same wanted keys.
    KindsOfWork(const std::vector<int>& argWantedKeys, KindsMet& argMet)
        : wantedKeys(argWantedKeys), kinds(argMet.kinds) {
        if (argMet.wantedKeys != argWantedKeys || argMet.libraryChanges != LumObjectDefinitionLibrary::NumChanges()) {
            kinds.clear();
            argMet.wantedKeys = argWantedKeys;
            argMet.libraryChanges = LumObjectDefinitionLibrary::NumChanges();
        }
        for (KindOfWork& kind : kinds) {
            kind.isObjectiveNoted = false;
        }
    }

    KindOfWork& For(const LumObjectDefinition& argDefinition) {
        // The obstacles of a kind mostly stand together in the board's list.
        if (last && last->definition == &argDefinition) {
            return *last;
        }
        last = &Find(argDefinition);
        return *last;
    }

private:
    KindOfWork& Find(const LumObjectDefinition& argDefinition) {
        for (KindOfWork& known : kinds) {
            if (known.definition == &argDefinition) {
                return known;
            }
        }
        KindOfWork& kind = kinds.emplace_back(&argDefinition);
        using enum KindOfWork::Role;
        const int key = argDefinition.uniqueKey;
        kind.role = LumEngineConstants::IsCardBoxXKey(key)          ? CardBox
                    : key == LumEngineConstants::MINI_CARD_PACK_KEY ? MiniCardPack
                    : key == LumEngineConstants::CASTLE_GATE_KEY    ? CastleGate
                                                                    : Plain;
        const LumObjectDefinition& lowest = argDefinition.GetDefinitionForObjectLowerInHPTier(1);
        if (kind.role == Plain && lowest.category == LumObjectCategory::Obstacle) {
            kind.objective = lowest.objectiveUniqueKey();
            kind.counts = ListExtensions::Contains(wantedKeys, kind.objective);
            kind.weight = GetWorkWeight(argDefinition);
        }
        return kind;
    }

    const std::vector<int>& wantedKeys;
    std::vector<KindOfWork>& kinds;
    /// The kind found last, which a new one may move.
    KindOfWork* last = nullptr;
};

/// The share of an obstacle whose work is not its hit points or its way down.
void AddOtherWorkFor(const LumObjectBase& argObject, KindOfWork::Role argRole, WorkLeft& argWork) {
    switch (argRole) {
        case KindOfWork::Role::CardBox:
            if (const LumObjectDefinition* replacement =
                    FindDefinition(argObject.onDestroyedReplacementObjectUniqueKey())) {
                argWork.Add(replacement->startHP + 1, replacement->objectiveUniqueKey());
            }
            return;
        case KindOfWork::Role::CastleGate:
            argWork.total += argObject.subGoal() ? argObject.subGoal()->remainingClears() : 0;
            return;
        case KindOfWork::Role::MiniCardPack:
        case KindOfWork::Role::Plain:
            return;
    }
}

/// An obstacle's share of the work left, as if it stood at the cell, which matters only for one that leaves through
/// the bottom. Hint searches count it for every obstacle of every move they try, and the call took most of it.
[[gnu::always_inline]] inline void AddWorkFor(const LumObjectBase& argObject, Vector2Int argCell,
                                              const LumLevelState& argLevelState, KindsOfWork& argKinds,
                                              WorkLeft& argWork) {
    const LumObjectDefinition& definition = *argObject.definition();
    KindOfWork& kind = argKinds.For(definition);
    if (kind.role != KindOfWork::Role::Plain) {
        AddOtherWorkFor(argObject, kind.role, argWork);
    } else if (kind.counts) {
        const int amount =
            definition.dropOffBottom ? argLevelState.GetDropOffPointY(argCell.x) - argCell.y : argObject.hp();
        argWork.total += kind.weight * amount;
        if (!std::exchange(kind.isObjectiveNoted, true)) {
            argWork.Note(kind.objective);
        }
    }
}

/// The lowest tiers of the goals' kinds, into the list; returns the clears left of the goals that count gems.
int CollectWantedKeys(const std::vector<LumLevelGoal>& argGoals, std::vector<int>& argWantedKeys) {
    int gemClears = 0;
    argWantedKeys.clear();
    const std::span<const GoalKind> kinds = goalKinds->For(argGoals);
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        if (kinds[i].isKnown) {
            argWantedKeys.push_back(kinds[i].lowestKey);
            if (kinds[i].countsClears) {
                gemClears += argGoals[i].remainingClears();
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
    KindsMet kindsMet;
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
