/*
 * Keeps the player's level, experience and titles, and saves and loads them. Won games and restore
 * links both end in AddExpToPlayer, which climbs the levels, grants titles and, if asked, queues a
 * delta for the views. The selected title moves up at once for an award that is not queued, but
 * for a queued one only when its delta is dequeued. Most of the work reads `levelData` and
 * `titles` unchecked, so IsInitialized should hold first; a restore link that comes earlier is
 * kept in two statics until the first update.
 */
#include "goals/progression/WBNProgressionManager.h"

#include <ranges>

#include "core/device/KRTUtilDevice.h"
#include "core/time/KRTDateTime.h"
#include "core/util/IntExtensions.h"
#include "core/util/KRTUtilText.h"
#include "platform/base/Log.h"
#include "platform/base/Parse.h"
#include "platform/base/Settings.h"

REGISTER_COMPONENT(WBNProgressionManager);

namespace {

using BonusType = WBNGameWonExpResult::BonusType;

// Pairs a win's number within the day with its bonus. The numbers are compared for equality, so a
// win gets at most one of these.
constexpr std::pair<int, BonusType> NTH_WIN_BONUSES[] = {
    {1, BonusType::FirstWinOfTheDay}, {5, BonusType::FifthWinOfTheDay}, {10, BonusType::TenthWinOfTheDay}};

// Filled by AttemptRestoreFromUrl while the manager is not ready, and emptied by DoFirstUpdate. A
// later link replaces an earlier one that is still waiting.
Static<std::string> progressionRestoreCode;
Static<std::string> progressionRestoreHash;

// Title levels 0 and 1 show the bare title; numerals start at 2.
std::string WithNumeral(const std::string& argTitle, uint32_t argTitleLevel) {
    return argTitleLevel < 2 ? argTitle
                             : LocStringExtentions::Format(LocKey::WBN_PROGRESSION_TITLE_LEVEL_FORMAT, argTitle,
                                                           IntExtensions::ToRomanNumeral(argTitleLevel));
}

}  // namespace

// Beyond the first update, both assets must be assigned, since the other methods use them without
// a check.
bool WBNProgressionManager::IsInitialized() {
    const auto manager = instance();
    return manager && manager->hasBeenInitialized && manager->levelData && manager->titles;
}

void WBNProgressionManager::Fields(FieldVisitor& argField) {
    Component::Fields(argField);
    argField("levelData", levelData);
    argField("titles", titles);
    argField("fallbackGender", _fallbackGender);
}

void WBNProgressionManager::DoFirstUpdate() {
    // The exchange empties both statics as it reads them, so a waiting link is applied once.
    if (!progressionRestoreCode->empty()) {
        AttemptProgressionRestore(std::exchange(*progressionRestoreCode, {}),
                                  std::exchange(*progressionRestoreHash, {}));
    }
    hasBeenInitialized = true;
}

// The level is read with a lower bound of 1. The experience is not checked against the level
// table, so it may exceed what the next level needs; the next award then turns the surplus into
// levels.
void WBNProgressionManager::LoadMyData(KRTIStorageReader& argReader) {
    playerLevel = argReader.GetUInt("Progression_Level", 1, 1, Ranges::MOST_COUNT);
    exp = argReader.GetUInt("Progression_Exp", 0, 0, Ranges::MOST_COUNT);
    titleId = argReader.GetInt("Progression_Title_ID", 0, 0, Ranges::MOST_COUNT);
    titleGender = argReader.GetEnum("Progression_Title_Gender", KRTGender::Unknown);
    if (const std::string ids = argReader.GetText("PROGRESSION_NEW_TITLES", "", Ranges::MOST_ADDRESS_BYTES);
        !ids.empty()) {
        newTitleIds.clear();
        // SaveMyData ends each id with a comma, as in "3,7,", so the split yields an empty part at
        // the end. Parts that give no number are skipped, and MarkTitleAsNew drops duplicates.
        for (const auto part : std::views::split(ids, ',')) {
            if (const auto id = ParseInt(std::string(part.begin(), part.end()))) {
                MarkTitleAsNew(*id);
            }
        }
    }
    // Must be read before the win count, because QualifiesForFirstWinOfTheDay compares this time
    // with today. If a new day has begun, the saved count no longer applies and 0 is taken.
    lastFirstWinOfTheDayTime = argReader.GetDateTime("LastFirstWinOfTheDayTime", {});
    numWinsForCurrentDay =
        QualifiesForFirstWinOfTheDay() ? 0 : argReader.GetInt("numWinsForCurrentDay", 0, 0, Ranges::MOST_COUNT);
}

