/*
 * Measures how easily a level's gems can be matched, how much work its obstacles take and how its
 * board is laid out. The matchability figures and the fake move both build on lines of three free
 * gems, found from a grid of free cells worked out beforehand. Total work multiplies the HP of
 * each obstacle by a resistance made of separate factors. The measures leave the level they are
 * given as it was, except the fake move step, which damages and removes objects in place.
 */
#include <map>

#include "core/collections/ListExtensions.h"
#include "engine/logic/LumEngineLogic.h"
#include "engine/logic/LumEngineLogicMatching.h"
#include "engine/objects/LumObjectDefinitionLibrary.h"
#include "tools/analysis/QuickLevelAnalyzer.h"

namespace Lumara::QuickLevelAnalyzer {
namespace {

constexpr int MIN_CELLS_IN_REGION = 3;

/// Whether each cell holds a free gem, worked out once for the many lines and squares that share the cell.
class FreeGemCells {
public:
    // A snapshot: later changes to the level do not reach the grid. The level is held by reference
    // and must outlive this object.
    explicit FreeGemCells(const LumLevelState& argLevelState) : level(argLevelState) {
        for (const Vector2Int cell : argLevelState.CellsByRows()) {
            isFree[cell] = IsFreeGem(argLevelState, cell);
        }
    }

    // The bounds are tested first because lines and squares reach past the edge of the board.
    bool operator()(Vector2Int argCell) const { return level.IsPositionBoundsValid(argCell) && isFree[argCell]; }

private:
    const LumLevelState& level;
    LumCellGrid<bool> isFree;
};

/// Visits the middle and the two ends of each line of three free gems.
template <class Visit>
void ForEachFreeLine(const LumLevelState& argLevelState, const FreeGemCells& argIsFree, Visit argVisit) {
    // Each line is found from its middle gem, so it is visited once per direction and longer rows
    // give overlapping lines: five free gems in a row have three middles and count as 3.
    for (const LumObjectPtr& object : argLevelState.levelObjects()) {
        const Vector2Int middle = object->position();
        if (!object->IsGem() || !argIsFree(middle)) {
            continue;
        }
        for (const auto& line : {std::array{middle, GetTop(middle), GetBottom(middle)},
                                 std::array{middle, GetLeft(middle), GetRight(middle)}}) {
            if (argIsFree(line[1]) && argIsFree(line[2])) {
                argVisit(line);
            }
        }
    }
}

int CountFreeLines(const LumLevelState& argLevelState, const FreeGemCells& argIsFree) {
    int numLines = 0;
    ForEachFreeLine(argLevelState, argIsFree, [&numLines](const auto&) { ++numLines; });
    return numLines;
}

bool IsSquareAllFree(const FreeGemCells& argIsFree, Vector2Int argUpperLeft, int argSize) {
    return std::ranges::all_of(LumCellRange(argUpperLeft, argSize, argSize, LumCellRange::Order::ByRows), argIsFree);
}

float GetBaseResistance(const LumObjectDefinition& argDefinition) {
    if (argDefinition.fallingObjective()) {
        return 2;
    }
    // The order of the tests decides: a destructible object that any color can damage gets 1 even
    // if it is tinted.
    if (!argDefinition.destructible() || argDefinition.damagedByNeighborAnyColor ||
        argDefinition.damagedByTileMatchAnyColor) {
        return 1;
    }
    return argDefinition.isTinted() ? 2 : 3;
}

/// A wide object is harder to bring down, while a large one is easier to hit.
float GetSizeFactor(const LumObjectBase& argObstacle) {
    if (argObstacle.definition()->fallingObjective()) {
        return argObstacle.width() == 2 ? 1.2F : 1;
    }
    const int area = argObstacle.width() * argObstacle.height();
    if (!argObstacle.definition()->destructible() || area == 1) {
        return 1;
    }
    return area == 2 ? 0.9F : 0.7F;
}

/// One imagined wave of matches, which hits each object once.
class FakeMove {
public:
    explicit FakeMove(LumLevelState& argLevelState) : level(argLevelState) {}

    bool didAnyFakeMoveDamageHappen() const { return !fakeMoveDamagedObjects.empty(); }

