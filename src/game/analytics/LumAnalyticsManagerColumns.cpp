/*
 * Fills the columns of analytics rows from the live state of the game, inventory, ads and device.
 * PopulateAllTreasureDataParameters writes the common columns, and the other public Populate
 * methods are sets that single events can add. They write by key into the caller's map, so a later
 * write replaces an earlier one and the order of steps matters. Names of booster and special
 * columns come from tables, which the loops walk. The game logic, inventory and ad managers must
 * exist before a row is filled.
 */
#include <algorithm>
#include <cmath>

#include "core/device/KRTUserDeviceInfo.h"
#include "core/device/KRTUtilDevice.h"
#include "core/screen/KRTAppScreenManager.h"
#include "core/time/DateTimeExtensions.h"
#include "core/time/KRTDateTime.h"
#include "core/util/KRTUtilText.h"
#include "game/analytics/LumAnalyticsManager.h"
#include "game/analytics/LumBoosterColumns.h"
#include "game/app/LumAppManager.h"
#include "game/app/LumFirebaseRemoteConfig.h"
#include "game/app/LumUserSettings.h"
#include "game/inventory/LumInventoryManager.h"
#include "game/logic/LumGameLogic.h"
#include "game/progress/LumDynamicDifficultyManager.h"
#include "game/services/LumAdManager.h"
#include "platform/base/Format.h"
#include "platform/host/Screen.h"
#include "services/abtests/KRTABTestManager.h"
#include "services/analytics/providers/KRTAppsFlyerProvider.h"
#include "services/analytics/providers/KRTTreasureDataAnalyticsProvider.h"
#include "services/datarights/KRTUserDataRightsFlagHandler.h"

