#pragma once

#include <limits>

#include "core/singletons/KRTSingletonManagerBehaviour.h"
#include "events/weekly/WBNWeeklyEventsArchives.h"
#include "events/weekly/WBNWeeklyEventsData.h"
#include "platform/base/Json.h"

class WBNHeaderController;

namespace KRTDateTime {
struct Shift;
}

/// Finishing an event with so many days to spare makes the next ones longer.
struct EventsPaceModifierParam {
    void Fields(FieldVisitor& argField);

    int numOfDaysLeftOrMore = 0;
    /// Counts as 1 at least.
    float paceModifier = 1;
};

/// A themed event every week from Sunday to Sunday: a run of games with objectives, as long as the player's pace
/// suggests, that earns a badge. A game derives from it to say how they are played; see docs/events.md.
class WBNWeeklyEventsManager : public KRTSingletonManagerBehaviour<WBNWeeklyEventsManager> {
public:
    using Objective = std::optional<WBNDealObjective>;
    using Definition = WBNWeeklyEventDefinition;

    static constexpr int NUM_WEEKS_IN_YEAR = 53;
    static constexpr int NUM_DAYS_IN_WEEK = 7;
    static constexpr int REPLAYS_REQUIRED_FOR_EASING = 1;
    static constexpr DayOfWeek WEEKLY_EVENT_REFRESH_DAY_OF_WEEK = DayOfWeek::Sunday;
    static constexpr int WEEKLY_EVENT_REFRESH_HOUR = 0;
    /// The setting that holds the salt.
    static constexpr const char* RESTORE_MD5_SALT = "restore.badgeSalt";

    static bool IsFeatureAvailable() { return instance() && instance()->IsFeatureEnabled(); }
    static DateTime dateFeatureIntroduced() { return {2022, 1, 1}; }

    void Fields(FieldVisitor& argField) override;
    void OnCreate() override;
    void OnDestroy() override;
    void DoFirstUpdate() override;
    void DoUpdate(KRTTimeVals argTimeVals) override;
    void SaveMyData(KRTIStorageWriter& argWriter) override;
    void LoadMyData(KRTIStorageReader& argReader) override;

    // What the game supplies.
    virtual bool IsFeatureEnabled() const { return false; }
    virtual void ClearCurrDeal() = 0;
    virtual void AttemptToUndoGame() = 0;
    virtual bool CurrentDealIsWeeklyEventsDeal() const = 0;
    virtual bool IsDoingWinningSequence() const = 0;
    /// Must call `AssignNextDealObjective` and `OnWeeklyEventGameDealt`.
    virtual void DealWeeklyEventGame() = 0;
    virtual void DealReplay() = 0;
    virtual bool IsGameBeingReplayed() const = 0;
    virtual void OnEndGameFlowFinished() = 0;
    virtual void LoseGame() = 0;
    virtual bool IsOutOfMoves() const = 0;
    virtual bool IsWeeklyEventsDealInProgress() const = 0;
    virtual bool IsGameInProgress() const = 0;
    virtual void AttemptToEvaluateTimerObjective(WBNGoalStatBase& argStat) = 0;
    // These may rewrite an objective's values when its goal is made.
    virtual int UpdateDealObjectiveStatValue(WBNGoal&, int argValue) { return argValue; }
    virtual int UpdateDealObjectiveSecondaryStatValue(WBNGoal&, int argValue) { return argValue; }
    virtual void UpdateDealObjectiveStringValue(WBNGoal&, const std::string&) {}

    // The schedule. It keeps the time of the events' own clock: the calendar, and as much again as the calendar was
    // set back and not set right since. So a calendar set back adds no time to an event and reopens nothing, one set
    // right again takes none, and one set forward further spends it, as it does every timer a player gains by.
    static DateTime GetNextRefreshDate(DateTime argDate);
    DateTime GetNextRefreshDate() const { return GetNextRefreshDate(eventsNow()); }
    DateTime eventsNow() const;
    DateTime currentEventStartDate() const { return nextEventRefreshTime.AddDays(-NUM_DAYS_IN_WEEK); }
    void RefreshEventIfNeeded(bool argForceRefreshEvent);
    void DelayWeeklyEventsOnFreshInstall();
    bool ShouldWeeklyEventsBeDelayed() const;
    std::string GetTimeLeftString(bool argAddLabel) const;

    // Definitions. Each is null if the data lacks it.
    /// Also the id of that week's definition.
    static int GetWeekIndexForDate(DateTime argDate);
    int GetCurrentWeekIndex() const { return GetWeekIndexForDate(sessionStartDate); }
    static int GetEventDefinitionIdForDate(DateTime argDate) { return GetWeekIndexForDate(argDate); }
    const Definition* GetWeeklyEventDefinitionById(int argId) const;
    const Definition* GetEventDefinitionByDate(DateTime argDate) const;
    const Definition* GetCurrentEventDefinition() const { return GetEventDefinitionByDate(currentEventStartDate()); }
    const Definition* GetCurrentOrComingSoonEventDefinition() const;

    int GetDefaultNumberDealObjectivesPerWeek() const { return defaultNumDealObjectivesPerWeek; }
    int GetMinimumNumberDealObjectivesPerWeek() const { return minNumDealObjectivesPerWeek; }
    int GetMaximumNumberDealObjectivesPerWeek() const { return maxNumDealObjectivesPerWeek; }