void WBNProgressionManager::SaveMyData(KRTIStorageWriter& argWriter) {
    argWriter.SetUInt("Progression_Level", playerLevel);
    argWriter.SetUInt("Progression_Exp", exp);
    argWriter.SetInt("Progression_Title_ID", titleId);
    // Saved as a number, so reordering KRTGender would change what existing saves mean.
    argWriter.SetInt("Progression_Title_Gender", int(titleGender));
    std::string ids;
    for (const int id : newTitleIds) {
        ids += Format("{0},", id);
    }
    argWriter.SetString("PROGRESSION_NEW_TITLES", ids);
    argWriter.SetDateTime("LastFirstWinOfTheDayTime", lastFirstWinOfTheDayTime);
    argWriter.SetInt("numWinsForCurrentDay", numWinsForCurrentDay);
}

// Both parameters must be present and filled, otherwise the link is ignored. Once the manager is
// ready the restore runs at once.
void WBNProgressionManager::AttemptRestoreFromUrl(const std::string& argAppLaunchUrl) {
    const std::string level = KRTUtil::GetUrlParamByName("prgrst", argAppLaunchUrl).value_or("");
    const std::string hash = KRTUtil::GetUrlParamByName("prgrsth", argAppLaunchUrl).value_or("");
    if (level.empty() || hash.empty()) {
        return;
    }
    if (IsInitialized()) {
        instance()->AttemptProgressionRestore(level, hash);
    } else {
        *progressionRestoreCode = level;
        *progressionRestoreHash = hash;
    }
}

void WBNProgressionManager::AttemptProgressionRestore(const std::string& argRestoreLevel,
                                                      const std::string& argRestoreHash) {
    // The hash covers the level text exactly as it came, followed by the salt, so it is checked
    // before the text is parsed. The comparison is one of plain strings, so the given hash must be
    // written the way CalcMD5 writes it.
    if (argRestoreHash != KRTUtil::CalcMD5(argRestoreLevel + Settings::GetString("restore.progressionSalt"))) {
        Log::Error(Format("Progression restore hash code does not match. Restore level = {0}, restore hash = {1}.",
                          argRestoreLevel, argRestoreHash));
        return;
    }
    const int level = ParseInt(argRestoreLevel).value_or(-1);
    // Text that is not a number has become -1 and ends here too. Ruling out negatives first also
    // keeps the cast below from turning them into huge levels.
    if (level <= 0) {
        Log::Error(Format("Progression restore level is out of range. Restore level = {0}.", argRestoreLevel));
    } else if (playerLevel < uint32_t(level)) {
        // Awards just the missing experience instead of setting the level, so the titles on the
        // way are granted as in play. Nothing is queued, so the views do not replay it, and the
        // titles are then marked as seen.
        AddExpToPlayer(GetRemainingExpThresholdForPlayerLevel(level), false);
        MarkAllTitlesAsSeen();
    }
}

void WBNProgressionManager::ResetAllProgression() {
    playerLevel = 1;
    exp = 0;
    titleId = 0;
    titleGender = KRTGender::Unknown;
    numWinsForCurrentDay = 0;
    _newLevelGained = false;
    lastFirstWinOfTheDayTime = {};
    // Waiting deltas would replay levels that the player no longer has.
    ClearProgressionDeltaQueue();
}

WBNGameWonExpResult WBNProgressionManager::AddExpForGameWon(bool argPerfectGame) {
    return AddExpForGameWon(GetExpEarnedOnGameWon(), argPerfectGame);
}

