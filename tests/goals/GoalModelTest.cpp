/*
 * Tests goals as a data model, without a screen. A template is copied into a runtime goal,
 * triggers for games dealt, won and lost are fed to the copy, and its stats decide when it turns
 * from InProgress to Achieved. Further tests cover the library's random pick, the order of starter
 * goals, saving and loading under a prefix, and the archive of weekly badges. Errors and warnings
 * logged on the way are part of what is checked.
 */
#include "goals/model/WBNGoalLibrary.h"

#include "core/storage/KRTDictionaryStorage.h"
#include "events/weekly/WBNWeeklyEventsArchives.h"
#include "goals/daily/WBNStarterGoalsController.h"
#include "support/IsolatedTest.h"

namespace {

using enum GoalState;
using enum LogicalOperators;
using Badge = WBNWeeklyEventBadgeStatus;

/// Passes while `passes` says so, and counts what the goal asks of it.
class ProbeStat : public WBNGoalStatBase {
public:
    // Copies nothing from this stat: the new one starts with both counts at 0 and passes false.
    std::shared_ptr<WBNGoalStatBase> CreateBlank() const override { return std::make_shared<ProbeStat>(); }
    bool Evaluate(const WBNGoalTrigger*) override {
        ++evaluations;
        return passes;
    }
    bool IsAchieved() const override { return passes; }
    void HandleGameOver() override { ++gameOvers; }

