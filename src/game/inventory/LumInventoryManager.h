#pragma once

#include <map>
#include <memory>
#include <vector>

#include "core/singletons/KRTSingletonManagerBehaviour.h"
#include "game/inventory/LumEconomyParameters.h"
#include "game/inventory/LumInventoryItemDefinitions.h"

namespace KRTDateTime {
struct Shift;
}

namespace Lumara {

class LumPrizeBoxData;

/// What the player owns: a count of each item, and the periods in which an item is infinite.
class LumInventoryManager : public KRTSingletonManagerBehaviour<LumInventoryManager> {
public:
    static constexpr int HEART_ITEM_ID = LumInventoryItemDefinitions::HEART_ITEM_ID;
    static constexpr int COIN_ITEM_ID = LumInventoryItemDefinitions::COIN_ITEM_ID;
    static constexpr int DEFAULT_ITEM_COUNT = 0;
    static constexpr int INITIAL_HEART_COUNT = 5;
    static constexpr int MINUTES_NEEDED_TO_GENERATE_HEART = 30;

    void Fields(FieldVisitor& argField) override;
    void OnCreate() override;
    void OnDestroy() override;
    void DoUpdate(KRTTimeVals argTimeVals) override;
    void SaveMyData(KRTIStorageWriter& argWriter) override;
    void LoadMyData(KRTIStorageReader& argReader) override;
    void LoadFirebaseRemoteConfigData();

    // Items

    int GetCountForItemID(int argItemID) { return StockOf(argItemID).count; }
    /// Clamped to the item's limits.
    void SetCountForItemID(int argItemID, int64_t argValue);
    /// Taking from an infinite item changes nothing.
    void AddCountForItemID(int argItemID, int argValue, bool argCountIsTimeMinutes = false);
    bool IsItemInfinite(int argItemID);
    DateTime GetEndDateForLimitedTimeItem(int argItemID) { return StockOf(argItemID).infiniteUntil; }
    /// Starts an infinite period, or extends the running one.
    void SetLimitedTimeForInfiniteItem(int argItemID, int argMinutes);
    std::vector<int> GetAllItemIDs() const { return inventoryItemDefinitions->GetAllItemIDs(); }
    std::vector<int> GetAllPossibleItemIDsForPrizeBox() const;
    void AddItemsFromPrizeBox(const LumPrizeBoxData& argPrizeBox);

    // Hearts. No flow of this game loses or regenerates one.

    int GetCurrentHeartCount() { return GetCountForItemID(HEART_ITEM_ID); }
    void SetHeartCount(int argValue) { SetCountForItemID(HEART_ITEM_ID, argValue); }
    /// Also tells the game logic.
    void AddHeartCount(int argValue);
    bool AreHeartsInfinite();
    bool AreHeartsFull();
    bool AreHeartsEmpty();
    DateTime GetEndDateForLimitedTimeInfiniteHearts() { return GetEndDateForLimitedTimeItem(HEART_ITEM_ID); }
    static DateTime GetNextHeartGenerationTime();
    void TryLoseHeartForGameLost();
    void ScheduleHeartGenerationIfNeeded();
    void AddHeartsOnGameLaunchIfNeeded();

    // Coins

    int GetCurrentCoinCount() { return GetCountForItemID(COIN_ITEM_ID); }
    void AddCoins(int argCount) { AddCountForItemID(COIN_ITEM_ID, argCount); }
    void SetCoinCount(int argCount) { SetCountForItemID(COIN_ITEM_ID, argCount); }
    int GetCoinsEarnedForBonusGemsCleared(int argNumGems) const;
    void AddCoinsEarnedForBonusGemsCleared(int argNumGems) { AddCoins(GetCoinsEarnedForBonusGemsCleared(argNumGems)); }

    // Boosters

    int GetItemIDForBoosterType(LumBoosterType argType) const;
    LumBoosterType GetBoosterTypeForItemID(int argItemID) const;
    int GetCountForBoosterType(LumBoosterType argType);
    void SetCountForBoosterType(LumBoosterType argType, int argValue);
    void AddCountForBoosterType(LumBoosterType argType, int argValue, bool argCountIsTimeMinutes = false);
    /// During its infinite period, and on the level that teaches it.
    bool IsBoosterInfinite(LumBoosterType argType);
    DateTime GetEndDateForLimitedTimeBooster(LumBoosterType argType);
    void SetLimitedTimeForInfiniteBooster(LumBoosterType argType, int argMinutes);
    /// -1 when it is not infinite, and negative when it is so only because the level teaches it.
    int GetTotalSecondsRemainingForUnlimitedBooster(LumBoosterType argType);
    /// -1 when it is not infinite.
    int GetTotalMinutesDurationForUnlimitedBooster(LumBoosterType argType);
    void OnBoosterUsed(LumBoosterType argType);

    std::shared_ptr<LumInventoryItemDefinitions> inventoryItemDefinitions;
    std::shared_ptr<LumEconomyParameters> economyParameters;
    DateTime nextTimeToGenerateHeart;
    bool areLimitedTimeInfiniteHeartsActive = false;

private:
    /// A calendar set back moves every timer back as far.
    void MoveTimers(const KRTDateTime::Shift& argStep);
    /// Whether a timed infinite period with that end runs now.
    static bool IsPeriodRunning(DateTime argEnd);

    struct Stock {
        int count = DEFAULT_ITEM_COUNT;
        DateTime infiniteUntil = DateTime::UnixEpoch();
        /// All the minutes granted in the current infinite period.
        std::optional<int> totalMinutes;
    };

    Stock& StockOf(int argItemID);
    void MigrateOlderKeys(KRTIStorageReader& argReader);

    std::map<int, Stock> stocks;
};

}  // namespace Lumara
