#pragma once

#include "core/collections/KRTSortedList.h"
#include "engine/records/ILumSerializable.h"
#include "engine/records/LumScoreCounters.h"

namespace Lumara {

/// What the auto-playing analyser measured on a level. Apart from the median and the least, every measure is a sum over
/// the runs. It is stored with the level, where the game reads the median as the level's par.
struct LevelAnalyzerTrackingData {
    // The record's keys. The reports name the average score AVG_SCORE, which the record does not save.
    static constexpr const char* NUM_MOVES_USED_KEY = "numMovesUsed";
    static constexpr const char* NUM_MOVES_THAT_REDUCE_GOAL_VALUES = "numMovesThatReduceGoalValues";
    static constexpr const char* NUM_MOVES_THAT_CREATED_A_SPECIAL = "numMovesThatCreatedASpecial";
    static constexpr const char* NUM_MOVES_THAT_USED_A_SPECIAL = "numMovesThatUsedASpecial";
    static constexpr const char* NUM_SHUFFLES = "numShuffles";
    static constexpr const char* NUM_AVAILABLE_MOVES_IN_SWEET_SPOT = "numAvailableMovesInSweetSpot";
    static constexpr const char* NUM_AVAILABLE_MOVES_WITH_MULTIPLE_OPTIONS = "numMovesWith2PlusOptions";
    static constexpr const char* NUM_AVAILABLE_MOVES_WITH_THREE_OR_MORE_OPTIONS = "numMovesWith3PlusOptions";
    static constexpr const char* TOTAL_MOVES_COST = "totalMovesCost";
    static constexpr const char* NUM_DAMAGE_FROM_MATCH = "numDamageFromMatch";
    static constexpr const char* NUM_DAMAGE_FROM_SPECIAL = "numDamageFromSpecial";
    static constexpr const char* NUM_FIRST_OBSTACLE_PROGRESS_FROM_MATCH = "numFirstObstacleProgressFromMatch";
    static constexpr const char* NUM_MOVES_WITH_BREAKTHROUGH = "numMovesWithBreakthrough";
    static constexpr const char* NUM_MOVES_WITH_MID_LEVEL_BREAKTHROUGH = "numMovesWithMidLevelBreakthrough";
    static constexpr const char* NUM_RUNS_FAILED = "numRunsFailed";
    static constexpr const char* NUM_RUNS_AGGREGATED = "numRunsAggregated";
    static constexpr const char* TOTAL_SCORE = "totalScore";
    static constexpr const char* AVG_SCORE = "avgScore";
    static constexpr const char* NUM_MOVE_UNTIL_PROGRESS = "numMovesUntilProgress";
    static constexpr const char* MEDIAN_MOVES_USED = "medianMovesUsed";
    static constexpr const char* LEAST_MOVES_USED = "leastMovesUsed";
    static constexpr const char* NUM_FIRST_4_TURN_PROGRESS = "numFirst4TurnProgress";
    static constexpr const char* LARGEST_NO_PROGRESS_STREAK = "largestNoProgressStreak";
    static constexpr const char* LARGEST_SINGLE_OPTION_STREAK = "largestSingleOptionStreak";
    static constexpr const char* LARGEST_ONE_OR_TWO_OPTION_STREAK = "largestOneOrTwoOptionStreak";
    static constexpr const char* TURNS_UNTIL_MATCHABILITY_INCREASE = "turnsUntilMatchabilityIncrease";
    static constexpr const char* STUCK_TURN_NUMBER = "stuckTurnNumber";
    static constexpr const char* STUCK_MATCHABILITY_V3 = "stuckMatchabilityV3";
    static constexpr const char* STUCK_REMAINING_WORK = "stuckRemainingWork";
    static constexpr const char* STUCK_WORK_FRACTION_REMAINING = "stuckWorkFractionRemaining";
    static constexpr const char* NUM_SPECIALS_LAST_TURN = "numSpecialsLastTurn";

    int numMovesUsed = 0;
    int numMovesThatReduceGoalValues = 0;
    int numMovesThatCreatedASpecial = 0;
    int numMovesThatUsedASpecial = 0;
    int numShuffles = 0;
    /// Moves made while 2 to 19 were on offer.
    int numAvailableMovesInSweetSpot = 0;
    int numMovesWithMultipleOptions = 0;
    int numMovesWithThreeOrMoreOptions = 0;
    /// Each move costs one over the number of moves on offer.
    float movesCost = 0;
    /// Hits on obstacles.
    int numDamageFromMatch = 0;
    int numDamageFromSpecial = 0;
    int numFirstObstacleProgressFromMatch = 0;
    /// Moves that opened a walled-off area to falling pieces.
    int numMovesWithBreakthrough = 0;
    int numMovesWithMidLevelBreakthrough = 0;
    int numRunsFailed = 0;
    int numRunsAggregated = 0;
    int totalScore = 0;
    int numMovesUntilProgress = 0;
    float medianMovesUsed = 0;
    float leastMovesUsed = 0;
    int numFirst4TurnProgress = 0;
    int largestNoProgressStreak = 0;
    int largestSingleOptionStreak = 0;
    int largestOneOrTwoOptionStreak = 0;
    int turnsUntilMatchabilityIncrease = 0;
    /// When no match could first reach an obstacle, and the board at that moment. A run that never sticks adds -1.
    int stuckTurnNumber = 0;
    int stuckMatchabilityV3 = 0;
    float stuckRemainingWork = 0;
    float stuckWorkFractionRemaining = 0;
    int numSpecialsLastTurn = 0;

    /// One entry a run. Not saved.
    KRTSortedList<int> movesToCompleteEachRun;

    // Working values of the run in progress, neither summed nor saved.
    bool seenFirstObstacleProgress = false;
    int lastMoveNumThatHadProgress = 0;
    int lastMoveNumThatHad2PlusOptions = 0;
    int lastMoveNumThatHad3PlusOptions = 0;
    float startMatchabilityV3 = 0;
    float startRemainingWork = 0;
    LumScoreCounters gemScore;
    bool isStuck = false;
    bool hasBeenStuckBefore = false;

    /// -1 for an empty list.
    static float Median(const KRTSortedList<int>& argList);
    static int Least(const KRTSortedList<int>& argList);

    /// Enters a finished run's moves, which updates the median and the least.
    void AddMovesOfRun(int argMovesUsed);
    void AggregateWithData(const LevelAnalyzerTrackingData& argOther);

    int GetMedianMovesUsedRounded() const;
    int GetAvgMovesUsedRounded() const;
    int GetAvgScore() const;
    float GetAvgNumShuffles() const { return PerRun(numShuffles); }
    /// These three are NaN or infinite when there is nothing to divide by.
    float PerRun(float argSum) const { return argSum / static_cast<float>(numRunsAggregated); }
    float PerMove(float argSum) const { return argSum / static_cast<float>(numMovesUsed); }
    float ShareOfDamage(float argHits) const {
        return argHits / static_cast<float>(numDamageFromMatch + numDamageFromSpecial);
    }
    /// The measures as averages and shares.
    void PopulateDictionaryWithData(Json& argDict) const;

    /// The analyser's report in a program that has the analyser, else the record's JSON.
    std::string ToString() const;
    using ReportWriter = std::string (*)(const LevelAnalyzerTrackingData&);
    /// Called once, as the program starts.
    static bool RegisterReportWriter(ReportWriter argWriter);

    void SaveData(Json& argDict) const;
    void LoadData(const Json& argDict);
};

}  // namespace Lumara