    // Progress.
    int dealsToEventMidway() const { return (dealsInCurrentEvent + 1) / 2; }
    bool eventCompleted() const { return dealsCompleted >= dealsInCurrentEvent; }
    virtual bool ShouldShowPlayfieldButton() const { return IsFeatureAvailable() && !eventCompleted(); }
    /// A game whose header shows the objective where the toolbar was.
    virtual bool ShouldHideToolbarToShowHeaderObjective() const { return false; }
    virtual int GetNumDealsForNextEvent() const;
    WBNWeeklyEventBadgeStatus GetCurrentBadgeStatus() const;
    void PopulateTreasureDataParameters(JsonObject& argParams) const;

    // Playing a deal.
    /// Moves on from an awarded objective, and starts any other over.
    void AssignNextDealObjective();
    void OnWeeklyEventGameDealt();
    /// The trigger may be null.
    void EvaluateDealObjective(const WBNGoalTrigger* argTrigger);
    bool ShouldEvaluateDealObjective() const { return CurrentDealIsWeeklyEventsDeal() && IsGameInProgress(); }
    virtual void OnDealComplete();
    void OnEventDealReset(bool argIsReplayingSameDeal);
    void ResetDealObjectiveProgress();
    void ReplayOrEaseDealObjective();
    bool WillNextDealEase() const { return numReplaysOfCurrentObjective >= REPLAYS_REQUIRED_FOR_EASING; }
    bool HasCompletedDealObjective() const { return IsGoalIn(GoalState::Achieved); }
    bool HasCompletedCurrentEventDeal() const { return IsGoalIn(GoalState::Awarded); }
    int GetCurrentDealNumber() const;
    int GetCurrDealObjectiveIndex() const { return dealsCompleted - (HasCompletedCurrentEventDeal() ? 1 : 0); }
    /// Null without an objective.
    WBNGoal* currentGoal() const { return currentDealObjective ? currentDealObjective->backingGoal.get() : nullptr; }

    // Showing the objective.
    std::string GetDealObjectiveText() const;
    std::shared_ptr<Texture> GetDealObjectiveImageIfAny() const;
    std::string GetNextDealObjectiveText() const;
    std::shared_ptr<Texture> GetNextDealObjectiveImageIfAny() const;
    /// Empty if the goal names no tracked stat.
    std::string GetDealObjectiveStatHeaderText() const;
    virtual std::string GetDealObjectiveStatProgressText() const;
    virtual std::string GetSoftFailPopupDealObjectiveDescription() const;
    std::string GetDealObjectiveSoftFailPopupBodyText() const;
    void InitializeUIForCurrentDealObjective();
    void UpdateStatProgressText();
    void UpdateCurrentObjectiveHeaderImage();

    /// Among the start-up prompts: the new-event prompt, once an event.
    bool AttemptToShowStartupPrompt();
    void OnAppResume() {}

    /// Restores from a link that the application manager has read. The code is the number of past weeks to complete.
    void AttemptBadgeCollectionRestoreFromUrl(const std::string& argCode, const std::string& argHash);

    std::shared_ptr<WBNWeeklyEventsData> weeklyEventsData;
    int defaultNumDealObjectivesPerWeek = 10;
    int minNumDealObjectivesPerWeek = 5;
    int maxNumDealObjectivesPerWeek = 30;
    std::vector<EventsPaceModifierParam> eventsPaceModifierParams{{4, 1.4f}, {2, 1.2f}, {0, 1}};

    WBNWeeklyEventsArchives archives;
    int dealsCompleted = 0;
    int dealsInCurrentEvent = 0;
    float approxSecondsToRefreshTime = std::numeric_limits<float>::max();
    DateTime nextEventRefreshTime;
    /// A new player sees no event before this.
    DateTime delayedStartDate;
    bool shouldShowNewEventPopupForCurrEvent = false;

protected:
    /// Runs before the current objective is replaced.
    virtual void CurrentDealObjectiveChanging() {}
    virtual Objective GetTutorialDealObjectiveByIndex(int argIndex) const;
    virtual void ReplaceDealNumberIfNeeded(WBNDealObjective& argObjective) const;
    virtual int GetExtraPaceOffset() const { return 0; }

    Objective currentDealObjective;
    Objective nextDealObjective;

private:
    void InitializeHeaderForCurrentDealObjective(WBNHeaderController& argHeader);
    void FollowCalendar(const KRTDateTime::Shift& argStep);
    bool IsTutorialDue() const;
    bool IsGoalIn(GoalState argState) const { return currentGoal() && currentGoal()->currentGoalState() == argState; }
    void UpdateCountdown(float argDeltaSeconds);
    void RecordPaceOfCurrentEvent();
    void UpdateCurrWeekData();
    void ArchiveWeek(DateTime argStart, WBNWeeklyEventBadgeStatus argStatus, int argDeals);
    void LoadDealObjectives();
    Objective GetDealObjective(int argDealIndex) const;
    Objective GetDealObjectiveByIndex(int argDealIndex) const;
    Objective GetEasyDealObjective() const;

    WBNWeeklyEventsData::Objectives tutorialDealObjectives, allDealObjectives, easyDealObjectives;
    /// Negative when unknown.
    float paceOfPrevEvent = -1;
    float paceOfTwicePrevEvent = -1;
    int numReplaysOfCurrentObjective = 0;
    float secondsSinceLastTimeSync = std::numeric_limits<float>::max();
    bool isTutorialActive = false;
    bool hasBeenInitialized = false;
    DateTime tutorialEndDate;
    /// The time from which the current event's objectives were derived.
    DateTime sessionStartDate;
    /// How far the calendar is behind the time that passed since the events began (below zero when it was set
    /// forward), which their clock adds back.
    TimeSpan calendarSetBack;
    /// From a save of an older build, until the first update: the latest time it had seen, before which the events'
    /// clock does not go.
    DateTime olderLatestTime = DateTime::MinValue();
};
