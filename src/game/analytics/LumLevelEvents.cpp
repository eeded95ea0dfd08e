#include "game/analytics/LumLevelEvents.h"

#include "game/analytics/LumAnalyticsManager.h"
#include "game/logic/LumGameLogic.h"

namespace Lumara::LumAnalyticsEvents {

namespace {

void AddCurrentLevel(KRTTextParams& argParams) {
    argParams["parameter_currentlevel"] = std::to_string(LumGameLogic::instance()->currentLevelIndex() + 1);
}

}  // namespace

void LevelEvent::FillTreasureDataParams(KRTTypedParams& argParams) const {
    KRTFlurryTdEventBase::FillTreasureDataParams(argParams);
    if (previousStarCount) {
        LumAnalyticsManager::PopulatePreviousPlayParameters(argParams, *previousStarCount);
    } else {
        LumAnalyticsManager::PopulatePreviousPlayParameters(argParams);
    }
    LumAnalyticsManager::PopulateDynamicDifficultyParameters(argParams);
    LumAnalyticsManager::PopulateGameplayStatsParameters(argParams, score);
    if (reportsUnlimitedBoosters) {
        LumAnalyticsManager::PopulateUnlimitedBoosterParameters(argParams);
    }
    for (const auto& [key, value] : lastColumns) {
        argParams[key] = value;
    }
}

void LevelStart::FillFlurryParameters(KRTTextParams& argParams) const {
    AddCurrentLevel(argParams);
}

LevelWon::LevelWon(const LumScore& argScore, int argPreviousStarCount) {
    previousStarCount = argPreviousStarCount;
    score = argScore.currentTotalScore();
    lastColumns["parameter_stars"] = LumScore::GetStarCountForScore(score);
}

FinalScoreTally::FinalScoreTally(const LumScore& argScore, int argPreviousStarCount) {
    previousStarCount = argPreviousStarCount;
    score = argScore.currentTotalScore();
    reportsUnlimitedBoosters = false;
    lastColumns["parameter_actual_stars"] = LumScore::GetStarCountForScore(score);
    lastColumns["parameter_actual_scores"] = score;
}

void FinalScoreTally::FillFlurryParameters(KRTTextParams& argParams) const {
    AddAsTexts(lastColumns, argParams);
}

LevelMoreMovesPopupShown::LevelMoreMovesPopupShown(const std::string& argPopupName) {
    reportsUnlimitedBoosters = false;
    lastColumns[POPUP_NAME_PARAMETER_NAME] = argPopupName;
}

LevelMoreMovesPopupClicked::LevelMoreMovesPopupClicked(const std::string& argPopupName, const std::string& argOption) {
    reportsUnlimitedBoosters = false;
    lastColumns[POPUP_NAME_PARAMETER_NAME] = argPopupName;
    lastColumns[POPUP_OPTION_PARAMETER_NAME] = argOption;
}

void BoardEvent::FillTreasureDataParams(KRTTypedParams& argParams) const {
    KRTFlurryTdEventBase::FillTreasureDataParams(argParams);
    LumAnalyticsManager::PopulatePreviousPlayParameters(argParams);
    LumAnalyticsManager::PopulateDynamicDifficultyParameters(argParams);
    LumAnalyticsManager::PopulateGoalProgressParameters(argParams);
}

void BoardEvent::FillFlurryParameters(KRTTextParams& argParams) const {
    AddCurrentLevel(argParams);
}

void SuperSpecialUsed::FillTreasureDataParams(KRTTypedParams& argParams) const {
    BoardEvent::FillTreasureDataParams(argParams);
    argParams[LumAnalyticsManager::GetSpecialUsedColumn(first)] = 1;
    argParams[LumAnalyticsManager::GetSpecialUsedColumn(second)] = first == second ? 2 : 1;
}

}  // namespace Lumara::LumAnalyticsEvents
