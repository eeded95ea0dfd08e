/*
 * Plays a level automatically, one best move after another, and gathers figures on how the play
 * went. A run deals a copy of the level, then repeats search, move and cascade until the goals are
 * met or the run gives up, while one tracking record is filled along the way. Several runs are
 * summed into one record, and the results can be checked against constraints. The order within an
 * attempt matters: the board is judged before the move, the damage is observed during it, and
 * matchability and newly filled cells are looked at after it.
 */
#include "tools/analysis/LevelAnalyzer.h"

#include "engine/LumEngineHooks.h"
#include "engine/logic/LumCascadeSimulator.h"
#include "engine/logic/LumEngineLogic.h"
#include "engine/logic/LumEngineLogicFalling.h"
#include "engine/logic/LumEngineLogicFlyerTargeting.h"
#include "engine/logic/LumEngineLogicMatching.h"
#include "platform/base/Clock.h"
#include "platform/base/Log.h"
#include "tools/analysis/QuickLevelAnalyzer.h"

namespace Lumara::LevelAnalyzer {
namespace {

using QuickLevelAnalyzer::CalculateMatchabilityV3;
using QuickLevelAnalyzer::CalculateTotalWork;

// A bound on the cascade loop, so that a board that keeps changing can't hold up the run for ever.
constexpr int MAX_CASCADE_STEPS_PER_MOVE = 100;
constexpr int MAX_MOVES_IN_SWEET_SPOT = 19;
constexpr int NUM_OPENING_ATTEMPTS = 4;
constexpr float MATCHABILITY_INCREASE = 0.1F;
constexpr float MID_LEVEL_START = 0.1F;
constexpr float MID_LEVEL_END = 0.9F;

// Gains above these outrank making a special, and so does any progress once little work is left.
constexpr int LARGE_GOAL_REDUCTION = 7;
constexpr int LARGE_FREE_GEMS_INCREASE = 6;
constexpr int END_GAME_GOAL_VALUES = 15;

// The call is made for its effect while the program's statics are initialised; the constant only
// gives it a place to run. It lets the tracking data produce a report through CheckConstraints.
const bool isReportRegistered = LevelAnalyzerTrackingData::RegisterReportWriter(
    [](const LevelAnalyzerTrackingData& argData) { return CheckConstraints(argData, false).report; });

/// Notices the moves that let pieces into an area that the deal left empty.
class Breakthroughs {
public:
    // Has to be built after the deal and before the first move, as it takes the playable cells
    // that have no base object at that moment.
    explicit Breakthroughs(const LumLevelState& argLevelState) {
        std::ranges::copy_if(argLevelState.CellsByColumns(), std::back_inserter(emptyCells), [&](Vector2Int argCell) {
            return argLevelState.IsPositionPlayable(argCell) && !argLevelState.PeekBaseObjectAt(argCell);
        });
    }

    void Check(const LumLevelState& argLevelState, int argMovesUsed) {
        // A filled cell leaves the list, so it counts once, for the move that first filled it,
        // even if it is empty again later.
        const auto numFilled = std::erase_if(
            emptyCells, [&](Vector2Int argCell) { return argLevelState.PeekBaseObjectAt(argCell) != nullptr; });
        if (numFilled >= MIN_EMPTY_POSITIONS_FILLED_FOR_BREAKTHROUGH) {
            moves.push_back(argMovesUsed);
        }
    }