    void FakeMoveDamagePosition(Vector2Int argCell) {
        // A cell without a base object takes no damage in any layer, its cover included.
        const LumObjectBase* base = level.PeekBaseObjectAt(argCell);
        if (!base) {
            return;
        }
        if (base->IsGem()) {
            FakeMoveDamageObject(argCell, LumLevelLayer::Background, &LumObjectDefinition::damagedByTileMatch);
            FakeMoveDamageObject(argCell, LumLevelLayer::Overlay, &LumObjectDefinition::damagedByTileMatch);
        } else {
            // This may remove the base object, so the pointer to it is not read afterwards.
            FakeMoveDamageObject(argCell, LumLevelLayer::Base, &LumObjectDefinition::damagedByMatches);
        }
        FakeMoveDamageObject(argCell, LumLevelLayer::Cover, &LumObjectDefinition::damagedByMatches);
    }

private:
    void FakeMoveDamageObject(Vector2Int argCell, LumLevelLayer argLayer,
                              bool (LumObjectDefinition::*argIsHurt)() const) {
        const LumObjectPtr object = level.GetObjectAt(argCell, argLayer);
        // The set of instance IDs keeps a large object, reached from several cells, from losing
        // more than 1 HP in a wave.
        if (!object || !(object->definition()->*argIsHurt)() || fakeMoveDamagedObjects.contains(object->instanceID())) {
            return;
        }
        fakeMoveDamagedObjects.insert(object->instanceID());
        object->SetHP(object->hp() - 1);
        if (object->hp() <= 0) {
            level.RemoveObject(object);
        }
    }

