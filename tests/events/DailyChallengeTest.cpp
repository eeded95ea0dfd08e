/*
 * Drives the daily challenge manager and its screens through a test clock, with the save kept in a
 * store that outlives the manager. The fixture's manager answers its own questions about time and
 * dealing, so a test moves the date, deals or restores days, and reads the result from the
 * archives. A restart saves the old manager and loads a new one from the same store, which is how
 * the tests show that a state is really persisted. The calendar, victory and trophy fixtures build
 * on this and put their screens over the manager's archives, rendering them as short texts or
 * running frames until an animation reaches a known moment.
 */
#include "events/EventsTest.h"
#include "events/daily/WBNDailyChallengeController.h"
#include "events/daily/WBNDailyChallengeManager.h"
#include "events/daily/WBNDailyChallengeVictoryAnimation.h"
#include "events/daily/WBNTrophyRoom.h"
#include "events/daily/WBNTrophyViews.h"
#include "platform/base/Settings.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/Image.h"
#include "platform/sdk/LocalNotifications.h"
#include "platform/text/Text.h"
#include "services/network/KRTServerTimeManager.h"
#include "support/EdgeValues.h"

namespace {

using Status = WBNDailyChallengeDayStatus;
using Trophy = WBNDailyChallengeTrophyType;

// The manager under test is also its own time provider, so moving the clock with `SetDate` changes
// what it takes for today without any further wiring.
struct Challenges : WBNDailyChallengeManager, KRTITimeProvider {
    DateTime currentTime() const override { return Clock::Now(); }
    // Goes straight to the handler of a dealt game, so no cards are needed: the manager notes the
    // date and can later be told that the day is completed.
    void PlayDailyChallengeGame(DateTime date) override { HandleDailyChallengeGameDealt(date); }
    // Deals today's challenge whatever has been solved already; the search for an unsolved day is
    // tested by calling the manager's own getters.
    void DealNextBestDailyChallengeGame() override { PlayDailyChallengeGame(Clock::Now().date()); }
    bool IsDailyChallengeInProgress(DateTime) override { return false; }
    std::vector<int> GetNotificationRequestCodes() const override { return {1, 2, 3, 4, 5}; }
    std::string GetLargeNotificationIcon() const override { return "crown"; }
};

// The store belongs to the fixture and not to the manager, so whatever a test expects to find
// after `Restart` must have passed through a save and a load.
struct DailyChallenge : EventsTest<Challenges> {
    DailyChallenge() {
        Start();
        Restart();
    }

    // `Replace` saves and destroys the old manager first; on the call from the constructor there
    // is none yet, so the store is still empty. `Init` comes before `LoadMyData`, which gives the
    // new manager its time provider before it reads the save.
    void Restart() {
        Replace();
        manager->Init(*manager);
        manager->LoadMyData(store);
    }