// The first win of a new day restarts the count before it is raised, so that win is number 1. With
// a base of 200 and bonuses of 100 for the first win, 50 for any win and 25 for a perfect game, a
// perfect first win earns 375. The result lists each part, while the player receives the capped
// total.
WBNGameWonExpResult WBNProgressionManager::AddExpForGameWon(uint32_t argGameExpAmount, bool argPerfectGame) {
    if (QualifiesForFirstWinOfTheDay()) {
        numWinsForCurrentDay = 0;
        lastFirstWinOfTheDayTime = KRTDateTime::Now();
    }
    ++numWinsForCurrentDay;

    WBNGameWonExpResult result{argGameExpAmount};
    for (const auto& [win, type] : NTH_WIN_BONUSES) {
        if (numWinsForCurrentDay == win) {
            result.AddBonus(type, levelData->GetNthWinOfTheDayBonusXp(type));
        }
    }
    result.AddBonus(BonusType::RegularWin, levelData->GetRegularWinBonusXp());
    if (argPerfectGame) {
        result.AddBonus(BonusType::PerfectGame, levelData->GetPerfectGameBonusXp());
    }
    AddExpToPlayer(result.GetTotalExpApplied(), true);
    return result;
}

// Spends the pool level by level and keeps the rest as experience within the level reached. From
// level 3 with 80, an award of 150 makes 230; if levels 4 and 5 need 100 and 120, the player ends
// at level 5 with 10. The delta holds the state before and after, so it must be built once both
// are settled.
WBNProgressionDelta WBNProgressionManager::AddExpToPlayer(uint32_t argExpToAdd, bool argDoQueueDelta) {
    const uint32_t startingLevel = playerLevel, startingExp = exp;
    _newLevelGained = false;
    // In 64 bits, as a loaded amount at its most and an award cannot wrap there; the level stops at the most a count
    // may be, whatever a table of tiny steps would give.
    uint64_t pool = uint64_t{exp} + argExpToAdd;
    while (pool >= GetExpThresholdForNextPlayerLevel() && playerLevel < uint32_t(Ranges::MOST_COUNT)) {
        const uint32_t threshold = GetExpThresholdForNextPlayerLevel();
        // A threshold of 0 takes nothing from the pool, so the loop would run on to the highest
        // level. Stopping here keeps the experience gathered so far.
        if (threshold == 0) {
            Log::Error(Format("The level table gives level {0} a threshold of 0.", playerLevel + 1));
            break;
        }
        _newLevelGained = true;
        GrantRewardsForLevel(playerLevel + 1, argDoQueueDelta);
        ++playerLevel;
        pool -= threshold;
    }
    exp = uint32_t(std::min<uint64_t>(pool, Ranges::MOST_COUNT));

    const WBNProgressionDelta delta{argExpToAdd, startingLevel, startingExp, playerLevel, exp};
    if (argDoQueueDelta) {
        progressionDeltaQueue.push_back(delta);
    }
    ReportProgressionLeaderboardData();
    return delta;
}

// A level brings a title if its newest title differs from that of the level before. This also
// works past the end of the list: with titles at 1, 10 and 20, level 21 brings the first one
// again.
bool WBNProgressionManager::GrantRewardsForLevel(uint32_t argLevel, bool argDoQueueDelta) {
    const WBNTitleData* newest = GetNewestTitleForLevel(argLevel);
    if (!newest || newest == GetNewestTitleForLevel(argLevel - 1)) {
        return false;
    }
    MarkTitleAsNew(newest->titleId);
    // For a queued award this step waits for DequeueProgressionDeltaQueue, so the selected title
    // does not run ahead of what the views have shown.
    if (!argDoQueueDelta) {
        AutoLevelTitleIfNeeded(argLevel - 1, argLevel);
    }
    return true;
}

// Keeps the ids unique, so GetNumNewTitles counts a title once however often it is earned.
void WBNProgressionManager::MarkTitleAsNew(int argTitleId) {
    if (!IsTitleNew(argTitleId)) {
        newTitleIds.push_back(argTitleId);
    }
}

// Moves the selection on only if the player had the newest title of the old level selected; an
// older title picked on purpose stays. It sets the id directly, without onLogTitleSet, as that
// event stands for a pick by the player.
void WBNProgressionManager::AutoLevelTitleIfNeeded(uint32_t argOldLevel, uint32_t argNewLevel) {
    const WBNTitleData* before = GetNewestTitleForLevel(argOldLevel);
    const WBNTitleData* after = GetNewestTitleForLevel(argNewLevel);
    if (before && after && titleId == before->titleId) {
        titleId = after->titleId;
    }
}

