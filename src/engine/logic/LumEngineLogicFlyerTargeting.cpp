/*
 * Picks the board object that a flyer is sent to and works out what a hit would achieve. A plain
 * flyer draws from ranked lists of goal-serving objects, while one that carries a special scores
 * the cells of the board's objects by the objectives its blast would reach. Both drop to the same
 * fallback, which uses up a cached queue of gems before it turns to the lowest rows. Static state
 * links the calls: the target lists are emptied at the start of each goal search, and the queue is
 * refilled only after its dirty flag is raised. Rows count downwards from 0 at the top, and an
 * object's position is its top left cell.
 */
#include "engine/logic/LumEngineLogicFlyerTargeting.h"

#include <deque>

#include "core/collections/ListExtensions.h"
#include "engine/logic/LumEngineLogicApplyDamage.h"
#include "engine/logic/LumEngineLogicMatching.h"

namespace Lumara::LumEngineLogicFlyerTargeting {
namespace {

// GetPriorityForObj returns 8 at most (5 + 2 + 1), so level 9 is kept for what GoalTargets puts
// there itself: sub-goals, and rainbows that hold up a falling objective.
constexpr int LAST_PRIORITY = NUM_FLYER_TARGET_PRIORITY_LEVELS - 1;

// Trying every swap is costly, so the gems whose loss sets up a match are found once for each change of the board and
// handed out one a flyer. Simulations share them, which is why they are kept by ID.
Static<bool> cachedStateDataDirty{true};
Static<std::deque<LumInstanceID>> cachedFlyerIgnoringObjectiveTargets;

// Callers weigh this count against the object's hp, so each flyer on its way stands for one hit.
int GetTargetingCount(const LumObjectBase& argObject, const LumActiveFlyers& argActiveFlyers) {
    return static_cast<int>(std::ranges::count_if(
        argActiveFlyers, [&argObject](const LumIActiveFlyer* argFlyer) { return argFlyer->IsTargeting(argObject); }));
}

bool IsTargeted(const LumObjectBase& argObject, const LumActiveFlyers& argActiveFlyers) {
    return GetTargetingCount(argObject, argActiveFlyers) > 0;
}

// A destructible cover does not block, and neither does a cell without a cover.
bool IsCoverBlocked(const LumLevelState& argLevelState, Vector2Int argCell) {
    const LumObjectBase* cover = argLevelState.GetCell(argCell).OnLayer(LumLevelLayer::Cover);
    return cover && !cover->definition()->destructible();
}

/// Whether a flyer that lands on the object's cell would hurt it, and no other is on its way.
bool IsOpenTarget(const LumObjectBase& argObject, Vector2Int argCell, const LumLevelState& argLevelState,
                  const LumActiveFlyers& argActiveFlyers) {
    // The cover is looked up at argCell, not at the object's position, because a larger object can
    // be reached through several cells.
    return argObject.definition()->damagedBySpecials && !IsCoverBlocked(argLevelState, argCell) &&
           !IsTargeted(argObject, argActiveFlyers);
}

bool IsRainbow(const LumObjectBase* argObject) {
    return argObject && argObject->IsSpecialOfType(LumSpecialType::Rainbow);
}

LumObjectPtr SelectOrNull(const LumObjectList& argObjects) {
    return argObjects.empty() ? nullptr : ListExtensions::SelectRandom(argObjects);
}

/// Something lies under each of its columns.
bool IsSupported(const LumLevelState& argLevelState, const LumObjectBase& argObject) {
    // The object's lowest row: at (2, 3) with a height of 2 this is (2, 4), and a width of 2 then
    // needs something beneath both (2, 4) and (3, 4).
    const Vector2Int bottomLeft = argObject.position() + Vector2Int{0, argObject.height() - 1};
    return std::ranges::all_of(std::views::iota(0, argObject.width()), [&](int argColumn) {
        return argLevelState.PeekBaseObjectAt(
                   argLevelState.GetNextPlayablePosBeneath(bottomLeft + Vector2Int{argColumn, 0})) != nullptr;
    });
}

/// With the object gone, a special above it would land next to another special.
bool KeepsSpecialsApart(const LumLevelState& argLevelState, const LumObjectBase& argObject) {
    // A cell without a Base object counts as holding no special.
    const auto isSpecialAt = [&](Vector2Int argCell) {
        const LumObjectBase* object = argLevelState.PeekBaseObjectAt(argCell);
        return object && object->IsSpecial();
    };
    // Looks at one edge column: a special must sit right above the object, and another must lie
    // beside the object's lowest row or right beneath it.
    const auto onSide = [&](int argColumn, int argOutwards) {
        const Vector2Int bottom{argColumn, argObject.position().y + argObject.height() - 1};
        return isSpecialAt({argColumn, argObject.position().y - 1}) &&
               (isSpecialAt(bottom + Vector2Int{argOutwards, 0}) || isSpecialAt(GetBottom(bottom)));
    };
    // Only the outer columns are tested. An object of width 1 at x = 4 uses column 4 for both
    // calls, looking towards column 3 and then column 5.
    return onSide(argObject.position().x, -1) || onSide(argObject.position().x + argObject.width() - 1, 1);
}

/// The lists of targets by urgency, which each search fills again: a flyer is sent in every trial of a hint search
/// that sets one off. The board holds each object listed, for as long as the search lasts.
struct TargetLists {
    using List = std::vector<LumObjectBase*>;
    // The index is the urgency, with 0 chosen first.
    std::array<List, NUM_FLYER_TARGET_PRIORITY_LEVELS> untargeted;
    /// Flyers are on their way, but too few to destroy them.
    std::array<List, NUM_FLYER_TARGET_PRIORITY_LEVELS> partlyTargeted;

