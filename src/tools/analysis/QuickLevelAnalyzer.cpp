/*
 * Measures a level without playing it, by passing one record through a fixed series of steps that
 * work on a clone of the level. The layout is counted as designed, then the board is filled and
 * measured, totals and averages are derived, the layout is checked, and last the board is used up
 * to see how it opens. The order matters: derived values need finished counts, and the closing
 * steps destroy the board that the earlier ones read. Counting steps add to the record, so it has
 * to start from zero. A second entry point joins the analysis to the check against the shared
 * constraints.
 */
#include "tools/analysis/QuickLevelAnalyzer.h"

#include <map>
#include <set>

#include "engine/logic/LumEngineLogic.h"
#include "engine/objects/LumObjectDefinitionLibrary.h"
#include "platform/base/Log.h"

namespace Lumara::QuickLevelAnalyzer {
namespace {

namespace Keys = LumEngineConstants;
using Keys::IsKeyIn;

/// An obstacle as the player tells it from others.
struct UniqueObstacle {
    int obstacleKey = 0;
    bool isChest = false;
    bool isTinted = false;
    // How often each colour is asked for, so the order of the colours makes no difference: {1, 2,
    // 1} and {2, 1, 1} both become 1 twice and 2 once.
    std::map<int, int> tintsByColor;