// Compares calendar days, not elapsed hours: a win shortly before midnight and one shortly after
// fall on different days. If the clock is set back to an earlier day, the answer is false.
bool WBNProgressionManager::QualifiesForFirstWinOfTheDay() const {
    return KRTDateTime::Today() > lastFirstWinOfTheDayTime.date();
}

uint32_t WBNProgressionManager::GetRemainingExpThresholdForPlayerLevel(uint32_t argLevel) const {
    if (argLevel <= playerLevel) {
        return 0;
    }
    // In full, as the totals are kept to what a count may be; the experience within the level, as loaded, may lie
    // past what the next level needs.
    const uint64_t needed = levelData->ExperienceNeededForLevel(argLevel);
    const uint64_t gathered = levelData->ExperienceNeededForLevel(playerLevel) + exp;
    // The guard matters because the subtraction is unsigned and would wrap if more has been
    // gathered than is needed. If the totals are 300 for the target and 100 for the current level,
    // with 30 within it, 170 remain.
    return uint32_t(std::min<uint64_t>(needed > gathered ? needed - gathered : 0, Ranges::MOST_COUNT));
}

int WBNProgressionManager::GetNumStandardGamesToWinBeforeReachingLevel(uint32_t argTargetLevel) const {
    if (playerLevel >= argTargetLevel) {
        return 0;
    }
    const uint64_t perGame = GetExpEarnedOnGameWon();
    if (perGame == 0) {
        Log::Error("A won game earns no base experience, so no number of games reaches a level.");
        return 0;
    }
    // Rounds up, since a part of a game still takes a whole one: 101 points at 50 a game give (101
    // + 49) / 50 = 3. Bonuses are left out, so real play may need fewer games.
    return int((GetRemainingExpThresholdForPlayerLevel(argTargetLevel) + perGame - 1) / perGame);
}

bool WBNProgressionManager::GetIsOnSignificantLevel(uint32_t argLevel) const {
    const uint32_t interval = levelData->GetSignificantLevelUpInterval();
    // An interval of 0 cannot be used as a divisor, so then only level 0 qualifies. With 50, the
    // levels 50, 100 and so on do.
    return interval == 0 ? argLevel == 0 : argLevel % interval == 0;
}

std::string WBNProgressionManager::GetRewardTextForPlayerLevel(uint32_t argLevel) const {
    const WBNTitleData* title = GetTitleForLevel(argLevel);
    if (!title) {
        return {};
    }
    // Names both wordings while the gender is unknown and they differ. The answer is an optional,
    // so it is compared with false; a plain negation would ask whether there is an answer at all.
    if (titleGender == KRTGender::Unknown && TitlesForLevelAreGenderNeutral(argLevel) == false) {
        return LocStringExtentions::Format(LocKey::WBN_YOUVE_EARNED_TITLES_X_Y, title->femaleTitleId.Get(),
                                           title->maleTitleId.Get());
    }
    const LocString wording = titleGender == KRTGender::Female ? title->femaleTitleId : title->maleTitleId;
    return LocStringExtentions::Format(LocKey::WBN_YOUVE_EARNED_TITLE_X, wording.Get());
}

// Uses the fallback gender until one is chosen, unlike the reward text, which looks at
// `titleGender` alone.
LocString WBNProgressionManager::GetWording(const WBNTitleData& argTitle) const {
    return shownGender() == KRTGender::Male ? argTitle.maleTitleId : argTitle.femaleTitleId;
}

std::string WBNProgressionManager::GetPlayerTitleWithLevel(bool argGetEnglish) const {
    return GetTitleWithLevelNumeral(argGetEnglish ? GetPlayerTitle().GetEnglish() : GetPlayerTitle().Get());
}

// The numeral is that of the selected title, whatever text is passed in. GetPlayerTitleForData
// takes it from the given title instead.
std::string WBNProgressionManager::GetTitleWithLevelNumeral(const std::string& argTitle) const {
    return WithNumeral(argTitle, GetTitleLevel());
}

