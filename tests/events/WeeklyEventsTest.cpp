#include "core/time/KRTDateTime.h"
#include "events/EventsTest.h"
#include "events/weekly/WBNWeeklyEventsManager.h"
#include "events/weekly/WBNWeeklyEventsPopups.h"
#include "metaui/messagebox/WBNMessageBoxController.h"
#include "support/CalendarModel.h"
#include "support/EdgeValues.h"

namespace {

using Badge = WBNWeeklyEventBadgeStatus;

struct Journey : WBNWeeklyEventsManager {
    bool IsFeatureEnabled() const override { return true; }
    void ClearCurrDeal() override {}
    void AttemptToUndoGame() override {}
    bool CurrentDealIsWeeklyEventsDeal() const override { return false; }
    bool IsDoingWinningSequence() const override { return false; }
    void DealWeeklyEventGame() override {
        AssignNextDealObjective();
        OnWeeklyEventGameDealt();
    }
    void DealReplay() override { OnEventDealReset(true); }
    bool IsGameBeingReplayed() const override { return false; }
    void OnEndGameFlowFinished() override {}
    void LoseGame() override {}
    bool IsOutOfMoves() const override { return false; }
    bool IsWeeklyEventsDealInProgress() const override { return false; }
    bool IsGameInProgress() const override { return false; }
    void AttemptToEvaluateTimerObjective(WBNGoalStatBase&) override {}
};

/// Keeps what a deal objective feeds it.
struct ImportProbe : WBNGoalStatInt {
    std::shared_ptr<WBNGoalStatBase> CreateBlank() const override { return std::make_shared<ImportProbe>(); }
    void ImportStatValueFromDealObjective(int argValue, int argSecondaryValue, const std::string& argText) override {
        received = {argValue, argSecondaryValue};
        text = argText;
        WBNGoalStatInt::ImportStatValueFromDealObjective(argValue, argSecondaryValue, argText);
    }

    std::pair<int, int> received{0, 0};
    std::string text;
};

struct WeeklyEvents : EventsTest<Journey> {
    WeeklyEvents() {
        const auto stat = std::make_shared<WBNGoalStatInt>();
        stat->useStatProgress = true;
        const auto goal = std::make_shared<WBNGoal>();
        goal->stats = {stat};
        goal->displayFormatString = LocKey::WBN_DEAL_OBJECTIVE_WIN_X_MOVES;
        events->objectiveGoalsLibrary = {goal};
        events->eventDefinitions.resize(Journey::NUM_WEEKS_IN_YEAR);
        events->allEventObjectives = lists;
        lists->tutorialDealObjectives = {{1, 0, 11}, {2, 0, 12}, {3, 0, 13}};
        lists->easyDealObjectives = {{900, 0, 99}};
        for (int deal = 100; deal < 160; ++deal) {
            lists->allDealObjectives.emplace_back(deal, 0, 20);
        }
        Start();
        RestartOn({2025, 3, 14, 12});
    }

    /// As the game restarts: the clock's latest reading goes with the save, and a calendar set back while the game
    /// was closed is seen once the save has loaded.
    void RestartOn(DateTime now, const std::function<void()>& beforeLoading = {}) {
        KRTDateTime::SaveMyData(store);
        Replace();
        if (beforeLoading) {
            beforeLoading();
        }
        SetDate(now);
        KRTDateTime::LoadMyData(store);
        manager->weeklyEventsData = events;
        manager->LoadMyData(store);
        KRTDateTime::Settle();
        manager->DoFirstUpdate();
    }

    /// As the game restarts once time has passed up to `now`.
    void RestartAfter(DateTime now) {
        Clock::Advance((now - Clock::Now()).totalSeconds());
        RestartOn(Clock::Now());
    }

    void Win(int deals) {
        for (int i = 0; i < deals; ++i) {
            manager->DealWeeklyEventGame();
            manager->OnDealComplete();
        }
    }