    // The vectors keep their capacity when cleared, so later searches can refill them without
    // allocating again.
    void Clear() {
        for (std::array<List, NUM_FLYER_TARGET_PRIORITY_LEVELS>* lists : {&untargeted, &partlyTargeted}) {
            for (List& list : *lists) {
                list.clear();
            }
        }
    }
};

// The raw pointers of a finished search stay here until the next one clears them, so they must not
// be read between searches.
Static<TargetLists> targetLists;

/// The targets that serve a goal, by urgency. An object is listed once for each objective it serves. One search at a
/// time, as all share the lists.
class GoalTargets {
public:
    GoalTargets(const LumLevelState& argLevelState, const LumActiveFlyers& argActiveFlyers)
        : level(argLevelState),
          flyers(argActiveFlyers),
          untargeted(targetLists->untargeted),
          partlyTargeted(targetLists->partlyTargeted) {
        targetLists->Clear();
        // The sub-goal keys are gathered in a pass of their own, because an object may come
        // earlier in the list than the one whose sub-goal names it, and its priority depends on
        // the full set of keys.
        for (const LumObjectPtr& object : level.levelObjects()) {
            if (object->subGoal()) {
                subGoalKeys.push_back(object->subGoal()->objectToClearDefinitionKey);
            }
        }
        for (const LumObjectPtr& object : level.levelObjects()) {
            if (const std::optional<int> priority = GetObjectivePriority(*object)) {
                AddTargetsFor(object, *priority);
            }
        }
    }

    // All untargeted levels go before any partly targeted one, so an untargeted object at level 9
    // still beats a partly targeted one at level 0. The result is null when every list is empty.
    LumObjectPtr Select() const {
        for (const auto* lists : {&untargeted, &partlyTargeted}) {
            for (const TargetLists::List& candidates : *lists) {
                if (!candidates.empty()) {
                    return ListExtensions::SelectRandom(candidates)->shared_from_this();
                }
            }
        }
        return nullptr;
    }

private:
    std::optional<int> GetObjectivePriority(const LumObjectBase& argObject) const {
        // Most objects serve no goal, so their cells are not looked at.
        const int objective = argObject.definition()->objectiveUniqueKey();
        // A sub-goal is wanted whatever the level goals say, while other objects need a level goal
        // with their key that is not yet complete.
        const bool isSubGoal = ListExtensions::Contains(subGoalKeys, objective);
        const bool isWanted =
            isSubGoal || std::ranges::any_of(level.levelGoals, [objective](const LumLevelGoal& argGoal) {
                return argGoal.objectToClearDefinitionKey == objective && !argGoal.isComplete();
            });
        if (!isWanted || IsCoverBlocked(level, argObject.position())) {
            return std::nullopt;
        }
        // Being a sub-goal wins: an object that also serves an open level goal still goes to the
        // last level.
        return isSubGoal ? LAST_PRIORITY : GetPriorityForObj(level, argObject, flyers);
    }