    // Compares member by member in the order of declaration, which gives the ordering that the
    // std::set in CountObstacles needs. A member added above takes part without further work.
    auto operator<=>(const UniqueObstacle&) const = default;
};

// Obstacles with equal results count as one fully defined obstacle. Those without a tint or
// without colours are told apart by their definition alone.
UniqueObstacle Identify(const LumObjectObstacle& argObstacle) {
    const LumObjectDefinition& definition = *argObstacle.definition();
    const std::vector<int>& colors = argObstacle.colorConstraints();
    UniqueObstacle unique{definition.uniqueKey, definition.containsColorsEqualToHp, definition.isTinted()};
    if (!unique.isTinted || colors.empty()) {
        return unique;
    }
    if (unique.isChest) {
        // Such a chest is told by its colour only when all its colours agree: {3, 3, 3} records
        // colour 3 once, while {3, 3, 4} records nothing and so equals any other mixed chest with
        // that key. The list is not empty here, so front() is valid.
        if (std::ranges::count(colors, colors.front()) == std::ssize(colors)) {
            ++unique.tintsByColor[colors.front()];
        }
    } else if (definition.uniqueKey != Keys::IRON_CHEST_CLOSED_KEY) {
        // A closed iron chest does not get here, so its colours never split it into several kinds.
        for (const int color : colors) {
            ++unique.tintsByColor[color];
        }
    }
    return unique;
}

// Divides as floats, so a count of zero does not trap: in IEEE arithmetic 0 / 0 gives NaN and 5 /
// 0 gives infinity.
float Ratio(float argAmount, int argCount) {
    return argAmount / static_cast<float>(argCount);
}

// NaN keeps a level without obstacles or tiles apart from one whose average really is 0. An amount
// of 30 over 12 gives 2.5.
float Average(float argAmount, int argCount) {
    return argCount < 1 ? std::numeric_limits<float>::quiet_NaN() : Ratio(argAmount, argCount);
}

// A level without a goal for the key requires nothing, so callers get 0 and need no null test.
int GetRequiredClears(const LumLevelState& argLevelState, int argGoalKey) {
    const LumLevelGoal* goal = argLevelState.GetGoalWithKey(argGoalKey);
    return goal ? goal->numClearsRequired : 0;
}

// Tiers of one obstacle share this key, which lets GetHpStillToCome match objects of any tier to
// one goal.
int GetLowestTierKey(const LumObjectDefinition& argDefinition) {
    return argDefinition.GetDefinitionForObjectLowerInHPTier(1).uniqueKey;
}

// Counts cells, not obstacles: a 2x2 obstacle with unfit covers over three of its cells adds 3. A
// cover fits only when the obstacle is locked by definition and lies wholly inside that cover.
// Cells without a cover add nothing.
int CountCellsUnderUnfitCovers(const LumLevelState& argLevelState, const LumObjectBase& argObstacle) {
    if (argObstacle.size() == LumObjectSize::_1x1) {
        return 0;
    }
    return static_cast<int>(
        std::ranges::count_if(LumLevelState::GetObjectPositions(argObstacle), [&](Vector2Int argCell) {
            const LumObjectPtr cover = argLevelState.GetObjectAt(argCell, LumLevelLayer::Cover);
            return cover && !(argObstacle.definition()->locked && IsObjectContainedInObject(argObstacle, *cover));
        }));
}

// The comparisons add 0 or 1. Only base obstacles are held against the covers above them.
void CountLayer(QuickLevelAnalysisData& argData, const LumLevelState& argLevelState, const LumObjectBase& argObstacle) {
    const LumLevelLayer layer = argObstacle.definition()->layer;
    argData.backgroundLayerObstacleCount += layer == LumLevelLayer::Background;
    argData.overlayLayerObstacleCount += layer == LumLevelLayer::Overlay;
    argData.coverLayerObstacleCount += layer == LumLevelLayer::Cover;
    if (layer == LumLevelLayer::Base) {
        ++argData.baseLayerObstacleCount;
        argData.numInvalidCovers += CountCellsUnderUnfitCovers(argLevelState, argObstacle);
    }
}

void CountHitPoints(QuickLevelAnalysisData& argData, const LumObjectBase& argObstacle) {
    const LumObjectDefinition& definition = *argObstacle.definition();
    // A castle gate with a sub-goal is worth the clears that the sub-goal asks for, so 20 clears
    // count as 20 hit points. Without one it is measured like any other obstacle.
    const bool isGate = definition.uniqueKey == Keys::CASTLE_GATE_KEY && argObstacle.subGoal();
    const int hp = isGate ? argObstacle.subGoal()->numClearsRequired : GetHp(argObstacle);
    ++argData.obstacleCount;
    argData.totalObstacleHp += hp;
    // The two groups exclude each other: a tinted obstacle that only specials can damage goes into
    // the first. DeriveTotalsAndAverages relies on this when it adds them up, as no obstacle is
    // then counted twice.
    if (definition.damagedBySpecials && !definition.damagedByMatches()) {
        ++argData.numSpecialDamageOnlyObstacles;
        argData.totalSpecialDamageOnlyHP += hp;
    } else if (definition.isTinted()) {
        ++argData.numTintedObstacles;
        argData.totalTintedHP += hp;
    }
}

// Hit points and layers are added up as the objects go by, while the sets drop duplicates and give
// their sizes only after the loop.
void CountObstacles(QuickLevelAnalysisData& argData, const LumLevelState& argLevelState) {
    std::set<int> objectives;
    std::set<int> tintColors;
    std::set<UniqueObstacle> uniqueObstacles;
    for (const LumObjectPtr& object : argLevelState.levelObjects()) {
        const std::shared_ptr<LumObjectObstacle> obstacle = object->AsObstacle();
        if (!obstacle) {
            continue;
        }
        const LumObjectDefinition& definition = *obstacle->definition();
        CountHitPoints(argData, *obstacle);
        CountLayer(argData, argLevelState, *obstacle);
        uniqueObstacles.insert(Identify(*obstacle));
        // Mini card packs count as a type even when their definition is not tracked for a goal.
        // Going through the first tier makes all tiers of an obstacle count as one type.
        if (definition.uniqueKey == Keys::MINI_CARD_PACK_KEY ||
            definition.goalTrackingMethod != LumObjectGoalTrackingMethod::DontCount) {
            objectives.insert(definition.GetDefinitionForObjectLowerInHPTier(1).objectiveUniqueKey());
        }
        if (definition.isTinted()) {
            // Colours are gathered even from a covered obstacle, whereas its icons are left out
            // below.
            tintColors.insert(obstacle->colorConstraints().begin(), obstacle->colorConstraints().end());
            const bool showsIcons =
                definition.containsColors() && !argLevelState.IsPositionCovered(obstacle->position());
            argData.numTintIcons += showsIcons ? definition.startHP : 0;
        }
    }
    argData.numObstacleTypes = static_cast<int>(objectives.size());
    argData.numTintColors = static_cast<int>(tintColors.size());
    argData.numFullyDefinedObstacles = static_cast<int>(uniqueObstacles.size());
}

/// What card packs and machines must yield for their goals, less their own hit points.
int GetHpStillToCome(const LumLevelState& argLevelState) {
    int numPacks = 0;
    std::map<int, int> machinesByProduct;
    std::map<int, int> objectsByKind;
    // All objects are counted before any machine is worked out, because a product may come later
    // in the list than the machine that makes it.
    for (const LumObjectPtr& object : argLevelState.levelObjects()) {
        numPacks += object->definition()->uniqueKey == Keys::MINI_CARD_PACK_KEY;
        ++objectsByKind[GetLowestTierKey(*object->definition())];
        if (object->definition()->isSpawningMachine()) {
            ++machinesByProduct[object->targetObjectUniqueKey()];
        }
    }
    // Packs on the board are already in the total, so a goal of 10 with 3 packs present adds 7.
    // Without a pack on the board the goal adds nothing.
    int hp = numPacks > 0 ? GetRequiredClears(argLevelState, Keys::MINI_CARD_PACK_KEY) - numPacks : 0;
    for (const auto& [key, numMachines] : machinesByProduct) {
        // A product key that the library does not know adds nothing.
        if (const LumObjectDefinition* product = LumObjectDefinitionLibrary::Current().FindDefinitionForKey(key)) {
            const int kind = GetLowestTierKey(*product);
            // With a goal of 12, 2 such objects on the board, 3 hit points each and 2 machines,
            // this adds (12 - 2) * 3 - 2 = 28. Machines are grouped by product so that several
            // with the same product do not add the goal several times.
            hp += (GetRequiredClears(argLevelState, kind) - objectsByKind[kind]) * product->startHP - numMachines;
        }
    }
    return hp;
}

// Expects a playable cell of the filled board. With obstacles on base and overlay only, offBase is
// 1 and layers is 2, so the cell counts for two layers, for overlay with another layer and as an
// invalid overlay tile, but not for two non-base layers.
void CountTile(QuickLevelAnalysisData& argData, const LumLevelStateObjectPositionCache& argCell) {
    const auto hasObstacleOn = [&argCell](LumLevelLayer argLayer) {
        const LumObjectBase* object = argCell.OnLayer(argLayer);
        return object && object->IsObstacle();
    };
    const bool onBase = hasObstacleOn(LumLevelLayer::Base);
    const bool onOverlay = hasObstacleOn(LumLevelLayer::Overlay);
    const int offBase = hasObstacleOn(LumLevelLayer::Background) + onOverlay + hasObstacleOn(LumLevelLayer::Cover);
    const int layers = offBase + onBase;
    ++argData.numPlayablePositions;
    // Any base object will do here, obstacle or not. As the board has been filled, an empty base
    // means that the deal did not reach the cell.
    argData.numBreakthroughTiles += !argCell.OnLayer(LumLevelLayer::Base);
    argData.tilesWithObstaclesOnOverlayAndAnyOtherLayers += onOverlay && layers >= 2;
    argData.numInvalidOverlayTiles += onOverlay && onBase;
    argData.tilesWithObstaclesOn2Layers += layers >= 2;
    argData.tilesWithObstaclesOn3Layers += layers >= 3;
    argData.tilesWithObstaclesOn4Layers += layers >= 4;
    argData.tilesWithObstaclesOn2OrMoreNonBaseLayers += offBase >= 2;
}

void MeasureFilledBoard(QuickLevelAnalysisData& argData, const LumLevelState& argBoard) {
    CountObstacles(argData, argBoard);
    for (const Vector2Int cell : argBoard.CellsByColumns()) {
        // Stands outside the test below, so locked cells count whether or not they are playable.
        argData.numLockedPositions += argBoard.IsPositionLocked(cell);
        if (argBoard.IsPositionPlayable(cell)) {
            CountTile(argData, argBoard.GetCell(cell));
        }
    }
    // Raises the total but not the number of obstacles, and so lifts the average: 30 hit points on
    // the board and 10 to come over 10 obstacles give 4.
    argData.totalObstacleHp += GetHpStillToCome(argBoard);
    argData.totalWork = CalculateTotalWork(argBoard);
    argData.gemsCount = argBoard.GetNumObjectsOfCategory(LumObjectCategory::Gem);
    argData.mostUsedObstacleCount = GetMostUsedObstacleCount(argBoard);
    argData.nonContiguousRegionCount = GetNonContiguousRegionCount(argBoard);
    argData.matchabilityV1 = CalculateMatchabilityV1(argBoard);
    // Takes the line count just stored, so V1 has to be worked out first.
    argData.matchabilityV2 = CalculateMatchabilityV2(argBoard, argData.matchabilityV1);
    argData.matchabilityV3 = CalculateMatchabilityV3(argBoard);
}

// Has to follow MeasureFilledBoard, whose counts it reads.
void DeriveTotalsAndAverages(QuickLevelAnalysisData& argData) {
    argData.numNonStandardDamageObstacles = argData.numSpecialDamageOnlyObstacles + argData.numTintedObstacles;
    argData.totalNonStandardDamageObstacleHP = argData.totalSpecialDamageOnlyHP + argData.totalTintedHP;
    argData.numLayersWithObstacles = (argData.backgroundLayerObstacleCount > 0) + (argData.baseLayerObstacleCount > 0) +
                                     (argData.overlayLayerObstacleCount > 0) + (argData.coverLayerObstacleCount > 0);
    // The divisor includes the hit points still to come: 10 of 40 gives 0.25. A total of 0 is not
    // caught here, unlike in the averages below.
    argData.fractionHPThatIsSpecialDamageOnly = Ratio(argData.totalSpecialDamageOnlyHP, argData.totalObstacleHp);
    argData.fractionHPThatIsTinted = Ratio(argData.totalTintedHP, argData.totalObstacleHp);
    argData.fractionHPThatIsNonStandardDamage =
        Ratio(argData.totalNonStandardDamageObstacleHP, argData.totalObstacleHp);
    argData.avgObstacleHp = Average(argData.totalObstacleHp, argData.obstacleCount);
    argData.avgWorkPerObstacle = Average(argData.totalWork, argData.obstacleCount);
    argData.hpPerTile = Average(argData.totalObstacleHp, argData.numPlayablePositions);
    argData.avgWorkPerTile = Average(argData.totalWork, argData.numPlayablePositions);
}

void CheckLayout(QuickLevelAnalysisData& argData, const LumLevelState& argBoard) {
    CheckForInvalidKeysLocks(argData, argBoard);
    CheckForInvalidDropOffBottom(argData, argBoard);
    CheckForObjectsBeyondLevelCap(argData, argBoard);
    CheckForInvalidObjectiveCovers(argData, argBoard);
    // Objects that would leave the board before the first move.
    const LumCascadeInfoPtr firstStep = LumEngineLogic::GetSingleStepCascadeUpdateActions(argBoard, true, false);
    // Adds to what CheckForInvalidDropOffBottom has counted. With 5 drop-off objects before the
    // step and 3 after it, 2 are added. The result is read from the step's own state, and argBoard
    // is const here.
    argData.numInvalidDropOffBottom +=
        argBoard.GetNumDropOffBottomObstacles() - firstStep->levelState->GetNumDropOffBottomObstacles();
}

/// Uses the board up.
void MeasureHowBoardOpens(QuickLevelAnalysisData& argData, LumLevelState& argBoard) {
    // The step works on the board itself, and its yes or no is stored as 1 or 0.
    argData.firstProgressFromMatch = PerformFakeMoveStep(argBoard);
    // Closes the gaps before measuring, so the second move is judged on a refilled board like the
    // first.
    argBoard.FillEmptySpaces();
    argData.matchabilityV1Move2 = CalculateMatchabilityV1(argBoard);
    argData.matchabilityV2Move2 = CalculateMatchabilityV2(argBoard, argData.matchabilityV1Move2);

    // Has to come last, as it removes the objects that the measures above depend on.
    argBoard.ClearLevelObjects();
    argBoard.FillEmptySpaces();
    argData.emptyMatchabilityV1 = CalculateMatchabilityV1(argBoard);
    argData.emptyMatchabilityV2 = CalculateMatchabilityV2(argBoard, argData.emptyMatchabilityV1);
}

// Only the first replacement decides, and the test for an empty list has to stay ahead of front().
// Surprise boxes never qualify, whatever they turn into.
bool TurnsIntoSpecial(const LumObjectDefinition& argDefinition) {
    const std::vector<int> replacements = argDefinition.GetReplacementKeys();
    return argDefinition.onDestroyedReplaceWithNewObject &&
           !IsKeyIn(argDefinition.uniqueKey, Keys::SURPRISE_BOX_KEYS) && !replacements.empty() &&
           IsKeyIn(replacements.front(), Keys::SPECIALS_KEYS);
}

}  // namespace

// Goes through all objects and not just obstacles, which is why it runs before the filling:
// objects dealt later would otherwise enter the counts.
void CountObstacleGroups(QuickLevelAnalysisData& argData, const LumLevelState& argLevelState) {
    for (const LumObjectPtr& object : argLevelState.levelObjects()) {
        const LumObjectDefinition& definition = *object->definition();
        const int key = definition.uniqueKey;
        argData.num2OrMoreHPObstacles += definition.startHP >= 2;
        argData.num3OrMoreHPObstacles += definition.startHP >= 3;
        argData.num2x2Obstacles += definition.size == LumObjectSize::_2x2;
        argData.num2x2Chests += definition.size == LumObjectSize::_2x2 && IsKeyIn(key, Keys::LARGE_CHEST_KEYS);
        // Both states of the iron chest count, along with small and large chests.
        argData.numChests += IsKeyIn(key, Keys::SMALL_CHEST_KEYS) || IsKeyIn(key, Keys::LARGE_CHEST_KEYS) ||
                             key == Keys::IRON_CHEST_CLOSED_KEY || key == Keys::IRON_CHEST_OPEN_KEY;
        argData.numDropOffBottomItems += definition.dropOffBottom;
        argData.numKeys += definition.isKey();
        argData.numMysteryBoxes += IsKeyIn(key, Keys::SURPRISE_BOX_KEYS);
        argData.numDigSpots += IsKeyIn(key, Keys::STANDARD_CARD_BOX_KEYS) || IsKeyIn(key, Keys::TINTED_CARD_BOX_KEYS) ||
                               Keys::IsCardBoxXKey(key);
        argData.numMiniCardPacks += key == Keys::MINI_CARD_PACK_KEY;
        // The test for an obstacle comes first, so AsObstacle() is only followed for objects that
        // are one.
        argData.numRandomTintedObstacles +=
            object->IsObstacle() && definition.IsAnyHPTierColored() && !object->AsObstacle()->IsColorAssigned();
        // An object for which both conditions hold adds 2.
        argData.numAdders += definition.onClearSpawnObjects + TurnsIntoSpecial(definition);
    }
}

QuickLevelAnalysisData PerformAnalysis(const LumLevelState& argLevelState) {
    QuickLevelAnalysisData data;
    // Filling the board and the last step change it, so the work is done on a clone and the
    // caller's level stays as it was.
    const std::shared_ptr<LumLevelState> board = argLevelState.Clone(true);
    CountObstacleGroups(data, *board);
    LumEngineLogic::PerformInitialBoardFilling(*board);
    board->SetupInitialState();
    MeasureFilledBoard(data, *board);
    DeriveTotalsAndAverages(data);
    CheckLayout(data, *board);
    MeasureHowBoardOpens(data, *board);
    return data;
}

ConstraintsVerdict DoesLevelPassQuickAnalysis(const LumLevelState& argLevelState, bool argLogFailures,
                                              bool argSortFailedFirst, bool argIncludeFailureInPlaintext) {
    // The first star reaches the optional inside its holder, and the test asks whether it has a
    // value. CheckConstraints would fall back on the default ranges, so this early return is what
    // makes missing constraints a failure here.
    if (!*constraints) {
        Log::Warning("cant find quick analyzer constraints");
        return {};
    }
    return CheckConstraints(PerformAnalysis(argLevelState), argLogFailures, argSortFailedFirst,
                            argIncludeFailureInPlaintext);
}

}  // namespace Lumara::QuickLevelAnalyzer
