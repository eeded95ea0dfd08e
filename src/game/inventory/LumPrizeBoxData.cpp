/*
 * Draws random prize boxes and keeps their contents as a short list with one record per item.
 * Generation lists each eligible booster as a weighted candidate, once as a count and once more as
 * a timed period if it allows that, then picks from the list up to three times while rejecting
 * clashes. Adding, removing and lookup all search the list by item ID, so the rule of one record
 * per item rests on AddPrizeBoxItem merging repeats. Loading authored data goes through the same
 * method, but reports a repeated item instead of merging it.
 */
#include "game/inventory/LumPrizeBoxData.h"

#include <numeric>

#include "core/random/KRTWeightedList.h"
#include "game/inventory/LumInventoryManager.h"

namespace Lumara {
namespace {

constexpr int PICKS_A_BOX = 3;
constexpr int TRIES_A_PICK = 99;

// One form of a booster, counted or timed, each with its own weight. The info pointer is borrowed
// from the item definitions and must not outlive them.
struct WeightedItemData {
    int weight() const { return timeBased ? info->prizeBoxWeightTimed : info->prizeBoxWeight; }

    const LumBoosterItemInfo* info;
    bool timeBased;
};

KRTWeightedList<WeightedItemData> ListCandidates() {
    KRTWeightedList<WeightedItemData> candidates;
    for (const int itemID : LumInventoryManager::instance()->GetAllPossibleItemIDsForPrizeBox()) {
        // Items that are no boosters give null here and cannot be drawn, even if they are allowed
        // in prize boxes.
        if (const LumBoosterItemInfo* info = LumInventoryItemDefinitions::instance()->GetBoosterInfoForItemID(itemID)) {
            candidates.push_back({info, false});
            if (info->canBeTimeBased) {
                candidates.push_back({info, true});
            }
        }
    }
    return candidates;
}

// Minutes for a timed entry, otherwise 1 or 2 pieces. Only IN_GAME boosters can come twice, and
// for other categories no random number is drawn. The setting is compared directly with
// RandomValue(), so it must be on the same scale.
int DrawAmount(const WeightedItemData& argEntry) {
    if (argEntry.timeBased) {
        return argEntry.info->timeBasedDuration;
    }
    const bool comesTwice = argEntry.info->category == LumBoosterCategory::IN_GAME &&
                            RandomValue() < LumEconomyParameters::instance()->prizeBoxDuplicateSlotPercent;
    return comesTwice ? 2 : 1;
}

// Draws again until an entry fits with the earlier picks, since the weighted list itself may
// return the same entry repeatedly. The candidate list must not be empty, which
// GeneratePrizeBoxData checks.
void AddRandomItemToPrizeBox(LumPrizeBoxData& argBox, const KRTWeightedList<WeightedItemData>& argCandidates,
                             std::vector<WeightedItemData>& argPicks) {
    for (int attempt = 1; attempt <= TRIES_A_PICK; ++attempt) {
        const WeightedItemData& entry = *argCandidates.GetRandomItem();
        const bool collides = std::ranges::any_of(argPicks, [&](const WeightedItemData& argPick) {
            // The same booster clashes in either form, because both forms share one info pointer.
            // Two timed entries clash even for different boosters.
            return argPick.info == entry.info || (argPick.timeBased && entry.timeBased);
        });
        if (!collides) {
            argBox.AddPrizeBoxItem(entry.info->itemID, DrawAmount(entry), entry.timeBased);
        }
        // After 99 clashes the pick is given up and the box gets nothing for it. With a single
        // counted booster as the only candidate, the first pick adds it, the other two run out of
        // tries, and the box holds one item.
        if (!collides || attempt == TRIES_A_PICK) {
            argPicks.push_back(entry);
            return;
        }
    }
}

}  // namespace

void LumPrizeBoxItemData::Fields(FieldVisitor& argField) {
    argField("itemID", itemID, Required);
    argField("count", count, Required);
    argField("countIsTimeMinutes", countIsTimeMinutes);
}

std::string LumPrizeBoxItemData::ToString() const {
    return Format("({0}, {1}, {2})", itemID, count, countIsTimeMinutes);
}

std::string LumPrizeBoxItemData::GetEnglishItemName() const {
    const LumInventoryItemInfoBase* info = LumInventoryItemDefinitions::instance()->GetItemInfoForID(itemID);
    return info ? info->GetEnglishDisplayName() : "INVALID";
}

LumPrizeBoxData LumPrizeBoxData::GeneratePrizeBoxData() {
    const KRTWeightedList<WeightedItemData> candidates = ListCandidates();
    LumPrizeBoxData box;
    std::vector<WeightedItemData> picks;
    for (int pick = 0; pick < PICKS_A_BOX && !candidates.empty(); ++pick) {
        AddRandomItemToPrizeBox(box, candidates, picks);
    }
    return box;
}

const LumPrizeBoxItemData& LumPrizeBoxData::operator[](int argItemID) const {
    // A missing item gives the index one past the last, which makes at() throw.
    return items.at(std::ranges::find(items, argItemID, &LumPrizeBoxItemData::itemID) - items.begin());
}

// Gives 0 if the booster is not in the box, or if only minutes are wanted and its record is a
// plain count. Without that restriction the result may be pieces or minutes, and the caller has to
// look at the record to tell which.
int LumPrizeBoxData::GetCountForBoosterType(LumBoosterType argType, bool argOnlyTimeMinutes) const {
    const int itemID = LumInventoryItemDefinitions::instance()->GetItemIDForBoosterType(argType);
    const auto item = std::ranges::find(items, itemID, &LumPrizeBoxItemData::itemID);
    return item != items.end() && (item->countIsTimeMinutes || !argOnlyTimeMinutes) ? item->count : 0;
}

int LumPrizeBoxData::GetTotalItemCount() const {
    return std::transform_reduce(items.begin(), items.end(), 0, std::plus(), std::mem_fn(&LumPrizeBoxItemData::count));
}

// When the item is already there, its record keeps the flag it was first added with. A new item
// with a negative ID is ignored, so an unset itemID of -1 makes no record.
void LumPrizeBoxData::AddPrizeBoxItem(int argItemID, int argCount, bool argCountIsTimeMinutes) {
    if (const auto item = std::ranges::find(items, argItemID, &LumPrizeBoxItemData::itemID); item != items.end()) {
        item->count += argCount;
    } else if (argItemID >= 0) {
        items.push_back({argItemID, argCount, argCountIsTimeMinutes});
    }
}

void LumPrizeBoxData::AddPrizeBoxItem(LumBoosterType argType, int argCount, bool argCountIsTimeMinutes) {
    AddPrizeBoxItem(LumInventoryItemDefinitions::instance()->GetItemIDForBoosterType(argType), argCount,
                    argCountIsTimeMinutes);
}

void LumPrizeBoxData::RemovePrizeBoxItem(int argItemID, int argCount) {
    const auto item = std::ranges::find(items, argItemID, &LumPrizeBoxItemData::itemID);
    // The subtraction happens inside the condition, and only once the item is known to exist.
    // Taking 1 from 3 leaves 2, while taking 3 or more erases the record, so no count of zero or
    // less stays behind.
    if (item != items.end() && (item->count -= argCount) <= 0) {
        items.erase(item);
    }
}

void LumPrizeBoxData::DoubleAllBoosters() {
    for (LumPrizeBoxItemData& item : items) {
        // Timed records double as well: 30 minutes become 60.
        item.count *= 2;
    }
}

}  // namespace Lumara

void platform::FieldTraits<Lumara::LumPrizeBoxData>::Load(const DataNode& argNode, Lumara::LumPrizeBoxData& argValue,
                                                          const LoadContext&) {
    // The value may already hold items, and without this they would mix with the loaded ones.
    argValue.Clear();
    for (const DataNode& entry : argNode.AsList()) {
        const auto item = LoadValue<Lumara::LumPrizeBoxItemData>(entry);
        // Checked before adding, because AddPrizeBoxItem would quietly merge the two counts.
        if (std::ranges::count(argValue.GetItemDataList(), item.itemID, &Lumara::LumPrizeBoxItemData::itemID) != 0) {
            entry.Fail(
                "[LumPrizeBoxData]: Cannot add multiple prize box items of the same type to the inspector dictionary.");
        }
        argValue.AddPrizeBoxItem(item.itemID, item.count, item.countIsTimeMinutes);
    }
}