    bool passes = false;
    int evaluations = 0;
    int gameOvers = 0;
};

// A progressive stat carries its wins from game to game, while one that is not starts over after a
// loss.
std::shared_ptr<WBNGoalStatWinCount> Wins(int argTarget, bool argIsProgressive) {
    auto stat = std::make_shared<WBNGoalStatWinCount>();
    stat->isProgressive = argIsProgressive;
    stat->backingLogicalOp = {GreaterThanOrEqual, argTarget};
    return stat;
}

// Leaves the id, the difficulty and the experience window at their defaults, so a test that
// depends on them sets them before the goal is copied or searched for.
WBNGoalPtr Template(std::string_view argName, std::vector<std::shared_ptr<WBNGoalStatBase>> argStats = {}) {
    auto goal = std::make_shared<WBNGoal>();
    goal->setAssetName(std::string(argName));
    goal->stats = std::move(argStats);
    return goal;
}

/// A runtime goal in play.
WBNGoalPtr Playing(const WBNGoalPtr& argTemplate) {
    WBNGoalPtr goal = WBNGoalLibrary::CreateRuntimeGoalFromTemplate(*argTemplate);
    // Done before the caller can subscribe to onGoalStateChanged, so this change is not among
    // those a test counts.
    goal->setCurrentGoalState(InProgress);
    return goal;
}

class GoalModel : public IsolatedTest {
protected:
    const WBNGoalTriggerGameDealt dealt;
    const WBNGoalTriggerGameWon won;
    const WBNGoalTriggerGameLost lost;
};

TEST_F(GoalModel, AProgressiveWinCountLocksInEachGameAndAchievesOnTheLastWin) {
    const WBNGoalPtr goal = Playing(Template("ThreeWins", {Wins(3, true)}));
    int changes = 0;
    goal->onGoalStateChanged += [&](WBNGoal&) { ++changes; };
    // Four deals, and two wins with a loss between them. The loss does not take back the win
    // before it, so the count stands at 2 of 3 and the goal is still open after the last deal.
    for (const WBNGoalTrigger* trigger :
         std::initializer_list<const WBNGoalTrigger*>{&dealt, &won, &dealt, &lost, &dealt, &won, &dealt}) {
        goal->Evaluate(trigger);
        EXPECT_EQ(goal->currentGoalState(), InProgress);
    }
    EXPECT_EQ(goal->GetProgressCurValue(), 2);
    goal->Evaluate(&won);
    EXPECT_EQ(goal->currentGoalState(), Achieved);
    // One event for the whole run: the seven triggers above raise none, and the third win raises
    // one.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(goal->GetProgressCurValue(true), 3);
    EXPECT_EQ(goal->GetProgressMaxValue(), 3);

    // An achieved goal still counts the games dealt, and is not evaluated again.
    const int dealtSoFar = goal->numGamesStartedWhileInProgress;
    goal->Evaluate(&dealt);
    // If the stat were still evaluated, this fourth win would take the count to 4; the 3 below
    // shows that it is not.
    goal->Evaluate(&won);
    EXPECT_EQ(goal->numGamesStartedWhileInProgress, dealtSoFar + 1);
    EXPECT_EQ(goal->GetProgressCurValue(true), 3);
    // Setting the state the goal already has raises no event.
    goal->setCurrentGoalState(Achieved);
    EXPECT_EQ(changes, 1);
}

TEST_F(GoalModel, ASingleGameStatStartsOverAfterALoss) {
    const WBNGoalPtr goal = Playing(Template("OneWin", {Wins(1, false)}));
    goal->Evaluate(&lost);
    EXPECT_EQ(goal->currentGoalState(), InProgress);
    EXPECT_EQ(goal->GetProgressCurValue(), 0);
    goal->Evaluate(&won);
    EXPECT_EQ(goal->currentGoalState(), Achieved);
}

TEST_F(GoalModel, StatsAfterAFailingOneWaitButAllHandleTheGameOver) {
    auto first = std::make_shared<ProbeStat>();
    auto second = std::make_shared<ProbeStat>();
    second->passes = true;
    const WBNGoalPtr goal = Playing(Template("Probe", {first, second}));
    // The counts are read from the runtime goal's own stats, since first and second belong to the
    // template. Casting to a reference throws on a stat of another type, which fails the test at
    // once.
    const auto& runtimeFirst = dynamic_cast<const ProbeStat&>(*goal->stats[0]);
    const auto& runtimeSecond = dynamic_cast<const ProbeStat&>(*goal->stats[1]);
    goal->Evaluate(&dealt);
    goal->Evaluate(&lost);
    // The first stat is asked on both triggers and fails both times, so the second is never
    // reached. HandleGameOver does not depend on that: the loss calls it on both stats, 1 + 1 = 2.
    EXPECT_EQ(runtimeFirst.evaluations, 2);
    EXPECT_EQ(runtimeSecond.evaluations, 0);
    EXPECT_EQ(runtimeFirst.gameOvers + runtimeSecond.gameOvers, 2);
    EXPECT_EQ(goal->GetProgressCurValue(), 0);
    // The template's stats are never touched.
    EXPECT_EQ(first->evaluations, 0);

    const auto onlyAtTheEnd = Template("Empty");
    // With no stats there is nothing to fail, so the first evaluation achieves the goal. The flag
    // puts that evaluation off until a game ends.
    onlyAtTheEnd->onlyEvaluateOnGameOver = true;
    const WBNGoalPtr empty = Playing(onlyAtTheEnd);
    empty->Evaluate(&dealt);
    // Null is accepted as a trigger and does not count as the end of a game.
    empty->Evaluate(nullptr);
    EXPECT_EQ(empty->currentGoalState(), InProgress);
    EXPECT_EQ(empty->numGamesStartedWhileInProgress, 2);
    empty->Evaluate(&lost);
    EXPECT_EQ(empty->currentGoalState(), Achieved);
    // Having no stat to take a count from, the achieved goal reports its progress as 1 of 1.
    EXPECT_EQ(empty->GetProgressCurValue(), 1);
    EXPECT_EQ(empty->GetProgressMaxValue(), 1);
}

TEST_F(GoalModel, TheRandomPickHoldsToDifficultyPremiumAndTheExperienceWindow) {
    struct Window {
        int min, max;
        uint32_t experience;
        bool admitted;
    };
    // The window includes its minimum and leaves out its maximum: 100 and 499 are admitted, 99 and
    // 500 are not. A minimum of -1 or a maximum of 0 lifts the whole window, so 9000 passes a
    // maximum of 500 and 0 passes a minimum of 100.
    for (const auto& [min, max, experience, admitted] : {Window{100, 500, 99, false},
                                                         {100, 500, 100, true},
                                                         {100, 500, 499, true},
                                                         {100, 500, 500, false},
                                                         {-1, 500, 9000, true},
                                                         {100, 0, 0, true}}) {
        const auto goal = Template("Window");
        goal->minExpRequired = min;
        goal->maxExpRequired = max;
        EXPECT_EQ(WBNGoalLibrary::HasRequiredXP(*goal, experience), admitted)
            << min << ".." << max << " " << experience;
    }

    WBNGoalLibrary library;
    const auto any = Template("AnyDifficulty");
    any->difficulty = GoalDifficulty::Any;
    const auto hardPremium = Template("HardPremium");
    hardPremium->difficulty = GoalDifficulty::Hard;
    hardPremium->canBePremiumGoal = true;
    // For each request below at most one of these two goals fits, so the random pick has one
    // possible outcome.
    library.allGoals = {any, hardPremium};
    EXPECT_EQ(library.CreateRandomGoal(GoalDifficulty::Any, 0, 0)->assetName(), "AnyDifficulty");
    // A premium request goes by canBePremiumGoal and not by difficulty, so asking for Easy yields
    // the Hard goal.
    EXPECT_EQ(library.CreateRandomGoal(GoalDifficulty::Easy, 0, 0, {}, true)->assetName(), "HardPremium");
    log.ExpectError("fits the request");
    // A goal marked Any does not fill a request for Easy. When nothing fits the result is null,
    // which a caller has to expect.
    EXPECT_FALSE(library.CreateRandomGoal(GoalDifficulty::Easy, 0, 0));
    // The fourth argument lists ids to avoid, and here it rules out the one premium goal.
    EXPECT_FALSE(library.CreateRandomGoal(GoalDifficulty::Hard, 0, 0, {hardPremium->goalID, 7}, true));
}

TEST_F(GoalModel, StarterGoalsComeInOrderAndAnUnknownDifficultyHasNone) {
    auto starters = std::make_shared<WBNStarterGoalLibrary>();
    starters->easyGoals = {Template("FirstEasy")};
    starters->mediumGoals = {Template("FirstMedium")};
    starters->hardGoals = {Template("FirstHard")};
    WBNStarterGoalsController controller(starters);

    EXPECT_EQ(controller.GetNextGoal(GoalDifficulty::Medium)->assetName(), "FirstMedium");
    // The list for Medium held one goal, so it is used up. That is a normal answer of null and
    // logs no error, while Easy and Hard still have theirs.
    EXPECT_FALSE(controller.GetNextGoal(GoalDifficulty::Medium));
    EXPECT_TRUE(controller.HasAnyRemainingGoals());
    EXPECT_TRUE(log.TakeErrors().empty());

    EXPECT_FALSE(controller.GetNextGoal(GoalDifficulty::Any));
    // A single call logs two errors, first from the lookup of the list and then from GetNextGoal.
    // TakeErrors also empties the log, so the next comparison sees just what came after.
    EXPECT_EQ(log.TakeErrors(),
              (std::vector<std::string>{"WBNStarterGoalLibrary.GetDataArrayForDifficulty passed invalid difficulty",
                                        "WBNStarterGoalLibrary.GetNextGoal passed invalid difficulty"}));
    EXPECT_FALSE(controller.HasMoreGoalsAvailableForDifficulty(GoalDifficulty::Any));
    EXPECT_EQ(log.TakeErrors(),
              std::vector<std::string>{"WBNStarterGoalLibrary.nextGoalForDifficulty passed invalid difficulty"});
    // An index into the Easy list, still at its first goal because goals were taken from Medium
    // alone.
    EXPECT_EQ(controller.NextGoalForDifficulty(GoalDifficulty::Easy), 0);
}

TEST_F(GoalModel, AGoalIsMadeAgainByNameAndGetsItsProgressBack) {
    WBNGoalLibrary library;
    // The null entry is reported and dropped, so the win count moves up to place 0 and is saved as
    // STAT0 below.
    const auto shared = Template("Shared", {nullptr, Wins(3, true)});
    shared->goalID = 1;
    const auto starter = Template("Shared");
    starter->goalID = 2;
    library.allGoals = {shared};
    library.starterGoals->easyGoals = {starter};
    log.ExpectError("Goal Stat MISSING! stat[0] on goal \"Shared\"");

    const WBNGoalPtr goal = library.CreateGoalInstanceForName("Shared");
    ASSERT_TRUE(goal);
    // Two goals share the name, and the one in allGoals is taken rather than the starter goal with
    // id 2. The match is by case, so "shared" finds nothing.
    EXPECT_EQ(goal->goalID, 1);
    EXPECT_FALSE(library.CreateGoalInstanceForName("shared"));
    goal->setCurrentGoalState(InProgress);
    goal->Evaluate(&won);
    goal->Evaluate(&dealt);

    KRTDictionaryStorage storage;
    storage.SaveMyDataWithPrefix(*goal, "Slot1");
    // The key is the prefix, the stat's place and the field. Changing any of these would lose the
    // progress in saves already written.
    EXPECT_EQ(storage.GetInt("Slot1STAT0.StoredValue", -1, INT32_MIN, INT32_MAX), 1);
    const WBNGoalPtr again = library.CreateGoalInstanceForName("Shared");
    bool raised = false;
    // Subscribed before the load, to show that restoring a state is silent and no listener takes
    // it for a fresh change.
    again->onGoalStateChanged += [&](WBNGoal&) { raised = true; };
    storage.LoadMyDataWithPrefix(*again, "Slot1");
    EXPECT_EQ(again->currentGoalState(), InProgress);
    EXPECT_FALSE(raised);
    EXPECT_EQ(again->numGamesStartedWhileInProgress, 2);
    // One win came back from the save, so two more reach the target of 3.
    again->Evaluate(&won);
    again->Evaluate(&won);
    EXPECT_EQ(again->currentGoalState(), Achieved);

    // Templates neither save nor load.
    KRTDictionaryStorage untouched;
    shared->SaveMyData(untouched);
    EXPECT_FALSE(untouched.HasKey("Status"));
    const auto warnings = log.TakeWarnings();
    // Other warnings may be logged as well, so just those that name this asset are counted.
    EXPECT_EQ(std::ranges::count_if(warnings,
                                    [](const std::string& argWarning) {
                                        return argWarning.find("Goal asset (Shared)") != std::string::npos;
                                    }),
              1);
}

TEST_F(GoalModel, AWeeksBadgeNeverGoesDownAndShowsAsNewWhenItRises) {
    const DateTime sunday(2025, 3, 16);
    // Seven days less one second gives 22 March 23:59:59. The end belongs to the week: this moment
    // finds the archive, and one second later finds none.
    const DateTime saturday = sunday.AddSeconds(7 * 86400 - 1);
    WBNWeeklyEventsArchives archives;
    archives.SetDataForWeek(sunday, saturday, 11, Badge::STARTED, true, 1);
    archives.SetDataForWeek(sunday, saturday, 11, Badge::MIDWAY, true, 3);
    // The lower badge is refused, and its viewed flag with it, but the number of deals still goes
    // up to 4.
    archives.SetDataForWeek(sunday, saturday, 11, Badge::STARTED, false, 4);
    auto week = archives.GetArchiveForWeek(saturday);
    ASSERT_TRUE(week);
    EXPECT_EQ(week->badgeEarnedStatus, Badge::MIDWAY);
    EXPECT_TRUE(week->viewed);
    EXPECT_EQ(week->dealsCompleted, 4);
    EXPECT_FALSE(archives.GetArchiveForWeek(saturday.AddSeconds(1)));

    archives.SetDataForWeek(sunday, saturday, 11, Badge::COMPLETE, false, 5);
    // The viewed flag is taken over with a badge that rises and ignored otherwise. COMPLETE
    // arrived unseen, so this lower badge cannot mark the week as seen.
    archives.SetDataForWeek(sunday, saturday, 11, Badge::MIDWAY, true, 5);
    week = archives.GetArchiveForWeek(sunday);
    EXPECT_EQ(week->badgeEarnedStatus, Badge::COMPLETE);
    EXPECT_FALSE(week->viewed);

    // A week with no badge and no deals is archived too. It moves the oldest year back to 2023 but
    // adds nothing to the badges or deals counted below.
    archives.SetDataForWeek(DateTime(2023, 6, 4), DateTime(2023, 6, 10, 23, 59, 59), 22, Badge::NONE, false, 0);
    EXPECT_EQ(archives.GetOldestViewableYear(DateTime(2025, 8, 1)), DateTime(2023, 1, 1));
    EXPECT_EQ(archives.GetNumBadgesEarned(), 1);
    EXPECT_EQ(archives.GetNumDealsCompleted(), 5);

    KRTDictionaryStorage storage;
    archives.SaveMyData(storage);
    EXPECT_EQ(storage.GetInt("0BadgeEarned", -1, INT32_MIN, INT32_MAX), int(Badge::COMPLETE));
    // Claims three weeks where two were saved. The third is read from keys that do not exist and
    // comes out as an empty week in year 1, which leaves the total of deals at 5.
    storage.SetInt(WBNWeeklyEventsArchives::NUM_WEEK_ARCHIVES_KEY, 3);
    WBNWeeklyEventsArchives loaded;
    loaded.LoadMyData(storage);
    EXPECT_EQ(loaded.GetNumDealsCompleted(), 5);
    EXPECT_EQ(loaded.GetWeekArchivesForYear(DateTime(2023, 1, 1)).size(), 1u);
    EXPECT_EQ(loaded.GetWeekArchivesForYear(DateTime(1, 1, 1)).size(), 1u);
}

}  // namespace
