#pragma once

#include "core/Prelude.h"
#include "platform/scene/DataAsset.h"

namespace Lumara {

/// The economy's tuning.
class LumEconomyParameters : public DataAsset {
public:
    static constexpr const char* PRIZE_BOX_DUPLICATE_SLOT_PERCENT_TUNING_DATA_KEY = "prize_box_duplicate_slot_percent";

    /// The inventory manager's.
    static Ref<LumEconomyParameters> instance();

    void Fields(FieldVisitor& argField) override;
    void LoadFirebaseRemoteConfigData();

    /// The chance that an in-game booster comes twice in a generated prize box.
    float prizeBoxDuplicateSlotPercent = 0.3f;
    int coinsEarnedPerStar = 25;
    int coinsEarnedPerRemainingMove = 5;
    int coinsEarnedPerBonusGemCleared = 1;
    int coinsEarnedPerRefill = 100;
    int maxCoinRefillsPerHour = 2;
    int minCoinsEarnedPerMapPrizeBox = 100;
    int maxCoinsEarnedPerMapPrizeBox = 200;
    int minCoinsEarnedPerStarPrizeBox = 300;
    int maxCoinsEarnedPerStarPrizeBox = 400;
    int prizeBoxCoinsRoundingInterval = 5;
};

}  // namespace Lumara
