/*
 * Describes the items a player can own as a base class with three kinds, and the asset that holds
 * them. The base supplies defaults for counts and prize box amounts, which a kind overrides where
 * it differs. The catalogue holds the items by value and hands out pointers into itself, so these
 * live no longer than the asset.
 */
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Prelude.h"
#include "game/inventory/LumBoosterType.h"
#include "platform/assets/Sprite.h"
#include "platform/base/Range.h"
#include "platform/scene/DataAsset.h"
#include "ui/text/LocString.h"

namespace Lumara {

/// What the catalogue says about one thing that the player can own.
class LumInventoryItemInfoBase {
public:
    virtual ~LumInventoryItemInfoBase() = default;

    // Not virtual: a call through a base pointer visits the shared fields only.
    void Fields(FieldVisitor& argField);
    virtual void LoadFirebaseRemoteConfigData();
    // Hearts and boosters keep this 1; coins give their own amount, 10 unless the asset says
    // otherwise.
    virtual int GetAmountAwardedPerGeneratedPrizeBoxUnit() const { return 1; }
    // Also the upper bound when a booster's refill count is tuned remotely.
    virtual int GetMaximumCount() const { return 99; }
    virtual int GetMinimumCount() const { return 0; }

    std::string itemName() const { return itemNameLocString.Get(); }
    std::string englishItemName() const { return itemNameLocString.GetEnglish(); }
    /// The id, for an item without a name.
    std::string GetEnglishDisplayName() const;

    // Stays -1 until the asset is read; the same number answers a search for a booster type
    // without an item.
    int itemID = -1;
    LocString itemNameLocString;
    // Fills the {0} of the remote keys, so changing it cuts the item off from values set under the
    // old name.
    std::string itemNameForRemoteConfig;
    std::shared_ptr<Sprite> inventoryItemSprite;
    bool canAppearInPrizeBox = true;
    int prizeBoxWeight = 0;
    int prizeBoxWeightTimed = 0;
    bool canBeTimeBased = false;
    /// In minutes.
    int timeBasedDuration = 0;
};

class LumHeartItemInfo : public LumInventoryItemInfoBase {
public:
    int GetMaximumCount() const override { return 5; }
};

class LumCoinItemInfo : public LumInventoryItemInfoBase {
public:
    void Fields(FieldVisitor& argField);
    int GetAmountAwardedPerGeneratedPrizeBoxUnit() const override { return amountAwardedPerGeneratedPrizeBoxUnit; }
    /// Far more than play gives, and far below what an int holds.
    int GetMaximumCount() const override { return Ranges::MOST_COUNT; }

    int amountAwardedPerGeneratedPrizeBoxUnit = 10;
};

class LumBoosterItemInfo : public LumInventoryItemInfoBase {
public:
    void Fields(FieldVisitor& argField);
    void LoadFirebaseRemoteConfigData() override;

    std::string GetBoosterName() const { return itemName(); }
    std::string GetBoosterRefillDescription() const;
    std::string GetBoosterSelectedDescription() const;

    LumBoosterCategory category = LumBoosterCategory::IN_GAME;
    std::shared_ptr<Sprite> boosterPopupSprite;
    // Also shown in the refill description, in place of its {0}.
    int countAwardedForRefillRewardedVideo = 1;
    LocString boosterRefillDescLocString;
    LocString boosterSelectedDescLocString;
    bool usedForLowBoostersReserve = true;
};

/// The catalogue of items: hearts, coins and the boosters. Each search answers null, -1 or NONE when it
/// finds nothing.
class LumInventoryItemDefinitions : public DataAsset {
public:
    static constexpr int HEART_ITEM_ID = 100;
    static constexpr int COIN_ITEM_ID = 101;

    /// The inventory manager's catalogue.
    static Ref<LumInventoryItemDefinitions> instance();
    // Replaces what instance() returns from then on.
    static void SetCachedInstance(Ref<LumInventoryItemDefinitions> argInstance);

    void Fields(FieldVisitor& argField) override;
    void OnLoaded() override;
    void LoadFirebaseRemoteConfigData();

    const LumInventoryItemInfoBase* GetItemInfoForID(int argItemID) const;
    std::string GetItemNameForItemID(int argItemID) const;
    /// Hearts, coins, then the boosters.
    std::vector<int> GetAllItemIDs() const;
    const LumBoosterItemInfo* GetBoosterInfoForType(LumBoosterType argType) const;
    const LumBoosterItemInfo* GetBoosterInfoForItemID(int argItemID) const;
    int GetItemIDForBoosterType(LumBoosterType argType) const;
    LumBoosterType GetBoosterTypeForItemID(int argItemID) const;

    LumHeartItemInfo heartItemInfo;
    LumCoinItemInfo coinItemInfo;
    // One entry per type at most; a repeated item id makes loading fail.
    std::map<LumBoosterType, LumBoosterItemInfo> boosterInfos;

private:
    // Points into the members above, in the order hearts, coins, boosters by type. A copy of the
    // object would keep pointers to the original's items, and erasing an entry from the map would
    // leave one dangling.
    std::vector<LumInventoryItemInfoBase*> itemInfoTable;
};

}  // namespace Lumara
