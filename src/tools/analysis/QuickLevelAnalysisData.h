#pragma once

#include "core/Prelude.h"
#include "platform/base/Json.h"

namespace Lumara {

/// What can be said about a level without playing it. An average or a fraction of nothing is NaN.
struct QuickLevelAnalysisData {
    /// On the filled board.
    int obstacleCount = 0;
    int baseLayerObstacleCount = 0;
    int backgroundLayerObstacleCount = 0;
    int overlayLayerObstacleCount = 0;
    int coverLayerObstacleCount = 0;
    int numLayersWithObstacles = 0;
    int numObstacleTypes = 0;
    int numPlayablePositions = 0;
    int numLockedPositions = 0;
    /// Playable cells that the deal cannot fill.
    int numBreakthroughTiles = 0;
    int gemsCount = 0;
    int matchabilityV1 = 0;
    float matchabilityV2 = 0;
    int matchabilityV3 = 0;
    /// After one imagined wave of matches and a refill.
    int matchabilityV1Move2 = 0;
    float matchabilityV2Move2 = 0;
    /// With nothing on the board but gems.
    int emptyMatchabilityV1 = 0;
    float emptyMatchabilityV2 = 0;
    /// 1 when that wave damaged anything.
    int firstProgressFromMatch = 0;
    /// Including what card packs and machines have still to yield.
    int totalObstacleHp = 0;
    float avgObstacleHp = 0;
    float hpPerTile = 0;
    float totalWork = 0;
    float avgWorkPerObstacle = 0;
    float avgWorkPerTile = 0;
    /// Layout errors.
    int numInvalidCovers = 0;
    int numInvalidKeysLocks = 0;
    int numInvalidDropOffBottom = 0;
    /// Obstacles that ordinary matches do not damage.
    int numSpecialDamageOnlyObstacles = 0;
    int objectsBeyondLevelCap = 0;
    int totalSpecialDamageOnlyHP = 0;
    float fractionHPThatIsSpecialDamageOnly = 0;
    int numTintedObstacles = 0;
    int numTintIcons = 0;
    int numTintColors = 0;
    int totalTintedHP = 0;
    float fractionHPThatIsTinted = 0;
    int numNonStandardDamageObstacles = 0;
    int totalNonStandardDamageObstacleHP = 0;
    float fractionHPThatIsNonStandardDamage = 0;
    /// Playable cells by the layers that hold obstacles.
    int tilesWithObstaclesOn2Layers = 0;
    int tilesWithObstaclesOn3Layers = 0;
    int tilesWithObstaclesOn4Layers = 0;
    int tilesWithObstaclesOn2OrMoreNonBaseLayers = 0;
    int tilesWithObstaclesOnOverlayAndAnyOtherLayers = 0;
    int numInvalidOverlayTiles = 0;
    /// Distinct combinations of key and colours.
    int numFullyDefinedObstacles = 0;
    int mostUsedObstacleCount = 0;
    int nonContiguousRegionCount = 0;
    /// Counted before the board is filled.
    int num2OrMoreHPObstacles = 0;
    int num3OrMoreHPObstacles = 0;
    int num2x2Obstacles = 0;
    int num2x2Chests = 0;
    int numChests = 0;
    int numDropOffBottomItems = 0;
    int numKeys = 0;
    int numAdders = 0;
    int numMysteryBoxes = 0;
    int numDigSpots = 0;
    int numRandomTintedObstacles = 0;
    int numInvalidObjectiveCovers = 0;
    int numMiniCardPacks = 0;

    /// One key a metric, named after its field.
    void PopulateDictionaryWithData(Json& argDict) const;
};

}  // namespace Lumara
