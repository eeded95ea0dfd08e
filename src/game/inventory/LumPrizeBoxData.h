#pragma once

#include <string>
#include <vector>

#include "core/Prelude.h"
#include "game/inventory/LumBoosterType.h"
#include "platform/scene/Fields.h"

namespace Lumara {

/// So many of one item, or so many minutes in which it is infinite. Ordered by item.
struct LumPrizeBoxItemData {
    void Fields(FieldVisitor& argField);
    std::string ToString() const;
    std::string GetEnglishItemName() const;
    bool operator<(const LumPrizeBoxItemData& argOther) const { return itemID < argOther.itemID; }

    int itemID = -1;
    int count = 0;
    bool countIsTimeMinutes = false;
};

/// The contents of a prize box: one record an item, in the order added. A plain value, authored as a list.
class LumPrizeBoxData {
public:
    /// Up to three different boosters, one of them timed at most.
    static LumPrizeBoxData GeneratePrizeBoxData();
    static LumPrizeBoxData GeneratePrizeBoxDataForMapBox() { return GeneratePrizeBoxData(); }
    static LumPrizeBoxData GeneratePrizeBoxDataForStarMeter() { return GeneratePrizeBoxData(); }

    /// Throws std::out_of_range for an item that is not in the box.
    const LumPrizeBoxItemData& operator[](int argItemID) const;
    const std::vector<LumPrizeBoxItemData>& GetItemDataList() const { return items; }
    int GetCountForBoosterType(LumBoosterType argType, bool argOnlyTimeMinutes = false) const;
    /// Minutes included.
    int GetTotalItemCount() const;

    /// More of an item that is in the box adds to its count, whatever the flag.
    void AddPrizeBoxItem(int argItemID, int argCount, bool argCountIsTimeMinutes = false);
    void AddPrizeBoxItem(LumBoosterType argType, int argCount, bool argCountIsTimeMinutes = false);
    void RemovePrizeBoxItem(int argItemID, int argCount);
    void Clear() { items.clear(); }
    void DoubleAllBoosters();

private:
    std::vector<LumPrizeBoxItemData> items;
};

}  // namespace Lumara

template <>
struct platform::FieldTraits<Lumara::LumPrizeBoxData> {
    static void Load(const DataNode& argNode, Lumara::LumPrizeBoxData& argValue, const LoadContext&);
};