    // The first matching case decides what is aimed at: for a falling objective the piece that
    // holds it up, for a damageable one the object itself, and for a lock whatever holds up the
    // keys above it.
    void AddTargetsFor(const LumObjectPtr& argObjective, int argPriority) {
        const LumObjectDefinition& definition = *argObjective->definition();
        if (definition.fallingObjective()) {
            // FindTargetToMakeObjectFall passes over objects that a flyer is already bound for, so
            // its result always belongs in an untargeted list.
            if (const LumObjectPtr support = FindTargetToMakeObjectFall(*argObjective, level, flyers)) {
                untargeted[IsRainbow(support.get()) ? LAST_PRIORITY : argPriority].push_back(support.get());
            }
        } else if (definition.damagedBySpecials) {
            // With 3 hp, no flyers put the object in the untargeted list and 1 or 2 in the partly
            // targeted one. With 3 it is left out, as a further flyer would be wasted.
            const int numFlyers = GetTargetingCount(*argObjective, flyers);
            if (numFlyers == 0) {
                untargeted[argPriority].push_back(argObjective.get());
            } else if (numFlyers < argObjective->hp()) {
                partlyTargeted[argPriority].push_back(argObjective.get());
            }
        } else if (definition.isLock()) {
            // Each column of a wide lock is searched, so the same support can be listed more than
            // once.
            for (int column = 0; column < argObjective->width(); ++column) {
                AddTargetForKeyAbove(argObjective->position() + Vector2Int{column, 0});
            }
        }
    }

    // Climbs from the lock to the top row and deals with the first key it meets. The search of the
    // column ends at that key even when a cover or a missing support means that nothing is added.
    void AddTargetForKeyAbove(Vector2Int argLockCell) {
        for (Vector2Int cell = argLockCell; cell.y >= 0; cell = GetTop(cell)) {
            const LumObjectBase* key = level.PeekBaseObjectAt(cell);
            if (key && key->definition()->isKey()) {
                const LumObjectPtr support =
                    IsCoverBlocked(level, cell) ? nullptr : FindTargetToMakeObjectFall(*key, level, flyers);
                if (support) {
                    // The key's own priority is used here, not the one worked out for the lock.
                    untargeted[GetPriorityForObj(level, *key, flyers)].push_back(support.get());
                }
                return;
            }
        }
    }

