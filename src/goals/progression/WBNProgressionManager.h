#pragma once

#include <deque>

#include "core/events/KRTEvent.h"
#include "core/singletons/KRTSingletonManagerBehaviour.h"
#include "goals/progression/WBNProgressionData.h"
#include "platform/base/Range.h"
#include "ui/assets/KRTAsset.h"

namespace platform {
class Texture;
}

enum class KRTGender { Unknown, Female, Male };

/// Turns wins and goals into experience, levels and titles. Each award may be queued as a delta, which the views replay
/// from the state before it and then take off the queue. Its first update comes before that of the goals manager.
class WBNProgressionManager : public KRTSingletonManagerBehaviour<WBNProgressionManager> {
public:
    static constexpr int firstWinOfTheDayResetHour = 0;

    static bool IsInitialized();
    static bool IsProgressionEnabled() { return IsInitialized() && instance()->IsProgressionAvailable(); }
    /// A link that comes before the first update waits for it.
    static void AttemptRestoreFromUrl(const std::string& argAppLaunchUrl);

    void Fields(FieldVisitor& argField) override;
    void DoFirstUpdate() override;
    void LoadMyData(KRTIStorageReader& argReader) override;
    void SaveMyData(KRTIStorageWriter& argWriter) override;
    virtual bool IsProgressionAvailable() const { return true; }
    /// Never lowers the level.
    virtual void AttemptProgressionRestore(const std::string& argRestoreLevel, const std::string& argRestoreHash);
    void ResetAllProgression();

    // Earning.
    virtual WBNGameWonExpResult AddExpForGameWon(bool argPerfectGame);
    WBNGameWonExpResult AddExpForGameWon(uint32_t argGameExpAmount, bool argPerfectGame);
    WBNProgressionDelta AddExpToPlayer(uint32_t argExpToAdd, bool argDoQueueDelta);
    virtual uint32_t GetExpEarnedOnGameWon() const { return levelData->GetExpEarnedOnGameWon(); }
    bool QualifiesForFirstWinOfTheDay() const;
    /// Whether the last award raised the level.
    bool newLevelGained() const { return _newLevelGained; }

    // Levels.
    /// At most Ranges::MOST_COUNT, however far the level and the experience within it lie.
    uint32_t GetTotalPlayerExp() const {
        return uint32_t(Ranges::SumOfCounts({levelData->GetTotalExperiencePointsNeededForLevel(playerLevel), exp}));
    }
    uint32_t GetExpThresholdForLevel(uint32_t argLevel) const {
        return levelData->GetExperiencePointsNeededForLevel(argLevel);
    }
    uint32_t GetExpThresholdForNextPlayerLevel() const { return GetExpThresholdForLevel(playerLevel + 1); }
    /// 0 for a level that has been reached.
    uint32_t GetRemainingExpThresholdForPlayerLevel(uint32_t argLevel) const;
    uint32_t GetRemainingExpThresholdForNextPlayerLevel() const {
        return GetRemainingExpThresholdForPlayerLevel(playerLevel + 1);
    }
    int GetNumStandardGamesToWinBeforeReachingLevel(uint32_t argTargetLevel) const;
    int GetNumStandardGamesToWinBeforeNextLevel() const {
        return GetNumStandardGamesToWinBeforeReachingLevel(playerLevel + 1);
    }
    virtual bool GetIsOnSignificantLevel(uint32_t argLevel) const;
    /// Empty unless a title is earned at exactly that level.
    virtual std::string GetRewardTextForPlayerLevel(uint32_t argLevel) const;
    virtual KRTAssetPtr<Texture> GetRewardImageForPlayerLevel(uint32_t /*argLevel*/) const { return nullptr; }
    void SetPlayerLevel(uint32_t argLevel) { playerLevel = argLevel; }
    void SetExpForCurrentPlayerLevel(uint32_t argExp) { exp = argExp; }

