#include "engine/records/LevelAnalyzerTrackingData.h"

#include <variant>

#include "engine/records/LumEngineExtensions.h"

namespace Lumara {
namespace {

using Data = LevelAnalyzerTrackingData;

enum class Export { PerRun, PerMove, ShareOfDamage, WholePerRun, Unchanged, AverageScore };

struct Measure {
    const char* key;
    std::variant<int Data::*, float Data::*> field;
    Export exportAs;
};

constexpr auto AVG_SCORE = "avgScore";

/// In the order saved and exported.
const Measure MEASURES[] = {
    {"numMovesUsed", &Data::numMovesUsed, Export::PerRun},
    {"numMovesThatReduceGoalValues", &Data::numMovesThatReduceGoalValues, Export::PerMove},
    {"numMovesThatCreatedASpecial", &Data::numMovesThatCreatedASpecial, Export::PerMove},
    {"numMovesThatUsedASpecial", &Data::numMovesThatUsedASpecial, Export::PerMove},
    {"numShuffles", &Data::numShuffles, Export::PerRun},
    {"numAvailableMovesInSweetSpot", &Data::numAvailableMovesInSweetSpot, Export::PerMove},
    {"numMovesWith2PlusOptions", &Data::numMovesWithMultipleOptions, Export::PerMove},
    {"numMovesWith3PlusOptions", &Data::numMovesWithThreeOrMoreOptions, Export::PerMove},
    {"totalMovesCost", &Data::movesCost, Export::PerRun},
    {"numDamageFromMatch", &Data::numDamageFromMatch, Export::ShareOfDamage},
    {"numDamageFromSpecial", &Data::numDamageFromSpecial, Export::ShareOfDamage},
    {"numFirstObstacleProgressFromMatch", &Data::numFirstObstacleProgressFromMatch, Export::PerRun},
    {"numMovesWithBreakthrough", &Data::numMovesWithBreakthrough, Export::PerMove},
    {"numMovesWithMidLevelBreakthrough", &Data::numMovesWithMidLevelBreakthrough, Export::PerMove},
    {"numRunsFailed", &Data::numRunsFailed, Export::Unchanged},
    {"numRunsAggregated", &Data::numRunsAggregated, Export::Unchanged},
    {"totalScore", &Data::totalScore, Export::AverageScore},
    {"numMovesUntilProgress", &Data::numMovesUntilProgress, Export::PerRun},
    {"medianMovesUsed", &Data::medianMovesUsed, Export::Unchanged},
    {"leastMovesUsed", &Data::leastMovesUsed, Export::Unchanged},
    {"numFirst4TurnProgress", &Data::numFirst4TurnProgress, Export::PerRun},
    {"largestNoProgressStreak", &Data::largestNoProgressStreak, Export::PerRun},
    {"largestSingleOptionStreak", &Data::largestSingleOptionStreak, Export::PerRun},
    {"largestOneOrTwoOptionStreak", &Data::largestOneOrTwoOptionStreak, Export::PerRun},
    {"turnsUntilMatchabilityIncrease", &Data::turnsUntilMatchabilityIncrease, Export::PerRun},
    {"stuckTurnNumber", &Data::stuckTurnNumber, Export::PerRun},
    {"stuckMatchabilityV3", &Data::stuckMatchabilityV3, Export::WholePerRun},
    {"stuckRemainingWork", &Data::stuckRemainingWork, Export::PerRun},
    {"stuckWorkFractionRemaining", &Data::stuckWorkFractionRemaining, Export::PerRun},
    {"numSpecialsLastTurn", &Data::numSpecialsLastTurn, Export::WholePerRun},
};

template <class Visit>
void ForEachMeasure(Visit argVisit) {
    for (const Measure& measure : MEASURES) {
        std::visit([&](auto argField) { argVisit(measure, argField); }, measure.field);
    }
}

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
    return argValue;
}

void UpdateMedianAndLeast(Data& argData) {
    argData.medianMovesUsed = Data::Median(argData.movesToCompleteEachRun);
    argData.leastMovesUsed = static_cast<float>(Data::Least(argData.movesToCompleteEachRun));
}

constinit Data::ReportWriter reportWriter = nullptr;

}  // namespace

float LevelAnalyzerTrackingData::Median(const KRTSortedList<int>& argList) {
    const int count = argList.Count();
    return count == 0 ? -1 : static_cast<float>(argList[(count - 1) / 2] + argList[count / 2]) / 2;
}

int LevelAnalyzerTrackingData::Least(const KRTSortedList<int>& argList) {
    return argList.Count() == 0 ? -1 : argList[0];
}

void LevelAnalyzerTrackingData::AddMovesOfRun(int argMovesUsed) {
    movesToCompleteEachRun.Add(argMovesUsed);
    UpdateMedianAndLeast(*this);
}

void LevelAnalyzerTrackingData::AggregateWithData(const LevelAnalyzerTrackingData& argOther) {
    ForEachMeasure([&](const Measure&, auto argField) { this->*argField += argOther.*argField; });
    for (const int moves : KRTSortedList<int>(argOther.movesToCompleteEachRun)) {
        movesToCompleteEachRun.Add(moves);
    }
    UpdateMedianAndLeast(*this);
}

int LevelAnalyzerTrackingData::GetMedianMovesUsedRounded() const {
    return RoundToInt(medianMovesUsed);
}

int LevelAnalyzerTrackingData::GetAvgMovesUsedRounded() const {
    return numRunsAggregated == 0 ? 0 : RoundToInt(PerRun(static_cast<float>(numMovesUsed)));
}

int LevelAnalyzerTrackingData::GetAvgScore() const {
    return WholePerRun(*this, totalScore);
}

void LevelAnalyzerTrackingData::PopulateDictionaryWithData(Json& argDict) const {
    ForEachMeasure([&](const Measure& argMeasure, auto argField) {
        argDict[argMeasure.exportAs == Export::AverageScore ? AVG_SCORE : argMeasure.key] =
            GetExportValue(*this, this->*argField, argMeasure.exportAs);
    });
}

std::string LevelAnalyzerTrackingData::ToString() const {
    return reportWriter ? reportWriter(*this) : ILumSerializableExtensions::SaveDataToJson(*this);
}

bool LevelAnalyzerTrackingData::RegisterReportWriter(ReportWriter argWriter) {
    reportWriter = argWriter;
    return true;
}

void LevelAnalyzerTrackingData::SaveData(Json& argDict) const {
    ForEachMeasure([&](const Measure& argMeasure, auto argField) { argDict[argMeasure.key] = this->*argField; });
}

void LevelAnalyzerTrackingData::LoadData(const Json& argDict) {
    const Data defaults{.stuckTurnNumber = stuckTurnNumber};
    ForEachMeasure([&](const Measure& argMeasure, auto argField) {
        this->*argField = defaults.*argField;
        LumEngineExtensions::ReadField(argDict, argMeasure.key, this->*argField);
    });
}

}  // namespace Lumara
