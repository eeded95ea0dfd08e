#pragma once

#include "core/singletons/KRTSingletonManagerBehaviour.h"
#include "goals/daily/WBNGoalRefreshCountdown.h"
#include "goals/daily/WBNStarterGoalsController.h"
#include "goals/model/WBNGoalAssets.h"
#include "goals/progression/WBNProgressionData.h"
#include "platform/base/Range.h"

class WBNDailyGoalsNotificationPrompt;

/// Gives the player an easy, a medium and a hard goal every local day, and pays their experience. A game derives from
/// it, reports play through `EvaluateGoals` and calls `ProcessCompletedGoals` to pay out; see docs/goals.md.
class WBNGoalsManager : public KRTSingletonManagerBehaviour<WBNGoalsManager> {
public:
    using GetUiCheckmark = Callback<Ref<Transform>()>;

    static constexpr int NON_PREMIUM_GOAL_SLOTS = 3;
    static constexpr int MAX_NUM_GOAL_SLOTS = 4;
    static constexpr int PREMIUM_GOAL_INDEX = 3;
    static constexpr int MAX_NUM_RECORDED_GOALS_SKIPPED = 3;
    static constexpr int DAILY_GOAL_REFRESH_HOUR = 0;
    static constexpr std::array NOTIFICATION_DAYS = {1, 2, 3, 7, 30};
    static constexpr const char* NOTIFICATION_FLAG = "isNewGoalsReminder";
    static constexpr const char* NOTIFICATION_CHANNEL_ID = "GoalsNotificationChannelID";
    static constexpr const char* NOTIFICATION_PROMPT_KEY_PREFIX = "WBNDailyGoalsNotificationPrompt";

    static bool IsGoalsEnabled() { return instance() && instance()->AreGoalsAvailable(); }
    static GoalDifficulty GetDefaultDifficultyForSlot(int argIndex);
    static DateTime GetNextRefreshDate();
    /// 0 without progression.
    static uint32_t GetPlayerExperience();

    void Fields(FieldVisitor& argField) override;
    void OnCreate() override;
    void OnDestroy() override;
    void DoFirstUpdate() override;
    void DoUpdate(KRTTimeVals argTimeVals) override;
    void SaveMyData(KRTIStorageWriter& argWriter) override;
    void LoadMyData(KRTIStorageReader& argReader) override;
    void OnAppResume();

    // What the game answers.
    virtual bool AreGoalsAvailable() const { return true; }
    /// One for each of `NOTIFICATION_DAYS`.
    virtual std::vector<int> GetNotificationRequestCodes() const = 0;
    /// The description may be null.
    virtual bool IsCurrentGameValidForDealDescription(const std::shared_ptr<WBNDealDescription>& argDeal) const = 0;
    virtual void DealGameForDealDescription(const std::shared_ptr<WBNDealDescription>& argDeal) = 0;
    virtual bool IsGameInProgress() const = 0;
    virtual void SetGoalsButtonBadged(bool argBadged) = 0;
    virtual int GetNumberOfGamesWon() const = 0;

    // The goals. A slot is empty if the library had nothing for it.
    int numGoalSlots() const { return premiumGoalEnabled ? MAX_NUM_GOAL_SLOTS : NON_PREMIUM_GOAL_SLOTS; }
    WBNGoalPtr GetActiveGoalAtIndex(int argIndex) const { return At(currentGoals, argIndex); }
    /// Yesterday's goals stay until the goals screen has flipped them.
    WBNGoalPtr GetOldGoalAtIndex(int argIndex) const { return At(oldGoals, argIndex); }
    bool hasOldGoals() const { return std::ranges::count(oldGoals, nullptr) < std::ssize(oldGoals); }
    DateTime nextGoalRefreshTime() const { return _nextGoalRefreshTime; }
    void RefreshGoalsIfNeeded(bool argForceRefreshGoals = false);
    void ClearOldGoals();
    /// The trigger may be null.
    virtual void EvaluateGoals(const WBNGoalTrigger* argTrigger);
    /// The goal stays if there is none to replace it.
    void SkipGoalAtIndex(int argIndex);
    void ResetGoalSkipTracking();

    // Awards. The fourth goal is left for the game to pay.
    void ProcessCompletedGoals();
    void MarkAllAwardedGoalsAsShown();
    bool IsAnyCurrentGoalAwarded() const;
    bool IsAnyOldGoalAwarded() const;
    bool IsAnyGoalAwarded() const { return IsAnyCurrentGoalAwarded() || IsAnyOldGoalAwarded(); }

    bool IsCurrentGameValidForGoal(const WBNGoalPtr& argGoal) const;
    bool IsSpecificDealRequiredForGoal(const WBNGoalPtr& argGoal) const;
    void DealGameForGoal(const WBNGoal& argGoal) { DealGameForDealDescription(argGoal.GetRequiredDealDescription()); }

    // Toasts and the badge.
    bool goalAnimationsEnabled() const { return _goalAnimationsEnabled; }
    void SetGoalAnimationsEnabled(bool argEnabled);
    virtual void UpdateGoalsButtonBadgeIfNeeded();
    void PreventNewGoalsToast();
    void EnableNewGoalsToast();
    static void DismissGoalToasts();
    bool ShouldShowGoalsProgressToast(const WBNGoal& argGoal) const {
        return !argGoal.onlyEvaluateOnGameOver && _goalAnimationsEnabled;
    }
    void SetGoalsProgressToastText(std::string argText) { goalsProgressToastText = std::move(argText); }
    void OnGoalsTutorialWasShown() { hasEverShownGoalsTutorial = true; }

