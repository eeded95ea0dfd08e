/*
 * Sums, saves and exports the analyser's measures through one table that pairs each key with a
 * field and a form of export. ForEachMeasure walks that table for AggregateWithData, SaveData,
 * LoadData and PopulateDictionaryWithData, so a new measure needs a row there to take part in any
 * of them. The median and the least are the exception to summing: they are worked out again from
 * movesToCompleteEachRun whenever runs are added. Saved records hold the raw sums, while the
 * export divides them by runs, moves or hits.
 */
#include "engine/records/LevelAnalyzerTrackingData.h"

#include <variant>

#include "engine/records/LumEngineExtensions.h"

namespace Lumara {
namespace {

using Data = LevelAnalyzerTrackingData;

// How GetExportValue turns a sum into the exported figure. AverageScore is calculated like
// WholePerRun but is kept apart because it also changes the key.
enum class Export { PerRun, PerMove, ShareOfDamage, WholePerRun, Unchanged, AverageScore };

struct Measure {
    const char* key;
    // A pointer to either kind of member, so that one table can hold int and float measures.
    std::variant<int Data::*, float Data::*> field;
    Export exportAs;
};

/// In the order saved and exported.
const Measure MEASURES[] = {
    {Data::NUM_MOVES_USED_KEY, &Data::numMovesUsed, Export::PerRun},
    {Data::NUM_MOVES_THAT_REDUCE_GOAL_VALUES, &Data::numMovesThatReduceGoalValues, Export::PerMove},
    {Data::NUM_MOVES_THAT_CREATED_A_SPECIAL, &Data::numMovesThatCreatedASpecial, Export::PerMove},
    {Data::NUM_MOVES_THAT_USED_A_SPECIAL, &Data::numMovesThatUsedASpecial, Export::PerMove},
    {Data::NUM_SHUFFLES, &Data::numShuffles, Export::PerRun},
    {Data::NUM_AVAILABLE_MOVES_IN_SWEET_SPOT, &Data::numAvailableMovesInSweetSpot, Export::PerMove},
    {Data::NUM_AVAILABLE_MOVES_WITH_MULTIPLE_OPTIONS, &Data::numMovesWithMultipleOptions, Export::PerMove},
    {Data::NUM_AVAILABLE_MOVES_WITH_THREE_OR_MORE_OPTIONS, &Data::numMovesWithThreeOrMoreOptions, Export::PerMove},
    {Data::TOTAL_MOVES_COST, &Data::movesCost, Export::PerRun},
    {Data::NUM_DAMAGE_FROM_MATCH, &Data::numDamageFromMatch, Export::ShareOfDamage},
    {Data::NUM_DAMAGE_FROM_SPECIAL, &Data::numDamageFromSpecial, Export::ShareOfDamage},
    {Data::NUM_FIRST_OBSTACLE_PROGRESS_FROM_MATCH, &Data::numFirstObstacleProgressFromMatch, Export::PerRun},
    {Data::NUM_MOVES_WITH_BREAKTHROUGH, &Data::numMovesWithBreakthrough, Export::PerMove},
    {Data::NUM_MOVES_WITH_MID_LEVEL_BREAKTHROUGH, &Data::numMovesWithMidLevelBreakthrough, Export::PerMove},
    {Data::NUM_RUNS_FAILED, &Data::numRunsFailed, Export::Unchanged},
    {Data::NUM_RUNS_AGGREGATED, &Data::numRunsAggregated, Export::Unchanged},
    {Data::TOTAL_SCORE, &Data::totalScore, Export::AverageScore},
    {Data::NUM_MOVE_UNTIL_PROGRESS, &Data::numMovesUntilProgress, Export::PerRun},
    {Data::MEDIAN_MOVES_USED, &Data::medianMovesUsed, Export::Unchanged},
    {Data::LEAST_MOVES_USED, &Data::leastMovesUsed, Export::Unchanged},
    {Data::NUM_FIRST_4_TURN_PROGRESS, &Data::numFirst4TurnProgress, Export::PerRun},
    {Data::LARGEST_NO_PROGRESS_STREAK, &Data::largestNoProgressStreak, Export::PerRun},
    {Data::LARGEST_SINGLE_OPTION_STREAK, &Data::largestSingleOptionStreak, Export::PerRun},
    {Data::LARGEST_ONE_OR_TWO_OPTION_STREAK, &Data::largestOneOrTwoOptionStreak, Export::PerRun},
    {Data::TURNS_UNTIL_MATCHABILITY_INCREASE, &Data::turnsUntilMatchabilityIncrease, Export::PerRun},
    {Data::STUCK_TURN_NUMBER, &Data::stuckTurnNumber, Export::PerRun},
    {Data::STUCK_MATCHABILITY_V3, &Data::stuckMatchabilityV3, Export::WholePerRun},
    {Data::STUCK_REMAINING_WORK, &Data::stuckRemainingWork, Export::PerRun},
    {Data::STUCK_WORK_FRACTION_REMAINING, &Data::stuckWorkFractionRemaining, Export::PerRun},
    {Data::NUM_SPECIALS_LAST_TURN, &Data::numSpecialsLastTurn, Export::WholePerRun},
};

// The visitor must compile for both int and float members, which is why callers pass a lambda with
// an auto parameter.
template <class Visit>
void ForEachMeasure(Visit argVisit) {
    for (const Measure& measure : MEASURES) {
        std::visit([&](auto argField) { argVisit(measure, argField); }, measure.field);
    }
}

// Integer division drops the remainder: 7 over 2 runs gives 3. Without runs the answer is 0, where
// PerRun would give no finite number.
int WholePerRun(const Data& argData, int argSum) {
    return argData.numRunsAggregated == 0 ? 0 : argSum / argData.numRunsAggregated;
}

template <class Number>
Json GetExportValue(const Data& argData, Number argValue, Export argExportAs) {
    switch (argExportAs) {
        case Export::PerRun:
            return argData.PerRun(static_cast<float>(argValue));
        case Export::PerMove:
            return argData.PerMove(static_cast<float>(argValue));
        case Export::ShareOfDamage:
            return argData.ShareOfDamage(static_cast<float>(argValue));
        case Export::WholePerRun:
        case Export::AverageScore:
            return WholePerRun(argData, static_cast<int>(argValue));
        case Export::Unchanged:
            break;
    }
    // Reached for Unchanged, which keeps the number's own type.
    return argValue;
}

void UpdateMedianAndLeast(Data& argData) {
    argData.medianMovesUsed = Data::Median(argData.movesToCompleteEachRun);
    argData.leastMovesUsed = static_cast<float>(Data::Least(argData.movesToCompleteEachRun));
}

// constinit makes the pointer null before any dynamic initialisation, so a writer registered while
// statics are being set up is not overwritten afterwards.
constinit Data::ReportWriter reportWriter = nullptr;

}  // namespace

// Relies on the list being in ascending order. With an odd count both indices meet in the middle,
// so {3, 5, 8} gives 5; with {3, 5, 8, 9} they are 1 and 2, giving 6.5.
float LevelAnalyzerTrackingData::Median(const KRTSortedList<int>& argList) {
    const int count = argList.Count();
    return count == 0 ? -1 : static_cast<float>(argList[(count - 1) / 2] + argList[count / 2]) / 2;
}

int LevelAnalyzerTrackingData::Least(const KRTSortedList<int>& argList) {
    return argList.Count() == 0 ? -1 : argList[0];
}

// Leaves numMovesUsed and numRunsAggregated alone; those belong to the caller.
void LevelAnalyzerTrackingData::AddMovesOfRun(int argMovesUsed) {
    movesToCompleteEachRun.Add(argMovesUsed);
    UpdateMedianAndLeast(*this);
}

void LevelAnalyzerTrackingData::AggregateWithData(const LevelAnalyzerTrackingData& argOther) {
    // This adds up the median and the least as well, which means nothing for them; the update at
    // the end replaces both and so has to stay last.
    ForEachMeasure([&](const Measure&, auto argField) { this->*argField += argOther.*argField; });
    // Walks a copy, because argOther may be this very record and its list would then grow during
    // the loop.
    for (const int moves : KRTSortedList<int>(argOther.movesToCompleteEachRun)) {
        movesToCompleteEachRun.Add(moves);
    }
    UpdateMedianAndLeast(*this);
}

int LevelAnalyzerTrackingData::GetMedianMovesUsedRounded() const {
    return RoundToInt(medianMovesUsed);
}

// The check for no runs comes first because PerRun would otherwise have nothing finite to round.
// 17 moves over 3 runs give 6, while GetAvgScore would cut the same figures to 5.
int LevelAnalyzerTrackingData::GetAvgMovesUsedRounded() const {
    return numRunsAggregated == 0 ? 0 : RoundToInt(PerRun(static_cast<float>(numMovesUsed)));
}

int LevelAnalyzerTrackingData::GetAvgScore() const {
    return WholePerRun(*this, totalScore);
}

void LevelAnalyzerTrackingData::PopulateDictionaryWithData(Json& argDict) const {
    ForEachMeasure([&](const Measure& argMeasure, auto argField) {
        // The score goes out as an average under AVG_SCORE, so the export has no TOTAL_SCORE entry
        // of its own.
        argDict[argMeasure.exportAs == Export::AverageScore ? Data::AVG_SCORE : argMeasure.key] =
            GetExportValue(*this, this->*argField, argMeasure.exportAs);
    });
}

std::string LevelAnalyzerTrackingData::ToString() const {
    return reportWriter ? reportWriter(*this) : ILumSerializableExtensions::SaveDataToJson(*this);
}

// The constant result lets a static variable's initialiser make the call.
bool LevelAnalyzerTrackingData::RegisterReportWriter(ReportWriter argWriter) {
    reportWriter = argWriter;
    return true;
}

void LevelAnalyzerTrackingData::SaveData(Json& argDict) const {
    ForEachMeasure([&](const Measure& argMeasure, auto argField) { argDict[argMeasure.key] = this->*argField; });
}

void LevelAnalyzerTrackingData::LoadData(const Json& argDict) {
    // Fields go back to their defaults before reading, so old values do not linger where ReadField
    // stores nothing. stuckTurnNumber is the exception and falls back to the value it already has,
    // which is why it is copied before the loop. The list of moves is not touched; the median and
    // the least come from the JSON.
    const Data defaults{.stuckTurnNumber = stuckTurnNumber};
    ForEachMeasure([&](const Measure& argMeasure, auto argField) {
        this->*argField = defaults.*argField;
        LumEngineExtensions::ReadField(argDict, argMeasure.key, this->*argField);
    });
}

}  // namespace Lumara
