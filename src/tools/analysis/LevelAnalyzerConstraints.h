/*
 * Holds the ranges that a level's metrics have to lie in, and the verdict that a check against
 * them gives. One record of ranges serves the analysis that looks at a level without playing it, a
 * second serves the measures of auto-play, and an asset joins the two into one set. Each range is
 * a pair of fields for its lower and upper end, with defaults that a designer narrows where a
 * metric matters. Two quick records can be merged into a stricter one, and a visitor reaches the
 * fields of the records and of the asset.
 */
#pragma once

#include <memory>
#include <string>

#include "core/Prelude.h"
#include "platform/scene/DataAsset.h"

namespace Lumara {

/// Whether a level keeps to its constraints, and a rich-text report with one line a check.
struct ConstraintsVerdict {
    // Starts as failed, so a verdict that is returned empty, as DoesLevelPassQuickAnalysis does
    // when it has no constraints, counts as a failure with an empty report.
    bool passed = false;
    std::string report;
};

/// The range that a level designer allows for each metric of the quick analysis, both ends included.
struct QuickLevelAnalyzerConstraintsData {
    // A plain number that int and float ranges both hold exactly. It stays out of the way when
    // ranges are narrowed: of the maxima 999 and 40 the smaller is 40, and of the minima 0 and 5
    // the larger is 5, so an untouched range leaves the other record's limits as they are.
    static constexpr int NO_LIMIT = 999;