std::string WBNProgressionManager::GetPlayerTitleForData(const WBNTitleData& argData) const {
    return WithNumeral(GetWording(argData).Get(), GetTitleLevel(argData.titleId));
}

// Looks ahead one cycle at most, as the titles repeat after that. With titles at 1, 10 and 20,
// level 12 finds the last one and sets the output to 20. When the result is null, the output is
// left untouched.
const WBNTitleData* WBNProgressionManager::GetNextTitleUnlocked(uint32_t argPlayerLevel,
                                                                uint32_t& outLevelUnlocked) const {
    const WBNTitleData* current = GetNewestTitleForLevel(argPlayerLevel);
    for (uint32_t ahead = 1; ahead <= titles->cycleLength(); ++ahead) {
        if (const WBNTitleData* next = GetNewestTitleForLevel(argPlayerLevel + ahead); next != current) {
            outLevelUnlocked = argPlayerLevel + ahead;
            return next;
        }
    }
    return nullptr;
}

// With levelled titles counted, a title adds its title level instead of 1. At level 35 with titles
// at 1, 10 and 20 that is 2 + 2 + 1 = 5, and otherwise 3.
int WBNProgressionManager::CountUnlockedTitles(bool argCountLeveledUpTitles) const {
    int count = 0;
    for (const WBNTitleData* title : GetTitlesAvailableForLevel(playerLevel)) {
        count += argCountLeveledUpTitles ? int(GetTitleLevel(title->titleId)) : 1;
    }
    return count;
}

std::optional<bool> WBNProgressionManager::TitlesForLevelAreGenderNeutral(uint32_t argLevel) const {
    const WBNTitleData* title = GetTitleForLevel(argLevel);
    if (!title) {
        return std::nullopt;
    }
    // A title with just one valid wording counts as neutral, as there is nothing to choose
    // between.
    return !title->maleTitleId.IsValid() || !title->femaleTitleId.IsValid() ||
           title->maleTitleId.Get() == title->femaleTitleId.Get();
}

void WBNProgressionManager::SetSelectedTitleID(int argTitleId) {
    titleId = argTitleId;
    // Triggered after the id is stored, so that listeners read the new selection.
    onLogTitleSet.Trigger();
}

std::optional<WBNProgressionDelta> WBNProgressionManager::PeekProgressionDeltaQueue() const {
    return progressionDeltaQueue.empty() ? std::nullopt : std::optional(progressionDeltaQueue.front());
}

std::optional<WBNProgressionDelta> WBNProgressionManager::DequeueProgressionDeltaQueue() {
    const auto delta = PeekProgressionDeltaQueue();
    if (delta) {
        progressionDeltaQueue.pop_front();
        // Makes up for the step that GrantRewardsForLevel left out. Comparing the two ends is
        // enough even if the award spanned several levels. Clearing the queue skips this and
        // leaves the selected title as it is.
        AutoLevelTitleIfNeeded(delta->startingLevel, delta->endingLevel);
    }
    return delta;
}

// While an award waits to be shown, this gives the state before the oldest one rather than the
// live value, so the views start their replay from there.
uint32_t WBNProgressionManager::GetDeltaExpSinceLevel() const {
    return progressionDeltaQueue.empty() ? exp : progressionDeltaQueue.front().startingExp;
}

uint32_t WBNProgressionManager::GetDeltaCurrentLevel() const {
    return progressionDeltaQueue.empty() ? playerLevel : progressionDeltaQueue.front().startingLevel;
}

// With a queued delta this is the level where the award ended, which may equal the one where it
// began.
uint32_t WBNProgressionManager::GetDeltaNextLevel() const {
    return progressionDeltaQueue.empty() ? playerLevel + 1 : progressionDeltaQueue.front().endingLevel;
}

bool WBNProgressionManager::GetDeltaWillLevel() const {
    // The check for an empty queue is needed because the fallbacks of the two getters differ by
    // one and would report a level-up.
    return !progressionDeltaQueue.empty() && GetDeltaCurrentLevel() != GetDeltaNextLevel();
}
