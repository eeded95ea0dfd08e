/*
 * Maps the economy's tuning to the names in its asset and lets the remote configuration override
 * one value, the chance of a duplicate slot.
 */
#include "game/inventory/LumEconomyParameters.h"

#include "game/app/LumFirebaseRemoteConfig.h"
#include "game/inventory/LumInventoryManager.h"

namespace Lumara {

REGISTER_ASSET(LumEconomyParameters);

// Goes through the inventory manager, which must exist by then.
Ref<LumEconomyParameters> LumEconomyParameters::instance() {
    return LumInventoryManager::instance()->economyParameters.get();
}

void LumEconomyParameters::Fields(FieldVisitor& argField) {
    argField("prizeBoxDuplicateSlotPercent", prizeBoxDuplicateSlotPercent);
    argField("coinsEarnedPerStar", coinsEarnedPerStar);
    argField("coinsEarnedPerRemainingMove", coinsEarnedPerRemainingMove);
    argField("coinsEarnedPerBonusGemCleared", coinsEarnedPerBonusGemCleared);
    argField("coinsEarnedPerRefill", coinsEarnedPerRefill);
    argField("maxCoinRefillsPerHour", maxCoinRefillsPerHour);
    argField("minCoinsEarnedPerMapPrizeBox", minCoinsEarnedPerMapPrizeBox);
    argField("maxCoinsEarnedPerMapPrizeBox", maxCoinsEarnedPerMapPrizeBox);
    argField("minCoinsEarnedPerStarPrizeBox", minCoinsEarnedPerStarPrizeBox);
    argField("maxCoinsEarnedPerStarPrizeBox", maxCoinsEarnedPerStarPrizeBox);
    argField("prizeBoxCoinsRoundingInterval", prizeBoxCoinsRoundingInterval);
}

void LumEconomyParameters::LoadFirebaseRemoteConfigData() {
    // Despite its name the value is a fraction from 0 to 1, with 0.3 for 30 in 100. Its type picks
    // the float overload, although the bounds are ints. Tuning belongs after the asset's fields
    // are read, or they would overwrite the remote value.
    LumFirebaseRemoteConfig::current().Tune(PRIZE_BOX_DUPLICATE_SLOT_PERCENT_TUNING_DATA_KEY,
                                            prizeBoxDuplicateSlotPercent, 0, 1);
}

}  // namespace Lumara