    const LumLevelState& level;
    const LumActiveFlyers& flyers;
    std::vector<int> subGoalKeys;
    std::array<TargetLists::List, NUM_FLYER_TARGET_PRIORITY_LEVELS>& untargeted;
    std::array<TargetLists::List, NUM_FLYER_TARGET_PRIORITY_LEVELS>& partlyTargeted;
};

/// The gems whose destruction lets the gem above fall into a match.
std::deque<LumInstanceID> FindMatchMakingTargets(LumLevelState& argLevelState, const LumActiveFlyers& argActiveFlyers) {
    std::deque<LumInstanceID> targets;
    // Destroying the lower gem of a vertical pair moves the upper one down a cell, just as
    // swapping the two would. A swap of (3, 4) with (3, 5) that makes a match therefore marks the
    // gem at (3, 5) as a target. A matched group must have the falling gem's colour, because a
    // match made by the lower gem moving up would not come about.
    for (const LumPotentialSwap& swap : LumEngineLogicMatching::GetPotentialSwapGroupPairs(argLevelState, true)) {
        const LumObjectGem* falling = argLevelState.GetCell(swap.first).gemObject();
        const LumObjectGem* target = argLevelState.GetCell(swap.second).gemObject();
        if (swap.second == GetBottom(swap.first) && falling && target &&
            std::ranges::count(swap.matchGroups, falling->colorIndex(), &LumMatchGroup::GetMatchColorIndex) > 0 &&
            !IsTargeted(*target, argActiveFlyers) && !IsCoverBlocked(argLevelState, swap.first)) {
            targets.push_back(target->instanceID());
        }
    }
    return targets;
}

// The last resort. Specials are left out, and the rows further up are used only when the lowest
// ones offer nothing.
LumObjectPtr SelectNearBottom(const LumLevelState& argLevelState, const LumActiveFlyers& argActiveFlyers) {
    const int bottom = argLevelState.GetBotPlayableRow();
    LumObjectList near;
    LumObjectList far;
    for (const LumObjectPtr& object : argLevelState.levelObjects()) {
        if (!object->IsSpecial() && IsOpenTarget(*object, object->position(), argLevelState, argActiveFlyers)) {
            // With 8 as the lowest playable row, rows 6 to 8 are near (8 - 6 = 2), and row 5 is
            // far (8 - 5 = 3).
            const bool isNear =
                bottom - object->position().y < NUM_BOTTOMS_ROWS_TO_TARGET_IGNORING_OBJECTIVES_AND_MATCHES;
            (isNear ? near : far).push_back(object);
        }
    }
    return SelectOrNull(near.empty() ? far : near);
}

/// The falling objectives that would come down if the cell were emptied.
LumObjectList GetFallingObjectivesResting(const LumLevelState& argLevelState, Vector2Int argCell,
                                          const LumObjectList& argAlreadyCounted) {
    LumObjectList resting;
    // The climb goes on past empty cells and other pieces, so objectives stacked higher in the
    // column count too.
    for (Vector2Int cell = argCell; cell.y >= 0; cell = GetTop(cell)) {
        // A locked cell holds up everything above it. The starting cell is tested as well, so
        // emptying a locked cell brings nothing down.
        if (argLevelState.IsPositionPlayable(cell) && argLevelState.IsPositionLocked(cell)) {
            break;
        }
        LumObjectBase* object = argLevelState.PeekBaseObjectAt(cell);
        if (object && object->definition()->fallingObjective() &&
            !ListExtensions::Contains(argAlreadyCounted, object->shared_from_this())) {
            resting.push_back(object->shared_from_this());
        }
    }
    return resting;
}

/// The objects whose cells share the highest score so far.
struct Leaders {
    // Starting at 0 lets objects with no score in as well, so callers check that the score is
    // above 0 before they use the list.
    int score = 0;
    LumObjectList objects;