    LumLevelState& level;
    LumInstanceIDSet fakeMoveDamagedObjects;
};

/// Marks the unvisited playable cells connected to this one, and answers how many there were.
int VisitRegion(const LumLevelState& argLevelState, Vector2Int argCell, LumCellGrid<bool>& argVisited) {
    // The playable test comes first, so the grid is read and marked for playable cells alone.
    // Marking before the recursion keeps neighbors from calling each other forever.
    if (!argLevelState.IsPositionPlayable(argCell) || std::exchange(argVisited[argCell], true)) {
        return 0;
    }
    int size = 1;
    for (const Vector2Int& neighbor : GetOrthogonalNeighborsOf(argCell)) {
        size += VisitRegion(argLevelState, neighbor, argVisited);
    }
    return size;
}

}  // namespace

int CalculateMatchabilityV1(const LumLevelState& argLevelState) {
    return CountFreeLines(argLevelState, FreeGemCells(argLevelState));
}

// The chance that at least one line matches, taking the lines as independent: the second and third
// gem must each share the color of the first. With a chanceOfColor of 0.25 and 10 lines this is 1
// - (1 - 0.0625)^10, about 0.48; with no lines it is 0.
float CalculateMatchabilityV2(const LumLevelState& argLevelState, int argMatchabilityV1) {
    const float chanceOfColor = 1 / argLevelState.gemColorDistribution;
    return 1 - std::pow(1 - chanceOfColor * chanceOfColor, static_cast<float>(argMatchabilityV1));
}

int CalculateMatchabilityV3(const LumLevelState& argLevelState) {
    // Sizes must rise, since the loop stops at the first square that is not all free: no larger
    // square from the same corner can be free then. The bonuses add up, so a free 3x3 square earns
    // its corner 2 + 5. A board of just 3x3 free gems scores 6 lines, 4 times 2 for the small
    // squares and 5 for the large one, 19 in all.
    constexpr std::pair<int, int> BONUS_BY_SQUARE_SIZE[] = {{2, 2}, {3, 5}, {4, 7}, {5, 10}};
    const FreeGemCells isFree(argLevelState);
    int matchability = CountFreeLines(argLevelState, isFree);
    for (const LumObjectPtr& object : argLevelState.levelObjects()) {
        for (const auto& [size, bonus] : BONUS_BY_SQUARE_SIZE) {
            if (!IsSquareAllFree(isFree, object->position(), size)) {
                break;
            }
            matchability += bonus;
        }
    }
    return matchability;
}

bool IsFreeGem(const LumLevelState& argLevelState, Vector2Int argCell) {
    return argLevelState.GetCell(argCell).gemObject() &&
           !LumEngineLogicMatching::AnyObjectsAtPosPreventSwapping(argLevelState, argCell);
}

bool IsSquareAllFreeGems(const LumLevelState& argLevelState, Vector2Int argUpperLeft, int argSize) {
    // Works out the grid of the whole board for one answer; for many squares, build one
    // FreeGemCells and share it as CalculateMatchabilityV3 does.
    return IsSquareAllFree(FreeGemCells(argLevelState), argUpperLeft, argSize);
}

std::vector<Vector2Int> GetAllMatchableTilePositions(const LumLevelState& argLevelState) {
    std::vector<Vector2Int> cells;
    ForEachFreeLine(argLevelState, FreeGemCells(argLevelState), [&cells](const auto& argLine) {
        for (const Vector2Int& cell : argLine) {
            // Crossing and overlapping lines share cells, which are listed once, in the order they
            // are first met.
            if (!ListExtensions::Contains(cells, cell)) {
                cells.push_back(cell);
            }
        }
    });
    return cells;
}

float CalculateTotalWork(const LumLevelState& argLevelState) {
    float work = 0;
    for (const LumObjectPtr& object : argLevelState.levelObjects()) {
        if (object->IsObstacle()) {
            work += static_cast<float>(GetHp(*object)) * GetDamageResistance(*object);
        }
    }
    return work;
}

int GetHp(const LumObjectBase& argObstacle) {
    // The replacement that appears on destruction has to be cleared as well, so its starting HP
    // counts: 2 HP left and a replacement starting with 3 give 5. A replacement without a
    // definition adds 0, and a replacement of the replacement is not followed.
    const bool countsReplacement =
        argObstacle.definition()->goalTrackingMethod == LumObjectGoalTrackingMethod::UseTotalHP &&
        argObstacle.HasPendingReplacement();
    const LumObjectDefinition* replacement = countsReplacement
                                                 ? LumObjectDefinitionLibrary::Current().FindDefinitionForKey(
                                                       argObstacle.onDestroyedReplacementObjectUniqueKey())
                                                 : nullptr;
    return argObstacle.hp() + (replacement ? replacement->startHP : 0);
}

float GetDamageResistance(const LumObjectBase& argObstacle) {
    const LumObjectDefinition& definition = *argObstacle.definition();
    const float againstSpecials = definition.destructible() && !definition.damagedBySpecials ? 1.1F : 1;
    // The factors multiply: a destructible, untinted 2x2 obstacle that needs its own color and
    // resists specials has 3 * 1.1 * 0.7 = 2.31, so with 4 HP it adds 9.24 to the total work.
    return GetBaseResistance(definition) * againstSpecials * GetSizeFactor(argObstacle);
}

bool PerformFakeMoveStep(LumLevelState& argLevelState) {
    FakeMove move(argLevelState);
    // The cells are collected before any damage, so what this wave uncovers can only be matched in
    // the next call. The matched cells are hit too, since each cell of a line is a neighbor of
    // another cell in it.
    for (const Vector2Int& cell : GetAllMatchableTilePositions(argLevelState)) {
        for (const Vector2Int& neighbor : {GetLeft(cell), GetRight(cell), GetTop(cell), GetBottom(cell)}) {
            move.FakeMoveDamagePosition(neighbor);
        }
    }
    return move.didAnyFakeMoveDamageHappen();
}

int GetNonContiguousRegionCount(const LumLevelState& argLevelState) {
    LumCellGrid<bool> visited;
    int numRegions = 0;
    for (const Vector2Int cell : argLevelState.CellsByColumns()) {
        // A region answers its size at the first of its cells and 0 at the rest, so it counts
        // once. Regions of 20, 3 and 2 cells give 2.
        numRegions += VisitRegion(argLevelState, cell, visited) >= MIN_CELLS_IN_REGION ? 1 : 0;
    }
    return numRegions;
}

int GetMostUsedObstacleCount(const LumLevelState& argLevelState) {
    std::map<int, int> cellsByKind;
    int most = 0;
    for (const LumObjectPtr& object : argLevelState.levelObjects()) {
        if (object->IsObstacle()) {
            // The kind is taken from the definition for tier 1, so that objects differing in HP
            // tier can be summed together. Area counts, not number: one 2x2 and three 1x1
            // obstacles of a kind give 7.
            const int kind = object->definition()->GetDefinitionForObjectLowerInHPTier(1).objectiveUniqueKey();
            most = std::max(most, cellsByKind[kind] += object->width() * object->height());
        }
    }
    return most;
}

int GetNumGemsAfterBoardFilled(const LumLevelState& argLevelState) {
    // Filling changes the board, so it is done on a clone.
    const std::shared_ptr<LumLevelState> board = argLevelState.Clone(true);
    LumEngineLogic::PerformInitialBoardFilling(*board);
    board->SetupInitialState();
    return board->GetNumObjectsOfCategory(LumObjectCategory::Gem);
}

bool IsObjectContainedInObject(const LumObjectBase& argInner, const LumObjectBase& argOuter) {
    return std::ranges::all_of(LumLevelState::GetObjectPositions(argInner), [&argOuter](Vector2Int argCell) {
        return LumLevelState::DoesObjectOccupyPosition(argOuter, argCell);
    });
}

}  // namespace Lumara::QuickLevelAnalyzer