    // Titles.
    LocString GetPlayerTitle() const { return GetWording(titles->GetTitleForIDOrDefault(titleId)); }
    std::string GetPlayerTitleWithLevel(bool argGetEnglish) const;
    std::string GetTitleWithLevelNumeral(const std::string& argTitle) const;
    std::string GetPlayerTitleForData(const WBNTitleData& argData) const;
    uint32_t GetTitleLevel() const { return GetTitleLevel(titleId); }
    uint32_t GetTitleLevel(int argTitleId) const { return titles->GetLevelForTitle(argTitleId, playerLevel); }
    const WBNTitleData* GetTitleForLevel(uint32_t argLevel) const { return titles->GetTitleForLevel(argLevel); }
    std::vector<const WBNTitleData*> GetTitlesAvailableForLevel(uint32_t argLevel) const {
        return titles->GetTitlesAvailableForLevel(argLevel);
    }
    const WBNTitleData* GetNewestTitleForLevel(uint32_t argLevel) const {
        return titles->GetNewestTitleForLevel(argLevel);
    }
    const std::vector<WBNTitleData>& GetAllTitles() const { return titles->GetAllTitles(); }
    /// Null if no later level brings another title.
    const WBNTitleData* GetNextTitleUnlocked(uint32_t argPlayerLevel, uint32_t& outLevelUnlocked) const;
    int CountUnlockedTitles(bool argCountLeveledUpTitles) const;
    /// None unless a title is earned at exactly that level.
    std::optional<bool> TitlesForLevelAreGenderNeutral(uint32_t argLevel) const;
    void SetTitleGender(KRTGender argGender) { titleGender = argGender; }
    /// The wording until the player has chosen one.
    KRTGender fallbackGender() const { return _fallbackGender; }
    KRTGender shownGender() const { return titleGender == KRTGender::Unknown ? _fallbackGender : titleGender; }
    void SetSelectedTitleID(int argTitleId);

    bool IsTitleNew(int argTitleId) const { return std::ranges::count(newTitleIds, argTitleId) > 0; }
    bool IsTitleNew(const WBNTitleData& argTitle) const { return IsTitleNew(argTitle.titleId); }
    void MarkTitleAsSeen(int argTitleId) { std::erase(newTitleIds, argTitleId); }
    void MarkAllTitlesAsSeen() { newTitleIds.clear(); }
    int GetNumNewTitles() const { return int(newTitleIds.size()); }

    // The awards that have not been shown. They are not saved.
    std::optional<WBNProgressionDelta> PeekProgressionDeltaQueue() const;
    std::optional<WBNProgressionDelta> DequeueProgressionDeltaQueue();
    void ClearProgressionDeltaQueue() { progressionDeltaQueue.clear(); }
    uint32_t GetDeltaExpSinceLevel() const;
    uint32_t GetDeltaCurrentLevel() const;
    uint32_t GetDeltaNextLevel() const;
    bool GetDeltaWillLevel() const;

    std::shared_ptr<WBNProgressionLevelData> levelData;
    std::shared_ptr<WBNProgressionTitleData> titles;
    uint32_t playerLevel = 1;
    /// Within the current level.
    uint32_t exp = 0;
    int titleId = 0;
    KRTGender titleGender = KRTGender::Unknown;
    int numWinsForCurrentDay = 0;
    /// The player picked a title.
    KRTEvent<> onLogTitleSet;

protected:
    /// Runs while `playerLevel` is still the level before. True if the level brought a title.
    virtual bool GrantRewardsForLevel(uint32_t argLevel, bool argDoQueueDelta);
    /// Runs after every award.
    virtual void ReportProgressionLeaderboardData() {}

private:
    LocString GetWording(const WBNTitleData& argTitle) const;
    void MarkTitleAsNew(int argTitleId);
    void AutoLevelTitleIfNeeded(uint32_t argOldLevel, uint32_t argNewLevel);

    std::vector<int> newTitleIds;
    std::deque<WBNProgressionDelta> progressionDeltaQueue;
    KRTGender _fallbackGender = KRTGender::Male;
    DateTime lastFirstWinOfTheDayTime;
    bool _newLevelGained = false;
    bool hasBeenInitialized = false;
};
