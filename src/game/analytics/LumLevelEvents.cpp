/*
 * Fills in the analytics rows for playing a level and for acting on its board. Rows are built in
 * layers: the base class writes the common columns, the manager's helpers add the state of the
 * level, and the event's own columns go in last, so that they win over an earlier value of the
 * same name. Constructors store what the event was told, while the rest is read from live game
 * state when the row is filled, so the moment of filling matters. KeptLevelEvent does that reading
 * in its constructor and can go through JSON to be sent in a later run.
 */
#include "game/analytics/LumLevelEvents.h"

#include "game/analytics/LumAnalyticsManager.h"
#include "game/logic/LumGameLogic.h"

namespace Lumara::LumAnalyticsEvents {

namespace {

constexpr std::string_view EVENT_SEQUENCE_COLUMN = "eventsequence";

// The index counts from 0 and the report from 1, so index 0 goes out as the text "1".
void AddCurrentLevel(KRTTextParams& argParams) {
    argParams["parameter_currentlevel"] = std::to_string(LumGameLogic::instance()->currentLevelIndex() + 1);
}

}  // namespace

void LevelEvent::FillTreasureDataParams(KRTTypedParams& argParams) const {
    KRTFlurryTdEventBase::FillTreasureDataParams(argParams);
    FillLevelColumns(argParams);
}

void LevelEvent::FillLevelColumns(KRTTypedParams& argParams) const {
    // The optional tells an unset count from a count of 0: a count set to 0 is passed on as 0 and
    // does not fall back to the saga data.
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

// The score is read once, here, so the reported stars and score agree even if the LumScore changes
// before the event is sent.
LevelWon::LevelWon(const LumScore& argScore, int argPreviousStarCount) {
    previousStarCount = argPreviousStarCount;
    score = argScore.currentTotalScore();
    lastColumns["parameter_stars"] = LumScore::GetStarCountForScore(score);
}

KeptLevelEvent::KeptLevelEvent(const LevelEvent& argEvent, std::string argIdentity)
    : KRTFlurryTdEventBase(argEvent.tdEventName()), identity_(std::move(argIdentity)) {
    // The virtual call runs the fill of the event's actual class, so columns that a subclass adds
    // are taken too.
    argEvent.FillTreasureDataParams(tableParams);
    // Rows are numbered in the order they are sent, by the run that sends them.
    tableParams.erase(EVENT_SEQUENCE_COLUMN);
    argEvent.FillFlurryParameters(flurryParams);
}

KeptLevelEvent::KeptLevelEvent(const std::string& argName, KRTTypedParams argTableParams, KRTTextParams argFlurryParams,
                               std::string argIdentity)
    : KRTFlurryTdEventBase(argName),
      tableParams(std::move(argTableParams)),
      flurryParams(std::move(argFlurryParams)),
      identity_(std::move(argIdentity)) {}

// The shape is checked before anything is built, and a single Flurry value that is not text
// rejects the whole event, so half an event is never restored. The identity alone may be missing.
std::optional<KeptLevelEvent> KeptLevelEvent::FromJson(const Json& argKept) {
    const Json& name = argKept.Get("name");
    const Json& table = argKept.Get("table");
    const Json& flurry = argKept.Get("flurry");
    const Json& identity = argKept.Get("win");
    if (!name.isString() || name.AsString().empty() || !table.isObject() || !flurry.isObject() ||
        !(identity.isNull() || identity.isString())) {
        return std::nullopt;
    }
    KRTTextParams texts;
    for (const auto& [key, value] : flurry.AsObject()) {
        if (!value.isString()) {
            return std::nullopt;
        }
        texts[key] = value.AsString();
    }
    return KeptLevelEvent(name.AsString(), table.AsObject(), std::move(texts), identity.StringOr());
}

Json KeptLevelEvent::ToJson() const {
    JsonObject texts;
    for (const auto& [key, value] : flurryParams) {
        texts[key] = value;
    }
    JsonObject kept{{"name", tdEventName()}, {"table", tableParams}, {"flurry", std::move(texts)}};
    // An empty identity is left out, and FromJson reads the missing value back as an empty one.
    if (!identity_.empty()) {
        kept.Append("win", identity_);
    }
    return kept;
}

void KeptLevelEvent::FillTreasureDataParams(KRTTypedParams& argParams) const {
    // One kept by an older build holds its level's columns alone; the common ones are then those of now.
    KRTFlurryTdEventBase::FillTreasureDataParams(argParams);
    // Kept columns replace those of this run where both exist. The sequence number was taken out
    // at capture, so one written by the call above stays.
    for (const auto& [key, value] : tableParams) {
        argParams[key] = value;
    }
}

void KeptLevelEvent::FillFlurryParameters(KRTTextParams& argParams) const {
    for (const auto& [key, value] : flurryParams) {
        argParams[key] = value;
    }
}

FinalScoreTally::FinalScoreTally(const LumScore& argScore, int argPreviousStarCount) {
    previousStarCount = argPreviousStarCount;
    score = argScore.currentTotalScore();
    reportsUnlimitedBoosters = false;
    lastColumns["parameter_actual_stars"] = LumScore::GetStarCountForScore(score);
    lastColumns["parameter_actual_scores"] = score;
}

void FinalScoreTally::FillFlurryParameters(KRTTextParams& argParams) const {
    // The last columns serve both services, here as texts; the level number is not among them,
    // unlike in LevelStart.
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
    // With two equal types both lines write the same column, so the second has to put 2 there in
    // place of the 1. Two different types each write 1.
    argParams[LumAnalyticsManager::GetSpecialUsedColumn(first)] = 1;
    argParams[LumAnalyticsManager::GetSpecialUsedColumn(second)] = first == second ? 2 : 1;
}

}  // namespace Lumara::LumAnalyticsEvents
