#pragma once

#include <map>

#include "game/analytics/LumEventBases.h"
#include "game/inventory/LumPrizeBoxData.h"
#include "game/inventory/LumPrizeBoxPopupType.h"

namespace Lumara::LumAnalyticsEvents {

class BoosterUsed : public Named<"BoosterUsed"> {
public:
    /// A booster used during a level.
    explicit BoosterUsed(LumBoosterType argType);
    /// The boosters that start a level: the chosen ones, each with whether it was infinite, and the streak's.
    BoosterUsed(const OrderedMap<LumBoosterType, bool>& argPreLevelBoosters,
                const OrderedSet<LumBoosterType>& argWinStreakBoosters);

    void FillTreasureDataParams(KRTTypedParams& argParams) const override;

private:
    std::string boosterTypeString;
    std::map<LumBoosterType, int> occurrences;
};

class BoosterClaimed : public Named<"BoosterClaimed"> {
public:
    BoosterClaimed(Json argClaimSource, LumPrizeBoxData argPrizeBox, bool argWatchedVideoAd, int argPreviousClaimLevel);
    BoosterClaimed(LumPrizeBoxPopupType argPopupType, LumPrizeBoxData argPrizeBox, bool argWatchedVideoAd,
                   int argPreviousClaimLevel);
    BoosterClaimed(Json argClaimSource, LumBoosterType argType, int argCount, bool argWatchedVideoAd,
                   int argPreviousClaimLevel);

    void FillTreasureDataParams(KRTTypedParams& argParams) const override;
    void FillFlurryParameters(KRTTextParams& argParams) const override;

private:
    void AddClaim(KRTTypedParams& argParams) const;

    Json claimSource;
    LumPrizeBoxData singleUseItemsPrizeBoxData;
    bool watchedVideoAd;
    int previousBoosterClaimLevel;
};

class UnlimitedBoosterClaimed : public Named<"UnlimitedBoosterClaimed", MirroredEvent> {
public:
    UnlimitedBoosterClaimed(const Json& argClaimSource, LumPrizeBoxData argPrizeBox, int argPreviousClaimLevel);
    UnlimitedBoosterClaimed(LumPrizeBoxPopupType argPopupType, LumPrizeBoxData argPrizeBox, int argPreviousClaimLevel);
    UnlimitedBoosterClaimed(const Json& argClaimSource, const OrderedSet<LumBoosterType>& argWinStreakBoosters,
                            int argPreviousClaimLevel);

    void FillTreasureDataParams(KRTTypedParams& argParams) const override;
    void FillFlurryParameters(KRTTextParams& argParams) const override;

private:
    void SetClaim(const Json& argClaimSource, const std::string& argItemTypesClaimed, int argPreviousClaimLevel);

    LumPrizeBoxData unlimitedItemsPrizeBoxData;
    bool isFromWinStreak = false;
};

}  // namespace Lumara::LumAnalyticsEvents
