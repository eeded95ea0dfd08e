/*
 * Counts what the player does in one level and keeps lifetime booster totals next to it. The level
 * counts sit together in one struct so that Reset can replace them at once while the lifetime maps
 * stay. Wasted moves are found by holding the objective count from before a move until the next
 * move or a final evaluation compares it. Saving and loading both walk ForEachStoredCount, so a
 * count listed there is stored and read back under the same key and range.
 */
#include "game/progress/LumGameplayActionHistoryInfo.h"

#include "core/logging/KRTLogger.h"
#include "game/inventory/LumInventoryItemDefinitions.h"
#include "game/inventory/LumPrizeBoxData.h"
#include "platform/base/Range.h"

namespace Lumara {
namespace {

// Uses find and not operator[], so a lookup works on a const map and adds no entry; a key never
// counted gives 0.
template <typename Key>
int CountOf(const std::map<Key, int>& argCounts, Key argKey) {
    const auto found = argCounts.find(argKey);
    return found == argCounts.end() ? 0 : found->second;
}

// The category comes from the booster's definition. A type without one logs the caller's message
// and leaves the totals unchanged.
void AddToCategory(std::map<LumBoosterCategory, int>& argTotals, LumBoosterType argType, int argNumber,
                   std::string_view argError) {
    if (const LumBoosterItemInfo* info = LumInventoryItemDefinitions::instance()->GetBoosterInfoForType(argType)) {
        Ranges::AddToCount(argTotals[info->category], argNumber);
    } else {
        KRTLogger::LogError(argError);
    }
}

// Another category is logged but still looked up, which gives 0 when nothing was counted under it.
int TotalOf(const std::map<LumBoosterCategory, int>& argTotals, LumBoosterCategory argCategory) {
    if (argCategory != LumBoosterCategory::IN_GAME && argCategory != LumBoosterCategory::PRE_GAME) {
        KRTLogger::LogError("Attempting to retrieve an invalid Booster Category.");
    }
    return CountOf(argTotals, argCategory);
}

}  // namespace

void LumGameplayActionHistoryInfo::SetObjectiveCountBeforeMoveMade(int argObjectiveCount) {
    // Settles the previous move first. In the other order, the new count would be compared with
    // itself and the move called wasted before it had any effect.
    EvaluateForWastedMove(argObjectiveCount);
    level.moveMadeObjectiveCount = argObjectiveCount;
}

void LumGameplayActionHistoryInfo::EvaluateForWastedMove(int argFinalObjectiveCount) {
    // Takes the pending count and clears it in one step, so a second evaluation can't count the
    // same move twice. With 12 pending, a final 12 is a wasted move, while 9 is not.
    const int before = std::exchange(level.moveMadeObjectiveCount, NO_MOVE_PENDING);
    if (before != NO_MOVE_PENDING && before == argFinalObjectiveCount) {
        // Stops at the same top value that ForEachStoredCount gives as this count's range.
        level.numWastedMoves = std::min(level.numWastedMoves + 1, MOST_MOVES_MADE);
    }
}

// The level count rises on each use, the lifetime total only when the booster was consumed.
void LumGameplayActionHistoryInfo::UpdateForBoosterUsed(LumBoosterType argType, bool argWasConsumed) {
    Ranges::AddToCount(level.numBoostersUsedDict[argType], 1);
    if (argWasConsumed) {
        AddToCategory(lifetimeBoostersUsed, argType, 1, "Attempting to use an invalid Booster Category.");
    }
}

// Touches the level count alone; the lifetime total needs its own call to
// IncrementLifetimeBoosterClaimed.
void LumGameplayActionHistoryInfo::UpdateForBoosterClaimed(LumBoosterType argType, int argNumber) {
    Ranges::AddToCount(level.numBoostersClaimedDict[argType], argNumber);
}

void LumGameplayActionHistoryInfo::IncrementLifetimeBoosterClaimed(LumBoosterType argType, int argNumber) {
    AddToCategory(lifetimeBoostersClaimed, argType, argNumber, "Attempting to increment an invalid Booster Category.");
}

void LumGameplayActionHistoryInfo::IncrementLifetimeBoosterClaimed(const LumPrizeBoxData& argPrizeBox) {
    for (const LumPrizeBoxItemData& item : argPrizeBox.GetItemDataList()) {
        const LumBoosterType type = LumInventoryItemDefinitions::instance()->GetBoosterTypeForItemID(item.itemID);
        // A prize box may hold items that are not boosters; they are passed over here without
        // reaching the error log in AddToCategory.
        if (type != LumBoosterType::NONE) {
            IncrementLifetimeBoosterClaimed(type, item.count);
        }
    }
}

int LumGameplayActionHistoryInfo::GetNumBoostersUsedForType(LumBoosterType argType) const {
    return CountOf(level.numBoostersUsedDict, argType);
}

int LumGameplayActionHistoryInfo::GetNumBoostersClaimedForType(LumBoosterType argType) const {
    return CountOf(level.numBoostersClaimedDict, argType);
}

int LumGameplayActionHistoryInfo::GetNumSpecialsUsedForType(LumSpecialType argType) const {
    return CountOf(level.numSpecialsUsedDict, argType);
}

int LumGameplayActionHistoryInfo::GetNumSpecialsCreatedForType(LumSpecialType argType) const {
    return CountOf(level.numSpecialsCreatedDict, argType);
}

int LumGameplayActionHistoryInfo::GetTotalNumBoostersUsed() const {
    // Summed in 64 bits because several large counts together could overflow an int; the total is
    // brought back to an int only at the end.
    int64_t total = 0;
    for (const auto& [type, uses] : level.numBoostersUsedDict) {
        total += uses;
    }
    return Ranges::AsCount(total);
}

int LumGameplayActionHistoryInfo::GetLifetimeBoostersUsed(LumBoosterCategory argCategory) const {
    return TotalOf(lifetimeBoostersUsed, argCategory);
}

int LumGameplayActionHistoryInfo::GetLifetimeBoostersClaimed(LumBoosterCategory argCategory) const {
    return TotalOf(lifetimeBoostersClaimed, argCategory);
}

// Hands out references, so one visitor can read the counts and another overwrite them. The
// operator[] lookups add an entry of 0 for each missing key, which is why this can't be const; the
// getters give the same answers either way.
void LumGameplayActionHistoryInfo::ForEachStoredCount(const StoredCountVisitor& argVisit) {
    using enum LumBoosterCategory;
    const auto visit = [&](const std::string& argKey, int& argCount) {
        argVisit(argKey, argCount, 0, Ranges::MOST_COUNT);
    };
    // A level is dealt with the moves it allows, which its continues do not change.
    argVisit(NUM_MOVES_ALLOWED_KEY, level.numMovesAllowed, 0, LumEngineConstants::MOST_MOVE_COUNT);
    argVisit(NUM_MOVES_MADE_KEY, level.numMovesMade, 0, MOST_MOVES_MADE);
    argVisit(NUM_WASTED_MOVES_KEY, level.numWastedMoves, 0, MOST_MOVES_MADE);
    // The range starts at the mark for no pending move, so that state survives a save and load.
    argVisit(OBJECTIVE_COUNT_KEY, level.moveMadeObjectiveCount, NO_MOVE_PENDING, Ranges::MOST_COUNT);
    visit(NUM_TIMES_CONTINUED_LEVEL_KEY, level.continueLevelCount);
    visit(LIFETIME_IN_GAME_BOOSTERS_USED_KEY, lifetimeBoostersUsed[IN_GAME]);
    visit(LIFETIME_PRE_LEVEL_BOOSTERS_USED_KEY, lifetimeBoostersUsed[PRE_GAME]);
    visit(LIFETIME_IN_GAME_BOOSTERS_CLAIMED_KEY, lifetimeBoostersClaimed[IN_GAME]);
    visit(LIFETIME_PRE_LEVEL_BOOSTERS_CLAIMED_KEY, lifetimeBoostersClaimed[PRE_GAME]);
    // Keys are built from the enumerator's name, as in BOOSTER_USED_HAMMER. Renaming an enumerator
    // would cut its saved counts off, while changing its numeric value would not.
    for (const auto& [value, name] : EnumEntries<LumBoosterType>()) {
        visit(Format(BOOSTER_USED_FORMAT_KEY, name), level.numBoostersUsedDict[LumBoosterType(value)]);
        visit(Format(BOOSTER_CLAIMED_FORMAT_KEY, name), level.numBoostersClaimedDict[LumBoosterType(value)]);
    }
    for (const auto& [value, name] : EnumEntries<LumSpecialType>()) {
        visit(Format(SPECIAL_USED_FORMAT_KEY, name), level.numSpecialsUsedDict[LumSpecialType(value)]);
        visit(Format(SPECIAL_CREATED_FORMAT_KEY, name), level.numSpecialsCreatedDict[LumSpecialType(value)]);
    }
}

void LumGameplayActionHistoryInfo::SaveMyData(KRTIStorageWriter& argWriter) {
    ForEachStoredCount([&](const std::string& argKey, int argCount, int, int) { argWriter.SetInt(argKey, argCount); });
}

// Everything is cleared first, lifetime totals included, because each count's present value serves
// as the fallback for a missing key. Without that, counts from before the load could linger.
void LumGameplayActionHistoryInfo::LoadMyData(KRTIStorageReader& argReader) {
    *this = {};
    ForEachStoredCount([&](const std::string& argKey, int& argCount, int argLowest, int argHighest) {
        argCount = argReader.GetInt(argKey, argCount, argLowest, argHighest);
    });
}

}  // namespace Lumara