    void Record(LevelAnalyzerTrackingData& argData) const {
        const auto numMoves = static_cast<float>(argData.numMovesUsed);
        // Leaves out roughly the first and last tenth of the run. With 25 moves, 2.5 rounds up to
        // 3 and gives 4 as the first, and 22.5 rounds down to 22 as the last, so moves 4 to 22
        // count. The number of moves must be final by then, which is why this is recorded after
        // the play.
        const int first = CeilToInt(MID_LEVEL_START * numMoves) + 1;
        const int last = FloorToInt(MID_LEVEL_END * numMoves);
        argData.numMovesWithBreakthrough = static_cast<int>(moves.size());
        argData.numMovesWithMidLevelBreakthrough = static_cast<int>(
            std::ranges::count_if(moves, [&](int argMove) { return first <= argMove && argMove <= last; }));
    }

private:
    std::vector<Vector2Int> emptyCells;
    std::vector<int> moves;
};

std::shared_ptr<LumLevelState> Deal(const LumLevelState& argLevelState) {
    // Works on a clone, so the caller's level stays as it was and can be dealt again for the next
    // run.
    std::shared_ptr<LumLevelState> board = argLevelState.Clone(true);
    // Only the engine's own questions read the history, and the trial moves of every search would note each hit and
    // each removal in it.
    board->KeepOnlyMovesInHistory();
    LumEngineLogic::PerformInitialBoardFilling(*board);
    LumEngineLogic::PopulateLevelMetadata(*board, nullptr);
    board->SetupInitialState();
    // This cache lies outside the board, so it has to be marked stale here or it could still
    // describe the board of an earlier run.
    LumEngineLogicFlyerTargeting::SetCachedStateDataDirty();
    return board;
}

void TrackMatchability(LevelAnalyzerTrackingData& argData, const LumLevelState& argLevelState, int argAttemptNumber) {
    // Recorded once: a value above 0 means the rise was already seen. From a start of 40, a
    // matchability of 45 is a rise of 0.125 and counts, while 42 gives 0.05 and does not.
    if (argData.turnsUntilMatchabilityIncrease <= 0 &&
        static_cast<float>(CalculateMatchabilityV3(argLevelState)) / argData.startMatchabilityV3 - 1 >=
            MATCHABILITY_INCREASE) {
        argData.turnsUntilMatchabilityIncrease = argAttemptNumber;
    }
}

/// Answers whether it had to give up, for want of a move, of attempts or of time.
bool Play(LevelAnalyzerTrackingData& argData, const std::shared_ptr<LumLevelState>& argBoard,
          Breakthroughs& argBreakthroughs) {
    const double deadline = Clock::Seconds() + MAX_SECONDS_PER_RUN;
    // The estimate of work left can stay above 0 once the goals are met, as when the hopper keeps bringing coins.
    for (int attempt = 1; argBoard->GetNumLevelGoalValuesRemaining() > 0 && !argBoard->AreAllLevelGoalsComplete();
         ++attempt) {
        // Looked at between attempts only, so an attempt that has begun is finished even if it
        // passes the deadline.
        if (Clock::Seconds() >= deadline) {
            return true;
        }
        // Taken before the move, so that it describes the board the move starts from.
        argData.numSpecialsLastTurn = GetNumSpecialsOnBoard(*argBoard);
        if (!AttemptToMakeNewMove(argData, argBoard, attempt)) {
            return true;
        }
        argBreakthroughs.Check(*argBoard, argData.numMovesUsed);
        TrackMatchability(argData, *argBoard, attempt);
        // This also answers true when the very last attempt met the goals. AnalyzeLevelState
        // therefore asks the board again before it counts the run as failed.
        if (attempt == MAX_MOVE_ATTEMPTS) {
            return true;
        }
    }
    return false;
}

void TrackBeingStuck(LevelAnalyzerTrackingData& argData, const LumLevelState& argLevelState, int argAttemptNumber) {
    argData.isStuck = IsStuck(argLevelState);
    // The flag is refreshed on each attempt, but the exchange lets the figures below be taken only
    // the first time the board is stuck in a run.
    if (argData.isStuck && !std::exchange(argData.hasBeenStuckBefore, true)) {
        argData.stuckTurnNumber = argAttemptNumber;
        argData.stuckMatchabilityV3 = CalculateMatchabilityV3(argLevelState);
        argData.stuckRemainingWork = CalculateTotalWork(argLevelState);
        argData.stuckWorkFractionRemaining = argData.stuckRemainingWork / argData.startRemainingWork;
    }
}

// Measures the gap between two attempts when the later one ends it: after attempt 3, an event at
// attempt 7 closes a streak of 3, namely attempts 4, 5 and 6. Attempts that only shuffled are part
// of the gap, since they use up a number too.
void EndStreak(int& argLargestStreak, int& argLastAttempt, int argAttemptNumber) {
    argLargestStreak = std::max(argLargestStreak, argAttemptNumber - argLastAttempt - 1);
    argLastAttempt = argAttemptNumber;
}

void TrackProgress(LevelAnalyzerTrackingData& argData, bool argUsedSpecial, int argAttemptNumber) {
    ++argData.numMovesThatReduceGoalValues;
    if (!std::exchange(argData.seenFirstObstacleProgress, true)) {
        argData.numFirstObstacleProgressFromMatch = argUsedSpecial ? 0 : 1;
        // TrackMove has already counted the current move, so progress on the first move gives 1.
        argData.numMovesUntilProgress = argData.numMovesUsed;
    }
    argData.numFirst4TurnProgress += argAttemptNumber <= NUM_OPENING_ATTEMPTS ? 1 : 0;
    EndStreak(argData.largestNoProgressStreak, argData.lastMoveNumThatHadProgress, argAttemptNumber);
}

void TrackMove(LevelAnalyzerTrackingData& argData, const BestHint& argMove, bool argUsedSpecial, int argAttemptNumber) {
    ++argData.numMovesUsed;
    argData.numMovesThatUsedASpecial += argUsedSpecial ? 1 : 0;
    argData.numMovesThatCreatedASpecial += argMove.hint->spawnedSpecialScore > 0 ? 1 : 0;
    // The scores in the hint come from the search, so they are what the move promised and not what
    // the whole cascade then brought.
    if (argMove.hint->goalValuesReductionScore > 0) {
        TrackProgress(argData, argUsedSpecial, argAttemptNumber);
    }
    if (argMove.numHints >= 2) {
        EndStreak(argData.largestSingleOptionStreak, argData.lastMoveNumThatHad2PlusOptions, argAttemptNumber);
    }
    if (argMove.numHints >= 3) {
        EndStreak(argData.largestOneOrTwoOptionStreak, argData.lastMoveNumThatHad3PlusOptions, argAttemptNumber);
    }
}

/// The larger first when either is above the threshold, else 0.
int CompareWhenLarge(int argA, int argB, int argThreshold) {
    // A negative result puts the first one ahead. With threshold 7, gains of 9 and 4 give -5,
    // while 7 and 4 give 0 and leave the choice to the next criterion.
    return std::max(argA, argB) > argThreshold ? argB - argA : 0;
}

int IsFiveInARow(const LumHint& argHint) {
    return argHint.matchGroup && argHint.matchGroup->matchType == LumMatchType::Match5_InARow ? 1 : 0;
}

}  // namespace

// The starting figures are taken from the dealt board, not from the level passed in, because the
// deal fills in the pieces they depend on.
LevelAnalyzerTrackingData AnalyzeLevelState(const LumLevelState& argLevelState, Boards* argFinalBoards) {
    const std::shared_ptr<LumLevelState> board = Deal(argLevelState);
    LevelAnalyzerTrackingData data{.numRunsAggregated = 1,
                                   .stuckTurnNumber = -1,
                                   .startMatchabilityV3 = static_cast<float>(CalculateMatchabilityV3(*board)),
                                   .startRemainingWork = CalculateTotalWork(*board)};
    Breakthroughs breakthroughs(*board);
    const bool gaveUp = Play(data, board, breakthroughs);
    // Giving up alone is no failure: a run stopped at the attempt limit with its goals met still
    // counts as won.
    data.numRunsFailed = gaveUp && !board->AreAllLevelGoalsComplete() ? 1 : 0;
    breakthroughs.Record(data);
    data.totalScore = data.gemScore.GetTotalScore(LumPointValues());
    data.AddMovesOfRun(data.numMovesUsed);
    if (argFinalBoards) {
        argFinalBoards->push_back(board);
    }
    return data;
}

LevelAnalyzerTrackingData AnalyzeRuns(const LumLevelState& argLevelState, int argNumRuns, std::uint64_t argSeed,
                                      Boards* argFinalBoards) {
    // Seeded once for the whole batch. Seeding inside the loop would start each run from the same
    // generator state.
    LumEngineLogic::Reseed(argSeed);
    LevelAnalyzerTrackingData sum;
    for (int run = 0; run < argNumRuns; ++run) {
        sum.AggregateWithData(AnalyzeLevelState(argLevelState, argFinalBoards));
    }
    return sum;
}

int GetWinBonus(LumLevelState& argFinalBoard, int argMovesLeft) {
    // Changes the caller's board: it sets the moves left, which the winning cascade is then
    // simulated with.
    argFinalBoard.movesRemainingCount = argMovesLeft;
    return LumCascadeSimulator::SimulateGameWonCascade(argFinalBoard, {}).score.GetTotalScore(LumPointValues());
}

ConstraintsVerdict DoesLevelPassAnalysis(const LumLevelState& argLevelState) {
    // Without constraints no run is played, and the verdict is a default one.
    if (!*constraints) {
        Log::Warning("cant find full analyzer constraints");
        return {};
    }
    return CheckConstraints(AnalyzeLevelState(argLevelState), false);
}

bool CheckMedianMovesConstraint(const LevelAnalyzerTrackingData& argData) {
    // Both bounds are inclusive, and without default constraints the answer is false.
    const auto defaults = LevelAnalyzerConstraints::SetAndGetDefaultConstraints();
    return defaults && argData.medianMovesUsed >= defaults->fullAnalyzerConstraints.minMedianMovesUsed &&
           argData.medianMovesUsed <= defaults->fullAnalyzerConstraints.maxMedianMovesUsed;
}

bool AttemptToMakeNewMove(LevelAnalyzerTrackingData& argData, const std::shared_ptr<LumLevelState>& argLevelState,
                          int argAttemptNumber) {
    const BestHint move = GetBestHint(&argData, *argLevelState);
    // With no useful move, the attempt goes on a shuffle and no move is counted. The run can
    // continue unless the board is deadlocked even after that.
    if (!move.hint) {
        LumEngineLogic::ShuffleBoard(*argLevelState);
        ++argData.numShuffles;
        return !LumEngineLogicMatching::IsLevelStateDeadlocked(*argLevelState);
    }
    // Only from here on, or the trial moves of the search would be counted too.
    const LumEngineHooks::ScopedDamageObserver observer(std::bind_front(OnDamageApplied, std::ref(argData)));
    // Comes before the move is made, so the figures describe the board that the player would have
    // been facing.
    TrackBeingStuck(argData, *argLevelState, argAttemptNumber);
    TrackMove(argData, move, LumEngineLogicHints::MakeMove(argLevelState, *move.hint).usedSpecial, argAttemptNumber);
    // One record serves every step of the move, keeping the room of its lists; nothing here reads the paths of the
    // falls, which only the board's animation plays.
    auto step = std::make_shared<LumEngineCascadeInfo>(argLevelState);
    // Each step matches, applies the effects and lets pieces fall; a fall can form new matches for
    // the next step. The first step in which nothing happens ends the move.
    for (int i = 0; i < MAX_CASCADE_STEPS_PER_MOVE; ++i) {
        LumEngineLogicMatching::ApplyIdentifyMatchesCascadeStep(*step);
        LumEngineLogic::PerformCascadeStepAfterMatching(step, false, true);
        LumEngineLogicFalling::PerformFallingCascadeStep(*step, true, false);
        if (!step->DidAnythingHappen()) {
            break;
        }
        if (step.use_count() > 1) {
            // Something kept the record of this step; it stays as it is.
            step = std::make_shared<LumEngineCascadeInfo>(argLevelState);
        } else {
            step->Clear();
        }
    }
    return true;
}

BestHint GetBestHint(LevelAnalyzerTrackingData* argData, const LumLevelState& argLevelState) {
    // The comparator decides which move is played, as the list comes back with the best first.
    std::vector<LumHint> hints = LumEngineLogicHints::GetUsefulMovesBestFirst(argLevelState, CompareLumHints);
    const int numHints = static_cast<int>(hints.size());
    if (hints.empty()) {
        return {};
    }
    // Callers that want only the move pass null. The cost grows as the choice shrinks: four moves
    // add 0.25, a single one adds 1. The sweet spot runs from 2 to 19 moves, both included.
    if (argData) {
        argData->numAvailableMovesInSweetSpot += numHints >= 2 && numHints <= MAX_MOVES_IN_SWEET_SPOT ? 1 : 0;
        argData->numMovesWithMultipleOptions += numHints >= 2 ? 1 : 0;
        argData->numMovesWithThreeOrMoreOptions += numHints >= 3 ? 1 : 0;
        argData->movesCost += 1 / static_cast<float>(numHints);
    }
    return {std::move(hints.front()), numHints};
}

// Negative means that the first hint is better. The criteria are tried from the top and the first
// that isn't 0 decides, so a lower one matters only in a tie.
int CompareLumHints(const LumHint& argA, const LumHint& argB) {
    const bool eitherWins = argA.goalValuesAfter == 0 || argB.goalValuesAfter == 0;
    // Read from the first hint alone, which suffices while both hints are for the same board. With
    // 14 goal values left, progress outranks specials; with 15, specials outrank progress.
    const bool isEndGame = argA.goalValuesBefore < END_GAME_GOAL_VALUES;
    const int byProgress = argB.goalValuesReductionScore - argA.goalValuesReductionScore;
    const int bySpecial =
        LumEngineLogicHints::GetHintSpecialValue(argB) - LumEngineLogicHints::GetHintSpecialValue(argA);
    for (const int order : {
             // A winning move leaves 0 and so beats any that leaves more: 0 against 3 gives -3.
             // Two winning moves tie here and go on to the next criterion.
             eitherWins ? argA.goalValuesAfter - argB.goalValuesAfter : 0,
             IsFiveInARow(argB) - IsFiveInARow(argA),
             CompareWhenLarge(argA.goalValuesReductionScore, argB.goalValuesReductionScore, LARGE_GOAL_REDUCTION),
             CompareWhenLarge(argA.freeGemsIncrease, argB.freeGemsIncrease, LARGE_FREE_GEMS_INCREASE),
             isEndGame ? byProgress : bySpecial,
             isEndGame ? bySpecial : byProgress,
         }) {
        if (order != 0) {
            return order;
        }
    }
    return LumEngineLogicHints::CompareByKindOfMoveAndFalls(argA, argB);
}

void OnDamageApplied(LevelAnalyzerTrackingData& argData, const ApplyDamageData& argDamage,
                     const ApplyDamageResultData& argResult) {
    using enum LumObjectDamageType;
    // Only obstacles enter these counts, and damage of other kinds than the three named here is in
    // neither of them.
    if (argDamage.targetObject->IsObstacle()) {
        argData.numDamageFromMatch += argDamage.damageType == Match || argDamage.damageType == NeighborMatch ? 1 : 0;
        argData.numDamageFromSpecial += argDamage.damageType == Special ? 1 : 0;
    }
    // Applies to each destroyed object, obstacle or not, and feeds the run's total score.
    if (argResult.wasObjectDestroyed) {
        argData.gemScore.UpdateScoreForObjectDestroyed(*argDamage.targetObject, argDamage.damageType);
    }
}

// The board is stuck when no gem lies on ground that a match would damage or next to a piece that
// matches damage. Whether such a gem can actually be matched is not asked, and a board without
// gems counts as stuck.
bool IsStuck(const LumLevelState& argLevelState) {
    const auto isDamageableNeighbor = [&](Vector2Int argCell) {
        // Only the topmost piece is asked, so a damageable piece under another one doesn't count.
        const LumObjectBase* top = GetTopmostObjectAt(argLevelState, argCell);
        return top && !top->IsGem() && top->definition()->damagedByMatches();
    };
    return std::ranges::none_of(argLevelState.levelObjects(), [&](const LumObjectPtr& argObject) {
        const LumObjectBase* ground = argLevelState.GetCell(argObject->position()).OnLayer(LumLevelLayer::Background);
        return argObject->IsGem() &&
               ((ground && ground->definition()->damagedByTileMatch()) ||
                std::ranges::any_of(GetOrthogonalNeighborsOf(argObject->position()), isDamageableNeighbor));
    });
}

const LumObjectBase* GetTopmostObjectAt(const LumLevelState& argLevelState, Vector2Int argPosition) {
    const auto objects = argLevelState.GetCell(argPosition).cacheObjects();
    const auto layerOf = [](const LumObjectBase* argObject) { return argObject->definition()->layer; };
    // An empty cell gives null, which callers have to check. The highest layer value is the top.
    return objects.empty() ? nullptr : *std::ranges::max_element(objects, {}, layerOf);
}

int GetNumSpecialsOnBoard(const LumLevelState& argLevelState) {
    return argLevelState.GetNumObjectsOfCategory(LumObjectCategory::Special);
}

}  // namespace Lumara::LevelAnalyzer
