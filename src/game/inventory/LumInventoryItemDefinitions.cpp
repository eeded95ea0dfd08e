/*
 * Reads the item catalogue from its asset, indexes it and answers searches by id or booster type.
 * Once the fields are in, OnLoaded gathers pointers to hearts, coins and boosters in one table,
 * which serves the general item searches and the remote tuning; booster searches use the booster
 * map instead. Tuning overwrites values in place, so the items that the searches return show the
 * tuned numbers.
 */
#include "game/inventory/LumInventoryItemDefinitions.h"

#include "game/app/LumFirebaseRemoteConfig.h"
#include "platform/base/Strings.h"
#include "screens/LumUIManager.h"

namespace Lumara {

REGISTER_ASSET(LumInventoryItemDefinitions);

namespace {

// An item with the remote name "hammer" reads the key "hammer_prize_box_weight".
constexpr std::string_view PRIZE_BOX_WEIGHT_TUNING_DATA_KEY_TEMPLATE = "{0}_prize_box_weight";
constexpr std::string_view PRIZE_BOX_WEIGHT_TIMED_TUNING_DATA_KEY_TEMPLATE = "{0}_prize_box_weight_timed";
constexpr std::string_view COUNT_AWARDED_FOR_REFILL_RV_TUNING_DATA_KEY_TEMPLATE =
    "{0}_count_awarded_for_refill_rewarded_video";
constexpr int MAX_PRIZE_BOX_WEIGHT = 999999;

Static<Ref<LumInventoryItemDefinitions>> cachedInstance;

std::string WithIcons(const std::string& argText) {
    // Text without a brace has no icon to fill in and skips the formatting.
    return Strings::Contains(argText, "{") ? LumUIManager::FormatSpriteAssetIcons(argText) : argText;
}

}  // namespace

void LumInventoryItemInfoBase::Fields(FieldVisitor& argField) {
    argField("itemID", itemID, Required);
    argField("itemNameLocString", itemNameLocString);
    argField("itemNameForRemoteConfig", itemNameForRemoteConfig);
    argField("inventoryItemSprite", inventoryItemSprite);
    argField("canAppearInPrizeBox", canAppearInPrizeBox);
    argField("prizeBoxWeight", prizeBoxWeight);
    argField("prizeBoxWeightTimed", prizeBoxWeightTimed);
    argField("canBeTimeBased", canBeTimeBased);
    argField("timeBasedDuration", timeBasedDuration);
}

void LumInventoryItemInfoBase::LoadFirebaseRemoteConfigData() {
    LumFirebaseRemoteConfig& remote = LumFirebaseRemoteConfig::current();
    remote.Tune(Format(PRIZE_BOX_WEIGHT_TUNING_DATA_KEY_TEMPLATE, itemNameForRemoteConfig), prizeBoxWeight, 0,
                MAX_PRIZE_BOX_WEIGHT);
    // The timed weight is looked up remotely only for items that can be time based.
    if (canBeTimeBased) {
        remote.Tune(Format(PRIZE_BOX_WEIGHT_TIMED_TUNING_DATA_KEY_TEMPLATE, itemNameForRemoteConfig),
                    prizeBoxWeightTimed, 0, MAX_PRIZE_BOX_WEIGHT);
    }
}

std::string LumInventoryItemInfoBase::GetEnglishDisplayName() const {
    return itemNameLocString.IsValid() ? englishItemName() : std::to_string(itemID);
}

void LumCoinItemInfo::Fields(FieldVisitor& argField) {
    // The base's version is hidden by this one, not overridden, so it is called by name to read
    // the shared fields.
    LumInventoryItemInfoBase::Fields(argField);
    argField("amountAwardedPerGeneratedPrizeBoxUnit", amountAwardedPerGeneratedPrizeBoxUnit);
}

void LumBoosterItemInfo::Fields(FieldVisitor& argField) {
    LumInventoryItemInfoBase::Fields(argField);
    argField("category", category);
    argField("boosterPopupSprite", boosterPopupSprite);
    argField("countAwardedForRefillRewardedVideo", countAwardedForRefillRewardedVideo);
    argField("boosterRefillDescLocString", boosterRefillDescLocString);
    argField("boosterSelectedDescLocString", boosterSelectedDescLocString);
    argField("usedForLowBoostersReserve", usedForLowBoostersReserve);
}

void LumBoosterItemInfo::LoadFirebaseRemoteConfigData() {
    LumInventoryItemInfoBase::LoadFirebaseRemoteConfigData();
    // A refill gives at least 1, and at most the 99 that the base class allows as a count.
    LumFirebaseRemoteConfig::current().Tune(
        Format(COUNT_AWARDED_FOR_REFILL_RV_TUNING_DATA_KEY_TEMPLATE, itemNameForRemoteConfig),
        countAwardedForRefillRewardedVideo, 1, GetMaximumCount());
}

std::string LumBoosterItemInfo::GetBoosterRefillDescription() const {
    // The number goes in first; otherwise the {0} would still be there when the icons are
    // formatted.
    return WithIcons(
        Strings::Replace(boosterRefillDescLocString.Get(), "{0}", ToText(countAwardedForRefillRewardedVideo)));
}

std::string LumBoosterItemInfo::GetBoosterSelectedDescription() const {
    return WithIcons(boosterSelectedDescLocString.Get());
}

Ref<LumInventoryItemDefinitions> LumInventoryItemDefinitions::instance() {
    return *cachedInstance;
}

void LumInventoryItemDefinitions::SetCachedInstance(Ref<LumInventoryItemDefinitions> argInstance) {
    *cachedInstance = std::move(argInstance);
}

void LumInventoryItemDefinitions::Fields(FieldVisitor& argField) {
    argField("heartItemInfo", heartItemInfo, Required);
    argField("coinItemInfo", coinItemInfo, Required);
    argField("boosterInfos", boosterInfos, Required);
}

void LumInventoryItemDefinitions::OnLoaded() {
    // Starts the table afresh. The pointers stay good because the two items are members and a map
    // does not move its entries.
    itemInfoTable = {&heartItemInfo, &coinItemInfo};
    for (auto& [type, info] : boosterInfos) {
        // The table holds only the items before this one, so a booster is compared with hearts,
        // coins and earlier boosters, and not with itself.
        if (GetItemInfoForID(info.itemID)) {
            throw DataError(Format("{0}: two items have the id {1}", assetName(), info.itemID));
        }
        itemInfoTable.push_back(&info);
    }
}

void LumInventoryItemDefinitions::LoadFirebaseRemoteConfigData() {
    for (LumInventoryItemInfoBase* info : itemInfoTable) {
        // A virtual call, so boosters also tune their refill count.
        info->LoadFirebaseRemoteConfigData();
    }
}

const LumInventoryItemInfoBase* LumInventoryItemDefinitions::GetItemInfoForID(int argItemID) const {
    // Reads the id through each stored pointer. Until OnLoaded has filled the table, the search
    // gives null.
    const auto found = std::ranges::find(itemInfoTable, argItemID, &LumInventoryItemInfoBase::itemID);
    return found == itemInfoTable.end() ? nullptr : *found;
}

std::string LumInventoryItemDefinitions::GetItemNameForItemID(int argItemID) const {
    const LumInventoryItemInfoBase* info = GetItemInfoForID(argItemID);
    return info ? info->itemName() : "";
}

std::vector<int> LumInventoryItemDefinitions::GetAllItemIDs() const {
    std::vector<int> ids;
    std::ranges::transform(itemInfoTable, std::back_inserter(ids), &LumInventoryItemInfoBase::itemID);
    return ids;
}

const LumBoosterItemInfo* LumInventoryItemDefinitions::GetBoosterInfoForType(LumBoosterType argType) const {
    const auto found = boosterInfos.find(argType);
    return found == boosterInfos.end() ? nullptr : &found->second;
}

const LumBoosterItemInfo* LumInventoryItemDefinitions::GetBoosterInfoForItemID(int argItemID) const {
    // An unknown id passes through as NONE, which gives null as long as the catalogue lists no
    // booster under NONE.
    return GetBoosterInfoForType(GetBoosterTypeForItemID(argItemID));
}

int LumInventoryItemDefinitions::GetItemIDForBoosterType(LumBoosterType argType) const {
    const LumBoosterItemInfo* info = GetBoosterInfoForType(argType);
    return info ? info->itemID : -1;
}

LumBoosterType LumInventoryItemDefinitions::GetBoosterTypeForItemID(int argItemID) const {
    // The map is ordered by type, not by id, so its entries are gone through one by one. Hearts
    // and coins are not in it, so their ids give NONE.
    const auto found =
        std::ranges::find(boosterInfos, argItemID, [](const auto& argEntry) { return argEntry.second.itemID; });
    return found == boosterInfos.end() ? LumBoosterType::NONE : found->first;
}

}  // namespace Lumara