    /// Answers whether the object is among the leaders now.
    bool Offer(const LumObjectPtr& argObject, int argScore) {
        // A higher score replaces the whole value, which drops the earlier leaders. Scores of 1,
        // 2, 2 and 1 leave the two objects that scored 2.
        if (argScore > score) {
            *this = {argScore};
        }
        if (argScore == score) {
            objects.push_back(argObject);
        }
        return argScore == score;
    }
};

/// The rainbows that are all that keeps one of the objectives from arriving.
LumObjectList GetRainbowsInTheWay(const LumLevelState& argLevelState, const LumObjectList& argObjectives) {
    LumObjectList rainbows;
    for (const LumObjectPtr& objective : argObjectives) {
        // A height of 1 means that one playable row is left, so a rainbow in the next playable
        // cell is the last thing to go.
        if (objective->definition()->fallingObjective() &&
            GetRemainingFallHeightForFallingObjective(argLevelState, *objective) == 1) {
            LumObjectBase* below =
                argLevelState.PeekBaseObjectAt(argLevelState.GetNextPlayablePosBeneath(objective->position()));
            if (IsRainbow(below)) {
                rainbows.push_back(below->shared_from_this());
            }
        }
    }
    return rainbows;
}

/// How well each cell suits a carried special.
struct CarrierRanking {
    /// Among the cells whose objectives no other flyer is after, and what they serve.
    Leaders best;
    // Holds each objective once, since SelectAmongBest compares its size with the number of
    // rainbows.
    LumObjectList servedByBest;
    /// Among all cells.
    Leaders most;
};

CarrierRanking RankCells(const LumObjectSpecial& argSpecial, const LumLevelState& argLevelState,
                         const LumActiveFlyers& argActiveFlyers) {
    // As many flyers are on the way as the object has hp, so another hit on it would gain nothing
    // and it must not raise a cell's score.
    const auto isDoomed = [&](const LumObjectPtr& argObject) {
        return GetTargetingCount(*argObject, argActiveFlyers) >= argObject->hp();
    };
    const auto isTargeted = [&](const LumObjectPtr& argObject) { return IsTargeted(*argObject, argActiveFlyers); };
    CarrierRanking ranking;
    for (const LumObjectPtr& object : argLevelState.levelObjects()) {
        if (IsCoverBlocked(argLevelState, object->position())) {
            continue;
        }
        // Passing true counts a falling objective once for the whole area, however many pieces
        // beneath it are hit.
        auto [damaged, served] =
            GetObjectivesToBeDamagedByFlyerWithTargetCoords(&argSpecial, argLevelState, object->position(), true);
        std::erase_if(damaged, isDoomed);
        std::erase_if(served, isDoomed);
        const int score = static_cast<int>(damaged.size());
        // Offered before the test for targeted objects, so that this ranking covers the cells that
        // the stricter one leaves out.
        ranking.most.Offer(object, score);
        // The order matters: a cell that reaches something already targeted must not be offered,
        // or it could displace the leaders of the stricter ranking.
        if (std::ranges::any_of(damaged, isTargeted) || !ranking.best.Offer(object, score)) {
            continue;
        }
        // A tie makes the list longer, so a single entry means that this object has just taken the
        // lead, and what the former leaders served no longer applies.
        if (ranking.best.objects.size() == 1) {
            ranking.servedByBest.clear();
        }
        for (const LumObjectPtr& objective : served) {
            if (!ListExtensions::Contains(ranking.servedByBest, objective)) {
                ranking.servedByBest.push_back(objective);
            }
        }
    }
    return ranking;
}

LumObjectPtr SelectAmongBest(const LumLevelState& argLevelState, const CarrierRanking& argRanking) {
    // A rainbow is spent on freeing an objective only when that is all there is to do.
    const LumObjectList rainbows = GetRainbowsInTheWay(argLevelState, argRanking.servedByBest);
    // The one objective served lacks only the rainbow's cell, so the rainbow is aimed at directly,
    // whether or not it is among the leaders.
    if (!rainbows.empty() && argRanking.servedByBest.size() == 1) {
        return rainbows.front();
    }
    LumObjectList best = argRanking.best.objects;
    // With three objectives served and one rainbow in the way, the rainbow is taken off the list.
    // With two of each, both rainbows stay eligible.
    if (rainbows.size() < argRanking.servedByBest.size()) {
        ListExtensions::RemoveAll(best, rainbows);
    }
    // Locked objects are preferred, and the full list is used when there are none. If removing the
    // rainbows left nothing, the result is null and the caller falls back to the wider ranking.
    LumObjectList locked = best;
    std::erase_if(locked, [](const LumObjectPtr& argObject) { return !argObject->definition()->locked; });
    return SelectOrNull(locked.empty() ? best : locked);
}

}  // namespace

// Only raises the flag, so several changes in a row cost one search at most, made when the
// fallback is next needed.
void SetCachedStateDataDirty() {
    *cachedStateDataDirty = true;
}

LumObjectPtr GetFlyerTarget(LumLevelState& argLevelState, const LumActiveFlyers& argActiveFlyers) {
    // The search object is gone after this line, but the shared pointer it returned keeps the
    // target alive when the lists are cleared later.
    const LumObjectPtr target = GoalTargets(argLevelState, argActiveFlyers).Select();
    return target ? target : GetFlyerTargetIgnoringObjectives(argLevelState, argActiveFlyers);
}

LumObjectPtr GetFlyerTargetForCarriedSpecial(const LumObjectSpecial& argSpecial, LumLevelState& argLevelState,
                                             const LumActiveFlyers& argActiveFlyers) {
    const CarrierRanking ranking = RankCells(argSpecial, argLevelState, argActiveFlyers);
    // A best score of 0 means that no cell free of other flyers' targets reaches an objective.
    // SelectAmongBest may also give null, and both cases go on to the wider ranking below.
    if (LumObjectPtr target = ranking.best.score > 0 ? SelectAmongBest(argLevelState, ranking) : nullptr) {
        return target;
    }
    return ranking.most.score > 0 ? SelectOrNull(ranking.most.objects)
                                  : GetFlyerTargetIgnoringObjectives(argLevelState, argActiveFlyers);
}

LumObjectPtr GetFlyerTargetIgnoringObjectives(LumLevelState& argLevelState, const LumActiveFlyers& argActiveFlyers) {
    std::deque<LumInstanceID>& cache = *cachedFlyerIgnoringObjectiveTargets;
    // The exchange reads and lowers the flag in one step. When the queue runs out and the flag is
    // down, there is no new search and the choice goes to the rows near the bottom.
    if (std::exchange(*cachedStateDataDirty, false)) {
        cache = FindMatchMakingTargets(argLevelState, argActiveFlyers);
    }
    while (!cache.empty()) {
        // An ID may belong to a gem that has since been destroyed. Such entries are dropped, and
        // each ID is removed before use so that the next flyer gets a different one.
        const LumObjectPtr target = argLevelState.GetObjectById(cache.front());
        cache.pop_front();
        if (target) {
            return target;
        }
    }
    return SelectNearBottom(argLevelState, argActiveFlyers);
}

// The tests run from the most urgent down and the first that holds decides, so their order is part
// of the ranking.
int GetPriorityForObj(const LumLevelState& argLevelState, const LumObjectBase& argObject,
                      const LumActiveFlyers& argActiveFlyers) {
    // The traits come from the tier of the current hp, so the priority can change as the object is
    // worn down.
    const LumObjectDefinition& tier = argObject.GetCurrentHPTier();
    const bool isSupported = IsSupported(argLevelState, argObject);
    if (isSupported && KeepsSpecialsApart(argLevelState, argObject)) {
        return 0;
    }
    if (tier.onClearSpawnObjects || (tier.onDestroyedReplaceWithNewObject && tier.onClearTriggerSpawnedSpecials)) {
        return 1;
    }
    if (!tier.damagedByMatches() && !tier.fallingObjective()) {
        return 2;
    }
    if (tier.locked && !isSupported) {
        return 3;
    }
    // An objective within two rows of its goal is level 3 when an obstacle holds it up, and level
    // 4 when another piece does or no target is found.
    if (tier.fallingObjective() && GetRemainingFallHeightForFallingObjective(argLevelState, argObject) <= 2) {
        const LumObjectPtr support = FindTargetToMakeObjectFall(argObject, argLevelState, argActiveFlyers);
        return support && argLevelState.IsObstacleAt(support->position()) ? 3 : 4;
    }
    // Outside the background layer a coloured object gets 5 and an uncoloured one 6; in the
    // background layer they get 7 and 8.
    return 5 + (tier.layer == LumLevelLayer::Background ? 2 : 0) + (tier.IsAnyHPTierColored() ? 0 : 1);
}

LumObjectPtr FindTargetToMakeObjectFall(const LumObjectBase& argObject, const LumLevelState& argLevelState,
                                        const LumActiveFlyers& argActiveFlyers) {
    // Pairs compare their first part first, so an obstacle in row 5 outranks a gem in row 8, and
    // the row decides only between two of a kind.
    const auto rank = [&](const LumObjectBase& argCandidate) {
        return std::pair(argLevelState.IsObstacleAt(argCandidate.position()), argCandidate.position().y);
    };
    LumObjectBase* best = nullptr;
    bool isBestUnderPackedColumn = false;
    for (int x = argObject.position().x; x < argObject.position().x + argObject.width(); ++x) {
        // A wide object that also rests on something else would not come down.
        const LumObjectBase* support = argLevelState.PeekBaseObjectAt({x, argObject.position().y + 1});
        // If the first column's choice A sits in a packed column and the second column rests on B,
        // removing A alone leaves the object on B, so there is no single target.
        if (support && support != best && isBestUnderPackedColumn) {
            return nullptr;
        }
        // Stays true until an empty playable cell is met on the way down. Unplayable cells do not
        // count as gaps.
        bool isPacked = true;
        for (Vector2Int cell{x, argObject.position().y}; cell.y < argLevelState.height(); cell = GetBottom(cell)) {
            LumObjectBase* candidate = argLevelState.PeekBaseObjectAt(cell);
            if (!candidate) {
                isPacked = isPacked && !argLevelState.IsPositionPlayable(cell);
            } else if (candidate->definition()->isLock() && argObject.definition()->isKey()) {
                // A key has only to reach its lock, so nothing from the lock downwards is
                // considered in this column.
                break;
            } else if (IsOpenTarget(*candidate, cell, argLevelState, argActiveFlyers) &&
                       (!best || rank(*candidate) >= rank(*best))) {
                // Equal ranks replace the earlier choice, so of two like pieces in the same row
                // the one further right wins.
                best = candidate;
                isBestUnderPackedColumn = isPacked;
            }
        }
    }
    return best ? best->shared_from_this() : nullptr;
}

// Measured in the object's leftmost column only. From row 5 to a drop-off point in row 8 the
// height is 3, or 2 if one of the cells on the way is unplayable.
int GetRemainingFallHeightForFallingObjective(const LumLevelState& argLevelState, const LumObjectBase& argObject) {
    const int dropOffPoint = argLevelState.GetDropOffPointY(argObject.position().x);
    int height = dropOffPoint - argObject.position().y;
    for (Vector2Int cell = argObject.position(); cell.y <= dropOffPoint; cell = GetBottom(cell)) {
        if (!argLevelState.IsPositionPlayable(cell)) {
            --height;
        }
        const LumObjectBase* object = argLevelState.PeekBaseObjectAt(cell);
        if (argObject.definition()->isKey() && object && object->definition()->isLock()) {
            // Takes off the rows from the lock down to the drop-off point. With the key in row 5,
            // the lock in row 7 and the drop-off point in row 8, 3 + 7 - 8 - 1 gives 1, which is
            // the single cell in row 6.
            return height + cell.y - dropOffPoint - 1;
        }
    }
    return height;
}

LumFlyerAreaObjectives GetObjectivesToBeDamagedByFlyerWithTargetCoords(const LumObjectSpecial* argSpecial,
                                                                       const LumLevelState& argLevelState,
                                                                       Vector2Int argTargetCoords,
                                                                       bool argCountFallingObstaclesOnce) {
    const LumCellRange area = argSpecial ? LumEngineLogicApplyDamage::GetAreaOfSpecial(
                                               argLevelState, argSpecial->specialType(), argTargetCoords)
                                         : LumLevelState::GetPositionsForSize(argTargetCoords, LumObjectSize::_1x1);
    LumFlyerAreaObjectives objectives;
    const LumObjectList none;
    // Gathers the falling objectives over the whole area. It also serves as the list of those
    // already counted when the caller wants each one once; otherwise the empty list is passed and
    // repeats are kept.
    LumObjectList broughtDown;
    for (const Vector2Int cell : area) {
        for (const LumObjectPtr& object : argLevelState.GetGoalsAt(cell)) {
            if (object->definition()->destructible()) {
                objectives.damaged.push_back(object);
                objectives.served.push_back(object);
            }
        }
        LumObjectBase* support = argLevelState.PeekBaseObjectAt(cell);
        if (!support || !support->definition()->destructible()) {
            continue;
        }
        // If an area covers four destructible pieces beneath one falling objective, that objective
        // counts four times without the flag and once with it.
        const LumObjectList resting =
            GetFallingObjectivesResting(argLevelState, cell, argCountFallingObstaclesOnce ? broughtDown : none);
        // Only a direct hit sets off a rainbow.
        const bool staysPut = resting.size() == 1 && IsRainbow(support) && cell != argTargetCoords &&
                              GetRemainingFallHeightForFallingObjective(argLevelState, *resting.front()) == 1;
        if (!staysPut) {
            // The support is added once for each objective resting on it, so a piece that holds up
            // two adds 2 to the size that RankCells uses as a score.
            objectives.damaged.insert(objectives.damaged.end(), resting.size(), support->shared_from_this());
            broughtDown.insert(broughtDown.end(), resting.begin(), resting.end());
        }
    }
    // Appended after the loop so that the goal objects stay in front of the falling objectives.
    objectives.served.insert(objectives.served.end(), broughtDown.begin(), broughtDown.end());
    return objectives;
}

}  // namespace Lumara::LumEngineLogicFlyerTargeting
