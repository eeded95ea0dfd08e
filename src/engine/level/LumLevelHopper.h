#pragma once

#include <span>
#include <string>

#include "engine/LumEngineTypes.h"
#include "engine/records/ILumSerializable.h"

namespace Lumara {

/// One kind of object that a hopper column can spawn.
struct LumLevelHopperEntry {
    int objectKey = 0;
    float weight = 1;
    std::vector<int> colorConstraints;
    bool skipInOrderedSpawning = false;

    /// Null for a key that names no definition.
    LumObjectPtr CreateInstance() const;

    void SaveData(Json& argDict) const;
    void LoadData(const Json& argDict);
};

/// What enters one column: its entries in order, or weighted picks among them and the level's default gems. Copies
/// share the entries and keep their own place in the order.
class LumLevelHopperColumn {
public:
    bool spawnLevelDefaultGems;
    bool spawnEntriesInOrder;
    int spawnIndex = 0;

    explicit LumLevelHopperColumn(bool argSpawnLevelDefaultGems = true, bool argSpawnEntriesInOrder = false,
                                  std::vector<LumLevelHopperEntry> argEntries = {});

    const std::vector<LumLevelHopperEntry>& entries() const { return *sharedEntries; }

    /// Steps over one skipped entry first, also in a column that does not spawn in order.
    bool GetShouldSpawnInOrder();
    const LumLevelHopperEntry& GetCurrentEntryInOrder() const { return entries().at(spawnIndex); }
    void IncrementCurrentEntryInOrder();
    /// Only the entries of columns that spawn in order take part in the joint order.
    void Append(const LumLevelHopperColumn& argOther);

    void SaveData(Json& argDict) const;
    void LoadData(const Json& argDict);

private:
    bool HasCurrentEntry() const { return spawnIndex >= 0 && spawnIndex < std::ssize(entries()); }
    bool IsCurrentEntrySkipped() const { return HasCurrentEntry() && GetCurrentEntryInOrder().skipInOrderedSpawning; }
    void SetEntries(std::vector<LumLevelHopperEntry> argEntries);

    std::shared_ptr<const std::vector<LumLevelHopperEntry>> sharedEntries;
};

/// The source of the objects that enter a board from above. A board column without a record, like a level without a
/// hopper, gets gems of random colours. A plain value: copy it to clone it.
struct LumLevelHopper {
    std::string uniqueId;
    std::vector<LumLevelHopperColumn> columns;

    /// The column's next object, on no board yet. Null when the level's data names no definition.
    static LumObjectPtr SpawnNewObjectFromHopper(LumLevelState& argLevelState, int argColumnIndex,
                                                 std::span<const int> argColorsNotToUse = {});
    /// The exclusion is ignored when it leaves nothing to draw.
    static LumObjectPtr SpawnNewRandomObjectFromHopper(const LumLevelState& argLevelState,
                                                       const LumLevelHopperColumn* argColumn,
                                                       std::span<const int> argColorsNotToUse = {});
    /// Makes the draws that so many gems entering from columns that deal only the level's gems would make, for a
    /// caller that works out where they go without making them, so that later draws stay as they would be.
    static void SkipDrawsOfEnteringGems(int argCount);
    /// A hopper whose columns, spawned in order, reproduce the board's from the bottom up.
    static LumLevelHopper FromLevelState(const LumLevelState& argLevelState, bool argSpawnEntriesInOrder);

    /// Keeps the live board's order in step: falls are computed on a copy, whose hopper advances alone.
    void OnObjectSpawned(const LumObjectBase& argObject);
    void Append(const LumLevelHopper* argOther);
    bool IsEmpty() const;

    void SaveData(Json& argDict) const;
    void LoadData(const Json& argDict);
};

}  // namespace Lumara