    // Writes crowns straight into the archives without a deal. Both ends count: the 1st to the 9th
    // gives nine crowns. Solving a day again does not count it twice, which the trophy test relies
    // on when its ranges overlap.
    void Solve(DateTime from, DateTime to) { Challenges::RestoreCrownsBetweenDates(manager->archives(), from, to); }
    Status StatusOf(DateTime day) { return manager->archives().GetRecordForDay(day).status; }
};

// Without premium days the window opens on the first of last month and closes today. With them it
// reaches seven days ahead: on 28 March, 4 April is open, while from 20 March, 1 April is twelve
// days off and closed.
TEST_F(DailyChallenge, TheWindowRunsFromLastMonthToTodayOrThePremiumDays) {
    // The rows are chosen at the turns of the calendar: on 1 April even 29 February is too old,
    // because last month is now March, and on 31 January last month lies in the year before.
    const std::tuple<DateTime, bool, DateTime, bool> cases[] = {
        {{2024, 3, 1}, false, {2024, 2, 1}, true},   {{2024, 4, 1}, false, {2024, 2, 29}, false},
        {{2025, 1, 31}, false, {2024, 12, 1}, true}, {{2024, 3, 28}, false, {2024, 4, 1}, false},
        {{2024, 3, 28}, true, {2024, 4, 4}, true},   {{2024, 3, 20}, true, {2024, 4, 1}, false}};
    for (const auto& [today, isPremium, day, isOpen] : cases) {
        // The date is moved without a restart, so the manager has to work out the window from the
        // current time at each call and may not keep the one from its load.
        SetDate(today.AddHours(9));
        manager->doesSupportPremiumFutureDays = isPremium;
        EXPECT_EQ(manager->IsDateAvailableForPlay(day), isOpen) << ToText(day);
        EXPECT_EQ(manager->CanViewMonth(day), isOpen) << ToText(day);
    }
}

// A challenge earns its jewels by the day it was dealt, not the day it was won: the 14th, dealt on
// the 14th and won on the 15th, is still on time.
TEST_F(DailyChallenge, TheDayOfTheDealDecidesTheJewelsAcrossARestart) {
    manager->PlayDailyChallengeGame({2025, 3, 14});
    SetDate({2025, 3, 15});
    // The restart falls between the deal and the win, so the day of the deal has to come back from
    // the save.
    Restart();
    EXPECT_TRUE(manager->MarkChallengeAsCompleted({2025, 3, 14}));
    EXPECT_FALSE(manager->DisplayNonJeweledPromptIfNeeded());
    // The 2nd is dealt on the 15th and is therefore late, which is what makes the prompt about a
    // crown without jewels due.
    manager->PlayDailyChallengeGame({2025, 3, 2});
    EXPECT_TRUE(manager->MarkChallengeAsCompleted({2025, 3, 2}));
    // The 14th is completed already, so a second completion returns false, and its status below is
    // still on time.
    EXPECT_FALSE(manager->MarkChallengeAsCompleted({2025, 3, 14}));
    EXPECT_TRUE(manager->DisplayNonJeweledPromptIfNeeded());
    Restart();
    EXPECT_EQ(StatusOf({2025, 3, 14}), Status::CompletedOnTime);
    EXPECT_EQ(StatusOf({2025, 3, 2}), Status::CompletedLate);
    // The prompt was displayed before the restart and must not come again after it, so that too is
    // part of what is saved.
    EXPECT_FALSE(manager->DisplayNonJeweledPromptIfNeeded());
    EXPECT_FALSE(manager->notificationPrompt.ShouldShow());
}

// The steps lie at 10 and 20 crowns, and gold asks for the whole month. In a February of 29 days,
// 28 crowns are therefore still silver. Each step is tested from both sides.
TEST_F(DailyChallenge, GoldInALeapFebruaryTakes29Crowns) {
    for (const auto& [days, trophy] : {std::pair{9, Trophy::None},
                                       {10, Trophy::Bronze},
                                       {19, Trophy::Bronze},
                                       {20, Trophy::Silver},
                                       {28, Trophy::Silver},
                                       {29, Trophy::Gold}}) {
        // The archives are not cleared between rows. Every range starts on the 1st and is longer
        // than the last, so after the row for 19 the month holds exactly 19 crowns.
        Solve({2024, 2, 1}, {2024, 2, days});
        EXPECT_EQ(manager->GetTrophyTypeEarnedInMonth({2024, 2, 5}), trophy) << days;
    }
}

TEST_F(DailyChallenge, OffersAPlayableUnsolvedDay) {
    // 2020 is far outside the window, so the answer falls back to today, the 14th.
    EXPECT_EQ(manager->GetNextBestAvailableDailyChallengeDate({2020, 1, 1}), DateTime(2025, 3, 14));
    Solve({2025, 2, 27}, {2025, 3, 14});
    // With 27 February to 14 March solved, nothing playable is left in March, and the search goes
    // back to the latest unsolved day, 26 February.
    EXPECT_EQ(manager->GetNextBestAvailableDailyChallengeDate({2025, 3, 10}), DateTime(2025, 2, 26));
    // Asked about one month only, the search does not leave it: March is solved up to today, so
    // today is returned although it has its crown.
    EXPECT_EQ(manager->GetBestAvailableDailyChallengeDateInMonth({2025, 3, 1}), DateTime(2025, 3, 14));
    EXPECT_EQ(manager->GetBestAvailableDailyChallengeDateInMonth({2025, 2, 1}), DateTime(2025, 2, 26));
}

// Damage is repaired value by value. The month with the negative date code is dropped; in the
// other, 9, 4294967298 and -1 become 0 while the sound 4 and 3 stay in their places.
TEST_F(DailyChallenge, DamagedArchivesKeepWhatIsSound) {
    log.TakeWarnings();
    // 4294967298 is 2 to the power of 32, plus 2. Cut down to 32 bits it would pass for a valid 2,
    // so the range has to be checked before the number is narrowed.
    manager->archives().OverwriteFromJson(
        R"({"monthArchives":[{"archiveDateCode":-4,"dayStatuses":[4]},{"archiveDateCode":24289,"dayStatuses":[4,9,3,4294967298,-1]}]})");
    // Only the beginning is compared, because the list of days is filled up with zeros beyond the
    // five that were given.
    EXPECT_TRUE(manager->archives().ToJson().starts_with(
        R"({"monthArchives":[{"archiveDateCode":24289,"dayStatuses":[4,0,3,0,0,0,)"));
    EXPECT_EQ(StatusOf({2024, 2, 29}), Status::NeverAttempted);
    const std::vector<std::string> warnings = log.TakeWarnings();
    // Three bad statuses make a single warning, which quotes the first and counts the other two,
    // so a badly damaged save cannot flood the log.
    ASSERT_EQ(warnings.size(), 1U);
    EXPECT_EQ(warnings[0],
              "The daily challenge archives' dayStatuses of 9 is out of range and reads as NeverAttempted, and 2 more "
              "like it");
    // What does not parse keeps the archives as they were, told as damage rather than as a fault.
    manager->archives().OverwriteFromJson(R"({"monthArchives":[)");
    EXPECT_TRUE(manager->archives().ToJson().starts_with(
        R"({"monthArchives":[{"archiveDateCode":24289,"dayStatuses":[4,0,3,0,0,0,)"));
    EXPECT_EQ(log.TakeWarnings().size(), 1U);
}

// A link that arrives before the first update is kept and applied by `DoFirstUpdate`. The two
// crowns at the end come from that first link, as both later ones are refused with an error.
TEST_F(DailyChallenge, ARestoreLinkWaitsForTheFirstUpdateAndNeedsItsHash) {
    const auto link = [](int64_t code) { return Link("dccr", ToText(code), Challenges::CROWN_RESTORE_MD5_SALT); };
    Challenges::AttemptRestoreFromUrl(link(0x07DE'06'14'07DE'07'02));
    EXPECT_FALSE(manager->archives().HasAnyArchives());
    manager->DoFirstUpdate();
    log.ExpectError("hash code does not match");
    // The digit appended to the link ends up in the hash, its last part, so the code itself is
    // well formed and only the comparison of hashes can refuse it.
    Challenges::AttemptRestoreFromUrl(link(0x07E8'03'01'07E8'03'1F) + "0");
    log.ExpectError("could not be parsed");
    Challenges::AttemptRestoreFromUrl(link(0x07E8'02'01'07E8'02'1E));
    EXPECT_EQ(manager->archives().GetTotalNumOfCompletedOnTimeChallenges(), 2);
}

// The rows build on one another: the reminder shown at nine on the 16th must not come back at ten.
// As there is a restart before each attempt, the memory of it has to be in the save.
TEST_F(DailyChallenge, TheReminderComesOnceOnAScheduledDayBeforeItsHour) {
    manager->EnableNotifications({}, "Clicks", false);
    EXPECT_EQ(LocalNotifications::pending().size(), 5u);
    for (const auto& [now, shows] : {std::pair{DateTime(2025, 3, 15, 20, 1), false},
                                     {{2025, 3, 16, 9}, true},
                                     {{2025, 3, 16, 10}, false},
                                     {{2025, 3, 18, 9}, false},
                                     {{2025, 3, 21, 9}, true}}) {
        SetDate(now);
        Restart();
        EXPECT_EQ(manager->inGameReminder.AttemptToShow(), shows) << ToText(now);
    }
}

// Over 23 days the notification prompt shows on days 0, 7 and 14 and then stops, though day 21 is
// a week later again. The intro prompt has no such limit and shows on day 21 too.
TEST_F(DailyChallenge, PromptsComeAWeekApartAndTheNotificationOneThreeTimes) {
    for (int day = 0; day < 23; ++day) {
        // The minute grows with the day, so day 7 comes at 10:07 after a showing at 10:00, and a
        // full week has passed whenever a prompt is due.
        SetDate(DateTime(2025, 4, 1 + day, 10, day));
        EXPECT_EQ(manager->notificationPrompt.AttemptToShow(), day % 7 == 0 && day < 21) << day;
        // The refused attempt with 2 comes first on purpose: it must not use up the week's
        // showing, which the attempt with 3 still gets.
        EXPECT_FALSE(manager->introPrompt.AttemptToShowDailyChallengeIntroPrompt(2));
        EXPECT_EQ(manager->introPrompt.AttemptToShowDailyChallengeIntroPrompt(3), day % 7 == 0) << day;
        Restart();
    }
}

/// The calendar screen over the manager's archives.

// Every number of the save at an edge of its kind is read in range: the challenge loads, plays a day and saves with no
// error, and nothing computed from a loaded value overflows.
TEST_F(DailyChallenge, EveryNumberSavedAtTheEdgesOfItsKindLoadsPlaysAndSaves) {
    // Notifications and a dealt game are set up first so that the save has their numbers in it to
    // be damaged.
    manager->EnableNotifications({}, "Clicks", false);
    manager->DealNextBestDailyChallengeGame();
    for (size_t round = 0; round < EDGE_ROUNDS; ++round) {
        SCOPED_TRACE(round);
        // `Restart` will not do here: the numbers have to be changed after the old manager has
        // saved and before the new one loads, or the save would overwrite them.
        Replace();
        // Guards the test itself: with hardly any numbers in the store a round would pass without
        // testing anything.
        EXPECT_GT(SetNumbersToEdges(store, round), 2U);
        manager->Init(*manager);
        manager->LoadMyData(store);
        manager->DealNextBestDailyChallengeGame();
        manager->ScheduleLocalNotificationsIfNeeded();
        manager->inGameReminder.AttemptToShow();
        RunFrames();
    }
    // Values out of range may be reported as warnings, so these are taken out of the log; errors
    // are left in it.
    log.TakeWarnings();
}

// Turns the calendar screen into one line of text. March 2025 on the 14th starts with "6: 1! 2!
// 3!": six empty cells before Saturday the 1st, then days that can be played.
struct DailyCalendar : DailyChallenge {
    /// The days shown, each as its number, then "*" for today, "!" for one that can be played and "c" for a crown.
    std::string Show(DateTime now, DateTime month) {
        SetDate(now);
        // Each visit makes a screen of its own.
        if (screen) {
            screen->sceneObject().Destroy();
        }
        screen = Template<WBNDailyChallengeController>("daily/calendar")
                     .Instantiate(ui->GetUIRootCanvas().item1->transform());
        screen->Init(KRTUIManager::currentLayout(), ui->supportedLayouts(), *manager, manager->archives());
        screen->PopulateCalendar(month);
        const auto& view = *screen->GetInstancedLayouts().front()->calendarView();
        std::string days = std::to_string(view.spacerCount()) + ":";
        for (const auto& day : view.activeDays()) {
            days += " " + std::to_string(day->DayOfMonth()) + (day->IsCurrentDay() ? "*" : "") +
                    (day->interactable() ? "!" : "") + (day->crownImageView()->sceneObject().activeSelf() ? "c" : "");
        }
        return days;
    }

    Ref<WBNDailyChallengeController> screen;
};

/// The first days, and the last, as `Show` writes them.
std::string Ends(const std::string& days, size_t count = 3) {
    std::vector<std::string> parts;
    for (size_t start = 0, end; start < days.size(); start = end + 1) {
        // After the last part there is no space to find, so the end is limited to the length of
        // the text; the next start then lies beyond it and ends the loop.
        end = std::min(days.find(' ', start), days.size());
        parts.push_back(days.substr(start, end - start));
    }
    std::string ends = parts.front();
    for (size_t i = 1; i < parts.size(); ++i) {
        if (i <= count || i + count >= parts.size()) {
            ends += " " + parts[i];
        } else if (i == count + 1) {
            ends += " ..";
        }
    }
    return ends;
}

TEST_F(DailyCalendar, LaysOutMonthsFromTheWeekdayOfTheirFirstDay) {
    const std::tuple<DateTime, DateTime, std::string> cases[] = {
        // Today is a Friday; the month begins on a Saturday, at the end of a week.
        {{2025, 3, 14, 9}, {2025, 3, 1}, "6: 1! 2! 3! .. 29 30 31"},
        // A Saturday that ends a week, and its Sunday.
        {{2025, 3, 15, 23, 59}, {2025, 3, 1}, "6: 1! 2! 3! .. 29 30 31"},
        {{2025, 3, 16, 0, 1}, {2025, 3, 16}, "6: 1! 2! 3! .. 29 30 31"},
        // A month that begins on a Sunday.
        {{2025, 6, 1, 8}, {2025, 6, 1}, "0: 1*! 2 3 .. 28 29 30"},
        // The leap day, the last of its month.
        {{2024, 2, 29, 12}, {2024, 2, 1}, "4: 1! 2! 3! .. 27! 28! 29*!"},
        // New Year's Day, and the December before it.
        {{2026, 1, 1, 0, 5}, {2026, 1, 1}, "4: 1*! 2 3 .. 29 30 31"},
        {{2026, 1, 1, 0, 5}, {2025, 12, 1}, "1: 1! 2! 3! .. 29! 30! 31!"},
        // The last evening of a year.
        {{2025, 12, 31, 23, 59}, {2025, 12, 1}, "1: 1! 2! 3! .. 29! 30! 31*!"},
    };
    for (const auto& [now, month, days] : cases) {
        EXPECT_EQ(Ends(Show(now, month)), days) << ToText(now);
    }
}

// A crown from a day that is now in the future stays, but the day cannot be played. The search for
// " 20c " includes the spaces, so a "!" on the 20th would make it fail.
TEST_F(DailyCalendar, AClockSetBackKeepsCrownsButNotTheDaysAfterIt) {
    SetDate({2025, 3, 20, 9});
    manager->PlayDailyChallengeGame({2025, 3, 20});
    EXPECT_TRUE(manager->MarkChallengeAsCompleted({2025, 3, 20}));
    const std::string days = Show({2025, 3, 10, 9}, {2025, 3, 1});
    EXPECT_NE(days.find(" 10*! "), std::string::npos) << days;
    EXPECT_NE(days.find(" 20c "), std::string::npos) << days;
    EXPECT_FALSE(manager->IsDateAvailableForPlay({2025, 3, 20}));
    EXPECT_EQ(manager->GetBestAvailableDailyChallengeDateInMonth({2025, 3, 1}), DateTime(2025, 3, 10));
    EXPECT_EQ(StatusOf({2025, 3, 20}), Status::CompletedOnTime);
}

TEST_F(DailyCalendar, PremiumDaysAheadCanBePlayedAcrossTheMonth) {
    manager->doesSupportPremiumFutureDays = true;
    // 28 March plus seven days is 4 April, so the 5th is the first day without "!". Five days are
    // kept at each end to bring that border into view.
    EXPECT_EQ(Ends(Show({2025, 3, 28, 9}, {2025, 4, 1}), 5), "2: 1! 2! 3! 4! 5 .. 26 27 28 29 30");
}

TEST_F(DailyCalendar, TheRemindersSwitchDrawsAChangeThatThePlayerDidNotMake) {
    manager->EnableNotifications({}, "Clicks", false);
    Show({2025, 3, 14, 9}, {2025, 3, 1});
    ui->ShowView(screen);
    RunSeconds(1);
    const auto toggles = screen->GetComponentsInChildren<KRTToggle>();
    const auto reminders = std::ranges::find_if(
        toggles, [](const Ref<KRTToggle>& toggle) { return toggle->sceneObject().name() == "Switch"; });
    ASSERT_NE(reminders, toggles.end());
    const Image& track = *(*reminders)->GetComponent<Image>();
    // The sprite is copied while the switch is on, for comparison with the one the same image
    // holds later.
    const auto onTrack = track.sprite();
    // The permission is gone only while the app resumes and is back before any frame runs. The
    // switch must therefore follow what the manager stored, and the return of the permission does
    // not turn the reminders on again.
    Settings::Override("notifications.allowed", "false");
    manager->OnAppResume();
    Settings::Override("notifications.allowed", "true");
    RunSeconds(1);
    EXPECT_FALSE(manager->notificationsEnabled);
    EXPECT_FALSE((*reminders)->isOn());
    EXPECT_NE(track.sprite(), onTrack) << "the switch is drawn off as well";
}

/// The victory banner with its crown and trophy sequences.
struct DailyVictory : DailyChallenge {
    DailyVictory() {
        banner = Template<WBNDailyChallengeVictoryAnimation>("daily/victory_banner").Instantiate(ui->GetUiRoot());
        banner->Init(KRTUIManager::currentLayout(), ui->supportedLayouts());
    }

    /// Deals the day on the day given and wins it.
    void Win(DateTime day, DateTime dealtOn) {
        SetDate(dealtOn);
        manager->PlayDailyChallengeGame(day);
        // A failed assertion leaves only this helper, and the calling test goes on.
        ASSERT_TRUE(manager->MarkChallengeAsCompleted(day));
    }

    Ref<WBNDailyChallengeVictoryAnimation> banner;
};

// Checks the flight at three moments: at 1.2 seconds the calendar is open and the day has no
// crown, at 2.2 the crown is in place, and by 10.2 the callback has run and both banner and
// calendar are hidden.
TEST_F(DailyVictory, TheCrownFliesIntoItsDayAndOnToTheMeter) {
    Win({2025, 3, 14}, {2025, 3, 14, 9});
    const auto crown = std::make_shared<WBNCrownVictoryAnimationSequence>(banner, DateTime(2025, 3, 14));
    EXPECT_FALSE(crown->canBeSkipped());
    bool isDone = false;
    crown->StartSequence([&] { isDone = true; });
    EXPECT_EQ(banner->iconView->GetCurrentHotSwapImageIndex(), int(CrownImages::JeweledCrown));
    const auto& calendar = *banner->calendarController->currentlyDisplayedElement();
    RunSeconds(1.2f);
    ASSERT_TRUE(banner->calendarController->sceneObject().activeSelf());
    const auto day = calendar.GetDayIconForDate({2025, 3, 14});
    EXPECT_FALSE(day->crownImageView()->sceneObject().activeSelf()) << "the day waits for its crown";
    RunSeconds(1);
    EXPECT_TRUE(day->crownImageView()->sceneObject().activeSelf());
    RunSeconds(8);
    EXPECT_TRUE(isDone);
    EXPECT_FALSE(banner->sceneObject().activeSelf());
    EXPECT_FALSE(banner->calendarController->sceneObject().activeSelf());
}

TEST_F(DailyVictory, ALateCrownHasNoJewelsAndACancelledFlightStops) {
    Win({2025, 3, 2}, {2025, 3, 14, 9});
    const auto crown = std::make_shared<WBNCrownVictoryAnimationSequence>(banner, DateTime(2025, 3, 2));
    bool isDone = false;
    crown->StartSequence([&] { isDone = true; });
    EXPECT_EQ(banner->iconView->GetCurrentHotSwapImageIndex(), int(CrownImages::Crown));
    RunSeconds(1.6f);
    // Cancelled in mid-flight, the sequence hides the banner and the calendar but does not call
    // back, and six further seconds must not move the crown.
    crown->CancelSequence(true, true);
    const Vector3 stopped = banner->iconRoot->position();
    RunSeconds(6);
    EXPECT_FALSE(isDone);
    EXPECT_EQ(banner->iconRoot->position(), stopped);
    EXPECT_FALSE(banner->sceneObject().activeSelf());
    EXPECT_FALSE(banner->calendarController->sceneObject().activeSelf());
}

TEST_F(DailyVictory, ACancelOnTheWayToTheBarEndsTheGhostCrownToo) {
    Win({2025, 3, 14}, {2025, 3, 14, 9});
    const auto crown = std::make_shared<WBNCrownVictoryAnimationSequence>(banner, DateTime(2025, 3, 14));
    crown->StartSequence({});
    const auto& ghost = *banner->ghostCrownCanvasGroup;
    // Waits for the ghost crown frame by frame instead of for a fixed time. The limit of 600
    // frames keeps the loop from running forever, and the assertion below then reports that the
    // crown never set off.
    for (int frame = 0; frame < 600 && !ghost.sceneObject().activeSelf(); ++frame) {
        RunFrames(1);
    }
    ASSERT_TRUE(ghost.sceneObject().activeSelf()) << "the ghost crown sets off for the bar";
    crown->CancelSequence(false, true);
    const Vector3 stopped = ghost.transform().position();
    RunSeconds(2);
    EXPECT_EQ(ghost.transform().position(), stopped);
    EXPECT_EQ(ghost.alpha(), 1) << "nothing fades it after the cancel";
}

TEST_F(DailyVictory, TheTenthCrownBringsTheBronzeTrophy) {
    // Nine restored crowns and the one won now make ten, the step to bronze. The 10th is won on
    // the 14th, so a late crown counts towards the trophy as well.
    Solve({2025, 3, 1}, {2025, 3, 9});
    Win({2025, 3, 10}, {2025, 3, 14, 9});
    const auto trophy = std::make_shared<WBNTrophyVictoryAnimationSequence>(banner, DateTime(2025, 3, 10));
    bool isDone = false;
    trophy->StartSequence([&] { isDone = true; });
    RunSeconds(1);
    const auto labels = banner->GetComponentsInChildren<Text>();
    EXPECT_TRUE(
        std::ranges::any_of(labels, [](const Ref<Text>& label) { return label->text() == "a Bronze Trophy!"; }));
    RunSeconds(3);
    EXPECT_TRUE(isDone);
}

/// The months of the trophy room that show, as their numbers, with "*" for the selected one; then whether the year
/// buttons can be used.
std::string Tiles(const WBNTrophyRoomController& room) {
    std::string tiles;
    for (const auto& tile : room.monthButtons()) {
        if (tile->itemMonthTileEnabled()) {
            tiles += std::to_string(tile->month()) + (tile->selected() ? "* " : " ");
        }
    }
    const auto& layout = *room.currentlyDisplayedElement();
    return tiles + (layout.previousYearButtonEnabled() ? "<" : "") + (layout.nextYearButtonEnabled() ? ">" : "");
}

// The room shows months from the first archive up to the current one, March. With February 2025 as
// the oldest there is no year to go back to; a crown in November 2024 brings the button for the
// previous year and opens January too.
TEST_F(DailyChallenge, TheTrophyRoomShowsTheYearsThatHoldProgress) {
    Solve({2025, 2, 3}, {2025, 2, 4});
    const auto room =
        Template<WBNTrophyRoomController>("daily/trophy_room").Instantiate(ui->GetUIRootCanvas().item1->transform());
    room->Init(KRTUIManager::currentLayout(), ui->supportedLayouts(), manager.get(), manager->archives(), {});
    EXPECT_EQ(Tiles(*room), "2 3* ");
    Solve({2024, 11, 30}, {2024, 11, 30});
    // The archives have changed since `Init`, so the room is reset before its tiles are read
    // again.
    room->ResetTrophyRoom();
    EXPECT_EQ(Tiles(*room), "1 2 3* <") << "an older archive opens the year's first months";
    room->SetYear(2024);
    EXPECT_EQ(Tiles(*room), "11* 12 >");
    // The buttons are indexed from zero, so 11 is December.
    room->monthButtons()[11]->MonthSelected();
    EXPECT_EQ(Tiles(*room), "11 12* >");
}

}  // namespace
