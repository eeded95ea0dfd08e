/*
 * Chooses the object that enters the board in a given column. A column either hands out its
 * entries in order, following spawnIndex, or draws one at random by weight, with the level's plain
 * gems as one more share of the draw. A missing hopper or column, or one whose weights add up to
 * nothing, falls back to plain gems. Random choices all use the engine's shared generator, so the
 * number of draws made here affects every later draw from it. Hoppers can also be joined, saved,
 * loaded, or made from the objects on a board.
 */
#include "engine/level/LumLevelHopper.h"

#include "core/collections/ListExtensions.h"
#include "core/logging/KRTLogger.h"
#include "engine/logic/LumEngineLogic.h"
#include "engine/records/LumEngineExtensions.h"
#include "platform/base/Range.h"

namespace Lumara {
namespace {

using LumEngineExtensions::GetBoolValue;
using LumEngineExtensions::GetIntValue;

constexpr auto HOPPER_ID_KEY = "HOPPER_ID";
constexpr auto COLUMNS_KEY = "HOPPER_COLUMNS";
constexpr auto SPAWN_DEFAULT_GEMS_KEY = "HOPPER_SPAWN_DEFAULT_GEMS";
constexpr auto SPAWN_IN_ORDER_KEY = "HOPPER_SPAWN_IN_ORDER";
constexpr auto SPAWN_INDEX_KEY = "HOPPER_SPAWN_INDEX";
constexpr auto ENTRIES_KEY = "HOPPER_COLUMN_ENTRIES";
constexpr auto ENTRY_OBJECT_KEY = "HOPPER_COLUMN_ENTRY_KEY";
constexpr auto ENTRY_WEIGHT_KEY = "HOPPER_COLUMN_ENTRY_WEIGHT";
constexpr auto ENTRY_COLORS_KEY = "COLOR_CONSTRAINTS";
constexpr auto ENTRY_SKIP_KEY = "HOPPER_COLUMN_ENTRY_SKIP";

/// Far above any share that a level gives an entry, and low enough that no column's weights can add up past a float.
constexpr float MAX_ENTRY_WEIGHT = 1e6F;

/// Draws in [0, total) until the whole part is not an excluded colour, unless every whole part is.
double DrawAvoiding(float argTotal, std::span<const int> argColorsNotToUse) {
    // Looks for the lowest colour that is not excluded. With colours 0 and 1 excluded it is 2: a
    // total of 4 leaves room for it, so draws below 2 are repeated. A total of 2 does not, and the
    // loop below would never end, so the first draw stands.
    int firstAllowed = 0;
    while (ListExtensions::Contains(argColorsNotToUse, firstAllowed)) {
        ++firstAllowed;
    }
    const bool canAvoid = static_cast<float>(firstAllowed) < argTotal;
    double draw = 0;
    do {
        draw = LumEngineLogic::randomInstance().NextDouble() * argTotal;
    } while (canAvoid && ListExtensions::Contains(argColorsNotToUse, FloorToInt(draw)));
    return draw;
}

// An index outside the columns gives null. The pointer points into the vector, so adding columns
// may invalidate it.
LumLevelHopperColumn* FindColumn(LumLevelHopper& argHopper, int argIndex) {
    return argIndex >= 0 && argIndex < std::ssize(argHopper.columns) ? &argHopper.columns[argIndex] : nullptr;
}

}  // namespace

LumObjectPtr LumLevelHopperEntry::CreateInstance() const {
    LumObjectPtr object = LumObjectBase::CreateInstanceFromDefinitionKey(objectKey);
    // Only obstacles take colour constraints. An empty list leaves the new object's own
    // constraints as they are.
    if (object && object->IsObstacle() && !colorConstraints.empty()) {
        object->AsObstacle()->SetColorConstraints(colorConstraints);
    }
    return object;
}

void LumLevelHopperEntry::SaveData(Json& argDict) const {
    argDict[ENTRY_OBJECT_KEY] = objectKey;
    argDict[ENTRY_WEIGHT_KEY] = weight;
    // Left out when empty, and LoadData then leaves the entry's constraints untouched.
    if (!colorConstraints.empty()) {
        argDict[ENTRY_COLORS_KEY] = Json::ArrayOf(colorConstraints);
    }
    argDict[ENTRY_SKIP_KEY] = skipInOrderedSpawning;
}

void LumLevelHopperEntry::LoadData(const Json& argDict) {
    objectKey = GetIntValue(argDict, ENTRY_OBJECT_KEY);
    // A weight is the entry's share of the draws. One that is not a number from 0 to the most an entry is given could
    // leave a draw in a range that names nothing. A missing one is no share.
    weight = 0;
    LumEngineExtensions::ReadInRange(argDict, ENTRY_WEIGHT_KEY, weight, 0.F, MAX_ENTRY_WEIGHT);
    if (const Json* colors = argDict.Find(ENTRY_COLORS_KEY)) {
        colorConstraints = LumEngineExtensions::ConvertToIntList(*colors);
    }
    skipInOrderedSpawning = GetBoolValue(argDict, ENTRY_SKIP_KEY);
}

LumLevelHopperColumn::LumLevelHopperColumn(bool argSpawnLevelDefaultGems, bool argSpawnEntriesInOrder,
                                           std::vector<LumLevelHopperEntry> argEntries)
    : spawnLevelDefaultGems(argSpawnLevelDefaultGems), spawnEntriesInOrder(argSpawnEntriesInOrder) {
    SetEntries(std::move(argEntries));
}

// Puts a new vector in place rather than changing the one held, so whoever shares the old entries
// still sees them unchanged.
void LumLevelHopperColumn::SetEntries(std::vector<LumLevelHopperEntry> argEntries) {
    sharedEntries = std::make_shared<const std::vector<LumLevelHopperEntry>>(std::move(argEntries));
}

// More than a question: it may move spawnIndex past a skipped entry. Call it before
// GetCurrentEntryInOrder, as SpawnNewObjectFromHopper does.
bool LumLevelHopperColumn::GetShouldSpawnInOrder() {
    if (IsCurrentEntrySkipped()) {
        ++spawnIndex;
    }
    return spawnEntriesInOrder && HasCurrentEntry();
}

void LumLevelHopperColumn::IncrementCurrentEntryInOrder() {
    // Leaves the current entry in any case, then runs past the skipped ones: from 0, with entry 1
    // marked as skipped, the index goes to 2.
    do {
        ++spawnIndex;
    } while (IsCurrentEntrySkipped());
}

void LumLevelHopperColumn::Append(const LumLevelHopperColumn& argOther) {
    // A copy, because the shared entries are const and may have other holders.
    std::vector<LumLevelHopperEntry> joined = entries();
    // Entries that were there only for random draws must not join the sequence. Appending an
    // ordered [B, C] to an unordered [A] gives an ordered [A, B, C] with A skipped, so B and C
    // come in turn. A keeps its weight for the random draws that follow.
    if (argOther.spawnEntriesInOrder && !spawnEntriesInOrder) {
        spawnEntriesInOrder = true;
        for (LumLevelHopperEntry& entry : joined) {
            entry.skipInOrderedSpawning = true;
        }
    }
    // Plain gems remain only if both columns allow them, so a column that shuts them out still
    // does so after joining.
    spawnLevelDefaultGems = spawnLevelDefaultGems && argOther.spawnLevelDefaultGems;
    for (const LumLevelHopperEntry& entry : argOther.entries()) {
        // Adds the mark for entries of an unordered column and never removes one that an entry
        // already had.
        joined.emplace_back(entry).skipInOrderedSpawning |= !argOther.spawnEntriesInOrder;
    }
    SetEntries(std::move(joined));
}

void LumLevelHopperColumn::SaveData(Json& argDict) const {
    argDict[SPAWN_DEFAULT_GEMS_KEY] = spawnLevelDefaultGems;
    argDict[SPAWN_IN_ORDER_KEY] = spawnEntriesInOrder;
    // Saved so that a loaded column goes on from the entry it had reached.
    argDict[SPAWN_INDEX_KEY] = spawnIndex;
    argDict[ENTRIES_KEY] = ILumSerializableExtensions::SaveListData(entries());
}

void LumLevelHopperColumn::LoadData(const Json& argDict) {
    spawnLevelDefaultGems = GetBoolValue(argDict, SPAWN_DEFAULT_GEMS_KEY);
    spawnEntriesInOrder = GetBoolValue(argDict, SPAWN_IN_ORDER_KEY);
    // Past the last entry, a column spawns in order no more.
    spawnIndex = 0;
    LumEngineExtensions::ReadInRange(argDict, SPAWN_INDEX_KEY, spawnIndex, 0, Ranges::MOST_COUNT);
    SetEntries(ILumSerializableExtensions::LoadListData<LumLevelHopperEntry>(argDict.Get(ENTRIES_KEY)));
}

LumObjectPtr LumLevelHopper::SpawnNewObjectFromHopper(LumLevelState& argLevelState, int argColumnIndex,
                                                      std::span<const int> argColorsNotToUse) {
    LumLevelHopperColumn* column = argLevelState.hopper ? FindColumn(*argLevelState.hopper, argColumnIndex) : nullptr;
    if (!column) {
        return SpawnNewRandomObjectFromHopper(argLevelState, nullptr, argColorsNotToUse);
    }
    // The object must be made before the index moves, since the ordered entry is read at the
    // present index.
    LumObjectPtr object = column->GetShouldSpawnInOrder()
                              ? column->GetCurrentEntryInOrder().CreateInstance()
                              : SpawnNewRandomObjectFromHopper(argLevelState, column, argColorsNotToUse);
    // Moves on after a random spawn as well, so the index does not wait for ordered spawning.
    column->IncrementCurrentEntryInOrder();
    return object;
}

LumObjectPtr LumLevelHopper::SpawnNewRandomObjectFromHopper(const LumLevelState& argLevelState,
                                                            const LumLevelHopperColumn* argColumn,
                                                            std::span<const int> argColorsNotToUse) {
    if (!argColumn) {
        // The whole part of the draw is the colour, so a fractional distribution gives its last
        // colour a smaller share: with 4.5, colour 4 comes half as often as each of the others.
        const double draw = DrawAvoiding(argLevelState.gemColorDistribution, argColorsNotToUse);
        return LumEngineLogic::CreateLumObjectForColorIndex(FloorToInt(draw));
    }
    const float gemWeight = argColumn->spawnLevelDefaultGems ? argLevelState.gemColorDistribution : 0;
    float total = gemWeight;
    for (const LumLevelHopperEntry& entry : argColumn->entries()) {
        total += entry.weight;
    }
    // Happens when plain gems are off and no entry has weight. The call with a null column takes
    // the first branch, so it goes no deeper.
    if (total <= 0) {
        KRTLogger::LogError("Invalid column  in hopper; no objects to spawn. Using level default hopper.");
        return SpawnNewRandomObjectFromHopper(argLevelState, nullptr, argColorsNotToUse);
    }
    const double draw = DrawAvoiding(total, argColorsNotToUse);
    // The ranges lie end to end, gems first. With a gem weight of 4 and entries of 1 and 3, the
    // total is 8: a draw of 2.7 gives colour 2, 4.5 the first entry and 6 the second.
    float rangeEnd = gemWeight;
    if (draw < rangeEnd) {
        return LumEngineLogic::CreateLumObjectForColorIndex(FloorToInt(draw));
    }
    for (const LumLevelHopperEntry& entry : argColumn->entries()) {
        // Added in the same order as the total, so that rounding is the same in both sums. An
        // entry of weight 0 has an empty range and is never drawn.
        rangeEnd += entry.weight;
        if (draw < rangeEnd) {
            return entry.CreateInstance();
        }
    }
    KRTLogger::LogError("Randomly generated number did not correctly map to an object to spawn from the hopper.");
    return nullptr;
}

void LumLevelHopper::SkipDrawsOfEnteringGems(int argCount) {
    // With no colour to avoid, DrawAvoiding draws once for each gem, whatever the range that it is drawn from.
    Random& random = LumEngineLogic::randomInstance();
    // Keeps the generator in step with gems that are not actually created. If DrawAvoiding came to
    // use another number of draws, this loop would have to follow.
    for (int i = 0; i < argCount; ++i) {
        random.NextDouble();
    }
}

LumLevelHopper LumLevelHopper::FromLevelState(const LumLevelState& argLevelState, bool argSpawnEntriesInOrder) {
    LumLevelHopper hopper;
    for (int x = 0; x < argLevelState.width(); ++x) {
        std::vector<LumLevelHopperEntry> entries;
        // From the bottom row up, because the lowest piece has to enter first to end up lowest.
        // Empty cells add no entry, so gaps in a column are not kept.
        for (int y = argLevelState.GetBotRow(); y >= 0; --y) {
            if (LumObjectBase* object = argLevelState.PeekBaseObjectAt({x, y})) {
                // Weight 0 keeps the entry out of random draws, so it can come only in its turn.
                entries.push_back({.objectKey = object->definition()->uniqueKey, .weight = 0});
                if (object->IsObstacle()) {
                    entries.back().colorConstraints = object->AsObstacle()->colorConstraints();
                }
            }
        }
        // Added even when the column has no objects, so that a column's place in the hopper stays
        // equal to its x. Plain gems are allowed, which gives the column something to spawn after
        // its last entry.
        hopper.columns.emplace_back(true, argSpawnEntriesInOrder, std::move(entries));
    }
    return hopper;
}

// Moves the column on for an object that did not come from SpawnNewObjectFromHopper. That method
// moves the index itself, so using both for one object would pass over an entry.
void LumLevelHopper::OnObjectSpawned(const LumObjectBase& argObject) {
    if (LumLevelHopperColumn* column = FindColumn(*this, argObject.position().x)) {
        column->IncrementCurrentEntryInOrder();
    }
}

void LumLevelHopper::Append(const LumLevelHopper* argOther) {
    if (!argOther) {
        KRTLogger::LogError("Attempting to append null to a hopper");
        return;
    }
    for (std::size_t i = 0; i < argOther->columns.size(); ++i) {
        // Columns are matched by index: appending three columns to two joins the first two and
        // copies the third. Columns that only this hopper has stay as they are.
        if (i < columns.size()) {
            columns[i].Append(argOther->columns[i]);
        } else {
            columns.push_back(argOther->columns[i]);
        }
    }
}

// Looks at entries only: a hopper without columns is empty, and so is one whose columns give
// nothing but plain gems.
bool LumLevelHopper::IsEmpty() const {
    return std::ranges::all_of(columns,
                               [](const LumLevelHopperColumn& argColumn) { return argColumn.entries().empty(); });
}

void LumLevelHopper::SaveData(Json& argDict) const {
    argDict[HOPPER_ID_KEY] = uniqueId;
    argDict[COLUMNS_KEY] = ILumSerializableExtensions::SaveListData(columns);
}

void LumLevelHopper::LoadData(const Json& argDict) {
    uniqueId = LumEngineExtensions::GetStringValue(argDict, HOPPER_ID_KEY);
    columns = ILumSerializableExtensions::LoadListData<LumLevelHopperColumn>(argDict.Get(COLUMNS_KEY));
}

}  // namespace Lumara
