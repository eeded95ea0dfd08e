/*
 * Plays the goals, the progression and the goals screen together in a loaded scene. A win is
 * evaluated by the goals manager, ProcessCompletedGoals turns achieved goals into experience, and
 * the progression manager turns that into levels and titles. Time moves in two ways, which the
 * tests keep apart: Clock::Advance lets it pass, while Clock::MoveCalendar changes the date alone.
 * The last tests load saves with extreme numbers and overlong texts, then play on and save again.
 */
#include "goals/daily/WBNDailyGoalsNotificationPrompt.h"
#include "goals/daily/WBNGoalsManager.h"
#include "goals/progression/WBNProgressionManager.h"
#include "goals/screen/WBNGoalsController.h"

#include <gmock/gmock.h>

#include <set>

#include "core/time/KRTDateTime.h"
#include "core/util/KRTUtilText.h"
#include "metaui/ShowcaseTest.h"
#include "platform/base/Settings.h"
#include "support/CalendarModel.h"
#include "support/EdgeValues.h"

namespace {

using enum GoalDifficulty;

class GoalsTest : public ShowcaseTest {
protected:
    // The managers come with the scene, so it has to be loaded and run for a few frames before
    // they are fetched.
    GoalsTest() {
        Scene::Load("showcase/goals");
        RunFrames(5);
        goals = WBNGoalsManager::instance();
        progression = WBNProgressionManager::instance();
    }

    // This can achieve goals but pays nothing; the experience comes when the test calls
    // ProcessCompletedGoals.
    void Win() {
        const WBNGoalTriggerGameWon won;
        goals->EvaluateGoals(&won);
    }

    // Gives the difficulty of the goal now in the slot, which is the old goal if no other could be
    // found. The slot must not be empty, since its goal is used without a check for null.
    GoalDifficulty Skip(int argSlot) {
        goals->SkipGoalAtIndex(argSlot);
        return goals->GetActiveGoalAtIndex(argSlot)->difficulty;
    }

    // The hash is the MD5 of the level's text followed by the salt, so a wrong salt makes a
    // well-formed link that fails the check.
    static void Restore(const std::string& argLevel, const std::string& argSalt) {
        WBNProgressionManager::AttemptRestoreFromUrl(
            Format("showcase://open?prgrst={0}&prgrsth={1}", argLevel, KRTUtil::CalcMD5(argLevel + argSalt)));
    }

