/*
 * Copies the metrics of one quick analysis into a JSON object under text keys. The keys are
 * written out by hand, so renaming a field leaves its key as it was, and a new field stays out of
 * the export until it gets a line here.
 */
#include "tools/analysis/QuickLevelAnalysisData.h"

namespace Lumara {

// Assigns by key into the caller's object: a second record written to the same object replaces the
// values of the first, so each level needs its own. Values go out unrounded and unchecked, and an
// average over nothing is still NaN here. JSON has no such number, which matters to whoever turns
// the object into text.
void QuickLevelAnalysisData::PopulateDictionaryWithData(Json& argDict) const {
    argDict["obstacleCount"] = obstacleCount;
    argDict["baseLayerObstacleCount"] = baseLayerObstacleCount;
    argDict["backgroundLayerObstacleCount"] = backgroundLayerObstacleCount;
    argDict["overlayLayerObstacleCount"] = overlayLayerObstacleCount;
    argDict["coverLayerObstacleCount"] = coverLayerObstacleCount;
    argDict["numLayersWithObstacles"] = numLayersWithObstacles;
    argDict["numObstacleTypes"] = numObstacleTypes;
    argDict["numPlayablePositions"] = numPlayablePositions;
    argDict["numLockedPositions"] = numLockedPositions;
    argDict["numBreakthroughTiles"] = numBreakthroughTiles;
    argDict["gemsCount"] = gemsCount;
    argDict["matchabilityV1"] = matchabilityV1;
    argDict["matchabilityV2"] = matchabilityV2;
    argDict["matchabilityV3"] = matchabilityV3;
    argDict["matchabilityV1Move2"] = matchabilityV1Move2;
    argDict["matchabilityV2Move2"] = matchabilityV2Move2;
    argDict["emptyMatchabilityV1"] = emptyMatchabilityV1;
    argDict["emptyMatchabilityV2"] = emptyMatchabilityV2;
    // Goes out as the number 0 or 1, not as true or false, because the field is an int.
    argDict["firstProgressFromMatch"] = firstProgressFromMatch;
    argDict["totalObstacleHp"] = totalObstacleHp;
    argDict["avgObstacleHp"] = avgObstacleHp;
    argDict["hpPerTile"] = hpPerTile;
    argDict["totalWork"] = totalWork;
    argDict["avgWorkPerObstacle"] = avgWorkPerObstacle;
    argDict["avgWorkPerTile"] = avgWorkPerTile;
    argDict["numInvalidCovers"] = numInvalidCovers;
    argDict["numInvalidKeysLocks"] = numInvalidKeysLocks;
    argDict["numInvalidDropOffBottom"] = numInvalidDropOffBottom;
    argDict["numSpecialDamageOnlyObstacles"] = numSpecialDamageOnlyObstacles;
    argDict["objectsBeyondLevelCap"] = objectsBeyondLevelCap;
    argDict["totalSpecialDamageOnlyHP"] = totalSpecialDamageOnlyHP;
    argDict["fractionHPThatIsSpecialDamageOnly"] = fractionHPThatIsSpecialDamageOnly;
    argDict["numTintedObstacles"] = numTintedObstacles;
    argDict["numTintIcons"] = numTintIcons;
    argDict["numTintColors"] = numTintColors;
    argDict["totalTintedHP"] = totalTintedHP;
    argDict["fractionHPThatIsTinted"] = fractionHPThatIsTinted;
    argDict["numNonStandardDamageObstacles"] = numNonStandardDamageObstacles;
    argDict["totalNonStandardDamageObstacleHP"] = totalNonStandardDamageObstacleHP;
    // The three fractions share totalObstacleHp as their divisor, so this one is the sum of the
    // other two apart from rounding: 0.2 and 0.3 give 0.5.
    argDict["fractionHPThatIsNonStandardDamage"] = fractionHPThatIsNonStandardDamage;
    // Means two layers or more. The tiles with exactly two are the difference to the next entry:
    // 12 and 5 give 7.
    argDict["tilesWithObstaclesOn2Layers"] = tilesWithObstaclesOn2Layers;
    argDict["tilesWithObstaclesOn3Layers"] = tilesWithObstaclesOn3Layers;
    argDict["tilesWithObstaclesOn4Layers"] = tilesWithObstaclesOn4Layers;
    argDict["tilesWithObstaclesOn2OrMoreNonBaseLayers"] = tilesWithObstaclesOn2OrMoreNonBaseLayers;
    argDict["tilesWithObstaclesOnOverlayAndAnyOtherLayers"] = tilesWithObstaclesOnOverlayAndAnyOtherLayers;
    argDict["numInvalidOverlayTiles"] = numInvalidOverlayTiles;
    argDict["numFullyDefinedObstacles"] = numFullyDefinedObstacles;
    argDict["mostUsedObstacleCount"] = mostUsedObstacleCount;
    argDict["nonContiguousRegionCount"] = nonContiguousRegionCount;
    // From here to the end the values describe the board before it is filled, except
    // numInvalidObjectiveCovers, which is counted afterwards.
    argDict["num2OrMoreHPObstacles"] = num2OrMoreHPObstacles;
    argDict["num3OrMoreHPObstacles"] = num3OrMoreHPObstacles;
    argDict["num2x2Obstacles"] = num2x2Obstacles;
    argDict["num2x2Chests"] = num2x2Chests;
    argDict["numChests"] = numChests;
    argDict["numAdders"] = numAdders;
    argDict["numDropOffBottomItems"] = numDropOffBottomItems;
    argDict["numKeys"] = numKeys;
    argDict["numMysteryBoxes"] = numMysteryBoxes;
    argDict["numDigSpots"] = numDigSpots;
    argDict["numRandomTintedObstacles"] = numRandomTintedObstacles;
    argDict["numInvalidObjectiveCovers"] = numInvalidObjectiveCovers;
    argDict["numMiniCardPacks"] = numMiniCardPacks;
}

}  // namespace Lumara
