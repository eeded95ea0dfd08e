#pragma once

#include "engine/LumEngineTypes.h"
#include "game/inventory/LumBoosterType.h"
#include "services/analytics/WBNStandardAnalyticsManager.h"

namespace Lumara {

class LumPrizeBoxData;

/// The game's analytics: the columns that every row carries, the sets of columns that events share, and the
/// subscriptions that turn what ads and prompts do into events.
class LumAnalyticsManager : public WBNStandardAnalyticsManager {
public:
    static constexpr int NUM_GENERIC_TEST_BUCKETS = 5;
    static constexpr const char* UNLIMITED_PREFIX = "Unlimited";
    static constexpr const char* WIN_STREAK_PREFIX = "WinStreak";

    static Ref<LumAnalyticsManager> gameInstance() { return instance().As<LumAnalyticsManager>(); }

    /// Logs on every win of a milestone level, replays included.
    static void LogMilestoneEventIfEligible(int argLevelIndex);

    void PopulateAllTreasureDataParameters(KRTTypedParams& argParams) override;
    static void PopulatePreviousPlayParameters(KRTTypedParams& argParams);
    static void PopulatePreviousPlayParameters(KRTTypedParams& argParams, int argPreviousStarCount);
    static void PopulateLevelTypeParameters(KRTTypedParams& argParams);
    static void PopulateDynamicDifficultyParameters(KRTTypedParams& argParams);
    /// An override of 0 or less reports the live score.
    static void PopulateGameplayStatsParameters(KRTTypedParams& argParams, int argScoreOverride);
    static void PopulateGameplayActionHistoryParameters(KRTTypedParams& argParams);
    static void PopulateGoalProgressParameters(KRTTypedParams& argParams);
    static void PopulateUnlimitedBoosterParameters(KRTTypedParams& argParams);

    static std::string GetBoosterNameForAnalytics(LumBoosterType argType, const std::string& argPrefix = {});
    static std::string GetItemTypesClaimedJoinedString(const LumPrizeBoxData& argPrizeBox,
                                                       const std::string& argPrefix = {});
    static std::string GetBoosterTypesClaimedJoinedString(const OrderedSet<LumBoosterType>& argTypes,
                                                          const std::string& argPrefix = {});
    static const char* GetSpecialUsedColumn(LumSpecialType argType);
    /// The buckets that remote configuration has put the player in, by key.
    static KRTTextParams GetRemoteTestBuckets();

protected:
    void RegisterGameSystemAnalytics() override;

private:
    void PopulateSessionParameters(KRTTypedParams& argParams) const;
    void PopulateDeviceParameters(KRTTypedParams& argParams) const;
    void RegisterAdManagerAnalytics();
    static void RegisterPromptAnalytics();
    static void RegisterCrossPromoManagerAnalytics();
    void RegisterCustomerServiceTreasureDataMetaData();
};

}  // namespace Lumara