    Ref<WBNGoalsManager> goals;
    Ref<WBNProgressionManager> progression;
};

TEST_F(GoalsTest, TheBonusComesOnceWithTheThirdGoal) {
    // The steps are 100, 200, 600 and 0: the third holds the last goal and the bonus together, and
    // a fourth win pays neither again.
    for (const int total : {100, 300, 900, 900}) {
        Win();
        goals->ProcessCompletedGoals();
        EXPECT_EQ(goals->totalXPEarnedFromGoals, total);
        EXPECT_EQ(int(progression->GetTotalPlayerExp()), total);
    }
    EXPECT_EQ(goals->goalsProgressionDeltas.size(), 4u);
    // Wins count on the runtime copy in the slot, so the template in the library stays at 0.
    EXPECT_EQ(goals->goalLibrary()->starterGoals->hardGoals[0]->GetProgressCurValue(), 0);
}

TEST_F(GoalsTest, SkipsEaseTheSlotAndAvoidRecentGoals) {
    std::set<int> ids;
    for (const GoalDifficulty expected : {Medium, Medium, Medium, Easy}) {
        EXPECT_EQ(Skip(2), expected);
        // insert reports false for an id it already holds, so the four goals must all differ.
        EXPECT_TRUE(ids.insert(goals->GetActiveGoalAtIndex(2)->goalID).second);
    }
    // The skips of slot 2 do not count against slot 1, which gets its own run of Medium goals
    // before it eases.
    for (const GoalDifficulty expected : {Medium, Medium, Easy}) {
        EXPECT_EQ(Skip(1), expected);
    }
    // A forced refresh undoes the easing, and slot 2 is Hard again.
    goals->RefreshGoalsIfNeeded(true);
    EXPECT_EQ(goals->GetActiveGoalAtIndex(2)->difficulty, Hard);
}

TEST_F(GoalsTest, AnEmptyLibraryKeepsASkippedGoalAndLeavesNewSlotsEmpty) {
    log.ExpectError("No goal in the library");
    goals->goalLibrary()->allGoals.clear();
    Skip(0);
    EXPECT_EQ(goals->GetActiveGoalAtIndex(0)->assetName(), "FirstEasy");
    // A skip can fall back on the goal already there, but a refresh drops the old goals first and
    // has nothing to put in their place.
    goals->RefreshGoalsIfNeeded(true);
    // Evaluating has to pass over the empty slots.
    Win();
    EXPECT_EQ(goals->GetActiveGoalAtIndex(0), nullptr);
}

// New goals for a calendar moved either way would be goals gained by the calendar alone: set back, set right, or set
// forward a day, the goals stay until the midnight that really comes, and a day that passes brings new ones.
TEST_F(GoalsTest, MidnightRefreshesAndAClockMovedEitherWayDoesNot) {
    Win();
    // OnAppResume is not called here: the frames of the eleven seconds are enough for the manager
    // to notice the new day. The win was not processed before that, so its goal is found among the
    // old ones, achieved but not paid.
    Clock::Advance(TimeSpan::FromHours(12).totalSeconds());
    RunSeconds(11);
    goals->ProcessCompletedGoals();
    ASSERT_TRUE(goals->hasOldGoals());
    EXPECT_EQ(goals->GetOldGoalAtIndex(0)->currentGoalState(), GoalState::Achieved);
    EXPECT_EQ(goals->totalXPEarnedFromGoals, 0);

    const WBNGoalPtr today = goals->GetActiveGoalAtIndex(0);
    const TimeSpan untilRefresh = goals->nextGoalRefreshTime() - KRTDateTime::Now();
    // The moves add up to -1, 0, 1 and 1.5 days away from the true date. The refresh time is
    // compared as a distance from now, because it has to shift along with the calendar.
    for (const double days : {-1.0, 1.0, 1.0, 0.5}) {
        Clock::MoveCalendar(TimeSpan::FromDays(days));
        goals->OnAppResume();
        EXPECT_EQ(goals->GetActiveGoalAtIndex(0), today) << days;
        EXPECT_EQ(goals->nextGoalRefreshTime() - KRTDateTime::Now(), untilRefresh) << days;
    }

    // The calendar is still 1.5 days ahead, and a day that passes must bring new goals all the
    // same.
    Clock::Advance(TimeSpan::FromDays(1).totalSeconds());
    goals->OnAppResume();
    EXPECT_EQ(goals->GetOldGoalAtIndex(0), today);
}

// Seeded random calendar moves (back, forward, drifts, far years) and time passing: the day's goals last until the
// midnight the time that passed brings, wherever the calendar went, and then give way to new ones.
TEST_F(GoalsTest, TheDaysGoalsFollowTheModelOfTheTimeThatPassedThroughRandomCalendarMoves) {
    constexpr int STEPS = 400;
    constexpr double NEAR = CalendarModel::NEAR;
    CalendarModel model;
    // The seed is fixed, so a failure comes back with the same steps, and the story in its message
    // lists them.
    platform::Random random(51);
    WBNGoalPtr today = goals->GetActiveGoalAtIndex(0);
    // Together with startedAt this is the expected life of the goals, on a clock that calendar
    // moves do not touch. With 7200 s left at the start and 3000 s slept since, 4200 s remain
    // whatever the date says.
    double left = (goals->nextGoalRefreshTime() - KRTDateTime::Now()).totalSeconds();
    double startedAt = Clock::Seconds();
    std::string story;
    for (int step = 0; step < STEPS; ++step) {
        if (random.Next(0, 3) == 0) {
            const double seconds = 1 + random.NextDouble() * 6 * 3600;
            story += Format(" sleep {0:F1}s", seconds);
            Clock::Advance(seconds);
        } else {
            // Either a drift of at most 0.9 s in one direction or the other, or one of the model's
            // own random moves.
            const double seconds =
                random.Next(0, 2) == 0 ? -0.9 + random.NextDouble() * 1.8 : CalendarModel::RandomMove(random);
            story += Format(" move {0:F1}s", seconds);
            Clock::MoveCalendar(TimeSpan::FromSeconds(seconds));
            model.Leap(seconds);
        }
        goals->OnAppResume();
        RunFrames(2);
        const double modelLeft = left - (Clock::Seconds() - startedAt);
        // Further than NEAR before the midnight the goals must be the same, and further than NEAR
        // after it they must be new. In between either is accepted, as the tolerance cannot tell
        // the two sides apart.
        if (modelLeft > NEAR) {
            ASSERT_EQ(goals->GetActiveGoalAtIndex(0), today) << story;
            ASSERT_NEAR((goals->nextGoalRefreshTime() - KRTDateTime::Now()).totalSeconds(), modelLeft, NEAR) << story;
        } else if (modelLeft < -NEAR) {
            ASSERT_NE(goals->GetActiveGoalAtIndex(0), today) << story;
        }
        // New goals start the count afresh with their own time left. The story starts over too, so
        // a failure lists just the steps since they came.
        if (modelLeft <= NEAR && goals->GetActiveGoalAtIndex(0) != today) {
            today = goals->GetActiveGoalAtIndex(0);
            left = (goals->nextGoalRefreshTime() - KRTDateTime::Now()).totalSeconds();
            startedAt = Clock::Seconds();
            story = " new goals:";
        }
    }
}

TEST_F(GoalsTest, WinsOfTheDayEarnTheirBonuses) {
    // A win is worth 90 here, and the first, fifth and tenth of the day bring 100 more.
    for (const uint32_t expected : {190, 90, 90, 90, 190, 90, 90, 90, 90, 190, 90}) {
        EXPECT_EQ(progression->AddExpForGameWon(false).GetTotalExpApplied(), expected);
    }
    Clock::MoveCalendar(TimeSpan::FromHours(12));
    // After the calendar's move the total is 25 above the 190 of a day's first win, where a
    // twelfth win in the row above would have no bonus.
    EXPECT_EQ(progression->AddExpForGameWon(true).GetTotalExpApplied(), 215u);
}

TEST_F(GoalsTest, TheTitleFollowsWhenTheAwardHasBeenShown) {
    progression->AddExpToPlayer(1410, true);
    // Reaching level 5 takes 200 + 300 + 400 + 500 = 1400, which leaves 10 of the 1410.
    EXPECT_EQ(progression->playerLevel, 5u);
    EXPECT_EQ(progression->exp, 10u);
    EXPECT_EQ(progression->GetNumNewTitles(), 2);
    // The level is already 5, but the title shown stays the old one until the queued award is
    // taken off the queue.
    EXPECT_EQ(progression->GetPlayerTitleWithLevel(true), "Spark");
    progression->DequeueProgressionDeltaQueue();
    EXPECT_EQ(progression->GetPlayerTitleWithLevel(true), "Lantern Keeper");
}

TEST_F(GoalsTest, ARestoreLinkNeedsItsHashAndOnlyRaisesTheLevel) {
    const std::string salt = Settings::GetString("restore.progressionSalt");
    log.ExpectError("hash code does not match");
    // The order matters: had this link been accepted, the level would stay at 30 and the 11 below
    // would not show. The link for 3 has a good hash but is lower, so it changes nothing.
    Restore("30", "wrong");
    Restore("11", salt);
    Restore("3", salt);
    EXPECT_EQ(progression->playerLevel, 11u);
    EXPECT_EQ(progression->GetPlayerTitleWithLevel(true), "Spark II");
    // A restored level brings its title without announcing it as new.
    EXPECT_EQ(progression->GetNumNewTitles(), 0);
}

TEST_F(GoalsTest, BrokenTablesDoNotHang) {
    log.ExpectError("threshold of 0");
    log.ExpectError("no base experience");
    // A step that costs nothing uses up no experience, so climbing through it might never end. The
    // 5000 points stop at level 4 instead.
    progression->levelData->AddNewLevel(5, 0);
    EXPECT_EQ(progression->AddExpToPlayer(5000, false).endingLevel, 4u);
    progression->levelData->expEarnedOnGameWon = 0;
    // When a win earns nothing no number of games would be enough, and the answer is 0.
    EXPECT_EQ(progression->GetNumStandardGamesToWinBeforeNextLevel(), 0);
    progression->titles->ClearTitleData();
    progression->titles->AddNewTitle(0, 1, "WBN_RANK_1", "WBN_RANK_1");
    uint32_t level = 0;
    // The table holds a single title, so none is left to unlock and the result is null.
    EXPECT_EQ(progression->GetNextTitleUnlocked(4, level), nullptr);
}

TEST_F(GoalsTest, TheReminderPromptComesThreeTimesAWeekApart) {
    std::vector<int> days;
    for (int day = 0; day < 30; ++day) {
        // Asked daily, it still comes a week after it was last shown, so an attempt that is turned
        // down must not restart the wait. Days 21 and 28 stay out because three showings are the
        // limit.
        if (goals->notificationPrompt->AttemptToShow({})) {
            days.push_back(day);
        }
        Clock::MoveCalendar(TimeSpan::FromDays(1));
    }
    EXPECT_EQ(days, (std::vector{0, 7, 14}));
}

TEST_F(GoalsTest, TheGoalsScreenChecksOffAnAwardThatBroughtNoExperience) {
    // As in a game that keeps no progression: there is no award of experience to play.
    goals->hasEverShownGoalsTutorial = true;
    Win();
    goals->ProcessCompletedGoals();
    // Clearing both lists after the processing leaves the goal awarded but gives the screen no
    // experience to play.
    goals->goalsProgressionDeltas.clear();
    progression->ClearProgressionDeltaQueue();
    const auto screen =
        KRTUIManager::instance()->InstantiateMultiLayoutUI(Template<WBNGoalsController>("goals/goals_screen"));
    KRTUIManager::instance()->ShowView(screen);
    RunSeconds(5);
    // The sequence has to finish even with nothing to show, or the goal would never count as seen.
    EXPECT_EQ(goals->GetActiveGoalAtIndex(0)->currentGoalState(), GoalState::AwardedAndSeen);
    EXPECT_FALSE(screen->isAwardSequenceRunning());
}

TEST_F(GoalsTest, TheGoalsScreenCallsBackAtOnceOnlyWhenThereIsNothingToAnimate) {
    const auto screen =
        KRTUIManager::instance()->InstantiateMultiLayoutUI(Template<WBNGoalsController>("goals/goals_screen"));
    RunFrames(2);
    WBNGoalsElements& layout = *screen->currentlyDisplayedElement();
    int calls = 0;
    const auto count = [&calls] { ++calls; };
    // Asking for the state the cell already has does not run the callback, not even later, as the
    // exact counts below show. A caller must not wait for it.
    layout.SetBonusAchieved(false, true, count);
    EXPECT_EQ(calls, 0) << "the bonus cell is open already";
    layout.ScrollToGoalAtIndex(0, true, count);
    EXPECT_EQ(calls, 1) << "the list shows the first card already";
    layout.ScrollToGoalAtIndex(2, true, count);
    EXPECT_TRUE(layout.IsScrolling());
    EXPECT_EQ(calls, 1);
    // The extra 0.1 s carries the scroll past its end, where the callback runs once.
    RunSeconds(WBNGoalsElements::SCROLL_SECONDS + 0.1f);
    EXPECT_FALSE(layout.IsScrolling());
    EXPECT_EQ(calls, 2);
    // Without animation the callback has run by the time the call returns.
    layout.SetBonusAchieved(true, false, count);
    EXPECT_EQ(calls, 3);
}

TEST_F(GoalsTest, ACardThatIsAnimatingWhenItsScreenGoesAwayStopsQuietly) {
    // The grey entry first disables the card without animation, so that enabling it has a change
    // to animate.
    const std::pair<const char*, std::function<void(WBNGoalView&)>> animations[] = {
        {"flip", [](WBNGoalView& argCard) { argCard.AnimateModelToNew(nullptr, {}); }},
        {"check", [](WBNGoalView& argCard) { argCard.AnimateGoalCompletion({}); }},
        {"grey",
         [](WBNGoalView& argCard) { argCard.SetViewEnabled(false, false), argCard.SetViewEnabled(true, true); }},
    };
    for (const auto& [name, animate] : animations) {
        // The three delays close the screen at different stages of an animation.
        for (const float seconds : {0.05f, 0.25f, 0.5f}) {
            const auto screen =
                KRTUIManager::instance()->InstantiateMultiLayoutUI(Template<WBNGoalsController>("goals/goals_screen"));
            RunFrames(2);
            animate(*screen->currentlyDisplayedElement()->GetGoalViewAtIndex(0));
            RunSeconds(seconds);
            screen->sceneObject().Destroy();
            // Gives a step still pending the time to run and reach for the card that is gone.
            RunSeconds(1);
            ASSERT_FALSE(HasFailure()) << name << " closed after " << seconds << " s";
        }
    }
}

// The level and the experience within it, loaded at their most or far past the table, give a total that holds and
// no level still to reach costs less than nothing; a win adds to them without wrapping.
TEST_F(GoalsTest, ExperienceLoadedAtItsMostHoldsAndAWinAddsToIt) {
    constexpr auto MOST = uint32_t(Ranges::MOST_COUNT);
    struct Case {
        uint32_t level;
        uint32_t exp;
        uint32_t total;
    };
    // The table's steps are 0, 0, 200, 300, 400 and 500, and 500 for each level after.
    const Case cases[] = {
        {5, 10, 1410},
        {UINT32_MAX, UINT32_MAX, MOST},
        {10'000'000, 0, MOST},
        {2, MOST, MOST},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.level);
        KRTDictionaryStorage store;
        store.SetUInt("Progression_Level", entry.level);
        store.SetUInt("Progression_Exp", entry.exp);
        // Loading replaces the level and the experience, so the cases can share one manager.
        progression->LoadMyData(store);
        log.TakeWarnings();
        EXPECT_EQ(progression->GetTotalPlayerExp(), entry.total);
        // The value is unsigned, so a subtraction below zero would show up as a huge number here.
        EXPECT_LE(progression->GetRemainingExpThresholdForNextPlayerLevel(), 500U);
        EXPECT_LE(progression->GetNumStandardGamesToWinBeforeNextLevel(), 13);
        const uint32_t level = progression->playerLevel;
        progression->AddExpToPlayer(1000, false);
        EXPECT_GE(progression->playerLevel, level);
        EXPECT_LE(progression->playerLevel, MOST);
        EXPECT_EQ(progression->GetTotalPlayerExp(), std::min(entry.total + 1000, MOST));
    }
}