    // The metric is 0 or 1, so a minimum of 1 demands that the first imagined wave of matches
    // damages something.
    int minFirstProgressFromMatch = 0, maxFirstProgressFromMatch = NO_LIMIT;
    // The metric is a chance between 0 and 1, so a limit has an effect only in that span, for
    // example a minimum of 0.8.
    float minMatchabilityV2 = 0, maxMatchabilityV2 = NO_LIMIT;
    // The metric itself is a whole number while its limits are floats, so a minimum of 12.5 admits
    // 13 and above.
    float minMatchabilityV3 = 0, maxMatchabilityV3 = NO_LIMIT;
    float minMatchabilityV2Move2 = 0, maxMatchabilityV2Move2 = NO_LIMIT;
    float minEmptyMatchabilityV2 = 0, maxEmptyMatchabilityV2 = NO_LIMIT;
    int minMatchabilityV1 = 0, maxMatchabilityV1 = NO_LIMIT;
    int minMatchabilityV1Move2 = 0, maxMatchabilityV1Move2 = NO_LIMIT;
    int minEmptyMatchabilityV1 = 0, maxEmptyMatchabilityV1 = NO_LIMIT;
    // The counts for two, three and four layers nest: a tile with obstacles on four layers is in
    // all three. A maximum here therefore caps the next two metrics as well.
    int minTilesWithObstaclesOn2Layers = 0, maxTilesWithObstaclesOn2Layers = NO_LIMIT;
    int minTilesWithObstaclesOn3Layers = 0, maxTilesWithObstaclesOn3Layers = NO_LIMIT;
    int minTilesWithObstaclesOn4Layers = 0, maxTilesWithObstaclesOn4Layers = NO_LIMIT;
    // Leaves the base layer out. A tile with obstacles on base and overlay counts as two layers
    // above but not here, where two of background, overlay and cover are needed.
    int minTilesWithObstaclesOn2OrMoreNonBaseLayers = 0, maxTilesWithObstaclesOn2OrMoreNonBaseLayers = NO_LIMIT;
    int minTilesWithObstaclesOnOverlayAndAnyOtherLayers = 0, maxTilesWithObstaclesOnOverlayAndAnyOtherLayers = NO_LIMIT;
    int minInvalidOverlayTiles = 0, maxInvalidOverlayTiles = NO_LIMIT;
    int minSpecialDamageOnlyObstacles = 0, maxSpecialDamageOnlyObstacles = NO_LIMIT;
    int minTotalSpecialDamageOnlyHP = 0, maxTotalSpecialDamageOnlyHP = NO_LIMIT;
    // With 0 of 0 hit points the fraction is NaN. An ordered comparison with NaN is false, so the
    // way a check is phrased decides whether such a level passes.
    float minFractionHPThatIsSpecialDamageOnly = 0, maxFractionHPThatIsSpecialDamageOnly = NO_LIMIT;
    int minTintedObstacles = 0, maxTintedObstacles = NO_LIMIT;
    int minNumTintIcons = 0, maxNumTintIcons = NO_LIMIT;
    int minNumTintColors = 0, maxNumTintColors = NO_LIMIT;
    int minTotalTintedHP = 0, maxTotalTintedHP = NO_LIMIT;
    float minFractionHPThatIsTinted = 0, maxFractionHPThatIsTinted = NO_LIMIT;
    // The metric is the sum of the special-damage-only and the tinted obstacles, which exclude
    // each other. Minima of 3 and 4 for those two already imply at least 7 here.
    int minNonStandardDamageObstacles = 0, maxNonStandardDamageObstacles = NO_LIMIT;
    int minTotalNonStandardDamageObstacleHP = 0, maxTotalNonStandardDamageObstacleHP = NO_LIMIT;
    float minFractionHPThatIsNonStandardDamage = 0, maxFractionHPThatIsNonStandardDamage = NO_LIMIT;
    float minTotalWork = 0, maxTotalWork = NO_LIMIT;
    float minAvgObstacleWork = 0, maxAvgObstacleWork = NO_LIMIT;
    float minWorkPerTile = 0, maxWorkPerTile = NO_LIMIT;
    int minTotalObstacleHp = 0, maxTotalObstacleHp = NO_LIMIT;
    float minAvgObstacleHp = 0, maxAvgObstacleHp = NO_LIMIT;
    float minHpPerTile = 0, maxHpPerTile = NO_LIMIT;
    int minObstacles = 0, maxObstacles = NO_LIMIT;
    int minBaseLayerObstacles = 0, maxBaseLayerObstacles = NO_LIMIT;
    int minBackgroundLayerObstacles = 0, maxBackgroundLayerObstacles = NO_LIMIT;
    int minOverlayLayerObstacles = 0, maxOverlayLayerObstacles = NO_LIMIT;
    int minCoverLayerObstacles = 0, maxCoverLayerObstacles = NO_LIMIT;
    // Runs from 0 to 4, one for each of background, base, overlay and cover that holds an
    // obstacle.
    int minLayersWithObstacles = 0, maxLayersWithObstacles = NO_LIMIT;
    int minObstacleTypes = 0, maxObstacleTypes = NO_LIMIT;
    int minPlayable = 0, maxPlayable = NO_LIMIT;
    int minLocked = 0, maxLocked = NO_LIMIT;
    int minBreakthroughTiles = 0, maxBreakthroughTiles = NO_LIMIT;
    int minGems = 0, maxGems = NO_LIMIT;
    int minInvalidCovers = 0, maxInvalidCovers = NO_LIMIT;
    int minInvalidKeysLocks = 0, maxInvalidKeysLocks = NO_LIMIT;
    int minInvalidDropOffBottom = 0, maxInvalidDropOffBottom = NO_LIMIT;
    int minNumInvalidObjectiveCovers = 0, maxNumInvalidObjectiveCovers = NO_LIMIT;
    int minObjectsBeyondLevelCap = 0, maxObjectsBeyondLevelCap = NO_LIMIT;
    int minFullyDefinedObstacles = 0, maxFullyDefinedObstacles = NO_LIMIT;
    int minMostUsedObstacleCount = 0, maxMostUsedObstacleCount = NO_LIMIT;
    int minNonContiguousRegionCount = 0, maxNonContiguousRegionCount = NO_LIMIT;
    // Goes by the hit points that a definition starts with. An object with three or more is
    // counted both here and in the next range.
    int minNum2OrMoreHPObstacles = 0, maxNum2OrMoreHPObstacles = NO_LIMIT;
    int minNum3OrMoreHPObstacles = 0, maxNum3OrMoreHPObstacles = NO_LIMIT;
    int minNum2x2Obstacles = 0, maxNum2x2Obstacles = NO_LIMIT;
    // A large 2x2 chest also counts as a 2x2 object and as a chest, so a minimum here above the
    // maximum of either of those ranges leaves a set that no level can meet.
    int minNum2x2Chests = 0, maxNum2x2Chests = NO_LIMIT;
    int minNumChests = 0, maxNumChests = NO_LIMIT;
    int minNumDropOffBottomItems = 0, maxNumDropOffBottomItems = NO_LIMIT;
    int minNumKeys = 0, maxNumKeys = NO_LIMIT;
    int minNumAdders = 0, maxNumAdders = NO_LIMIT;
    int minNumMysteryBoxes = 0, maxNumMysteryBoxes = NO_LIMIT;
    int minNumDigSpots = 0, maxNumDigSpots = NO_LIMIT;
    int minNumRandomTintedObstacles = 0, maxNumRandomTintedObstacles = NO_LIMIT;
    int minNumMiniCardPacks = 0, maxNumMiniCardPacks = NO_LIMIT;