    std::shared_ptr<WBNWeeklyEventsData> events = std::make_shared<WBNWeeklyEventsData>();
    std::shared_ptr<WBNWeeklyEventsObjectives> lists = std::make_shared<WBNWeeklyEventsObjectives>();
};

TEST_F(WeeklyEvents, WeeksCountFromTheFirstSundayAndASaturdayInstallWaitsEightDays) {
    for (const auto& [date, index] :
         {std::pair{DateTime(2022, 1, 2), 0}, {{2022, 12, 25}, 51}, {{2023, 12, 31}, 52}, {{2022, 1, 1}, 51}}) {
        EXPECT_EQ(Journey::GetWeekIndexForDate(date), index) << ToText(date);
    }
    for (const auto& [installDay, startDay] : {std::pair{14, 16}, {15, 23}, {16, 23}}) {
        manager->delayedStartDate = DateTime(2025, 3, installDay, 15);
        manager->DelayWeeklyEventsOnFreshInstall();
        EXPECT_EQ(manager->delayedStartDate, DateTime(2025, 3, startDay));
    }
}

TEST_F(WeeklyEvents, TheTutorialEarnsItsBadgeInStepsAcrossRestarts) {
    for (int deal = 1; const Badge badge : {Badge::STARTED, Badge::MIDWAY, Badge::COMPLETE}) {
        manager->DealWeeklyEventGame();
        RestartOn({2025, 3, 14, 13});
        EXPECT_EQ(manager->GetCurrentDealNumber(), deal);
        EXPECT_EQ(manager->currentGoal()->GetProgressMaxValue(), 10 + deal++);
        manager->OnDealComplete();
        EXPECT_EQ(manager->GetCurrentBadgeStatus(), badge);
    }
}

TEST_F(WeeklyEvents, PaceSetsTheLengthAndAClockSetBackReopensNothing) {
    Win(3);
    RestartAfter({2025, 3, 17});
    ASSERT_EQ(manager->dealsInCurrentEvent, 5);
    const int firstDeal = manager->GetCurrentDealNumber();
    Win(5);
    // A week back, the events still count from the week they had reached, which ends six days later.
    RestartOn({2025, 3, 10});
    EXPECT_TRUE(manager->eventCompleted());
    Clock::Advance(TimeSpan::FromDays(6).totalSeconds());
    RestartOn(Clock::Now());
    EXPECT_EQ(std::abs(manager->GetCurrentDealNumber() - firstDeal), 30);
    Win(5);
    RestartAfter({2025, 4, 20});
    EXPECT_EQ(manager->dealsInCurrentEvent, 7);
    EXPECT_EQ(manager->archives.GetTotalNumCompletedEvents(), 3);
}

// Friday noon, 36 hours before the week ends. The calendar is set back a day while the game runs, then another while
// it is closed, and an hour is played after each: the week neither gains nor loses the time that really passed, and
// it ends when it would have, by the calendar as many days before its end as it went back.
TEST_F(WeeklyEvents, ACalendarSetBackAddsNoTimeToTheWeek) {
    const auto hoursLeft = [&] {
        manager->DoUpdate(KRTTimeVals(0, 20));
        return manager->approxSecondsToRefreshTime / 3600;
    };
    manager->delayedStartDate = DateTime();
    EXPECT_NEAR(hoursLeft(), 36, 0.01);
    SetDate({2025, 3, 13, 12});
    EXPECT_NEAR(hoursLeft(), 36, 0.01);
    Clock::Advance(3600);
    EXPECT_NEAR(hoursLeft(), 35, 0.01);
    RestartOn({2025, 3, 12, 13});
    EXPECT_NEAR(hoursLeft(), 35, 0.01);
    Clock::Advance(3600);
    EXPECT_NEAR(hoursLeft(), 34, 0.01);
    // An older build saved only the latest time it had seen, which stood two days ahead of the calendar, and three
    // once the calendar was set back another day while the game was closed.
    RestartOn({2025, 3, 12, 14}, [&] { store.DeleteKey("WeeklyEventsClockSetBack"); });
    EXPECT_NEAR(hoursLeft(), 34, 0.01);
    RestartOn({2025, 3, 11, 14}, [&] { store.DeleteKey("WeeklyEventsClockSetBack"); });
    EXPECT_NEAR(hoursLeft(), 34, 0.01);
    Clock::Advance(3600);
    EXPECT_NEAR(hoursLeft(), 33, 0.01);

    const int week = manager->GetCurrentWeekIndex();
    Clock::Advance(TimeSpan(32, 59, 0).totalSeconds());
    RestartOn(Clock::Now());
    EXPECT_EQ(manager->GetCurrentWeekIndex(), week);
    EXPECT_NEAR(hoursLeft() * 60, 1, 0.01);
    Clock::Advance(120);
    RestartOn(Clock::Now());
    EXPECT_EQ(manager->GetCurrentWeekIndex(), Journey::GetWeekIndexForDate({2025, 3, 16}));
    EXPECT_NEAR(hoursLeft(), 7 * 24 - 1 / 60., 0.01);
}

// Friday noon again. The calendar set back a day and set right after an hour played, with the game running or
// closed at either step: the week counts the hour and nothing more. Set forward with nothing to set right, the
// calendar spends nothing either: the week counts the hours that passed.
TEST_F(WeeklyEvents, ACalendarSetRightTakesNoTimeFromTheWeek) {
    const auto hoursLeft = [&] {
        manager->DoUpdate(KRTTimeVals(0, 20));
        return manager->approxSecondsToRefreshTime / 3600;
    };
    manager->delayedStartDate = DateTime();
    SetDate({2025, 3, 13, 12});
    Clock::Advance(3600);
    EXPECT_NEAR(hoursLeft(), 35, 0.01);
    SetDate({2025, 3, 14, 13});
    EXPECT_NEAR(hoursLeft(), 35, 0.01);
    SetDate({2025, 3, 14, 15});
    EXPECT_NEAR(hoursLeft(), 35, 0.01);
    RestartOn({2025, 3, 13, 15});
    Clock::Advance(3600);
    SetDate({2025, 3, 14, 16});
    EXPECT_NEAR(hoursLeft(), 34, 0.01);
    SetDate({2025, 3, 13, 16});
    Clock::Advance(3600);
    EXPECT_NEAR(hoursLeft(), 33, 0.01);
    RestartOn({2025, 3, 14, 17});
    EXPECT_NEAR(hoursLeft(), 33, 0.01);
}

// Seeded random calendar moves (back, forward, drifts, a year either way), time passing, restarts of the game and of
// the machine with the calendar moved while it is off: the week's countdown is where the model of the time that
// passed puts it after every step, and the week turns when that time has come. The events' clock holds a calendar
// up to a century off.
TEST_F(WeeklyEvents, TheWeekFollowsTheModelOfTheTimeThatPassedThroughRandomCalendarMoves) {
    constexpr int STEPS = 2000;
    constexpr double NEAR = CalendarModel::NEAR;
    // The first update syncs the countdown with the clock, and the second turns the week when it has run out.
    const auto secondsLeft = [&] {
        manager->DoUpdate(KRTTimeVals(0, 20));
        manager->DoUpdate(KRTTimeVals(0, 20));
        return double(manager->approxSecondsToRefreshTime);
    };
    const auto restart = [&](bool argReboot, double argOff, double argMoved) {
        KRTDateTime::SaveMyData(store);
        Replace();
        if (argReboot) {
            Clock::RestartMachine();
            Clock::Advance(argOff);
        }
        Clock::MoveCalendar(TimeSpan::FromSeconds(argMoved));
        KRTDateTime::LoadMyData(store);
        manager->weeklyEventsData = events;
        manager->LoadMyData(store);
        KRTDateTime::Settle();
        manager->DoFirstUpdate();
    };
    manager->delayedStartDate = DateTime();
    CalendarModel model;
    platform::Random random(51);
    DateTime week = manager->nextEventRefreshTime;
    double left = secondsLeft();
    double startedAt = Clock::Seconds();
    double countedAtStart = 0;
    std::string story;
    for (int step = 0; step < STEPS; ++step) {
        const int action = random.Next(0, 8);
        if (action < 2) {
            const double seconds = 1 + random.NextDouble() * 86400;
            story += Format(" sleep {0:F1}s", seconds);
            Clock::Advance(seconds);
        } else if (action < 6) {
            const double seconds =
                action < 4 ? -0.9 + random.NextDouble() * 1.8 : CalendarModel::RandomMove(random, false);
            story += Format(" move {0:F1}s", seconds);
            Clock::MoveCalendar(TimeSpan::FromSeconds(seconds));
            model.Leap(seconds);
        } else if (action < 7) {
            const double seconds = random.Next(0, 2) == 0 ? 0 : CalendarModel::RandomMove(random, false);
            story += Format(" restart, moved {0:F1}s", seconds);
            restart(false, 0, seconds);
            model.Leap(seconds);
        } else {
            const double off = 5 + random.NextDouble() * 600;
            const double moved = random.Next(0, 2) == 0 ? 3600 + random.NextDouble() * 4 * 86400
                                                        : CalendarModel::RandomMove(random, false);
            story += Format(" reboot {0:F0}s, moved {1:F1}s", off, moved);
            restart(true, off, moved);
            model.Reboot(moved);
        }
        const double modelLeft = left - (Clock::Seconds() - startedAt) - (model.counted - countedAtStart);
        const double shown = secondsLeft();
        if (modelLeft > NEAR) {
            ASSERT_EQ(manager->nextEventRefreshTime, week) << story;
        } else if (modelLeft < -NEAR && action >= 6) {
            // An unfinished week lasts until the next start.
            ASSERT_NE(manager->nextEventRefreshTime, week) << story;
        }
        if (manager->nextEventRefreshTime == week) {
            ASSERT_NEAR(shown, modelLeft, NEAR) << story;
        }
        if (modelLeft <= NEAR && manager->nextEventRefreshTime != week) {
            week = manager->nextEventRefreshTime;
            left = shown;
            startedAt = Clock::Seconds();
            countedAtStart = model.counted;
            story = " a new week:";
        }
    }
}

TEST_F(WeeklyEvents, TheFirstFailureReplaysAndTheSecondEases) {
    manager->ReplayOrEaseDealObjective();
    EXPECT_EQ(manager->GetCurrentDealNumber(), 1);
    EXPECT_TRUE(ui->IsViewDisplayed(WBNWeeklyEventsPopups::ShowWeeklyEventDealObjectiveFailedPopup()));
    manager->ReplayOrEaseDealObjective();
    EXPECT_EQ(manager->GetCurrentDealNumber(), 900);
    Win(1);
    manager->DealWeeklyEventGame();
    EXPECT_EQ(manager->GetCurrentDealNumber(), 2);
}

TEST_F(WeeklyEvents, MissingDataIsReportedAndSurvived) {
    Win(1);
    lists->allDealObjectives.clear();
    lists->easyDealObjectives.clear();
    events->eventDefinitions.clear();
    for (const char* error :
         {"is an empty list", "invalid deal objective index", "No unique easy deals", "no weekly event"}) {
        log.ExpectError(error);
    }
    RestartAfter({2025, 3, 17});
    manager->ReplayOrEaseDealObjective();
    manager->ReplayOrEaseDealObjective();
    EXPECT_FALSE(manager->currentGoal());
    EXPECT_FALSE(manager->GetCurrentEventDefinition());
}

TEST_F(WeeklyEvents, TheCountdownIsAClockOnItsLastDay) {
    for (const auto& [seconds, text] : {std::pair{3725.f, "01:02:05"}, {86400.f, "24:00:00"}, {86401.f, "2 "}}) {
        manager->approxSecondsToRefreshTime = seconds;
        EXPECT_TRUE(manager->GetTimeLeftString(false).starts_with(text)) << manager->GetTimeLeftString(false);
    }
}

TEST_F(WeeklyEvents, ARestoreLinkCompletesPastWeeksBackTo2022) {
    const auto restore = [&](const std::string& argCode, const std::string& argHashSuffix = "") {
        const std::string hash = KRTUtil::CalcMD5(argCode + Settings::GetString(Journey::RESTORE_MD5_SALT));
        manager->AttemptBadgeCollectionRestoreFromUrl(argCode, hash + argHashSuffix);
    };
    log.ExpectError("hash code does not match");
    restore("5", "0");
    restore("3");
    EXPECT_EQ(manager->archives.GetNumDealsCompleted(), 90);
    EXPECT_EQ(manager->GetCurrentBadgeStatus(), Badge::NONE);
    restore("9999");
    EXPECT_EQ(manager->archives.oldestYearOnRecord(), DateTime(2022, 1, 2));
}

TEST_F(WeeklyEvents, AnObjectiveFeedsItsProgressStatsTheValuesTheyAskFor) {
    using enum WBNGoalStatBase::StatValueSelection;
    struct Case {
        WBNGoalStatBase::StatValueSelection selection;
        int statValue;
        std::pair<int, int> received;
        int target;
    };
    for (const auto& [selection, statValue, received, target] :
         {Case{Secondary, 5, {9, -1}, 9}, {Both, 5, {5, 9}, 5}, {Primary, 5, {5, -1}, 5}, {Both, -1, {0, 0}, 4}}) {
        const auto stat = std::make_shared<ImportProbe>();
        stat->useStatProgress = true;
        stat->statValueToUse = selection;
        stat->backingLogicalOp.storedRhs = 4;
        const auto goal = std::make_shared<WBNGoal>();
        goal->goalID = 7;
        goal->stats = {stat};
        events->objectiveGoalsLibrary.push_back(goal);

        const WBNDealObjective entry(300, 7, statValue, 9, "solution");
        WBNDealObjective objective = entry;
        objective.RetrieveBackingGoal(false);
        ASSERT_TRUE(objective.backingGoal);
        EXPECT_FALSE(entry.backingGoal);
        const auto& fed = dynamic_cast<const ImportProbe&>(*objective.backingGoal->stats[0]);
        EXPECT_EQ(fed.received, received) << int(selection) << " " << statValue;
        EXPECT_EQ(fed.backingLogicalOp.storedRhs, target);
        EXPECT_EQ(fed.text, statValue < 0 ? "" : "solution");
        EXPECT_EQ(stat->backingLogicalOp.storedRhs, 4);
        events->objectiveGoalsLibrary.pop_back();
    }
    for (const int goalId : {-1, 55}) {
        WBNDealObjective objective(300, goalId, 5);
        objective.RetrieveBackingGoal(true);
        EXPECT_FALSE(objective.backingGoal);
    }
}

// Every number of the save at an edge of its kind is read in range: the event loads, plays deals and saves with no
// error, without a loop or a list as long as a stored count, and nothing computed from a loaded value overflows.
TEST_F(WeeklyEvents, EveryNumberSavedAtTheEdgesOfItsKindLoadsPlaysAndSaves) {
    Win(2);
    for (size_t round = 0; round < EDGE_ROUNDS; ++round) {
        SCOPED_TRACE(round);
        Replace();
        EXPECT_GT(SetNumbersToEdges(store, round), 10U);
        SetDate({2025, 3, 20, 12});
        manager->weeklyEventsData = events;
        manager->LoadMyData(store);
        // Each deal of the event is walked over, as when an easy one is sought.
        EXPECT_LE(manager->dealsInCurrentEvent, manager->GetMaximumNumberDealObjectivesPerWeek());
        manager->DoFirstUpdate();
        EXPECT_LE(manager->dealsCompleted, manager->dealsInCurrentEvent);
        // A whole event leaves no deal to play.
        for (int deal = 0; deal < 2 && manager->dealsCompleted < manager->dealsInCurrentEvent; ++deal) {
            Win(1);
        }
        RunFrames();
    }
    log.TakeWarnings();
}

}  // namespace