// Every number of the save at an edge of its kind is read in range: the goals and the progression load, win, skip and
// save with no error, and nothing computed from a loaded value overflows.
TEST_F(GoalsTest, EveryNumberSavedAtTheEdgesOfItsKindLoadsPlaysAndSaves) {
    // Some play first, so the save holds an achieved goal, earned experience and a skipped slot.
    Win();
    goals->ProcessCompletedGoals();
    Skip(2);
    KRTDictionaryStorage store;
    goals->SaveMyData(store);
    progression->SaveMyData(store);
    for (size_t round = 0; round < EDGE_ROUNDS; ++round) {
        SCOPED_TRACE(round);
        // Guards the test itself: a round that found few numbers to change would pass without
        // showing anything.
        EXPECT_GT(SetNumbersToEdges(store, round), 10U);
        goals->LoadMyData(store);
        progression->LoadMyData(store);
        Win();
        goals->ProcessCompletedGoals();
        Skip(1);
        progression->AddExpToPlayer(1000, false);
        RunFrames();
        // Starts from an empty store, so the next round alters what the game wrote after this load
        // and no key is left over.
        store = {};
        goals->SaveMyData(store);
        progression->SaveMyData(store);
    }
    log.TakeWarnings();
}

// A goal's kind and the titles still new, saved longer than a name or an address, read as none, each with one warning
// for its key; the goals and the progression still load, play and save.
TEST_F(GoalsTest, ATextPastWhatItHoldsReadsAsNone) {
    KRTDictionaryStorage store;
    goals->SaveMyData(store);
    progression->SaveMyData(store);
    const std::string typeKey = "WBNGoalsManager.CurrentGoals.Slot0.TypeID";
    ASSERT_TRUE(store.HasKey(typeKey));
    store.SetString(typeKey, std::string(Ranges::MOST_NAME_BYTES + 1, 'g'));
    std::string titles;
    // Grows by two bytes a time and stops at 4098, the first even length past 4096.
    while (titles.size() <= Ranges::MOST_ADDRESS_BYTES) {
        titles += "1,";
    }
    store.SetString("PROGRESSION_NEW_TITLES", titles);
    // Empties the log, so the comparison below sees the warnings of the two loads alone and would
    // fail on a third.
    log.TakeWarnings();
    goals->LoadMyData(store);
    progression->LoadMyData(store);
    EXPECT_THAT(log.TakeWarnings(),
                testing::UnorderedElementsAre(
                    testing::HasSubstr(typeKey + " holds 257 bytes, past the 256 bytes it may, and reads as empty"),
                    testing::HasSubstr(fmt::format("PROGRESSION_NEW_TITLES holds {} bytes, past the 4096 bytes it may",
                                                   titles.size()))));
    EXPECT_EQ(progression->GetNumNewTitles(), 0);
    Win();
    goals->ProcessCompletedGoals();
    RunFrames();
    store = {};
    goals->SaveMyData(store);
    // The overlong text must not find its way into the next save.
    EXPECT_LE(store.GetString(typeKey, "").size(), Ranges::MOST_NAME_BYTES);
}

}  // namespace
