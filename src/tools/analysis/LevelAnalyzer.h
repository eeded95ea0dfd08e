#pragma once

#include "engine/logic/LumEngineLogicHints.h"
#include "engine/records/LevelAnalyzerTrackingData.h"
#include "tools/analysis/LevelAnalyzerConstraints.h"

/// Measures how hard a level is by playing it, always with the move that looks best one cascade step ahead.
namespace Lumara::LevelAnalyzer {

/// Shuffles count as attempts.
inline constexpr int MAX_MOVE_ATTEMPTS = 75;
inline constexpr int MIN_EMPTY_POSITIONS_FILLED_FOR_BREAKTHROUGH = 7;
inline constexpr double MAX_SECONDS_PER_RUN = 300;

/// A tool assigns them.
inline Static<std::optional<FullLevelAnalyzerConstraintsData>> constraints;

using Boards = std::vector<std::shared_ptr<LumLevelState>>;

/// Deals a copy of the level and plays one run, whatever the level's move budget. The board as the run left it is added
/// to the list, when one is given.
LevelAnalyzerTrackingData AnalyzeLevelState(const LumLevelState& argLevelState, Boards* argFinalBoards = nullptr);
/// The sum of several runs, which depends on nothing but the level and the seed. It reseeds the whole process.
LevelAnalyzerTrackingData AnalyzeRuns(const LumLevelState& argLevelState, int argNumRuns, std::uint64_t argSeed,
                                      Boards* argFinalBoards = nullptr);
/// What the end of a won level adds to its score, with so many moves left to turn into specials.
int GetWinBonus(LumLevelState& argFinalBoard, int argMovesLeft);
/// One run and its check. Without constraints it warns and fails.
ConstraintsVerdict DoesLevelPassAnalysis(const LumLevelState& argLevelState);
/// Failures come first. Without constraints it uses the default ranges.
ConstraintsVerdict CheckConstraints(const LevelAnalyzerTrackingData& argData, bool argIncludeFailureAsPlaintext);
/// Whether the median lies in the default set's range; false when there is no such set.
bool CheckMedianMovesConstraint(const LevelAnalyzerTrackingData& argData);

/// Makes the best move and runs its cascade, or shuffles when there is none. False when the board stays deadlocked.
bool AttemptToMakeNewMove(LevelAnalyzerTrackingData& argData, const std::shared_ptr<LumLevelState>& argLevelState,
                          int argAttemptNumber);

struct BestHint {
    std::optional<LumHint> hint;
    int numHints = 0;
};

/// A record, when one is given, notes how much choice there was.
BestHint GetBestHint(LevelAnalyzerTrackingData* argData, const LumLevelState& argLevelState);
/// Negative when the first move is the better.
int CompareLumHints(const LumHint& argA, const LumHint& argB);
void OnDamageApplied(LevelAnalyzerTrackingData& argData, const ApplyDamageData& argDamage,
                     const ApplyDamageResultData& argResult);

/// No gem lies on or beside anything that a match would damage.
bool IsStuck(const LumLevelState& argLevelState);
/// Null for an empty cell.
const LumObjectBase* GetTopmostObjectAt(const LumLevelState& argLevelState, Vector2Int argPosition);
int GetNumSpecialsOnBoard(const LumLevelState& argLevelState);

}  // namespace Lumara::LevelAnalyzer