    /// Narrows each range to what both records allow, which may be nothing.
    void CombineWith(const QuickLevelAnalyzerConstraintsData& argOther);
    // Neither const nor virtual: the visitor may be given the fields to change as well as to read.
    void Fields(FieldVisitor& argField);
};

/// The range that a level designer allows for each measure of auto-play, as an average a run or a fraction of the
/// moves.
struct FullLevelAnalyzerConstraintsData {
    // Separate from the constant of the same name in the quick record, so a change to one does not
    // reach the other.
    static constexpr int NO_LIMIT = 999;

    float minAvgMovesUsed = 0, maxAvgMovesUsed = NO_LIMIT;
    float minMedianMovesUsed = 0, maxMedianMovesUsed = NO_LIMIT;
    float minLeastMovesUsed = 0, maxLeastMovesUsed = NO_LIMIT;
    float minAvgShuffles = 0, maxAvgShuffles = NO_LIMIT;
    // A default maximum of 1 instead of NO_LIMIT goes with a metric kept as a fraction, for which
    // 1 is the whole. A quarter is written 0.25; a minimum of 25 would ask for more than a
    // fraction can reach.
    float minAvgMovesMakeProgress = 0, maxAvgMovesMakeProgress = 1;
    float minAvgMovesThatCreatedASpecial = 0, maxAvgMovesThatCreatedASpecial = 1;
    float minAvgMovesThatUsedASpecial = 0, maxAvgMovesThatUsedASpecial = 1;
    float minAvgAvailableMovesInSweetSpot = 0, maxAvgAvailableMovesInSweetSpot = 1;
    float minMovesWithMultipleOptions = 0, maxMovesWithMultipleOptions = 1;
    float minMovesWithThreeOrMoreOptions = 0, maxMovesWithThreeOrMoreOptions = 1;
    float minMovesCost = 0, maxMovesCost = NO_LIMIT;
    float minAvgDamageFromMatch = 0, maxAvgDamageFromMatch = 1;
    float minAvgDamageFromSpecial = 0, maxAvgDamageFromSpecial = 1;
    float minAvgFirstObstacleProgressFromMatch = 0, maxAvgFirstObstacleProgressFromMatch = 1;
    float minAvgMovesWithBreakthrough = 0, maxAvgMovesWithBreakthrough = NO_LIMIT;
    float minAvgMovesWithMidLevelBreakthrough = 0, maxAvgMovesWithMidLevelBreakthrough = NO_LIMIT;
    // The one whole-number range in this record, as it limits a count of runs and not an average
    // over them.
    int minNumRunsFailed = 0, maxNumRunsFailed = NO_LIMIT;
    float minNumMovesUntilProgress = 0, maxNumMovesUntilProgress = NO_LIMIT;
    float minNumFirst4TurnProgress = 0, maxNumFirst4TurnProgress = NO_LIMIT;
    float minLargestNoProgressStreak = 0, maxLargestNoProgressStreak = NO_LIMIT;
    float minLargestSingleOptionStreak = 0, maxLargestSingleOptionStreak = NO_LIMIT;
    float minLargestOneOrTwoOptionStreak = 0, maxLargestOneOrTwoOptionStreak = NO_LIMIT;
    float minTurnsUntilMatchabilityIncrease = 0, maxTurnsUntilMatchabilityIncrease = NO_LIMIT;
    // The only range here that reaches below zero, so a negative turn number lies within the
    // defaults. A minimum of 0 would shut such values out.
    float minStuckTurnNumber = -NO_LIMIT, maxStuckTurnNumber = NO_LIMIT;
    float minStuckMatchabilityV3 = 0, maxStuckMatchabilityV3 = NO_LIMIT;
    float minStuckRemainingWork = 0, maxStuckRemainingWork = NO_LIMIT;
    float minStuckWorkFractionRemaining = 0, maxStuckWorkFractionRemaining = NO_LIMIT;
    float minNumSpecialsLastTurn = 0, maxNumSpecialsLastTurn = NO_LIMIT;

    void Fields(FieldVisitor& argField);
};

/// One named set of constraints for both analysers.
class LevelAnalyzerConstraints : public DataAsset {
public:
    static constexpr const char* DEFAULT_ASSET_NAME = "levels/constraints";

    bool useAsDefaultConstraints = false;
    // The quick analyser keeps its constraints by value in an optional, so a later change to this
    // field does not reach it until the record is assigned there again.
    QuickLevelAnalyzerConstraintsData quickAnalyzerConstraints;
    FullLevelAnalyzerConstraintsData fullAnalyzerConstraints;

    /// Hands the default set to both analysers. Logs an error and answers null when there is none.
    static std::shared_ptr<LevelAnalyzerConstraints> SetAndGetDefaultConstraints();

    void Fields(FieldVisitor& argField) override;
};

}  // namespace Lumara