namespace Lumara {

namespace {

// The two column names of one special; the type is the key that GetSpecialUsedColumn searches for.
struct SpecialColumns {
    LumSpecialType type;
    const char* used;
    const char* created;
};

// A special needs a row here to be counted. Without one, the gameplay columns leave it out and
// GetSpecialUsedColumn returns its fallback.
constexpr SpecialColumns SPECIAL_COLUMNS[] = {
    {LumSpecialType::Flyer, "parameter_flyer_used", "parameter_flyer_created"},
    {LumSpecialType::Arrow_Horiz, "parameter_horiz_arrow_used", "parameter_horiz_arrow_created"},
    {LumSpecialType::Arrow_Vert, "parameter_vrt_arrow_used", "parameter_vrt_arrow_created"},
    {LumSpecialType::Bomb, "parameter_bomb_used", "parameter_bomb_created"},
    {LumSpecialType::Rainbow, "parameter_rainbow_used", "parameter_rainbow_created"},
};

// The reports read the level's boosters used with the pre-level ones from the bomb back to the flyer, unlike every
// other list of boosters.
constexpr LumBoosterType BOOSTERS_USED_ORDER[] = {
    LumBoosterType::HAMMER,  LumBoosterType::HORIZ_ARROW, LumBoosterType::VERT_ARROW, LumBoosterType::COLOR_MATCH,
    LumBoosterType::SHUFFLE, LumBoosterType::PRE_BOMB,    LumBoosterType::PRE_ARROW,  LumBoosterType::PRE_FLYER,
};

// The result of the search is used without a check for the end, so the type must have a row in
// BOOSTER_COLUMNS. A type added to BOOSTERS_USED_ORDER needs a row there too.
const LumBoosterColumns& BoosterColumnsFor(LumBoosterType argType) {
    return *std::ranges::find(BOOSTER_COLUMNS, argType, &LumBoosterColumns::type);
}

LumGameLogic& gameLogic() {
    return *LumGameLogic::instance();
}

// An empty value leaves the column out of the row instead of writing an empty text. It doesn't
// clear a value that the key already has.
void SetUnlessEmpty(KRTTypedParams& argParams, const char* argKey, const std::string& argValue) {
    if (!argValue.empty()) {
        argParams[argKey] = argValue;
    }
}

// Negative minutes become an empty text, which keeps them apart from zero, written as "0.00". A
// minute and a half gives "1.50".
std::string MinutesText(float argMinutes) {
    return argMinutes < 0 ? "" : ToText(argMinutes, "0.00");
}

void PopulateGoalCompletePercent(KRTTypedParams& argParams) {
    argParams["parameter_goal_complete_pct"] = ToText(gameLogic().GetGoalCompletePercent(), "0.00");
}

void PopulateMoveCounts(KRTTypedParams& argParams) {
    argParams["parameter_moves_used"] = gameLogic().gameplayActionHistoryInfo().GetTotalNumMovesMade();
    argParams["parameter_waste_moves"] = gameLogic().gameplayActionHistoryInfo().GetNumWastedMoves();
}

void PopulateAdParameters(KRTTypedParams& argParams) {
    KRTAdManager& ads = *KRTAdManager::instance();
    // Until the ad info is ready both columns are left out, so a row from early in a session can
    // lack them.
    if (KRTUserDeviceInfo::adInfoReady()) {
        // Reports rely on this column being the opposite of its name.
        argParams["limit_ad_tracking"] = KRTParamToText(!KRTUserDeviceInfo::deviceLatEnabled());
        argParams["ad_user_tracking_status"] = KRTAdManager::GetTrackingAuthorizationStatus();
    }
    argParams["ads_shown_today"] = std::to_string(ads.adsShownToday);
    argParams["ads_shown_this_session"] = std::to_string(ads.adsShownInSession);
    argParams["setting_adversion"] = ads.GetPivoraVersion();
    SetUnlessEmpty(argParams, "setting_adnet", ads.GetLastAdNets());
    SetUnlessEmpty(argParams, "demo_gender_2", ads.GetDemographicGender());
    SetUnlessEmpty(argParams, "demo_age_range_2", ads.GetDemographicAgeRange());

    const auto& rights = *KRTUserDataRightsFlagHandler::instance();
    // Worked out in any case but used just under CCPA; every other player is reported as
    // "GDPRConsent".
    const char* californiaChoice = rights.CCPA_HasUserOptedOut() ? "CCPAOptOut" : "CCPAOptIn";
    argParams["parameter_data_rights"] = rights.isCCPA() ? californiaChoice : "GDPRConsent";
}

void PopulateProgressParameters(KRTTypedParams& argParams) {
    const LumGameLogic& logic = gameLogic();
    const int levelIndex = logic.currentLevelIndex();
    // There may be no level state yet. The filename column then says "none", not an empty text.
    const std::string filename = logic.currentLevelState() ? logic.currentLevelState()->filename : "";
    // Level indexes count from 0 and are reported from 1, so index 0 is level 1.
    argParams["stat_highestlevel"] = logic.highestUnlockedLevelIndex + 1;
    argParams["parameter_currentlevel"] = levelIndex + 1;
    // The ID is a hash of the level's original data, so it changes when the data does, even under
    // the same filename. Empty data gives an empty ID instead of the hash of an empty text.
    argParams["parameter_level_id"] =
        logic.originalLevelData().empty() ? "" : KRTUtil::CalcMD5(logic.originalLevelData());
    argParams["parameter_level_filename"] = filename.empty() ? "none" : filename;
    argParams["parameter_attempt_id"] = logic.currentAttemptID();
    // Also counted from 1: a tutorial index of 2 gives "FTUE3". Other levels get an empty text.
    argParams["parameter_tutorial_deal_number"] =
        logic.IsFTUELevel(levelIndex) ? Format("FTUE{0}", logic.GetFTUEIndex(levelIndex) + 1) : "";

    const LumLevelSagaData& saga = logic.levelSagaData();
    // Before the first completed game both averages are left out, which also avoids dividing by
    // zero. The count is made a float so that 7 stars in 2 games average 3.5, not 3.
    if (const auto games = static_cast<float>(saga.GetTotalCompletedGames()); games >= 1) {
        argParams["stat_avg_stars"] = static_cast<float>(saga.GetTotalStarCountForAllLevels()) / games;
        argParams["stat_average_moves_left"] = static_cast<float>(saga.GetTotalMovesLeft()) / games;
    }
}

void PopulateInventoryParameters(KRTTypedParams& argParams) {
    LumInventoryManager& inventory = *LumInventoryManager::instance();
    for (const auto& booster : BOOSTER_COLUMNS) {
        argParams[booster.inventory] = inventory.GetCountForBoosterType(booster.type);
    }
    // Collects the boosters that are unlimited at this moment, to be joined into one text.
    OrderedSet<LumBoosterType> unlimited;
    for (const auto& booster : UNLIMITED_BOOSTER_COLUMNS) {
        if (inventory.IsBoosterInfinite(booster.type)) {
            unlimited.insert(booster.type);
        }
    }
    // Holds a list of names, not a yes or no: each unlimited booster's name follows the
    // "Unlimited" prefix.
    argParams["parameter_is_unlimited_booster"] =
        LumAnalyticsManager::GetBoosterTypesClaimedJoinedString(unlimited, LumAnalyticsManager::UNLIMITED_PREFIX);

    // These four are lifetime totals by category. The counts for the current game come from
    // PopulateGameplayActionHistoryParameters.
    const auto& history = gameLogic().gameplayActionHistoryInfo();
    argParams["stat_in_game_booster_used"] = history.GetLifetimeBoostersUsed(LumBoosterCategory::IN_GAME);
    argParams["stat_pre_level_booster_used"] = history.GetLifetimeBoostersUsed(LumBoosterCategory::PRE_GAME);
    argParams["stat_in_game_booster_claimed"] = history.GetLifetimeBoostersClaimed(LumBoosterCategory::IN_GAME);
    argParams["stat_pre_level_booster_claimed"] = history.GetLifetimeBoostersClaimed(LumBoosterCategory::PRE_GAME);
}

}  // namespace

// The base class goes first, so the columns written here replace its own where the keys match.
// PopulateDeviceParameters also depends on this order, since it looks for a device ID that is
// already in the map.
void LumAnalyticsManager::PopulateAllTreasureDataParameters(KRTTypedParams& argParams) {
    WBNStandardAnalyticsManager::PopulateAllTreasureDataParameters(argParams);
    PopulateSessionParameters(argParams);
    PopulateDeviceParameters(argParams);
    argParams["setting_sounds"] = KRTParamToText(LumUserSettings::instance().areSoundsEnabled());
    argParams["setting_music"] = KRTParamToText(LumUserSettings::instance().isMusicEnabled());
    PopulateAdParameters(argParams);
    PopulateProgressParameters(argParams);
    PopulateInventoryParameters(argParams);
    argParams["stat_currwinstreak"] = gameLogic().currentWinStreak();
    argParams["stat_highestwinstreak"] = gameLogic().highestWinStreak();
    // The test manager may be absent, and its columns are then skipped.
    if (const auto tests = KRTABTestManager::instance()) {
        tests->PopulateTreasureDataParameters(argParams);
    }
    // Written last, so a remote bucket replaces any earlier column of the same key.
    for (const auto& [key, bucket] : GetRemoteTestBuckets()) {
        argParams[key] = bucket;
    }
}

void LumAnalyticsManager::PopulateSessionParameters(KRTTypedParams& argParams) const {
    if (!treasureDataProvider) {
        return;
    }
    // With no previous session both columns are left out.
    if (!treasureDataProvider->previousTDSessionId().empty()) {
        argParams["previous_session_id"] = treasureDataProvider->previousTDSessionId();
        argParams["previous_session_date"] =
            std::to_string(DateTimeExtensions::SecondsSinceEpoch(treasureDataProvider->previousTDSessionDate()));
    }
    // The smallest date stands for a first session that isn't known. The value goes out as a
    // number, whereas the previous session's date above is a text.
    if (const DateTime first = treasureDataProvider->firstTDSessionDate(); first != DateTime::MinValue()) {
        argParams["first_time_played"] = DateTimeExtensions::SecondsSinceEpoch(first);
    }
}

void LumAnalyticsManager::PopulateDeviceParameters(KRTTypedParams& argParams) const {
    argParams["device_orientation"] = KRTAppScreenManager::instance()->isPortrait() ? "portrait" : "landscape";
    argParams["device_width"] = std::to_string(Screen::width());
    argParams["device_height"] = std::to_string(Screen::height());
    argParams["device_ram"] = std::to_string(KRTUtil::GetDeviceRAMSize());
    argParams["game_version"] = KRTUtil::versionFull();
    argParams["parameter_localtime"] = ToText(KRTDateTime::Now(), "MM/dd/yyyy HH:mm:ss");
    argParams["device_isandroidgo"] = KRTParamToText(KRTUtil::IsAndroidGoDevice());
    // The Android ID is a fallback: a device ID that an earlier step has set is kept, and an empty
    // Android ID adds no column.
    if (!argParams.contains("device_id")) {
        SetUnlessEmpty(argParams, "device_id", KRTUserDeviceInfo::GetAndroidID());
    }
    if (appsFlyerProvider) {
        argParams["AppsFlyerId"] = appsFlyerProvider->GetAppsFlyerId();
    }
}

// Returns the buckets that have a value. Without a remote configuration the loop ends before its
// first pass and the result is empty.
KRTTextParams LumAnalyticsManager::GetRemoteTestBuckets() {
    KRTTextParams buckets;
    const auto app = LumAppManager::gameInstance();
    for (int i = 1; app->hasFirebaseRemoteConfig() && i <= NUM_GENERIC_TEST_BUCKETS; ++i) {
        // The first key has no number: "abtest_bucket", then "abtest2_bucket" up to
        // "abtest5_bucket".
        const std::string key = Format("abtest{0}_bucket", i == 1 ? "" : std::to_string(i));
        if (std::string bucket = app->firebaseRemoteConfig().GetRemoteConfigValueString(key, {}); !bucket.empty()) {
            buckets[key] = std::move(bucket);
        }
    }
    return buckets;
}

// Uses the star count stored at the time of the call. Where a win may have been stored already,
// pass the earlier count to the other overload.
void LumAnalyticsManager::PopulatePreviousPlayParameters(KRTTypedParams& argParams) {
    PopulatePreviousPlayParameters(argParams,
                                   gameLogic().levelSagaData().GetStarCountForLevel(gameLogic().currentLevelIndex()));
}

void LumAnalyticsManager::PopulatePreviousPlayParameters(KRTTypedParams& argParams, int argPreviousStarCount) {
    // One star is enough to count as a win; 0 gives "F".
    argParams["parameter_previously_won"] = argPreviousStarCount > 0 ? "T" : "F";
    argParams["parameter_level_previous_stars"] = argPreviousStarCount;
}

void LumAnalyticsManager::PopulateLevelTypeParameters(KRTTypedParams& argParams) {
    const int levelIndex = gameLogic().currentLevelIndex();
    const char* difficulty = LumGameLogic::IsChallengeLevel(levelIndex) ? "challenge" : "regular";
    // The tutorial takes precedence, so a challenge level that belongs to it is reported as
    // "FTUE".
    argParams["parameter_level_type"] = LumGameLogic::IsFTUELevel(levelIndex) ? "FTUE" : difficulty;
}

void LumAnalyticsManager::PopulateDynamicDifficultyParameters(KRTTypedParams& argParams) {
    LumGameLogic& logic = gameLogic();
    PopulateLevelTypeParameters(argParams);
    argParams["parameter_replay_times"] = logic.GetReplayEasingCount();
    argParams["parameter_replay_easing_moves"] = logic.GetLevelEasingMoveCount();
    argParams["parameter_total_moves"] = logic.gameplayActionHistoryInfo().GetTotalNumMovesAllowed();

    LumDynamicDifficultyManager& difficulty = *LumDynamicDifficultyManager::instance();
    // The difficulty manager is asked with the converted index, while the level type above is
    // found from the unconverted one. Don't use one for the other.
    const int levelIndex = LumGameLogic::GetActualLevelIndex(logic.currentLevelIndex());
    // Two conditions must hold: the feature is on, and this level uses it. Otherwise the four
    // columns below are left out, not set to zero.
    if (logic.dynamicDifficultyEnabled() && difficulty.ShouldUseDynamicDifficultyOnLevel(levelIndex)) {
        argParams["parameter_handicap"] = difficulty.GetPlayerHandicapOrEmptyString(logic.winStreakForCurrentLevel());
        argParams["parameter_reserve_moves"] = difficulty.GetReserveMoves();
        argParams["parameter_level_adjustment_moves"] =
            static_cast<float>(difficulty.GetAdjustmentForLevel(levelIndex));
        argParams["parameter_level_par"] = difficulty.GetParForLevel(levelIndex);
    }
}

void LumAnalyticsManager::PopulateGameplayStatsParameters(KRTTypedParams& argParams, int argScoreOverride) {
    LumGameLogic& logic = gameLogic();
    argParams["parameter_score"] = argScoreOverride > 0 ? argScoreOverride : logic.score().currentTotalScore();
    // Rounds to whole seconds, with halves going to the even number in the default rounding mode:
    // 62.5 gives 62 and 63.5 gives 64.
    argParams["parameter_level_time"] = static_cast<int>(std::nearbyint(logic.gameplayTimer->time));
    // Reports 0 moves when there is no level state.
    argParams["parameter_moves_left"] = logic.currentLevelState() ? logic.currentLevelState()->movesRemainingCount : 0;
    PopulateGoalCompletePercent(argParams);
    argParams["parameter_RV_Watched"] = LumAdManager::gameInstance()->videosWatchedInCurrentGame;
    argParams["parameter_Gained_Reward"] = logic.sumOfGainedRVRewards();
    argParams["parameter_Reward_Detail"] = logic.rvRewardDetails();
    // Brings the move counts too, so they need no call of their own here.
    PopulateGameplayActionHistoryParameters(argParams);
}

void LumAnalyticsManager::PopulateGameplayActionHistoryParameters(KRTTypedParams& argParams) {
    const auto& history = gameLogic().gameplayActionHistoryInfo();
    PopulateMoveCounts(argParams);
    // Follows the order that the reports expect, not that of BOOSTER_COLUMNS, which the claimed
    // counts below use.
    for (const LumBoosterType type : BOOSTERS_USED_ORDER) {
        argParams[BoosterColumnsFor(type).used] = history.GetNumBoostersUsedForType(type);
    }
    for (const auto& booster : BOOSTER_COLUMNS) {
        argParams[booster.claimed] = history.GetNumBoostersClaimedForType(booster.type);
    }
    for (const auto& special : SPECIAL_COLUMNS) {
        argParams[special.used] = history.GetNumSpecialsUsedForType(special.type);
    }
    // A second pass, so the used columns are all written before the first created one. Joining the
    // two loops would change that order.
    for (const auto& special : SPECIAL_COLUMNS) {
        argParams[special.created] = history.GetNumSpecialsCreatedForType(special.type);
    }
}

// The short form for events that need just progress and moves. PopulateGameplayStatsParameters
// writes these same columns, so an event that uses it has no need of this one.
void LumAnalyticsManager::PopulateGoalProgressParameters(KRTTypedParams& argParams) {
    PopulateGoalCompletePercent(argParams);
    PopulateMoveCounts(argParams);
}

void LumAnalyticsManager::PopulateUnlimitedBoosterParameters(KRTTypedParams& argParams) {
    LumInventoryManager& inventory = *LumInventoryManager::instance();
    for (const auto& booster : UNLIMITED_BOOSTER_COLUMNS) {
        // The full length of the unlimited period, in whole minutes, so the text ends in ".00"
        // unless it is empty.
        const int minutes = inventory.GetTotalMinutesDurationForUnlimitedBooster(booster.type);
        argParams[booster.duration] = MinutesText(static_cast<float>(minutes));
    }
    for (const auto& booster : UNLIMITED_BOOSTER_COLUMNS) {
        const int seconds = inventory.GetTotalSecondsRemainingForUnlimitedBooster(booster.type);
        // Turns seconds into minutes as a float to keep the fraction: 90 seconds give "1.50". A
        // negative time gives an empty text.
        argParams[booster.timeLeft] = MinutesText(static_cast<float>(seconds) / 60);
    }
}

// Returns text that lives as long as the program, so the caller may keep the pointer. An unlisted
// type gets a column name that marks it as invalid, not null.
const char* LumAnalyticsManager::GetSpecialUsedColumn(LumSpecialType argType) {
    const auto special = std::ranges::find(SPECIAL_COLUMNS, argType, &SpecialColumns::type);
    return special == std::end(SPECIAL_COLUMNS) ? "parameter_invalid_special_used" : special->used;
}

}  // namespace Lumara
