/*
 * Keeps the player's item counts, timed infinite periods and heart regeneration date, and carries
 * them through saves. The booster, heart and coin methods resolve to an item ID and end in the
 * item methods, which work on one map of stocks, clamping counts and extending periods. A period
 * is just an end date compared with the current time, so it ends without any event. Limits and
 * booster mappings come from inventoryItemDefinitions, which must be set before counts are set or
 * loaded. The game logic is told of heart changes and booster use, and is asked whether the
 * current level teaches a booster.
 */
#include "game/inventory/LumInventoryManager.h"

#include "core/logging/KRTLogger.h"
#include "core/time/KRTDateTime.h"
#include "game/analytics/LumAnalyticsEvents.h"
#include "game/logic/LumGameLogic.h"
#include "platform/base/Range.h"

namespace Lumara {

REGISTER_COMPONENT(LumInventoryManager);

namespace {

// These keys name entries in existing saves, so changing their text makes the stored values
// unreachable. The placeholder takes the item ID.
constexpr std::string_view ITEM_COUNT_KEY = "ITEM_COUNT_{0}";
constexpr std::string_view ITEM_LIMITED_TIME_DATE_KEY = "ITEM_LIMITED_TIME_DATE_{0}";
constexpr std::string_view ITEM_LIMITED_TIME_TOTAL_DURATION_KEY = "ITEM_LIMITED_TIME_TOTAL_DURATION_{0}";
constexpr std::string_view NEXT_HEART_GENERATION_DATE_TIME_KEY = "NEXT_HEART_GENERATION_DATE_TIME";
// Filled with the number of a booster type, not an item ID. Only MigrateOlderKeys reads it, and
// SaveMyData never writes it.
constexpr std::string_view BOOST_COUNT_KEY = "BOOSTER_COUNT_{0}";
/// An infinite period holds at most a year, so that its end lies far inside the calendar and the seconds left fit in
/// an int.
constexpr int MOST_INFINITE_MINUTES = 366 * 24 * 60;

}  // namespace

void LumInventoryManager::Fields(FieldVisitor& argField) {
    KRTSingletonManagerBehaviour::Fields(argField);
    argField("inventoryItemDefinitions", inventoryItemDefinitions);
    argField("economyParameters", economyParameters);
}

void LumInventoryManager::OnCreate() {
    KRTSingletonManagerBehaviour::OnCreate();
    // Only the raw pointer is handed over. Ownership stays with the shared_ptr field, so that
    // field must keep the definitions alive for as long as the cached instance is used.
    LumInventoryItemDefinitions::SetCachedInstance(inventoryItemDefinitions.get());
    KRTDateTime::onShift() += Bind(this, &LumInventoryManager::MoveTimers);
}

void LumInventoryManager::OnDestroy() {
    // Names the same object and method as OnCreate did, so that the event no longer calls this
    // manager once it is destroyed.
    KRTDateTime::onShift() -= Bind(this, &LumInventoryManager::MoveTimers);
}

// Puts ended periods back to the "not set" marker. Nothing depends on this happening promptly,
// since IsPeriodRunning compares with the clock itself. Ends before the epoch, such as the
// MinValue that LoadMyData falls back to, are left alone and count as not running anyway. The
// total minutes stay until the next grant resets them.
void LumInventoryManager::DoUpdate(KRTTimeVals) {
    const DateTime now = KRTDateTime::Now();
    for (auto& [itemID, stock] : stocks) {
        if (stock.infiniteUntil > DateTime::UnixEpoch() && stock.infiniteUntil < now) {
            stock.infiniteUntil = DateTime::UnixEpoch();
        }
    }
}

void LumInventoryManager::MoveTimers(const KRTDateTime::Shift& argStep) {
    for (auto& [itemID, stock] : stocks) {
        argStep.Apply(stock.infiniteUntil);
    }
    argStep.Apply(nextTimeToGenerateHeart);
}

void LumInventoryManager::LoadFirebaseRemoteConfigData() {
    inventoryItemDefinitions->LoadFirebaseRemoteConfigData();
    economyParameters->LoadFirebaseRemoteConfigData();
}

void LumInventoryManager::SaveMyData(KRTIStorageWriter& argWriter) {
    for (const int itemID : GetAllItemIDs()) {
        const Stock& stock = StockOf(itemID);
        argWriter.SetInt(Format(ITEM_COUNT_KEY, itemID), stock.count);
        argWriter.SetDateTime(Format(ITEM_LIMITED_TIME_DATE_KEY, itemID), stock.infiniteUntil);
        // A total that was never recorded is written as 0, so after a load the optional always
        // holds a value.
        argWriter.SetInt(Format(ITEM_LIMITED_TIME_TOTAL_DURATION_KEY, itemID), stock.totalMinutes.value_or(0));
    }
    argWriter.SetDateTime(NEXT_HEART_GENERATION_DATE_TIME_KEY, nextTimeToGenerateHeart);
}

void LumInventoryManager::LoadMyData(KRTIStorageReader& argReader) {
    // Cleared first so that StockOf below creates fresh entries. Their starting counts then serve
    // as fallbacks for missing keys: 5 for hearts and 0 for the rest, not whatever was held before
    // the load.
    stocks.clear();
    for (const int itemID : GetAllItemIDs()) {
        Stock& stock = StockOf(itemID);
        const LumInventoryItemInfoBase& info = *inventoryItemDefinitions->GetItemInfoForID(itemID);
        const std::string countKey = Format(ITEM_COUNT_KEY, itemID);
        stock.count = argReader.GetInt(countKey, stock.count, info.GetMinimumCount(), info.GetMaximumCount());
        const std::string endKey = Format(ITEM_LIMITED_TIME_DATE_KEY, itemID);
        stock.infiniteUntil = argReader.GetDateTime(endKey, DateTime::MinValue());
        const std::string minutesKey = Format(ITEM_LIMITED_TIME_TOTAL_DURATION_KEY, itemID);
        stock.totalMinutes = argReader.GetInt(minutesKey, 0, 0, MOST_INFINITE_MINUTES);
        // The period ended within the most it may hold after the reading the save was made at, so the seconds left
        // are what a countdown shows. Only that: a calendar moved since moves the end by as much once it is read.
        const DateTime saved = KRTDateTime::LatestReading();
        const DateTime latestEnd = (saved == DateTime::MinValue() ? KRTDateTime::Now() : saved)
                                       .AddClamped(TimeSpan::FromMinutes(MOST_INFINITE_MINUTES));
        // Only a running period is cut back. The epoch marker and ends already past go through
        // unchanged.
        if (IsPeriodRunning(stock.infiniteUntil) && stock.infiniteUntil > latestEnd) {
            Ranges::RangeReport report("The save");
            Ranges::TellOutOfRange(endKey, Format("{0:s}", stock.infiniteUntil), Format("{0:s}", latestEnd));
            stock.infiniteUntil = latestEnd;
        }
    }
    // A save without this date starts a full wait of 30 minutes from now.
    nextTimeToGenerateHeart = argReader.GetDateTime(NEXT_HEART_GENERATION_DATE_TIME_KEY, GetNextHeartGenerationTime());
    // Comes last because it overwrites counts that the loop above has just read.
    MigrateOlderKeys(argReader);
}

// Carries over saves that counted boosters by type. It decides by which keys are present, not by
// their values, so a stored count of 0 still marks a booster as known. The last step compares
// against the game logic's highestUnlockedLevelIndex, so its result depends on that progress being
// in place when this runs.
void LumInventoryManager::MigrateOlderKeys(KRTIStorageReader& argReader) {
    using enum LumBoosterType;
    const auto oldKey = [](LumBoosterType argType) { return Format(BOOST_COUNT_KEY, static_cast<int>(argType)); };
    const auto hasItem = [&](int argItemID) { return argReader.HasKey(Format(ITEM_COUNT_KEY, argItemID)); };
    const auto predates = [&](LumBoosterType argType) {
        return !argReader.HasKey(oldKey(argType)) && !hasItem(static_cast<int>(argType));
    };
    LumGameLogic& logic = *LumGameLogic::instance();

    // The hammer's old key stands for the whole older format: if it is there, every booster count
    // is taken from the old keys, and a type without one gets 0.
    if (argReader.HasKey(oldKey(HAMMER))) {
        for (const LumBoosterType type : ALL_BOOSTER_TYPES) {
            SetCountForBoosterType(type, argReader.GetInt(oldKey(type), 0, 0, Ranges::MOST_COUNT));
        }
        if (!hasItem(HEART_ITEM_ID) && !hasItem(COIN_ITEM_ID)) {
            logic.SetShouldShowNewFeaturePrompt(true);
        }
    }
    // Must follow the block above, which may have just set the COLOR_MATCH count that is copied
    // here and put SHUFFLE at 0. A save with 4 COLOR_MATCH and no trace of SHUFFLE ends with 4 of
    // each.
    if (argReader.HasKey(oldKey(COLOR_MATCH)) && predates(SHUFFLE)) {
        SetCountForBoosterType(SHUFFLE, GetCountForBoosterType(COLOR_MATCH));
    }
    if (predates(PRE_FLYER) && logic.levelIndexToUnlockPreLevelBoosters < logic.highestUnlockedLevelIndex) {
        logic.isMigratingUserNeedingPreLevelBoosterFTUE = true;
    }
}

// Creates the entry on first use, so even reading the count of an unseen item adds it to the map.
// References into a std::map survive later insertions, which lets callers hold on to the result
// until stocks is cleared.
LumInventoryManager::Stock& LumInventoryManager::StockOf(int argItemID) {
    const Stock initial{.count = argItemID == HEART_ITEM_ID ? INITIAL_HEART_COUNT : DEFAULT_ITEM_COUNT};
    return stocks.try_emplace(argItemID, initial).first->second;
}

// An item without a definition is held between 0 and INT32_MAX. The parameter is 64 bits wide so
// that a sum can exceed int and still be clamped here before it is narrowed.
void LumInventoryManager::SetCountForItemID(int argItemID, int64_t argValue) {
    const LumInventoryItemInfoBase* info = inventoryItemDefinitions->GetItemInfoForID(argItemID);
    StockOf(argItemID).count = static_cast<int>(
        Clamp(argValue, info ? info->GetMinimumCount() : 0, info ? info->GetMaximumCount() : INT32_MAX));
}

void LumInventoryManager::AddCountForItemID(int argItemID, int argValue, bool argCountIsTimeMinutes) {
    if (argCountIsTimeMinutes) {
        SetLimitedTimeForInfiniteItem(argItemID, argValue);
    } else if (argValue > 0 || !IsItemInfinite(argItemID)) {
        // Widened before adding, so that a large gain on a large count reaches the clamp instead
        // of overflowing int.
        SetCountForItemID(argItemID, int64_t{GetCountForItemID(argItemID)} + argValue);
    }
}

// Goes by booster type, so an item that maps to NONE is never infinite here, even if its stock has
// a running period. Hearts have AreHeartsInfinite for that.
bool LumInventoryManager::IsItemInfinite(int argItemID) {
    const LumBoosterType type = GetBoosterTypeForItemID(argItemID);
    return type != LumBoosterType::NONE && IsBoosterInfinite(type);
}

// Works on the end date and the granted total together. With 20 minutes left of a total of 30, a
// grant of 60 moves the end to 80 minutes from now and the total to 90. An ended or unset period
// starts over from now with a total of 0, so idle time between two periods is not counted.
void LumInventoryManager::SetLimitedTimeForInfiniteItem(int argItemID, int argMinutes) {
    Stock& stock = StockOf(argItemID);
    const DateTime now = KRTDateTime::Now();
    if (!IsPeriodRunning(stock.infiniteUntil)) {
        stock.infiniteUntil = now;
        stock.totalMinutes = 0;
    }
    // No more time is left than the period was given in all, whatever end a save held.
    stock.infiniteUntil =
        std::min(stock.infiniteUntil, now.AddClamped(TimeSpan::FromMinutes(stock.totalMinutes.value_or(0))));
    // The cap applies to the total of the whole period, not to a single grant: with 527000 minutes
    // granted, another 60 adds only the 40 left up to 527040. Negative minutes add nothing. The
    // total never passes the cap here, which keeps the upper bound from falling below the lower
    // one, as std::clamp requires.
    const int added = std::clamp(argMinutes, 0, MOST_INFINITE_MINUTES - stock.totalMinutes.value_or(0));
    stock.infiniteUntil = stock.infiniteUntil.AddClamped(TimeSpan::FromMinutes(added));
    stock.totalMinutes = stock.totalMinutes.value_or(0) + added;
}

std::vector<int> LumInventoryManager::GetAllPossibleItemIDsForPrizeBox() const {
    std::vector<int> ids = GetAllItemIDs();
    std::erase_if(
        ids, [this](int argID) { return !inventoryItemDefinitions->GetItemInfoForID(argID)->canAppearInPrizeBox; });
    return ids;
}

void LumInventoryManager::AddItemsFromPrizeBox(const LumPrizeBoxData& argPrizeBox) {
    for (const LumPrizeBoxItemData& item : argPrizeBox.GetItemDataList()) {
        AddCountForItemID(item.itemID, item.count, item.countIsTimeMinutes);
        // Only ever switched on here. AreHeartsInfinite does not look at this flag but at the end
        // date.
        areLimitedTimeInfiniteHeartsActive |= item.itemID == HEART_ITEM_ID && item.countIsTimeMinutes;
    }
}

void LumInventoryManager::AddHeartCount(int argValue) {
    // Read before the change, because the game logic is given the old count and the stock holds
    // only the new one.
    const int previous = GetCurrentHeartCount();
    AddCountForItemID(HEART_ITEM_ID, argValue);
    LumGameLogic::instance()->OnHeartCountChanged(previous);
}

bool LumInventoryManager::AreHeartsInfinite() {
    return IsPeriodRunning(GetEndDateForLimitedTimeInfiniteHearts());
}

bool LumInventoryManager::IsPeriodRunning(DateTime argEnd) {
    // The Unix epoch marks a period that is not set, also for a calendar before it.
    return argEnd != DateTime::UnixEpoch() && argEnd > KRTDateTime::Now();
}

// Equality is enough because SetCountForItemID never lets the count go above the maximum.
bool LumInventoryManager::AreHeartsFull() {
    return GetCurrentHeartCount() == inventoryItemDefinitions->heartItemInfo.GetMaximumCount();
}

bool LumInventoryManager::AreHeartsEmpty() {
    return GetCurrentHeartCount() == inventoryItemDefinitions->heartItemInfo.GetMinimumCount() && !AreHeartsInfinite();
}

DateTime LumInventoryManager::GetNextHeartGenerationTime() {
    return KRTDateTime::Now().AddClamped(TimeSpan::FromMinutes(MINUTES_NEEDED_TO_GENERATE_HEART));
}

void LumInventoryManager::TryLoseHeartForGameLost() {
    if (AreHeartsInfinite()) {
        return;
    }
    // Tested before the heart is taken, as the count is no longer full afterwards. While hearts
    // are full the date is ignored and goes stale, so the wait starts here. If a heart was already
    // missing, the wait under way continues and is not restarted.
    if (AreHeartsFull()) {
        nextTimeToGenerateHeart = GetNextHeartGenerationTime();
    }
    AddHeartCount(-1);
}

// Gives one heart at most per call and counts the next wait from now, not from the date that was
// due. The date is set before AddHeartCount so that the game logic it calls already finds the new
// one.
void LumInventoryManager::ScheduleHeartGenerationIfNeeded() {
    if (!AreHeartsFull() && nextTimeToGenerateHeart <= KRTDateTime::Now()) {
        nextTimeToGenerateHeart = GetNextHeartGenerationTime();
        AddHeartCount(1);
    }
}

// Catches up on all the waits that passed at once. If the date was 60 minutes ago, one heart was
// due then and two more since, so 3 are added and the date moves 90 minutes, to 30 minutes from
// now. Unlike ScheduleHeartGenerationIfNeeded it steps from the old date, so part of a wait
// already served is kept. Hearts above the maximum are clamped away.
void LumInventoryManager::AddHeartsOnGameLaunchIfNeeded() {
    const TimeSpan overdue = KRTDateTime::Now() - nextTimeToGenerateHeart;
    if (!AreHeartsFull() && overdue >= TimeSpan()) {
        const int hearts = ToInt(overdue.totalMinutes() / MINUTES_NEEDED_TO_GENERATE_HEART) + 1;
        nextTimeToGenerateHeart = nextTimeToGenerateHeart.AddClamped(
            TimeSpan::FromMinutes(double(hearts) * MINUTES_NEEDED_TO_GENERATE_HEART));
        AddHeartCount(hearts);
    }
}

int LumInventoryManager::GetCoinsEarnedForBonusGemsCleared(int argNumGems) const {
    return argNumGems * economyParameters->coinsEarnedPerBonusGemCleared;
}

int LumInventoryManager::GetItemIDForBoosterType(LumBoosterType argType) const {
    return inventoryItemDefinitions->GetItemIDForBoosterType(argType);
}

LumBoosterType LumInventoryManager::GetBoosterTypeForItemID(int argItemID) const {
    return inventoryItemDefinitions->GetBoosterTypeForItemID(argItemID);
}

int LumInventoryManager::GetCountForBoosterType(LumBoosterType argType) {
    return GetCountForItemID(GetItemIDForBoosterType(argType));
}

void LumInventoryManager::SetCountForBoosterType(LumBoosterType argType, int argValue) {
    SetCountForItemID(GetItemIDForBoosterType(argType), argValue);
}

void LumInventoryManager::AddCountForBoosterType(LumBoosterType argType, int argValue, bool argCountIsTimeMinutes) {
    AddCountForItemID(GetItemIDForBoosterType(argType), argValue, argCountIsTimeMinutes);
}

bool LumInventoryManager::IsBoosterInfinite(LumBoosterType argType) {
    return LumGameLogic::instance()->IsCurrentLevelFTUEForBoosterType(argType) ||
           IsPeriodRunning(GetEndDateForLimitedTimeBooster(argType));
}

DateTime LumInventoryManager::GetEndDateForLimitedTimeBooster(LumBoosterType argType) {
    return GetEndDateForLimitedTimeItem(GetItemIDForBoosterType(argType));
}

void LumInventoryManager::SetLimitedTimeForInfiniteBooster(LumBoosterType argType, int argMinutes) {
    SetLimitedTimeForInfiniteItem(GetItemIDForBoosterType(argType), argMinutes);
}

// For a running period the cap of 527040 minutes means at most 31622400 seconds, which fits in an
// int.
int LumInventoryManager::GetTotalSecondsRemainingForUnlimitedBooster(LumBoosterType argType) {
    return IsBoosterInfinite(argType)
               ? ToInt((GetEndDateForLimitedTimeBooster(argType) - KRTDateTime::Now()).totalSeconds())
               : -1;
}

int LumInventoryManager::GetTotalMinutesDurationForUnlimitedBooster(LumBoosterType argType) {
    if (!IsBoosterInfinite(argType)) {
        return -1;
    }
    const int itemID = GetItemIDForBoosterType(argType);
    // The total is empty only for a stock that was neither loaded nor granted time, for instance
    // when the booster is infinite just because the level teaches it. The answer is then -1, as
    // for a booster that is not infinite.
    if (!StockOf(itemID).totalMinutes) {
        KRTLogger::LogErrorFormat("There is not recorded total duration for an infinite {0} booster",
                                  inventoryItemDefinitions->GetItemNameForItemID(itemID));
    }
    return StockOf(itemID).totalMinutes.value_or(-1);
}

void LumInventoryManager::OnBoosterUsed(LumBoosterType argType) {
    // Read first, so that the history records the state in which the booster was used. The removal
    // below makes the same test again in AddCountForItemID and takes nothing from an infinite
    // booster.
    const bool isConsumed = !IsBoosterInfinite(argType);
    AddCountForBoosterType(argType, -1);
    LumGameLogic::instance()->gameplayActionHistoryInfo().UpdateForBoosterUsed(argType, isConsumed);
    LumGameLogic::instance()->UpdateFTUEPromptsForBoosterUsed(argType);
    KRTAnalyticsManager::Log<LumAnalyticsEvents::BoosterUsed>(argType);
}

}  // namespace Lumara