    // Reminders.
    bool goalNotificationsEnabled() const { return _goalNotificationsEnabled; }
    /// Switching on asks for permission.
    void SetGoalNotificationsEnabled(bool argEnabled);
    void DoSetGoalNotificationsEnabled(bool argEnabled);
    void EnableDailyGoalNotifications(Callback<void(bool)> argCallback, bool argOnlyEnableIfPermissionGranted);

    int bonusExperience() const { return _bonusExperience; }
    const std::shared_ptr<WBNGoalLibrary>& goalLibrary() const { return _goalLibrary; }
    bool isPremiumGoalEnabled() const { return premiumGoalEnabled; }
    const WBNGoalAudioHooks& audioHooks() const { return *_audioHooks; }
    // Each count may stand at its most, so the sums are taken in 64 bits and kept to what a count may be.
    int numTotalGoalsSkipped() const {
        return Ranges::SumOfCounts(
            {numEasyGoalsSkipped, numMediumGoalsSkipped, numHardGoalsSkipped, numPremiumGoalsSkipped});
    }
    int numTotalGoalsWon() const { return Ranges::SumOfCounts({numEasyGoalsWon, numMediumGoalsWon, numHardGoalsWon}); }

    /// Today's skips, by slot.
    int numEasyGoalsSkipped = 0;
    int numMediumGoalsSkipped = 0;
    int numHardGoalsSkipped = 0;
    int numPremiumGoalsSkipped = 0;
    /// All the goals ever awarded, by their own difficulty.
    int numEasyGoalsWon = 0;
    int numMediumGoalsWon = 0;
    int numHardGoalsWon = 0;
    int numPremiumGoalsWon = 0;
    int totalXPEarnedFromGoals = 0;
    int numTimesBonusEarned = 0;
    bool hasEverSkippedGoal = false;
    bool hasEverShownGoalsTutorial = false;

    /// Where on the game's goals button the check mark of the new-goals toast flies to.
    GetUiCheckmark uiCheckmarkCallback;
    /// Exists once the data is loaded.
    std::shared_ptr<WBNDailyGoalsNotificationPrompt> notificationPrompt;
    /// The awards that the goals screen has yet to play, oldest first.
    std::vector<WBNProgressionDelta> goalsProgressionDeltas;

    KRTEvent<> onNewGoalsReady;
    KRTEvent<> onOldGoalsCleared;
    KRTEvent<WBNGoal&> onGoalWasAchieved;
    KRTEvent<> onBonusCompleted;
    KRTEvent<WBNGoal&> onGoalAssigned;
    KRTEvent<WBNGoal&> onGoalReplaced;
    KRTEvent<GoalDifficulty> onGoalEased;
    /// With the number of goals that were awarded on the day that ends.
    KRTEvent<int> onGoalsReset;
    KRTEvent<WBNGoal&> onGameStartedFromGoal;
    KRTEvent<> onToastTapped;
    KRTEvent<bool> animationsToggled;

protected:
    virtual std::shared_ptr<WBNDailyGoalsNotificationPrompt> CreateDailyGoalsNotificationPromptObject();
    virtual void OnNewGoalsToastDismissed() {}
    virtual std::string GetGoalProgressToastTextForIndex(int /*argIndex*/) { return goalsProgressToastText; }
    void UpdateGoalCompletedStatistics(const WBNGoal& argGoal);

private:
    using Goals = std::vector<WBNGoalPtr>;

    /// A calendar set back moves the next refresh back as far, so that it neither comes early nor rolls new goals.
    void MoveTimers(const KRTDateTime::Shift& argStep) { argStep.Apply(_nextGoalRefreshTime); }

    static WBNGoalPtr At(const Goals& argGoals, int argIndex) {
        return size_t(argIndex) < argGoals.size() ? argGoals[argIndex] : nullptr;
    }

    WBNGoalPtr RollGoalForIndex(int argIndex);
    GoalDifficulty EaseDifficultyIfAppropriate(GoalDifficulty argDifficulty);
    std::vector<int> GetExcludedGoalsList() const;
    void PutIntoPlay(WBNGoal& argGoal);
    void HandleGoalStateChanged(WBNGoal& argGoal);
    void PayExperience(int argAmount);
    void LoadOldGoals(KRTIStorageReader& argReader);
    void LoadCurrentGoals(KRTIStorageReader& argReader);

    void AttemptShowNewGoalsToast();
    void ShowNewGoalsToast();
    void ShowGoalsProgressToast(WBNGoal& argGoal);

    void InitializeNotifications();
    void VerifyNotificationsEligibility();
    void RefreshNotifications();
    void ScheduleLocalNotificationsIfNeeded();
    void ShowOpenSettingsPrompt();

    int _bonusExperience = 300;
    std::shared_ptr<WBNGoalLibrary> _goalLibrary;
    bool premiumGoalEnabled = false;
    std::shared_ptr<WBNGoalAudioHooks> _audioHooks;
    std::string goalsProgressToastText;
    int notificationHour = 20;

    Goals currentGoals;
    Goals oldGoals;
    DateTime _nextGoalRefreshTime;
    WBNGoalRefreshCountdown refreshCountdown;
    /// A ring of ids, with 0 for an empty entry.
    std::array<int, MAX_NUM_RECORDED_GOALS_SKIPPED> skippedGoals{};
    std::optional<WBNStarterGoalsController> starterGoals;
    bool _goalAnimationsEnabled = true;
    bool _goalNotificationsEnabled = false;
    bool isNewGoalsToastQueued = false;
};
