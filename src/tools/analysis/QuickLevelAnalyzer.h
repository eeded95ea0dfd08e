#pragma once

#include "engine/level/LumLevelState.h"
#include "tools/analysis/LevelAnalyzerConstraints.h"
#include "tools/analysis/QuickLevelAnalysisData.h"

/// Describes a level without playing it: what it holds, how open it is, and what is wrong with its layout. A free gem
/// is one whose cell allows swapping.
namespace Lumara::QuickLevelAnalyzer {

/// A tool assigns them.
inline Static<std::optional<QuickLevelAnalyzerConstraintsData>> constraints;

QuickLevelAnalysisData PerformAnalysis(const LumLevelState& argLevelState);
/// Without constraints it uses the default ranges.
ConstraintsVerdict CheckConstraints(const QuickLevelAnalysisData& argData, bool argLogFailures, bool argSortFailedFirst,
                                    bool argIncludeFailureAsPlaintext);
/// The analysis and its check. Without constraints it warns and fails.
ConstraintsVerdict DoesLevelPassQuickAnalysis(const LumLevelState& argLevelState, bool argLogFailures,
                                              bool argSortFailedFirst, bool argIncludeFailureInPlaintext);

// Measures of a board

/// The lines of three free gems, whatever their colours.
int CalculateMatchabilityV1(const LumLevelState& argLevelState);
/// The chance that at least one of that many lines is a match.
float CalculateMatchabilityV2(const LumLevelState& argLevelState, int argMatchabilityV1);
/// V1 plus a bonus for each open square of free gems, counted once for every object on the square's first cell.
int CalculateMatchabilityV3(const LumLevelState& argLevelState);
bool IsFreeGem(const LumLevelState& argLevelState, Vector2Int argCell);
bool IsSquareAllFreeGems(const LumLevelState& argLevelState, Vector2Int argUpperLeft, int argSize);
/// The cells of the gems that lie in a line of three free gems.
std::vector<Vector2Int> GetAllMatchableTilePositions(const LumLevelState& argLevelState);

/// The obstacles' hit points, each weighted by how hard it is to take.
float CalculateTotalWork(const LumLevelState& argLevelState);
/// Includes the hit points of the card box that a closed one will open into.
int GetHp(const LumObjectBase& argObstacle);
float GetDamageResistance(const LumObjectBase& argObstacle);

/// Imagines that every matchable gem matched, and takes one hit point from whatever that would reach. Answers whether
/// there was anything.
bool PerformFakeMoveStep(LumLevelState& argLevelState);

/// The separate playable areas of three cells or more.
int GetNonContiguousRegionCount(const LumLevelState& argLevelState);
/// The cells covered by the kind of obstacle that covers most.
int GetMostUsedObstacleCount(const LumLevelState& argLevelState);
int GetNumGemsAfterBoardFilled(const LumLevelState& argLevelState);
bool IsObjectContainedInObject(const LumObjectBase& argInner, const LumObjectBase& argOuter);

// Steps of the analysis, each of which adds to the record's counts

void CountObstacleGroups(QuickLevelAnalysisData& argData, const LumLevelState& argLevelState);
/// Keys and locks that cannot meet, or meet before the first move.
void CheckForInvalidKeysLocks(QuickLevelAnalysisData& argData, const LumLevelState& argLevelState);
/// Drop-off objects that something permanent could trap.
void CheckForInvalidDropOffBottom(QuickLevelAnalysisData& argData, const LumLevelState& argLevelState);
/// Logs an error for an object that the introduction order lacks.
void CheckForObjectsBeyondLevelCap(QuickLevelAnalysisData& argData, const LumLevelState& argLevelState);
/// Gates that cover no obstacle, or ask for the same thing as another.
void CheckForInvalidObjectiveCovers(QuickLevelAnalysisData& argData, const LumLevelState& argLevelState);

}  // namespace Lumara::QuickLevelAnalyzer
