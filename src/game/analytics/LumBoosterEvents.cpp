#include "game/analytics/LumBoosterEvents.h"

#include "game/analytics/LumAnalyticsManager.h"
#include "game/analytics/LumBoosterColumns.h"
#include "game/inventory/LumInventoryManager.h"
#include "platform/base/Strings.h"

namespace Lumara::LumAnalyticsEvents {

namespace {

constexpr const char* CLAIM_SOURCE = "parameter_booster_claim_source";
constexpr const char* PREVIOUS_CLAIM_LEVEL = "parameter_previous_booster_claim_level";
constexpr const char* UNLIMITED = LumAnalyticsManager::UNLIMITED_PREFIX;
constexpr const char* WIN_STREAK = LumAnalyticsManager::WIN_STREAK_PREFIX;

Json ClaimSourceOf(LumPrizeBoxPopupType argType) {
    if (argType == LumPrizeBoxPopupType::None) {
        return {};
    }
    return argType == LumPrizeBoxPopupType::SagaMapLevel ? "Saga" : "StarMeter";
}

LumPrizeBoxData BoxOf(LumBoosterType argType, int argCount) {
    LumPrizeBoxData box;
    box.AddPrizeBoxItem(argType, argCount);
    return box;
}

}  // namespace

BoosterUsed::BoosterUsed(LumBoosterType argType)
    : boosterTypeString(LumAnalyticsManager::GetBoosterNameForAnalytics(argType)), occurrences{{argType, 1}} {}

BoosterUsed::BoosterUsed(const OrderedMap<LumBoosterType, bool>& argPreLevelBoosters,
                         const OrderedSet<LumBoosterType>& argWinStreakBoosters) {
    std::vector<std::string> names;
    const auto add = [&](LumBoosterType argType, const char* argPrefix) {
        names.push_back(LumAnalyticsManager::GetBoosterNameForAnalytics(argType, argPrefix));
        ++occurrences[argType];
    };
    for (const auto& [type, wasInfinite] : argPreLevelBoosters) {
        add(type, wasInfinite ? UNLIMITED : "");
    }
    for (const LumBoosterType type : argWinStreakBoosters) {
        add(type, WIN_STREAK);
    }
    boosterTypeString = Strings::Join(names, ", ");
}

void BoosterUsed::FillTreasureDataParams(KRTTypedParams& argParams) const {
    Named::FillTreasureDataParams(argParams);
    LumAnalyticsManager::PopulateLevelTypeParameters(argParams);
    argParams[BOOSTER_TYPE_PARAMETER_NAME] = boosterTypeString;
    for (const auto& booster : BOOSTER_COLUMNS) {
        argParams[booster.used] = occurrences.contains(booster.type) ? occurrences.at(booster.type) : 0;
    }
    LumAnalyticsManager::PopulateGoalProgressParameters(argParams);
    LumAnalyticsManager::PopulateUnlimitedBoosterParameters(argParams);
}

BoosterClaimed::BoosterClaimed(Json argClaimSource, LumPrizeBoxData argPrizeBox, bool argWatchedVideoAd,
                               int argPreviousClaimLevel)
    : claimSource(std::move(argClaimSource)),
      singleUseItemsPrizeBoxData(std::move(argPrizeBox)),
      watchedVideoAd(argWatchedVideoAd),
      previousBoosterClaimLevel(argPreviousClaimLevel) {}

BoosterClaimed::BoosterClaimed(LumPrizeBoxPopupType argPopupType, LumPrizeBoxData argPrizeBox, bool argWatchedVideoAd,
                               int argPreviousClaimLevel)
    : BoosterClaimed(ClaimSourceOf(argPopupType), std::move(argPrizeBox), argWatchedVideoAd, argPreviousClaimLevel) {}

BoosterClaimed::BoosterClaimed(Json argClaimSource, LumBoosterType argType, int argCount, bool argWatchedVideoAd,
                               int argPreviousClaimLevel)
    : BoosterClaimed(std::move(argClaimSource), BoxOf(argType, argCount), argWatchedVideoAd, argPreviousClaimLevel) {}

void BoosterClaimed::FillTreasureDataParams(KRTTypedParams& argParams) const {
    Named::FillTreasureDataParams(argParams);
    argParams[CLAIM_SOURCE] = claimSource;
    for (const auto& booster : BOOSTER_COLUMNS) {
        argParams[booster.claimed] = singleUseItemsPrizeBoxData.GetCountForBoosterType(booster.type);
    }
    AddClaim(argParams);
    LumAnalyticsManager::PopulateUnlimitedBoosterParameters(argParams);
}

void BoosterClaimed::FillFlurryParameters(KRTTextParams& argParams) const {
    KRTTypedParams claim;
    claim[CLAIM_SOURCE] = claimSource;
    AddClaim(claim);
    AddAsTexts(claim, argParams);
}

void BoosterClaimed::AddClaim(KRTTypedParams& argParams) const {
    argParams[BOOSTER_TYPE_PARAMETER_NAME] =
        LumAnalyticsManager::GetItemTypesClaimedJoinedString(singleUseItemsPrizeBoxData);
    if (watchedVideoAd) {
        LumAnalyticsManager::PopulateGoalProgressParameters(argParams);
    }
    argParams[PREVIOUS_CLAIM_LEVEL] = previousBoosterClaimLevel;
}

UnlimitedBoosterClaimed::UnlimitedBoosterClaimed(const Json& argClaimSource, LumPrizeBoxData argPrizeBox,
                                                 int argPreviousClaimLevel)
    : unlimitedItemsPrizeBoxData(std::move(argPrizeBox)) {
    SetClaim(argClaimSource,
             LumAnalyticsManager::GetItemTypesClaimedJoinedString(unlimitedItemsPrizeBoxData, UNLIMITED),
             argPreviousClaimLevel);
}

UnlimitedBoosterClaimed::UnlimitedBoosterClaimed(LumPrizeBoxPopupType argPopupType, LumPrizeBoxData argPrizeBox,
                                                 int argPreviousClaimLevel)
    : UnlimitedBoosterClaimed(ClaimSourceOf(argPopupType), std::move(argPrizeBox), argPreviousClaimLevel) {}

UnlimitedBoosterClaimed::UnlimitedBoosterClaimed(const Json& argClaimSource,
                                                 const OrderedSet<LumBoosterType>& argWinStreakBoosters,
                                                 int argPreviousClaimLevel) {
    SetClaim(argClaimSource, LumAnalyticsManager::GetBoosterTypesClaimedJoinedString(argWinStreakBoosters, WIN_STREAK),
             argPreviousClaimLevel);
}

void UnlimitedBoosterClaimed::SetClaim(const Json& argClaimSource, const std::string& argItemTypesClaimed,
                                       int argPreviousClaimLevel) {
    columns[CLAIM_SOURCE] = argClaimSource;
    columns[BOOSTER_TYPE_PARAMETER_NAME] = argItemTypesClaimed;
    columns[PREVIOUS_CLAIM_LEVEL] = argPreviousClaimLevel;
    isFromWinStreak = KRTParamToText(argClaimSource) == WIN_STREAK;
}

void UnlimitedBoosterClaimed::FillTreasureDataParams(KRTTypedParams& argParams) const {
    Named::FillTreasureDataParams(argParams);
    if (!isFromWinStreak) {
        LumAnalyticsManager::PopulateUnlimitedBoosterParameters(argParams);
    }
}

// Under the names of the table's columns, these are the box's minutes and the whole seconds that are left.
void UnlimitedBoosterClaimed::FillFlurryParameters(KRTTextParams& argParams) const {
    Named::FillFlurryParameters(argParams);
    if (isFromWinStreak) {
        return;
    }
    for (const auto& booster : UNLIMITED_BOOSTER_COLUMNS) {
        argParams[booster.duration] =
            std::to_string(unlimitedItemsPrizeBoxData.GetCountForBoosterType(booster.type, true));
    }
    for (const auto& booster : UNLIMITED_BOOSTER_COLUMNS) {
        const int seconds = LumInventoryManager::instance()->GetTotalSecondsRemainingForUnlimitedBooster(booster.type);
        argParams[booster.timeLeft] = seconds < 0 ? "" : std::to_string(seconds);
    }
}

}  // namespace Lumara::LumAnalyticsEvents
