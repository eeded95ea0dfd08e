/*
 * Counts layout mistakes in a level and adds them to the totals in the analysis data passed in.
 * The checks leave the level unchanged and share nothing but that data, so their order is free,
 * but running one twice doubles its share. Rows count downward from 0, so a smaller y is higher
 * up. The key, lock and drop-off rules look up base objects cell by cell, while the cover and
 * level cap rules start from the placed objects.
 */
#include <set>

#include "core/logging/KRTLogger.h"
#include "engine/objects/LumObjectDefinitionLibrary.h"
#include "tools/analysis/QuickLevelAnalyzer.h"

namespace Lumara::QuickLevelAnalyzer {
namespace {

const LumObjectDefinition* GetBaseDefinitionAt(const LumLevelState& argLevelState, Vector2Int argCell) {
    const LumObjectBase* object = argLevelState.PeekBaseObjectAt(argCell);
    return object ? object->definition() : nullptr;
}

// The check goes through std::invoke, so it can be a data member, a member function or a free
// function. Cells without a base object never match.
template <class Check>
bool AnyBaseDefinition(const LumLevelState& argLevelState, LumCellRange argCells, Check argCheck) {
    return std::ranges::any_of(argCells, [&](Vector2Int argCell) {
        const LumObjectDefinition* definition = GetBaseDefinitionAt(argLevelState, argCell);
        return definition && std::invoke(argCheck, *definition);
    });
}

bool IsPermanent(const LumObjectDefinition& argDefinition) {
    return argDefinition.locked && !argDefinition.destructible();
}

bool IsSmallDropOff(const LumObjectDefinition& argDefinition) {
    return argDefinition.dropOffBottom && argDefinition.size == LumObjectSize::_1x1;
}

bool IsLargeDropOff(const LumObjectDefinition& argDefinition) {
    return argDefinition.dropOffBottom && !IsSmallDropOff(argDefinition);
}

// Walks down one column with a count of keys still waiting for a lock; keys left over at the end
// are errors too. Key, destructible object, lock gives 0 errors, and a second key on top of that
// gives 1.
int CountKeyAndLockErrors(const LumLevelState& argLevelState, int argColumn) {
    int errors = 0;
    int pendingKeys = 0;
    for (Vector2Int cell{argColumn, 0}; cell.y < argLevelState.height(); cell = GetBottom(cell)) {
        const LumObjectDefinition* definition = GetBaseDefinitionAt(argLevelState, cell);
        if (!definition) {
            continue;
        }
        if (definition->isKey()) {
            ++pendingKeys;
        } else if (definition->isLock()) {
            const LumObjectDefinition* above = GetBaseDefinitionAt(argLevelState, GetTop(cell));
            // Up to three faults add up for one lock: no key waits above it, a key lies directly
            // on it, or the cell above is not playable.
            errors += (pendingKeys == 0) + (above && above->isKey()) + !argLevelState.IsPositionPlayable(GetTop(cell));
            // Stops at 0, so that a lock without a key does not use up a key found further down.
            pendingKeys = std::max(pendingKeys - 1, 0);
        } else if (pendingKeys > 0 && !definition->destructible()) {
            ++errors;
        }
    }
    return errors + pendingKeys;
}

int CountPermanentObjectsUnderDropOffs(const LumLevelState& argLevelState, int argColumn) {
    int count = 0;
    bool isBelowDropOff = false;
    for (int y = 0; y < argLevelState.height(); ++y) {
        if (const LumObjectDefinition* definition = GetBaseDefinitionAt(argLevelState, {argColumn, y})) {
            // Counted before the flag changes, so a drop-off is not held to lie under itself.
            count += isBelowDropOff && IsPermanent(*definition);
            isBelowDropOff = isBelowDropOff || definition->dropOffBottom;
        }
    }
    return count;
}

bool CoversAnObstacle(const LumLevelState& argLevelState, const LumObjectBase& argCover) {
    return std::ranges::any_of(LumLevelState::GetObjectPositions(argCover), [&](Vector2Int argCell) {
        return argLevelState.CheckForConditionForEachObjectAt(argCell, [&argCover](const LumObjectBase& argObject) {
            // The cover is among the objects at its own cells, so it is left out by address and
            // cannot count as the obstacle it covers.
            return &argObject != &argCover && argObject.IsObstacle();
        });
    });
}

}  // namespace

void CheckForInvalidKeysLocks(QuickLevelAnalysisData& argData, const LumLevelState& argLevelState) {
    for (int x = 0; x < argLevelState.width(); ++x) {
        argData.numInvalidKeysLocks += CountKeyAndLockErrors(argLevelState, x);
    }
    const LumCellRange board = argLevelState.CellsByColumns();
    // Adds at most 1 for the whole board, however many drop-offs and keys it holds.
    argData.numInvalidKeysLocks += AnyBaseDefinition(argLevelState, board, &LumObjectDefinition::dropOffBottom) &&
                                   AnyBaseDefinition(argLevelState, board, &LumObjectDefinition::isKey);
}

void CheckForInvalidDropOffBottom(QuickLevelAnalysisData& argData, const LumLevelState& argLevelState) {
    for (int x = 0; x < argLevelState.width(); ++x) {
        argData.numInvalidDropOffBottom += CountPermanentObjectsUnderDropOffs(argLevelState, x);
    }
    const LumCellRange board = argLevelState.CellsByColumns();
    argData.numInvalidDropOffBottom +=
        AnyBaseDefinition(argLevelState, board, IsPermanent) && AnyBaseDefinition(argLevelState, board, IsSmallDropOff);
    for (const LumObjectPtr& cover : argLevelState.levelObjects()) {
        // The columns the cover spans, from row 0 to the row just above it: a cover at x 2, y 3
        // with width 2 looks at columns 2 and 3, rows 0 to 2.
        const LumCellRange above(SetY(cover->position(), 0), cover->width(), cover->position().y,
                                 LumCellRange::Order::ByRows);
        argData.numInvalidDropOffBottom += cover->definition()->layer == LumLevelLayer::Cover &&
                                           AnyBaseDefinition(argLevelState, above, IsLargeDropOff);
    }
}

void CheckForObjectsBeyondLevelCap(QuickLevelAnalysisData& argData, const LumLevelState& argLevelState) {
    const auto& orderByKey = LumObjectDefinitionLibrary::Current().GetObjectIntroductionOrderMap();
    for (const LumObjectPtr& object : argLevelState.levelObjects()) {
        const auto order = orderByKey.find(object->definition()->uniqueKey);
        if (order == orderByKey.end()) {
            KRTLogger::LogErrorFormat("Object introduction map does not contain key : {0}",
                                      object->definition()->uniqueKey);
        }
        // An object missing from the map counts as beyond the cap. The end test comes first
        // because an end iterator must not be read.
        argData.objectsBeyondLevelCap += order == orderByKey.end() || order->second > argLevelState.maxLevelCap;
    }
}

void CheckForInvalidObjectiveCovers(QuickLevelAnalysisData& argData, const LumLevelState& argLevelState) {
    std::set<int> objectivesSeen;
    for (const LumObjectPtr& object : argLevelState.levelObjects()) {
        if (object->subGoal()) {
            // The insertion fails for a key already seen, so three covers with the same key add 2
            // here.
            argData.numInvalidObjectiveCovers +=
                !objectivesSeen.insert(object->subGoal()->objectToClearDefinitionKey).second;
            argData.numInvalidObjectiveCovers += !CoversAnObstacle(argLevelState, *object);
        }
    }
}

}  // namespace Lumara::QuickLevelAnalyzer
